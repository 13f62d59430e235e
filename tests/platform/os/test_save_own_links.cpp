// The user's own link at a name the program writes, in folders of every kind: written through only where no
// other user could have put it at that name (a folder only she may write, or a sticky folder no other user
// owns); elsewhere, as where a team member renamed her link there, refused, naming the link and where it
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
// Where anyone else may put or rename entries the save is refused before anything is written, naming the
// link, where it points and the folder; the notes keep their bytes and nothing lands beside them. Where no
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
        bool member_renames;   // else she makes the link at the name herself
        bool followed;
        const char* owner_named;
        const char* mode_named;
    };
    const Row rows[] = {
        {"a team folder, 2775, the member renames her link", 0, kTeam, 02775, true, false, "root", "2775"},
        {"a team folder, 2775, she made the link there", 0, kTeam, 02775, false, false, "root", "2775"},
        {"a team folder of a member's, 2770", kMember, kTeam, 02770, true, false, "bin", "2770"},
        {"another user's folder for all, 0777", kMember, kMember, 0777, true, false, "bin", "0777"},
        {"a sticky folder of another user's, 1777", kMember, kMember, 01777, false, false, "bin", "1777"},
        {"her own folder, 0755", kUser, kUser, 0755, false, true, "", ""},
        {"her own folder, 0700", kUser, kUser, 0700, false, true, "", ""},
        {"a sticky folder of root's, 1777", 0, 0, 01777, false, true, "", ""},
        {"a sticky team folder of root's, 3775", 0, kTeam, 03775, false, true, "", ""},
    };
    const char* const names[] = {"DEMO_01.oli", "DEMO_01.oli.pdf", "DEMO01.SPF", "DEMO_01.nad", "DEMO_01.ini", "tavo52_fonts"};
    const Said said;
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
            const std::string link = r.member_renames ? "Mine" : name;
            ASSERT_EQ(as_user(kUser, folder, [&] { return ::symlink(notes.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
            if (r.member_renames) {
                ASSERT_EQ(as_user(kMember, folder, [&] { return ::rename("Mine", name) == 0 ? 0 : 1; }), 0);
            }
            const int saved = as_user(kUser, folder, [&] {
                const bool ok = save_file_atomically(name, [](FILE* f) { return std::fputs("die Druckliste\n", f) >= 0; });
                said.tell(ok ? std::string() : last_save_failure_reason() + "|" + replace_refusal_reason(name));
                return ok ? 0 : 1;
            });
            if (r.followed) {
                EXPECT_EQ(saved, 0) << said.heard();
                EXPECT_EQ(testutil::read_file(notes), "die Druckliste\n");
            } else {
                EXPECT_EQ(saved, 1);
                const std::string why =
                    in_open_folder(folder + "/" + name, notes, folder, r.owner_named, r.mode_named);
                EXPECT_EQ(said.heard(), why + "|" + why);
                EXPECT_EQ(testutil::read_file(notes), kNotes);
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

// A set's save into the sets' folder goes through its descriptor: her link at "2.NAD" in a sets' folder the
// team may write in is refused as at any other name, with the folder's own name in the words, and followed in
// a sets' folder only she may write.
TEST(SaveThroughTheUsersOwnLink, ASetsSaveFollowsItOnlyInAFolderOnlySheMayWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const HerHome her;
    ASSERT_TRUE(her.made());
    const testutil::ScratchDir& dir = her.dir;
    const std::string& notes = her.notes;
    const Said said;
    for (const bool team : {true, false}) {
        SCOPED_TRACE(team ? "NADS a team folder, 2775" : "NADS her own, 0700");
        ASSERT_TRUE(her.notes_written());
        const std::string dram = dir.file(team ? "team" : "own"), nads = dram + "/NADS";
        std::filesystem::create_directories(nads);
        ASSERT_EQ(::chown(dram.c_str(), kUser, kTeam), 0);
        ASSERT_EQ(::chown(nads.c_str(), team ? 0 : kUser, kTeam), 0);
        ASSERT_EQ(::chmod(nads.c_str(), team ? 02775 : 0700), 0);
        ASSERT_EQ(as_user(kUser, nads, [&] { return ::symlink(notes.c_str(), "2.NAD") == 0 ? 0 : 1; }), 0);
        const int saved = as_user(kUser, dram, [&] {
            const FolderAt sets = FolderAt::at(FolderAt::named(dram), "NADS", false);
            std::string why;
            const bool ok = save_file_at(sets, "2.NAD", [](FILE* f) { return std::fputs("Satz 2\n", f) >= 0; }, &why);
            said.tell(why);
            return ok ? 0 : 1;
        });
        if (team) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(said.heard(), in_open_folder(nads + "/2.NAD", notes, nads, "root", "2775"));
            EXPECT_EQ(testutil::read_file(notes), kNotes);
        } else {
            EXPECT_EQ(saved, 0) << said.heard();
            EXPECT_EQ(testutil::read_file(notes), "Satz 2\n");
        }
    }
}
