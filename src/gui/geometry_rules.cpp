#include "gui/geometry_rules.h"
#include "gui/results_panel.h"
#include "gui/main_window_form.h"
#include "core/print_rules.h"
#include "core/verdict.h"
#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <algorithm>
#include <initializer_list>
#include <map>

namespace {

QString rich(const QString& body)
{
    return QStringLiteral("<html><head/><body><p>") + body + QStringLiteral("</p></body></html>");
}

QString sub(const char* index)
{
    return QStringLiteral("<span style=\" vertical-align:sub;\">") + QString::fromLatin1(index) +
           QStringLiteral("</span>");
}

// A rule text of the core as a label shows it: each symbol's index as a subscript.
QString label_text(const std::string& rule)
{
    const QString plain = QString::fromUtf8(rule.c_str());
    QString out;
    for (int i = 0; i < plain.size(); ++i) {
        const bool symbol = plain[i] == QLatin1Char('_') && i > 0 && plain[i - 1].isLetter() && i + 1 < plain.size() &&
                            plain[i + 1].isLetterOrNumber();
        if (symbol) {
            int end = i + 1;
            // An index may hold a comma between its parts ("l_t,90"); a comma after it belongs to the sentence.
            while (end < plain.size() && (plain[end].isLetterOrNumber() || (plain[end] == QLatin1Char(',') &&
                                                                             end + 1 < plain.size() &&
                                                                             plain[end + 1].isLetterOrNumber())))
                ++end;
            out += sub(plain.mid(i + 1, end - i - 1).toLatin1().constData());
            i = end - 1;
        } else if (plain[i] == QLatin1Char('<')) {
            out += QStringLiteral("&lt;");
        } else {
            out += plain[i];
        }
    }
    return rich(out);
}

} // namespace

// A bar arrangement that no length can anchor is named but does not stop calculating: the
// calculation names its breach. The chosen length's own rules do.
bool GeometryRuleResult::any_violated() const
{
    for (bool v : violated)
        if (v) return true;
    return plate_violated || plate_width_violated || inadmissible || solid_unreinforced || bar_violated || screws_barred_nkl3;
}

namespace {

// What each rule waits for ("nicht beurteilt, bis …"), asked once a rule; empty for a rule judged.
class WaitingRules {
public:
    explicit WaitingRules(const RuleWaits& waits) : waits_(waits) {}
    QString of(PositionRule rule)
    {
        if (!waits_) return QString();
        const auto at = asked_.find(rule);
        if (at != asked_.end()) return at->second;
        const std::vector<std::string> labels = waits_(rule);
        const QString text = labels.empty() ? QString() : QString::fromUtf8(rule_waiting_text(labels).c_str());
        asked_.emplace(rule, text);
        return text;
    }
    // The first of the rules that waits.
    QString first_of(std::initializer_list<PositionRule> rules)
    {
        for (PositionRule rule : rules)
            if (!of(rule).isEmpty()) return of(rule);
        return QString();
    }

private:
    const RuleWaits& waits_;
    std::map<PositionRule, QString> asked_;
};

// A rule resting on a replaced value the user has not confirmed is neither kept nor broken: its label says
// what it waits for.
void leave_unjudged(GeometryRuleResult& r, const DerivedInputs& x, WaitingRules& waiting)
{
    const OpeningRules& o = x.opening;
    for (int i = 0; i < RULE_COUNT; ++i) {
        r.waits[i] = i == RULE_D && x.reinforcement != REINFORCEMENT_NONE ? waiting.first_of({o.rule[i].rule, o.size.rule})
                                                                          : waiting.of(o.rule[i].rule);
        if (!r.waits[i].isEmpty()) r.violated[i] = false;
    }
    if (x.reinforcement == REINFORCEMENT_PLATES) {
        r.plate_waits = waiting.first_of({PositionRule::PlateEdge, PositionRule::PlateSize, PositionRule::PlateDepth});
        r.plate_violated = r.plate_violated && r.plate_waits.isEmpty();
        r.plate_width_waits = waiting.of(PositionRule::PlateWidth);
        r.plate_width_violated = r.plate_width_violated && r.plate_width_waits.isEmpty();
    }
    r.size_waits = !waiting.of(o.size.rule).isEmpty();
    if (r.inadmissible) r.nkl3_waits = waiting.of(PositionRule::ServiceClass3Unreinforced);
    if (r.screws_barred_nkl3 && r.nkl3_waits.isEmpty()) r.nkl3_waits = waiting.of(PositionRule::CarbonScrewsServiceClass3);
    if (!r.nkl3_waits.isEmpty()) r.inadmissible = r.screws_barred_nkl3 = false;
    if (r.solid_unreinforced) r.wood_kind_waits = waiting.of(PositionRule::SolidTimberUnreinforced);
    if (!r.wood_kind_waits.isEmpty()) r.solid_unreinforced = false;
    if (x.bars != REINFORCEMENT_NONE) {
        r.bar_waits = waiting.first_of({PositionRule::BarLength, PositionRule::BarAnchorage});
        if (!r.bar_waits.isEmpty()) r.bar_violated = r.bar_unmet = false;
    }
}

} // namespace

GeometryRuleResult evaluate_geometry_rules(const DerivedInputs& x, const RuleWaits& waits)
{
    GeometryRuleResult r;
    WaitingRules waiting(waits);
    const OpeningRules& o = x.opening;
    r.h_d = o.h_d;
    r.a = o.a;
    r.d = o.d;
    for (int i = 0; i < RULE_COUNT; ++i) {
        r.text[i] = label_text(o.rule[i].text);
        r.violated[i] = o.rule[i].broken;
    }
    // The form's label of the unreinforced opening's size is plain text.
    if (x.reinforcement == REINFORCEMENT_NONE)
        r.text[RULE_D] = QLatin1Char(' ') + QString::fromUtf8(o.rule[RULE_D].text.c_str());
    // A reinforced opening's label states its proportion and its size, broken where either is.
    else {
        r.text[RULE_D] = label_text(o.rule[RULE_D].text + "; " + o.size.text);
        r.violated[RULE_D] = o.rule[RULE_D].broken || o.size.broken;
    }
    if (x.reinforcement == REINFORCEMENT_PLATES) {
        r.plate_text = label_text(x.plate_edge.text + "; " + x.plate_depth.text);
        r.plate_violated = x.breaks(PositionRule::PlateEdge) || x.breaks(PositionRule::PlateSize) ||
                           x.breaks(PositionRule::PlateDepth);
        r.plate_width_text = label_text(x.plate_width.text);
        r.plate_width_violated = x.breaks(PositionRule::PlateWidth);
    }
    r.inadmissible = x.breaks(PositionRule::ServiceClass3Unreinforced);
    r.solid_unreinforced = x.breaks(PositionRule::SolidTimberUnreinforced);
    r.screws_barred_nkl3 = x.breaks(PositionRule::CarbonScrewsServiceClass3);
    if (x.bars != REINFORCEMENT_NONE) {
        r.bar_text = label_text(arrangement_range_text(x.arrangement, x.bars));
        r.bar_unmet = x.breaks(PositionRule::BarAnchorage);
        r.bar_violated = x.breaks(PositionRule::BarLength);
    }
    leave_unjudged(r, x, waiting);
    for (const RuleBreach& b : x.rules) {
        if (!waiting.of(b.rule).isEmpty()) continue;
        r.violations << QString::fromUtf8(b.text.c_str());
        r.violated_rules.push_back(b.rule);
        r.arrangement_rejected = r.arrangement_rejected || rejects_arrangement(b.rule, x.bars);
    }
    return r;
}

QString GeometryRuleResult::breach(PositionRule rule) const
{
    for (size_t i = 0; i < violated_rules.size(); ++i)
        if (violated_rules[i] == rule) return violations[int(i)];
    return QString();
}

namespace {

// The opening's rule labels of the system tab and their copies on the reinforcement tab, in the rules' order.
struct RuleLabels {
    QLabel* sys[RULE_COUNT];
    QLabel* verst[RULE_COUNT];
};

RuleLabels rule_labels(Ui_MainWindow& ui)
{
    return {{ui.lb_kommentar_hro, ui.lb_kommentar_hru, ui.lb_kommentar_a, ui.lb_kommentar_hd, ui.lb_kommentar_d},
            {ui.lb_kommentar_hro_2, ui.lb_kommentar_hru_2, ui.lb_kommentar_a_2, ui.lb_kommentar_hd_2,
             ui.lb_kommentar_d_2}};
}

} // namespace

void copy_rule_labels(Ui_MainWindow& ui, bool to_reinforcement_tab)
{
    const RuleLabels l = rule_labels(ui);
    QLabel* const* from = to_reinforcement_tab ? l.sys : l.verst;
    QLabel* const* to = to_reinforcement_tab ? l.verst : l.sys;
    for (int i = 0; i < RULE_COUNT; ++i)
        to[i]->setText(from[i]->text());
    for (int i = 0; i < RULE_COUNT; ++i) {
        set_style_sheet(to[i], from[i]->styleSheet());
        to[i]->setToolTip(from[i]->toolTip());
    }
}

void set_style_sheet(QWidget* w, const QString& style)
{
    if (w->styleSheet() != style)
        w->setStyleSheet(style);
}

namespace {

// A rule label's look and tip: kept, broken, or not judged while it waits for a replaced value.
void show_rule(QLabel* l, bool violated, const QString& waits, const QString& style_ok, const QString& style_violated,
               const QString& style_waiting)
{
    set_style_sheet(l, !waits.isEmpty() ? style_waiting : violated ? style_violated : style_ok);
    if (l->toolTip() != waits) l->setToolTip(waits);
}

} // namespace

void show_geometry_rules(Ui_MainWindow& ui, const GeometryRuleResult& r, const QString& style_ok,
                         const QString& style_violated, const QString& style_waiting)
{
    const RuleLabels l = rule_labels(ui);
    for (int i = 0; i < RULE_COUNT; ++i) {
        l.sys[i]->setText(r.text[i]);
        show_rule(l.sys[i], r.violated[i], r.waits[i], style_ok, style_violated, style_waiting);
    }
    copy_rule_labels(ui, true);
}

bool geometry_rule_shown_violated(const Ui_MainWindow& ui, const QString& style_violated)
{
    for (const QLabel* l : rule_labels(const_cast<Ui_MainWindow&>(ui)).sys)
        if (l->styleSheet() == style_violated) return true;
    return false;
}

void enable_design_actions(Ui_MainWindow& ui, bool enabled)
{
    ui.actionCalculation->setEnabled(enabled);
    ui.actionDruckvorschau->setEnabled(enabled);
    ui.actionDrucken->setEnabled(enabled);
}

namespace {

// The rule label beside a bar length or the plates' edge: made on first use, in the row below the
// group's last one.
QLabel* bar_rule_label(QGroupBox* group, const char* name)
{
    if (auto* l = group->findChild<QLabel*>(QLatin1String(name)))
        return l;
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    auto* column = qobject_cast<QBoxLayout*>(group->layout());
    if (!grid && !column)
        return nullptr;
    auto* l = new QLabel(group);
    l->setObjectName(QLatin1String(name));
    l->setFont(group->font());
    if (grid)
        grid->addWidget(l, grid->rowCount(), 0, 1, std::max(2, grid->columnCount()));
    else
        column->addWidget(l);
    return l;
}

} // namespace

void show_further_rules(Ui_MainWindow& ui, const GeometryRuleResult& r, const QString& style_ok,
                        const QString& style_violated, const QString& style_waiting)
{
    // The button's own look while the rule holds; the rule's salmon while it is violated.
    const bool nkl3_marked = r.inadmissible || r.screws_barred_nkl3;
    const QString nkl3 = nkl3_marked ? QStringLiteral("QRadioButton { background-color: Salmon; }") : QString();
    set_style_sheet(ui.rb_Balken_NKL3, nkl3);
    // A marked widget's tip is the core's words of its rule.
    const auto tip = [&r](PositionRule rule) {
        const QString text = r.breach(rule);
        return text.isEmpty() ? text : text + QLatin1Char('.');
    };
    ui.rb_Balken_NKL3->setToolTip(r.inadmissible         ? tip(PositionRule::ServiceClass3Unreinforced)
                                  : !r.nkl3_waits.isEmpty() ? r.nkl3_waits
                                                            : tip(PositionRule::CarbonScrewsServiceClass3));
    // The stainless switch is the way out: it carries the rule too.
    set_style_sheet(ui.cb_rostfrei, r.screws_barred_nkl3 ? QStringLiteral("QCheckBox { background-color: Salmon; }") : QString());
    ui.cb_rostfrei->setToolTip(tip(PositionRule::CarbonScrewsServiceClass3));
    // The chosen solid wood kind carries the rule; the other kinds keep their own look.
    for (QRadioButton* kind : {ui.rb_holzart_NH, ui.rb_holzart_LH}) {
        const bool marked = r.solid_unreinforced && kind->isChecked();
        set_style_sheet(kind, marked ? QStringLiteral("QRadioButton { background-color: Salmon; }") : QString());
        kind->setToolTip(marked                                               ? tip(PositionRule::SolidTimberUnreinforced)
                         : kind->isChecked() && !r.wood_kind_waits.isEmpty() ? r.wood_kind_waits
                                                                              : QString());
    }
    const bool rods = !r.bar_text.isEmpty() && ui.rb_verst_gewindestangen->isChecked();
    const bool screws = !r.bar_text.isEmpty() && ui.rb_verst_schrauben->isChecked();
    struct { QGroupBox* group; const char* name; bool active; } bars[] = {
        {ui.gb_stahlstab, "lb_kommentar_le", rods}, {ui.gb_schraube, "lb_kommentar_l_schraube", screws}};
    for (const auto& b : bars) {
        QLabel* l = bar_rule_label(b.group, b.name);
        if (!l) continue;
        // A kind not chosen shows no rule.
        l->setVisible(b.active);
        if (!b.active) continue;
        l->setText(r.bar_text);
        show_rule(l, r.bar_violated || r.bar_unmet, r.bar_waits, style_ok, style_violated, style_waiting);
    }
    if (QLabel* l = bar_rule_label(ui.gb_laschen, "lb_kommentar_h1")) {
        l->setVisible(!r.plate_text.isEmpty());
        l->setText(r.plate_text);
        show_rule(l, r.plate_violated, r.plate_waits, style_ok, style_violated, style_waiting);
    }
    if (QLabel* l = bar_rule_label(ui.gb_laschen, "lb_kommentar_a_r")) {
        l->setVisible(!r.plate_width_text.isEmpty());
        l->setText(r.plate_width_text);
        show_rule(l, r.plate_width_violated, r.plate_width_waits, style_ok, style_violated, style_waiting);
    }
}

void explain_design_actions(Ui_MainWindow& ui, const QStringList& reasons)
{
    for (QAction* a : {ui.actionCalculation, ui.actionDruckvorschau, ui.actionDrucken}) {
        // The action's own tip is kept the first time, before any reason is added to it.
        if (!a->property("own_tool_tip").isValid())
            a->setProperty("own_tool_tip", a->toolTip());
        const QString own = a->property("own_tool_tip").toString();
        // The reasons' symbols are set with subscripts, as in the status line; "<qt>" makes the tip rich text.
        a->setToolTip(a->isEnabled() || reasons.isEmpty()
                          ? own
                          : QStringLiteral("<qt>") +
                                symbols_rich_text(own + QStringLiteral("\nNicht möglich, solange eine Regel verletzt ist:\n") +
                                                  reasons.join(QLatin1Char('\n'))) +
                                QStringLiteral("</qt>"));
    }
}
