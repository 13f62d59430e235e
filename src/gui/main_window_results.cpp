// The results panel: three rows of check name, bar and percentage, a status line and the frame
// whose colour is the verdict. Results that no longer belong to the inputs on screen are shown in
// grey and named as outdated; the frame is green only after a passing calculation of those inputs.
#include "gui/main_window.h"
#include "core/unconfirmed_values.h"
#include "gui/results_panel.h"
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTextDocument>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include "core/verdict.h"
#include "gui/geometry_rules.h"
#include "national_annex/nad_current.h"

namespace {

const int kBarMax = 120;   // a bar shows up to 120 %

// The panel's rows, each a check the calculation lists: the opening, bending and shear.
const struct {
    int kind;
    const char* name;
} kCheckRows[3] = {{RESULT_KIND_OPENING, check_name(RESULT_KIND_OPENING)},
                   {RESULT_KIND_BENDING, check_name(RESULT_KIND_BENDING)},
                   {RESULT_KIND_SHEAR, check_name(RESULT_KIND_SHEAR)}};

QString percent_text(double p)
{
    return QLocale::c().toString(p, 'f', 2) + QStringLiteral(" %");
}

const QString kOutdatedText = QStringLiteral("color: grey;");

// A check's row while values the reading replaced are not confirmed (UTF-8).
const char* const kPanelWithheld = u8"kein Urteil";

// Setting a font a widget has already still resolves it against the widget's parents and style.
bool set_font(QWidget* w, const QFont& f)
{
    if (w->font() == f)
        return false;
    w->setFont(f);
    return true;
}

bool set_text(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return false;
    label->setText(text);
    return true;
}

// A progress bar paints itself at once when its value changes; held back, it is painted with the
// rest of the panel at the next turn of the event loop.
void set_bar(QProgressBar* bar, int value)
{
    if (bar->value() == value)
        return;
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

// The width a one-line plain-text label asks its layout for, worked out as the label does it;
// the label's own size hint is no help once the label has a fixed size, as it never falls below it.
int text_width(const QLabel* label)
{
    const QMargins m = label->contentsMargins();
    const int extra = 2 * label->margin() + m.left() + m.right();
    const int flags = int(label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    return label->fontMetrics().boundingRect(0, 0, 2000 - extra, 2000, flags, label->text()).width() + extra;
}

// A label that may change its size asks the whole window to lay itself out again whenever its text
// changes. The percentages change with every calculation, so their labels are given the size the
// layout gives them, as a fixed size: the width of the widest text (at least min_width) and one
// line. Only a change of that size lays out the window again.
void pin_sizes(QLabel* const* labels, int count, int min_width)
{
    int width = min_width;
    for (int i = 0; i < count; ++i)
        width = std::max(width, text_width(labels[i]));
    for (int i = 0; i < count; ++i) {
        const QSize want(width, QFontMetrics(labels[i]->font()).height());
        if (labels[i]->minimumSize() != want || labels[i]->maximumSize() != want)
            labels[i]->setFixedSize(want);
    }
}

// A word-wrapped label asks its layout for one line's height only, whatever its text needs at the
// width it is given; the layout then lays the column out shorter than its contents, and the panels
// of the column slide over one another. Kept at the height its text needs at its width, the label
// makes the window as tall as its column.
class WrappedHeight : public QObject {
public:
    // fallback_width: the width to reckon with before the label is laid out.
    WrappedHeight(QLabel* label, int fallback_width) : QObject(label), label_(label), fallback_(fallback_width)
    {
        label->installEventFilter(this);
    }
    void fit()
    {
        // The label's own height for a width never falls below its least height: measured here.
        const int width = label_->testAttribute(Qt::WA_Resized) ? label_->width() : fallback_;
        const QMargins m = label_->contentsMargins();
        const int extra_w = m.left() + m.right() + 2 * label_->margin();
        const int extra_h = m.top() + m.bottom() + 2 * label_->margin();
        const int text_w = std::max(width - extra_w, 50);
        const bool empty = label_->text().isEmpty();
        int height = 0;
        if (!empty && label_->textFormat() == Qt::RichText) {
            // Rich text is laid out as the label lays it out: a document without margins, whose
            // subscripts may deepen a line.
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(label_->font());
            doc.setHtml(label_->text());
            doc.setTextWidth(text_w);
            height = int(std::ceil(doc.size().height())) + extra_h;
        } else if (!empty) {
            height = label_->fontMetrics()
                         .boundingRect(QRect(0, 0, text_w, 100000), int(Qt::TextWordWrap | label_->alignment()),
                                       label_->text())
                         .height() +
                     extra_h;
        }
        if (label_->minimumHeight() != height)
            label_->setMinimumHeight(height);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange)
            fit();
        return false;
    }

private:
    QLabel* label_;
    int fallback_;
};

void fit_wrapped_height(QLabel* label)
{
    if (auto* keeper = label->findChild<WrappedHeight*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->fit();
}

} // namespace

ResultRowView result_row_view(double eta)
{
    ResultRowView v;
    if (std::isnan(eta) || std::isinf(eta)) {
        v.text = QString::fromUtf8(VERDICT_NOT_VERIFIABLE);
        v.bar = kBarMax;
        v.failed = true;
        return v;
    }
    if (eta < 0.0)
        return v;
    const double p = 100.0 * eta;
    // The print's digits: more decimals where two would hide that a value lies past the limit.
    v.text = QString::fromStdString(verdict_percent(eta)) + QStringLiteral(" %");
    v.bar = static_cast<int>(std::min(p, double(kBarMax)));
    v.failed = !verdict_passes(eta);
    return v;
}

PanelVerdict panel_verdict(bool current, const QVector<CheckResult>& results, bool bending_on, bool shear_on,
                           double eta_max, bool rule_breached)
{
    if (!current)
        return PanelVerdict::None;
    if (rule_breached)
        return PanelVerdict::Failed;
    bool computed = false, missing_value = false, failed = false;
    for (const CheckResult& r : results) {
        const ResultRowView v = result_row_view(r.eta);
        if (v.text.isEmpty())
            missing_value = true;
        else
            computed = true;
        failed = failed || v.failed;
    }
    const auto has = [&](int kind) {
        return std::any_of(results.begin(), results.end(), [kind](const CheckResult& r) { return r.kind == kind; });
    };
    const bool check_missing = !has(RESULT_KIND_OPENING) || (bending_on && !has(RESULT_KIND_BENDING)) ||
                               (shear_on && !has(RESULT_KIND_SHEAR));
    // Nothing computed (no loads): nothing to judge.
    if (!computed && !failed)
        return PanelVerdict::None;
    if (failed || check_missing || !verdict_passes(eta_max))
        return PanelVerdict::Failed;
    if (missing_value)
        return PanelVerdict::None;
    return PanelVerdict::Passed;
}

QString not_verifiable_status(const TAVO52_DATA& d, const RulesFound& rules, bool bending_on, bool shear_on,
                              const UnconfirmedValuesHeld* unconfirmed)
{
    const bool on[3] = {true, bending_on, shear_on};
    QStringList lines;
    for (int i = 0; i < 3; ++i) {
        const bool listed = std::any_of(d.nachweise.begin(), d.nachweise.end(),
                                        [&](const CheckResult& r) { return r.kind == kCheckRows[i].kind; });
        if (!on[i] || !listed)
            continue;
        const std::string cause = not_verifiable_cause(d, kCheckRows[i].kind, rules, unconfirmed);
        if (!cause.empty())
            lines << QStringLiteral("%1 %2: %3.")
                         .arg(QString::fromUtf8(kCheckRows[i].name), QString::fromUtf8(VERDICT_NOT_VERIFIABLE),
                              QString::fromUtf8(cause.c_str()));
    }
    return lines.join(QLatin1Char('\n'));
}

QString symbols_rich_text(const QString& plain, bool symbols)
{
    // "²" after an index is its power, no part of it.
    const auto index_char = [](QChar c) { return c.isLetter() || c.isDigit() || c == QLatin1Char(','); };
    // A word that names a file (an absolute path, or a full stop before a letter as in ".dat") keeps its
    // underscores; "a/h_d" is a ratio.
    const auto file_word_end = [&plain](int at) {
        int end = at;
        bool file = plain[at] == QLatin1Char('/');
        while (end < plain.size() && plain[end] != QLatin1Char(' ') && plain[end] != QLatin1Char('(') &&
               plain[end] != QLatin1Char(')')) {
            file = file || (plain[end] == QLatin1Char('.') && end + 1 < plain.size() && plain[end + 1].isLetter());
            ++end;
        }
        return file ? end : at;
    };
    QString out;
    for (int i = 0; i < plain.size(); ++i) {
        if (i == 0 || plain[i - 1] == QLatin1Char(' ') || plain[i - 1] == QLatin1Char('(')) {
            const int end = file_word_end(i);
            if (end > i) {
                out += plain.mid(i, end - i).toHtmlEscaped();
                i = end - 1;
                continue;
            }
        }
        const QChar c = plain[i];
        const bool symbol = symbols && c == QLatin1Char('_') && i > 0 && plain[i - 1].isLetter() && i + 1 < plain.size() &&
                            index_char(plain[i + 1]) && plain[i + 1] != QLatin1Char(',');
        if (symbol) {
            int end = i + 1;
            while (end < plain.size() && index_char(plain[end])) ++end;
            while (plain[end - 1] == QLatin1Char(',')) --end;   // a comma after the index belongs to the sentence
            out += QStringLiteral("<sub>") + plain.mid(i + 1, end - i - 1) + QStringLiteral("</sub>");
            i = end - 1;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("<br>");
        } else if (c == QLatin1Char('<')) {
            out += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("&amp;");
        } else {
            out += c;
        }
    }
    return out;
}

// The three result rows with their names and percentages, and the status line below them.
void MainWindow::build_result_bars()
{
    erg_layout = new QGridLayout(gb_ergebnisse);
    erg_layout->setObjectName(QStringLiteral("erg_layout"));
    const int line = QFontMetrics(font()).height();
    // The percentages' column holds the widest percentage at least.
    erg_prozent_width = QFontMetrics(font()).horizontalAdvance(percent_text(999.99));
    for (int r = 0; r < 3; ++r) {
        erg_name[r] = new QLabel(QStringLiteral(" "), gb_ergebnisse);
        erg_name[r]->setObjectName(QStringLiteral("erg_name_%1").arg(r));
        // The name may run on over the percentages' column.
        erg_layout->addWidget(erg_name[r], 2 * r + 1, 0, 1, 2);
        erg_balken[r] = new QProgressBar(gb_ergebnisse);
        erg_balken[r]->setObjectName(QStringLiteral("erg_balken_%1").arg(r));
        erg_balken[r]->setRange(0, kBarMax);
        erg_balken[r]->setValue(0);
        erg_balken[r]->setTextVisible(false);
        erg_balken[r]->setStyleSheet(style_balken_ok);
        erg_balken[r]->setMaximumHeight(line);
        erg_layout->addWidget(erg_balken[r], 2 * r + 2, 0);
        // Nothing is computed yet: no percentage.
        erg_prozent[r] = new QLabel(QString(), gb_ergebnisse);
        erg_prozent[r]->setObjectName(QStringLiteral("erg_prozent_%1").arg(r));
        erg_prozent[r]->setMinimumWidth(erg_prozent_width);
        erg_layout->addWidget(erg_prozent[r], 2 * r + 2, 1);
        erg_name[r]->setFont(font());
        erg_prozent[r]->setFont(font());
    }
    erg_status = new QLabel(gb_ergebnisse);
    erg_status->setObjectName(QStringLiteral("erg_status"));
    erg_status->setWordWrap(true);
    erg_status->setTextFormat(Qt::RichText);
    erg_layout->addWidget(erg_status, 7, 0, 1, 2);
    for (QLabel* wrapped : {erg_status, lb_Schub_kappa_kreis})
        (new WrappedHeight(wrapped, gv_plot->minimumWidth() - 40))->fit();
}

// A wrapped status line asks for the lines it needs as its least height, so that the window grows
// for it instead of pressing the panels above it onto one another.
void MainWindow::fit_status_height()
{
    fit_wrapped_height(erg_status);
    // The panel's least height is given to it outright: a least height the column takes from its
    // items' own hints leaves out what a wrapped line adds.
    const int least = erg_layout->totalMinimumSize().height();
    if (gb_ergebnisse->minimumHeight() != least)
        gb_ergebnisse->setMinimumHeight(least);
}

void MainWindow::apply_result_frame(PanelVerdict verdict)
{
    if (verdict == PanelVerdict::None) {
        set_style_sheet(gb_ergebnisse, QStringLiteral("QGroupBox { color : black;  border-width: 1px; border-color: grey; "
                                                      "border-style: solid; border-radius: 4px;}"));
        return;
    }
    const bool failed = verdict == PanelVerdict::Failed;
    const QColor& c = failed ? color_ergwin_fehler : color_ergwin_ok;
    const QString ink = failed ? QStringLiteral("red") : QStringLiteral("green");
    set_style_sheet(gb_ergebnisse, QStringLiteral("QGroupBox { background-color: ") + c.name() +
                                       QStringLiteral("; color : ") + ink +
                                       QStringLiteral(";  border-width: 1px; border-color: ") + ink +
                                       QStringLiteral("; border-style: solid; border-radius: 4px;}"));
}

bool MainWindow::results_current() const
{
    return calc_gen >= 0 && calc_gen == input_gen;
}

// Every input that a result depends on counts as a change; the panel greys its results at the
// next turn of the event loop unless a calculation of the new inputs has come first.
void MainWindow::connect_result_inputs()
{
    const auto changed = [this] { note_input_change(); };
    connect_fields(BindPhase::Results);
    // The model tells its item's change before its data change; the window calculates on the item's
    // change, so that is where the change is counted, ahead of that calculation.
    connect(lasten_model, &QStandardItemModel::itemChanged, this, changed);
    connect(lasten_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(lasten_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(lasten_model, &QAbstractItemModel::modelReset, this, changed);
}

void MainWindow::note_input_change()
{
    ++input_gen;
    if (panel_refresh_queued)
        return;
    panel_refresh_queued = true;
    QTimer::singleShot(0, this, [this] {
        panel_refresh_queued = false;
        // A calculation of the new inputs has shown its results already.
        if (shown_gen != input_gen)
            show_results();
    });
}

// Why the results shown are not those of the inputs on screen: never calculated, or changed since, and
// the rule that stops the calculation.
QString MainWindow::stale_results_status() const
{
    const bool calculated = calc_gen >= 0;
    QString why;
    const DerivedInputs x = form_derived();
    // A hole whose size rests on a replaced value is not judged outside the method either.
    if (hole_outside_method(x.opening) && !form_rules().size_waits) {
        // A hole the method does not cover: no rule of it is broken, it is not verified at all.
        why = QString::fromStdString(outside_method_cause()) + QStringLiteral(": ") +
              QString::fromUtf8(VERDICT_OUTSIDE_METHOD) + QStringLiteral(" (") +
              rule_violations().join(QStringLiteral("; ")) + QStringLiteral(").");
    } else if (!actionCalculation->isEnabled()) {
        const QStringList rules = rule_violations();
        why = rules.isEmpty() ? QStringLiteral("eine Regel ist verletzt.")
                              : QString::fromUtf8(VERDICT_RULE_BROKEN) + QStringLiteral(": ") +
                                    rules.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    if (!calculated)
        return why.isEmpty() ? QStringLiteral("Noch nicht berechnet.") : QStringLiteral("Nicht berechnet: ") + why;
    return QStringLiteral("Veraltet: ") +
           (why.isEmpty() ? QStringLiteral("die Eingaben wurden seit der letzten Berechnung geändert.") : why);
}

// Why the panel gives no verdict, or what it could not verify; empty when the verdict says it all.
QString MainWindow::results_status(PanelVerdict verdict, const UnconfirmedValuesHeld& unconfirmed) const
{
    // Values of the file replaced in fields the checks use come first, whatever else the panel says: no verdict
    // until each is typed or the position saved, and a rule or a result resting on one of them does not stand
    // in their place.
    QString replaced_text;
    const std::vector<std::string>& replaced = unconfirmed.values();
    if (!replaced.empty()) {
        replaced_text = QStringLiteral("Kein Urteil, bis die ersetzten Werte bestätigt sind (Feld eingeben oder "
                                       "speichern):");
        for (const std::string& value : replaced)
            replaced_text += QStringLiteral("\n- ") + QString::fromStdString(value);
    }
    if (!results_current()) {
        const QString stale = stale_results_status();
        return replaced_text.isEmpty() ? stale : replaced_text + QStringLiteral("\n") + stale;
    }
    if (!replaced_text.isEmpty())
        return replaced_text;
    if (data_object.lasten.isEmpty()) {
        // A file whose every load opening left out defined loads: the panel names them, as the print does.
        QString text = QString::fromStdString(no_loads_text(data_object));
        for (const std::string& load : no_loads_lines(data_object))
            text += QStringLiteral("\n") + QString::fromStdString(load);
        return text;
    }
    const QString breach = QString::fromStdString(detailing_breach_text(detailing_breach(data_object)));
    if (!breach.isEmpty())
        return breach + QLatin1Char('.');
    QStringList missing;
    const auto has = [&](int kind) {
        return std::any_of(data_object.nachweise.begin(), data_object.nachweise.end(),
                           [kind](const CheckResult& r) { return r.kind == kind; });
    };
    const bool on[3] = {true, cb_Biegung->isChecked(), cb_Schub->isChecked()};
    for (int i = 0; i < 3; ++i)
        if (on[i] && !has(kCheckRows[i].kind))
            missing << QString::fromUtf8(kCheckRows[i].name);
    if (!missing.isEmpty())
        return QStringLiteral("Nicht nachweisbar: ") + missing.join(QStringLiteral(", "));
    const QString causes =
        not_verifiable_status(data_object, calc_rules, cb_Biegung->isChecked(), cb_Schub->isChecked(), &unconfirmed);
    if (!causes.isEmpty())
        return causes;
    if (verdict == PanelVerdict::None)
        return QStringLiteral("Ohne Ergebnis: keine Ausnutzung berechnet.");
    return QString();
}

PanelRow panel_row(const TAVO52_DATA& d, int row, const PanelFacts& f)
{
    PanelRow shown;
    ResultRowView& v = shown.view;
    const int kind = kCheckRows[row].kind;
    const CheckResult* res = nullptr;
    if (f.calculated)
        for (const CheckResult& r : d.nachweise)
            if (r.kind == kind) res = &r;
    // The rules the inputs of the results break, as the print hands them to its checks: a check the print leaves
    // unjudged for them shows no number here either.
    const RulesFound& rules = f.rules;
    if (!f.on[row]) {
        shown.word = QString::fromUtf8(VERDICT_SWITCHED_OFF);
    } else if (f.withheld && (res || f.current)) {
        // No number where the print has none ("n.n."), nor a rule's mark: the status line names the values.
        shown.word = QString::fromUtf8(kPanelWithheld);
    } else if (!f.current && f.calculated_on_replaced) {
        // Outdated results of a calculation on a replaced value: no number of them stands for any input.
    } else if (res && kind == DETAILING_BREACH_KIND && f.breach) {
        // The checks' 2.0 marks the rule; it is no utilisation.
        v.text = QString::fromUtf8(VERDICT_RULE_BROKEN);
        v.bar = kBarMax;
        v.failed = true;
    } else if (res && !not_verifiable_cause(d, kind, rules, f.unconfirmed).empty()) {
        // The checks' mark (2.0, +inf) is no utilisation: the status line names the cause. A number the print
        // withholds only for a rule the inputs break is that rule.
        const bool for_rule = rules.broken && !rules.outside_method &&
                              not_verifiable_cause(d, kind, RulesFound(), f.unconfirmed).empty();
        v.text = QString::fromUtf8(for_rule ? VERDICT_RULE_BROKEN : VERDICT_NOT_VERIFIABLE);
        v.bar = kBarMax;
        v.failed = true;
    } else if (res) {
        v = result_row_view(res->eta);
    } else if (f.current && !d.lasten.isEmpty()) {
        v.text = QString::fromUtf8(VERDICT_NOT_VERIFIABLE);
        v.bar = kBarMax;
        v.failed = true;
    }
    return shown;
}

// What every row of one refresh of the panel rests on.
PanelFacts MainWindow::panel_facts(const UnconfirmedValuesHeld& unconfirmed) const
{
    PanelFacts f;
    f.unconfirmed = &unconfirmed;
    f.calculated = calc_gen >= 0;
    f.current = results_current();
    f.calculated_on_replaced = calc_on_replaced;
    f.breach = f.calculated && bool(detailing_breach(data_object));
    f.rules = f.calculated ? calc_rules : RulesFound();
    // Replaced values not confirmed: the rows show no numbers, neither green nor red, and the frame no verdict.
    f.withheld = f.calculated && !unconfirmed.values().empty();
    // Each check keeps its row, whether performed or not.
    f.on[0] = true;
    f.on[1] = cb_Biegung->isChecked();
    f.on[2] = cb_Schub->isChecked();
    return f;
}

// One check's row: its name, its bar with its colour or word, its percentage. True when the percentage's text
// changed.
bool MainWindow::show_result_row(int i, const PanelRow& row, const PanelFacts& f)
{
    const int line = QFontMetrics(font()).height();
    set_text(erg_name[i], QString::fromUtf8(kCheckRows[i].name));
    set_bar(erg_balken[i], row.view.bar);
    QString style = !f.current || f.withheld ? style_balken_veraltet
                    : row.view.failed        ? style_balken_fehler
                                             : style_balken_ok;
    if (!row.word.isEmpty())
        style += QStringLiteral(" QProgressBar { color: grey; }");
    set_style_sheet(erg_balken[i], style);
    if (erg_balken[i]->format() != row.word)
        erg_balken[i]->setFormat(row.word);
    erg_balken[i]->setTextVisible(!row.word.isEmpty());
    // A bar with a text is as high as the text with the bar's border around it.
    erg_balken[i]->setMaximumHeight(row.word.isEmpty() ? line : line + 6);
    return set_text(erg_prozent[i], row.view.text);
}

// The rows' names and percentages in the window's font, the percentages grey while outdated and as wide as the
// widest of them.
void MainWindow::fit_result_rows(bool percent_changed, bool current)
{
    for (int i = 0; i < 3; ++i) {
        set_font(erg_name[i], font());
        percent_changed |= set_font(erg_prozent[i], font());
        set_style_sheet(erg_prozent[i], current ? QString() : kOutdatedText);
    }
    // Fonts are also given to every widget at once, past this panel.
    if (percent_changed || erg_prozent[0]->font() != erg_prozent_pinned_font) {
        pin_sizes(erg_prozent, 3, erg_prozent_width);
        erg_prozent_pinned_font = erg_prozent[0]->font();
    }
    // Setting a stretch lays out the whole window again, even an unchanged one.
    if (erg_layout->rowStretch(0) != 2)
        erg_layout->setRowStretch(0, 2);
}

// The status line below the rows: why the panel gives no verdict or what it could not verify, the loads the
// verdict was reached without, and a refused national-annex set.
void MainWindow::show_status_line(PanelVerdict verdict, const PanelFacts& f)
{
    QString own = results_status(verdict, *f.unconfirmed);
    // A verdict reached without loads opening left out says so, until the position is saved.
    const std::string left_out = loads_left_out_line(data_object);
    if ((verdict != PanelVerdict::None || (f.withheld && f.current)) && !left_out.empty())
        own += (own.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(left_out);
    // A refused national-annex set is said whatever the results: the standard values stand in.
    // Its reason names the set file by its whole path, which would make the window taller than the
    // screen: the status line says what applies, its tool tip why.
    const std::string refused = nad_refusal_note();
    const std::string::size_type why = refused.find(" Grund: ");
    const QString note = refused.empty() ? QString() : dos_to_latin1_qstring(refused.substr(0, why).c_str());
    set_font(erg_status, font());
    // The note names a set as the user called it: an underscore there is no symbol's index.
    const QString line_break = own.isEmpty() || note.isEmpty() ? QString() : QStringLiteral("<br>");
    const QString shown = symbols_rich_text(own) + line_break + symbols_rich_text(note, false);
    if (erg_status->text() != shown)
        erg_status->setText(shown);
    erg_status->setToolTip(why == std::string::npos ? QString() : dos_to_latin1_qstring(refused.substr(why + 1).c_str()));
    set_style_sheet(erg_status, f.current ? QStringLiteral("color: #cc0000;") : kOutdatedText);
    erg_status->setVisible(!own.isEmpty() || !note.isEmpty());
    fit_status_height();
}

void MainWindow::show_results()
{
    // The replaced values, asked by the rows' causes and the status line too: worked once for the whole panel, with
    // the values the fields hold (a value the window moved as it now stands).
    const UnconfirmedValuesHeld unconfirmed(data_object, form_data());
    // While the results are current the inputs are those calculated: whether the calculation rested on a
    // replaced value is known from the answer worked here, without a walk of the findings of its own.
    if (results_current()) calc_on_replaced = !unconfirmed.values().empty();
    // The rules of those inputs as the print finds them, kept for the rows while they are outdated.
    if (results_current()) calc_rules = rules_found(form_derived());
    const PanelFacts facts = panel_facts(unconfirmed);
    bool percent_changed = false;
    for (int i = 0; i < 3; ++i)
        percent_changed |= show_result_row(i, panel_row(data_object, i, facts), facts);
    fit_result_rows(percent_changed, facts.current);
    const PanelVerdict verdict =
        facts.withheld ? PanelVerdict::None
                       : panel_verdict(facts.current, data_object.nachweise, facts.on[1], facts.on[2],
                                       data_object.eta_max, facts.breach || (facts.rules.broken && !facts.rules.outside_method));
    show_status_line(verdict, facts);
    apply_result_frame(verdict);
    shown_gen = input_gen;
}
