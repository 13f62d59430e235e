// Every protocol that writes, killed at each of its calls that change the file system in turn, on every volume
// she saves on: her own folder, a team's 2775 folder, a sticky 1777 one, tmpfs, a FAT stick for all and an exFAT
// stick for the team. After each kill her file is old or new and whole, the next start and run work, and nothing
// of the program's is left but what nothing tells from a file of hers, which that start names once and a further
// start no more.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"
#include "common/fat_stick.h"
#include "common/kill_at_call.h"
#include "common/kill_volumes.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testutil::KillFolder;
using testutil::KillRow;
using testutil::KillVolume;

const uid_t kUser = testutil::kKillUser;  // the user who saves
const gid_t kTeam = testutil::kKillTeam;  // her team

// Each row's volume, as a range.
std::vector<KillRow> kill_rows() { return {testutil::kill_rows(), testutil::kill_rows() + testutil::kKillRowCount}; }

// Becomes her (in the team) at the row's umask, in folder, with a TEMP of hers where given.
std::function<void()> become_her(const std::string& folder, mode_t mask, const std::string& temp = "")
{
    return [folder, mask, temp] {
        const gid_t groups[] = {kTeam};
        if (::setgroups(1, groups) != 0 || ::setresgid(kUser, kUser, kUser) != 0 || ::setresuid(kUser, kUser, kUser) != 0)
            ::_exit(90);
        if (::chdir(folder.c_str()) != 0) ::_exit(91);
        if (!temp.empty()) ::setenv("TEMP", temp.c_str(), 1);
        ::umask(mask);
    };
}

// Runs what() as her in folder in a child, not traced; its exit code, or -1.
int as_her(const std::string& folder, mode_t mask, const std::function<int()>& what, const std::string& temp = "")
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        become_her(folder, mask, temp)();
        ::_exit(what());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

const char kPos[] = "DEMO_01.inp";

bool write_neu(FILE* f) { return std::fputs("neu\n", f) >= 0; }

// A protocol: its files set up as before a run (as root, in folder), the run itself (as her, in her folder),
// the names its end may leave and the whole texts the saved files may hold, and a check of its own (empty: none).
struct Protocol {
    const char* what;
    std::function<void(const std::string& folder)> set_up;
    std::function<int()> run;
    std::set<std::string> may_stay;
    std::function<std::string(const std::string& folder, bool killed)> check;
    // On a stick (no rename that keeps a file, no links) a new file's name is claimed by an empty file made at
    // it; a run killed between the claim and the rename leaves it, and nothing tells it from a file of hers: it
    // stays, and the next start names it once.
    bool empty_claim_on_sticks = false;
    // A private folder is named by its making, before its mark can be put in (and keeps its name after its mark
    // went): killed between, it is an empty folder of hers at a name of the program's, which where others write
    // may be hers renamed there: it stays, and the next start names it once.
    std::string empty_folder_where_others_write;
};

// Her files (owned by her, readable by the team) at the start of a run.
void her_file(const std::string& path, const std::string& text)
{
    testutil::write_file(path, text);
    (void)!::chown(path.c_str(), kUser, kTeam);
    ::chmod(path.c_str(), 0664);
}

std::string old_or_new(const std::string& path, bool empty_allowed = false)
{
    if (!std::filesystem::exists(path)) return path + " is gone";
    const std::string text = testutil::read_file(path);
    return text == "alt\n" || text == "neu\n" || (empty_allowed && text.empty()) ? "" : path + " holds \"" + text + "\"";
}

// Kills the protocol at every call on the row's volume; after each kill her files are old or new and whole, the
// next start and run (as the next start and save) end well, and the folder holds only what the protocol's end may
// leave and what a kill leaves that nothing tells from a file of hers: each of those named by that start, once,
// and by a further start no more.
std::string kill_everywhere(const Protocol& p, const KillRow& r, long* kills)
{
    const KillFolder folder(r, "f");
    if (!folder.why_not().empty()) return folder.why_not();
    const std::string& f = folder.path();
    const bool claims = p.empty_claim_on_sticks && (r.volume == KillVolume::fat_for_all || r.volume == KillVolume::exfat_for_team);
    const bool others_write = r.volume == KillVolume::team || r.volume == KillVolume::sticky || r.volume == KillVolume::tmpfs;
    const auto clear = [&f] {
        for (const std::string& n : names_in(f)) std::filesystem::remove_all(f + "/" + n);
    };
    clear();
    p.set_up(f);
    // What is left that cannot be told from a file of hers: an empty private folder or a removal's stage where
    // others write, an empty claim on a stick.
    const auto cannot_be_told = [&](const std::string& n) {
        const std::string at = f + "/" + n;
        if (others_write) {
            const std::vector<std::string> stages = testutil::left_stages(f);
            if (std::find(stages.begin(), stages.end(), n) != stages.end()) return true;
        }
        if (others_write && !p.empty_folder_where_others_write.empty() && n.rfind(p.empty_folder_where_others_write, 0) == 0 &&
            std::filesystem::is_directory(at) && std::filesystem::is_empty(at))
            return true;
        return claims && n != kPos && p.may_stay.count(n) && std::filesystem::is_regular_file(at) && std::filesystem::is_empty(at);
    };
    const auto look = [&](const char* when, int* left) {
        std::string wrong;
        for (const std::string& n : names_in(f)) {
            if (cannot_be_told(n)) {
                ++*left;
                continue;
            }
            if (!p.may_stay.count(n) && !(p.may_stay.count("M*") && n.rfind("M", 0) == 0)) wrong += std::string(when) + ": " + n + " is left; ";
            else if (std::filesystem::is_regular_file(f + "/" + n) && n.rfind(".tavo52", 0) != 0) {
                const std::string why = old_or_new(f + "/" + n);
                if (!why.empty()) wrong += std::string(when) + ": " + why + "; ";
            }
        }
        if (p.check) wrong += p.check(f, false);
        return wrong;
    };
    // Each start's sentences, counted in the run's exit code beside its own result.
    const int kNamedStep = 2;
    const std::string faults = testutil::kill_at_every_call(
        become_her(f, r.umask, folder.temp()), p.run,
        [&](long, const std::string&) {
            std::string wrong;
            for (const std::string& n : p.may_stay)
                if (std::filesystem::is_regular_file(f + "/" + n) && n.rfind(".tavo52", 0) != 0) {
                    const std::string why = old_or_new(f + "/" + n, claims && n != kPos);
                    if (!why.empty()) wrong += "after the kill: " + why + "; ";
                }
            if (p.check) wrong += p.check(f, true);
            const auto start_and = [](const std::function<int()>& then) {
                return [then] {
                    const int named = int(name_killed_leftovers().size());
                    return (then() == 0 ? 0 : 1) + kNamedStep * std::min(named, 50);
                };
            };
            const int next = as_her(f, r.umask, start_and(p.run), folder.temp());
            if (next < 0 || next % kNamedStep != 0) wrong += "the next run failed; ";
            int left = 0;
            wrong += look("after the next run", &left);
            if (next >= 0 && next / kNamedStep != left)
                wrong += "the next start named " + std::to_string(next / kNamedStep) + " things, " + std::to_string(left) +
                         " are left that it had to name; ";
            const int further = as_her(f, r.umask, start_and([] { return 0; }), folder.temp());
            if (further != 0) wrong += "a further start named " + std::to_string(further / kNamedStep) + " things again; ";
            clear();
            p.set_up(f);
            return wrong;
        },
        kills);
    int left = 0;
    return faults + look("after the whole run", &left) + (left ? "the whole run left what it cannot tell from hers; " : "");
}

void expect_holds_everywhere(const Protocol& p)
{
    if (::geteuid() != 0) GTEST_SKIP() << "her user and the volumes need root";
    for (const KillRow& r : kill_rows()) {
        long kills = 0;
        const std::string faults = kill_everywhere(p, r, &kills);
        EXPECT_EQ(faults, "") << p.what << ", " << r.what << " (" << kills << " kills)";
        EXPECT_GT(kills, 0) << p.what << ", " << r.what;
    }
}

// The folder a marking's run marks: a new name each round, as a FUSE FAT volume may show a folder made anew at
// a name just removed with the entries it had (its inode numbers follow the place on the volume).
int g_round = 0;
std::string marked_folder() { return "M" + std::to_string(g_round); }

} // namespace

// The save of a file beside its old version (the position, the list, the spool file take this one path).
TEST(EveryCallKill, ASaveOverAFile)
{
    expect_holds_everywhere({"a save over a file", [](const std::string& f) { her_file(f + "/" + kPos, "alt\n"); },
                             [] { return save_file_atomically(kPos, write_neu) ? 0 : 1; }, {kPos}, nullptr, false, ""});
}

// A copy beside under a free ".neu" name, saved as a new file: a kill leaves no name taken by a torn copy.
TEST(EveryCallKill, ACopyBeside)
{
    expect_holds_everywhere({"a copy beside", [](const std::string& f) { her_file(f + "/" + kPos, "alt\n"); },
                             [] {
                                 std::string copy = std::string(kPos) + ".neu";
                                 return save_under_free_copy_name(&copy, kPos, 1, [](const std::string& name) {
                                            return save_new_file_atomically(name, write_neu);
                                        })
                                            ? 0
                                            : 1;
                             },
                             {kPos, std::string(kPos) + ".neu", std::string(kPos) + ".neu2"}, nullptr, true, ""});
}

// A save through the folder held open, by way of a private folder of its own.
TEST(EveryCallKill, ASaveThroughItsFolder)
{
    expect_holds_everywhere({"a save through its folder", [](const std::string& f) { her_file(f + "/DEMO_01.ini", "alt\n"); },
                             [] {
                                 char here[4096];
                                 if (!::getcwd(here, sizeof here)) return 2;
                                 return save_file_at(FolderAt::named(here), "DEMO_01.ini", write_neu, nullptr) ? 0 : 1;
                             },
                             {"DEMO_01.ini"}, nullptr, false, "DEMO_01.ini.save-"});
}

// The lock taken for a save, made anew each time.
TEST(EveryCallKill, TheLockAndItsSave)
{
    expect_holds_everywhere({"the lock", [](const std::string& f) { her_file(f + "/" + kPos, "alt\n"); },
                             [] {
                                 const SaveLock lock(kPos);
                                 return lock.held() && save_file_atomically(kPos, write_neu) ? 0 : 1;
                             },
                             {kPos, ".tavo52.lock"},
                             [](const std::string& f, bool killed) {
                                 const std::string lock = f + "/.tavo52.lock";
                                 if (!std::filesystem::exists(lock)) return std::string();
                                 const std::string whole =
                                     "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
                                 const std::string text = testutil::read_file(lock);
                                 // Made at its name where the volume takes no links: half made at a kill, it is
                                 // finished by the next run.
                                 return text == whole || (killed && whole.compare(0, text.size(), text) == 0)
                                            ? std::string()
                                            : "the lock holds \"" + text + "\"; ";
                             },
                             false, ""});
}

// The removal of a file the program made (the lock, known by its text wherever it lies), through a stage folder
// of its own where others may rename in the folder. Killed there, the stage (empty, or holding the lock) is the
// program's only where nobody else writes or the volume fixes modes; elsewhere it stays and is named once.
TEST(EveryCallKill, ARemovalThroughItsStage)
{
    const std::string lock = ".tavo52.lock";
    const std::string whole = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
    expect_holds_everywhere({"a removal through its stage", [&](const std::string& f) { her_file(f + "/" + lock, whole); },
                             [lock] {
                                 // As a start and save do first: what killed runs left, cleared where it is the program's.
                                 remove_save_leftovers(kPos);
                                 const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
                                 struct stat made;
                                 if (dir < 0) return 2;
                                 // Taken into a killed run's stage: nothing to remove here.
                                 const bool there = ::fstatat(dir, lock.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0;
                                 const bool removed = !there || remove_own_entry_at(dir, lock, made);
                                 ::close(dir);
                                 return removed ? 0 : 1;
                             },
                             {lock},
                             [&](const std::string& f, bool) {
                                 const std::string text = testutil::read_file(f + "/" + lock);
                                 return !std::filesystem::exists(f + "/" + lock) || text == whole ? std::string()
                                                                                                 : "the lock holds \"" + text + "\"; ";
                             },
                             false, ""});
}

// A private folder's mark: after a kill the folder bears a whole mark, or none and at most a killed marking's
// temporaries, which the next start clears before it marks the folder anew. A mark that bears its name is the
// program's, also where a FAT volume dropped its stamp at the rename.
TEST(EveryCallKill, AFoldersMark)
{
    const auto folder_state = [](const std::string& f) {
        const std::string m = f + "/" + marked_folder();
        const int fd = ::open(m.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return std::string("M is gone; ");
        std::string wrong;
        const bool has_mark = ::faccessat(fd, kOwnMark, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
        for (const std::string& n : names_in(m))
            if (n != kOwnMark && !is_own_mark_temporary_at(fd, n)) wrong += "M holds " + n + "; ";
        ::close(fd);
        if (has_mark && as_her(f, 0, [] {
                const int mark = ::open(marked_folder().c_str(), O_RDONLY | O_DIRECTORY);
                return mark >= 0 && marked_own_folder(mark) ? 0 : 1;
            }) != 0)
            wrong += "M bears a mark that is no mark (\"" + testutil::read_file(m + "/" + kOwnMark) + "\"); ";
        return wrong;
    };
    expect_holds_everywhere({"a folder's mark",
                             [](const std::string& f) {
                                 ++g_round;
                                 const std::string m = f + "/" + marked_folder();
                                 std::filesystem::create_directory(m);
                                 (void)!::chown(m.c_str(), kUser, kUser);
                                 ::chmod(m.c_str(), 0700);
                             },
                             [] {
                                 const int m = ::open(marked_folder().c_str(), O_RDONLY | O_DIRECTORY);
                                 if (m < 0) return 2;
                                 // As a start does: a whole mark stands; else a killed marking's temporaries go
                                 // and the folder is marked anew.
                                 if (marked_own_folder(m)) return 0;
                                 for (const std::string& n : names_in_folder(m))
                                     if (is_own_mark_temporary_at(m, n)) ::unlinkat(m, n.c_str(), 0);
                                 return mark_own_folder(m) ? 0 : 1;
                             },
                             {"M*"},
                             [folder_state](const std::string& f, bool killed) {
                                 std::string wrong = folder_state(f);
                                 if (killed) return wrong;
                                 for (const std::string& n : names_in(f + "/" + marked_folder()))
                                     if (n != kOwnMark) wrong += "M still holds " + n + "; ";
                                 return wrong;
                             },
                             false, ""});
}

// A FUSE FAT volume writes a renamed mark's entry anew with the time of its last write: a start killed before it
// gave the stamp again leaves the whole mark with another stamp. There the next start knows it by its text and
// stamps it again; where the volume keeps what it is given, a mark whose stamp does not match is no mark.
TEST(EveryCallKill, AMarkWhoseStampAFatVolumeDroppedIsStampedAgain)
{
    if (::geteuid() != 0) GTEST_SKIP() << "her user and the volumes need root";
    const std::vector<KillRow> rows = kill_rows();
    for (const KillRow& r : {rows[0], rows[4], rows[5]}) {
        SCOPED_TRACE(r.what);
        const KillFolder folder(r, "f");
        if (!folder.why_not().empty()) {
            ADD_FAILURE() << folder.why_not();
            continue;
        }
        const bool stick = r.volume != KillVolume::own;
        EXPECT_EQ(as_her(folder.path(), r.umask, [stick] {
            if (::mkdir("M", 0700) != 0) return 1;
            const int m = ::open("M", O_RDONLY | O_DIRECTORY);
            if (m < 0 || !mark_own_folder(m)) return 2;
            struct stat st;
            if (::fstatat(m, kOwnMark, &st, 0) != 0) return 3;
            // As the volume leaves it: stamped with the time of the mark's last write, a clock step later.
            const struct timespec later[2] = {{st.st_mtim.tv_sec + 2, 0}, {st.st_mtim.tv_sec + 2, 0}};
            if (::utimensat(m, kOwnMark, later, 0) != 0) return 4;
            if (marked_own_folder(m) != stick) return 5;
            if (!stick) return 0;
            // Stamped again: it holds for what follows, a new mount included.
            return ::fstatat(m, kOwnMark, &st, 0) == 0 && st.st_mtim.tv_sec + 2 == later[0].tv_sec && marked_own_folder(m) ? 0 : 6;
        }), 0);
    }
}

// Two users save copies beside the same file at once on a FAT stick mounted for all: each copy lands whole under
// a name of its own, and no temporary of the program's is left, whole or with its name cut short. At the stick's
// root, whose entries have a fixed place: in a folder of the stick the driver itself cuts a name that it put
// across the end of one of the folder's clusters, whoever saves (FatVolume.ANameTheDriverCut...).
TEST(EveryCallKill, TwoUsersRacingCopiesBesideOnAFatStickLeaveNoTemporary)
{
    if (::geteuid() != 0) GTEST_SKIP() << "two users and the stick need root";
    testutil::ScratchDir env;
    ::chmod(env.path().c_str(), 0755);
    testutil::FatStick stick(env, testutil::kFatForAllUsers);
    if (!stick.mounted()) GTEST_SKIP() << stick.why_not();
    const std::string folder = stick.file("");
    ASSERT_TRUE(testutil::write_file(stick.file("DEMO_01.nad"), "alt\n"));
    const int kCopies = 12;
    std::vector<pid_t> children;
    for (const uid_t user : {kUser, uid_t(2)}) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {kTeam};
            if (::setgroups(1, groups) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0 ||
                ::chdir(folder.c_str()) != 0)
                ::_exit(90);
            for (int i = 0; i < kCopies; ++i) {
                std::string copy = "DEMO_01.nad.neu";
                if (!save_under_free_copy_name(&copy, "DEMO_01.nad", 1, [](const std::string& name) {
                        return save_new_file_atomically(name, write_neu);
                    }))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    int copies = 0;
    for (const std::string& n : names_in(folder)) {
        if (n == "DEMO_01.nad") continue;
        EXPECT_EQ(n.find(".save-"), std::string::npos) << n << " is left";
        if (n.rfind("DEMO_01.nad.neu", 0) == 0) {
            ++copies;
            EXPECT_EQ(testutil::read_file(stick.file(n)), "neu\n") << n;
        }
    }
    EXPECT_EQ(copies, 2 * kCopies);
}
