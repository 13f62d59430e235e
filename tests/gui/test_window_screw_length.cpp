// The screw length the window names is the one its list shows, the data object holds and the
// calculation takes: a length that fits is kept, one that no longer fits becomes the admissible
// length nearest to it.
#include "window_fixture.h"
#include <QMessageBox>
#include <QComboBox>
#include <QSpinBox>
#include <regex>

namespace {

// Glued-laminated timber 120 wide, a rectangular opening 100 long, SPAX screws from the top.
TAVO52_DATA* screw_position(double h, double h_ro, double h_ru, int d_index, int l_index)
{
    auto* d = new TAVO52_DATA();
    d->holzart = 2;
    d->holzguete = 5;
    d->b = 120;
    d->h = h;
    d->h_ro = h_ro;
    d->h_ru = h_ru;
    d->a = 100;
    d->verstaerkt = 1;
    d->verst_typ = REINFORCEMENT_SCREWS;
    d->typ_schraube = 13;
    d->d_schraube = d_index;
    d->l_schraube = l_index;
    d->unten_sc = 0;
    d->n_sc = 2;
    d->lasten[0].v_l = d->lasten[0].v_r = 20;
    return d;
}

// The window's messages about the screw length.
std::vector<std::string> length_messages()
{
    std::vector<std::string> out;
    for (const std::string& e : calllog::entries())
        if (e.find("Schraubenlänge") != std::string::npos) out.push_back(e);
    return out;
}

// The length a message says is chosen now; -1 without one.
double named_length(const std::string& message)
{
    static const std::regex chosen("übernommen l = ([0-9]+) mm");
    std::smatch m;
    return std::regex_search(message, m, chosen) ? std::stod(m[1]) : -1.0;
}

class ScrewLengthTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        use_shipped_screw_tables();
        // The shipped sets: "Deutschland" gives the screws their withdrawal parameter.
        std::filesystem::create_directories(dir.file("DATA/NAD"));
        for (const char* f : {"Standard.NAD", "Deutschland.NAD"})
            std::filesystem::copy_file(std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/" + f,
                                       dir.file(std::string("DATA/NAD/") + f));
    }

    // The length as the list shows it, as the data object takes it for the check and as the
    // calculation embeds it: l_ad,u = l - h_ro - h_d below the lower crack line (from the top).
    void expect_one_length(double l, double l_ad_u)
    {
        auto* lengths = find<QComboBox>("cob_l_schraube");
        EXPECT_EQ(lengths->currentText().toStdString(), QString::number(l).toStdString());
        QAction* calc = find<QAction>("actionCalculation");
        ASSERT_TRUE(calc->isEnabled()) << w->rule_violations().join("|").toStdString();
        calc->trigger();
        ASSERT_FALSE(data_object.nachweise.isEmpty());
        EXPECT_EQ(data_object.l_schraube, lengths->currentIndex());
        EXPECT_DOUBLE_EQ(data_object.sc_l, l);
        EXPECT_DOUBLE_EQ(data_object.l_ad_u, l_ad_u);
    }
};

} // namespace

// SPAX lengths: d 12 200 240 280 320 360 400 ...; d 8 ... 300 330 360 400 440 480 ...
TEST_F(ScrewLengthTest, TheNamedLengthIsTheOneShownAndCalculated)
{
    struct Case {
        const char* what;
        double h, h_ro, h_ru;
        int d_index, l_index;
        const char* typed_h;   // typed into h after opening; nullptr: none
        double l, l_ad_u;      // the length kept or chosen, and l - h_ro - h_d
        const char* message;   // "" when the length is kept without a word
    };
    const Case cases[] = {
        // h 360, h_ru 150, d 12: l >= 360 - 150 + 4 * 12 = 258 up to 360; 320 fits.
        // h_d = 360 - 120 - 150 = 90; l_ad,u = 320 - 120 - 90 = 110.
        {"12 x 320 in h 360 is kept", 360, 120, 150, 3, 3, nullptr, 320, 110, ""},
        // 400 > h: the admissible 280, 320 and 360 lie 120, 80 and 40 away: 360; l_ad,u = 360 - 210 = 150.
        // Opening replaces it and names it in the report on the file.
        {"12 x 400 in h 360 becomes 360", 360, 120, 150, 3, 5, nullptr, 360, 150,
         "Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 10, zulässig 258 bis 360 mm): in der Datei Nr. 5 (l = 400 mm), "
         "übernommen l = 360 mm\n"},
        // h 500 -> 470, h_ru 180, d 8: l >= 470 - 180 + 32 = 322 up to 470; 480 no longer fits and
        // 440 is the nearest (330 the shortest). h_d = 470 - 360 = 110; l_ad,u = 440 - 180 - 110 = 150.
        {"8 x 480 after h 500 -> 470 becomes 440", 500, 180, 180, 1, 15, "470", 440, 150,
         "QMessageBox: Wert angepasst: Schraubenlänge (d = 8 mm, Liste Nr. 0 bis 15, zulässig 322 bis 470 mm): "
         "gewählt l = 480 mm, übernommen l = 440 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TAVO52_DATA> d(screw_position(c.h, c.h_ro, c.h_ru, c.d_index, c.l_index));
        calllog::clear();
        open(*d);
        if (c.typed_h) {
            type_into(find<QDoubleSpinBox>("ed_Balken_h"), QString::fromLatin1(c.typed_h));
            QCoreApplication::processEvents();
        }
        const std::vector<std::string> said = length_messages();
        if (*c.message) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(c.message), std::string::npos) << said[0];
            EXPECT_DOUBLE_EQ(named_length(said[0]), c.l);
        } else {
            EXPECT_TRUE(said.empty()) << said[0];
        }
        expect_one_length(c.l, c.l_ad_u);
        w.reset();
    }
}

// A refilled list keeps the chosen length where it has it: another diameter, another product, a
// depth in which it still fits. SPAX 8 x 480 in h 500 (l >= 352); 330 or 360 would be the shortest.
TEST_F(ScrewLengthTest, AKeptLengthStaysThroughRefilledLists)
{
    std::unique_ptr<TAVO52_DATA> d(screw_position(500, 180, 180, 1, 15));
    calllog::clear();
    open(*d);
    auto* lengths = find<QComboBox>("cob_l_schraube");
    ASSERT_EQ(lengths->currentText().toStdString(), "480");
    struct Step {
        const char* what;
        std::function<void()> act;
        double l_ad_u;   // 480 - h_ro - h_d
    };
    const Step steps[] = {
        // d 10: l >= 320 + 40 = 360; h_d = 140, l_ad,u = 480 - 180 - 140 = 160.
        {"diameter 8 -> 10", [&] { find<QComboBox>("cob_d_schraube")->setCurrentIndex(2); }, 160},
        // ASSY-plus with cylinder head: its 10 mm lengths hold 480 too.
        {"SPAX -> ASSY-plus Zylinderkopf", [&] { find<QComboBox>("cob_typ_schraube")->setCurrentIndex(1); }, 160},
        // h 490: l >= 310 + 40 = 350 up to 490; h_d = 130, l_ad,u = 480 - 180 - 130 = 170.
        {"h 500 -> 490", [&] { type_into(find<QDoubleSpinBox>("ed_Balken_h"), QStringLiteral("490")); }, 170},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        QCoreApplication::processEvents();
        EXPECT_TRUE(length_messages().empty()) << length_messages()[0];
        expect_one_length(480, s.l_ad_u);
    }
}

// A length the new list does not have is replaced by the admissible one nearest to it and named;
// of two as near, the longer, which anchors further beyond the far crack line.
TEST_F(ScrewLengthTest, ALengthTheNewListLacksBecomesTheNearest)
{
    set_screw_table(fastener_table_spax_s_vg, {{8, {300, 360, 420}}});
    set_screw_table(fastener_table_assy_plus_vg_z, {{8, {340, 380, 500}}});
    // h 400, h_ru 100: d 8 from l >= 332 up to 400.
    std::unique_ptr<TAVO52_DATA> d(screw_position(400, 180, 100, 0, 1));
    calllog::clear();
    open(*d);
    ASSERT_EQ(find<QComboBox>("cob_l_schraube")->currentText().toStdString(), "360");
    ASSERT_TRUE(length_messages().empty()) << length_messages()[0];
    // 340 and 380 both lie 20 from 360: 380. h_d = 120, l_ad,u = 380 - 300 = 80.
    find<QComboBox>("cob_typ_schraube")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const std::vector<std::string> said = length_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "QMessageBox: Wert angepasst: Schraubenlänge (d = 8 mm, Liste Nr. 0 bis 2, zulässig 332 bis "
                       "400 mm): gewählt l = 360 mm (nicht in der Liste), übernommen l = 380 mm");
    EXPECT_DOUBLE_EQ(named_length(said[0]), 380);
    expect_one_length(380, 80);
}

// The position file holds the length as its index in the list of the product's diameter. An index
// the list does not have (a damaged file, or one written with longer tables) is replaced by the
// admissible length nearest the end of the list it lies beyond, and named with the file's index.
TEST_F(ScrewLengthTest, AFileIndexBeyondTheListIsReplacedAndNamed)
{
    // h 360, h_ro 120, h_ru 150, SPAX d 12 (lengths 200 to 600, Nr. 0 to 10) from the top:
    // l >= 360 - 150 + 4 * 12 = 258 up to 360, so 280, 320 and 360 are admissible; h_d = 90.
    struct Case {
        const char* what;
        int l_index;
        double l, l_ad_u;   // l_ad,u = l - h_ro - h_d
        const char* message;
    };
    const Case cases[] = {
        // Just past the end and far past it: the longest admissible, 360; l_ad,u = 360 - 210 = 150.
        {"index 11", 11, 360, 150,
         "Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 10, zulässig 258 bis 360 mm): in der Datei Nr. 11, "
         "übernommen l = 360 mm\n"},
        {"index 4000", 4000, 360, 150,
         "Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 10, zulässig 258 bis 360 mm): in der Datei Nr. 4000, "
         "übernommen l = 360 mm\n"},
        // Before the start: the shortest admissible, 280; l_ad,u = 280 - 210 = 70.
        {"index -1", -1, 280, 70,
         "Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 10, zulässig 258 bis 360 mm): in der Datei Nr. -1, "
         "übernommen l = 280 mm\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TAVO52_DATA> d(screw_position(360, 120, 150, 3, c.l_index));
        calllog::clear();
        open(*d);
        const std::vector<std::string> said = length_messages();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.message), std::string::npos) << said[0];
        EXPECT_DOUBLE_EQ(named_length(said[0]), c.l);
        expect_one_length(c.l, c.l_ad_u);

        // Saved (agreeing to replace the file that opening changed) and opened again, the position keeps
        // that length without a word.
        calllog::push_answer(QMessageBox::Yes);
        save_and_reopen();
        EXPECT_TRUE(length_messages().empty()) << length_messages()[0];
        expect_one_length(c.l, c.l_ad_u);
        w.reset();
    }
}

// A diameter index the list does not have (SPAX: 6, 8, 10, 12 mm, Nr. 0 to 3) is replaced by the
// diameter at the end of the list it lies beyond and named in the report on the file.
TEST_F(ScrewLengthTest, AFileDiameterIndexBeyondTheListIsNamed)
{
    const struct {
        int d_index;
        const char* d;
        const char* finding;
    } cases[] = {{40, "12", "Schraubendurchmesser: in der Datei Nr. 40, übernommen d = 12 mm"},
                 {-2, "6", "Schraubendurchmesser: in der Datei Nr. -2, übernommen d = 6 mm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d_index);
        std::unique_ptr<TAVO52_DATA> d(screw_position(360, 120, 150, c.d_index, 4));
        calllog::clear();
        open(*d);
        EXPECT_TRUE(calllog::contains(c.finding));
        EXPECT_EQ(find<QComboBox>("cob_d_schraube")->currentText().toStdString(), c.d);
        if (c.d_index == 40) {
            // d 12, Nr. 4 of its lengths: 360, admissible from 258 to 360; l_ad,u = 360 - 120 - 90 = 150.
            EXPECT_TRUE(length_messages().empty()) << length_messages()[0];
            expect_one_length(360, 150);
            EXPECT_DOUBLE_EQ(data_object.sc_d, 12);
        }
        w.reset();
    }
}

// The message about a file's length index beyond the list is given once: at the next refill the
// length that list lacks is named as such. SPAX d 12 Nr. 11 in h 360 (h_ro 120, h_ru 150) becomes 360;
// then d 6, whose lengths end at 300: l >= 360 - 150 + 4 * 6 = 234 up to 360, so 300 is the
// admissible length nearest 360.
// Opened with rods, the screws' length is checked when the screws are chosen.
TEST_F(ScrewLengthTest, AFileIndexBeyondTheListIsNamedOnceOnly)
{
    std::unique_ptr<TAVO52_DATA> d(screw_position(360, 120, 150, 3, 11));
    d->verst_typ = REINFORCEMENT_RODS;
    d->d_r = 8;
    d->l_e = 300;   // from the top: l_e >= 120 + 90 + max(80, 32) = 290 up to 360
    calllog::clear();
    open(*d);
    EXPECT_TRUE(length_messages().empty());
    find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    click(find<QRadioButton>("rb_verst_schrauben"));
    QCoreApplication::processEvents();
    ASSERT_EQ(length_messages().size(), 1u);
    EXPECT_NE(length_messages()[0].find("in der Datei Nr. 11, übernommen l = 360 mm"), std::string::npos)
        << length_messages()[0];
    calllog::clear();
    auto* diameters = find<QComboBox>("cob_d_schraube");
    ASSERT_EQ(diameters->currentText().toStdString(), "12");
    diameters->setFocus();
    QTest::keyClick(diameters, Qt::Key_Home);   // the first diameter, d 6
    QCoreApplication::processEvents();
    ASSERT_EQ(diameters->currentText().toStdString(), "6");
    const std::vector<std::string> said = length_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "QMessageBox: Wert angepasst: Schraubenlänge (d = 6 mm, Liste Nr. 0 bis 11, zulässig 234 bis "
                       "360 mm): gewählt l = 360 mm (nicht in der Liste), übernommen l = 300 mm");
    expect_one_length(300, 300 - 120 - 90);
}
