// What a save takes for the program's own half-made lock file, on every kind of volume: a beginning of
// the lock's text that nobody holds, recognised by what the volume keeps (on a volume that takes a mode
// change and keeps its own mode, by content and size alone), removed and made again as a new file for
// every user; a short file of a user's own is never taken for one. One press waits once for all its locks.
#include "platform/os/atomic_file.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kLockName[] = ".tavo52.lock";
const std::string kLockContent = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";

// The volumes a save meets, by what they do with links and modes (a seam that runs everywhere).
enum class Volume { Local, WithoutLinks, FixedModes, ModesNotKept };

struct OnVolume {
    explicit OnVolume(Volume v)
    {
        set_volume_refuses_links(v == Volume::WithoutLinks);
        set_volume_refuses_links_and_modes(v == Volume::FixedModes);
        set_volume_ignores_modes(v == Volume::ModesNotKept);
    }
    ~OnVolume()
    {
        set_volume_refuses_links(false);
        set_volume_refuses_links_and_modes(false);
        set_volume_ignores_modes(false);
    }
};

const char* name_of(Volume v)
{
    switch (v) {
    case Volume::Local: return "local";
    case Volume::WithoutLinks: return "without links (exFAT, modes kept)";
    case Volume::FixedModes: return "without links and mode changes (FAT)";
    case Volume::ModesNotKept: return "without links, mode changes taken and not kept (exfat-fuse)";
    }
    return "";
}

// Leaves at path what a program killed while it made it there left: bytes, of mode (the volume's).
void leave(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::filesystem::remove(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ASSERT_EQ(::fchmod(fd, mode), 0);
    ::close(fd);
}

// Runs body as user nobody in a child process; its exit code (-1 where it did not end normally).
int as_nobody(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// A leftover (none or a beginning of the lock's text, nobody holding it) is made again on every volume,
// whatever mode the volume shows for it: a new file, so that what was read is never written over (a
// reader still holding the old one sees it as it was). A short file of a user's own ("meine Notiz",
// made 0600 as the program makes a half-made one) stays as it is and the save says why.
TEST(SaveLockLeftover, IsMadeAgainAsANewFileOnEveryVolumeAndAUsersShortFileStays)
{
    struct Left {
        std::string bytes;
        mode_t mode;
        bool leftover;
    };
    const Left lefts[] = {
        {"", 0600, true},
        {kLockContent.substr(0, 20), 0600, true},
        {kLockContent.substr(0, 20), 0755, true},   // where the volume keeps no mode it is the volume's
        {"meine Notiz\n", 0600, false},
        {"tavo52 Speichersperre:x", 0600, false},
    };
    for (const Volume v : {Volume::Local, Volume::WithoutLinks, Volume::FixedModes, Volume::ModesNotKept}) {
        for (const Left& left : lefts) {
            // A volume that keeps modes shows the program's 0600; only there is another mode a user's.
            const bool kept_modes = v == Volume::Local || v == Volume::WithoutLinks;
            const bool leftover = left.leftover && (left.mode == 0600 || !kept_modes);
            SCOPED_TRACE(std::string(name_of(v)) + ": \"" + left.bytes + "\" mode " + std::to_string(left.mode));
            testutil::ScratchDir dir;
            const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName);
            leave(lock_file, left.bytes, left.mode);
            const int reader = ::open(lock_file.c_str(), O_RDONLY);
            ASSERT_GE(reader, 0);
            struct stat before;
            ASSERT_EQ(::stat(lock_file.c_str(), &before), 0);
            const mode_t mask = ::umask(077);
            {
                const OnVolume volume(v);
                const SaveLock lock(path);
                EXPECT_EQ(lock.held(), leftover) << lock.refusal();
                if (!leftover) {
                    EXPECT_NE(lock.refusal().find("an ihrer Stelle steht eine Datei, deren Inhalt nicht der einer Speichersperre dieses Programms ist"),
                              std::string::npos)
                        << lock.refusal();
                }
            }
            ::umask(mask);
            std::string seen(200, '\0');
            seen.resize(size_t(std::max<ssize_t>(0, ::pread(reader, seen.data(), seen.size(), 0))));
            ::close(reader);
            EXPECT_EQ(seen, left.bytes) << "what was read is never written over";
            struct stat after;
            ASSERT_EQ(::stat(lock_file.c_str(), &after), 0);
            if (leftover) {
                EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
                EXPECT_NE(after.st_ino, before.st_ino) << "made again as a new file";
                // For every user where the volume keeps what it is given.
                if (v == Volume::Local || v == Volume::WithoutLinks) { EXPECT_EQ(after.st_mode & 07777, 0666u); }
            } else {
                EXPECT_EQ(testutil::read_file(lock_file), left.bytes);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode & 07777, left.mode);
            }
        }
    }
}

// A leftover that this user's program made again on a volume without links (umask 077) is for every
// user: another user's save takes the lock at once.
TEST(SaveLockLeftover, MadeAgainOnAVolumeWithoutLinksItLetsAnotherUserSave)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName);
    const OnVolume exfat(Volume::WithoutLinks);
    leave(lock_file, kLockContent.substr(0, 20), 0600);
    const mode_t mask = ::umask(077);
    {
        const SaveLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.refusal();
    }
    ::umask(mask);
    EXPECT_EQ(as_nobody([&] {
                  set_save_lock_wait_ms(200);
                  const SaveLock lock(path);
                  return lock.held() ? 0 : 2;
              }),
              0);
}

// The locks of one press share one wait: a second busy lock, after the first took the whole wait,
// is refused at once and says that the press waited already.
TEST(SaveLockWait, TheLocksOfOnePressShareOneWait)
{
    testutil::ScratchDir dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    int pipes[2][2];
    pid_t holders[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::pipe(pipes[i]), 0);
        std::fflush(nullptr);
        holders[i] = ::fork();
        if (holders[i] == 0) {
            ::close(pipes[i][0]);
            const SaveLock lock(dir.file(i == 0 ? "a/x" : "b/x"));
            if (::write(pipes[i][1], lock.held() ? "h" : "n", 1) != 1) ::_exit(2);
            // Held until the test ends the process.
            for (;;) ::pause();
        }
        ::close(pipes[i][1]);
        char state = 0;
        ASSERT_EQ(::read(pipes[i][0], &state, 1), 1);
        ::close(pipes[i][0]);
        ASSERT_EQ(state, 'h');
    }
    static long long fake_ms = 0;
    set_save_lock_clock([] { return fake_ms += 10; });
    set_save_lock_wait_ms(400);
    int left = -1;
    const long long start = fake_ms;
    {
        const SaveLock first(dir.file("a/x"), &left);
        EXPECT_FALSE(first.held());
    }
    const long long after_first = fake_ms;
    EXPECT_EQ(left, 0);
    std::string second_refusal;
    {
        const SaveLock second(dir.file("b/x"), &left);
        EXPECT_FALSE(second.held());
        second_refusal = second.refusal();
    }
    const long long after_second = fake_ms;
    // A folder nobody holds takes no wait: its lock is made and taken though the press's wait is spent.
    std::filesystem::create_directories(dir.file("c"));
    bool third_held = false;
    {
        const SaveLock third(dir.file("c/x"), &left);
        third_held = third.held();
    }
    set_save_lock_clock(nullptr);
    set_save_lock_wait_ms(kSaveLockWaitMs);
    for (const pid_t h : holders) {
        ::kill(h, SIGKILL);
        ::waitpid(h, nullptr, 0);
    }
    EXPECT_GE(after_first - start, 400);
    EXPECT_LT(after_second - after_first, 100) << "no second wait";
    EXPECT_NE(second_refusal.find("dieses Speichern hat schon 1 Sekunden auf Speichersperren gewartet"), std::string::npos)
        << second_refusal;
    EXPECT_TRUE(third_held) << "a lock made after the wait was spent";
}
