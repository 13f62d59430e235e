// What the renderer keeps together over a page end: a heading with the first line of its section,
// or with its section's short table and the lines that close the table; a table's last row with the
// text that follows it. Read ahead from the blocks waiting to be laid out.
#include "platform/viewer/oli_render_internal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace oliview {
namespace render_detail {

// A heading opens a part of its own (it reserves its space first); it is no table's tail.
bool Renderer::heading(const Block& b)
{
    if (b.mode == 5) return true;
    for (const std::string& l : b.lines)
        if (l.find("\x01@") != std::string::npos) return true;
    return false;
}

// The height (cm) a block moves down by as a relative "ypos" command (0 for any other block).
double Renderer::relative_move(const Block& b)
{
    const bool move = b.kind == Block::Command && b.command == "ypos" && b.args.size() >= 2 && int(b.args[0]) == 1 &&
                      std::isfinite(b.args[1]) && std::fabs(b.args[1]) < PAGE_H;
    return move ? b.args[1] : 0;
}

// The tail of the table at the front of the queue: the paragraphs that follow it with nothing
// but moves between them (its closing line, a rule not met, its notes). Their number, and
// whether the queue holds the block that ends the tail.
size_t Renderer::tail_blocks(bool* complete, size_t table) const
{
    size_t paras = 0;
    for (size_t i = table + 1; i < pending_.size(); ++i) {
        const Block& b = pending_[i].first;
        const bool move = b.kind == Block::Command && (b.command == "ypos" || b.command == "margins");
        if (b.kind == Block::Para && !heading(b) && paras < kTailBlocks) {
            ++paras;
            continue;
        }
        if (move) continue;
        *complete = true;
        return paras;
    }
    *complete = pending_.size() >= kLookahead;
    return paras;
}

// The table of the section that the heading at `at` opens, when only text and moves stand
// between them (0: none), and whether the queue holds all that decides it.
size_t Renderer::section_table(size_t at, bool* complete) const
{
    size_t paras = 0;
    for (size_t i = at + 1; i < pending_.size(); ++i) {
        const Block& b = pending_[i].first;
        if (b.kind == Block::Table) {
            tail_blocks(complete, i);
            return i;
        }
        // a heading of the next level may come first, with the space it reserves
        const bool move = b.kind == Block::Command &&
                          (b.command == "ypos" || b.command == "margins" || b.command == "reserve" ||
                           b.command == "bookmark");
        if (move) continue;
        if (b.kind != Block::Para || ++paras > kTailBlocks) {
            *complete = true;
            return 0;
        }
    }
    *complete = pending_.size() >= kLookahead;
    return 0;
}

// The height (cm) of the heading at `at` with its section's text and the short table `table`
// with the table's tail, when they fit in half a page; else with the table's headings and first
// rows, so that a heading never ends a page.
double Renderer::section_height(size_t at, size_t table)
{
    const Block& t = pending_[table].first;
    // the heading and text before the table; a space a later heading reserves counts in full
    double lead = 0, floor = 0;
    for (size_t i = at; i < table; ++i) {
        const Block& b = pending_[i].first;
        if (b.kind == Block::Para) lead += para_height(b);
        lead += relative_move(b);
        if (b.kind == Block::Command && b.command == "reserve" && !b.args.empty() && std::isfinite(b.args[0]))
            floor = std::max(floor, lead + std::min(b.args[0], area_h()));
    }
    const double tail = tail_height(table);
    // a row more than the table has: the estimate must not come out short of the layout
    const double whole = lead + captions_height(t) + kMaxTablePitch * double(t.lines.size() + 1) + 0.1 + tail;
    section_whole_ = tail > 0 && whole < 0.5 * area_h();
    if (section_whole_) return std::max(whole, floor);
    const size_t first = std::min(t.lines.size(), size_t(t.header_lines) + kRowsWithHeading) + 1;
    return std::max(lead + captions_height(t) + kMaxTablePitch * double(first) + 0.1, floor);
}

// The height (cm) of the heading at `at` with the moves up to the next block that is no layout
// command, and the floor that a space reserved there sets.
void Renderer::heading_lead(size_t at, double* lead, double* floor) const
{
    *lead = para_height(pending_[at].first);
    *floor = 0;
    for (size_t i = at + 1; i < pending_.size() && pending_[i].first.kind == Block::Command; ++i) {
        const Block& b = pending_[i].first;
        *lead += relative_move(b);
        if (b.command == "reserve" && !b.args.empty() && std::isfinite(b.args[0]))
            *floor = std::max(*floor, *lead + std::min(b.args[0], area_h()));
    }
}

// The height (cm) of the first line of a section's body that begins with the block `b`: a
// table's captions, headings and first row, a drawing whole.
double Renderer::first_line_height(const Block& b) const
{
    switch (b.kind) {
    case Block::Para: return b.lines.empty() ? 0 : para_style(b.mode).pitch;
    case Block::Table: {
        const size_t rows = std::min(b.lines.size(), size_t(std::max(0, b.header_lines)) + 1);
        return captions_height(b) + kMaxTablePitch * double(rows + 1) + 0.1;
    }
    case Block::Graphic: return graphic_height(b);
    default: return 0;
    }
}

// The height (cm) that the heading at `at` keeps with its section, so that no heading of any
// level ends a page: a heading directly followed by one of the next level keeps what that one
// keeps; one whose short table follows its text keeps what section_height() says; any other
// keeps the first line of its body. And whether the queue holds all that decides it; until it
// does, unless `all` the list is read, nothing is measured and the height is 0.
double Renderer::keep_height(size_t at, bool all, bool* complete)
{
    size_t next = at + 1;
    while (next < pending_.size() && pending_[next].first.kind == Block::Command) ++next;
    const bool end = next == pending_.size();
    const bool subsection = !end && pending_[next].first.kind == Block::Para && heading(pending_[next].first);
    double inner = 0;
    size_t table = 0;
    if (end) *complete = pending_.size() >= kLookahead;
    else if (subsection) inner = keep_height(next, all, complete);
    else table = section_table(at, complete);
    if (!*complete && !all) return 0;
    if (table > 0) return section_height(at, table);
    double lead = 0, floor = 0;
    heading_lead(at, &lead, &floor);
    if (subsection) return std::max(lead + inner, floor);
    // no table to split below the heading
    section_whole_ = true;
    return std::max(lead + (end ? 0.0 : first_line_height(pending_[next].first)), floor);
}

// The height (cm) of the text that must stay with the table at the front of the queue: the
// space below the table, the moves and the tail's paragraphs; 0 when it has none.
double Renderer::tail_height(size_t table) const
{
    bool complete = false;
    const size_t paras = tail_blocks(&complete, table);
    if (paras == 0) return 0;
    double h = kAirBelowTable;
    size_t seen = 0;
    for (size_t i = table + 1; i < pending_.size() && seen < paras; ++i) {
        const Block& b = pending_[i].first;
        h += relative_move(b);
        if (b.kind == Block::Para) {
            h += para_height(b);
            ++seen;
        }
    }
    return std::max(0.0, h);
}

} // namespace render_detail
} // namespace oliview
