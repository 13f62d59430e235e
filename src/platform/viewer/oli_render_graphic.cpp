// The renderer's drawings: a graphic block scaled into the text area with its captions, its lines,
// areas, pictures' frames and texts, in the pen, fill and text height its state records set.
#include "platform/viewer/oli_render_internal.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace oliview {
namespace render_detail {

// The pen, fill and text height of a drawing as its state records set them.
struct GraphicStyle {
    double width = 0.02, height = 0.3;
    int pattern = 0, dash = 0;
    QColor line = Qt::black, fill = QColor(200, 200, 200);
    bool fill_set = false;
};

namespace {

int whole_number(double v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : 0; }

QColor record_colour(const GraphicItem& it)
{
    return QColor(std::clamp(it.line_rgb[0], 0, 255), std::clamp(it.line_rgb[1], 0, 255),
                  std::clamp(it.line_rgb[2], 0, 255));
}

// A state record of a drawing: push (30) or pop (31) the style, or set one of its values.
void apply_state_record(const GraphicItem& it, GraphicStyle& st, std::vector<GraphicStyle>& stack)
{
    switch (it.state_op) {
    case 30: stack.push_back(st); break;
    case 31: if (!stack.empty()) { st = stack.back(); stack.pop_back(); } break;
    case 4: st.width = std::clamp(0.015 * it.width, 0.01, 0.08); break;
    case 6: if (std::isfinite(it.width)) st.width = std::clamp(it.width, 0.0, 0.5); break;
    case 13: if (std::isfinite(it.width)) st.height = std::clamp(it.width, 0.05, 3.0); break;
    case 20: st.pattern = whole_number(it.width); break;
    case 38: st.dash = whole_number(it.width); break;
    case 50: st.line = record_colour(it); break;
    case 51: st.fill = record_colour(it); st.fill_set = true; break;
    default: break;
    }
}

// With a fill colour from the extended records every area takes that colour: pattern 0, the blank
// fill, is then painted in it (the print pages set white to clear an opening and a colour for the
// rods). Without one, pattern 0 clears to the paper's white. Areas are opaque: a hatch first
// clears what lies below it.
QBrush area_brush(const GraphicStyle& st)
{
    QColor c = st.fill_set ? st.fill : QColor(120, 120, 120);
    if (st.pattern == 0) return QBrush(st.fill_set ? st.fill : QColor(Qt::white));
    if (st.pattern == 43) return QBrush(c, Qt::BDiagPattern);
    if (st.pattern == 55 || st.pattern == 64 || st.fill_set) return QBrush(c);
    static const Qt::BrushStyle styles[] = {Qt::Dense6Pattern, Qt::Dense5Pattern, Qt::Dense4Pattern,
                                            Qt::Dense3Pattern, Qt::HorPattern, Qt::VerPattern,
                                            Qt::CrossPattern, Qt::FDiagPattern, Qt::DiagCrossPattern};
    return QBrush(c, styles[std::abs(st.pattern) % 9]);
}

} // namespace

// The extents' width and height (cm) of a drawing that can be drawn; false for any other.
bool Renderer::graphic_size(const Block& b, double* w, double* h)
{
    const double x1 = b.extents[0], x2 = b.extents[1], y1 = b.extents[2], y2 = b.extents[3];
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2)) return false;
    *w = std::fabs(x2 - x1);
    *h = std::fabs(y2 - y1);
    return !(*w < 1e-6 || *h < 1e-6 || *w > 1e4 || *h > 1e4);
}

// The scale that fits a drawing of w by h cm into the text area, at most 1.
double Renderer::graphic_scale(double w, double h) const
{
    return std::min(1.0, std::min((TEXT_W - left) / w, (area_h() * 0.9) / h));
}

// The height (cm) that graphic() takes on its page with the drawing's captions; 0 when it draws nothing.
double Renderer::graphic_height(const Block& b) const
{
    double w = 0, h = 0;
    if (!graphic_size(b, &w, &h)) return 0;
    double cap = 0;
    for (int i = 0; i < 3; ++i)
        if (!b.gcaptions[i].empty()) cap += 0.4;
    return h * graphic_scale(w, h) + cap + 0.2;
}

void Renderer::graphic(const Block& b)
{
    double x1 = b.extents[0], x2 = b.extents[1], y1 = b.extents[2], y2 = b.extents[3];
    double w = 0, h = 0;
    if (!graphic_size(b, &w, &h)) return;
    double k = graphic_scale(w, h);
    double sxd = x2 >= x1 ? 1 : -1, syd = y2 >= y1 ? 1 : -1;
    need(graphic_height(b));
    for (int i = 0; i < 3; ++i)
        if (!b.gcaptions[i].empty()) {
            text_line(b.gcaptions[i], 0.3, 0.4, true, false, {});
        }
    double ox = left, oy = y;
    auto PX = [&](double x) { return X(ox + (x - x1) * sxd * k); };
    auto PY = [&](double yy) { return Y(oy + (y2 - yy) * syd * k); };

    GraphicStyle st;
    std::vector<GraphicStyle> stack;
    p->save();
    p->setClipRect(QRectF(QPointF(X(0), Y(oy - 0.5)), QPointF(X(TEXT_W + 1), Y(oy + h * k + 0.5))));
    auto pen = [&]() {
        QPen q(st.line);
        q.setWidthF(std::max(0.005, st.width) * px_per_cm * std::max(k, 0.3));
        if (st.dash > 0) q.setStyle(Qt::DashLine);
        return q;
    };
    auto fill = [&](const QPainterPath& area) {
        QBrush br = area_brush(st);
        if (br.style() != Qt::SolidPattern) p->fillPath(area, Qt::white);
        p->fillPath(area, br);
    };
    for (const GraphicItem& it : b.items) {
        switch (it.kind) {
        case GraphicItem::State:
            apply_state_record(it, st, stack);
            break;
        case GraphicItem::Line:
            p->setPen(pen());
            p->drawLine(QPointF(PX(it.x1), PY(it.y1)), QPointF(PX(it.x2), PY(it.y2)));
            break;
        case GraphicItem::Rect:
        {
            QPainterPath area;
            area.addRect(QRectF(QPointF(PX(it.x1), PY(it.y1)), QPointF(PX(it.x2), PY(it.y2))).normalized());
            fill(area);
            break;
        }
        case GraphicItem::Polygon: {
            QPolygonF poly;
            for (size_t i = 0; i + 1 < it.points.size(); i += 2) poly << QPointF(PX(it.points[i]), PY(it.points[i + 1]));
            QPainterPath area;
            area.addPolygon(poly);
            area.closeSubpath();
            fill(area);
            break;
        }
        case GraphicItem::Picture:
            p->setPen(pen());
            p->drawRect(QRectF(QPointF(PX(it.x1), PY(it.y1)), QSizeF(1.0 * px_per_cm, 1.0 * px_per_cm)));
            break;
        case GraphicItem::Text:
            graphic_text(it, st, k, syd, QPointF(PX(it.x1), PY(it.y1)));
            break;
        }
    }
    p->restore();
    p->setPen(Qt::black);
    advance(h * k + 0.2);
    for (int i = 3; i < 6; ++i)
        if (!b.gcaptions[i].empty()) {
            text_line(b.gcaptions[i], 0.3, 0.4, false, false, {});
        }
}

// A text of a drawing at its anchor `at`, aligned by its record's code and turned by its angle
// (mirrored where the drawing's y axis runs downward).
void Renderer::graphic_text(const GraphicItem& it, const GraphicStyle& st, double k, double syd, QPointF at)
{
    QFont f = font(st.height * k * 0.9, false);
    p->setFont(f);
    p->setPen(st.line);
    QString t = QString::fromStdString(plain(it.text));
    QFontMetricsF fm(f);
    double tw = fm.horizontalAdvance(t), asc = fm.ascent(), desc = fm.descent();
    double dx = 0, dy = 0;
    int a = it.align;
    if (a >= 200) {
        int hv = (a & 255) - 200;
        int hz = hv & 7, vt = hv & ~7;
        dx = hz == 2 ? -tw / 2 : (hz == 4 ? -tw : 0);
        dy = vt == 0 ? asc : (vt == 8 ? (asc - desc) / 2 : -desc);
    }
    p->save();
    p->translate(at);
    double ang = std::isfinite(it.angle) ? it.angle : 0;
    p->rotate(-ang * syd);
    draw_text(QPointF(dx, dy), t);
    p->restore();
}

} // namespace render_detail
} // namespace oliview
