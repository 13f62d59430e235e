// The renderer's page flow: the blocks taken in and laid out in turn (a table and a heading wait for
// what they keep with them), the layout commands of the list, and each page's end with its head line
// and page number; and the device on which pages are laid out without being drawn.
#include "platform/viewer/oli_render_internal.h"

#include <QFontMetricsF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace oliview {
namespace render_detail {

int NullDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return int(PAGE_W / 2.54 * dpi_);
    case PdmHeight: return int(PAGE_H / 2.54 * dpi_);
    case PdmWidthMM: return 210;
    case PdmHeightMM: return 297;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return int(dpi_);
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

Renderer::Renderer(QPainter& painter, double dpi, std::function<void()> next_page, RenderPlan plan)
    : next_page_(std::move(next_page)), real_(painter), null_device_(dpi), plan_(std::move(plan))
{
    px_per_cm = dpi / 2.54;
    null_.begin(&null_device_);
    if (plan_.resumed) st = plan_.resume.state;
    p = drawing(st.page) ? &real_ : &null_;
    if (real_.isActive()) real_.setRenderHint(QPainter::Antialiasing, true);
    null_.setRenderHint(QPainter::Antialiasing, true);
}

// Lays out (and draws) one block; false once the pages wanted are done or the work was cancelled.
// A table waits for the blocks after it: the text that follows it stays on its last page.
bool Renderer::block(const Block& b, long offset)
{
    if (stopped_) return false;
    pending_.emplace_back(b, offset);
    drain(false);
    return !stopped_;
}

void Renderer::finish()
{
    drain(true);
    if (!stopped_ && drawing(st.page)) footer();
    null_.end();
}

void Renderer::run(const Document& doc)
{
    for (size_t i = 0; i < doc.blocks.size(); ++i)
        if (!block(doc.blocks[i], long(i))) break;
    finish();
}

void Renderer::drain(bool all)
{
    while (!pending_.empty() && !stopped_) {
        const Block& front = pending_.front().first;
        if (front.kind == Block::Table && !all) {
            bool complete = false;
            tail_blocks(&complete);
            if (!complete) return;
        }
        keep_section_ = 0;
        if (front.kind == Block::Para && heading(front)) {
            bool complete = false;
            const double keep = keep_height(0, all, &complete);
            if (!complete && !all) return;
            keep_section_ = keep;
        }
        const std::pair<Block, long> next = std::move(pending_.front());
        pending_.pop_front();
        process(next.first, next.second);
    }
    if (stopped_) pending_.clear();
}

void Renderer::process(const Block& b, long offset)
{
    block_offset_ = offset;
    block_state_ = st;
    int from_row = -1;
    if (plan_.resumed) {
        from_row = plan_.resume.row;
        plan_.resumed = false;
    }
    switch (b.kind) {
    case Block::Command: command(b); break;
    case Block::Title:
        if (b.command == "contents" && !b.lines.empty()) st.head = QString::fromStdString(plain(b.lines[0])).trimmed();
        title(b);
        break;
    case Block::Para:
        // a heading goes over with the first line of its section, or with its section's short
        // table and the table's closing lines
        if (keep_section_ > 0) need(keep_section_);
        if (keep_section_ > 0) heading_split_ = !section_whole_;
        para(b);
        break;
    case Block::Table:
        table(b, from_row, tail_height());
        heading_split_ = false;
        break;
    case Block::Graphic: graphic(b); break;
    case Block::NewPage: new_page(); break;
    }
}

// The head line (component id and position title) and the page number, drawn as a page ends.
void Renderer::footer()
{
    QFont f = list_font("DejaVu Sans");
    f.setPixelSize(int(0.25 * px_per_cm));
    p->setFont(f);
    p->setPen(Qt::gray);
    const QString number = plan_.total > 0 ? QString("Seite %1 von %2").arg(page).arg(plan_.total)
                                           : QString("Seite %1").arg(page);
    draw_text(QPointF(X(TEXT_W) - QFontMetricsF(f).horizontalAdvance(number), Y(area_h() + 1.0)), number);
    QString head = QString::fromStdString(plan_.id);
    if (!st.head.isEmpty()) head += (head.isEmpty() ? "" : "   ") + st.head;
    if (!head.isEmpty()) draw_text(QPointF(X(0), Y(-0.6)), head);
    ++g_stats.pages;
    p->setPen(Qt::black);
}

void Renderer::new_page()
{
    if (drawing(page)) footer();
    if (drawing(page) && drawing(page + 1)) next_page_();
    ++page;
    y = 0;
    max_y = 0;
    p = drawing(page) ? &real_ : &null_;
    if (p->isActive()) p->setRenderHint(QPainter::Antialiasing, true);
    if (page > plan_.last) stopped_ = true;
    if (plan_.page_started) {
        PageStart ps;
        ps.offset = block_offset_;
        ps.row = row_;
        ps.state = row_ >= 0 ? st : block_state_;
        plan_.page_started(ps);
    }
    if (plan_.progress && !plan_.progress(page)) {
        stopped_ = true;
        cancelled_ = true;
    }
}

double Renderer::text_right() const
{
    double r = TEXT_W - right;
    return r > left + 1 ? r : TEXT_W;
}

void Renderer::need(double h)
{
    if (y + h > area_h() && y > 0) new_page();
}

void Renderer::advance(double h)
{
    y += h;
    if (y < 0) y = 0;
    max_y = std::max(max_y, y);
}

void Renderer::command(const Block& b)
{
    const auto& a = b.args;
    if (b.command == "margins" && a.size() >= 3) {
        left = std::clamp(a[1], 0.0, TEXT_W - 1);
        right = std::clamp(a[2], 0.0, TEXT_W);
    } else if (b.command == "ypos" && a.size() >= 2) {
        if (int(a[0]) == 4) y = std::max(y, max_y);
        else if (std::isfinite(a[1]) && std::fabs(a[1]) < PAGE_H) advance(a[1]);
    } else if (b.command == "reserve" && !a.empty()) {
        if (a[0] > 0 && a[0] < area_h()) need(a[0]);
    } else if (b.command == "store" && !a.empty()) {
        int s = int(a[0]);
        if (s >= 0 && s < 10) {
            slot_y[s] = y;
            slot_page[s] = page;
        }
    } else if (b.command == "restore" && !a.empty()) {
        int s = int(a[0]);
        if (s >= 0 && s < 10 && slot_page[s] == page) y = slot_y[s];
    } else if (b.command == "resetmaxmargin" || b.command == "popmargins") {
        y = std::max(y, max_y);
    }
}

} // namespace render_detail
} // namespace oliview
