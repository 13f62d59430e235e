// The settings' working copy in a folder others may write in: another program that swaps every name
// the save makes there for a link to a file outside the folder, the moment it appears, never gets that
// file written. The copy QSettings edits lies where no one else can put anything at a name.
#include "platform/env/ini_screen.h"
#include "common/test_util.h"
#include "common/fat_stick.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/error_reason.h"
#include <QSettings>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace {

using testutil::Enter;
using testutil::TempAt;

// Swaps each new entry of folder whose name holds ".save-" (a save's temporary name) for a link to
// target, as another user of the folder would: the entry moves aside, the link takes its name.
class SwapForLink {
public:
    SwapForLink(const std::string& folder, const std::string& target) : folder_(folder), target_(target)
    {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) return;
        thread_ = std::thread([this] { run(); });
    }
    ~SwapForLink()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    int swapped() const { return swapped_; }

private:
    void run()
    {
        alignas(inotify_event) char buffer[8192];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) != 1) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; n > 0 && at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                if (e->len == 0) continue;
                const std::string name = e->name;
                if (name.find(".save-") == std::string::npos || name.find(".aside") != std::string::npos) continue;
                const std::string path = folder_ + "/" + name;
                struct stat st;
                if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
                if (std::rename(path.c_str(), (path + ".aside").c_str()) == 0 &&
                    ::symlink(target_.c_str(), path.c_str()) == 0)
                    ++swapped_;
            }
        }
    }
    std::string folder_, target_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> swapped_{0};
    std::thread thread_;
};

std::string all_entries()
{
    std::string all;
    for (const std::string& e : calllog::entries()) all += e + "\n";
    return all;
}

// This process as another user (real and effective, with its groups) while it lives; root again after.
class AsUser {
public:
    AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups = {})
    {
        saved_groups_.resize(256);
        const int n = ::getgroups(int(saved_groups_.size()), saved_groups_.data());
        saved_groups_.resize(n > 0 ? size_t(n) : 0);
        switched_ = ::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(gid, gid, 0) == 0 &&
                    ::setresuid(uid, uid, 0) == 0;
        // The settings' copy is named through /proc/self/fd, which a switched process keeps only dumpable.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    ~AsUser()
    {
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 ||
            ::setgroups(saved_groups_.size(), saved_groups_.data()) != 0)
            std::abort();
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    bool switched() const { return switched_; }

private:
    std::vector<gid_t> saved_groups_;
    bool switched_ = false;
};

// Fills the volume at folder: every entry for a file (inodes) taken, or else all its space; false where
// it was not filled.
bool fill_volume(const std::string& folder, bool inodes)
{
    if (inodes) {
        for (int i = 0; i < 100000; ++i) {
            const int fd = ::open((folder + "/filler" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) return errno == ENOSPC;
            ::close(fd);
        }
        return false;
    }
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    ssize_t n = 0;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    const int error = errno;
    ::close(fd);
    return n < 0 && error == ENOSPC;
}

const std::string kNoInodes = "auf dem Datenträger können keine weiteren Dateien angelegt werden: Platz ist frei, doch "
                              "jeder Eintrag für eine Datei (Inode) ist vergeben";

} // namespace

// Twenty edits of the settings, each name the save makes swapped at once: the notes outside stay byte for
// byte, and every edit either lands or fails; none writes the notes.
TEST(SettingsWorkingCopy, AnotherProgramSwappingItsNamesForLinksNeverGetsAFileOutsideWritten)
{
    testutil::ScratchDir dir;
    const std::string work = dir.file("work"), home = dir.file("home");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(home);
    const std::string notes = home + "/notes.txt", kNotes = "meine Notizen\n";
    ASSERT_TRUE(testutil::write_file(notes, kNotes));
    const Enter here(work);
    ASSERT_TRUE(here.entered());
    ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
    int swapped = 0;
    for (int i = 1; i <= 20; ++i) {
        SwapForLink other(work, notes);
        edit_settings_file(QStringLiteral("DEMO_01.ini"), [i](QSettings& s) { s.setValue(QStringLiteral("key"), i); });
        // The watcher sees the last names before it is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        swapped += other.swapped();
        ASSERT_EQ(testutil::read_file(notes), kNotes) << "edit " << i;
        // The position of the save's own temporary file is taken by the link: put the settings back.
        struct stat st;
        if (::lstat("DEMO_01.ini", &st) == 0 && S_ISLNK(st.st_mode)) {
            ::unlink("DEMO_01.ini");
            ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        }
    }
    EXPECT_GT(swapped, 0) << "the watcher swapped no name";
    for (const auto& f : std::filesystem::directory_iterator(home)) EXPECT_EQ(f.path().filename(), "notes.txt");
}

// Saves of the settings leave nothing behind: after many, the working folder holds the settings file
// alone and TEMP nothing (every save's private folder and working copy went with it).
TEST(SettingsWorkingCopy, ManySavesLeaveNothingBehind)
{
    testutil::ScratchDir dir;
    const std::string work = dir.file("work"), temp = dir.file("TEMP");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(temp);
    const char* old = std::getenv("TEMP");
    const std::string saved = old ? old : "";
    setenv("TEMP", temp.c_str(), 1);
    {
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        for (int i = 1; i <= 40; ++i)
            ASSERT_TRUE(edit_settings_file(QStringLiteral("DEMO_01.ini"), [i](QSettings& s) { s.setValue(QStringLiteral("key"), i); }))
                << last_save_failure_reason();
        bool read = false;
        EXPECT_TRUE(read_settings_file(QStringLiteral("DEMO_01.ini"), [&](QSettings& s) { read = s.value("key").toInt() == 40; }));
        EXPECT_TRUE(read);
    }
    if (old) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
    std::vector<std::string> left;
    for (const auto& f : std::filesystem::directory_iterator(work)) left.push_back(f.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"DEMO_01.ini"});
    EXPECT_TRUE(std::filesystem::is_empty(temp));
}

// On a stick mounted for every user the settings' working copy goes to TEMP: where TEMP is missing or a
// file stands at its name, the refusal names TEMP and what is there, at a read and at a save alike.
TEST(SettingsWorkingCopy, TempMissingOrAFileIsNamedAsItIs)
{
    testutil::ScratchDir env;
    testutil::ExfatStick stick(env);
    if (!stick.mounted()) GTEST_SKIP() << stick.why_not();
    const std::string work = stick.file("work"), temp = env.file("TEMP");
    std::filesystem::create_directories(work);
    const char* old = std::getenv("TEMP");
    const std::string saved = old ? old : "";
    struct Case {
        const char* what;
        bool file_there;
        std::string said;
    };
    const std::string open_to_all = "keine Arbeitskopie möglich: der Ordner " + work + " ist für andere Benutzer beschreibbar, und ";
    const Case cases[] = {
        {"TEMP missing", false, open_to_all + "der Ordner TEMP (" + temp + ") fehlt"},
        {"TEMP a file", true,
         open_to_all + "der Ordner TEMP (" + temp + ") ist kein Ordner: dort steht eine Datei des Benutzers " + user_name(::geteuid())},
    };
    setenv("TEMP", temp.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(temp);
        if (c.file_there) {
            ASSERT_TRUE(testutil::write_file(temp, "keine Ablage\n"));
        }
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        calllog::clear();
        EXPECT_FALSE(read_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings&) {}));
        EXPECT_TRUE(calllog::contains("kann nicht gelesen werden (" + c.said + ")")) << all_entries();
        EXPECT_FALSE(edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); }));
        EXPECT_EQ(last_save_failure_reason(), c.said);
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=0\n");
    }
    if (old) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
}

// A file read with damaged lines left out is marked for the next save, which writes it anew even where its
// values are unchanged (as the message about the left-out lines promises); the save ends the mark.
TEST(SettingsWorkingCopy, AFileWithDamagedLinesIsMarkedUntilItIsWrittenAnew)
{
    testutil::ScratchDir dir;
    const Enter here(dir.path());
    ASSERT_TRUE(here.entered());
    ASSERT_TRUE(testutil::write_file("fonts", "[General]\nkey=1\nkaputt ohne Gleichheitszeichen\n"));
    calllog::clear();
    EXPECT_TRUE(read_settings_file(QStringLiteral("fonts"), [](QSettings&) {}));
    EXPECT_TRUE(calllog::contains("die Datei wird beim nächsten Speichern vollständig neu geschrieben")) << all_entries();
    EXPECT_TRUE(settings_file_damaged("fonts"));
    EXPECT_TRUE(edit_settings_file(QStringLiteral("fonts"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); }));
    EXPECT_FALSE(settings_file_damaged("fonts"));
    EXPECT_EQ(testutil::read_file("fonts").find("kaputt"), std::string::npos);
    ASSERT_TRUE(testutil::write_file("whole", "[General]\nkey=1\n"));
    EXPECT_TRUE(read_settings_file(QStringLiteral("whole"), [](QSettings&) {}));
    EXPECT_FALSE(settings_file_damaged("whole"));
}

// On a stick mounted for every user the settings' working copy goes to TEMP: whatever TEMP refuses (another
// user's folder only its owner may write, the user's own link to it, another user's link on the way, a full
// volume, one without free inodes), the refusal names TEMP, its path and what was refused there, and nothing of it is said of the
// stick's folder, at a read and at a save alike.
TEST(SettingsWorkingCopy, TempIsNamedWithWhatItRefusedThere)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user and a volume need root";
    const uid_t user = 65534, owner = 1;   // nobody; daemon owns TEMP
    testutil::ScratchDir env;
    ASSERT_EQ(::chmod(env.path().c_str(), 0755), 0);
    // The stick mounted for the user, every folder on it writable by all.
    testutil::ExfatStick stick(env, {"-o", "uid=65534,gid=65534,umask=0"});
    if (!stick.mounted()) GTEST_SKIP() << stick.why_not();
    const std::string work = stick.file("work"), others = env.file("others"), link = env.file("TEMP-link"),
                      volume = env.file("TEMP");
    std::filesystem::create_directories(work);
    std::filesystem::create_directory(others);
    ASSERT_EQ(::chown(others.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(others.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(others.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), user, user), 0);
    // Another user's link on the way to TEMP is not followed: the refusal names it.
    const std::string anothers_link = env.file("TEMP-bin");
    ASSERT_EQ(::symlink(others.c_str(), anothers_link.c_str()), 0);
    ASSERT_EQ(::lchown(anothers_link.c_str(), 2, 2), 0);
    std::filesystem::create_directory(volume);
    // A drop folder of root's: everyone may put files in it, nobody but root may read it.
    const std::string drop = env.file("drop");
    std::filesystem::create_directory(drop);
    ASSERT_EQ(::chmod(drop.c_str(), 01733), 0);
    // A stick mounted for daemon (umask 022), TEMP a folder on it: every folder made there would be daemon's.
    testutil::ScratchDir env2;
    ASSERT_EQ(::chmod(env2.path().c_str(), 0755), 0);
    const testutil::FatStick daemons(env2, QStringLiteral("allow_other,uid=1,gid=1,umask=022"));
    if (!daemons.mounted()) GTEST_SKIP() << daemons.why_not();
    const std::string daemons_temp = daemons.file("tmp");
    std::filesystem::create_directory(daemons_temp);
    struct Case {
        const char* what;
        std::string temp;
        const char* mount_options;   // a volume of its own at TEMP
        bool fill_inodes;            // else its space
        std::string said;            // after "keine Arbeitskopie möglich: der Ordner <stick's> ist für ..., und "
    };
    const std::string not_written = ") nicht schreiben (Eigentümer daemon, Rechte 0700)";
    const Case cases[] = {
        {"another user's folder", others, nullptr, false, "dieser Benutzer darf im Ordner TEMP (" + others + not_written},
        {"the user's link to it", link, nullptr, false,
         "dieser Benutzer darf im Ordner TEMP (" + link + ", ein Verweis auf " + others + not_written},
        {"another user's link to it", anothers_link, nullptr, false,
         "der Verweis " + anothers_link + " gehört dem Benutzer bin und zeigt auf " + others +
             "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, geschrieben werden kann dort erst, "
             "wenn er entfernt oder umbenannt ist"},
        {"a stick mounted for another user", daemons_temp, nullptr, false,
         "dieser Benutzer kann im Ordner TEMP (" + daemons_temp + ") (Eigentümer daemon, Rechte 0755) keinen Ordner für sich "
         "anlegen: auf diesem Datenträger gehört jeder Ordner, wie er eingehängt ist, dem Benutzer daemon"},
        {"a drop folder, 1733", drop, nullptr, false,
         "dieser Benutzer darf den Ordner TEMP (" + drop + ") nicht lesen (Eigentümer root, Rechte 1733)"},
        {"a full volume", volume, "size=64k,nr_inodes=1000,mode=1777", false, "im Ordner TEMP (" + volume + "): Datenträger voll"},
        {"a volume without free inodes", volume, "size=1m,nr_inodes=16,mode=1777", true, "im Ordner TEMP (" + volume + "): " + kNoInodes},
    };
    const std::string open_to_all = "keine Arbeitskopie möglich: der Ordner " + work + " ist für andere Benutzer beschreibbar, und ";
    const Enter here(work);
    ASSERT_TRUE(here.entered());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        if (c.mount_options) {
            if (::mount("tavo-test", volume.c_str(), "tmpfs", 0, c.mount_options) != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
            ASSERT_TRUE(fill_volume(volume, c.fill_inodes));
        }
        const TempAt temp(c.temp);
        std::string read_said, saved_said;
        bool read = true, saved = true;
        {
            const AsUser as(user, user);
            ASSERT_TRUE(as.switched());
            calllog::clear();
            read = read_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings&) {});
            read_said = all_entries();
            saved = edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); });
            saved_said = last_save_failure_reason();
        }
        if (c.mount_options) ::umount2(volume.c_str(), MNT_DETACH);
        EXPECT_FALSE(read);
        EXPECT_NE(read_said.find("kann nicht gelesen werden (" + open_to_all + c.said + ")"), std::string::npos) << read_said;
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved_said, open_to_all + c.said);
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=0\n");
    }
}

// A settings save on a volume with free space but no free entry for another file (inodes), whichever step
// of the save finds none (its copy's folder, the copy, the working file, the saved file): the refusal says
// that no more files can be made there, never that the volume is full; once entries are free it lands.
TEST(SettingsWorkingCopy, ASaveOnAVolumeWithoutFreeInodesIsNeverSaidFull)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a volume needs root to mount";
    testutil::ScratchDir dir;
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    if (::mount("tavo-test", work.c_str(), "tmpfs", 0, "size=1m,nr_inodes=64") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    int refused = 0;
    bool landed = false;
    {
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        ASSERT_TRUE(fill_volume(work, true));
        // Entries given back one at a time, each edit trying one step further into the save.
        for (int freed = 0; freed < 8 && !landed; ++freed) {
            SCOPED_TRACE(std::to_string(freed) + " entries free");
            if (freed > 0) {
                ASSERT_EQ(::unlink(("filler" + std::to_string(freed - 1)).c_str()), 0);
            }
            landed = edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 7); });
            if (landed) break;
            ++refused;
            EXPECT_EQ(last_save_failure_reason(), kNoInodes);
            EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=0\n");
        }
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=7\n");
    }
    ::umount2(work.c_str(), MNT_DETACH);
    EXPECT_TRUE(landed);
    EXPECT_GE(refused, 3) << "the edits should have failed at the copy's folder, the copy and a file of the save";
}

// A settings file with damaged lines is promised its rewrite at the next save only where this user's save
// can replace it; where it cannot (the user's own file made read-only, a team member's file in the team's
// folder, a folder the user may not write) the message says why and the file stays as it is, unmarked for
// a save that would be refused.
TEST(SettingsWorkingCopy, ADamagedFileIsPromisedItsRewriteOnlyWhereThisUserCanReplaceIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const uid_t user = 65534, member = 1;   // nobody, daemon
    const gid_t team = 4711;
    testutil::ScratchDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string damaged = "[General]\nkey=1\nkaputt ohne Gleichheitszeichen\n";
    struct Case {
        const char* what;
        uid_t folder_owner;
        gid_t folder_group;
        mode_t folder_mode;
        uid_t file_owner;
        mode_t file_mode;
        std::string becomes;   // after "Sie werden ausgelassen; "; empty: the rewrite is promised
    };
    const std::string kept = "die Datei selbst bleibt, wie sie ist, denn dieser Benutzer kann sie nicht ersetzen: ";
    const Case cases[] = {
        {"the user's own file", user, user, 0755, user, 0644, ""},
        {"a member's file the team may write", 0, team, 02775, member, 0664, ""},
        {"the user's own file, read-only", user, user, 0755, user, 0444, kept + "schreibgeschützt."},
        {"a member's file in the team's folder", 0, team, 02775, member, 0644,
         kept + "schreibgeschützt; sie gehört einem anderen Benutzer (daemon)."},
        {"the user's own file in a folder she may not write", 0, 0, 0755, user, 0644,
         kept + "dieser Benutzer darf im Ordner " + dir.file("the user's own file in a folder she may not write") +
             " nicht schreiben."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.file(c.what), file = folder + "/tavo52_fonts";
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(testutil::write_file(file, damaged));
        ASSERT_EQ(::chown(file.c_str(), c.file_owner, c.folder_group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, c.folder_group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
        const Enter here(folder);
        ASSERT_TRUE(here.entered());
        const AsUser as(user, user, {team});
        ASSERT_TRUE(as.switched());
        calllog::clear();
        EXPECT_TRUE(read_settings_file(QStringLiteral("tavo52_fonts"), [](QSettings&) {}));
        const std::string promise = "die Datei wird beim nächsten Speichern vollständig neu geschrieben.";
        const std::string said = "Sie werden ausgelassen; " + (c.becomes.empty() ? promise : c.becomes);
        const std::string entries = all_entries();
        EXPECT_NE(entries.find(said + "\n"), std::string::npos) << entries;
        EXPECT_EQ(entries.find(c.becomes.empty() ? "nicht ersetzen" : "neu geschrieben"), std::string::npos) << entries;
        EXPECT_EQ(settings_file_damaged("tavo52_fonts"), c.becomes.empty());
        // The save the promise speaks of: it writes the file anew where it was promised, else it is refused.
        EXPECT_EQ(edit_settings_file(QStringLiteral("tavo52_fonts"), [](QSettings&) {}), c.becomes.empty()) << last_save_failure_reason();
        EXPECT_EQ(testutil::read_file(file).find("kaputt") == std::string::npos, c.becomes.empty()) << testutil::read_file(file);
    }
}
