// Renders a parsed output list to an A4 PDF with QPdfWriter: text width 17 cm, 2 cm left margin.
// This file lays the pages out once to count them and writes them to a PDF file, a printer or
// pictures, and the print preview's pages one at a time; the renderer's parts each draw one thing
// (oli_render_page, _keep, _text, _lines, _table and _graphic.cpp; oli_render_internal.h).
#include "platform/viewer/oli_preview.h"
#include "platform/viewer/oli_render_internal.h"
#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/c_numeric.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace oliview {

namespace render_detail {
RenderStats g_stats;
} // namespace render_detail

using namespace render_detail;

namespace {

constexpr int DPI = 300;

// The blocks of a document (offset: the block's index) or of a list file (byte offsets), from
// `from` on, to a sink until it stops.
using Feed = std::function<bool(long from, const BlockSink& sink)>;

Feed document_feed(const Document& doc)
{
    return [&doc](long from, const BlockSink& sink) {
        for (size_t i = size_t(std::max(0L, from)); i < doc.blocks.size(); ++i)
            if (!sink(doc.blocks[i], long(i))) break;
        return true;
    };
}

Feed file_feed(const std::string& path)
{
    return [path](long from, const BlockSink& sink) { return for_each_block(path, from, sink); };
}

// Lays the pages out without drawing them: their number and, when asked, where each begins.
struct Pagination {
    int pages = 0;
    int table_grid = 0;   // the widest table's grid, whose font every table takes
    std::vector<PageStart> starts;
    bool read = true, cancelled = false;
};

// The grid of the widest table of the list that spans the whole width between the margins, in
// characters.
int widest_table(const Feed& feed)
{
    int grid = 0;
    bool full_width = true;
    feed(0, [&](const Block& b, long) {
        if (b.kind == Block::Command && b.command == "margins" && b.args.size() >= 3)
            full_width = !(b.args[1] > 1e-6) && !(b.args[2] > 1e-6);
        if (full_width) grid = std::max(grid, Renderer::table_grid(b));
        return true;
    });
    return grid;
}

Pagination paginate(const Feed& feed, double dpi, const std::string& id, bool keep_starts, const Progress& progress)
{
    Pagination pg;
    QPainter none;   // never begun: no page is drawn
    RenderPlan plan;
    plan.id = id;
    pg.table_grid = plan.table_grid = widest_table(feed);
    plan.first = plan.last = INT_MAX;
    if (keep_starts) {
        pg.starts.emplace_back();
        plan.page_started = [&pg](const PageStart& ps) { pg.starts.push_back(ps); };
    }
    if (progress) plan.progress = [&progress](int page) { return progress(page, 0); };
    Renderer r(none, dpi, [] {}, plan);
    pg.read = feed(0, [&r](const Block& b, long at) { return r.block(b, at); });
    r.finish();
    pg.pages = r.pages();
    pg.cancelled = r.cancelled();
    return pg;
}

// Draws every page on an open painter, numbered against `total`; false when cancelled.
bool draw_pages(const Feed& feed, QPainter& painter, double dpi, std::function<void()> next_page, const Pagination& pg,
                const std::string& id, const Progress& progress)
{
    const int total = pg.pages;
    RenderPlan plan;
    plan.id = id;
    plan.table_grid = pg.table_grid;
    plan.total = total;
    if (progress) plan.progress = [&progress, total](int page) { return progress(page, total); };
    Renderer r(painter, dpi, std::move(next_page), plan);
    feed(0, [&r](const Block& b, long at) { return r.block(b, at); });
    r.finish();
    return !r.cancelled();
}

RenderResult write_pdf(const Feed& feed, const std::string& pdf_path, const std::string& title, const Progress& progress)
{
    const CNumericScope c_numbers;
    RenderResult res;
    if (!QGuiApplication::instance()) {
        res.error = pdf_path + ": kein Bildschirm, auf dem die Seiten gesetzt werden können";
        return res;
    }
    g_stats = RenderStats();
    const Pagination pg = paginate(feed, DPI, title, false, progress);
    if (pg.cancelled) {
        res.cancelled = true;
        return res;
    }
    if (!pg.read) {
        res.error = pdf_path + ": die Druckliste dazu kann nicht gelesen werden: " + system_error_reason(errno ? errno : EIO);
        return res;
    }
    g_stats = RenderStats();
    // The PDF is written beside its place and put there only when complete: a failed, cancelled
    // or killed render leaves the old one, and a reader never sees half a file.
    // Another user's link is named as the link it is, before anything behind it is looked at.
    const std::string foreign = foreign_link_refusal(pdf_path);
    if (!foreign.empty()) {
        res.error = write_failure_message(pdf_path, foreign);
        return res;
    }
    // A device, pipe or folder in the PDF's place is never replaced by the rename.
    struct stat st;
    if (::stat(pdf_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        res.error = write_failure_message(pdf_path, S_ISDIR(st.st_mode) ? "an ihrer Stelle steht ein Ordner"
                                                                        : "an ihrer Stelle steht keine gewöhnliche Datei");
        return res;
    }
    bool began = false, drawn = false;
    std::string write_error;
    const bool saved = save_file_atomically(pdf_path, [&](FILE* f) {
        QFile out;
        if (!out.open(f, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
        {
            QPdfWriter writer(&out);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(DPI);
            writer.setTitle(QString::fromLocal8Bit(title.c_str()));
            writer.setCreator("tavo52");
            QPainter painter;
            if (painter.begin(&writer)) {
                began = true;
                drawn = draw_pages(feed, painter, DPI, [&writer] { writer.newPage(); }, pg, title, progress);
                painter.end();
            }
        }
        const bool flushed = out.flush() && out.error() == QFileDevice::NoError;
        if (!flushed) write_error = out.errorString().toLocal8Bit().toStdString();
        return drawn && flushed;
    });
    if (saved) {
        res.ok = true;
        res.pages = pg.pages;
        return res;
    }
    if (began && !drawn) {
        res.cancelled = true;
        return res;
    }
    // The system's reason in German; the writer's own words only where the system gave none.
    const std::string reason = last_save_failure_reason();
    res.error = write_failure_message(pdf_path, reason.empty() ? write_error : reason);
    return res;
}

} // namespace

bool render_pdf(const Document& doc, const std::string& pdf_path, const std::string& title)
{
    return write_pdf(document_feed(doc), pdf_path, title, Progress()).ok;
}

RenderResult render_list_pdf(const std::string& list_path, const std::string& pdf_path, const std::string& title,
                             const Progress& progress)
{
    return write_pdf(file_feed(list_path), pdf_path, title, progress);
}

bool render_to_printer(const Document& doc, QPrinter* printer)
{
    const CNumericScope c_numbers;
    if (!printer || !QGuiApplication::instance()) return false;
    const Feed feed = document_feed(doc);
    // The pages are laid out on the whole A4 sheet, as in the PDF.
    printer->setFullPage(true);
    const Pagination pg = paginate(feed, printer->resolution(), std::string(), false, Progress());
    g_stats = RenderStats();
    QPainter painter;
    if (!painter.begin(printer)) return false;
    draw_pages(feed, painter, printer->resolution(), [printer] { printer->newPage(); }, pg, std::string(),
               Progress());
    painter.end();
    return true;
}

std::vector<QImage> render_images(const Document& doc, int dpi)
{
    const CNumericScope c_numbers;
    std::deque<QImage> pages;
    if (!QGuiApplication::instance() || dpi < 10 || dpi > 1200) return {};
    const Feed feed = document_feed(doc);
    const Pagination pg = paginate(feed, dpi, std::string(), false, Progress());
    g_stats = RenderStats();
    const QSize size(int(std::lround(PAGE_W / 2.54 * dpi)), int(std::lround(PAGE_H / 2.54 * dpi)));
    QPainter painter;
    const auto start = [&] {
        pages.emplace_back(size, QImage::Format_RGB32);
        pages.back().fill(Qt::white);
        painter.begin(&pages.back());
    };
    start();
    draw_pages(feed, painter, dpi, [&] {
        painter.end();
        start();
    }, pg, std::string(), Progress());
    painter.end();
    return std::vector<QImage>(pages.begin(), pages.end());
}

// The pages of a list file laid out once, each drawn on its own when it is asked for.
struct PagedList::Impl {
    Feed feed;
    std::string id;
    Pagination pg;
};

PagedList::PagedList() = default;
PagedList::~PagedList() = default;

bool PagedList::open(const std::string& list_path, const std::string& id, const Progress& progress)
{
    const CNumericScope c_numbers;
    if (!QGuiApplication::instance()) return false;
    auto impl = std::make_unique<Impl>();
    impl->feed = file_feed(list_path);
    impl->id = id;
    impl->pg = paginate(impl->feed, DPI, id, true, progress);
    if (impl->pg.cancelled || !impl->pg.read) return false;
    impl_ = std::move(impl);
    return true;
}

int PagedList::pages() const { return impl_ ? impl_->pg.pages : 0; }

QImage PagedList::page(int n, int dpi) const
{
    const CNumericScope c_numbers;
    if (!impl_ || n < 1 || n > impl_->pg.pages || n > int(impl_->pg.starts.size()) || dpi < 10 || dpi > 1200)
        return QImage();
    const QSize size(int(std::lround(PAGE_W / 2.54 * dpi)), int(std::lround(PAGE_H / 2.54 * dpi)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPlan plan;
    plan.id = impl_->id;
    plan.total = impl_->pg.pages;
    plan.first = plan.last = n;
    plan.table_grid = impl_->pg.table_grid;
    plan.resume = impl_->pg.starts[size_t(n - 1)];
    plan.resumed = true;
    Renderer r(painter, dpi, [] {}, plan);
    impl_->feed(plan.resume.offset, [&r](const Block& b, long at) { return r.block(b, at); });
    r.finish();
    painter.end();
    return image;
}

bool PagedList::print(QPrinter* printer) const
{
    const CNumericScope c_numbers;
    if (!impl_ || !printer) return false;
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer)) return false;
    draw_pages(impl_->feed, painter, printer->resolution(), [printer] { printer->newPage(); }, impl_->pg,
               impl_->id, Progress());
    painter.end();
    return true;
}

const RenderStats& last_render_stats()
{
    return g_stats;
}

} // namespace oliview
