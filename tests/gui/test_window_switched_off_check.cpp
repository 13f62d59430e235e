// A check switched off after a calculation: the print names it as not performed and never as failed,
// whatever its last run left.
#include "window_fixture.h"

#include "core/position_files.h"
#include "platform/env/vyk_env.h"
#include "platform/os/codepage.h"

#include <QCheckBox>
#include <QLabel>
#include <filesystem>

namespace {

// The shipped sets, tables and programs, and a list of the position's own in the test's folder; what
// the test changed is given back when it ends (after the window is gone).
struct ShippedDataAndList {
    explicit ShippedDataAndList(const testutil::ScratchDir& dir)
    {
        std::filesystem::create_directories(dir.file("DATA/NAD"));
        for (const char* f : {"Standard.NAD", "Deutschland.NAD", "Deutschland.unverified"})
            std::filesystem::copy_file(source + "/DATA/NAD/" + f, dir.file(std::string("DATA/NAD/") + f));
        Set_CurOb_Privat_Datapath((source + "/PRIVATE").c_str());
        setenv("EXEC", (source + "/EXEC").c_str(), 1);
        component_id = "T1";
        oli_path = dir.file("T1_01.oli");
    }
    ~ShippedDataAndList()
    {
        component_id = saved_id;
        oli_path = saved_oli;
        unsetenv("EXEC");
        Set_CurOb_Privat_Datapath(saved_path.c_str());
    }
    const std::string source = TAVO_SOURCE_DATA_DIR;
    const std::string saved_path = CurOb_Privat_Datapath() ? CurOb_Privat_Datapath() : "";
    const std::string saved_id = component_id, saved_oli = oli_path;
};

} // namespace

// The overloaded golden position fails bending with u = 1.0093. Calculated, then Biegung unticked
// and printed: the summary speaks of the checks performed, names bending as switched off and lists
// only the opening and the shear as not fulfilled; no bending section is printed.
TEST_F(WindowTest, BendingSwitchedOffAfterAFailingRunIsNamedNotPerformed)
{
    ShippedDataAndList shipped(dir);
    ASSERT_TRUE(testutil::write_file(inp_path, testutil::read_file(shipped.source + "/../tests/core/data/golden/failing.inp")));
    open_file();

    find<QAction>("actionCalculation")->trigger();
    QCoreApplication::processEvents();
    EXPECT_NEAR(data_object.eta_biegung, 1.0093, 5e-5) << "the run fails bending";
    QCheckBox* bending = find<QCheckBox>("cb_Biegung");
    ASSERT_TRUE(bending->isChecked());
    click(bending);
    ASSERT_FALSE(bending->isChecked());
    find<QAction>("actionDruckvorschau")->trigger();
    QCoreApplication::processEvents();

    const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
    const size_t at = list.find("Zusammenfassung\n#END_OF_TEXT");
    ASSERT_NE(at, std::string::npos) << list;
    const std::string summary = list.substr(at);
    EXPECT_NE(summary.find(u8"Gesamtausnutzung der geführten Nachweise"), std::string::npos) << summary;
    EXPECT_NE(summary.find(u8"Nicht erfüllt: Querzug am Durchbruch u╬\\max╬r = 1.299 > 1.009; Schub am reduzierten "
                           u8"Querschnitt u╬\\max╬r = 2.591 > 1.009\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find(u8"Nicht geführt (ausgeschaltet): Biegung am Durchbruch\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("1.0093"), std::string::npos) << summary;
    EXPECT_EQ(list.find(u8"Biegung am Durchbruch╬r"), std::string::npos) << "no bending section heading";
    // Nothing of the failing run stays in the data object.
    EXPECT_EQ(data_object.eta_biegung, 0.0);
    EXPECT_TRUE(data_object.zeilen_biegung.isEmpty());

    w.reset();
}

// One name per check: the results panel's rows name the checks as the print's section headings and its
// summary's line of the checks not fulfilled do (the overloaded golden position fails all three).
TEST_F(WindowTest, ThePanelNamesEachCheckAsThePrintDoes)
{
    ShippedDataAndList shipped(dir);
    ASSERT_TRUE(testutil::write_file(inp_path, testutil::read_file(shipped.source + "/../tests/core/data/golden/failing.inp")));
    open_file();
    find<QAction>("actionCalculation")->trigger();
    QCoreApplication::processEvents();
    find<QAction>("actionDruckvorschau")->trigger();
    QCoreApplication::processEvents();

    const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
    const size_t at = list.find("Zusammenfassung\n#END_OF_TEXT");
    ASSERT_NE(at, std::string::npos) << list;
    const std::string summary = list.substr(at);
    for (int i = 0; i < 3; ++i) {
        const std::string name =
            find<QLabel>(QStringLiteral("erg_name_%1").arg(i).toLatin1().constData())->text().toStdString();
        ASSERT_FALSE(name.empty()) << i;
        // A heading of the results (level 2), the shear's with the round opening's place after it.
        EXPECT_NE(list.find(". " + name + u8"╬r"), std::string::npos) << name;
        EXPECT_NE(summary.find(name + u8" u╬\\max╬r = "), std::string::npos) << name << "\n" << summary;
    }

    w.reset();
}
