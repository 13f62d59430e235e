// The user's own link at a name the program writes, in folders of every kind: written through only where no
// other user may write at all (a folder only she may write, a group-writable one whose group is hers alone);
// elsewhere, sticky or not, as where a team member renamed her link there, refused, naming the link and where it
// points, and the file it points to stays byte for byte.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const uid_t kUser = 1;      // daemon: the user who saves
const uid_t kMember = 2;    // bin: another member of her team
const gid_t kTeam = 4711;   // a group without a name
const char kNotes[] = "meine Notizen zum Träger, 65 Bytes lang, die niemand ersetzen soll.\n";

// Runs what() in a child process as uid (in the team), in folder; its exit code, or -1.
template <typename What>
int as_user(uid_t uid, const std::string& folder, What what)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kTeam};
        if (::setgroups(1, groups) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(90);
        if (::chdir(folder.c_str()) != 0) ::_exit(91);
        ::_exit(what());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What the child said, through a file of the test's (the child cannot write into the parent's memory).
struct Said {
    testutil::ScratchDir dir;
    std::string path = dir.file("said");
    Said() { ::chmod(dir.path().c_str(), 0777); }
    void tell(const std::string& text) const { testutil::write_file(path, text); }
    std::string heard() const { return testutil::read_file(path); }
};

// A scratch folder others may pass through, with her home in it, and her notes there written afresh by
// each case.
struct HerHome {
    testutil::ScratchDir dir;
    const std::string home = dir.file("home"), notes = home + "/notes.txt";
    bool made() const
    {
        ::chmod(dir.path().c_str(), 0755);
        std::filesystem::create_directory(home);
        return ::chown(home.c_str(), kUser, kUser) == 0;
    }
    bool notes_written() const { return testutil::write_file(notes, kNotes) && ::chown(notes.c_str(), kUser, kUser) == 0; }
};

// Who put her link at the name: she herself, a member renaming it within the folder, or a member moving it
// in from a team folder he may rename in.
enum class Put { she, member_renames, member_moves_in };

std::string in_open_folder(const std::string& link, const std::string& target, const std::string& folder,
                           const char* owner, const char* mode)
{
    return "der Verweis " + link + " zeigt auf " + target + "; er liegt im Ordner " + folder +
           ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen (Eigentümer " + owner + ", Rechte " +
           mode + "), darum kann ihn dort auch ein anderer an diesen Namen gelegt haben; durch einen solchen Verweis "
           "wird nicht geschrieben, gespeichert werden kann erst, wenn er entfernt oder umbenannt ist";
}

} // namespace

// Her link "Mine" to her notes, renamed by a member to each name the program writes (the list, its PDF, the
// spool, the choice file, the settings, the fonts file, a set), or put there by her, in folders of each kind.
// Where anyone else may put or rename entries, sticky or not (a member moves her link into a sticky folder
// and it stays hers), the save is refused before anything is written, naming the link, where it points and
// the folder; the notes keep their bytes and nothing lands beside them. Where no
// one else could have put it there, the notes are saved through it.
TEST(SaveThroughTheUsersOwnLink, IsFollowedOnlyWhereNoOtherUserCouldHavePutIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string &home = her.home, &notes = her.notes;
    struct Row {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        Put put;
        bool followed;
        const char* owner_named;
        const char* mode_named;
    };
    const Row rows[] = {
        {"a team folder, 2775, the member renames her link", 0, kTeam, 02775, Put::member_renames, false, "root", "2775"},
        {"a team folder, 2775, she made the link there", 0, kTeam, 02775, Put::she, false, "root", "2775"},
        {"a team folder of a member's, 2770", kMember, kTeam, 02770, Put::member_renames, false, "bin", "2770"},
        {"another user's folder for all, 0777", kMember, kMember, 0777, Put::member_renames, false, "bin", "0777"},
        {"a sticky folder of another user's, 1777", kMember, kMember, 01777, Put::she, false, "bin", "1777"},
        {"a sticky folder of root's, 1777, the member moves her link in", 0, 0, 01777, Put::member_moves_in, false, "root", "1777"},
        {"her own sticky folder, 1777, the member moves her link in", kUser, kUser, 01777, Put::member_moves_in, false, "daemon", "1777"},
        {"a sticky team folder of root's, 3775, the member moves her link in", 0, kTeam, 03775, Put::member_moves_in, false, "root", "3775"},
        {"a sticky folder of root's, 1777, she made the link there", 0, 0, 01777, Put::she, false, "root", "1777"},
        {"her own folder, 0755", kUser, kUser, 0755, Put::she, true, "", ""},
        {"her own folder, 0700", kUser, kUser, 0700, Put::she, true, "", ""},
        {"her own folder of her own group, 2775", kUser, kUser, 02775, Put::she, true, "", ""},
        {"root's folder of her own group, 0775", 0, kUser, 0775, Put::she, true, "", ""},
    };
    const char* const names[] = {"DEMO_01.oli", "DEMO_01.oli.pdf", "DEMO01.SPF", "DEMO_01.nad", "DEMO_01.ini", "tavo52_fonts"};
    const Said said;
    // Where the member moves her link from: a team folder he may rename in.
    const std::string team = dir.file("team");
    std::filesystem::create_directory(team);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string folder = dir.file("f" + std::to_string(n++));
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), r.owner, r.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), r.mode), 0);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(her.notes_written());
            const std::string link = r.put == Put::she ? name : "Mine";
            const std::string made_in = r.put == Put::member_moves_in ? team : folder;
            // The spool's link leads nowhere yet: followed, it would make a new file in her home.
            const bool dangling = std::string(name) == "DEMO01.SPF";
            const std::string target = dangling ? home + "/neu.txt" : notes;
            ASSERT_EQ(as_user(kUser, made_in, [&] { return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
            if (r.put != Put::she) {
                const std::string to = folder + "/" + name;
                ASSERT_EQ(as_user(kMember, made_in, [&] { return ::rename("Mine", to.c_str()) == 0 ? 0 : 1; }), 0);
            }
            const int saved = as_user(kUser, folder, [&] {
                const bool ok = save_file_atomically(name, [](FILE* f) { return std::fputs("die Druckliste\n", f) >= 0; });
                said.tell(ok ? std::string() : last_save_failure_reason() + "|" + replace_refusal_reason(name));
                return ok ? 0 : 1;
            });
            if (r.followed) {
                EXPECT_EQ(saved, 0) << said.heard();
                EXPECT_EQ(testutil::read_file(target), "die Druckliste\n");
                if (dangling) std::filesystem::remove(target);
            } else {
                EXPECT_EQ(saved, 1);
                const std::string why =
                    in_open_folder(folder + "/" + name, target, folder, r.owner_named, r.mode_named);
                EXPECT_EQ(said.heard(), why + "|" + why);
                if (!dangling) {
                    EXPECT_EQ(testutil::read_file(notes), kNotes);
                }
                struct stat st;
                ASSERT_EQ(::lstat((folder + "/" + name).c_str(), &st), 0);
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays as it is";
            }
            for (const auto& f : std::filesystem::directory_iterator(home))
                EXPECT_EQ(f.path().filename(), "notes.txt") << "nothing is made beside the notes";
            std::filesystem::remove(folder + "/" + name);
        }
    }
}

// A set's save into the sets' folder goes through its descriptor: her link at "2.NAD" in a sets' folder
// others may write in (the team's 2775, her own sticky 1777, which a member may move a link into) is refused
// as at any other name, with the folder's own name in the words, and followed in a sets' folder only she may
// write. A relative link is named by where it points from the sets' folder, as she sees it.
TEST(SaveThroughTheUsersOwnLink, ASetsSaveFollowsItOnlyInAFolderOnlySheMayWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string& notes = her.notes;
    const Said said;
    struct Row {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool followed;
        const char* owner_named;
        const char* mode_named;
    };
    const Row rows[] = {
        {"NADS a team folder, 2775", 0, 02775, false, "root", "2775"},
        {"NADS her own, sticky, 1777", kUser, 01777, false, "daemon", "1777"},
        {"NADS her own, 0700", kUser, 0700, true, "", ""},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(her.notes_written());
        const std::string dram = dir.file("dram" + std::to_string(n++)), nads = dram + "/NADS";
        std::filesystem::create_directories(nads);
        ASSERT_EQ(::chown(dram.c_str(), kUser, kTeam), 0);
        ASSERT_EQ(::chown(nads.c_str(), r.owner, kTeam), 0);
        ASSERT_EQ(::chmod(nads.c_str(), r.mode), 0);
        // "../../home/notes.txt" from DRAM/NADS: the notes.
        ASSERT_EQ(as_user(kUser, nads, [&] { return ::symlink("../../home/notes.txt", "2.NAD") == 0 ? 0 : 1; }), 0);
        const int saved = as_user(kUser, dram, [&] {
            const FolderAt sets = FolderAt::at(FolderAt::named(dram), "NADS", false);
            std::string why;
            const bool ok = save_file_at(sets, "2.NAD", [](FILE* f) { return std::fputs("Satz 2\n", f) >= 0; }, &why);
            said.tell(why);
            return ok ? 0 : 1;
        });
        if (!r.followed) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(said.heard(), in_open_folder(nads + "/2.NAD", notes, nads, r.owner_named, r.mode_named));
            EXPECT_EQ(testutil::read_file(notes), kNotes);
        } else {
            EXPECT_EQ(saved, 0) << said.heard();
            EXPECT_EQ(testutil::read_file(notes), "Satz 2\n");
        }
    }
}

// Her own link at DRAM/NADS (to a backup folder of her sets) in a team's DRAM, 2775: the sets' folder is not
// reached through it, the refusal names it and where it points, and her backup keeps its set. In a DRAM only
// she may write, it is her folder of sets and the set is saved through it.
TEST(SaveThroughTheUsersOwnLink, TheSetsFolderIsReachedThroughHerLinkOnlyWhereNobodyElseMayWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string backup = her.home + "/sets", kept = backup + "/3.NAD";
    const Said said;
    for (const bool team : {true, false}) {
        SCOPED_TRACE(team ? "DRAM the team's, 2775" : "DRAM her own, 0755");
        std::filesystem::create_directories(backup);
        ASSERT_TRUE(testutil::write_file(kept, kNotes));
        ASSERT_EQ(::chown(backup.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown(kept.c_str(), kUser, kUser), 0);
        const std::string dram = dir.file(team ? "team-dram" : "own-dram");
        std::filesystem::create_directories(dram);
        ASSERT_EQ(::chown(dram.c_str(), team ? 0 : kUser, team ? kTeam : kUser), 0);
        ASSERT_EQ(::chmod(dram.c_str(), team ? 02775 : 0755), 0);
        ASSERT_EQ(as_user(kUser, dram, [&] { return ::symlink(backup.c_str(), "NADS") == 0 ? 0 : 1; }), 0);
        const int saved = as_user(kUser, dram, [&] {
            const FolderAt sets = FolderAt::at(FolderAt::named(dram), "NADS", false);
            std::string why;
            const bool ok = save_file_at(sets, "3.NAD", [](FILE* f) { return std::fputs("Satz 3\n", f) >= 0; }, &why);
            said.tell(why);
            return ok ? 0 : 1;
        });
        if (team) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(said.heard(), "der Verweis " + dram + "/NADS zeigt auf " + backup + "; er liegt im Ordner " + dram +
                                        ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen (Eigentümer "
                                        "root, Rechte 2775), darum kann ihn dort auch ein anderer an diesen Namen gelegt "
                                        "haben; durch einen solchen Verweis wird nicht geschrieben, gespeichert werden kann "
                                        "erst, wenn er entfernt oder umbenannt ist");
            EXPECT_EQ(testutil::read_file(kept), kNotes);
        } else {
            EXPECT_EQ(saved, 0) << said.heard();
            EXPECT_EQ(testutil::read_file(kept), "Satz 3\n");
        }
        std::filesystem::remove_all(backup);
    }
}

// Her relative link in a sets' folder only she may write leads into a folder that is missing: the save through
// the folder's descriptor fails, and the words name where the link points as she sees it from the sets'
// folder, never the descriptor's name in /proc.
TEST(SaveThroughTheUsersOwnLink, ARelativeLinksTargetIsNamedAsTheUserSeesIt)
{
    testutil::ScratchDir dir;
    const std::string nads = dir.file("DRAM/NADS");
    std::filesystem::create_directories(nads);
    ASSERT_EQ(::chmod(nads.c_str(), 0700), 0);
    ASSERT_EQ(::symlink("../fehlt/2.NAD", (nads + "/2.NAD").c_str()), 0);
    const FolderAt sets = FolderAt::at(FolderAt::named(dir.file("DRAM")), "NADS", false);
    std::string why;
    EXPECT_FALSE(save_file_at(sets, "2.NAD", [](FILE* f) { return std::fputs("Satz 2\n", f) >= 0; }, &why));
    EXPECT_NE(why.find(dir.file("DRAM/fehlt/2.NAD")), std::string::npos) << why;
    EXPECT_EQ(why.find("/proc/"), std::string::npos) << why;
}

// Her own link DRAM/NADS in her own DRAM leads on through a second link, a hop, to her backup folder of sets.
// The hop in the team's 2775 folder (a member's, or hers, which anyone there may have renamed to its name) is
// refused, whether her link names it from the root or relatively: the refusal names her link, then the hop,
// its owner and where it points, and her backup keeps its set byte for byte. A hop of hers in a folder only
// she may write is her way and followed, as her link straight to the backup is.
TEST(SaveThroughTheUsersOwnLink, EveryFurtherLinkOnTheWayToTheSetsFolderIsJudgedWhereItLies)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string backup = her.home + "/sets", kept = backup + "/3.NAD";
    const std::string team = dir.file("team"), own = her.home + "/wege";
    std::filesystem::create_directories(team);
    std::filesystem::create_directories(own);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    ASSERT_EQ(::chown(own.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    const std::string dram = her.home + "/DRAM";
    std::filesystem::create_directories(dram);
    ASSERT_EQ(::chown(dram.c_str(), kUser, kUser), 0);
    const std::string anothers_hop = "der Verweis " + team + "/hop gehört dem Benutzer bin und zeigt auf " + backup +
                                     "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, geschrieben "
                                     "werden kann dort erst, wenn er entfernt oder umbenannt ist";
    struct Row {
        const char* what;
        uid_t hop_owner;         // who made the hop
        std::string hop_folder;  // where the hop lies
        std::string first;       // her link's text at DRAM/NADS
        std::string refusal;     // after "der Verweis DRAM/NADS zeigt auf <hop>; ", empty where followed
    };
    const Row rows[] = {
        {"a member's hop in the team folder", kMember, team, team + "/hop", anothers_hop},
        {"the member's hop, her link relative", kMember, team, "../../team/hop", anothers_hop},
        {"her own hop in the team folder", kUser, team, team + "/hop",
         in_open_folder(team + "/hop", backup, team, "root", "2775")},
        {"her own hop in her own 0700 folder", kUser, own, own + "/hop", ""},
        {"her link straight to the backup", kUser, "", backup, ""},
    };
    const Said said;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::filesystem::create_directories(backup);
        ASSERT_TRUE(testutil::write_file(kept, kNotes));
        ASSERT_EQ(::chown(backup.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown(kept.c_str(), kUser, kUser), 0);
        if (!r.hop_folder.empty()) {
            ASSERT_EQ(as_user(r.hop_owner, r.hop_folder, [&] { return ::symlink(backup.c_str(), "hop") == 0 ? 0 : 1; }), 0);
        }
        ASSERT_EQ(as_user(kUser, dram, [&] { return ::symlink(r.first.c_str(), "NADS") == 0 ? 0 : 1; }), 0);
        const int saved = as_user(kUser, dram, [&] {
            const FolderAt sets = FolderAt::at(FolderAt::named("."), "NADS", false);
            std::string why;
            const bool ok = save_file_at(sets, "3.NAD", [](FILE* f) { return std::fputs("Satz 3\n", f) >= 0; }, &why);
            said.tell(why);
            return ok ? 0 : 1;
        });
        if (!r.refusal.empty()) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(said.heard(), "der Verweis " + dram + "/NADS zeigt auf " + team + "/hop; " + r.refusal);
            EXPECT_EQ(testutil::read_file(kept), kNotes);
        } else {
            EXPECT_EQ(saved, 0) << said.heard();
            EXPECT_EQ(testutil::read_file(kept), "Satz 3\n");
        }
        std::filesystem::remove(dram + "/NADS");
        if (!r.hop_folder.empty()) std::filesystem::remove(r.hop_folder + "/hop");
        std::filesystem::remove_all(backup);
    }
}

// TEMP named through her own link that a member moved from the team's folder into root's sticky 1777 folder:
// the folder TEMP names is not reached through it (anyone may put an entry there), and the refusal names the
// link and the folder. Her link in her own folder is followed.
TEST(SaveThroughTheUsersOwnLink, TempIsReachedThroughALinkOnlyWhereNobodyElseCouldHavePutIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string temp = her.home + "/temp", team = dir.file("team"), sticky = dir.file("tmp");
    for (const std::string& f : {temp, team, sticky}) std::filesystem::create_directories(f);
    ASSERT_EQ(::chown(temp.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_EQ(as_user(kUser, team, [&] { return ::symlink(temp.c_str(), "TEMP") == 0 ? 0 : 1; }), 0);
    ASSERT_EQ(as_user(kMember, team, [&] { return ::rename("TEMP", (sticky + "/TEMP").c_str()) == 0 ? 0 : 1; }), 0);
    ASSERT_EQ(as_user(kUser, her.home, [&] { return ::symlink(temp.c_str(), "TEMP") == 0 ? 0 : 1; }), 0);
    const Said said;
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "her link moved into the sticky folder" : "her link in her home");
        const std::string named = moved ? sticky + "/TEMP" : her.home + "/TEMP";
        const int made = as_user(kUser, her.home, [&] {
            const FolderAt work = FolderAt::private_at(FolderAt::named(named), "VYK");
            said.tell(work.refusal());
            if (!work.held()) return 1;
            work.remove_folder();
            return 0;
        });
        if (moved) {
            EXPECT_EQ(made, 1);
            EXPECT_EQ(said.heard(), in_open_folder(sticky + "/TEMP", temp, sticky, "root", "1777"));
        } else {
            EXPECT_EQ(made, 0) << said.heard();
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << "nothing of the program's is left in TEMP";
    }
}
