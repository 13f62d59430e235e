// A set's save and the migration's fill killed at every call that changes the file system, in turn, on every
// volume a user keeps DRAM on: her own folder, a team's 2775 and 1777 folder, a team's tmpfs, a FAT stick for
// all and an exFAT stick for the team. After each kill the next start and a save run as she runs them: her
// sets are old or new and whole, nothing of the program's is left in DRAM or NADS but an empty private folder
// where others may write (nothing tells it from one of hers renamed there), which the next start names once and
// a further start no more; the start says nothing untrue (no "kein Parametersatz"), the migration is finished,
// and a set saves.
#include "nad_folders.h"
#include "common/child_process.h"
#include "common/kill_at_call.h"
#include "common/kill_volumes.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/calllog.h"
#include "platform/os/killed_markings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nadtest::boxes;
using nadtest::names_in;
using testutil::joined;

const char* const kNames[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};

using testutil::KillRow;

// DRAM on a row's volume; she runs as the program does, with the state of a fresh start.
class DramOn : public testutil::KillFolder {
public:
    explicit DramOn(const KillRow& row) : KillFolder(row, "DRAM") {}
    std::string nads() const { return path() + "/NADS"; }
    // Become her with the state of a fresh start, whatever a test before left in this process.
    void start_as_her() const
    {
        become_her();
        nad_forget_state();
        calllog::clear();
    }
    std::string as_her(const std::function<std::string()>& f) const
    {
        return KillFolder::as_her([&] {
            nad_forget_state();
            calllog::clear();
            return f();
        });
    }
};

std::string text_of_set(const char* name)
{
    return nadtest::text_of([name](FILE* f) { nad_write_set(f, &a_set(name)); });
}

std::string besides(const std::string& folder, const std::vector<std::string>& expected)
{
    return testutil::names_besides(folder, expected);
}

// True where the folder at path is hers and nobody else may write in it (her own DRAM, 0755): there the program
// tells its own leftovers by their names.
bool nobody_else_writes(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_uid == testutil::kKillUser && (st.st_mode & 022) == 0;
}

// The private folders a kill left in folder that nothing tells from one of hers renamed there: empty, 0700, at a
// name of a save's or the migration's private folder ("….save-<pid>-XXXXXX"), and a removal's stage.
std::vector<std::string> left_unknowable(const std::string& folder)
{
    std::vector<std::string> left;
    for (const std::string& n : names_in(folder)) {
        struct stat st;
        if (n.find(".save-") != std::string::npos && ::lstat((folder + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            (st.st_mode & 0777) == 0700 && fs::is_empty(folder + "/" + n))
            left.push_back(n);
    }
    // A removal's stage, killed before it went, where others may write.
    if (!nobody_else_writes(folder))
        for (const std::string& n : testutil::left_stages(folder)) left.push_back(n);
    return left;
}

// folder holds expected and what a kill left that cannot be told from hers, each counted into *left.
std::string besides_left(const std::string& folder, std::vector<std::string> expected, size_t* left)
{
    const std::vector<std::string> unknowable = left_unknowable(folder);
    *left += unknowable.size();
    expected.insert(expected.end(), unknowable.begin(), unknowable.end());
    return besides(folder, expected);
}

// The next start names what a kill left that cannot be told from hers, each once; a further start names nothing.
std::string named_once(size_t named, size_t left)
{
    std::string wrong;
    if (named != left)
        wrong += "the next start named " + std::to_string(named) + " things, " + std::to_string(left) + " are left\n";
    const std::vector<std::string> again = name_killed_leftovers();
    if (!again.empty()) wrong += "a further start named again: " + joined(again) + "\n";
    return wrong;
}

class NadEveryCall : public NadFolders, public ::testing::WithParamInterface<KillRow> {
protected:
    void SetUp() override
    {
        NadFolders::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "another user and mounts need root";
        ::chmod(root.path().c_str(), 0755);
    }
};

std::string row_name(const ::testing::TestParamInfo<KillRow>& info) { return testutil::kill_row_name(info.param.volume); }

} // namespace

// A set's save (set 2 replaced) killed at every call. The next start alone clears or names what the killed save
// left, whichever set it was; a save of another set then works.
TEST_P(NadEveryCall, ASetsSave)
{
    const DramOn dram_on(GetParam());
    if (!dram_on.why_not().empty()) GTEST_SKIP() << dram_on.why_not();
    const std::string dram_here = dram_on.path(), nads = dram_on.nads();
    setenv("DRAM", dram_here.c_str(), 1);
    const std::string record = kNadMigrationRecord;
    const std::vector<std::string> all = {record, "1.NAD", "2.NAD", "3.NAD"};
    const std::string old_text = text_of_set("Alt"), new_text = text_of_set("Neu");
    // The old file's sets taken over, and set 2 saved as "Alt": what a kill finds.
    ASSERT_TRUE(testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)));
    const auto start_state = [&] {
        nad_migrate_old_sets();
        if (!boxes().empty()) return "the start said: " + boxes();
        for (int k : {1, 2})
            if (nad_store_user_set(k, &a_set("Alt")) != 1) return std::string("no set saved: ") + nad_last_store_failure();
        size_t named_before = 0;
        return besides_left(nads, all, &named_before);
    };
    ASSERT_EQ(dram_on.as_her(start_state), "");
    long kills = 0;
    const std::string faults = testutil::kill_at_every_call(
        [&] { dram_on.start_as_her(); },
        [] { return nad_store_user_set(2, &a_set("Neu")) == 1 ? 0 : 3; },
        [&](long n, const std::string&) {
            std::string wrong;
            const std::string two = testutil::read_file(nads + "/2.NAD");
            if (two != old_text && two != new_text) wrong += "2.NAD is neither old nor new: " + two.substr(0, 60) + "\n";
            // Each of the next start and a save of another set clears it alone: after odd kills the start runs
            // first, after even ones the save.
            wrong += dram_on.as_her([&] {
                std::string w;
                size_t named = 0, unknowable = 0;
                for (int step = 0; step < 2; ++step) {
                    if ((step + n) % 2 == 1) {
                        named += name_killed_leftovers().size();
                        nad_migrate_old_sets();
                        w += boxes().empty() ? "" : "the next start said: " + boxes();
                        calllog::clear();
                    } else if (nad_store_user_set(3, &a_set("Drei")) != 1) {
                        w += std::string("set 3 not saved: ") + nad_last_store_failure() + "\n";
                    }
                    unknowable = 0;
                    const std::string left =
                        besides_left(nads, all, &unknowable) + besides_left(dram_here, {"NADS", "NADs-EC2.DEF"}, &unknowable);
                    if (!left.empty()) return w + (step == 0 ? "first" : "then") + std::string(" the ") +
                                              ((step + n) % 2 == 1 ? "start" : "save of set 3") + " left: " + left;
                }
                return w + named_once(named, unknowable) + start_state();
            });
            // Named once, what is left is put away as she would, so that the next kill's leftovers are told apart.
            std::error_code ec;
            for (const std::string& folder : {nads, dram_here})
                for (const std::string& n : left_unknowable(folder)) fs::remove_all(folder + "/" + n, ec);
            return wrong;
        },
        &kills, 600);
    EXPECT_EQ(faults, "") << GetParam().what << ", a set's save killed at each of its " << kills << " calls";
    EXPECT_GT(kills, 5);
    EXPECT_EQ(testutil::read_file(nads + "/2.NAD"), new_text);
}

// The migration (old sets taken over into DRAM/NADS, through a folder aside or, where the volume cannot rename
// without replacing, filled in place) killed at every call. The next start finishes it or takes it over anew,
// says nothing in a box and leaves nothing of the killed run's but what it names; a set then saves.
TEST_P(NadEveryCall, TheMigrationsFill)
{
    const DramOn dram_on(GetParam());
    if (!dram_on.why_not().empty()) GTEST_SKIP() << dram_on.why_not();
    const std::string dram_here = dram_on.path(), nads = dram_on.nads();
    setenv("DRAM", dram_here.c_str(), 1);
    ASSERT_EQ(dram_on.as_her([&] {
                  return testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)) ? "" : "no old file";
              }),
              "");
    const std::string record = kNadMigrationRecord;
    long kills = 0;
    const std::string faults = testutil::kill_at_every_call(
        [&] { dram_on.start_as_her(); },
        [] {
            nad_migrate_old_sets();
            return boxes().empty() ? 0 : 3;
        },
        [&](long n, const std::string&) {
            std::string wrong = dram_on.as_her([&] {
                const size_t named = name_killed_leftovers().size();
                nad_migrate_old_sets();
                std::string w = boxes().empty() ? "" : "the next start said: " + boxes();
                size_t unknowable = 0;
                w += besides_left(nads, {record, "1.NAD", "2.NAD", "3.NAD"}, &unknowable);
                w += besides_left(dram_here, {"NADS", "NADs-EC2.DEF"}, &unknowable);
                w += named_once(named, unknowable);
                for (int k = 0; k < 3; ++k)
                    if (testutil::read_file(nads + "/" + std::to_string(k + 1) + ".NAD").find(kNames[k]) == std::string::npos)
                        w += "set " + std::to_string(k + 1) + " is not the old file's\n";
                // A set saved there after every fourth kill (a save costs as much as a start).
                if (n % 4 == 0 && nad_store_user_set(4, &a_set("Neu")) != 1)
                    w += std::string("set 4 not saved: ") + nad_last_store_failure();
                return w;
            });
            std::error_code ec;
            fs::remove_all(nads, ec);
            for (const std::string& n : left_unknowable(dram_here)) fs::remove_all(dram_here + "/" + n, ec);
            return wrong;
        },
        &kills, 600);
    EXPECT_EQ(faults, "") << GetParam().what << ", the migration killed at each of its " << kills << " calls";
    EXPECT_GT(kills, 5);
    EXPECT_EQ(besides(nads, {record, "1.NAD", "2.NAD", "3.NAD"}), "");
}

INSTANTIATE_TEST_SUITE_P(Volumes, NadEveryCall, ::testing::ValuesIn(testutil::kill_rows(), testutil::kill_rows() + testutil::kKillRowCount), row_name);



// The sets' folder keeps the name of its mark's temporary among the program's own: a folder holding what a
// killed marking left (".tavo52-eigen.save-<pid>-XXXXXX" of a run that ended) beside its sets is no folder of
// foreign things. The start says nothing and clears it; a set saves there.
TEST_F(NadFolders, AKilledMarkingsTemporaryIsNoForeignThingInTheSetsFolder)
{
    const std::string nads = dram + "/NADS";
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    nad_migrate_old_sets();
    ASSERT_EQ(boxes(), "");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string temporary = std::string(kOwnMark) + ".save-" + std::to_string(ended) + "-AbCd12";
    ASSERT_TRUE(testutil::write_file(nads + "/" + temporary, "halb"));
    nad_forget_state();
    calllog::clear();
    nad_migrate_old_sets();
    EXPECT_EQ(boxes(), "") << "the start took the sets' folder for a folder of foreign things";
    EXPECT_EQ(besides(nads, {kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}), "");
    // Left again, it keeps no set from being saved.
    ASSERT_TRUE(testutil::write_file(nads + "/" + temporary, "halb"));
    EXPECT_EQ(nad_store_user_set(4, &a_set("Neu")), 1) << nad_last_store_failure();
    EXPECT_EQ(besides(nads, {kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD", "4.NAD"}), "");
}
