// Where the renderer breaks a line of running text: after the parts of a row of values, never
// between a symbol and its value, a value and its unit, nor inside a standard's designation,
// continuation lines below the text after a tab or a heading number, a word wider than the line
// between its characters.
#include "platform/viewer/oli_render_internal.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace oliview {
namespace render_detail {

// A line of runs being broken into printed lines (see flow()): the lines placed so far, where
// the next piece goes, and the places on the line being filled where it may break.
class Renderer::LineFlow {
public:
    LineFlow(const Renderer& r, double x0, double limit, double size, bool bold_all, const std::vector<double>& tabs)
        : r_(r), x0_(x0), limit_(limit), size_(size), bold_all_(bold_all), tabs_(tabs), x_(x0), indent_(x0)
    {
    }

    // Continuation lines start after a leading heading number ("1.1. ") of the runs.
    void number_indent(const std::vector<Run>& runs)
    {
        QString all;
        for (const Run& r : runs) {
            if (r.tab) break;
            all += r.text;
        }
        static const QRegularExpression number(QStringLiteral("^\\s*\\d+(\\.\\d+)*\\.\\s+"));
        QRegularExpressionMatch m = number.match(all);
        if (m.hasMatch() && m.capturedLength() < all.size() && !runs.empty()) {
            QFontMetricsF fm(r_.run_font(runs.front(), size_, bold_all_));
            indent_ = x0_ + fm.horizontalAdvance(m.captured()) / r_.px_per_cm;
            indent_set_ = true;
            if (indent_ > limit_ - 2.0) indent_ = x0_;
        }
    }

    // A tab: the next stop, or a centimetre on; continuation lines start below the first one.
    void tab()
    {
        double t = tab_i_ < tabs_.size() ? x0_ + tabs_[tab_i_] : x_ + 1.0;
        ++tab_i_;
        x_ = std::max(x_ + 0.2, t);
        after_tab_ = true;
        breaks_.clear();   // a column set by a tab is not moved
        if (!indent_set_ && lines.size() == 1 && x_ < limit_ - 2.0) {
            indent_ = x_;
            indent_set_ = true;
        }
    }

    // The text of a run, word by word.
    void text(const Run& r)
    {
        QFontMetricsF fm(r_.run_font(r, size_, bold_all_));
        const QString& text = r.text;
        int i = 0, n = text.size();
        while (i < n) {
            int j = i;
            while (j < n && text[j] != QLatin1Char(' ')) ++j;
            int word_end = j;
            while (j < n && text[j] == QLatin1Char(' ')) ++j;
            QString word = text.mid(i, word_end - i);
            QString piece = text.mid(i, j - i);
            bool at_start = lines.back().empty();
            if (word.isEmpty()) {
                // blanks only: kept inside a line, dropped at the start of a continuation line
                if (!(at_start && lines.size() > 1)) {
                    put(r, piece);
                    x_ += width(fm, piece);
                }
                i = j;
                continue;
            }
            double ww = width(fm, word);
            if (!at_start) at_start = make_room(word, ww);
            if (x_ + ww > limit_ && !at_start) {
                break_line();
                at_start = true;
            }
            if (x_ + ww > limit_) {
                split_word(r, fm, text, i, word_end, j);
                i = j;
                continue;
            }
            put(r, piece);
            x_ += width(fm, piece);
            i = j;
        }
    }

    std::vector<PlacedLine> lines = std::vector<PlacedLine>(1);

private:
    // Where the line being filled may break: before the piece text at (piece, ch), at x.
    struct BreakAt {
        size_t piece;
        int ch;
        double x;
        bool part;   // between two parts of the line
    };

    double width(const QFontMetricsF& fm, const QString& t) const { return fm.horizontalAdvance(t) / r_.px_per_cm; }

    void put(const Run& style, const QString& text)
    {
        if (text.isEmpty()) return;
        PlacedLine& line = lines.back();
        if (!line.empty() && !after_tab_ && line.back().run.bold == style.bold &&
            line.back().run.underline == style.underline && line.back().run.sub == style.sub &&
            line.back().run.sup == style.sup && line.back().run.colour == style.colour) {
            line.back().run.text += text;
        } else {
            Placed pl;
            pl.run = style;
            pl.run.text = text;
            pl.x = x_;
            line.push_back(pl);
        }
        after_tab_ = false;
        placed_tail_ = (placed_tail_ + text).right(8);
    }

    void break_line()
    {
        lines.emplace_back();
        x_ = indent_;
        breaks_.clear();
        placed_tail_.clear();
    }

    // Moves what follows the break point `b` of the line being filled to a new line.
    void break_at(const BreakAt& b)
    {
        PlacedLine& old = lines.back();
        PlacedLine tail;
        std::vector<BreakAt> moved;
        const double shift = indent_ - b.x;
        for (size_t k = b.piece; k < old.size(); ++k) {
            Placed pl = old[k];
            if (k == b.piece) {
                pl.run.text = pl.run.text.mid(b.ch);
                pl.x = b.x;
            }
            if (pl.run.text.isEmpty()) continue;
            pl.x += shift;
            tail.push_back(pl);
        }
        for (const BreakAt& o : breaks_) {
            if (o.piece < b.piece || (o.piece == b.piece && o.ch <= b.ch)) continue;
            BreakAt m = o;
            const bool split_kept = b.ch < old[b.piece].run.text.size();
            m.piece = o.piece - b.piece - (split_kept ? 0 : 1);
            if (o.piece == b.piece) m.ch = o.ch - b.ch;
            m.x += shift;
            moved.push_back(m);
        }
        old[b.piece].run.text.truncate(b.ch);
        old.resize(b.piece + 1);
        if (old.back().run.text.isEmpty()) old.pop_back();
        const QString keep_tail = placed_tail_;
        lines.push_back(tail);
        x_ += shift;
        breaks_ = moved;
        placed_tail_ = keep_tail;
    }

    // A relation sign stands between a symbol and its value: no break beside it.
    static bool relation(const QString& w)
    {
        static const QString signs = QStringLiteral("=<>\u2264\u2265\u2248");
        return !w.isEmpty() && signs.contains(w[0]);
    }

    // A unit ("mm", "kNm", "N/mm²", "cm" before its superscript, "mm)," closing a part) after a
    // value ("59", "(a² + b²)") stays with it: no line starts with one. After a word ("mit N_d") it
    // is a symbol.
    static bool unit_after_value(const QString& before, const QString& w)
    {
        static const QString closing = QStringLiteral(")]}\u00B2\u00B3");
        return !before.isEmpty() && (before.back().isDigit() || closing.contains(before.back())) && unit(w);
    }

    static bool unit(const QString& w)
    {
        static const QString one = QStringLiteral("(?:[kMGcdm\u00B5]?(?:Nm|N|m|g|t|Pa|W|J|l)[\u00B2\u00B3\u2074234]?)");
        static const QRegularExpression re(QStringLiteral("^(?:%|\u2030|\u00B0|") + one + QStringLiteral("(?:/") + one +
                                           QStringLiteral(")*)[,;:.)\\]}]*$"));
        return re.match(w).hasMatch();
    }

    // A standard's designation ("DIN EN 1995-1-1/NA:2013-08") is one name: no break inside it.
    static bool designation(const QString& before, const QString& w)
    {
        static const QStringList bodies = {QStringLiteral("DIN"), QStringLiteral("EN"), QStringLiteral("ISO")};
        return bodies.contains(before) && !w.isEmpty() && (w[0].isDigit() || bodies.contains(w));
    }

    static QString last_word(const QString& t)
    {
        const QString s = t.trimmed();
        const int at = s.lastIndexOf(QLatin1Char(' '));
        return at < 0 ? s : s.mid(at + 1);
    }

    // The point before a word of width ww on a line that holds text, as a place to break; when
    // the word does not fit, the line breaks at the last break between parts, unless that would
    // leave the line nearly empty, else at the last blank that keeps a symbol with its value.
    // Whether the line being filled is empty afterwards.
    bool make_room(const QString& word, double ww)
    {
        const QString before = placed_tail_.trimmed();
        const bool part = word[0] == QChar(0x2192) ||
                          (before.endsWith(QLatin1Char(',')) && placed_tail_.endsWith(QLatin1Char(' ')));
        const bool soft = part || (!relation(word) && !relation(last_word(placed_tail_)) &&
                                   !unit_after_value(last_word(placed_tail_), word) &&
                                   !designation(last_word(placed_tail_), word) &&
                                   placed_tail_.endsWith(QLatin1Char(' ')));
        if (x_ + ww > limit_) {
            const double start = lines.back().front().x;
            const BreakAt* best = nullptr;
            if (!part)
                for (const BreakAt& b : breaks_)
                    if (b.part && b.x - start > 0.25 * (limit_ - start)) best = &b;
            if (!best && !soft)
                for (const BreakAt& b : breaks_) best = &b;
            if (best) break_at(*best);
            else break_line();
            return lines.back().empty();
        }
        if (soft) {
            const PlacedLine& line = lines.back();
            breaks_.push_back({line.size() - 1, int(line.back().run.text.size()), x_, part});
        }
        return false;
    }

    // One word (text from i to word_end, its blanks to j) wider than the line: as many
    // characters as fit, the rest below.
    void split_word(const Run& r, const QFontMetricsF& fm, const QString& text, int i, int word_end, int j)
    {
        QString part;
        double pw = 0;
        for (int k = i; k < word_end; ++k) {
            double w = width(fm, QString(text[k]));
            if (x_ + pw + w > limit_ && !part.isEmpty()) {
                put(r, part);
                break_line();
                part.clear();
                pw = 0;
            }
            part += text[k];
            pw += w;
        }
        put(r, part);
        x_ += pw;
        QString blanks = text.mid(word_end, j - word_end);
        put(r, blanks);
        x_ += width(fm, blanks);
    }

    const Renderer& r_;
    const double x0_, limit_, size_;
    const bool bold_all_;
    const std::vector<double>& tabs_;
    double x_, indent_;
    bool indent_set_ = false;
    std::vector<BreakAt> breaks_;
    QString placed_tail_;   // the end of the text on the line being filled
    size_t tab_i_ = 0;
    bool after_tab_ = false;
};

// Breaks a line of runs so that no piece passes the limit (cm). A line of the list is a row of
// parts ("symbol = value unit, symbol = value → verdict"): it breaks after ", " or before "→"
// where it can, else at a blank that is neither beside a relation sign nor before a unit, so that
// a symbol never stands without its value nor a value without its unit. Continuation lines
// start below the text after the first tab, or after a leading heading number ("1.1. "), so that
// a wrapped heading keeps its number standing out.
// A word wider than the whole line is broken between characters.
std::vector<Renderer::PlacedLine> Renderer::flow(const std::vector<Run>& runs, double x0, double limit, double size,
                                                 bool bold_all, const std::vector<double>& tabs) const
{
    LineFlow f(*this, x0, limit, size, bold_all, tabs);
    f.number_indent(runs);
    for (const Run& r : runs) {
        if (r.rule) continue;
        if (r.tab) f.tab();
        else f.text(r);
    }
    return std::move(f.lines);
}

} // namespace render_detail
} // namespace oliview
