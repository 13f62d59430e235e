// The renderer's tables: a table's lines split into cells on a grid of characters, its columns
// widened to their widest cell, the monospaced font that every table of the list takes, its
// captions, rules and cells, and its rows kept together over a page end with the headings again on
// every continuation page.
#include "platform/viewer/oli_render_internal.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace oliview {
namespace render_detail {

namespace {

constexpr double kCaptionPitch = 1.5;   // a table caption's line, in its font sizes
constexpr double kHeadingSubDrop = 0.2;   // room for heading subscripts above their rule, in font sizes
// Characters a text cell keeps free before its right rule beyond its separating blank.
constexpr int kTextRoom = 1;
// A chapter's group of rows that goes over a page end whole, in lines at most.
constexpr int kShortGroupLines = 8;

} // namespace

// A character of a table line with its style; every character takes one cell of the grid.
struct Renderer::Cell {
    std::vector<std::pair<QChar, Run>> chars;
    int len() const { return int(chars.size()); }
    int content() const   // length without trailing blanks
    {
        int n = len();
        while (n > 0 && chars[size_t(n - 1)].first == QLatin1Char(' ')) --n;
        return n;
    }
    int ink() const   // length without leading and trailing blanks
    {
        int n = content(), i = 0;
        while (i < n && chars[size_t(i)].first == QLatin1Char(' ')) ++i;
        return n - i;
    }
    // A number (sign, digits, point): the list writes those right-aligned in their column.
    bool numeric() const
    {
        int i = 0;
        while (i < len() && chars[size_t(i)].first == QLatin1Char(' ')) ++i;
        if (i < len() && (chars[size_t(i)].first == QLatin1Char('-') || chars[size_t(i)].first == QLatin1Char('+'))) ++i;
        if (i < len() && chars[size_t(i)].first == QLatin1Char('.')) ++i;
        return i < len() && chars[size_t(i)].first.isDigit();
    }
};

// One line of a table in its cells; a line that holds only a rule graphic belongs to the row above it.
struct Renderer::Row {
    std::vector<Cell> cells;
    bool rule_only = false, rule = false;
};

// A table's grid as it is drawn: its columns in characters, its font and its heading rows.
struct Renderer::TableGrid {
    bool grid = false;          // drawn with rules: the list gave boundaries or heading rows
    int header = 0;             // heading rows
    size_t ncols = 0;
    std::vector<int> width, column_lead, start;
    std::vector<Row> heads;
    int total = 1;              // characters of the grid
    int px = 1;                 // the font's pixel size
    double cw = 0, size = 0, pitch = 0;
    double heads_drop = 0;      // what the heading rows' subscripts take below their line
    bool left_text(size_t c) const { return c < ncols && column_lead[c] >= 0; }
};

// A table cell's font at the grid's whole pixel size. Taken back from centimetres the size may
// come out one pixel short, and the cell would then no longer fit its grid.
QFont Renderer::cell_font(const Run& r, int px, double size, bool bold_all) const
{
    if (r.sub || r.sup) return run_font(r, size, bold_all, true);
    QFont f = font_px(px, r.bold || bold_all, true);
    f.setUnderline(r.underline);
    return f;
}

// A text that begins right at its left rule moves one character off it.
int Renderer::text_lead(const Cell& cell)
{
    return cell.len() > 0 && cell.chars[0].first != QLatin1Char(' ') ? 1 : 0;
}

std::vector<std::pair<QChar, Run>> Renderer::grid_chars(const std::vector<Run>& runs)
{
    std::vector<std::pair<QChar, Run>> out;
    for (const Run& r : runs) {
        if (r.rule) continue;
        Run style = r;
        style.text.clear();
        if (r.tab) {
            out.emplace_back(QLatin1Char(' '), style);
            continue;
        }
        for (QChar c : r.text) {
            // a combining mark (the bar of lambda) rides on its letter's cell, in the unused text
            if (c.isMark() && !out.empty()) out.back().second.text += c;
            else out.emplace_back(c, style);
        }
    }
    return out;
}

// Splits a table line into its columns. The boundaries are character positions; a cell ends
// in its separating blank. Where a cell is wider than its column (a value that needs more
// digits, a header with subscripts) it runs on to the next blank and the following columns
// move along with it.
std::vector<Renderer::Cell> Renderer::split_cells(const std::vector<std::pair<QChar, Run>>& chars,
                                                  const std::vector<double>& boundaries)
{
    std::vector<Cell> cells(boundaries.size() + 1);
    int n = int(chars.size()), at = 0, shift = 0;
    for (size_t c = 0; c < cells.size(); ++c) {
        int end = n;
        if (c < boundaries.size()) {
            double bd = std::clamp(boundaries[c], 0.0, 100000.0);
            end = std::max(at, int(std::lround(bd)) + shift);
            if (end > n) end = n;
            if (end > at && end < n && chars[size_t(end - 1)].first != QLatin1Char(' ')) {
                int e = end;
                while (e < n && chars[size_t(e)].first != QLatin1Char(' ')) ++e;
                if (e < n) ++e;   // take the separating blank
                shift += e - end;
                end = e;
            }
        }
        for (int i = at; i < end; ++i) cells[c].chars.push_back(chars[size_t(i)]);
        at = end;
    }
    return cells;
}

Renderer::Row Renderer::table_row(const std::string& line, const std::vector<double>& boundaries)
{
    Row row;
    auto runs = runs_of(line);
    for (const Run& r : runs) row.rule = row.rule || r.rule;
    row.rule_only = runs.size() == 1 && runs[0].rule;
    if (!row.rule_only) row.cells = split_cells(grid_chars(runs), boundaries);
    return row;
}

double Renderer::captions_height(const Block& b) const
{
    double h = 0;
    for (size_t k = 0; k < b.captions.size(); ++k) {
        bool small = int(k) >= b.counts[0] + b.counts[1];
        h += (small ? 0.23 : 0.3) * kCaptionPitch;
    }
    return h;
}

// A table's captions, kept on one page with the `below` cm that follow them.
void Renderer::captions(const Block& b, double below)
{
    const double h = captions_height(b) + below;
    if (h < area_h()) need(h);
    for (size_t k = 0; k < b.captions.size(); ++k) {
        bool centred = int(k) < b.counts[0];
        bool small = int(k) >= b.counts[0] + b.counts[1];
        double size = small ? 0.23 : 0.3;
        need(size * kCaptionPitch);
        // The pitch the captions' height counts on: a caption's subscripts and descenders stay
        // clear of the table's top rule below it.
        text_line(b.captions[k], size, size * kCaptionPitch, !small, centred, {});
    }
    // A table of captions alone is a title: the writers move up after it as after any table.
    if (b.lines.empty()) advance(kAirBelowTable);
}

// Column widths in characters: the list's widths, widened to the widest cell, and whether each
// column holds left-aligned texts; the heading rows when asked for. The rows are split again as
// they are drawn, so that no table keeps the cells of all its rows.
void Renderer::column_widths(const Block& b, int header, std::vector<int>* width, std::vector<int>* column_lead,
                             std::vector<Row>* heads)
{
    const size_t ncols = b.boundaries.size() + 1;
    width->assign(ncols, 0);
    double prev = 0;
    for (size_t c = 0; c < b.boundaries.size(); ++c) {
        double bd = std::clamp(b.boundaries[c], prev, 100000.0);
        (*width)[c] = int(std::lround(bd - prev));
        prev = bd;
    }
    // A column of texts that all begin at the same character is left-aligned: its texts stay
    // where they begin and keep a character's room from the right rule as numbers do.
    column_lead->assign(ncols, -1);   // -1 no text yet, -2 not a left-aligned text column
    for (size_t k = 0; k < b.lines.size(); ++k) {
        Row row = table_row(b.lines[k], b.boundaries);
        for (size_t c = 0; c < row.cells.size() && c < ncols; ++c) {
            const Cell& cell = row.cells[c];
            int need_w = cell.content();
            if (need_w > 0) ++need_w;   // and its separating blank
            // a text keeps a character's room at both rules, also where it fills its cell, and so
            // does a number that begins at its left rule; a number after a blank has its room
            // already in that blank and its separating one
            if (int(k) >= header && need_w > 0 && (!cell.numeric() || text_lead(cell)))
                need_w += kTextRoom + text_lead(cell);
            (*width)[c] = std::max((*width)[c], need_w);
            if (int(k) < header || cell.ink() == 0 || (*column_lead)[c] == -2) continue;
            const int lead = cell.content() - cell.ink();
            (*column_lead)[c] = !cell.numeric() && ((*column_lead)[c] == -1 || (*column_lead)[c] == lead) ? lead : -2;
        }
        if (heads && int(k) < header) heads->push_back(std::move(row));
    }
}

// The characters of the grid of a table: its columns' widths summed.
int Renderer::table_grid(const Block& b)
{
    if (b.kind != Block::Table || b.lines.empty()) return 0;
    std::vector<int> width, lead;
    column_widths(b, std::min<int>(b.header_lines, int(b.lines.size())), &width, &lead, nullptr);
    int total = 0;
    for (int w : width) total += w;
    return total;
}

// The largest monospaced font, up to the text size, whose grid of `fit` characters fits
// between the margins; and the width (cm) of its character.
int Renderer::table_font_px(int fit, double* cw) const
{
    const double avail = text_right() - left;
    int px = std::max(1, int(0.3 * px_per_cm));
    for (;; --px) {
        QFont f = list_font("DejaVu Sans Mono");
        f.setPixelSize(px);
        *cw = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0')) / px_per_cm;
        if (px <= 4 || *cw * (fit + 1) <= avail) break;
    }
    return px;
}

// Subscripts in the last heading row hang below its line: the rule under the headings goes
// lower by their drop, so that they stay clear of it.
double Renderer::heading_rows_drop(const TableGrid& g)
{
    const auto has_sub = [](const Row& row) {
        for (const Cell& cell : row.cells)
            for (const auto& ch : cell.chars)
                if (ch.second.sub && ch.first != QLatin1Char(' ')) return true;
        return false;
    };
    return g.grid && g.header > 0 && size_t(g.header) <= g.heads.size() && has_sub(g.heads[size_t(g.header) - 1])
               ? kHeadingSubDrop * g.size
               : 0.0;
}

// The grid of a table with lines at the present margins. Every table of the list takes the
// font of its widest, so that none reads smaller.
Renderer::TableGrid Renderer::table_layout(const Block& b) const
{
    TableGrid g;
    g.grid = !b.boundaries.empty() || b.header_lines > 0;
    g.header = std::min<int>(b.header_lines, int(b.lines.size()));
    g.ncols = b.boundaries.size() + 1;
    column_widths(b, g.header, &g.width, &g.column_lead, &g.heads);
    g.start.assign(g.ncols + 1, 0);
    for (size_t c = 0; c < g.ncols; ++c) g.start[c + 1] = g.start[c] + g.width[c];
    g.total = std::max(1, g.start[g.ncols]);
    const bool full_width = left < 1e-6 && right < 1e-6;   // not one of tables set side by side
    g.px = table_font_px(full_width ? std::max(g.total, plan_.table_grid) : g.total, &g.cw);
    g.size = g.px / px_per_cm;
    g.pitch = g.size * 1.35;
    g.heads_drop = heading_rows_drop(g);
    return g;
}

// The captions stay with the table's headings and its first rows; a short table stays whole
// with the text that follows it. A longer one, or one whose heading went before it with only
// its first rows in view, splits where the page ends.
void Renderer::table_captions(const Block& b, const TableGrid& g, double tail)
{
    const int rows = int(std::min<size_t>(b.lines.size() - size_t(g.header), kRowsWithHeading));
    const double first = (g.header + rows) * g.pitch + g.heads_drop + 0.1;
    const double whole = double(b.lines.size()) * g.pitch + g.heads_drop + 0.1;
    const double captions_h = captions_height(b);
    const bool keep_whole = !heading_split_ && captions_h + whole + tail < 0.5 * area_h() && tail > 0;
    captions(b, keep_whole ? whole + tail : first);
}

// The x (cm) of the rule before grid character `pos`.
double Renderer::grid_x(const TableGrid& g, int pos) const { return left + (pos + 0.5) * g.cw; }

void Renderer::table_verticals(const TableGrid& g, double from, double to)
{
    if (!g.grid) return;
    QPen pen(Qt::gray);
    pen.setWidthF(0.01 * px_per_cm);
    p->setPen(pen);
    for (size_t c = 0; c <= g.ncols; ++c) {
        if (c > 0 && c < g.ncols && g.width[c - 1] == 0) continue;   // inside a merged group
        p->drawLine(QPointF(X(grid_x(g, g.start[c])), Y(from)), QPointF(X(grid_x(g, g.start[c])), Y(to)));
    }
    p->setPen(Qt::black);
}

void Renderer::table_rule(const TableGrid& g, double at, double w)
{
    QPen pen(Qt::gray);
    pen.setWidthF(w * px_per_cm);
    p->setPen(pen);
    p->drawLine(QPointF(X(grid_x(g, 0)), Y(at)), QPointF(X(grid_x(g, g.total)), Y(at)));
    p->setPen(Qt::black);
}

// One cell of column c on the line at `base`; `bold` for the heading rows.
void Renderer::table_cell(const Block& b, const TableGrid& g, const Cell& cell, size_t c, double base, bool bold)
{
    int len = cell.len(), content = cell.content();
    if (content == 0) return;
    // in a widened column a value that filled its cell stays right-aligned, a header centred
    double offset = 0;
    // The last column has no blank after it: there only a number counts as filling its cell.
    const bool filled = len - content <= 1 && (c + 1 < g.ncols || cell.numeric()) && (bold || !g.left_text(c));
    if (!b.boundaries.empty()) {
        // a number ends a character before the right rule (the rules stand half a character
        // outside the grid)
        if (filled && bold) offset = std::max(0, g.width[c] - (content + 1));
        else if (filled && cell.numeric())
            offset = std::max(0.0, g.width[c] - 1.5 - cell.ink()) - (content - cell.ink());
        else if (filled) offset = std::max(text_lead(cell), g.width[c] - (content + 1 + kTextRoom));
        else if (bold) offset = std::max(0, (g.width[c] - len) / 2);
        else offset = text_lead(cell);
    }
    int i = 0;
    while (i < content) {
        const Run& style = cell.chars[size_t(i)].second;
        int j = i;
        QString text;
        std::vector<QString> glyphs;   // one for each cell, a letter with its marks
        while (j < content && cell.chars[size_t(j)].second.bold == style.bold &&
               cell.chars[size_t(j)].second.sub == style.sub && cell.chars[size_t(j)].second.sup == style.sup &&
               cell.chars[size_t(j)].second.underline == style.underline &&
               cell.chars[size_t(j)].second.colour == style.colour)
        {
            glyphs.push_back(cell.chars[size_t(j)].first + cell.chars[size_t(j)].second.text);
            text += glyphs.back();
            ++j;
        }
        QFont f = cell_font(style, g.px, g.size, bold);
        p->setFont(f);
        p->setPen(style.colour);
        double dy = style.sub ? g.size * 0.25 : (style.sup ? -g.size * 0.4 : 0);
        double x0 = left + (g.start[c] + offset + i + 1) * g.cw;
        QFontMetricsF fm(f);
        const bool marks = text.size() != int(glyphs.size());
        if (marks || (!style.sub && !style.sup && std::fabs(fm.horizontalAdvance(text) / px_per_cm - glyphs.size() * g.cw) > 0.01 * g.cw)) {
            // a glyph from a fallback font, or a letter with a mark: keep every character on its cell
            for (size_t k = 0; k < glyphs.size(); ++k)
                for (int m = 0; m < glyphs[k].size(); ++m)   // a mark over its letter, in its spacing form
                    draw_text(QPointF(X(x0 + k * g.cw), Y(base + dy)),
                              QString(glyphs[k][m] == QChar(0x0304) ? QChar(0x00AF) : glyphs[k][m]));
        } else {
            draw_text(QPointF(X(x0), Y(base + dy)), text);
        }
        i = j;
    }
    p->setPen(Qt::black);
}

// Line k of a table; a line of a rule alone draws the rule under the row above it.
void Renderer::draw_table_row(const Block& b, const TableGrid& g, const Row& row, int k)
{
    if (row.rule_only) {
        table_rule(g, y - 0.05 * g.pitch, 0.015);
        return;
    }
    for (size_t c = 0; c < row.cells.size(); ++c) table_cell(b, g, row.cells[c], c, y + g.size, k < g.header);
    advance(g.pitch);
    if (g.grid && k + 1 == g.header) advance(g.heads_drop);
    if (row.rule || (g.grid && k + 1 == g.header)) table_rule(g, y - 0.05 * g.pitch, 0.015);
}

// The heading rows, again at the top of every continuation page.
void Renderer::draw_table_heads(const Block& b, const TableGrid& g)
{
    for (size_t k = 0; k < g.heads.size(); ++k) draw_table_row(b, g, g.heads[k], int(k));
}

// Whether line i of a table continues the row above it: a line whose cells are blank but for
// the last (a wrapped explanation), or a line of a rule alone.
bool Renderer::continues_row(const Block& b, int header, int i)
{
    if (i < header || i >= int(b.lines.size())) return false;
    const Row r = table_row(b.lines[size_t(i)], b.boundaries);
    if (r.rule_only) return true;
    if (r.cells.size() < 2) return false;
    for (size_t c = 0; c + 1 < r.cells.size(); ++c)
        for (const auto& ch : r.cells[c].chars)
            if (ch.first != QLatin1Char(' ')) return false;
    return true;
}

// The height (cm) of a table's heading rows.
double Renderer::heads_height(const TableGrid& g) { return g.header * g.pitch + g.heads_drop; }

// The lines that go over with line i, which takes `own` lines: a row that names its chapter
// heads the rows below it whose first cell is blank (a chapter's values), and a short such
// group goes over whole, so no chapter ends a page alone.
int Renderer::group_lines(const Block& b, const TableGrid& g, int i, int own) const
{
    if (i < g.header || i + own >= int(b.lines.size())) return own;
    const Row r = table_row(b.lines[size_t(i)], b.boundaries);
    if (r.rule_only || r.cells.size() < 3 || r.cells[0].ink() == 0) return own;
    int n = own;
    while (i + n < int(b.lines.size())) {
        const Row next = table_row(b.lines[size_t(i + n)], b.boundaries);
        if (!next.rule_only && (next.cells.empty() || next.cells[0].ink() > 0)) break;
        ++n;
    }
    // a long group splits, but never before its first values
    const int kept = n <= kShortGroupLines ? n : std::min(n, own + 2);
    return heads_height(g) + kept * g.pitch < 0.5 * area_h() ? kept : own;
}

// The lines of a table from line k on, and its foot. A row is never split: a page ends before
// a row that does not fit, and the next page begins with the headings (with at least one row
// below them); a row goes to the next page with its continuation lines. `top` is where the
// table's rules begin on this page.
void Renderer::table_body(const Block& b, const TableGrid& g, int k, double tail, double top)
{
    const double heads_h = heads_height(g);
    const int last = int(b.lines.size()) - 1;
    int rows_here = 0;   // data rows on this page
    for (; k < int(b.lines.size()) && !stopped_; ++k) {
        const bool data_row = k >= g.header;
        int lines = 1;
        if (data_row && !continues_row(b, g.header, k))
            while (continues_row(b, g.header, k + lines)) ++lines;
        const int kept = data_row && !continues_row(b, g.header, k) ? group_lines(b, g, k, lines) : lines;
        double need = (data_row && heads_h + kept * g.pitch < area_h()) ? kept * g.pitch : g.pitch;
        // The last row goes over with the text that follows the table, when a row stays behind.
        if (data_row && k + kept - 1 == last && rows_here > 0 && heads_h + need + tail < area_h()) need += tail;
        if (y + need > area_h() && y > 0 && (!data_row || heads_h + need < area_h())) {
            table_verticals(g, top, y);
            if (g.grid) table_rule(g, y, 0.02);
            row_ = k;
            new_page();
            row_ = -1;
            if (stopped_) return;
            top = y;
            if (g.grid) table_rule(g, y, 0.02);
            if (data_row) draw_table_heads(b, g);
            rows_here = 0;
        }
        if (data_row) ++rows_here;
        if (k < int(g.heads.size())) draw_table_row(b, g, g.heads[size_t(k)], k);
        else draw_table_row(b, g, table_row(b.lines[size_t(k)], b.boundaries), k);
    }
    if (stopped_) return;
    table_verticals(g, top, y);
    if (g.grid) table_rule(g, y, 0.02);
    advance(kAirBelowTable);
}

// A table; from_row >= 0 begins a continuation page at that row, without the captions. `tail`
// is the height of the text that follows the table and stays with its last row.
void Renderer::table(const Block& b, int from_row, double tail)
{
    if (b.lines.empty()) {
        if (from_row < 0) captions(b, 0);
        return;
    }
    const TableGrid g = table_layout(b);
    g_stats.table_px.push_back(g.px);
    if (from_row < 0) table_captions(b, g, tail);
    const double top = y;
    if (g.grid) table_rule(g, y, 0.02);
    int k = 0;
    if (from_row >= 0) {
        draw_table_heads(b, g);
        k = std::max(from_row, g.header);
    }
    table_body(b, g, k, tail, top);
}

} // namespace render_detail
} // namespace oliview
