// The table of the window's input fields and the transfer and connections built from it.
#include "gui/main_window_bindings.h"
#include "materials/material_codes.h"
#include "gui/main_window.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include "core/position_fields.h"
#include "core/tavo52_data.h"

const std::vector<RadioChoice>& wood_kind_buttons()
{
    static const std::vector<RadioChoice> buttons = {{&Ui_MainWindow::rb_holzart_NH, MAT_SOFTWOOD},
                                                     {&Ui_MainWindow::rb_holzart_LH, MAT_HARDWOOD},
                                                     {&Ui_MainWindow::rb_holzart_BSH_DIN, MAT_GLULAM_DIN},
                                                     {&Ui_MainWindow::rb_holzart_BSH_EC, MAT_GLULAM_EC}};
    return buttons;
}

int shown_whole(MainWindow& w, const char* member, int TAVO52_DATA::*m, int kept)
{
    const auto& table = w.field_bindings();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [member](const FieldBinding& f) { return f.to_data && std::strcmp(f.member, member) == 0; });
    if (row == table.end()) qFatal("shown_whole: no field reads into \"%s\"", member);
    TAVO52_DATA shown;
    shown.*m = kept;
    row->to_data(w, shown);
    return shown.*m;
}

namespace {

using D = TAVO52_DATA;

// The slot a trigger connects: the trace first, so that a test sees the order the slots run in.
std::function<void(int)> fire(MainWindow& w, const BindTrigger& t, const char* member)
{
    return [&w, t, member](int value) {
        if (bind_trace)
            bind_trace(member, t.slot);
        t.run(w, value);
    };
}

void connect_trigger(MainWindow& w, QSpinBox* box, const BindTrigger& t, const char* member)
{
    QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), &w, fire(w, t, member));
}

void connect_trigger(MainWindow& w, QDoubleSpinBox* box, const BindTrigger& t, const char* member)
{
    const std::function<void(int)> f = fire(w, t, member);
    QObject::connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), &w, [f](double) { f(0); });
}

void connect_trigger(MainWindow& w, QComboBox* box, const BindTrigger& t, const char* member)
{
    QObject::connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), &w, fire(w, t, member));
}

void connect_trigger(MainWindow& w, QAbstractButton* button, const BindTrigger& t, const char* member)
{
    const std::function<void(int)> f = fire(w, t, member);
    switch (t.when) {
    case BindWhen::Changed:
        QObject::connect(button, &QAbstractButton::toggled, &w, [f](bool on) { f(on); });
        break;
    case BindWhen::TurnedOn:
        QObject::connect(button, &QAbstractButton::toggled, &w, [f](bool on) { if (on) f(on); });
        break;
    case BindWhen::Clicked:
        QObject::connect(button, &QAbstractButton::clicked, &w, [f](bool on) { f(on); });
        break;
    }
}

void connect_trigger(MainWindow& w, QGroupBox* box, const BindTrigger& t, const char* member)
{
    const std::function<void(int)> f = fire(w, t, member);
    QObject::connect(box, &QGroupBox::toggled, &w, [f](bool on) { f(on); });
}

void connect_trigger(MainWindow& w, QAction* action, const BindTrigger& t, const char* member)
{
    const std::function<void(int)> f = fire(w, t, member);
    QObject::connect(action, &QAction::toggled, &w, [f](bool on) { f(on); });
}

// A row for one widget, a member of the window's form; the conversion is added by the caller.
template <class Widget, class Form>
FieldBinding one_widget(const char* member, Widget* Form::*widget, std::vector<BindTrigger> triggers)
{
    FieldBinding f;
    f.member = member;
    f.widgets = [widget](const MainWindow& w) { return QList<QObject*>{w.*widget}; };
    f.connect = [widget, member](MainWindow& w, const BindTrigger& t) { connect_trigger(w, w.*widget, t, member); };
    f.triggers = std::move(triggers);
    return f;
}

// A whole-number field of an int member or a decimal field of a double member, named on screen when
// a typed value is refused. The core's reading brought an opened file's value into the field's range
// and decimals, so the field shows it as it is.
template <class Box, class Form, class T>
FieldBinding number(const char* member, Box* Form::*box, T D::*m, std::vector<BindTrigger> triggers)
{
    static_assert(std::is_base_of<QDoubleSpinBox, Box>::value == std::is_floating_point<T>::value,
                  "a decimal member in a decimal field, a whole number in a whole-number field");
    FieldBinding f = one_widget(member, box, std::move(triggers));
    // Named as the position's fields declare it.
    const PositionField* declared = position_field(member);
    f.screen_name = declared ? declared->screen_name : nullptr;
    f.to_data = [box, m](MainWindow& w, D& d) { d.*m = (w.*box)->value(); };
    f.to_form = [box, m](MainWindow& w, D& d) { (w.*box)->setValue(d.*m); };
    return f;
}

// A field of the second tab that shows a member the first tab's field reads.
template <class Form>
FieldBinding shown_copy(const char* member, QUORSpinBox* Form::*box, double D::*m, std::vector<BindTrigger> triggers)
{
    FieldBinding f = number(member, box, m, std::move(triggers));
    f.to_data = nullptr;
    return f;
}

// Check box, checkable group box or action: 1 when checked. The position file holds a switch as
// 0 or 1 only; a member shows as checked when it is not 0.
template <class Button, class Form>
FieldBinding check(const char* member, Button* Form::*button, int D::*m, std::vector<BindTrigger> triggers)
{
    FieldBinding f = one_widget(member, button, std::move(triggers));
    f.to_data = [button, m](MainWindow& w, D& d) { d.*m = (w.*button)->isChecked() ? 1 : 0; };
    f.to_form = [button, m](MainWindow& w, D& d) { (w.*button)->setChecked(d.*m != 0); };
    return f;
}

// A group of radio buttons, each with the code it stands for: the first checked one gives the
// code, none leaves the member as it is; the member checks the button of its code.
using Radio = RadioChoice;
FieldBinding radios(const char* member, std::vector<Radio> group, int D::*m, std::vector<BindTrigger> triggers)
{
    FieldBinding f;
    f.member = member;
    f.to_data = [group, m](MainWindow& w, D& d) {
        for (const Radio& r : group)
            if ((w.*r.first)->isChecked()) {
                d.*m = r.second;
                return;
            }
    };
    f.to_form = [group, m](MainWindow& w, D& d) {
        for (const Radio& r : group)
            (w.*r.first)->setChecked(d.*m == r.second);
    };
    f.widgets = [group](const MainWindow& w) {
        QList<QObject*> out;
        for (const Radio& r : group)
            out << w.*r.first;
        return out;
    };
    f.connect = [group, member](MainWindow& w, const BindTrigger& t) {
        for (const Radio& r : group)
            connect_trigger(w, w.*r.first, t, member);
    };
    f.triggers = std::move(triggers);
    return f;
}

// The position in a list. `fill` fills the list before the position is shown from the member.
enum class Index {
    Always,        // -1 for no choice is stored as well
    KeptWithout,   // no choice leaves the member as it is
    ClampedToList  // a negative member is taken as 0, one beyond the list shows no choice
};
using FillList = void (MainWindow::*)(int);
template <class Form>
FieldBinding combo_index(const char* member, QComboBox* Form::*box, int D::*m, Index rule, FillList fill,
                         std::vector<BindTrigger> triggers)
{
    FieldBinding f = one_widget(member, box, std::move(triggers));
    f.to_data = [box, m, rule](MainWindow& w, D& d) {
        const int index = (w.*box)->currentIndex();
        // A list without a choice (tables unreadable, an index beyond them) keeps the file's choice.
        if ((rule != Index::KeptWithout && rule != Index::ClampedToList) || index >= 0)
            d.*m = index;
    };
    f.to_form = [box, m, rule, fill](MainWindow& w, D& d) {
        if (fill)
            (w.*fill)(0);
        QComboBox* cb = w.*box;
        if (rule == Index::ClampedToList) {
            if (d.*m < 0)
                d.*m = 0;
            cb->setCurrentIndex(d.*m < cb->count() ? d.*m : -1);
        } else {
            cb->setCurrentIndex(d.*m);
        }
    };
    return f;
}

// The value the current item carries (0 without one); the member chooses the item carrying it.
template <class Form, class T>
FieldBinding combo_value(const char* member, QComboBox* Form::*box, T D::*m, std::vector<BindTrigger> triggers)
{
    FieldBinding f = one_widget(member, box, std::move(triggers));
    f.to_data = [box, m](MainWindow& w, D& d) {
        if constexpr (std::is_same<T, int>::value)
            d.*m = current_item_data(w.*box).toInt();
        else
            d.*m = current_item_data(w.*box).toDouble();
    };
    f.to_form = [box, m](MainWindow& w, D& d) { (w.*box)->setCurrentIndex((w.*box)->findData(d.*m)); };
    return f;
}

// The widget a declared field names by its object name, where it can carry the field's value: a
// decimal field a double, a whole-number field an int, a check box or checkable group a switch; null
// otherwise (the binding tests name such a field).
QWidget* declared_widget(const MainWindow& w, const PositionField& field)
{
    QWidget* x = w.findChild<QWidget*>(QString::fromLatin1(field.widget));
    const bool carries = field.d          ? qobject_cast<QDoubleSpinBox*>(x) != nullptr
                         : field.is_switch ? qobject_cast<QAbstractButton*>(x) || qobject_cast<QGroupBox*>(x)
                                           : qobject_cast<QSpinBox*>(x) != nullptr;
    return carries ? x : nullptr;
}

// A declared field with no row of its own, bound through its widget's "value" or "checked" property,
// with the declared range and decimals.
FieldBinding declared_binding(const PositionField& field, std::vector<BindTrigger> triggers)
{
    FieldBinding f;
    f.member = field.member;
    f.screen_name = field.screen_name;
    f.triggers = std::move(triggers);
    f.widgets = [field](const MainWindow& w) {
        QWidget* x = declared_widget(w, field);
        return x ? QList<QObject*>{x} : QList<QObject*>{};
    };
    f.connect = [field](MainWindow& w, const BindTrigger& t) {
        QWidget* x = declared_widget(w, field);
        if (auto* box = qobject_cast<QDoubleSpinBox*>(x)) connect_trigger(w, box, t, field.member);
        else if (auto* box = qobject_cast<QSpinBox*>(x)) connect_trigger(w, box, t, field.member);
        else if (auto* button = qobject_cast<QAbstractButton*>(x)) connect_trigger(w, button, t, field.member);
        else if (auto* group = qobject_cast<QGroupBox*>(x)) connect_trigger(w, group, t, field.member);
    };
    const char* shown = field.is_switch ? "checked" : "value";
    f.to_data = [field, shown](MainWindow& w, D& d) {
        if (QWidget* x = declared_widget(w, field)) {
            if (field.d) d.*field.d = x->property(shown).toDouble();
            else d.*field.i = x->property(shown).toInt();
        }
    };
    f.to_form = [field, shown](MainWindow& w, D& d) {
        QWidget* x = declared_widget(w, field);
        if (!x) return;
        if (field.d && field.decimals >= 0) x->setProperty("decimals", field.decimals);
        if (field.ranged && !field.is_switch) {
            x->setProperty("minimum", field.d ? QVariant(field.lo) : QVariant(int(field.lo)));
            x->setProperty("maximum", field.d ? QVariant(field.hi) : QVariant(int(field.hi)));
        }
        if (field.d) x->setProperty(shown, d.*field.d);
        else if (field.is_switch) x->setProperty(shown, d.*field.i != 0);
        else x->setProperty(shown, d.*field.i);
    };
    return f;
}

BindTrigger make_trigger(BindPhase phase, BindWhen when, const char* slot, void (MainWindow::*fn)())
{
    return {phase, when, slot, [fn](MainWindow& w, int) { (w.*fn)(); }};
}

template <class Arg>
BindTrigger make_trigger(BindPhase phase, BindWhen when, const char* slot, void (MainWindow::*fn)(Arg))
{
    return {phase, when, slot, [fn](MainWindow& w, int value) { (w.*fn)(static_cast<Arg>(value)); }};
}

} // namespace

// ON(phase, when, slot) runs the slot without arguments; ON_VALUE passes the signal's value as Arg.
#define ON(phase, when, fn) \
    make_trigger(BindPhase::phase, BindWhen::when, #fn, static_cast<void (MainWindow::*)()>(&MainWindow::fn))
#define ON_VALUE(phase, when, Arg, fn) \
    make_trigger(BindPhase::phase, BindWhen::when, #fn, QOverload<Arg>::of(&MainWindow::fn))

// In the order data2maske shows them: a list is filled before its position is set, and the
// signals a field sends as it is set go out in this order. A declared field with a widget and no row
// of its own follows, bound from its declaration; the rows are made again when the declaration changes.
const std::vector<FieldBinding>& MainWindow::field_bindings()
{
    static std::vector<FieldBinding> rows;
    static const std::vector<PositionField>* made_for = nullptr;
    static size_t made_for_size = 0;
    const std::vector<PositionField>& declared = position_fields();
    if (made_for == &declared && made_for_size == declared.size()) return rows;
    const std::vector<FieldBinding>& own = own_field_bindings();
    rows = own;
    for (const PositionField& p : declared) {
        const bool has_row = std::any_of(own.begin(), own.end(), [&p](const FieldBinding& f) {
            return f.to_data && std::strcmp(f.member, p.member) == 0;
        });
        // Every field's change counts against the results shown and calculates again where that is automatic.
        if (p.widget && !has_row)
            rows.push_back(declared_binding(p, {ON(Results, Changed, note_input_change), ON(Rules, Changed, recalculate_if_auto)}));
    }
    made_for = &declared;
    made_for_size = declared.size();
    return rows;
}

// The rows written out: fields whose change sets off more than a new result, or that choose from a list.
const std::vector<FieldBinding>& MainWindow::own_field_bindings()
{
    using W = MainWindow;
    const BindTrigger counted = ON(Results, Changed, note_input_change);
    const BindTrigger rules = ON(Rules, Changed, h_check_click);
    const BindTrigger recalc = ON(Rules, Changed, recalculate_if_auto);
    const BindTrigger arrangement = ON(Inputs, Clicked, verstaerkungs_typ_click);
    static const std::vector<FieldBinding> table = {
        check("cal_auto", &W::action_cal_auto, &D::cal_auto, {ON(Inputs, Changed, h_check_click)}),
        radios("typ_durchbruch", {{&W::rb_typ_durchbruch_recht, 0}, {&W::rb_typ_durchbruch_kreis, 1}},
               &D::typ_durchbruch, {counted, ON(Inputs, Clicked, typ_click)}),
        // The service class decides whether an unreinforced opening and carbon-steel screws are admissible.
        radios("nkl", {{&W::rb_Balken_NKL1, 1}, {&W::rb_Balken_NKL2, 2}, {&W::rb_Balken_NKL3, 3}}, &D::nkl,
               {counted, ON(Results, TurnedOn, apply_rules), ON(Inputs, TurnedOn, update_kmod_column),
                ON(Rules, TurnedOn, recalculate_if_auto)}),
        radios("holzart", wood_kind_buttons(),
               &D::holzart,
               // The button switched off and the one switched on both toggle; the list is refilled once.
               {counted, ON(Inputs, TurnedOn, fill_cb_Holzguete_balken), ON(Inputs, TurnedOn, update_kmod_column),
                ON(Inputs, Clicked, b_check_click)}),
        combo_index("holzguete", &W::cb_holzguete, &D::holzguete, Index::KeptWithout,
                    QOverload<int>::of(&W::fill_cb_Holzguete_balken),
                    {counted, ON(Inputs, Changed, b_check_click), ON(Inputs, Changed, update_kmod_column), recalc}),
        check("mit_kh", &W::cb_kh, &D::mit_kh, {counted, recalc}),
        number("b", &W::ed_Balken_b, &D::b, {counted, ON(Inputs, Changed, b_check_click), rules}),
        number("h", &W::ed_Balken_h, &D::h, {counted, rules}),
        number("h_ro", &W::ed_Balken_hro, &D::h_ro, {counted, rules}),
        number("h_ru", &W::ed_Balken_hru, &D::h_ru, {counted, rules}),
        number("a", &W::ed_Balken_a, &D::a, {counted, rules}),
        shown_copy("b", &W::ed_Balken_b_2, &D::b, {rules}),
        shown_copy("h", &W::ed_Balken_h_2, &D::h, {rules}),
        shown_copy("h_ro", &W::ed_Balken_hro_2, &D::h_ro, {rules}),
        shown_copy("h_ru", &W::ed_Balken_hru_2, &D::h_ru, {rules}),
        shown_copy("a", &W::ed_Balken_a_2, &D::a, {rules}),
        check("biegung", &W::cb_Biegung, &D::biegung, {counted, ON_VALUE(Inputs, Changed, int, display_nachweise_checkauto)}),
        check("schub", &W::cb_Schub, &D::schub,
              {counted, ON_VALUE(Inputs, Changed, int, display_nachweise_checkauto),
               ON(Inputs, Changed, set_schub_kappa_kreis)}),
        check("schub_kappa_kreis", &W::cb_Schub_kappa_kreis, &D::schub_kappa_kreis, {counted, recalc}),
        // The loads table: its rows are connected with the table's model, not here.
        [] {
            FieldBinding f;
            f.member = "lasten";
            f.to_data = [](MainWindow& w, D& d) { w.loads_to_data(d); };
            f.to_form = [](MainWindow& w, D& d) { w.loads_to_form(d); };
            f.widgets = [](const MainWindow& w) { return QList<QObject*>{w.tv_lasten}; };
            f.connect = [](MainWindow&, const BindTrigger&) {};
            return f;
        }(),
        check("verstaerkt", &W::gb_Verstaerkung, &D::verstaerkt,
              {counted, ON_VALUE(Inputs, Changed, bool, verstaerkungs_click)}),
        radios("verst_typ",
               {{&W::rb_verst_laschen, REINFORCEMENT_PLATES}, {&W::rb_verst_gewindestangen, REINFORCEMENT_RODS},
                {&W::rb_verst_schrauben, REINFORCEMENT_SCREWS}},
               &D::verst_typ, {counted, arrangement}),
        // The list's index is the plate material's grade list: a new material refills it.
        combo_value("mat_laschen", &W::cob_mat_laschen, &D::mat_laschen,
                    {counted, ON_VALUE(Inputs, Changed, int, fill_cb_Holzguete_laschen)}),
        combo_index("guete_laschen", &W::cob_guete_laschen, &D::guete_laschen, Index::Always,
                    QOverload<int>::of(&W::fill_cb_Holzguete_laschen),
                    {counted, ON_VALUE(Inputs, Changed, int, fill_ftk_laschen)}),
        // The plates' f_t,k may depend on their size: derived again.
        number("a_r", &W::ed_Verst_ar, &D::a_r,
               {counted, ON(Inputs, Changed, derive_plate_values), rules}),
        number("h_1", &W::ed_Verst_h1, &D::h_1, {counted, rules}),
        number("t_r", &W::ed_Verst_tr, &D::t_r,
               {counted, ON(Inputs, Changed, derive_plate_values), recalc}),
        // After the dimensions of the reinforcement, as the report on an opened file names them.
        number("ftk_laschen", &W::sb_laschen_ftk, &D::ftk_laschen, {counted, recalc}),
        radios("unten_gs", {{&W::rb_oben_gs, 0}, {&W::rb_unten_gs, 1}}, &D::unten_gs, {counted, arrangement}),
        number("l_e", &W::ed_GS_le, &D::l_e, {counted, rules, ON(Rules, Changed, GS_le_scheck)}),
        combo_value("d_r", &W::cob_dr_GS, &D::d_r,
                    {counted, ON(Inputs, Changed, b_check_click), rules, ON(Rules, Changed, GS_le_scheck)}),
        combo_value("fest_gs", &W::cob_fest_GS, &D::fest_gs, {counted, recalc}),
        number("n_gs", &W::ed_Verst_n_GS, &D::n_gs, {counted, recalc}),
        radios("unten_sc", {{&W::rb_oben_sc, 0}, {&W::rb_unten_sc, 1}}, &D::unten_sc, {counted, arrangement}),
        number("n_sc", &W::ed_Verst_n_SC, &D::n_sc, {counted, recalc}),
        check("vorgebohrt", &W::cb_vorgebohrt, &D::vorgebohrt, {counted, arrangement}),
        // Stainless steel admits screws in service class 3.
        check("rostfrei", &W::cb_rostfrei, &D::rostfrei, {counted, ON(Results, Changed, apply_rules), recalc}),
        check("mit_unterleg", &W::cb_mit_unterleg, &D::mit_unterleg, {counted, recalc}),
        radios("unterleg_art", {{&W::rb_gedreht, WASHER_TURNED}, {&W::rb_gepresst, WASHER_PRESSED}}, &D::unterleg_art, {counted, recalc}),
        // Set after the fields above, so that the diameters are listed for a form that shows them.
        combo_value("typ_schraube", &W::cob_typ_schraube, &D::typ_schraube,
                    {counted, ON_VALUE(Inputs, Changed, int, fill_d_schraube), recalc}),
        [&] {
            FieldBinding f = combo_index("d_schraube", &W::cob_d_schraube, &D::d_schraube, Index::ClampedToList,
                                         QOverload<int>::of(&W::fill_d_schraube),
                                         {counted, ON_VALUE(Inputs, Changed, int, fill_l_schraube),
                                          ON(Inputs, Changed, h_check_click), ON(Inputs, Changed, b_check_click)});
            f.to_form = [](MainWindow& w, D& d) { w.show_file_screw_diameter(d); };
            return f;
        }(),
        // Listed without the check: it runs once the file's own length is chosen, so that a message
        // names that length and not one of the list the form showed before.
        [&] {
            FieldBinding f = combo_index("l_schraube", &W::cob_l_schraube, &D::l_schraube, Index::ClampedToList,
                                         &W::list_screw_lengths_of_file,
                                         {counted, ON(Inputs, Changed, b_check_click), ON(Inputs, Changed, h_check_click)});
            f.to_form = [](MainWindow& w, D& d) { w.show_file_screw_length(d); };
            return f;
        }(),
        check("import_sni", &W::cb_import_sni, &D::import_sni, {}),
        check("import_mat", &W::cb_import_mat, &D::import_mat, {}),
        check("import_geo", &W::cb_import_geo, &D::import_geo, {}),
    };
    return table;
}

#undef ON
#undef ON_VALUE

void MainWindow::connect_fields(BindPhase phase)
{
    for (const FieldBinding& f : field_bindings())
        for (const BindTrigger& t : f.triggers)
            if (t.phase == phase)
                f.connect(*this, t);
}

void MainWindow::maske2data()
{
    for (const FieldBinding& f : field_bindings())
        if (f.to_data)
            f.to_data(*this, data_object);
    // The values shown in no field (screw data, ρ_k, spacings, the loads' k_mod) as the print derives them.
    derive_position_inputs(data_object);
    update_unconfirmed_hint();
}

void MainWindow::fields_to_data(std::initializer_list<const char*> members)
{
    for (const char* m : members) {
        const auto& table = field_bindings();
        const auto row = std::find_if(table.begin(), table.end(), [m](const FieldBinding& f) {
            return f.to_data && std::strcmp(f.member, m) == 0;
        });
        // A name without a row is a slip of the caller's, not a state of the form.
        if (row == table.end())
            qFatal("fields_to_data: no field reads into \"%s\"", m);
        row->to_data(*this, data_object);
    }
}

void MainWindow::data2maske()
{
    for (const FieldBinding& f : field_bindings())
        if (f.to_form)
            f.to_form(*this, data_object);
}
