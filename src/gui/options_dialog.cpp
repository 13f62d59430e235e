/*
 * Builds the "Einstellungen" dialog and moves print and display options between its widgets and
 * the shared data_object. Widgets are tied to options only by object name: each_option walks the
 * position field declaration and, for each field that names an option widget, finds the child of
 * that name and hands both to a callback. The constructor uses it to apply each declared range and
 * precision, then init_input fills the widgets from data_object. OK runs storedata, which writes
 * them back through the field's member pointers; Cancel stores nothing, so data_object keeps its
 * values.
 */
#include "gui/options_dialog.h"
#include "core/position_fields.h"
#include "core/tavo52_data.h"
#include "gui/panel_resources.h"
#include "gui/quor_spinbox.h"
#include "platform/env/vyk_help.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Every widget gets its object name here, and that name is the only link each_option has to the
// declaration, so renaming a widget unlinks its option without any error.
template <typename T>
T* make(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFont(QFont(QStringLiteral("Arial"), 10));
    return w;
}

// Makes a QUORSpinBox for a size in centimetres and tags it with the field text as its "feldname"
// property.
QDoubleSpinBox* size_field(QWidget* parent, const char* name, const char* field)
{
    auto* sb = make<QUORSpinBox>(parent, name);
    sb->setProperty("feldname", QString::fromUtf8(field));
    return sb;
}

// Each print option the declaration shows in this dialog, with its widget.
template <class Fn>
void each_option(QDialog& dialog, Fn fn)
{
    // A declared widget name with no child of that name is skipped silently, as are fields without
    // an option widget; findChild also finds hidden widgets, so cb_ausfuehrlich still takes part.
    for (const PositionField& f : position_fields())
        if (f.option_widget)
            if (QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(f.option_widget))) fn(f, w);
}

} // namespace

void Ui_OptionsDialog::setupUi(QDialog* dialog)
{
    panel_init_resources();
    dialog->setObjectName(QStringLiteral("OptionsDialog"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(333, 558);
    dialog->setFont(QFont(QStringLiteral("Arial"), 10));
    dialog->setStyleSheet(QStringLiteral(
        "QDialog {background-color: #FEFCF0;}\n"
        "QPushButton:hover {background-color: #D8D8D8; border-top: 3px solid #D8D8D8; "
        "border-bottom: 3px solid #D8D8D8; border-radius: 1px;}\n"));

    auto* outer = new QVBoxLayout(dialog);
    Frameopt = make<QFrame>(dialog, "Frameopt");
    Frameopt->setFrameShape(QFrame::StyledPanel);
    Frameopt->setStyleSheet(QStringLiteral("background-color: white;"));
    auto* frameLayout = new QVBoxLayout(Frameopt);

    groupBox_14 = make<QGroupBox>(Frameopt, "groupBox_14");
    groupBox_14->setStyleSheet(QStringLiteral("background-color: white;"));
    auto* printLayout = new QVBoxLayout(groupBox_14);
    gb_grafik = make<QGroupBox>(groupBox_14, "gb_grafik");
    // Checkable, the group box is itself an on/off option: its checked state is stored as 0 or 1,
    // and unchecking it disables the width, height and scale widgets inside.
    gb_grafik->setCheckable(true);
    gb_grafik->setChecked(true);
    gb_grafik->setFlat(true);
    gb_grafik->setAlignment(Qt::AlignLeft);
    auto* grid = new QGridLayout(gb_grafik);
    label_24 = make<QLabel>(gb_grafik, "label_24");
    label_25 = make<QLabel>(gb_grafik, "label_25");
    cb_masstab_optimal = make<QCheckBox>(gb_grafik, "cb_masstab_optimal");
    sb_graf_breite = size_field(gb_grafik, "sb_graf_breite", "Breite [cm]");
    sb_graf_hoehe = size_field(gb_grafik, "sb_graf_hoehe", "Höhe [cm]");
    grid->addWidget(label_24, 0, 1);
    grid->addWidget(label_25, 0, 2);
    grid->addWidget(cb_masstab_optimal, 1, 0);
    grid->addWidget(sb_graf_breite, 1, 1);
    grid->addWidget(sb_graf_hoehe, 1, 2);
    printLayout->addWidget(gb_grafik);
    cb_ausfuehrlich = make<QCheckBox>(groupBox_14, "cb_ausfuehrlich");
    printLayout->addWidget(cb_ausfuehrlich);
    frameLayout->addWidget(groupBox_14);

    groupBox_17 = make<QGroupBox>(Frameopt, "groupBox_17");
    groupBox_17->setStyleSheet(QStringLiteral("background-color: white;"));
    groupBox_17->setFlat(false);
    auto* screenLayout = new QVBoxLayout(groupBox_17);
    pb_bildschirmfont = make<QPushButton>(groupBox_17, "pb_bildschirmfont");
    pb_tabellenfont = make<QPushButton>(groupBox_17, "pb_tabellenfont");
    pb_font_default = make<QPushButton>(groupBox_17, "pb_font_default");
    pb_color_hintergrund = make<QPushButton>(groupBox_17, "pb_color_hintergrund");
    pb_color_erg_ok = make<QPushButton>(groupBox_17, "pb_color_erg_ok");
    pb_color_erg_fehler = make<QPushButton>(groupBox_17, "pb_color_erg_fehler");
    pb_color_but = make<QPushButton>(groupBox_17, "pb_color_but");
    pb_color_header = make<QPushButton>(groupBox_17, "pb_color_header");
    pb_color_default = make<QPushButton>(groupBox_17, "pb_color_default");
    for (QPushButton* b : {pb_bildschirmfont, pb_tabellenfont, pb_font_default, pb_color_hintergrund, pb_color_erg_ok,
                           pb_color_erg_fehler, pb_color_but, pb_color_header, pb_color_default})
        screenLayout->addWidget(b);
    auto* nkRow = new QHBoxLayout;
    label = make<QLabel>(groupBox_17, "label");
    // Its range is the declaration's, as every option's (the dialog's constructor).
    sb_nk_sni = make<QUORIntSpinBox>(groupBox_17, "sb_nk_sni");
    sb_nk_sni->setProperty("feldname", QStringLiteral("Nachkommastellen"));
    nkRow->addWidget(label);
    nkRow->addWidget(sb_nk_sni);
    nkRow->addStretch(1);
    screenLayout->addLayout(nkRow);
    frameLayout->addWidget(groupBox_17);
    frameLayout->addStretch(1);
    outer->addWidget(Frameopt);

    buttonBox = make<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttonBox->button(QDialogButtonBox::Ok)->setIcon(QIcon(QStringLiteral(":/buttonbox/images/quor_ok.ico")));
    buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/buttonbox/images/quor_abbruch.ico")));
    buttonBox->button(QDialogButtonBox::Help)->setIcon(QIcon(QStringLiteral(":/buttonbox/images/quor_hilfe.ico")));
    outer->addWidget(buttonBox);

    retranslateUi(dialog);
    // OK both closes the dialog here and runs storedata through the constructor's later
    // connection; accept is connected first, so it runs first.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_OptionsDialog::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("OptionsDialog", text); };
    dialog->setWindowTitle(tr("Einstellungen"));
    groupBox_14->setTitle(tr("Druckeinstellungen"));
    gb_grafik->setTitle(tr("Grafik drucken"));
    label_24->setText(tr("Breite [cm]"));
    label_25->setText(tr("Höhe [cm]"));
    cb_masstab_optimal->setText(tr("Maßstab optimal"));
    cb_ausfuehrlich->setText(tr("Ergebnisprotokoll ausführlich"));
    groupBox_17->setTitle(tr("Bildschirmeinstellungen"));
    pb_bildschirmfont->setText(tr("Textfont"));
    pb_tabellenfont->setText(tr("Tabellenfont"));
    pb_font_default->setText(tr("Standardfonts wiederherstellen"));
    pb_color_hintergrund->setText(tr("&Farbe Fensterhintergrund"));
    pb_color_erg_ok->setText(tr("Farbe Ergebnisfenster OK"));
    pb_color_erg_fehler->setText(tr("Farbe Ergebnisfenster Fehler"));
    pb_color_but->setText(tr("Farbe Buttonleiste"));
    pb_color_header->setText(tr("Farbe Tabellenköpfe"));
    pb_color_default->setText(QStringLiteral("Standardfarben wiederherstellen"));
    label->setText(tr("Nachkommastellen\nin Schnittgrößenabelle"));
}

OptionsDialog::OptionsDialog() : QDialog(nullptr)
{
    setupUi(this);
    // The declaration's range and decimals (a drawing frame of at least PLOT_SIZE_MIN cm, so that the
    // print's scale search finds a scale).
    each_option(*this, [](const PositionField& f, QWidget* w) {
        // Fields without a declared range keep the spin box's Qt default range, 0 to 99 for
        // integers and 0 to 99.99 for doubles.
        if (!f.ranged) return;
        if (auto* sb = qobject_cast<QDoubleSpinBox*>(w)) {
            // Decimals come before the range because QDoubleSpinBox rounds its bounds to the
            // current decimals; a negative count keeps the widget's own.
            if (f.decimals >= 0) sb->setDecimals(f.decimals);
            // A step moves the last decimal the option holds.
            if (auto* quor = qobject_cast<QUORSpinBox*>(sb)) quor->setStepDecimals(sb->decimals());
            sb->setRange(f.lo, f.hi);
        } else if (auto* ib = qobject_cast<QSpinBox*>(w)) {
            // The double bounds are cut toward zero for the integer box, so 0.5 to 9.9 becomes 0
            // to 9.
            ib->setRange(int(f.lo), int(f.hi));
        }
    });
    // Hidden only: if the declaration names it, its option still passes through init_input and
    // storedata, so OK writes back the value the dialog last loaded.
    cb_ausfuehrlich->hide();
    // Values are loaded only after the ranges, since setValue clamps to the range in force: a
    // width of 150 loaded under the default 99.99 maximum would stay 99.99.
    init_input();
    // The three standard buttons show only their icons, flat, at 30 by 28 pixels.
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help}) {
        QPushButton* b = buttonBox->button(which);
        b->setText(QString());
        b->setFlat(true);
        b->setIconSize(QSize(30, 28));
    }
    connect(buttonBox, &QDialogButtonBox::accepted, this, &OptionsDialog::storedata);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &OptionsDialog::show_helpview);
}

OptionsDialog::~OptionsDialog() = default;

// The window that builds the dialog connects its font and colour buttons and its decimals.
void OptionsDialog::show_options() { show(); }

void OptionsDialog::storedata()
{
    // The old count is taken before the loop, which overwrites nk_sni when the declaration ties it
    // to sb_nk_sni.
    const int nk_sni = data_object.nk_sni;
    each_option(*this, [](const PositionField& f, QWidget* w) {
        TAVO52_DATA& d = data_object;
        // Double spin boxes fill the field's double member; every other kind fills its int member,
        // so a declared field must name the member that matches its widget. Checked boxes store 1,
        // unchecked ones 0.
        if (auto* sb = qobject_cast<QDoubleSpinBox*>(w)) d.*f.d = sb->value();
        else if (auto* ib = qobject_cast<QSpinBox*>(w)) d.*f.i = ib->value();
        else if (auto* gb = qobject_cast<QGroupBox*>(w)) d.*f.i = gb->isChecked() ? 1 : 0;
        else if (auto* cb = qobject_cast<QAbstractButton*>(w)) d.*f.i = cb->isChecked() ? 1 : 0;
    });
    // Only a changed number of decimals formats the loads table anew.
    if (data_object.nk_sni != nk_sni) emit force_decimals_changed();
}

// The reverse of storedata, with the same order of type tests; any nonzero int counts as checked,
// so a 2 in the data shows a ticked box and a later OK stores 1.
void OptionsDialog::init_input()
{
    each_option(*this, [](const PositionField& f, QWidget* w) {
        const TAVO52_DATA& d = data_object;
        if (auto* sb = qobject_cast<QDoubleSpinBox*>(w)) sb->setValue(d.*f.d);
        else if (auto* ib = qobject_cast<QSpinBox*>(w)) ib->setValue(d.*f.i);
        else if (auto* gb = qobject_cast<QGroupBox*>(w)) gb->setChecked(d.*f.i != 0);
        else if (auto* cb = qobject_cast<QAbstractButton*>(w)) cb->setChecked(d.*f.i != 0);
    });
}

// The help page is chosen by the key "optionen"; the dialog's values are not touched.
void OptionsDialog::show_helpview()
{
    Helpview("optionen");
}
