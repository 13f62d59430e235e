// The built program of a user in a folder another user may rename in (a team's group folder, a sticky
// folder the other user owns): the other user watches the folder and swaps every name the program makes
// on its way to a save (working copies, temporary files, probes) for a link to the user's notes, the
// moment it appears. Press after press, the notes stay byte for byte and nothing lands beside them; each
// press lands or is refused, and a refusal names what stood at the name.
#include "demo_program.h"
#include "users_demo.h"
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

const uid_t kUser = 1;     // daemon
const uid_t kMember = 2;   // bin
const uid_t kOwner = 5;    // games, owner of the sticky folder
const gid_t kTeam = 4711;

using users_demo::kNotes;

// Another user's process that swaps each new name of folder holding ".save-" or ".tavo-probe-" for a
// link to target: the entry is renamed aside, the link takes its name. Killed when the object dies.
class Swapper {
public:
    Swapper(uid_t uid, const std::string& folder, const std::string& target)
    {
        // Everything the child needs is made before the fork: after it, only system calls.
        const std::string folder_slash = folder + "/";
        char dir[4096], link_to[4096];
        std::snprintf(dir, sizeof dir, "%s", folder_slash.c_str());
        std::snprintf(link_to, sizeof link_to, "%s", target.c_str());
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const gid_t team = kTeam;
            if (::setgroups(1, &team) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(2);
            const int fd = ::inotify_init1(IN_CLOEXEC);
            if (fd < 0 || ::inotify_add_watch(fd, dir, IN_CREATE | IN_MOVED_TO) < 0) ::_exit(3);
            (void)!::write(ready[1], "x", 1);
            alignas(inotify_event) char buffer[8192];
            char from[8192], aside[8192];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                for (ssize_t at = 0; n > 0 && at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + e->len);
                    if (e->len == 0 || std::strstr(e->name, ".aside")) continue;
                    if (!std::strstr(e->name, ".save-") && !std::strstr(e->name, ".tavo-probe-")) continue;
                    std::strcpy(from, dir);
                    std::strcat(from, e->name);
                    std::strcpy(aside, from);
                    std::strcat(aside, ".aside");
                    struct stat st;
                    if (::lstat(from, &st) != 0 || S_ISLNK(st.st_mode)) continue;
                    if (::rename(from, aside) == 0) (void)!::symlink(link_to, from);
                }
            }
        }
        char byte;
        watching_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~Swapper()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool watching() const { return watching_; }

private:
    pid_t pid_ = -1;
    bool watching_ = false;
};

// The demo for other users: its working folder a team's group folder or a sticky folder of the other
// user's.
struct Demo : users_demo::UsersDemo {
    explicit Demo(bool sticky_of_other) : UsersDemo(kUser, kTeam, sticky_of_other, kOwner) {}
};

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool skip_here(std::string* why)
{
    if (!vnc_platform_there()) *why = "Qt's VNC platform plugin is not installed";
    else if (::geteuid() != 0) *why = "other users need root to switch to";
    else if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) *why = "setpriv is not installed";
    return !why->empty();
}

// The user opens the demo position, the other user's swapper watching, and saves `presses` times with
// another b each. The notes are checked after every press; the program's messages are returned.
std::string presses_beside_a_swapper(const Demo& demo, uid_t other, int presses)
{
    Swapper swapper(other, demo.work, demo.notes);
    EXPECT_TRUE(swapper.watching());
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    const QStringList as = {QStringLiteral("--reuid=%1").arg(kUser), QStringLiteral("--regid=%1").arg(kUser),
                            QStringLiteral("--groups=%1").arg(kTeam)};
    std::string err;
    if (users_demo::show_as(p, as, demo, screen, &save_x, &save_y)) {
        for (int press = 0; press < presses; ++press) {
            const int before = count_of(err, "QMessageBox: ");
            set_b_and_save(screen, save_x, save_y, 160 + 10 * press);
            for (int k = 0; k < 100 && count_of(err, "QMessageBox: ") == before; ++k) {
                p.waitForReadyRead(50);
                err += p.readAllStandardError().toStdString();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            err += p.readAllStandardError().toStdString();
            SCOPED_TRACE("press " + std::to_string(press + 1));
            demo.expect_notes_untouched();
        }
    } else {
        ADD_FAILURE() << "the position was not shown";
    }
    p.kill();
    p.waitForFinished(5000);
    return err + p.readAllStandardError().toStdString();
}

// Every file a refusal names is named with a reason that says what stood where: a link of the other
// user's, at the file's name or at the name its content was written under; never a cause nobody saw.
void expect_refusals_name_the_links(const std::string& err, const Demo& demo, const char* other)
{
    const std::string swapped = "an ihrem Namen steht nach dem Speichern nicht die Datei, die dieses Programm "
                                "geschrieben hat, sondern ein Verweis des Benutzers " +
                                std::string(other) + ", der auf " + demo.notes + " zeigt";
    const std::string taken = "wo dieses Programm sie geschrieben hat, steht jetzt ein Verweis des Benutzers " +
                              std::string(other) + ", der auf " + demo.notes + " zeigt";
    const std::string foreign = "gehört dem Benutzer " + std::string(other) + " und zeigt auf " + demo.notes;
    // Caught between the other user's rename and link: the name its content was written under stood empty.
    const std::string emptied = "wo dieses Programm sie geschrieben hat, steht jetzt nichts mehr";
    for (size_t at = err.find("(Grund: "); at != std::string::npos; at = err.find("(Grund: ", at + 1)) {
        const std::string reason = err.substr(at, err.find('\n', at) - at);
        EXPECT_TRUE(reason.find(swapped) != std::string::npos || reason.find(taken) != std::string::npos ||
                    reason.find(foreign) != std::string::npos || reason.find(emptied) != std::string::npos ||
                    reason.find("ein Verweis des Benutzers " + std::string(other) + " auf " + demo.notes) !=
                        std::string::npos)
            << reason << "\n" << err;
    }
    EXPECT_EQ(err.find("nicht vollständig geschrieben"), std::string::npos) << err;
    // The position's fate opens every message of a press.
    for (const std::string& m : messages(err, "Fehler"))
        EXPECT_TRUE(m.rfind("QMessageBox: Fehler: Die Positionsdaten ", 0) == 0 ||
                    m.rfind("QMessageBox: Fehler: Die Datei\n" + demo.work + "/DEMO_01.inp\n", 0) == 0)
            << m;
}

} // namespace

TEST(ProgramBesideASwapper, ATeamMemberSwappingEveryNameForALinkGetsNoFileOfTheUsersWritten)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const Demo demo(false);
    const std::string err = presses_beside_a_swapper(demo, kMember, 4);
    expect_refusals_name_the_links(err, demo, "bin");
}

TEST(ProgramBesideASwapper, TheOwnerOfAStickyFolderSwappingEveryNameGetsNoFileOfTheUsersWritten)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const Demo demo(true);
    const std::string err = presses_beside_a_swapper(demo, kOwner, 4);
    expect_refusals_name_the_links(err, demo, "games");
}
