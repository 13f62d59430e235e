// A start clears a preview copy that a killed run left in TEMP only where it can tell that the
// program made it for this user: in a TEMP that others may write without the sticky bit, another
// user's copy, the user's own files at a copy's name (renamed there by a member of the team), a copy
// of a copy, a file whose mark anyone could have written, and a running program's copy all stay.
// The users run as processes of their own (daemon and bin), as on a shared folder.
#include "platform/viewer/oli_preview.h"
#include "common/test_util.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const uid_t kUser = 1;     // daemon: the user whose start clears
const uid_t kMember = 2;   // bin: another user of the same TEMP

const std::string kList = "#OLI flags 896\n#CONTENTS\n Position 1 \n\n#SHOWPARA\n0x0\n7\n-1\n Balken\n#END_OF_TEXT\n0x0\n-1\n";

std::vector<std::string> preview_copies(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("tavo-preview-", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs what as the user uid in a process of its own; its exit status (-signal when killed).
int run_as(uid_t uid, const std::function<int()>& what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(90);
        ::_exit(what());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return 91;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// A run of the user's that is killed with its preview open: its copy stays in temp, of a process that is gone.
std::string killed_runs_copy(uid_t uid, const std::string& list, const std::string& temp)
{
    const std::vector<std::string> before = preview_copies(temp);
    const int status = run_as(uid, [&] {
        ::setenv("TEMP", temp.c_str(), 1);
        if (!oliview::make_preview_dialog(list, "L")) return 3;
        ::raise(SIGKILL);
        return 4;
    });
    EXPECT_EQ(status, -SIGKILL);
    for (const std::string& name : preview_copies(temp))
        if (std::find(before.begin(), before.end(), name) == before.end()) return name;
    ADD_FAILURE() << "no copy left by the killed run";
    return std::string();
}

// The start's clearing, run as the user.
void clear_as(uid_t uid, const std::string& temp)
{
    EXPECT_EQ(run_as(uid, [&] {
                  oliview::remove_stale_preview_copies_in(temp);
                  return 0;
              }),
              0);
}

bool in(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A scratch folder every user may enter, holding a list every user may read and a TEMP that every user
// may write in, without the sticky bit (a team's TEMP on a share).
struct SharedTemp {
    testutil::ScratchDir dir;
    std::string list = dir.file("L_01.oli"), temp = dir.file("TEMP");
    SharedTemp()
    {
        ::chmod(dir.path().c_str(), 0755);
        std::filesystem::create_directory(temp);
        ::chmod(temp.c_str(), 0777);
        EXPECT_TRUE(testutil::write_file(list, kList));
        ::chmod(list.c_str(), 0644);
    }
};

// A file of the user's at name in folder, with its bytes and mode.
void users_file(uid_t uid, const std::string& path, const std::string& bytes, mode_t mode)
{
    ASSERT_TRUE(testutil::write_file(path, bytes));
    ASSERT_EQ(::chown(path.c_str(), uid, uid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

} // namespace

// Another user's copy, left by a killed run of his in the same TEMP, is his: the process in its name is
// not running here, and still the start of every other user leaves it, also root's, which can read it.
// Each user's own killed copy goes at that user's start.
TEST(PreviewCopyMarks, AnotherUsersCopyInATempWithoutTheStickyBitStays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as two users";
    SharedTemp shared;
    const std::string his = killed_runs_copy(kMember, shared.list, shared.temp);
    const std::string hers = killed_runs_copy(kUser, shared.list, shared.temp);
    ASSERT_FALSE(his.empty() || hers.empty());
    struct stat st;
    ASSERT_EQ(::stat((shared.temp + "/" + his).c_str(), &st), 0);
    ASSERT_EQ(st.st_uid, kMember);

    // root's start, which may read every copy, leaves both; hers clears hers
    oliview::remove_stale_preview_copies_in(shared.temp);
    std::vector<std::string> both = {his, hers};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(preview_copies(shared.temp), both);
    clear_as(kUser, shared.temp);
    EXPECT_EQ(preview_copies(shared.temp), std::vector<std::string>{his});
    // his own next start clears it
    clear_as(kMember, shared.temp);
    EXPECT_TRUE(preview_copies(shared.temp).empty());
}

// What only looks like a leftover copy stays: the user's notes renamed to a copy's name by a member
// of the team, her copy of a copy (another inode), a file of hers others may write into with a mark
// that names its own inode (a member may have written it), a member's file with such a mark, her
// link at a copy's name, and the copy of a run of hers that is still running. Only her killed run's
// copy goes.
TEST(PreviewCopyMarks, OnlyACopyTheProgramMarkedAndLeftIsCleared)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as two users";
    SharedTemp shared;
    const std::string& temp = shared.temp;
    const std::string killed = killed_runs_copy(kUser, shared.list, temp);
    ASSERT_FALSE(killed.empty());
    const std::string killed_bytes = testutil::read_file(temp + "/" + killed);
    ASSERT_EQ(killed_bytes.rfind("#OLI previewcopy ", 0), 0u) << killed_bytes;
    const std::string mark = killed_bytes.substr(0, killed_bytes.find('\n') + 1);
    const std::string list_part = killed_bytes.substr(mark.size());
    EXPECT_EQ(list_part, kList) << "the copy holds the list after its mark";

    // The mark of a file at path as the program writes it, naming that file's own inode.
    const auto own_mark = [&mark](const std::string& path) {
        struct stat st;
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        std::istringstream words(mark);
        std::string hash, command, pid, ino, host, boot;
        words >> hash >> command >> pid >> ino >> host >> boot;
        return "#OLI previewcopy " + pid + " " + std::to_string(st.st_ino) + " " + host + " " + boot + "\n";
    };
    const std::string notes = "tavo-preview-4000000-abcdef.oli", open_notes = "tavo-preview-4000001-abcdef.oli";
    const std::string copied = "tavo-preview-4000002-abcdef.oli", shared_mark = "tavo-preview-4000003-abcdef.oli";
    const std::string members = "tavo-preview-4000004-abcdef.oli", link = "tavo-preview-4000005-abcdef.oli";
    users_file(kUser, temp + "/" + notes, "meine Notizen\n", 0600);
    users_file(kUser, temp + "/" + open_notes, "meine Notizen\n", 0644);
    users_file(kUser, temp + "/" + copied, killed_bytes, 0600);
    users_file(kUser, temp + "/" + shared_mark, "x", 0660);
    users_file(kUser, temp + "/" + shared_mark, own_mark(temp + "/" + shared_mark) + kList, 0660);
    users_file(kMember, temp + "/" + members, "x", 0600);
    users_file(kMember, temp + "/" + members, own_mark(temp + "/" + members) + kList, 0600);
    const std::string home_notes = shared.dir.file("notes.txt");
    users_file(kUser, home_notes, "meine Notizen\n", 0644);
    ASSERT_EQ(::symlink(home_notes.c_str(), (temp + "/" + link).c_str()), 0);
    ASSERT_EQ(::lchown((temp + "/" + link).c_str(), kUser, kUser), 0);

    // A run of hers with its preview open: it says so through one pipe and ends when the other closes.
    int hold[2], ready[2];
    ASSERT_EQ(::pipe(hold), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const std::vector<std::string> before = preview_copies(temp);
    const pid_t running = ::fork();
    if (running == 0) {
        ::close(hold[1]);
        ::close(ready[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 || ::setresuid(kUser, kUser, kUser) != 0)
            ::_exit(90);
        ::setenv("TEMP", temp.c_str(), 1);
        if (!oliview::make_preview_dialog(shared.list, "L")) ::_exit(3);
        if (::write(ready[1], "r", 1) != 1) ::_exit(4);
        char c;
        while (::read(hold[0], &c, 1) != 0) {
        }
        std::quick_exit(0);
    }
    ::close(hold[0]);
    ::close(ready[1]);
    // Whatever fails below, the running preview is let go.
    struct LetGo {
        int fd;
        ~LetGo()
        {
            if (fd >= 0) ::close(fd);
        }
    } let_go{hold[1]};
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the running preview did not open";
    ::close(ready[0]);
    std::string live;
    for (const std::string& name : preview_copies(temp))
        if (!in(before, name)) live = name;
    ASSERT_FALSE(live.empty()) << "the running preview made no copy";

    clear_as(kUser, temp);
    const std::vector<std::string> left = preview_copies(temp);
    EXPECT_FALSE(in(left, killed)) << "the killed run's copy is cleared";
    for (const std::string& name : {notes, open_notes, copied, shared_mark, members, link, live})
        EXPECT_TRUE(in(left, name)) << name << " was removed";
    EXPECT_EQ(testutil::read_file(temp + "/" + notes), "meine Notizen\n");
    EXPECT_EQ(testutil::read_file(home_notes), "meine Notizen\n");

    ::close(hold[1]);
    let_go.fd = -1;
    int status = 0;
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(in(preview_copies(temp), live)) << "the running preview removes its copy at its end";
}

namespace {

// What a member of the team does between the start's look at a stale copy and its removal: her notes
// renamed onto the copy's name, the copy first renamed aside or not.
std::string g_notes;
bool g_aside = false;

void notes_onto_the_copy(const char* folder, const char* name)
{
    const std::string at = std::string(folder) + "/" + name;
    if (g_aside) ::rename(at.c_str(), (std::string(folder) + "/beiseite.oli").c_str());
    ::rename(g_notes.c_str(), at.c_str());
}

} // namespace

// A stale copy is removed only where it stood when it was looked at: her notes that a member renames
// onto its name meanwhile stay, and so does the copy he renamed aside.
TEST(PreviewCopyMarks, WhatIsPutAtACopysNameAfterTheLookStays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as two users";
    for (const bool aside : {false, true}) {
        SCOPED_TRACE(aside ? "the copy renamed aside first" : "the copy replaced");
        SharedTemp shared;
        const std::string killed = killed_runs_copy(kUser, shared.list, shared.temp);
        ASSERT_FALSE(killed.empty());
        g_notes = shared.temp + "/notizen.txt";
        g_aside = aside;
        users_file(kUser, g_notes, "meine Notizen\n", 0600);
        oliview::set_stale_copy_hook(notes_onto_the_copy);
        clear_as(kUser, shared.temp);
        oliview::set_stale_copy_hook(nullptr);
        EXPECT_EQ(testutil::read_file(shared.temp + "/" + killed), "meine Notizen\n");
        EXPECT_EQ(std::filesystem::exists(shared.temp + "/beiseite.oli"), aside);
    }
}

namespace {

// Another user of TEMP who renames an empty folder of his onto each folder that the program makes to
// remove a file through, the moment it is made: mkdirat of this test program passes the call on and
// then does that, while folders of his are left to rename.
std::atomic<int> g_taken_stages{0};
std::string g_his_folder;

} // namespace

extern "C" int mkdirat(int dir, const char* name, mode_t mode)
{
    using Real = int (*)(int, const char*, mode_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "mkdirat"));
    const int made = real(dir, name, mode);
    if (made == 0 && std::strncmp(name, ".tavo-weg-", 10) == 0 && g_taken_stages > 0) {
        --g_taken_stages;
        ::mkdir(g_his_folder.c_str(), 0700);
        if (::chown(g_his_folder.c_str(), kMember, kMember) != 0 || ::renameat(AT_FDCWD, g_his_folder.c_str(), dir, name) != 0)
            std::perror("the member's folder");
    }
    return made;
}

// Where a member takes the folder that the copy is moved through to be removed when its preview
// closes, the copy is removed through another one in the same run, not left to the next start.
TEST(PreviewCopyMarks, ACopyIsRemovedInItsOwnRunWhereTheFolderToRemoveItThroughIsTaken)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    SharedTemp shared;
    ::setenv("TEMP", shared.temp.c_str(), 1);
    QDialog* dialog = oliview::make_preview_dialog(shared.list, "L");
    ::unsetenv("TEMP");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(preview_copies(shared.temp).size(), 1u);
    g_his_folder = shared.dir.file("seins");
    g_taken_stages = 1;
    delete dialog;
    EXPECT_EQ(g_taken_stages, 0) << "the removal went through no folder of its own";
    g_taken_stages = 0;
    EXPECT_TRUE(preview_copies(shared.temp).empty()) << "the copy stays until the next start";
}
