// The sets' folder DRAM/NADS in a DRAM that others may write in: made and written only through what was
// opened. What stands at its name or at a set file's name is followed where it is the user's link and
// refused, named, where it is another user's; another user who swaps every folder the program makes
// there for a link to a folder of the user's changes nothing of the user's, and every failure is said.
#include "nad_folders.h"
#include "nad_sheet_fixture.h"
#include "member_folder_mover.h"
#include "common/child_process.h"
#include "national_annex/nad_param_edit.h"
#include "helpers/folder_swapper.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/folder_at.h"
#include "platform/os/error_reason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using NadSetFolder = NadFolders;
namespace fs = std::filesystem;

const uid_t kMember = 2;   // bin, another member of the team
const gid_t kTeam = 4711;
const char kOwn[] = "meine eigene Datei, 43 Bytes lang, bleibt.\n";

const char* const kNames[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};

std::string messages()
{
    std::string all;
    for (const std::string& e : calllog::entries())
        if (e.rfind("Draw_Message: ", 0) == 0) all += e + "\n";
    return all;
}

// Entries below folder (not followed) whose name holds part.
std::vector<std::string> entries_with(const std::string& folder, const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& f : fs::recursive_directory_iterator(folder))
        if (f.path().filename().string().find(part) != std::string::npos) found.push_back(f.path().string());
    return found;
}

// What a refusal beside the member says is one of the two things the program can have seen: the member's
// link at the folder's name, or, caught between the member's rename and link, nothing at the name it had
// just made.
bool names_the_swap_of(const std::string& said, const std::string& mine)
{
    return said.find("Verweis des Benutzers " + user_name(kMember) + ", der auf " + mine + " zeigt") != std::string::npos ||
           said.find("hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen nichts mehr") !=
               std::string::npos;
}

// Waits (up to 20 s) until the member's link stands at path: a swap the member began is finished.
bool member_has_swapped(const std::string& path)
{
    struct stat st;
    for (int tries = 0; tries < 2000; ++tries) {
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == kMember) return true;
        ::usleep(10000);
    }
    return false;
}

using NadSetSaveNote = NadSheetFolders;

} // namespace

// A set saved by a member of the team into the sets' folder of another member: saved, and said at the save whose
// folder it is, as the start names it, by the library and by the sheet's box; where the folder's owner may
// write it, that he can replace or remove the set there. Saved into the user's own folder: nothing said.
TEST_F(NadSetSaveNote, ASetSavedIntoAMembersFolderSaysWhoseFolderItIs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root";
    const uid_t saver = 1;   // daemon, a member of the team who saves
    const std::string nads = dram + "/NADS", member = user_name(kMember);
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    ASSERT_EQ(::mkdir(nads.c_str(), 0700), 0);
    const std::string folder = "der Parametersatz steht im Ordner " + nads + " (ein Ordner des Benutzers " + member +
                               "), nicht in einem Ordner dieses Benutzers";
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        std::string note;
    };
    const Case cases[] = {
        {"a member's folder", kMember, 02775, folder + "; der Benutzer " + member + " kann ihn dort ersetzen oder löschen"},
        {"a member's folder its owner may not write", kMember, 02575, folder},
        {"a member's folder its owner may write but not search", kMember, 02675, folder},
        {"the user's own folder", saver, 02775, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chown(nads.c_str(), c.owner, kTeam), 0);
        ASSERT_EQ(::chmod(nads.c_str(), c.mode), 0);
        const std::string said = testutil::as_user({saver, "cannot become the user", "", true, {kTeam}}, [] {
            if (nad_store_user_set(1, &a_set("Eigene")) != 1) return std::string("the save failed: ") + nad_last_store_failure();
            std::string said = std::string("note: ") + nad_last_store_note() + "\n";
            if (nad_set_active("Eigene") != 0) return said + "not active";
            input_script_key(KEY_ENTER);
            calllog::clear();
            if (nad_parameter_sheet(5) != 1) return said + "the sheet's save failed: " + messages();
            return said + messages();
        });
        const std::string box = c.note.empty() ? std::string()
                                               : "Draw_Message: Der Parametersatz \"Eigene\" wurde gespeichert:\n" + nads +
                                                     "/1.NAD\nHinweis: " + c.note + ".\n";
        EXPECT_EQ(said, "note: " + c.note + "\n" + box);
        struct stat st;
        EXPECT_TRUE(::lstat((nads + "/1.NAD").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == saver);
    }
}

// Whatever stands at DRAM/NADS where the migration would make it: a link of another user's is never
// followed and is named with its owner and where it points; the user's folder behind the link keeps its
// file byte for byte.
TEST_F(NadSetFolder, MigrationRefusesWhatStandsAtTheFolderAndSaysSo)
{
    const std::string nads = dram + "/NADS", mine = root.file("adir");
    fs::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    const std::string other = user_name(kMember);
    struct Case {
        const char* what;
        std::function<bool()> plant;
        std::string said;   // empty: the migration counts as done, nothing is written and nothing said
    };
    const Case cases[] = {
        {"another user's link to a folder of the user's",
         [&] { return ::symlink(mine.c_str(), nads.c_str()) == 0 && (::geteuid() != 0 || ::lchown(nads.c_str(), kMember, kMember) == 0); },
         ::geteuid() == 0 ? "der Verweis " + nads + " gehört dem Benutzer " + other + " und zeigt auf " + mine +
                                "; durch den Verweis eines anderen Benutzers wird nicht geschrieben"
                          : std::string()},
        {"a file", [&] { return testutil::write_file(nads, "x"); },
         "an der Stelle des Ordners " + nads + " steht eine Datei des Benutzers " + user_name(::geteuid()) + "."},
        {"the user's own link to a folder that is missing", [&] { return ::symlink("gone", nads.c_str()) == 0; },
         "der Verweis " + nads + " zeigt auf " + dram + "/gone, das fehlt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(nads);
        ASSERT_TRUE(c.plant());
        calllog::clear();
        nad_migrate_old_sets();
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        EXPECT_EQ(fs::directory_iterator(mine)->path().filename(), "1.NAD");
        EXPECT_TRUE(entries_with(dram, ".NAD").empty());
        if (c.said.empty()) continue;
        const std::string shown = messages();
        EXPECT_NE(shown.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
        // What stands there stays: the next reading of the list meets it again.
        EXPECT_NE(shown.find("wenn die Liste der Parametersätze gelesen wird, nachdem an der Stelle von " + nads +
                             " nichts mehr steht."),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("das nächste Mal gelesen wird"), std::string::npos) << shown;
    }
}

// A user set's save into the sets' folder: what stands at the folder's or the file's name decides; the
// user's own link at the file is followed, another's is refused, named.
TEST_F(NadSetFolder, SetSaveFollowsOnlyTheUsersOwnLinks)
{
    const std::string nads = dram + "/NADS", mine = root.file("adir");
    fs::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    const std::string other = user_name(kMember);
    const bool root_user = ::geteuid() == 0;

    EXPECT_EQ(nad_store_user_set(1, &a_set("Satz")), 0);
    EXPECT_STREQ(nad_last_store_failure(), ("der Ordner " + nads + " fehlt").c_str());

    if (root_user) {
        ASSERT_EQ(::symlink(mine.c_str(), nads.c_str()), 0);
        ASSERT_EQ(::lchown(nads.c_str(), kMember, kMember), 0);
        EXPECT_EQ(nad_store_user_set(1, &a_set("Satz")), 0);
        EXPECT_EQ(std::string(nad_last_store_failure()).rfind("der Verweis " + nads + " gehört dem Benutzer " + other +
                                                                  " und zeigt auf " + mine, 0),
                  0u)
            << nad_last_store_failure();
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        ::unlink(nads.c_str());
    }
    ASSERT_EQ(::mkdir(nads.c_str(), 0775), 0);
    // The user's own link at the file: the file it leads to holds the set, the link stays.
    ASSERT_EQ(::symlink((mine + "/1.NAD").c_str(), (nads + "/1.NAD").c_str()), 0);
    EXPECT_EQ(nad_store_user_set(1, &a_set("Eigener Verweis")), 1) << nad_last_store_failure();
    EXPECT_TRUE(fs::is_symlink(nads + "/1.NAD"));
    EXPECT_NE(testutil::read_file(mine + "/1.NAD").find("\xAE" "Eigener Verweis\xAF"), std::string::npos);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    if (root_user) {
        ASSERT_EQ(::lchown((nads + "/1.NAD").c_str(), kMember, kMember), 0);
        EXPECT_EQ(nad_store_user_set(1, &a_set("Satz")), 0);
        EXPECT_EQ(std::string(nad_last_store_failure()).rfind("der Verweis " + nads + "/1.NAD gehört dem Benutzer " +
                                                                  other + " und zeigt auf " + mine + "/1.NAD",
                                                              0),
                  0u)
            << nad_last_store_failure();
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
    }
    ::unlink((nads + "/1.NAD").c_str());
    ASSERT_EQ(::mkdir((nads + "/1.NAD").c_str(), 0775), 0);
    EXPECT_EQ(nad_store_user_set(1, &a_set("Satz")), 0);
    EXPECT_EQ(std::string(nad_last_store_failure()), "an ihrem Namen steht ein Ordner des Benutzers " + user_name(::geteuid()));
    ::rmdir((nads + "/1.NAD").c_str());

    // What a save killed before its end left (its folder, of a process that no longer runs) goes with the
    // next save of that file; a link of such a name stays.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string killed = nads + "/2.NAD.save-" + std::to_string(ended) + "-AbCd12";
    ASSERT_EQ(::mkdir(killed.c_str(), 0700), 0);
    const int killed_fd = ::open(killed.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_TRUE(mark_own_folder(killed_fd));
    ::close(killed_fd);
    ASSERT_TRUE(testutil::write_file(killed + "/2.NAD", "halb"));
    ASSERT_EQ(::symlink(mine.c_str(), (nads + "/2.NAD.save-" + std::to_string(ended) + "-XyZ789").c_str()), 0);
    // A file saved again keeps its permission bits, and nothing of the save is left beside it.
    ASSERT_TRUE(testutil::write_file(nads + "/2.NAD", "alt\n"));
    ASSERT_EQ(::chmod((nads + "/2.NAD").c_str(), 0640), 0);
    EXPECT_EQ(nad_store_user_set(2, &a_set("Zwei")), 1) << nad_last_store_failure();
    EXPECT_STREQ(nad_last_store_failure(), "");
    struct stat st;
    ASSERT_EQ(::stat((nads + "/2.NAD").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::vector<std::string> left;
    for (const auto& f : fs::directory_iterator(nads)) left.push_back(f.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"2.NAD", "2.NAD.save-" + std::to_string(ended) + "-XyZ789"}));
    EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
    EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
}

// DRAM a team's folder (setgid, group-writable): a member watches it and swaps DRAM/NADS for a link to a
// folder of the user's the moment it is made, migration after migration. The user's file stays byte for
// byte; a migration that the swap broke says so and leaves no set file and no temporary name behind.
TEST_F(NadSetFolder, MigrationBesideAMemberWhoSwapsTheFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to switch to";
    const std::string nads = dram + "/NADS", mine = root.file("adir");
    fs::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    ::chmod(root.path().c_str(), 0755);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    int failed = 0, migrated = 0, swaps = 0;
    std::string last_said;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        for (const auto& f : fs::directory_iterator(dram))
            if (f.path().filename() != "NADs-EC2.DEF") fs::remove_all(f.path());
        calllog::clear();
        std::string shown;
        bool swapped = false;
        {
            // The member watches from the migration's start to the round's checks: a swap that came late would
            // land in the next round's clearing, not in the program.
            FolderSwapper swapper(kMember, kTeam, dram, "NADS", mine);
            ASSERT_TRUE(swapper.watching());
            nad_migrate_old_sets();
            shown = messages();
            // After a migration that ended well the member swaps the sets' folder too: the checks begin once
            // it has, not while it does.
            swapped = !shown.empty() || member_has_swapped(nads);
            swaps += swapper.swaps();
        }
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        // Of the folder the sets were made in nothing stays but what the member made of it: its link at
        // the name, and the folder it renamed aside before anything was written in it.
        for (const std::string& left : entries_with(dram, ".save-"))
            EXPECT_TRUE(fs::is_symlink(left) || (left.find(".aside") != std::string::npos && fs::is_empty(left))) << left;
        if (shown.empty()) {
            // Done before the swap: its three sets stand in its folder, wherever the member moved it since.
            ++migrated;
            EXPECT_TRUE(swapped) << "the member never swapped the sets' folder";
            EXPECT_EQ(entries_with(dram, ".NAD").size(), 3u);
            continue;
        }
        ++failed;
        last_said = shown;
        EXPECT_NE(shown.find("wurden nicht übernommen:"), std::string::npos) << shown;
        EXPECT_TRUE(names_the_swap_of(shown, mine)) << shown;
        EXPECT_TRUE(entries_with(dram, ".NAD").empty()) << "a failed migration left its sets: " << entries_with(dram, ".NAD")[0];
    }
    EXPECT_GT(swaps, 0);
    for (const auto& f : fs::directory_iterator(mine)) EXPECT_EQ(f.path().filename(), "1.NAD");
    // The sets are made in a folder the member cannot reach into: only a swap of that folder before it is
    // opened breaks a migration, and the swaps of the sets' folder put in place never do.
    // Whether the member's swap comes before the folder is opened is the machine's timing: both outcomes are
    // checked as they come.
    RecordProperty("migrations_done", migrated);
    RecordProperty("migrations_broken", failed);
    RecordProperty("last_said", last_said);
}

// The same member swaps each folder a set's save makes in the team's sets' folder. Each save lands in
// DRAM/NADS/1.NAD or is refused naming the link; the user's file stays and no save's folder is left but
// the ones the member renamed aside before they were opened (empty).
TEST_F(NadSetFolder, SetSaveBesideAMemberWhoSwapsItsFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to switch to";
    const std::string nads = dram + "/NADS", mine = root.file("adir");
    fs::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    ::chmod(root.path().c_str(), 0755);
    ASSERT_EQ(::mkdir(nads.c_str(), 0775), 0);
    ASSERT_EQ(::chown(nads.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(nads.c_str(), 02775), 0);
    int saved = 0, refused = 0;
    {
        FolderSwapper swapper(kMember, kTeam, nads, "1.NAD.", mine);
        ASSERT_TRUE(swapper.watching());
        for (int save = 0; save < 60; ++save) {
            const std::string name = "Satz " + std::to_string(save);
            if (nad_store_user_set(1, &a_set(name.c_str())) == 1) {
                ++saved;
                EXPECT_NE(testutil::read_file(nads + "/1.NAD").find("\xAE" + name + "\xAF"), std::string::npos);
            } else {
                ++refused;
                EXPECT_TRUE(names_the_swap_of(nad_last_store_failure(), mine)) << nad_last_store_failure();
            }
            EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        }
        EXPECT_GT(swapper.swaps(), 0);
    }
    EXPECT_EQ(saved + refused, 60);
    for (const std::string& left : entries_with(nads, ".save-")) {
        EXPECT_TRUE(fs::is_symlink(left) || (left.find(".aside") != std::string::npos && fs::is_empty(left))) << left;
    }
    for (const auto& f : fs::directory_iterator(mine)) EXPECT_EQ(f.path().filename(), "1.NAD");
}

namespace {

// The sets of an old file whose second set has a longer name: its file is the larger one.
const char* const kLongerSecond[3] = {"Alt Eins", "Alt Zwei, der Satz mit dem längeren Namen für die größere Datei", "Alt Drei"};

// How a migration in a process of its own ended, and the boxes it showed.
struct ChildMigration {
    int status = 0;
    std::string shown;
};

// Runs the migration in a child process whose files may not grow beyond limit bytes: a write beyond it fails
// (EFBIG) where `survive`, and kills the process (SIGXFSZ) otherwise.
ChildMigration migrate_in_child(rlim_t limit, bool survive)
{
    ChildMigration run;
    int out[2];
    if (::pipe(out) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // The test's own output may go to a file, which the limit would cut.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::signal(SIGXFSZ, survive ? SIG_IGN : SIG_DFL);
        struct rlimit small;
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        calllog::clear();
        nad_migrate_old_sets();
        const std::string shown = messages();
        (void)!::write(out[1], shown.data(), shown.size());
        ::_exit(0);
    }
    ::close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.shown.append(buffer, size_t(n));
    ::close(out[0]);
    ::waitpid(child, &run.status, 0);
    return run;
}

// The names in folder, sorted.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The user sets the list holds, by name.
std::vector<std::string> listed_user_sets()
{
    std::vector<std::string> names;
    for (int i = 2; i < nad_list.count; ++i) names.push_back(nad_list.names[i]);
    return names;
}

} // namespace

// The migration's sets are put at DRAM/NADS whole, or not at all. A migration killed after its first set leaves
// no NADS that counts as done: the next start takes the sets over and clears what the killed one left. A
// migration that cannot write a set names the old file and the set file, promises the repetition that comes,
// and leaves nothing behind.
TEST_F(NadSetFolder, MigrationPutsTheSetsInPlaceWholeOrNotAtAll)
{
    const std::string nads = dram + "/NADS";
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kLongerSecond)));
    nad_migrate_old_sets();
    ASSERT_EQ(names_in(nads), (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
    const auto first = fs::file_size(nads + "/1.NAD"), second = fs::file_size(nads + "/2.NAD");
    ASSERT_LT(first, second);
    const std::string whole_second = testutil::read_file(nads + "/2.NAD");
    fs::remove_all(nads);

    // Killed while it writes its second set: the first one was written whole.
    const ChildMigration killed = migrate_in_child(first, false);
    ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGXFSZ) << "status " << killed.status << killed.shown;
    struct stat st;
    EXPECT_NE(::lstat(nads.c_str(), &st), 0) << "a killed migration left a sets' folder that counts as done";
    EXPECT_EQ(entries_with(dram, "NADS.save-").size(), 1u) << "what the killed migration left is its folder aside";
    nad_forget_state();
    calllog::clear();
    nad_read_list();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(listed_user_sets(), (std::vector<std::string>{kLongerSecond[0], kLongerSecond[1], kLongerSecond[2]}));
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
    EXPECT_EQ(testutil::read_file(nads + "/2.NAD"), whole_second);
    EXPECT_TRUE(entries_with(dram, ".save-").empty()) << entries_with(dram, ".save-")[0];
    // Killed again while the sets' folder was away: what it left goes also once the sets stand in place again.
    fs::rename(nads, dram + "/weg");
    ASSERT_TRUE(WIFSIGNALED(migrate_in_child(first, false).status));
    fs::rename(dram + "/weg", nads);
    ASSERT_EQ(entries_with(dram, "NADS.save-").size(), 1u);
    nad_forget_state();
    nad_read_list();
    EXPECT_TRUE(entries_with(dram, ".save-").empty()) << entries_with(dram, ".save-")[0];
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
    fs::remove_all(nads);

    // The second set cannot be written.
    const ChildMigration failed = migrate_in_child(first, true);
    ASSERT_TRUE(WIFEXITED(failed.status)) << "status " << failed.status;
    EXPECT_EQ(failed.shown, "Draw_Message: Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:\n"
                            "die Datei 2.NAD für den Ordner " + nads + " konnte nicht geschrieben werden: " +
                            save_failure_reason(EFBIG) + ".\n"
                            "Sie wird wiederholt, wenn die Liste der Parametersätze das nächste Mal gelesen wird.\n");
    EXPECT_NE(::lstat(nads.c_str(), &st), 0);
    EXPECT_EQ(names_in(dram), (std::vector<std::string>{"NADs-EC2.DEF"}));
    // As promised, the next reading takes them over.
    nad_forget_state();
    nad_read_list();
    EXPECT_EQ(listed_user_sets(), (std::vector<std::string>{kLongerSecond[0], kLongerSecond[1], kLongerSecond[2]}));
}

// A folder of the user's at DRAM/NADS that holds other things than sets (a member moved it there, or a link of
// the user's leads to it) is not the sets' folder: neither the migration nor a set's save or deletion writes
// into it, and each says so, naming it; every file of hers keeps its bytes.
TEST_F(NadSetFolder, AFolderOfTheUsersAtTheSetsNameIsNeverWrittenInto)
{
    const std::string nads = dram + "/NADS", hers = root.file("Projekt"), me = user_name(::geteuid());
    fs::create_directory(hers);
    ASSERT_TRUE(testutil::write_file(hers + "/1.NAD", kOwn));
    ASSERT_TRUE(testutil::write_file(hers + "/Notiz.txt", "Notiz\n"));
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    const auto untouched = [&] {
        EXPECT_EQ(names_in(hers), (std::vector<std::string>{"1.NAD", "Notiz.txt"}));
        EXPECT_EQ(testutil::read_file(hers + "/1.NAD"), kOwn);
        EXPECT_EQ(testutil::read_file(hers + "/Notiz.txt"), "Notiz\n");
    };
    const std::string foreign = " enthält \"Notiz.txt\", was kein Parametersatz ist: er ist nicht der Ordner der "
                                "Parametersätze, darum wird dort nichts geschrieben";
    struct Case {
        const char* what;
        std::function<void()> plant, clear;
        std::string named;   // how what stands at the name is said
    };
    const Case cases[] = {
        {"her folder renamed to the name", [&] { fs::rename(hers, nads); }, [&] { fs::rename(nads, hers); },
         "der Ordner " + nads + " (ein Ordner des Benutzers " + me + ")"},
        {"her own link to it", [&] { fs::create_directory_symlink(hers, nads); }, [&] { fs::remove(nads); },
         "der Ordner " + nads + " (ein Verweis des Benutzers " + me + ", der auf " + hers + " zeigt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        calllog::clear();
        nad_migrate_old_sets();
        const std::string shown = messages();
        EXPECT_NE(shown.find("wurden nicht übernommen:\n" + c.named + foreign + ".\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("nachdem an der Stelle von " + nads + " nichts mehr steht."), std::string::npos) << shown;
        EXPECT_EQ(nad_store_user_set(1, &a_set("Satz")), 0);
        EXPECT_EQ(nad_last_store_failure(), c.named + foreign);
        EXPECT_EQ(nad_store_user_set(1, nullptr), 0);
        EXPECT_EQ(nad_last_store_failure(), c.named + foreign);
        c.clear();
        untouched();
    }
    // Once nothing stands there, the sets are taken over and saved.
    calllog::clear();
    nad_migrate_old_sets();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
    EXPECT_EQ(nad_store_user_set(4, &a_set("Vier")), 1) << nad_last_store_failure();
    untouched();
}

// A team's DRAM (setgid, group-writable) and a member who moves what belongs to the user (a folder of hers in
// DRAM, with files the member cannot delete, or her own link there) the moment the migration makes its folder
// aside: onto that folder's name, or to DRAM/NADS before the sets are put there. Her folder and its files stay
// byte for byte; a migration the move broke says what stood there, promises only what comes, and leaves nothing.
TEST_F(NadSetFolder, MigrationBesideAMemberWhoMovesTheUsersFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to switch to";
    const std::string nads = dram + "/NADS", hers = dram + "/Projekt", link = dram + "/Verweis", mine = root.file("adir");
    const std::string me = user_name(::geteuid());
    ::chmod(root.path().c_str(), 0755);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    for (const std::string& folder : {hers, mine}) {
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0755);
        ASSERT_TRUE(testutil::write_file(folder + "/1.NAD", kOwn));
        ASSERT_TRUE(testutil::write_file(folder + "/Notiz.txt", "Notiz\n"));
    }
    ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    struct Case {
        const char* what;
        std::string moved, to, said, repeat;
        bool must_come;   // the move comes in time (the folder made aside is empty only for a moment)
    };
    const Case cases[] = {
        {"her folder onto the folder made aside", hers, "", "ein Ordner des Benutzers " + me,
         "Sie wird wiederholt, wenn die Liste der Parametersätze das nächste Mal gelesen wird.", false},
        {"her folder to the sets' folder's name", hers, "NADS",
         "an der Stelle des Ordners " + nads + " stand, als die Parametersätze dorthin gelegt werden sollten, ein Ordner "
         "des Benutzers " + me,
         "nachdem an der Stelle von " + nads + " nichts mehr steht.", true},
        {"her link to the sets' folder's name", link, "NADS",
         "an der Stelle des Ordners " + nads + " stand, als die Parametersätze dorthin gelegt werden sollten, ein Verweis "
         "des Benutzers " + me + ", der auf " + mine + " zeigt",
         "nachdem an der Stelle von " + nads + " nichts mehr steht.", true},
    };
    struct stat hers_st, link_st;
    const int hers_fd = ::open(hers.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(hers_fd, 0);
    ASSERT_EQ(::lstat(hers.c_str(), &hers_st), 0);
    ASSERT_EQ(::lstat(link.c_str(), &link_st), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const struct stat& moved_st = c.moved == hers ? hers_st : link_st;
        int failed = 0, migrated = 0, moves = 0;
        // A busy machine may keep the member from moving in time: where the move must come, more rounds.
        for (int round = 0; round < 12 || (c.must_come && failed == 0 && round < 48); ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            // Hers back at their names; everything the round before made goes.
            for (const auto& f : fs::directory_iterator(dram)) {
                struct stat st;
                if (::lstat(f.path().c_str(), &st) == 0 && (st.st_ino == hers_st.st_ino || st.st_ino == link_st.st_ino))
                    fs::rename(f.path(), st.st_ino == hers_st.st_ino ? hers : link);
            }
            for (const auto& f : fs::directory_iterator(dram))
                if (f.path() != hers && f.path() != link && f.path().filename() != "NADs-EC2.DEF") fs::remove_all(f.path());
            calllog::clear();
            {
                // The member watches only while the migration runs: a move that comes late would land in the
                // clearing above, not in the program.
                MemberFolderMover mover(kMember, kTeam, dram, "NADS.save-", c.moved, c.to);
                ASSERT_TRUE(mover.watching());
                nad_migrate_old_sets();
                moves += mover.moves();
            }
            const std::string shown = messages();
            // Her folder wherever the member moved it, even while it does.
            for (const std::string& at : {"/proc/self/fd/" + std::to_string(hers_fd), mine}) {
                EXPECT_EQ(names_in(at), (std::vector<std::string>{"1.NAD", "Notiz.txt"})) << at;
                EXPECT_EQ(testutil::read_file(at + "/1.NAD"), kOwn);
                EXPECT_EQ(testutil::read_file(at + "/Notiz.txt"), "Notiz\n");
            }
            struct stat st;
            if (shown.empty()) {
                ++migrated;
                ASSERT_EQ(::lstat(nads.c_str(), &st), 0);
                EXPECT_NE(st.st_ino, moved_st.st_ino);
                EXPECT_EQ(names_in(nads), (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
            } else {
                ++failed;
                EXPECT_NE(shown.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos) << shown;
                EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
                EXPECT_NE(shown.find(c.repeat), std::string::npos) << shown;
                EXPECT_TRUE(::lstat(nads.c_str(), &st) != 0 || st.st_ino == moved_st.st_ino) << "a failed migration left its sets";
            }
            for (const std::string& left : entries_with(dram, "NADS.save-")) {
                struct stat left_st;
                EXPECT_TRUE(::lstat(left.c_str(), &left_st) == 0 && left_st.st_ino == moved_st.st_ino) << left;
            }
        }
        // Her link, wherever the member left it, still leads to her folder.
        for (const auto& f : fs::directory_iterator(dram)) {
            struct stat st;
            if (::lstat(f.path().c_str(), &st) == 0 && st.st_ino == link_st.st_ino) {
                EXPECT_EQ(fs::read_symlink(f.path()), mine);
            }
        }
        if (!c.must_come) continue;
        EXPECT_GT(moves, 0);
        EXPECT_GT(failed, 0) << "the move never came in time: " << migrated << " migrations untouched";
    }
}
