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
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Enters folder as the program enters its working folder; back where it was when it dies.
class Enter {
public:
    explicit Enter(const std::string& folder)
    {
        char* here = ::getcwd(nullptr, 0);
        if (here) before_ = here;
        std::free(here);
        entered_ = ::chdir(folder.c_str()) == 0;
    }
    ~Enter()
    {
        if (!before_.empty() && ::chdir(before_.c_str()) != 0) std::abort();
    }
    bool entered() const { return entered_; }

private:
    std::string before_;
    bool entered_ = false;
};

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
