// What the parts of the list's renderer share: the page's measures, the styled runs of a list line,
// the device that lays pages out without drawing, where a render stands and what it is to do, and
// the renderer itself, whose members stand in a file for each thing it draws. Private to the
// renderer's files; callers use oli_viewer.h and oli_preview.h.
#pragma once
#include "platform/viewer/oli_viewer.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <climits>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oliview {
namespace render_detail {

constexpr double PAGE_W = 21.0, PAGE_H = 29.7;
constexpr double LEFT = 2.0, TOP = 1.5, BOTTOM = 1.8;
constexpr double TEXT_W = 17.0;
// Space below a table (cm): the writers move up 0.4 to 0.5 cm after one; what is left is air.
constexpr double kAirBelowTable = 0.6;

// What the last render drew (last_render_stats()).
extern RenderStats g_stats;

// A piece of a list line in one style (oli_render_text.cpp).
struct Run {
    QString text;
    bool bold = false, underline = false, sub = false, sup = false, tab = false;
    QColor colour = Qt::black;
    bool rule = false;       // inline line graphic at the row end
};

// The styled runs of a decoded list line: its inline codes set the style, a tab or a rule is a run of its own.
std::vector<Run> runs_of(const std::string& decoded);
// A font of the list without ligatures.
QFont list_font(const char* family);

// Takes every drawing and draws nothing: the pages are laid out on it when only their count and
// starts are wanted, or while the pages before the first one drawn are passed over.
class NullEngine : public QPaintEngine {
public:
    NullEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    Type type() const override { return QPaintEngine::User; }
};

// An A4 sheet at a resolution, drawn on by the NullEngine (oli_render_page.cpp).
class NullDevice : public QPaintDevice {
public:
    explicit NullDevice(double dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    mutable NullEngine engine_;
    double dpi_;
};

// Where the renderer stands: what a page start needs to be drawn again on its own.
struct RenderState {
    double y = 0;              // cm below the top of the text area
    double left = 0, right = 0;
    double slot_y[10] = {};
    int slot_page[10] = {};
    double max_y = 0;
    int page = 1;
    QString head;              // the position's title, in every page's head line
};

// The start of a page: the block it begins in (its byte offset, or its index in a document), the
// table row it begins with (-1: the page is reached by laying out that block from `state` on).
struct PageStart {
    long offset = 0;
    int row = -1;
    RenderState state;
};

// What a render is to do besides drawing.
struct RenderPlan {
    std::string id;            // the component id, in every page's head line
    int total = 0;             // pages in all, for "Seite n von m"; 0 while they are being counted
    int first = 1, last = INT_MAX;   // the pages drawn; the others are laid out only
    PageStart resume;          // where to begin (offset and row as for a page start)
    bool resumed = false;
    std::function<bool(int page)> progress;   // at every new page; false cancels
    std::function<void(const PageStart&)> page_started;
    int table_grid = 0;        // the widest table's grid in characters: its font is every table's
};

// The pen, fill and text height of a drawing as its state records set them (oli_render_graphic.cpp).
struct GraphicStyle;

// Draws the pages on an open painter at `dpi`; `next_page` ends the page drawn and gives the
// painter a fresh one, whatever the device (PDF, printer, preview, picture). The blocks come one
// at a time, so that a list of any length is drawn with the memory of its largest block.
class Renderer {
public:
    Renderer(QPainter& painter, double dpi, std::function<void()> next_page, RenderPlan plan = RenderPlan());

    // Lays out (and draws) one block; false once the pages wanted are done or the work was cancelled.
    // A table waits for the blocks after it: the text that follows it stays on its last page.
    bool block(const Block& b, long offset);
    void finish();
    void run(const Document& doc);

    int pages() const { return st.page; }
    bool cancelled() const { return cancelled_; }

    // The characters of the grid of a table: its columns' widths summed.
    static int table_grid(const Block& b);

private:
    // Blocks read but not yet laid out: a table and what follows it, up to the end of its tail.
    std::deque<std::pair<Block, long>> pending_;
    static constexpr size_t kTailBlocks = 3;        // paragraphs kept with a table at most
    static constexpr size_t kLookahead = 16;        // blocks waited for at most
    static constexpr double kMaxTablePitch = 0.3 * 1.35;   // a table row at the largest table font
    static constexpr size_t kRowsWithHeading = 3;   // rows of a long table that go over with its heading
    double keep_section_ = 0;   // the height the heading being laid out keeps with its section
    bool section_whole_ = false;   // ... and whether that is its whole table with the table's tail
    bool heading_split_ = false;   // the next table splits after its first rows below its heading

    std::function<void()> next_page_;
    QPainter& real_;
    NullDevice null_device_;
    QPainter null_;
    QPainter* p = nullptr;
    RenderPlan plan_;
    double px_per_cm;
    RenderState st;
    double& y = st.y;
    double& left = st.left;
    double& right = st.right;
    double (&slot_y)[10] = st.slot_y;
    int (&slot_page)[10] = st.slot_page;
    double& max_y = st.max_y;
    int& page = st.page;
    long block_offset_ = 0;
    RenderState block_state_;
    int row_ = -1;             // the table row being laid out, -1 outside a table's rows
    bool stopped_ = false, cancelled_ = false;

    bool drawing(int n) const { return n >= plan_.first && n <= plan_.last; }
    double X(double cm) const { return (LEFT + cm) * px_per_cm; }
    double Y(double cm) const { return (TOP + cm) * px_per_cm; }
    double area_h() const { return PAGE_H - TOP - BOTTOM; }

    // The page flow (oli_render_page.cpp): blocks taken in and laid out in turn, the layout
    // commands, and page ends with their head line and page number.
    void drain(bool all);
    void process(const Block& b, long offset);
    void footer();
    void new_page();
    double text_right() const;
    void need(double h);
    void advance(double h);
    void command(const Block& b);

    // What goes over a page end together (oli_render_keep.cpp): a heading with its section, a
    // table with the text that follows it.
    static bool heading(const Block& b);
    static double relative_move(const Block& b);
    size_t tail_blocks(bool* complete, size_t table = 0) const;
    size_t section_table(size_t at, bool* complete) const;
    double section_height(size_t at, size_t table);
    void heading_lead(size_t at, double* lead, double* floor) const;
    double first_line_height(const Block& b) const;
    double keep_height(size_t at, bool all, bool* complete);
    double tail_height(size_t table = 0) const;

    // Running text (oli_render_text.cpp): fonts, lines of runs placed and drawn, titles and paragraphs.
    // One piece of text placed on a line, x in cm.
    struct Placed {
        Run run;
        double x = 0;
    };
    using PlacedLine = std::vector<Placed>;
    struct ParaStyle {
        double size = 0.3, pitch = 0.38;
        bool bold = false;
    };
    QFont font(double size_cm, bool bold, bool mono = false) const;
    static QFont font_px(int px, bool bold, bool mono);
    void draw_text(const QPointF& at, const QString& text);
    QFont run_font(const Run& r, double size, bool bold_all, bool mono = false) const;
    double line_width(const PlacedLine& line, double size, bool bold_all) const;
    void draw_placed(const PlacedLine& line, double base, double size, bool bold_all, double shift = 0);
    double limit_for(double x0) const;
    int text_line(const std::string& decoded, double size, double pitch, bool bold, bool centred,
                  const std::vector<double>& tabs);
    void title(const Block& b);
    static ParaStyle para_style(int mode);
    void para(const Block& b);
    double para_height(const Block& b) const;

    // Where a line of running text breaks (oli_render_lines.cpp).
    class LineFlow;
    std::vector<PlacedLine> flow(const std::vector<Run>& runs, double x0, double limit, double size,
                                 bool bold_all, const std::vector<double>& tabs) const;

    // Tables (oli_render_table.cpp): their lines split into cells on a grid of characters, their
    // captions, rules and cells, and their rows kept together over a page end.
    struct Cell;
    struct Row;
    struct TableGrid;
    QFont cell_font(const Run& r, int px, double size, bool bold_all) const;
    static int text_lead(const Cell& cell);
    static std::vector<std::pair<QChar, Run>> grid_chars(const std::vector<Run>& runs);
    static std::vector<Cell> split_cells(const std::vector<std::pair<QChar, Run>>& chars,
                                         const std::vector<double>& boundaries);
    static Row table_row(const std::string& line, const std::vector<double>& boundaries);
    double captions_height(const Block& b) const;
    void captions(const Block& b, double below);
    static void column_widths(const Block& b, int header, std::vector<int>* width, std::vector<int>* column_lead,
                              std::vector<Row>* heads);
    int table_font_px(int fit, double* cw) const;
    static double heading_rows_drop(const TableGrid& g);
    TableGrid table_layout(const Block& b) const;
    void table_captions(const Block& b, const TableGrid& g, double tail);
    double grid_x(const TableGrid& g, int pos) const;
    void table_verticals(const TableGrid& g, double from, double to);
    void table_rule(const TableGrid& g, double at, double w);
    void table_cell(const Block& b, const TableGrid& g, const Cell& cell, size_t c, double base, bool bold);
    void draw_table_row(const Block& b, const TableGrid& g, const Row& row, int k);
    void draw_table_heads(const Block& b, const TableGrid& g);
    static bool continues_row(const Block& b, int header, int i);
    static double heads_height(const TableGrid& g);
    int group_lines(const Block& b, const TableGrid& g, int i, int own) const;
    void table_body(const Block& b, const TableGrid& g, int k, double tail, double top);
    void table(const Block& b, int from_row = -1, double tail = 0);

    // Drawings (oli_render_graphic.cpp).
    static bool graphic_size(const Block& b, double* w, double* h);
    double graphic_scale(double w, double h) const;
    double graphic_height(const Block& b) const;
    void graphic(const Block& b);
    void graphic_text(const GraphicItem& it, const GraphicStyle& st, double k, double syd, QPointF at);
};

} // namespace render_detail
} // namespace oliview
