// Numbers typed into the window's fields and the loads table's cells: each is taken as typed (a force
// to the 0.001 kN a file holds) or refused with a message that names the field and the numbers it
// takes; the input keeps its value.
#include "gui/loads_delegates.h"
#include "gui/options_dialog.h"
#include "gui/quor_spinbox.h"
#include "platform/env/qt_message_box.h"
#include "window_fixture.h"
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

class WindowNumbers : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->verstaerkt = 1;
        d->verst_typ = 0;
        d->mat_laschen = 14;   // free material: f_t,k is typed
        d->ftk_laschen = 10.0;
        d->t_r = 4.0;
        LoadRow free_row;
        free_row.name = QStringLiteral("frei");
        free_row.kled = 8;
        free_row.kmod = 0.9;
        free_row.v_l = 31.5;
        d->lasten = {free_row};
        open(*d);
        calllog::clear();
    }

    // The messages about refused entries since the last call.
    std::vector<std::string> refusals()
    {
        std::vector<std::string> found;
        for (const std::string& e : calllog::entries())
            if (e.rfind("QMessageBox: Eingabe nicht übernommen: ", 0) == 0)
                found.push_back(e.substr(std::string("QMessageBox: Eingabe nicht übernommen: ").size()));
        calllog::clear();
        return found;
    }

};

struct Entry {
    const char* typed;
    double value;         // afterwards: the typed number, or the value before when refused
    const char* message;  // the refusal, empty when taken
};

} // namespace

TEST_F(WindowNumbers, FieldsTakeTheNumberTypedOrNameWhatTheyTake)
{
    struct Field {
        const char* name;
        std::vector<Entry> entries;
    };
    const Field fields[] = {
        // Lengths hold tenths of a millimetre.
        {"ed_Balken_h",
         {{"12,5", 240,
           "h [mm]: \"12,5\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von 60 bis 9999 mit höchstens "
           "einer Nachkommastelle."},
          {"260,55", 240,
           "h [mm]: \"260,55\" hat mehr als eine Nachkommastelle.\nErlaubt sind Zahlen von 60 bis 9999 mit höchstens "
           "einer Nachkommastelle."},
          {"99999999", 240,
           "h [mm]: \"99999999\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von 60 bis 9999 mit "
           "höchstens einer Nachkommastelle."},
          {"3e2", 300, ""},
          {"260.5", 260.5, ""},
          {"2,6e2", 260, ""}}},
        {"ed_Balken_b",
         {{"20", 120,
           "b [mm]: \"20\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von 40 bis 999 mit höchstens "
           "einer Nachkommastelle."},
          {"999,1", 120,
           "b [mm]: \"999,1\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von 40 bis 999 mit höchstens "
           "einer Nachkommastelle."},
          {"b1", 120, "b [mm]: \"b1\" ist keine Zahl.\nErlaubt sind Zahlen von 40 bis 999 mit höchstens einer Nachkommastelle."},
          {"140", 140, ""}}},
        {"ed_Verst_tr",
         {{"4,5", 4.5, ""},
          {"1.5e1", 15, ""},
          {"4,25", 15,
           "Dicke t_r [mm]: \"4,25\" hat mehr als eine Nachkommastelle.\nErlaubt sind Zahlen von 1 bis 900 mit "
           "höchstens einer Nachkommastelle."}}},
        {"sb_laschen_ftk",
         {{"12,5", 12.5, ""},
          {"1e6", 12.5,
           "f_t,k [N/mm²]: \"1e6\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von 0.01 bis 99.99 "
           "mit höchstens 2 Nachkommastellen."}}},
    };
    for (const Field& f : fields) {
        auto* box = find<QAbstractSpinBox>(f.name);
        for (const Entry& e : f.entries) {
            type_into(box, QString::fromUtf8(e.typed));
            const double value = box->property("value").toDouble();
            EXPECT_EQ(value, e.value) << f.name << " " << e.typed;
            const std::vector<std::string> found = refusals();
            if (*e.message) {
                ASSERT_EQ(found.size(), 1u) << f.name << " " << e.typed;
                EXPECT_EQ(found[0], e.message);
            } else {
                EXPECT_TRUE(found.empty()) << f.name << " " << e.typed << ": " << found[0];
            }
        }
    }
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
        const auto box = qt_make_message_box(QMessageBox::Warning, QString::fromUtf8("Eingabe nicht übernommen"),
                                             QString::fromUtf8(fields[0].entries[0].message), QMessageBox::Ok);
        box->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_refusal.png"));
        w->tabWidget->setCurrentIndex(1);
        w->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_reinforcement.png"));
    }
    // What the fields show reaches the data object unchanged.
    w->maske2data();
    EXPECT_EQ(data_object.h, 260);   // the last taken: 2,6e2 after 260.5
    EXPECT_EQ(data_object.b, 140);
    EXPECT_EQ(data_object.t_r, 15);
    EXPECT_EQ(data_object.ftk_laschen, 12.5);
}

// l_e takes tenths of a millimetre between the rule's least length and h; below it is refused with
// that range rather than put back silently.
TEST_F(WindowNumbers, RodLengthBelowItsLeastIsNamedWithTheRange)
{
    click(w->rb_verst_gewindestangen);
    auto* le = w->ed_GS_le;
    const double lo = le->minimum(), hi = le->maximum();
    ASSERT_LT(lo, hi);
    le->setValue(hi);
    calllog::clear();
    const QString below = QString::number(lo - 0.1, 'f', 1);
    type_into(le, below);
    EXPECT_EQ(le->value(), hi);
    const std::vector<std::string> found = refusals();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "l_e [mm]: \"" + below.toStdString() +
                            "\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind Zahlen von " +
                            plain_number_text(lo, 1).toStdString() + " bis " + plain_number_text(hi, 1).toStdString() +
                            " mit höchstens einer Nachkommastelle.");
    type_into(le, QString::number(lo, 'f', 1));
    EXPECT_EQ(le->value(), lo);
}

TEST_F(WindowNumbers, LoadCellsTakeTheNumberTypedOrNameWhatTheyTake)
{
    struct Cell {
        int column;
        const char* allowed;   // the end of every refusal of the cell
        std::vector<Entry> entries;
    };
    const char* forces = "\nErlaubt sind Zahlen von -9999 bis 9999.";
    // k_mod of a "frei" row: any positive number, however written, taken as a file's is: above the bound of
    // NKL 1 (1.1, EN 1995-1-1 Table 3.1), whatever its size, the bound; finer than the cell's three decimals
    // taken down to them, at least 0.001; each named apart.
    const char* kmod_range = u8"\nErlaubt sind positive Zahlen; ein k_mod frei über 1.1 wird als 1.1 übernommen (höchstens "
                             u8"1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1)), einer mit mehr als 3 Nachkommastellen auf 3 "
                             u8"abgerundet, mindestens 0.001.";
    const Cell cells[] = {
        {2, forces,
         {{"1e6", 31.5, "V_d links [kN]: \"1e6\" liegt außerhalb des erlaubten Bereichs."},
          {"99999999", 31.5, "V_d links [kN]: \"99999999\" liegt außerhalb des erlaubten Bereichs."},
          {"3x", 31.5, "V_d links [kN]: \"3x\" ist keine Zahl."},
          {"1,5e3", 1500, ""},
          {"12,345", 12.345, ""},
          // A cell holds a force as a file's reading does, to 0.001 kN.
          {"5,0004", 5.0, ""},
          {"12,3456", 12.346, ""},
          {"-0,0004", 0.0, ""},
          {"-0.5", -0.5, ""}}},
        {6, forces, {{"-9999", -9999, ""}, {"-10000", -9999, "M_d rechts [kNm]: \"-10000\" liegt außerhalb des erlaubten Bereichs."}}},
        {8, kmod_range,
         {{"2,5", 1.1, ""},
          {"0,85", 0.85, ""},
          {"1,10", 1.1, ""},
          {"1,11", 1.1, ""},
          {"1e9", 1.1, ""},
          {"0", 1.1, "k_mod: \"0\" liegt außerhalb des erlaubten Bereichs."},
          {"-0,5", 1.1, "k_mod: \"-0,5\" liegt außerhalb des erlaubten Bereichs."},
          {"0,0009", 0.001, ""},
          {"0,8555", 0.855, ""},
          {"1.1000001", 1.1, ""},
          {"1e400", 1.1, ""},
          {"0.7555", 0.755, ""},
          {"1e-400", 0.001, ""},
          {"0,001", 0.001, ""},
          {"0,85", 0.85, ""}}},
    };
    for (const Cell& c : cells)
        for (const Entry& e : c.entries) {
            type_into_cell(0, c.column, QString::fromUtf8(e.typed));
            EXPECT_EQ(cell_value(0, c.column), e.value) << e.typed;   // the number typed, forces to 0.001 kN
            const std::vector<std::string> found = refusals();
            if (*e.message) {
                ASSERT_EQ(found.size(), 1u) << e.typed;
                EXPECT_EQ(found[0], std::string(e.message) + c.allowed);
            } else {
                EXPECT_TRUE(found.empty()) << e.typed;
            }
        }
    w->maske2data();
    EXPECT_DOUBLE_EQ(data_object.lasten[0].v_l, -0.5);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].m_r, -9999);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].kmod, 0.85);
}

// A free k_mod is at most what EN 1995-1-1 Table 3.1 gives the beam in its service class: 1.1 in NKL 1
// and 2, 0.9 in NKL 3. One above it, typed or left standing when the class becomes 3, is taken as 0.9 and
// named; the cell shows the value the calculation takes.
TEST_F(WindowNumbers, AFreeKmodIsBoundedByTheServiceClass)
{
    const std::string rule = u8"\n(k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1))";
    type_into_cell(0, 8, QStringLiteral("1,1"));
    EXPECT_EQ(cell_value(0, 8), 1.1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calllog::contains("Wert angepasst"));
    w->rb_Balken_NKL3->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(cell_value(0, 8), 0.9);
    EXPECT_TRUE(calllog::contains(u8"QMessageBox: Wert angepasst: Last 1 \"frei\": k_mod 1.1 übernommen als 0.9" + rule));
    // Typed above the bound, whatever its size: taken as 0.9 and named with the bound of NKL 3.
    for (const auto& typed : std::vector<std::pair<const char*, const char*>>{{"1,1", "1.1"}, {"0,95", "0.95"}, {"1,2", "1.2"}, {"5", "5"}}) {
        calllog::clear();
        type_into_cell(0, 8, QString::fromUtf8(typed.first));
        QCoreApplication::processEvents();
        EXPECT_EQ(cell_value(0, 8), 0.9) << typed.first;
        EXPECT_TRUE(calllog::contains(u8"k_mod " + std::string(typed.second) + u8" übernommen als 0.9" + rule)) << typed.first;
        EXPECT_TRUE(refusals().empty()) << typed.first;
    }
    // A refusal names the bound that applies, 0.9 in NKL 3, not the 1.1 of the other classes.
    calllog::clear();
    type_into_cell(0, 8, QStringLiteral("0"));
    const std::vector<std::string> refused = refusals();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], u8"k_mod: \"0\" liegt außerhalb des erlaubten Bereichs.\nErlaubt sind positive Zahlen; ein k_mod "
                          u8"frei über 0.9 wird als 0.9 übernommen (höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1)), "
                          u8"einer mit mehr als 3 Nachkommastellen auf 3 abgerundet, mindestens 0.001.");
    w->maske2data();
    EXPECT_EQ(data_object.lasten[0].kmod, 0.9);
    calllog::clear();
    type_into_cell(0, 8, QStringLiteral("0,85"));
    QCoreApplication::processEvents();
    EXPECT_EQ(cell_value(0, 8), 0.85);
    EXPECT_FALSE(calllog::contains("Wert angepasst"));
    w->rb_Balken_NKL2->click();
    type_into_cell(0, 8, QStringLiteral("1,1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(cell_value(0, 8), 1.1);
    EXPECT_FALSE(calllog::contains("Wert angepasst"));
    w->maske2data();
    EXPECT_EQ(data_object.lasten[0].kmod, 1.1);
}

TEST_F(WindowNumbers, OptionsTakeTheNumberTypedOrNameWhatTheyTake)
{
    OptionsDialog* options = w->optionsDialog();
    options->show_options();
    auto* width = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_graf_breite"));
    auto* decimals = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_nk_sni"));
    type_into(width, QStringLiteral("12,5"));
    type_into(decimals, QStringLiteral("3"));
    EXPECT_TRUE(refusals().empty());
    type_into(decimals, QStringLiteral("2147483647"));
    type_into(width, QStringLiteral("0"));
    const std::vector<std::string> found = refusals();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "Nachkommastellen: \"2147483647\" liegt außerhalb des erlaubten Bereichs.\n"
                        "Erlaubt sind ganze Zahlen von 0 bis 3.");
    EXPECT_EQ(found[1], "Breite [cm]: \"0\" liegt außerhalb des erlaubten Bereichs.\n"
                        "Erlaubt sind Zahlen von 1 bis 99.99 mit höchstens 2 Nachkommastellen.");
    options->storedata();
    EXPECT_EQ(data_object.graf_breite, 12.5);
    EXPECT_EQ(data_object.nk_sni, 3);
    options->hide();
}

// With more decimals the force columns widen, and a longer number typed or set later widens its
// column too: every cell's text fits its column.
TEST_F(WindowNumbers, ForceColumnsFitTheirNumbers)
{
    w->tabWidget->setCurrentIndex(2);
    QTableView* tv = w->tv_lasten;
    const auto expect_fitting = [&](const std::string& what) {
        QCoreApplication::processEvents();
        for (int c = 1; c <= 6; ++c) {
            auto* delegate = static_cast<SpinBoxDelegate*>(tv->itemDelegateForColumn(c));
            QStyleOptionViewItem option;
            option.initFrom(tv->viewport());
            option.font = tv->font();
            const QModelIndex index = tv->model()->index(0, c);
            EXPECT_GE(tv->columnWidth(c), delegate->sizeHint(option, index).width()) << what << " column " << c;
        }
    };
    for (int decimals : {3, 4, 0, 3}) {
        data_object.nk_sni = decimals;
        w->set_tabelle_nachkomma();
        expect_fitting("decimals " + std::to_string(decimals));
    }
    type_into_cell(0, 2, QStringLiteral("-3123,456"));
    expect_fitting("typed");
    w->loads_model()->item(0, 5)->setData(-9876.5, Qt::EditRole);
    expect_fitting("set");
    calllog::push_answer(16);   // the font choice answers 16 points
    w->set_tabellen_font();
    ASSERT_EQ(tv->font().pointSize(), 16);
    expect_fitting("larger table font");
    w->set_application_default_font();
    expect_fitting("default font");
    data_object.nk_sni = FORCE_DECIMALS_MAX;
    w->set_tabelle_nachkomma();
    expect_fitting("default font, most decimals");
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT"))
        tv->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_loads.png"));
}

// A free k_mod typed as a file may hold it is taken as the file's is, and named with the text typed: above
// the bound of NKL 1 (1.1, EN 1995-1-1 Table 3.1) in any spelling the bound, finer than three decimals taken
// down to them (the smaller resistance), never below 0.001. The calculation and a save take what the cell
// holds.
TEST_F(WindowNumbers, ATypedFreeKmodIsTakenAsAFilesIsAndNamed)
{
    const std::string bound = u8"\n(k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1))";
    const std::string down = u8"\n(k_mod frei auf 3 Nachkommastellen abgerundet, mindestens 0.001)";
    const std::string raised = u8"\n(k_mod frei auf den kleinsten Wert 0.001 angehoben)";
    const auto said = [] {
        std::string all;
        for (const std::string& e : calllog::entries()) all += e + "\n";
        return all;
    };
    const struct {
        const char* typed;
        double held;
        std::string named;   // after "Wert angepasst: Last 1 "frei": "
    } cases[] = {
        {"1.1000001", 1.1, u8"k_mod 1.1000001 übernommen als 1.1" + bound},
        {"1e400", 1.1, u8"k_mod 1e400 übernommen als 1.1" + bound},
        {"0.7555", 0.755, u8"k_mod 0.7555 übernommen als 0.755" + down},
        {"0,0015", 0.001, u8"k_mod 0.0015 übernommen als 0.001" + down},
        {"0.0001", 0.001, u8"k_mod 0.0001 übernommen als 0.001" + raised},
        {"0.755", 0.755, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        calllog::clear();
        type_into_cell(0, 8, QString::fromUtf8(c.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(cell_value(0, 8), c.held);
        if (c.named.empty()) {
            EXPECT_FALSE(calllog::contains("Wert angepasst"));
        } else {
            EXPECT_TRUE(calllog::contains(u8"QMessageBox: Wert angepasst: Last 1 \"frei\": " + c.named)) << said();
        }
        EXPECT_TRUE(refusals().empty());
        w->maske2data();
        EXPECT_EQ(data_object.lasten[0].kmod, c.held);
    }
    // Typed and then stepped up with the arrow key: the step goes on from what was typed to the next
    // thousandth, which the field shows and the cell takes as it is; nothing is named.
    {
        calllog::clear();
        type_into_cell(0, 8, QStringLiteral("0.7555"), Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_EQ(cell_value(0, 8), 0.756);
        EXPECT_FALSE(calllog::contains("Wert angepasst")) << said();
        type_into_cell(0, 8, QStringLiteral("0.755"));
    }
    // Saved, the file holds the k_mod the cell holds.
    w->actionDaten_sichern->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(testutil::read_file(inp_path).find(" 8 0.755\n"), std::string::npos);
}

namespace {

// One move of a user's on a number field: a key (with its modifiers) or notches of the mouse wheel.
struct Move {
    Qt::Key key;
    int notches;   // of the wheel, up positive; a key when 0
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
const Move kUp{Qt::Key_Up, 0}, kDown{Qt::Key_Down, 0}, kPageUp{Qt::Key_PageUp, 0}, kPageDown{Qt::Key_PageDown, 0},
    kWheelUp{Qt::Key_unknown, 1}, kWheelDown{Qt::Key_unknown, -1}, kCtrlWheelUp{Qt::Key_unknown, 1, Qt::ControlModifier};

// A key goes to the field that has the focus; the wheel to the field the mouse rests on (a user's wheel over
// its line edit is passed on to the spin box; a sent one is not passed on, so it goes to the box itself).
void make_move(QAbstractSpinBox* box, const Move& m)
{
    if (m.notches == 0) {
        QTest::keyClick(box, m.key, m.modifiers);
        return;
    }
    const QPoint at = box->rect().center();
    QTest::mouseMove(box, at);
    QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, 120 * m.notches), Qt::NoButton,
                      m.modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

} // namespace

// A step of the arrow keys, PageUp/PageDown (ten steps) or the wheel moves a loads cell by one unit of the
// last decimal it shows, onto a number of those decimals: a free k_mod by 0.001, never below 0.001 nor above
// the service class's bound (1.1 in NKL 1, EN 1995-1-1 Table 3.1), a force by the table's last decimal
// (0.01 kN with two, 0.001 kN with three). A step from a typed value goes on from it. The cell holds and shows
// the stepped number, the calculation and a save take it, and no message names a number nobody typed or saw.
TEST_F(WindowNumbers, AStepMovesALoadsCellByItsLastDecimal)
{
    QTableView* tv = w->tv_lasten;
    const auto shown = [&](int column) {
        auto* delegate = static_cast<SpinBoxDelegate*>(tv->itemDelegateForColumn(column));
        return delegate->displayText(tv->model()->index(0, column).data(Qt::DisplayRole), QLocale()).toStdString();
    };
    const struct {
        int column;
        const char* typed;   // before the moves, none where empty
        std::vector<Move> moves;
        double held;
        const char* shown;
    } cases[] = {
        // k_mod, three decimals; the row's k_mod is 0.9.
        {8, "", {kUp}, 0.901, "0.901"},
        {8, "", {kDown, kDown, kDown}, 0.898, "0.898"},
        {8, "", {kPageUp}, 0.908, "0.908"},
        {8, "", {kWheelUp, kWheelUp}, 0.91, "0.910"},
        {8, "", {kCtrlWheelUp}, 0.92, "0.920"},
        // A hundred thousandths are a tenth: 0.7 + 100 × 0.001 is the double nearest 0.8, no sum's error.
        {8, "0,7", std::vector<Move>(100, kUp), 0.8, "0.800"},
        // At the least k_mod, down stays there; at the bound, up stays there.
        {8, "0,002", {kDown, kDown, kDown}, 0.001, "0.001"},
        // 1.005 is 1004.9999999999999 thousandths as a double: still 1.005, whose next is 1.006.
        {8, "1,005", {kUp}, 1.006, "1.006"},
        {8, "1,095", {kUp, kUp, kWheelUp, kPageUp}, 1.1, "1.100"},
        {8, "", {kDown}, 1.099, "1.099"},
        // Typed between two thousandths, a step goes to the next in its direction.
        {8, "0,7555", {kUp}, 0.756, "0.756"},
        {8, "0.7555", {kDown}, 0.755, "0.755"},
        // Typed above the bound, a step down brings it to the bound the cell would take.
        {8, "5", {kDown}, 1.1, "1.100"},
        // V_d at the left edge, 31.5 kN, two decimals shown.
        {2, "", {kUp}, 31.51, "31.51"},
        {2, "", {kPageDown}, 31.41, "31.41"},
        {2, "", {kWheelDown}, 31.4, "31.40"},
        {2, "-0,004", {kUp}, 0.0, "0.00"},
        {2, "-9999", {kDown, kPageDown}, -9999.0, "-9999.00"},
        {2, "4,35", {kUp}, 4.36, "4.36"},   // 434.99999999999994 hundredths as a double
        {2, "31,5", {}, 31.5, "31.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("column ") + std::to_string(c.column) + " typed \"" + c.typed + "\", moves " +
                     std::to_string(c.moves.size()));
        calllog::clear();
        const QModelIndex index = tv->model()->index(0, c.column);
        tv->setCurrentIndex(index);
        tv->edit(index);
        auto* editor = qobject_cast<QAbstractSpinBox*>(tv->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        if (*c.typed) {
            editor->findChild<QLineEdit*>()->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        }
        for (const Move& m : c.moves)
            make_move(editor, m);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(cell_value(0, c.column), c.held);
        EXPECT_EQ(shown(c.column), c.shown);
        EXPECT_TRUE(calllog::entries().empty()) << calllog::entries().front();
    }
    // Three decimals shown: a force steps by 0.001 kN.
    data_object.nk_sni = 3;
    w->set_tabelle_nachkomma();
    type_into_cell(0, 5, QStringLiteral("-12,5"), Qt::Key_Down);
    EXPECT_EQ(cell_value(0, 5), -12.501);
    EXPECT_EQ(shown(5), "-12.501");
    // The calculation takes what the cells hold, and so does a save.
    w->maske2data();
    EXPECT_EQ(data_object.lasten[0].kmod, 1.1);
    EXPECT_EQ(data_object.lasten[0].v_l, 31.5);
    EXPECT_EQ(data_object.lasten[0].v_r, -12.501);
    type_into_cell(0, 8, QStringLiteral("0,9"), Qt::Key_Down);
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
        // The editor open on the stepped k_mod, as the user sees it.
        const QModelIndex index = tv->model()->index(0, 8);
        tv->setCurrentIndex(index);
        tv->edit(index);
        QTest::keyClick(tv->indexWidget(index), Qt::Key_Up);
        tv->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_kmod_step.png"));
        QTest::keyClick(tv->indexWidget(index), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    save_and_reopen();
    EXPECT_EQ(cell_value(0, 8), 0.899);
    EXPECT_EQ(cell_value(0, 5), -12.501);
    EXPECT_EQ(cell_value(0, 2), 31.5);
}

// A step moves a length by a tenth of a millimetre (PageUp/PageDown and Ctrl with the wheel by ten), f_t,k by
// 0.01 N/mm², within each field's range, whether the mouse rests on the field or elsewhere on the page; a
// step from a typed length goes on from it. The field shows the stepped value, the calculation and a save
// take it, and a step says nothing.
TEST_F(WindowNumbers, AStepMovesALengthByATenth)
{
    w->tabWidget->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const struct {
        const char* field;
        const char* typed;
        std::vector<Move> moves;
        bool mouse_on_page;   // the mouse rests on the page, not on the field
        double value;
        const char* text;
    } cases[] = {
        {"ed_Balken_h", "", {kUp}, false, 240.1, "240.1"},
        {"ed_Balken_h", "", {kPageUp}, true, 241.1, "241.1"},
        {"ed_Balken_h", "", {kDown}, true, 241.0, "241"},
        {"ed_Balken_h", "", {kWheelUp}, false, 241.1, "241.1"},
        {"ed_Balken_h", "", {kCtrlWheelUp, kWheelDown}, false, 242.0, "242"},
        {"ed_Balken_h", "260.5", {kUp}, false, 260.6, "260.6"},
        {"ed_Balken_b", "998,9", {kUp, kUp, kPageUp}, false, 999.0, "999"},
        // At the largest b, 999, a smaller number typed steps up from what was typed.
        {"ed_Balken_b", "500", {kUp}, false, 500.1, "500.1"},
        {"ed_Balken_b", "999", {kDown}, true, 998.9, "998.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed \"" + c.typed + "\"");
        calllog::clear();
        auto* box = find<QAbstractSpinBox>(c.field);
        box->setFocus();
        if (c.mouse_on_page)
            QTest::mouseMove(w->tab_system, QPoint(3, 3));
        else
            QTest::mouseMove(box, box->rect().center());
        if (*c.typed) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
        }
        for (const Move& m : c.moves)
            make_move(box, m);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(static_cast<QDoubleSpinBox*>(box)->value(), c.value);
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_TRUE(calllog::entries().empty()) << calllog::entries().front();
    }
    // The reinforcement's page: t_r shows its tenth, f_t,k its two decimals.
    w->tabWidget->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* t_r = find<QDoubleSpinBox>("ed_Verst_tr");
    auto* ftk = find<QDoubleSpinBox>("sb_laschen_ftk");
    ASSERT_TRUE(t_r->isEnabled() && ftk->isEnabled());
    t_r->setFocus();
    QTest::keyClick(t_r, Qt::Key_Up);
    EXPECT_EQ(t_r->value(), 4.1);
    EXPECT_EQ(t_r->text().toStdString(), "4.1");
    ftk->setFocus();
    make_move(ftk, kWheelDown);
    EXPECT_EQ(ftk->value(), 9.99);
    EXPECT_EQ(ftk->text().toStdString(), "9.99");
    EXPECT_TRUE(calllog::entries().empty());
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
        w->tabWidget->setCurrentIndex(0);
        QCoreApplication::processEvents();
        find<QWidget>("gb_querschnitt")->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_length_step.png"));
        w->tabWidget->setCurrentIndex(1);
        QCoreApplication::processEvents();
        t_r->parentWidget()->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_plate_step.png"));
    }
    w->maske2data();
    EXPECT_EQ(data_object.h, 260.6);
    EXPECT_EQ(data_object.b, 998.9);
    EXPECT_EQ(data_object.t_r, 4.1);
    EXPECT_EQ(data_object.ftk_laschen, 9.99);
    save_and_reopen();
    EXPECT_EQ(find<QDoubleSpinBox>("ed_Balken_h")->text().toStdString(), "260.6");
    EXPECT_EQ(find<QDoubleSpinBox>("ed_Balken_b")->value(), 998.9);
    EXPECT_EQ(find<QDoubleSpinBox>("ed_Verst_tr")->value(), 4.1);
    EXPECT_EQ(find<QDoubleSpinBox>("sb_laschen_ftk")->value(), 9.99);
}

// The options step by their last decimal too: the drawing's width (two decimals) by 0.01 cm, the table's
// decimals by one; at the most decimals, 3, a smaller number typed steps up from what was typed.
TEST_F(WindowNumbers, AStepMovesAnOptionByItsLastDecimal)
{
    OptionsDialog* options = w->optionsDialog();
    options->show_options();
    auto* width = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_graf_breite"));
    auto* decimals = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_nk_sni"));
    type_into(width, QStringLiteral("12,5"));
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Up);
    EXPECT_EQ(width->text().toStdString(), "12.51");
    type_into(decimals, QStringLiteral("3"));
    decimals->setFocus();
    QTest::keyClick(decimals, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(decimals, QStringLiteral("1"));
    QTest::keyClick(decimals, Qt::Key_Up);
    QTest::keyClick(decimals, Qt::Key_Return);
    EXPECT_EQ(decimals->text().toStdString(), "2");
    EXPECT_TRUE(calllog::entries().empty());
    options->storedata();
    EXPECT_EQ(data_object.graf_breite, 12.51);
    EXPECT_EQ(data_object.nk_sni, 2);
    options->hide();
}
