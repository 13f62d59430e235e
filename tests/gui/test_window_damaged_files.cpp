// Damaged position files through the window: each is named in one message, and the file keeps its
// bytes until the user agrees to replace it; every file a save cannot write is named.
#include "gui/exit_dialog.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_set.h"
#include "national_annex/nad_set_files.h"
#include "common/position_lines.h"
#include "opened_file_box.h"
#include "window_fixture.h"
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <cstdio>
#include <unistd.h>

namespace {

std::string with(std::string s, const std::string& from, const std::string& to)
{
    return s.replace(s.find(from), from.size(), to);
}

} // namespace

TEST_F(WindowTest, DamagedPositionFilesAreNamedAndKeptUntilTheUserAgrees)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> named;   // fragments of the message
    };
    const Case cases[] = {
        {"empty", "", {"ist leer.", "mit den Vorgabewerten"}},
        // A character the list's code page lacks is named by its code too.
        {"garbage", "\x89PNG\r\n\x1a\n\x00\x00", {"ist keine Positionsdatei (erste Zeile \"\xe2\x80\xb0PNG\" (Zeichen U+2030))"}},
        // Each field of a line missing is named by itself.
        {"truncated after the loads", kVersion3File.substr(0, kVersion3File.find("17 12 1")),
         {"endet vorzeitig nach Zeile 6.",
          std::string(position_field("graf_breite")->label) + ": in der Datei fehlt, übernommen " +
              testutil::written_fields(kVersion3File, position_field("graf_breite")->line).substr(0, 2)}},
        {"out of the form's ranges", with(kVersion3File, "120 240 70 70 100", "-140 1e300 70 70 100"),
         {"b: in der Datei -140, übernommen 40", "h: in der Datei 1e300, übernommen 9999"}},
        {"not finite and huge", with(kVersion3File, "120 240 70 70 100\n1\nA st\xe4ndig\n0 0 0 0 0 0",
                                     "nan inf 70 70 1e308\n1\nA st\xe4ndig\n0 -inf 1e308 0 0 0"),
         {"b: in der Datei \"nan\", übernommen 120", "h: in der Datei \"inf\", übernommen 240",
          "a: in der Datei 1e308, übernommen 9999",
          // A force that is no number leaves its load out, named by its line in the file: it holds no row.
          "Last \"A ständig\" (Dateizeilen 5 und 6): in der Datei V_d links \"-inf\" (keine Zahl), weggelassen"}},
        {"a force beyond a double and one beyond the table", with(kVersion3File, "A st\xe4ndig\n0 0 0 0 0 0",
                                                                  "A st\xe4ndig\n0 -1e400 1e308 0 0 0"),
         {"Last 1 V_d links: in der Datei \"-1e400\", übernommen -9999",
          "Last 1 M_d links: in der Datei 1e308, übernommen 9999"}},
        // Lengths hold tenths: 299.9 as it stands, 299.94 to the tenth.
        {"more decimals than the fields show", with(with(kVersion3File, "120 240 70 70 100", "120 299.94 70 70 100"),
                                                     "50 50 4 14.5", "50 50 4.26 14.5"),
         {"h: in der Datei 299.94, übernommen 299.9", "t_r: in der Datei 4.26, übernommen 4.3"}},
        // The loads table's cells are formatted with these decimals: checked before the table is built.
        {"decimals beyond int formatting", with(kVersion3File, "1 1 1\n2\n", "1 1 1\n2147483647\n"),
         {"Nachkommastellen Schnittgrößen: in der Datei 2147483647, übernommen 3"}},
        // k_mod 2 would raise f_m,d = 31.24 × 2.0 / 1.3 to 48.06 N/mm², above f_m,k: the bound of NKL 1 is taken.
        {"k_mod of a free load above Table 3.1", with(kVersion3File, "0 0 0 0 0 0 0 0.6", "0 0 0 0 0 0 8 2"),
         {"Last 1 \"A ständig\" k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1): in der Datei 2, übernommen 1.1"}},
        {"k_mod of a free load that is no number", with(kVersion3File, "0 0 0 0 0 0 0 0.6", "0 0 0 0 0 0 8 abc"),
         {"Last \"A ständig\" (Dateizeilen 5 und 6): in der Datei k_mod \"abc\" (keine positive Zahl), weggelassen"}},
        // A service class beyond the three is the nearest, never a milder one.
        {"service class 4", with(kVersion3File, "\n2 5 1 0\n", "\n2 5 4 0\n"), {"Nutzungsklasse: in der Datei 4, übernommen 3"}},
        {"a switch of int max", with(kVersion3File, "\n1 1 0 0\n", "\n2147483647 1 0 0\n"),
         {"Biegung: in der Datei \"2147483647\" (erlaubt 0 oder 1), übernommen 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The one data object keeps the last window's values; start each case from the good file.
        ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
        data_object.read_data();
        calllog::clear();
        ASSERT_TRUE(testutil::write_file(inp_path, c.bytes));
        open_file();
        const std::string message = file_message();
        EXPECT_NE(message.find("\n" + dir.file(inp_path) + "\n"), std::string::npos) << message;
        for (const std::string& part : c.named)
            EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
        for (auto* box : w->findChildren<QSpinBox*>())
            EXPECT_TRUE(box->value() >= box->minimum() && box->value() <= box->maximum());

        // "Ende mit Speichern" asks first; declined, the file keeps its bytes and the program goes on.
        ExitDialog* dlg = w->exitDialog();
        find<QAction>("actionEnde")->trigger();
        EXPECT_FALSE(quits_after([&] { QTest::mouseClick(dlg->butExitSave, Qt::LeftButton); }));
        // Values only adjusted are asked about in the opening's words.
        EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Die Positionsdatei") ||
                    calllog::contains("QMessageBox: Speichern: Beim Öffnen der Positionsdatei"));
        EXPECT_EQ(testutil::read_file(inp_path), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak"));
        dlg->hide();
        w.reset();
    }
}

TEST_F(WindowTest, AgreedSaveOfADamagedFileKeepsTheOldBytesBesideIt)
{
    const std::string damaged = kVersion3File.substr(0, kVersion3File.find("17 12 1"));
    ASSERT_TRUE(testutil::write_file(inp_path, damaged));
    open_file();
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_EQ(testutil::read_file(inp_path + ".bak"), damaged);
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"graf_breite", 17}, {"graf_hoehe", 12}, {"masstab_optimal", 1}}));
    EXPECT_FALSE(calllog::contains("QMessageBox: Fehler:"));

    // The file is the program's own now: the next save asks nothing.
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_FALSE(calllog::contains("QMessageBox: Speichern:"));
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak2"));
}

TEST_F(WindowTest, UnreadablePositionFileIsNamedAndNotReplacedWithoutConsent)
{
    // A link to itself cannot be opened, even by root, for whom permissions do not count.
    ASSERT_EQ(::symlink("T1_01.inp", inp_path.c_str()), 0);
    open_file();
    const std::string message = file_message();
    EXPECT_NE(message.find("kann nicht gelesen werden"), std::string::npos) << message;
    EXPECT_EQ(w->loads_model()->rowCount(), 1) << "a new position with its default load";
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_FALSE(calllog::contains("QMessageBox: Speichern:")) << "nothing to ask: no save can replace it";
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdatei\n" + dir.file(inp_path) +
                                  "\nkann nicht gespeichert werden: sie ist ein Verweis auf sich selbst"));
    EXPECT_TRUE(std::filesystem::is_symlink(inp_path));
    EXPECT_EQ(std::filesystem::read_symlink(inp_path), "T1_01.inp");
}

TEST_F(WindowTest, GoodAndNewPositionsOpenWithoutAMessage)
{
    open_file();
    EXPECT_EQ(file_message(), "") << "no file yet: a new position";
    w.reset();
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    open_file();
    EXPECT_EQ(file_message(), "");
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_FALSE(calllog::contains("QMessageBox: Speichern:"));
}

TEST_F(WindowTest, AFolderInPlaceOfTheChoiceFileFailsTheSave)
{
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    // There when the position opens: a folder made later would be another program's change.
    std::filesystem::create_directory(nad_path);
    open_file();
    EXPECT_TRUE(calllog::contains("file refused: Die Datei\n" + dir.file(nad_path) + "\nist keine Datei (ein Ordner)."));
    find<QAction>("actionDaten_sichern")->trigger();
    // The position's fate first, then the choice file that failed.
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdaten wurden gespeichert:\n" + dir.file(inp_path) +
                                  "\n\nDie Datei\n" + dir.file(nad_path) + "\nkonnte nicht gespeichert werden!"));
    ExitDialog* dlg = w->exitDialog();
    find<QAction>("actionEnde")->trigger();
    EXPECT_FALSE(quits_after([&] { QTest::mouseClick(dlg->butExitSave, Qt::LeftButton); }));
    dlg->hide();
}

// A folder in place of the position: the save asks nothing (a Yes could only fail) and says why it
// cannot save, naming the folder, instead of a copy it could not make.
TEST_F(WindowTest, AFolderInPlaceOfThePositionIsNamedAsTheCauseOfTheFailedSave)
{
    std::filesystem::create_directory(inp_path);
    open_file();
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_FALSE(calllog::contains("QMessageBox: Speichern: Die Positionsdatei\n" + dir.file(inp_path))) << "nothing asked";
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdatei\n" + dir.file(inp_path) +
                                  "\nkann nicht gespeichert werden: an ihrer Stelle steht ein Ordner."));
    EXPECT_FALSE(calllog::contains(".bak")) << "no copy of a folder is named";
    EXPECT_TRUE(std::filesystem::is_directory(inp_path));
}

// A choice file that was too large to read is kept as ".bak" before the save writes the
// position's choice, and the user is told where it is; the next save says nothing more.
TEST_F(WindowTest, AnUnreadChoiceFileKeptAsBakIsNamedWithItsCopy)
{
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    const std::string too_large = "ACTIV_NADNAME\n" + std::string(70000, 'x') + "\n";
    ASSERT_TRUE(testutil::write_file(nad_path, too_large));
    open_file();
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Die Auswahldatei des Nationalen Anhangs\n" + dir.file(nad_path) +
                                  "\nkonnte beim Öffnen nicht gelesen werden und wird durch die gewählte Auswahl "
                                  "ersetzt. Ihr bisheriger Inhalt bleibt erhalten als\n" + dir.file(nad_path) + ".bak"));
    EXPECT_EQ(testutil::read_file(nad_path + ".bak"), too_large);
    EXPECT_NE(testutil::read_file(nad_path).find("ACTIV_NADNAME"), std::string::npos);
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_FALSE(calllog::contains("Auswahldatei")) << "the choice file is the program's own now";
    EXPECT_EQ(testutil::read_file(nad_path + ".bak"), too_large);
}

// A position on a volume mounted read-only: the message says that the volume is write-protected,
// not the file, whose own permissions would be no help.
TEST_F(WindowTest, AReadOnlyVolumeIsNamedAsSuch)
{
    testutil::FullDisk disk(dir.file("ro"));
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    disk.unfill();
    inp_path = dir.file("ro/T1_01.inp");
    nad_path = dir.file("ro/T1_01.nad");
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    ASSERT_EQ(std::system(("mount -o remount,ro '" + dir.file("ro") + "'").c_str()), 0);
    open_file();
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei " +
                                  inp_path + " liegt auf einem schreibgeschützten Datenträger und wurde nicht überschrieben."));
    EXPECT_FALSE(calllog::contains("Die Datei " + dir.file(inp_path) + " ist schreibgeschützt"));
    EXPECT_EQ(testutil::read_file(inp_path), kVersion3File);
}

// A national-annex set and screw tables that cannot be read are named in a message box, once: a
// second window over the same files says nothing new.
TEST_F(WindowTest, UnreadableSetAndScrewTablesAreNamedOnce)
{
    std::filesystem::create_directories(dir.file("DATA/NAD"));
    ASSERT_TRUE(testutil::write_file(dir.file("DATA/NAD/Deutschland.NAD"), "kaputt\n"));
    ASSERT_TRUE(testutil::write_file(dir.file("DATA/NAD/Standard.NAD"), "kaputt\n"));
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    // The tables are looked for in this position's private data folder, which holds one with a length
    // no screw has.
    std::filesystem::create_directories(dir.file("DATA/PRIVATE"));
    ASSERT_TRUE(testutil::write_file(dir.file("DATA/PRIVATE/ec5_assy_plus_vg_s.dat"),
                                     "# assy\n1\n1\n8.0 5.3 15.0 0.0 0.9 2147483647\n"));
    Set_CurOb_Privat_Datapath(dir.file("DATA/PRIVATE").c_str());
    const auto count = [](const std::string& part) {
        int n = 0;
        for (const std::string& e : calllog::entries()) n += e.find(part) != std::string::npos;
        return n;
    };
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        nad_forget_state();   // the set is activated anew with each window
        calllog::clear();
        open_file();
        const int set_messages = count(dir.file("DATA/NAD/Deutschland.NAD") + " wird nicht verwendet:");
        const int table_messages = count("QMessageBox: Schraubentabellen: ");
        EXPECT_EQ(set_messages, window == 0 ? 1 : 0);
        EXPECT_EQ(table_messages, window == 0 ? 1 : 0);
        // The results' status line says every time that the chosen set was refused and which applies.
        // Its tool tip gives the reason with the file; the window stays within a 1280 x 1024 screen.
        const QString status = find<QLabel>("erg_status")->text();
        EXPECT_TRUE(status.contains(QString::fromUtf8("Der gewählte Parametersatz \"Deutschland\" wurde verworfen, es "
                                                      "gelten die EC-Standardparameter ohne nationalen Anhang.")))
            << status.toStdString();
        EXPECT_TRUE(find<QLabel>("erg_status")->toolTip().startsWith(
            QStringLiteral("Grund: ") + QString::fromStdString(dir.file("DATA/NAD/Deutschland.NAD"))))
            << find<QLabel>("erg_status")->toolTip().toStdString();
        settle();
        EXPECT_LE(w->frameGeometry().height(), 1024);
        if (window == 0) {
            EXPECT_TRUE(calllog::contains("Die Datei ist kein lesbarer Parametersatz."));
            // (A table loaded by an earlier window of this process stays loaded; these never are.)
            for (const char* table : {"ec5_assy_plus_vg_z.dat", "ec5_assy_plus_vg_s.dat"})
                EXPECT_TRUE(calllog::contains(dir.file("DATA/PRIVATE/") + table)) << table;
            EXPECT_TRUE(calllog::contains(dir.file("DATA/PRIVATE/ec5_assy_plus_vg_s.dat") +
                                          ": Zeile 4: Länge = 2147483647 mm liegt nicht über 0 bis 3000 mm\n"));
        }
        w.reset();
    }
    nad_forget_state();
    Set_CurOb_Privat_Datapath(nullptr);
}

// Every number field of the form takes its range from the field that shows it: each is named once,
// in the order of the file, with the bound it was brought to.
TEST_F(WindowTest, EveryNumberFieldBeyondItsRangeIsNamedInTheFilesOrder)
{
    std::string bytes = with(kVersion3File, "120 240 70 70 100", "1e9 1e9 1e9 1e9 1e9");
    // Plates of free material: their f_t,k is the user's, not one the grade derives.
    bytes = with(bytes, "\n0 0 0 5\n", "\n0 0 14 0\n");
    bytes = with(bytes, "50 50 4 14.5 23", "1e9 1e9 1e9 1e9 23");
    bytes = with(bytes, "100 8 1 1 13", "1e9 8 99999 99999 13");
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    open_file();
    const std::string message = file_message();
    std::string::size_type at = 0;
    for (const char* field : {"b", "h", "h_ro", "h_ru", "a", "a_r", "h_1", "t_r", "f_t,k Laschen", "l_e",
                              "Anzahl Gewindestangen", "Anzahl Schrauben"}) {
        const std::string named = std::string("\n") + field + ": in der Datei ";
        const auto found = message.find(named, at);
        ASSERT_NE(found, std::string::npos) << field << " after place " << at << "\n" << message;
        EXPECT_EQ(message.find(named, found + 1), std::string::npos) << field << " named twice";
        at = found + 1;
    }
    for (auto* box : w->findChildren<QSpinBox*>())
        EXPECT_EQ(box->value(), box->maximum()) << box->objectName().toStdString();
    for (const char* name : {"ed_Balken_b", "ed_Balken_h", "ed_Verst_ar", "ed_Verst_h1", "ed_Verst_tr", "ed_GS_le"}) {
        auto* box = find<QDoubleSpinBox>(name);
        EXPECT_EQ(box->value(), box->maximum()) << name;
    }
    // A refused typed value names its field: every number field has its name.
    for (auto* box : w->findChildren<QAbstractSpinBox*>())
        EXPECT_FALSE(box->property("feldname").toString().isEmpty()) << box->objectName().toStdString();
}

// The status line sets the indexes of its own symbols as subscripts, but a refused set's note names
// the set as the user called it: "Mein_Satz" keeps its underscore.
TEST_F(WindowTest, ARefusedSetKeepsItsNameInTheStatusLine)
{
    const std::string shipped = std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/";
    std::filesystem::create_directories(dir.file("DATA/NAD"));
    std::filesystem::create_directories(dir.file("DRAM/NADS"));
    for (const char* f : {"Standard.NAD", "Deutschland.NAD"})
        std::filesystem::copy_file(shipped + f, dir.file(std::string("DATA/NAD/") + f));
    static NadSet user;
    ASSERT_EQ(nad_load_set(0, "Deutschland", &user), 1);
    std::snprintf(user.set_name, sizeof user.set_name, "%s", "Mein_Satz");
    nad_store_user_set(1, &user);
    // Cut after its last value: the loader refuses the set whole.
    std::string set = testutil::read_file(dir.file("DRAM/NADS/1.NAD"));
    ASSERT_FALSE(set.empty());
    set.pop_back();
    ASSERT_TRUE(testutil::write_file(dir.file("DRAM/NADS/1.NAD"), set));
    nad_forget_state();
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    ASSERT_TRUE(testutil::write_file(nad_path, "\n\nACTIV_NADNAME\n\xAEMein_Satz\xAF\n0\n"));
    open_file();
    const QLabel* line = find<QLabel>("erg_status");
    const QString status = line->text();
    EXPECT_TRUE(status.contains(QString::fromUtf8("Der gewählte Parametersatz \"Mein_Satz\" wurde verworfen")))
        << status.toStdString();
    // A passed calculation has nothing to say of its own: the note is then the line's only text,
    // and it is still shown. The demo beam made deep enough for every rule: h 400, h_ro = h_ru = 170
    // (≥ 0.35 h = 140), h_d 60 (≤ 0.15 h), a 60 (≤ 0.4 h), under one small load.
    std::unique_ptr<TAVO52_DATA> passing(base_position());
    passing->h = 400;
    passing->h_ro = passing->h_ru = 170;
    passing->a = 60;
    passing->lasten = {load("G", 1.0, 0.0)};
    open(*passing);
    const QLabel* passed_line = find<QLabel>("erg_status");
    w->actionCalculation->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(passed_line->isVisible());
    EXPECT_TRUE(passed_line->text().startsWith(QString::fromUtf8("Der gewählte Parametersatz")))
        << passed_line->text().toStdString();
}
