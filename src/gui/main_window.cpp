#include "gui/main_window.h"
#include "gui/fixed_text.h"
#include <array>
#include <QRadioButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include "core/position_files.h"
#include "core/position_reading.h"
#include "core/position_fields.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"
#include "materials/annex_link.h"
#include "materials/material_codes.h"
#include "materials/screw_catalogues.h"
#include "gui/exit_dialog.h"
#include "gui/field_focus.h"
#include "gui/geometry_rules.h"
#include "platform/env/qt_message_box.h"
#include "gui/gui_resources.h"
#include "gui/gui_services.h"
#include "gui/loads_delegates.h"
#include "gui/na_select_dialog.h"
#include "gui/options_dialog.h"
#include "gui/position_saving.h"
#include "gui/quor_spinbox.h"
#include "gui/save_transaction.h"
#include "gui/window_settings.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec5_block.h"
#include "platform/env/vyk_help.h"
#include "platform/os/vector_state.h"

extern NadEc5Block* cur_ec5_params;

namespace {

// Watches the window's layout: when its least height changes (a status line shown or hidden, a
// group switched), the window is shrunk to its least size once the layout has settled, so that it
// does not keep the height of a row that is gone and grow at every toggle.
class FollowLeastHeight : public QObject {
public:
    FollowLeastHeight(QWidget* window, std::function<void()> shrink)
        : QObject(window), window_(window), shrink_(std::move(shrink)), least_(window->minimumSizeHint().height())
    {
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_ && e->type() == QEvent::LayoutRequest && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                const int least = window_->minimumSizeHint().height();
                if (least == least_)
                    return;
                least_ = least;
                if (!window_->isMaximized() && !window_->isFullScreen() && window_->height() > least)
                    shrink_();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> shrink_;
    int least_;
    bool pending_ = false;
};

} // namespace

namespace {

// Calls `start` before each event by which the user may begin to change a field: a key, a click, the wheel,
// a paste from a menu or a drop, an input method's text, and the focus coming in.
class EditStarts : public QObject {
public:
    EditStarts(QObject* parent, std::function<void()> start) : QObject(parent), start_(std::move(start)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Show:
            start_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> start_;
};

// A plain spin box (not one of the form's own number fields): a value is given when an edit the user
// typed ends on another text than the field showed when it began and the box takes that text.
void watch_plain_spin_box(QAbstractSpinBox* spin, MainWindow& w, const std::function<void()>& given)
{
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    if (!edit) return;
    struct Edit {
        bool typed = false;
        QString begun;   // the text when the edit began
        QString last;    // the text as the user last left it
    };
    auto state = std::make_shared<Edit>();
    auto* starts = new EditStarts(spin, [edit, state] {
        if (!state->typed) state->begun = edit->displayText();
    });
    spin->installEventFilter(starts);
    edit->installEventFilter(starts);
    QObject::connect(edit, &QLineEdit::textEdited, &w, [state](const QString& text) {
        state->typed = true;
        state->last = text;
    });
    QObject::connect(spin, &QAbstractSpinBox::editingFinished, &w, [spin, state, given] {
        const bool typed = state->typed;
        state->typed = false;
        if (!typed || state->last.trimmed() == state->begun.trimmed()) return;
        QString text = state->last;
        int pos = 0;
        if (spin->validate(text, pos) == QValidator::Acceptable) given();
    });
}

// A list: an entry chosen gives a value only when it is another than the list showed when the user began to
// choose (a key, a click, the wheel on it, its list opened).
void watch_list(QComboBox* box, MainWindow& w, const std::function<void()>& given)
{
    auto begun = std::make_shared<int>(box->currentIndex());
    auto* starts = new EditStarts(box, [box, begun] { *begun = box->currentIndex(); });
    box->installEventFilter(starts);
    box->view()->installEventFilter(starts);
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), &w, [begun, given](int index) {
        const bool other = index != *begun;
        *begun = index;
        if (other) given();
    });
}

// A button: a click gives a value only where it changes what the button holds (a radio button already
// chosen, clicked again, gives nothing).
void watch_button(QAbstractButton* button, MainWindow& w, const std::function<void()>& given)
{
    auto was = std::make_shared<bool>(button->isChecked());
    QObject::connect(button, &QAbstractButton::pressed, &w, [button, was] { *was = button->isChecked(); });
    QObject::connect(button, &QAbstractButton::clicked, &w, [button, was, given](bool checked) {
        if (!button->isCheckable() || checked != *was) given();
    });
}

// A value the reading replaced is confirmed only by a value the user gives that its field takes: a
// number typed and accepted or stepped, another item chosen, a button clicked. A key that changes nothing,
// an edit taken back, a refused entry, one left unfinished or a change the window makes itself confirms
// nothing. Then the panel shows whether the verdict now stands.
void watch_typed_fields(MainWindow& w)
{
    for (const FieldBinding& f : MainWindow::field_bindings()) {
        const PositionField* field = position_field(f.member);
        if (!field || !f.widgets) continue;
        const std::string label = field->label;
        const auto given = [&w, label] {
            if (data_object.open_report.confirm(label))
                QTimer::singleShot(0, &w, [&w] { w.display_nachweise(0); });
        };
        for (QObject* o : f.widgets(w)) {
            if (auto* quor = qobject_cast<QUORSpinBox*>(o)) QObject::connect(quor, &QUORSpinBox::valueGiven, &w, given);
            else if (auto* whole = qobject_cast<QUORIntSpinBox*>(o)) QObject::connect(whole, &QUORIntSpinBox::valueGiven, &w, given);
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(o)) watch_plain_spin_box(spin, w, given);
            else if (auto* box = qobject_cast<QComboBox*>(o)) watch_list(box, w, given);
            else if (auto* group = qobject_cast<QGroupBox*>(o)) QObject::connect(group, &QGroupBox::clicked, &w, given);
            else if (auto* button = qobject_cast<QAbstractButton*>(o)) watch_button(button, w, given);
        }
    }
}

}  // namespace

MainWindow::MainWindow() : QMainWindow(nullptr)
{
    gui_init_resources();
    // Screw tables once for the whole run; a table that cannot be read stays empty.
    window_load_screw_tables();

    style_regel_ok = QStringLiteral(
        "border: 1px solid DimGrey; background-color: LightGreen ; qproperty-alignment: AlignCenter;");
    style_regel_verletzt = QStringLiteral(
        "border: 1px solid DimGrey; background-color: Salmon ; qproperty-alignment: AlignCenter;");
    // Neither kept nor broken: the window's grey.
    style_regel_offen = QStringLiteral(
        "border: 1px solid DimGrey; background-color: Gainsboro ; qproperty-alignment: AlignCenter;");

    setupUi(this);
    if (form_extension) form_extension(*this);
    keep_wheel_to_focused_fields(this);
    loadSettings();
    // A selector of its own keeps the grey on the central widget alone, not on every field in it.
    centralwidget->setStyleSheet(QStringLiteral("QWidget#centralwidget { background-color: #D0D0D0; }"));
    plot_scene = new QGraphicsScene(this);
    gv_plot->setScene(plot_scene);
    setWindowTitle(QStringLiteral("K7-KIRN, ") + position_title);

    style_balken_ok = QStringLiteral(
        "QProgressBar {border: 2px solid grey; border-radius: 3px; text-align: center; background-color: #FFFFFF;} "
        "QProgressBar::chunk {background-color: #006400; width: 10px; margin: 0.5px; }");
    style_balken_fehler = QStringLiteral(
        "QProgressBar {border: 2px solid grey; border-radius: 3px; text-align: center; background-color: #FFFFFF;} "
        "QProgressBar::chunk {background-color: #cc0000; width: 10px; margin: 0.5px; }");
    // Results of other inputs than those on screen: grey, no verdict.
    style_balken_veraltet = QStringLiteral(
        "QProgressBar {border: 2px solid grey; border-radius: 3px; text-align: center; background-color: #FFFFFF;} "
        "QProgressBar::chunk {background-color: #a0a0a0; width: 10px; margin: 0.5px; }");

    build_result_bars();

    data_object.read_data();

    // The core's reading brought every value into the lists and ranges of the fields that show it.
    fill_reinforcement_choices();
    connect(pb_last_new, &QPushButton::clicked, this, &MainWindow::newLast_click);
    QStandardItemModel* header_model = build_loads_model();
    describe_number_fields();
    data2maske();
    derive_shown_values();
    wd_Schub_kappa_kreis->setEnabled(rb_typ_durchbruch_kreis->isChecked() && cb_Schub->isChecked());
    attach_loads_view(header_model);
    connect_result_inputs();
    watch_typed_fields(*this);

    // Everything from here to the first display shows its results once, at the end of the batch.
    CalcBatch opening(*this);
    verstaerkungs_typ_click();
    // The sketch of a rectangular opening until the inputs choose one.
    if (lb_skizze->pixmap(Qt::ReturnByValue).isNull()) {
        const QPixmap sketch(QStringLiteral(":/button/images/htbr_r.png"));
        lb_skizze->setPixmap(sketch);
        lb_skizze_2->setPixmap(sketch);
    }
    verstaerkungs_click(true);
    connect_fields(BindPhase::Inputs);
    connect_actions();

    connect(actionEinstellungen, &QAction::triggered, this, [this] {
        optionsDialog()->show_options();
        centre_on_window(optionsDialog(), this);
    });
    connect(actionEnde, &QAction::triggered, this, &MainWindow::exit_action);

    loadSettings_fonts_colors();
    display_nachweise(action_cal_auto->isChecked() ? 1 : 0);

    connect_geometry_rules();
    resize(0, 0);
    installEventFilter(new FollowLeastHeight(this, [this] { queue_shrink(); }));
    report_position_read(data_object.open_report, inp_path);
}

// The fixed choices of the reinforcement: plate materials, rod diameters and grades, screw types.
void MainWindow::fill_reinforcement_choices()
{
    // The items carry the codes as the data object holds them: ints, the rod diameter in mm.
    for (const ListItem& i : plate_materials())
        cob_mat_laschen->addItem(QString::fromStdString(i.text), int(i.value));
    for (const ListItem& i : rod_diameters())
        cob_dr_GS->addItem(QString::fromStdString(i.text), i.value);
    for (const ListItem& i : rod_steels())
        cob_fest_GS->addItem(QString::fromStdString(i.text), int(i.value));
    for (const ListItem& i : screw_types())
        cob_typ_schraube->addItem(QString::fromStdString(i.text), int(i.value));
    cob_d_schraube->adjustSize();
}

// The actions of the menus and tool bars, and the switches of the checks.
void MainWindow::connect_actions()
{
    // Each action is one slot that runs its steps in order, whatever else is connected to it.
    connect(actionSchnittgr_import, &QAction::triggered, this, &MainWindow::schnittgroessen_import);
    connect(actionDaten_sichern, &QAction::triggered, this, &MainWindow::save_action);
    connect(actionHilfe, &QAction::triggered, this, &MainWindow::show_helpview);
    connect(actionDruckvorschau, &QAction::triggered, this, &MainWindow::preview_action);
    connect(actionDrucken, &QAction::triggered, this, &MainWindow::print_action);
    connect(actionCalculation, &QAction::triggered, this, &MainWindow::calculate_action);
    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::tab_changed);

    connect(actionNationalerAnhang, &QAction::triggered, this, [this] {
        // Its list is built as it is shown; it is placed over the window with the list's size.
        naSelectDialog()->show();
        centre_on_window(naSelectDialog(), this);
    });
}

// Save: the window's settings, fonts and colours, then the inputs into the data object, then the file.
void MainWindow::save_action()
{
    // The entry in the field the user is in counts, as Enter would take it.
    end_focused_edit(this);
    // One press: a busy lock is waited for once, and each refusal named once.
    const SavePress press;
    saveSettings(press);
    saveSettings_fonts_colors(press);
    maske2data();
    const bool replaced = !data_object.open_report.findings.empty();
    // A failed save is reported, never passed over in silence.
    save_position(press);
    // Saved, the values the reading replaced are the file's: the panel judges them at once.
    if (replaced && data_object.open_report.findings.empty()) show_results();
}

// Preview and print take the inputs on screen, calculate them, then write the calculation.
void MainWindow::preview_action()
{
    end_focused_edit(this);
    maske2data();
    display_nachweise();
    data_object.Print_OliView();
}

void MainWindow::print_action()
{
    end_focused_edit(this);
    maske2data();
    display_nachweise();
    data_object.Print_OliPrint();
}

void MainWindow::calculate_action()
{
    end_focused_edit(this);
    display_nachweise();
}

// Exit keeps the settings and the inputs before the exit dialog asks what to do with them.
void MainWindow::exit_action()
{
    end_focused_edit(this);
    saveSettings();
    maske2data();
    exitDialog()->show();
    centre_on_window(exitDialog(), this);
}

// A dialog of its own window, built when first used with the window's stored font and background.
template <class Dialog>
Dialog* MainWindow::window_dialog(Dialog*& dialog)
{
    if (!dialog) {
        dialog = new Dialog();
        dialog->setWindowFlags(Qt::Window);
        adopt_window_settings(dialog, true);
        keep_wheel_to_focused_fields(dialog);
    }
    return dialog;
}

ExitDialog* MainWindow::exitDialog() { return window_dialog(exit_dialog); }

OptionsDialog* MainWindow::optionsDialog()
{
    if (options_dialog) return options_dialog;
    OptionsDialog* d = window_dialog(options_dialog);
    // Its font and colour buttons act on this window at once; the decimals it stores, on the loads table.
    const struct {
        QPushButton* button;
        void (MainWindow::*slot)();
    } buttons[] = {{d->pb_bildschirmfont, &MainWindow::set_application_font},
                   {d->pb_font_default, &MainWindow::set_application_default_font},
                   {d->pb_tabellenfont, &MainWindow::set_tabellen_font},
                   {d->pb_color_hintergrund, &MainWindow::set_application_color_background},
                   {d->pb_color_erg_ok, &MainWindow::set_application_color_ergwin_ok},
                   {d->pb_color_erg_fehler, &MainWindow::set_application_color_ergwin_fehler},
                   {d->pb_color_but, &MainWindow::set_application_color_buttonleiste},
                   {d->pb_color_header, &MainWindow::set_application_color_tabheader},
                   {d->pb_color_default, &MainWindow::set_application_default_color}};
    for (const auto& b : buttons) connect(b.button, &QAbstractButton::clicked, this, b.slot);
    connect(d, &OptionsDialog::force_decimals_changed, this, &MainWindow::set_tabelle_nachkomma);
    return d;
}

NA_SelectDialog* MainWindow::naSelectDialog()
{
    if (!na_dialog) {
        // A window of its own, owned by the main window so that it goes with it.
        na_dialog = new NA_SelectDialog();
        na_dialog->setParent(this, Qt::Window);
        connect(na_dialog, &NA_SelectDialog::naChanged, this, &MainWindow::na_select_click);
        keep_wheel_to_focused_fields(na_dialog);
        adopt_window_settings(na_dialog, false);
    }
    return na_dialog;
}

void MainWindow::adopt_window_settings(QWidget* dialog, bool background)
{
    if (all_widgets_font) {
        QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
        widgets.prepend(dialog);
        for (QWidget* w : widgets)
            if (!qobject_cast<QTableView*>(w) && w->objectName() != QLatin1String("pb_font_default"))
                w->setFont(*all_widgets_font);
    }
    if (background)
        dialog->setStyleSheet(dialog_style(color_background));
}

// The geometry rules and recalculation of the fields, and the loads' table.
void MainWindow::connect_geometry_rules()
{
    connect_fields(BindPhase::Rules);
    connect(tv_lasten, &QTableView::clicked, this, &MainWindow::last_click);
    connect(lasten_model, &QStandardItemModel::itemChanged, this, &MainWindow::update_last_kmod);
    connect(lasten_model, &QAbstractItemModel::rowsRemoved, this, [this] { recalculate_if_auto(); });
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    drop_focused_edit(this);
    QMainWindow::closeEvent(e);
}

// The window's own parts go before its fields: a field that loses the focus as it goes (an entry left
// unfinished when the program is asked to end) must take nothing and set off nothing of the window's. The
// parts' links among themselves stay, so that each goes as Qt takes them apart.
MainWindow::~MainWindow()
{
    drop_focused_edit(this);
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The help; settings, fonts and colours are in main_window_settings.cpp, the loads table in
// main_window_loads.cpp, the screw and rod arrangement in main_window_arrangement.cpp.

void MainWindow::show_helpview()
{
    Helpview("haupt");
}


// ---------------------------------------------------------------------------------------------
// Grade lists and tab copying

namespace {

// A list of the core's grade names; "---" where there is none to choose.
QStringList grade_list(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    if (list.isEmpty())
        list << QStringLiteral("---");
    return list;
}

} // namespace

void MainWindow::fill_cb_Holzguete_balken(int check)
{
    const int kind = holzart_index();
    const QStringList list = grade_list(beam_grade_names(kind));
    CalcBatch batch(*this);
    {
        // Refilling passes through empty and first items; the grade counts once, when it is set.
        const QSignalBlocker block(cb_holzguete);
        remember_grade_choice();
        cb_holzguete->clear();
        cb_holzguete->addItems(list);
        if (!restore_grade_choice(kind))
            cb_holzguete->setCurrentIndex(default_grade(kind));
    }
    if (check) {
        b_check_click();
        h_check_click();
    }
}

void MainWindow::fill_cb_Holzguete_balken()
{
    fill_cb_Holzguete_balken(1);
}

void MainWindow::fill_cb_Holzguete_laschen(int check)
{
    const int material = current_item_data(cob_mat_laschen).toInt();
    // The grade tables' own rows (all eight hardwood grades), so that the position in the list is the row.
    const QStringList list = grade_list(plate_grade_names(material));
    // The same material keeps its list and the grade chosen in it (an opened position's too).
    QStringList shown;
    for (int i = 0; i < cob_guete_laschen->count(); ++i)
        shown << cob_guete_laschen->itemText(i);
    if (shown != list) {
        cob_guete_laschen->clear();
        cob_guete_laschen->addItems(list);
        cob_guete_laschen->setCurrentIndex(default_grade(material));
    }
    sb_laschen_ftk->setEnabled(material == MAT_FREE);
    if (check)
        h_check_click();
}

void MainWindow::fill_cb_Holzguete_laschen()
{
    fill_cb_Holzguete_laschen(1);
}

void MainWindow::fill_ftk_laschen(int)
{
    derive_shown_values();
    h_check_click();
}

// The values the core derives from others, shown as it derives them. A file's other value was named
// by the core's reading when the file was opened; a change while editing shows in the field itself.
void MainWindow::derive_shown_values()
{
    // The plates' f_t,k is the core's; free material keeps what the field shows.
    const DerivedInputs x = form_derived();
    if (x.plate_ftk_known) {
        const QSignalBlocker block(sb_laschen_ftk);
        sb_laschen_ftk->setValue(x.ftk_laschen);
        data_object.ftk_laschen = sb_laschen_ftk->value();
    }
    // A circular opening is as long as it is deep: the core's a, where the field can hold it.
    const double a = x.a;
    if (x.circle_a && ed_Balken_a->value() != a && a >= ed_Balken_a->minimum() && a <= ed_Balken_a->maximum()) {
        const QSignalBlocker block(ed_Balken_a);
        ed_Balken_a->setValue(a);
        data_object.a = a;
    }
}

void MainWindow::copy_abmessungen_sys2verst()
{
    copy_dimensions(true);
}

void MainWindow::copy_abmessungen_verst2sys()
{
    copy_dimensions(false);
}

// The two tabs show the same dimensions and rule labels; the shown tab's are copied onto the other.
// The pairs of fields are the bindings' own: a row that only shows a member another row reads.
void MainWindow::copy_dimensions(bool to_reinforcement_tab)
{
    const std::vector<FieldBinding>& table = field_bindings();
    for (const FieldBinding& copy : table) {
        if (copy.to_data)
            continue;
        const auto read = std::find_if(table.begin(), table.end(), [&copy](const FieldBinding& f) {
            return f.to_data && std::strcmp(f.member, copy.member) == 0;
        });
        if (read == table.end())
            continue;
        auto* shown = qobject_cast<QDoubleSpinBox*>(read->widgets(*this).value(0));
        auto* other = qobject_cast<QDoubleSpinBox*>(copy.widgets(*this).value(0));
        if (!shown || !other)
            continue;
        (to_reinforcement_tab ? other : shown)->setValue((to_reinforcement_tab ? shown : other)->value());
    }
    copy_rule_labels(*this, to_reinforcement_tab);
}

void MainWindow::tab_changed(int index)
{
    if (index == 0)
        copy_abmessungen_verst2sys();
    else if (index == 1)
        copy_abmessungen_sys2verst();
}

// ---------------------------------------------------------------------------------------------
// Reinforcement arrangement checks

const TAVO52_DATA& MainWindow::form_data() const
{
    if (!form_scratch)
        form_scratch = std::make_unique<TAVO52_DATA>();
    TAVO52_DATA& scratch = *form_scratch;
    copy_derivation_inputs(data_object, scratch);
    // The bindings only read the widgets; the loads are the data object's (the loads table writes them).
    auto& self = const_cast<MainWindow&>(*this);
    for (const FieldBinding& f : field_bindings())
        if (f.to_data && std::strcmp(f.member, "lasten") != 0)
            f.to_data(self, scratch);
    return scratch;
}

// What the core derives and judges from the form, with the screws of table row trial_d_index in
// place of the chosen diameter when it is not negative. The data object is not written.
DerivedInputs MainWindow::form_derived(int trial_d_index) const
{
    return derive_inputs(form_data(), trial_d_index);
}

// ---------------------------------------------------------------------------------------------
// Opening type, reinforcement switch and the enabling of the actions

void MainWindow::h_check_click()
{
    // Copying the dimensions to the other tab changes its fields, which lands here again; the
    // outer run checks and calculates after the copy anyway.
    if (in_h_check)
        return;
    in_h_check = true;
    CalcBatch batch(*this);
    if (tabWidget->currentIndex() == 0)
        copy_abmessungen_sys2verst();
    else if (tabWidget->currentIndex() == 1)
        copy_abmessungen_verst2sys();
    // A circular opening is as long as it is deep: the core's a (none where the opening has no depth).
    const DerivedInputs x = form_derived();
    if (x.circle_a)
        ed_Balken_a->setValue(x.a);
    // The ranges that depend on the section follow it before the rules, the drawing and the
    // calculation read the values they may have moved.
    rod_length_range();
    l_schraube_check_click();
    b_check_click();
    apply_rules();
    plot_ansicht_gs();
    plot_ansicht_fit(true);
    in_h_check = false;
    if (action_cal_auto->isChecked())
        display_nachweise(1);
}

void MainWindow::recalculate_if_auto()
{
    if (action_cal_auto->isChecked())
        display_nachweise(1);
}

void MainWindow::end_calc_batch()
{
    if (--calc_batch > 0 || calc_pending < 0)
        return;
    const int mode = calc_pending;
    calc_pending = -1;
    display_nachweise(mode);
}

void MainWindow::queue_shrink()
{
    if (shrink_queued)
        return;
    shrink_queued = true;
    QTimer::singleShot(0, this, &MainWindow::shrink);
}

void MainWindow::typ_click()
{
    CalcBatch batch(*this);
    // The method admits unreinforced openings up to its service class limit only, under every set.
    const std::array<QRadioButton*, 3> nkl_buttons = {rb_Balken_NKL1, rb_Balken_NKL2, rb_Balken_NKL3};
    for (size_t k = 0; k < nkl_buttons.size(); ++k)
        nkl_buttons[k]->setText(QString::fromUtf8(service_class_choice_text(int(k) + 1).c_str()));
    const bool rect = rb_typ_durchbruch_recht->isChecked();
    const bool circle = rb_typ_durchbruch_kreis->isChecked();
    // A circular opening's a is its depth: neither tab's field takes another.
    ed_Balken_a->setEnabled(rect);
    ed_Balken_a_2->setEnabled(rect);
    QString suffix;
    bool known = true;
    if (!gb_Verstaerkung->isChecked())
        suffix = QString();
    else if (rb_verst_laschen->isChecked())
        suffix = QStringLiteral("vl");
    else if (rb_verst_gewindestangen->isChecked() && rb_oben_gs->isChecked())
        suffix = QStringLiteral("vgo");
    else if (rb_verst_gewindestangen->isChecked() && rb_unten_gs->isChecked())
        suffix = QStringLiteral("vgu");
    else if (rb_verst_schrauben->isChecked() && rb_oben_sc->isChecked())
        suffix = QStringLiteral("vso");
    else if (rb_verst_schrauben->isChecked() && rb_unten_sc->isChecked())
        suffix = QStringLiteral("vsu");
    else
        known = false;
    if (known && (rect || circle)) {
        const QPixmap pic(QStringLiteral(":/button/images/htbr_%1%2.png").arg(rect ? "r" : "k", suffix));
        lb_skizze->setPixmap(pic);
        lb_skizze_2->setPixmap(pic);
    }
    h_check_click();
    wd_Schub_kappa_kreis->setEnabled(circle && cb_Schub->isChecked());
    queue_shrink();
}

void MainWindow::set_schub_kappa_kreis()
{
    wd_Schub_kappa_kreis->setEnabled(rb_typ_durchbruch_kreis->isChecked() && cb_Schub->isChecked());
}

void MainWindow::verstaerkungs_typ_click()
{
    CalcBatch batch(*this);
    gb_laschen->setEnabled(rb_verst_laschen->isChecked());
    gb_stahlstab->setEnabled(rb_verst_gewindestangen->isChecked());
    gb_schraube->setEnabled(rb_verst_schrauben->isChecked());
    // typ_click's geometry check then fits the lengths and the count across the width.
    GS_le_scheck();
    typ_click();
    gb_Verstaerkung->setMinimumSize(0, 0);
    if (rb_verst_laschen->isChecked())
        fill_cb_Holzguete_laschen(1);
}

void MainWindow::verstaerkungs_click(bool)
{
    CalcBatch batch(*this);
    if (gb_Verstaerkung->isChecked()) {
        verstaerkungs_typ_click();
        gb_querschnitt_2->setStyleSheet(QStringLiteral("QGroupBox::title{ color: black }"));
        typ_click();
    } else {
        gb_querschnitt_2->setStyleSheet(QStringLiteral("QGroupBox::title{ color: gray }"));
        gb_laschen->setEnabled(false);
        gb_stahlstab->setEnabled(false);
        gb_schraube->setEnabled(false);
        typ_click();
    }
}

void MainWindow::na_select_click()
{
    cur_ec5_params = nad_part_ec5();
    hint_inputs_shown.clear();
    // The classes offered and the k_mod cells follow the set's country.
    QAbstractItemDelegate* classes = tv_lasten->itemDelegateForColumn(LOADS_COLUMN_CLASS);
    tv_lasten->setItemDelegateForColumn(LOADS_COLUMN_CLASS, new tv_ComboBoxDelegate(this, ec5_names_country() ? 2 : 1));
    if (classes)
        classes->deleteLater();
    update_kmod_column();
    // Results of the set before are no results of this one.
    note_input_change();
    // The rules and the results follow the set; calculates when automatic.
    typ_click();
}

void MainWindow::shrink()
{
    shrink_queued = false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    plot_ansicht_fit(true);
    resize(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Calculate and the results panel

void MainWindow::display_nachweise(int mode)
{
    if (calc_batch > 0) {
        calc_pending = std::max(calc_pending, mode);
        return;
    }
    // An unreinforced opening in solid timber is a violated rule (apply_rules): it disables calculating
    // and is named on the wood kind and in the status line, not in a notice at every edit.
    if (gb_Verstaerkung->isChecked() && rb_verst_schrauben->isChecked() &&
        (schraube_passt == 0 || ed_Verst_n_SC->value() <= 0))
        return;
    // Rods that do not fit across the width are no arrangement either.
    if (gb_Verstaerkung->isChecked() && rb_verst_gewindestangen->isChecked() && schraube_passt == 0)
        return;
    maske2data();
    // An opening check that could not run leaves its row out of the list; the panel names it.
    if (mode == 1 && actionCalculation->isEnabled()) {
        clear_upper_vector_state();   // the last repaint's
        data_object.cal_nachweise();
        ++calc_count;
        calc_gen = input_gen;
    }
    show_results();
}

void MainWindow::display_nachweise()
{
    display_nachweise(1);
}

void MainWindow::display_nachweise_checkauto(int)
{
    display_nachweise(action_cal_auto->isChecked() ? 1 : 0);
}

void MainWindow::display_nachweise_checkauto()
{
    display_nachweise_checkauto(1);
}
