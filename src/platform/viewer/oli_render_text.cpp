// The renderer's running text: a list line's inline codes read into styled runs, the list's fonts,
// lines of runs placed and drawn (centred where asked), titles and paragraphs in their styles.
#include "platform/viewer/oli_render_internal.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace oliview {
namespace render_detail {

std::vector<Run> runs_of(const std::string& decoded)
{
    std::vector<Run> out;
    Run cur;
    auto flush = [&]() {
        if (!cur.text.isEmpty() || cur.tab || cur.rule) out.push_back(cur);
        cur.text.clear();
        cur.tab = cur.rule = false;
    };
    std::string buf;
    auto take = [&]() {
        cur.text += QString::fromUtf8(buf.data(), int(buf.size()));
        buf.clear();
    };
    for (size_t i = 0; i < decoded.size(); ++i) {
        char c = decoded[i];
        if (c == '\x01' && i + 1 < decoded.size()) {
            take();
            flush();
            char code = decoded[++i];
            switch (code) {
            case 'r': cur.bold = cur.underline = cur.sub = cur.sup = false; break;
            case 'b': case 'H': case '@': cur.bold = true; break;
            case 'u': cur.underline = true; break;
            case '\\': cur.sub = true; cur.sup = false; break;
            case '/': cur.sup = true; cur.sub = false; break;
            case 't': {
                Run t = cur;
                t.text.clear();
                t.tab = true;
                out.push_back(t);
                break;
            }
            default: break;
            }
            continue;
        }
        if (c == '\x02') {
            take();
            flush();
            size_t e = decoded.find('\x03', i);
            std::string g = decoded.substr(i + 1, e == std::string::npos ? std::string::npos : e - i - 1);
            i = e == std::string::npos ? decoded.size() : e;
            if (!g.empty() && g[0] == 'C') {
                int v[4] = {0, 0, 0, 0};
                int n = std::sscanf(g.c_str() + 1, "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]);
                if (n >= 4) cur.colour = QColor(std::clamp(v[1], 0, 255), std::clamp(v[2], 0, 255),
                                                std::clamp(v[3], 0, 255));
                else cur.colour = Qt::black;
            } else if (!g.empty() && g[0] == 'L' && g.find("-1 -1") != std::string::npos) {
                Run t = cur;
                t.text.clear();
                t.rule = true;
                out.push_back(t);
            }
            continue;
        }
        buf += c;
    }
    take();
    flush();
    return out;
}

// A font of the list without ligatures: a ligature glyph ("ﬂ" for "fl") would stand in the PDF's
// text for its letters, and a search for "Auflager" would not find it.
QFont list_font(const char* family)
{
    QFont f(family);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont Renderer::font(double size_cm, bool bold, bool mono) const
{
    return font_px(int(size_cm * px_per_cm), bold, mono);
}

QFont Renderer::font_px(int px, bool bold, bool mono)
{
    QFont f = list_font(mono ? "DejaVu Sans Mono" : "DejaVu Sans");
    f.setPixelSize(std::max(1, px));
    f.setBold(bold);
    return f;
}

// Every text the renderer draws, counted.
void Renderer::draw_text(const QPointF& at, const QString& text)
{
    ++g_stats.text_draws;
    p->drawText(at, text);
}

QFont Renderer::run_font(const Run& r, double size, bool bold_all, bool mono) const
{
    QFont f = font((r.sub || r.sup) ? size * 0.7 : size, r.bold || bold_all, mono);
    f.setUnderline(r.underline);
    return f;
}

// Width (cm) of a placed line from its start to the end of its last piece.
double Renderer::line_width(const PlacedLine& line, double size, bool bold_all) const
{
    if (line.empty()) return 0;
    QFontMetricsF fm(run_font(line.back().run, size, bold_all));
    return line.back().x + fm.horizontalAdvance(line.back().run.text) / px_per_cm - line.front().x;
}

void Renderer::draw_placed(const PlacedLine& line, double base, double size, bool bold_all, double shift)
{
    for (const Placed& pl : line) {
        const Run& r = pl.run;
        p->setFont(run_font(r, size, bold_all));
        p->setPen(r.colour);
        double dy = r.sub ? size * 0.25 : (r.sup ? -size * 0.4 : 0);
        draw_text(QPointF(X(pl.x + shift), Y(base + dy)), r.text);
    }
    p->setPen(Qt::black);
}

// The right end for running text starting at x0: the text area's right margin; a narrow column
// at the right edge (the version note) may use the page's right margin as well.
double Renderer::limit_for(double x0) const
{
    double r = text_right();
    return r - x0 < 4.0 ? PAGE_W - LEFT - 0.5 : r;
}

// Draws one list line of running text, wrapped, one pitch per printed line; centred lines are
// centred line by line. Returns the number of printed lines.
int Renderer::text_line(const std::string& decoded, double size, double pitch, bool bold, bool centred,
                        const std::vector<double>& tabs)
{
    auto lines = flow(runs_of(decoded), left, limit_for(left), size, bold, tabs);
    for (const PlacedLine& line : lines) {
        need(pitch);
        double shift = 0;
        if (centred) shift = std::max(0.0, (text_right() - left - line_width(line, size, bold)) / 2);
        draw_placed(line, y + size, size, bold, shift);
        advance(pitch);
    }
    return int(lines.size());
}

void Renderer::title(const Block& b)
{
    double size = 0.42;
    need(size * 1.6);
    for (const std::string& l : b.lines) text_line(l, size, size * 1.5, true, false, {});
}

Renderer::ParaStyle Renderer::para_style(int mode)
{
    ParaStyle ps;
    switch (mode) {
    case 3: ps.size = 0.23; ps.pitch = 0.286; break;
    case 5: ps.size = 0.4; ps.pitch = 0.55; ps.bold = true; break;
    default: break;
    }
    return ps;
}

void Renderer::para(const Block& b)
{
    const ParaStyle ps = para_style(b.mode);
    bool centred = b.mode == 5 && !b.lines.empty() && b.lines[0].find("\x01@") == std::string::npos;
    for (const std::string& l : b.lines) text_line(l, ps.size, ps.pitch, ps.bold, centred, b.tabs);
    advance(b.space_after);
}

// The height (cm) that para() takes for the block at the present margins.
double Renderer::para_height(const Block& b) const
{
    const ParaStyle ps = para_style(b.mode);
    double h = b.space_after;
    for (const std::string& l : b.lines)
        h += ps.pitch * double(flow(runs_of(l), left, limit_for(left), ps.size, ps.bold, b.tabs).size());
    return h;
}

} // namespace render_detail
} // namespace oliview
