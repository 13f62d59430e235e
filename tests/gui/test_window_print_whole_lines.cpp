// The window's print of a position whose screw table under a long private folder is damaged: no
// paragraph is cut and every verdict stands whole, as in the core's print.
#include "window_fixture.h"

#include "fasteners/fastener_tables.h"
#include "platform/os/codepage.h"

#include <string>
#include <vector>

namespace {

class WindowPrintWholeLines : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        saved_oli_ = oli_path;
        oli_path = dir.file("T1_01.oli");
    }
    void TearDown() override
    {
        oli_path = saved_oli_;
        Set_CurOb_Privat_Datapath(nullptr);
        // The damaged table is not left for the next test: its own folder's table is read again.
        fastener_family_forget(FAMILY_SPAX_S_VG);
        WindowTest::TearDown();
    }
    std::string saved_oli_;
};


}  // namespace

TEST_F(WindowPrintWholeLines, ADamagedTableUnderALongFolderCutsNoVerdict)
{
    std::string folder = dir.file("DATA/PRIVATE");
    for (int i = 0; folder.size() < 200; ++i) folder += "/Bauvorhaben_Halle_Nord_Abschnitt_" + std::to_string(i);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testutil::write_file(folder + "/ec5_spax_s_vg.dat", "# damaged\n1\n1\n6.0 4.0 12.0 0 8 8 8 8O.0\n"));
    Set_CurOb_Privat_Datapath(folder.c_str());
    // A table an earlier test of the process loaded is read again, from this folder; the screw data an
    // earlier window left in the data object are none of this position's (its file holds none).
    fastener_family_forget(FAMILY_SPAX_S_VG);
    data_object.sc_d = data_object.sc_d1 = data_object.sc_dk = data_object.sc_l = data_object.sc_lef = 0.0;

    // Glulam 200/600, round opening h_d 140, two SPAX 13 per side.
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->typ_durchbruch = 1;
    d->b = 200;
    d->h = 600;
    d->h_ro = d->h_ru = 230;
    d->a = 140;
    d->verstaerkt = 1;
    d->verst_typ = 2;
    d->typ_schraube = 13;
    d->d_schraube = 0;
    d->l_schraube = 0;
    d->n_sc = 2;
    open(*d);
    std::filesystem::remove(oli_path);
    find<QAction>("actionDruckvorschau")->trigger();
    QCoreApplication::processEvents();
    const std::string bytes = testutil::read_file(oli_path);
    ASSERT_FALSE(bytes.empty());

    const std::string red = "\xCE{C 1 230 0 0}";
    const std::string not_ok = red + "\xCEHnicht ok. !!\xCE{C 768}";
    int verdicts = 0;
    std::string all;
    for (const std::string& p : testutil::oli_paragraphs(bytes)) {
        EXPECT_LE(p.size(), 255u) << codepage::cp437_to_utf8(p);
        all += p + " ";
        if (p.find(red) == std::string::npos) continue;
        ++verdicts;
        EXPECT_NE(p.find(not_ok), std::string::npos) << codepage::cp437_to_utf8(p);
    }
    // The table is named with its file, and the opening check and the summary give their verdicts whole.
    EXPECT_NE(all.find("ec5_spax_s_vg.dat nicht lesbar"), std::string::npos) << codepage::cp437_to_utf8(all);
    EXPECT_GE(verdicts, 2);
    const std::size_t summary = all.find("Gesamtausnutzung");
    ASSERT_NE(summary, std::string::npos);
    EXPECT_NE(all.find(not_ok, summary), std::string::npos);
}
