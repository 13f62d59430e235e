// The migration's record is read, not only found: a record that names another old file (another migration's,
// or the one an older release left before the user's old file got new sets) does not make a start take the
// sets at NADS for those of the old file; the start says they were not taken over and what stands there.
#include "nad_folders.h"
#include "common/child_process.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/calllog.h"
#include "platform/os/error_reason.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kOld[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};
const char* const kNew[3] = {"Neu Eins", "Neu Zwei", "Neu Drei"};

class NadMigrationRecord : public NadFolders {
protected:
    std::string nads = dram + "/NADS", old_file = dram + "/NADs-EC2.DEF";

    // A start of the program of its own (its once-said boxes and this run's migration unknown to it): what it
    // showed in boxes.
    static std::string start()
    {
        return testutil::said_in_child([] {
            calllog::clear();
            nad_migrate_old_sets();
            return nadtest::boxes();
        });
    }
    std::string not_taken_over() const { return "Die Parametersätze aus " + old_file + " wurden nicht übernommen:"; }
};

} // namespace

// NADS holds a record and nothing else; the record is not this old file's: its sets are missing there.
TEST_F(NadMigrationRecord, ARecordOfAnotherOldFileTakesNothingAsDone)
{
    const std::string old = old_sets_file(kOld);
    ASSERT_TRUE(testutil::write_file(old_file, old));
    const struct {
        const char* what;
        std::string bytes;
    } records[] = {
        {"another old file's", nad_migration_record_text(old_sets_file(kNew))},
        {"this file's bytes but one", nad_migration_record_text(old.substr(0, old.size() - 1))},
        {"empty", ""},
        {"another program's words", "uebernommen\n"},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        fs::remove_all(nads);
        fs::create_directory(nads);
        ASSERT_TRUE(testutil::write_file(nads + "/" + kNadMigrationRecord, r.bytes));
        const std::string shown = start();
        EXPECT_NE(shown.find(not_taken_over()), std::string::npos) << shown;
        EXPECT_NE(shown.find("fehlt 1.NAD; dieses Programm hat die Parametersätze dort nicht hingelegt"), std::string::npos) << shown;
        // Nothing of what stands there changes.
        EXPECT_EQ(nadtest::names_in(nads), (std::vector<std::string>{kNadMigrationRecord}));
        EXPECT_EQ(testutil::read_file(nads + "/" + kNadMigrationRecord), r.bytes);
    }
}

// A start took the old file's sets over and recorded it; then the old file got new sets (an older release still
// writes it). The next start finds the record of the earlier file beside the earlier sets: it says that the new
// sets were not taken over, naming the set that stands in the place of the first, every start again.
TEST_F(NadMigrationRecord, ARecordLeftBeforeTheOldFileGotNewSetsSaysTheyWereNotTakenOver)
{
    ASSERT_TRUE(testutil::write_file(old_file, old_sets_file(kOld)));
    ASSERT_EQ(start(), "");
    ASSERT_EQ(nadtest::names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
    const std::string record = testutil::read_file(nads + "/" + kNadMigrationRecord);
    const std::string first = testutil::read_file(nads + "/1.NAD");

    ASSERT_TRUE(testutil::write_file(old_file, old_sets_file(kNew)));
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again ? "the start after" : "the first start");
        const std::string shown = start();
        EXPECT_NE(shown.find(not_taken_over()), std::string::npos) << shown;
        EXPECT_NE(shown.find("steht an der Stelle von 1.NAD eine Datei des Benutzers " + user_name(::geteuid()) +
                             ", nicht Satz 1 der alten Datei"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(testutil::read_file(nads + "/" + kNadMigrationRecord), record);
        EXPECT_EQ(testutil::read_file(nads + "/1.NAD"), first);
    }
    // The old file as it was when the record was written: its sets stand there, and nothing is said.
    ASSERT_TRUE(testutil::write_file(old_file, old_sets_file(kOld)));
    EXPECT_EQ(start(), "");
}
