// The save lock between programs and users, and what a save compares to tell another program's save:
// one lock file of the program's own per folder, writable by every user and kept; nothing else at its
// name is touched or switches it off, and what stands there is named as what it is; a lock another
// program holds past the wait is not held; a lock file removed while a save waits is never held
// twice; a volume without links and modes takes the lock, and a half-made lock file of a killed
// program is made whole; a file's note survives a renamed folder, and a note that cannot be found
// counts as changed.
#include "platform/os/atomic_file.h"
#include "platform/os/regular_file.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <functional>
#include <string>
#include <cstring>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char kLockName[] = ".tavo52.lock";

struct FileState {
    bool there = false;
    mode_t mode = 0;
    ino_t ino = 0;
    uid_t uid = 0;
    std::string bytes;
    bool operator==(const FileState& o) const
    {
        return there == o.there && mode == o.mode && ino == o.ino && uid == o.uid && bytes == o.bytes;
    }
};

FileState state_of(const std::string& path)
{
    FileState s;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return s;
    s.there = true;
    s.mode = st.st_mode;
    s.ino = st.st_ino;
    s.uid = st.st_uid;
    if (S_ISREG(st.st_mode)) s.bytes = testutil::read_file(path);
    return s;
}

// The lock file's content, byte for byte, as the program writes it.
const std::string kLockContent = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";

// Every wait of these tests is bounded: a fault makes a test fail, never hang.
const int kBoundMs = 30000;

// Another program: a child process that runs body() and ends with its exit code.
pid_t other_program(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    return child;
}

// The child's exit code; -1 when it was killed, or still ran after the bound (it is killed then).
int exit_code_of(pid_t child)
{
    int status = 0;
    for (int ms = 0; ms < 2 * kBoundMs; ++ms) {
        const pid_t r = ::waitpid(child, &status, WNOHANG);
        if (r == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        ::usleep(1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// Waits until marker exists; false past the bound.
bool wait_for(const std::string& marker)
{
    for (int ms = 0; ms < kBoundMs; ++ms) {
        if (std::filesystem::exists(marker)) return true;
        ::usleep(1000);
    }
    return false;
}

// The other program takes the lock of path, says so by taken_marker and holds it until
// release_marker exists; it makes released_marker just before it lets go. Exit code: 0 held, 2 never got it.
pid_t other_program_holds(const std::string& path, const std::string& taken_marker, const std::string& release_marker,
                          const std::string& released_marker = "")
{
    return other_program([=] {
        SaveLock lock(path);
        if (!lock.held()) return 2;
        testutil::write_file(taken_marker, "");
        wait_for(release_marker);
        if (!released_marker.empty()) testutil::write_file(released_marker, "");
        return 0;
    });
}

// The hook of a waiting save: counts, and makes a marker file at its first call (a save waits now).
int g_hook_calls = 0;
std::string g_waiting_marker;
void count_and_mark()
{
    if (g_hook_calls++ == 0 && !g_waiting_marker.empty()) testutil::write_file(g_waiting_marker, "");
}

// A clock that moves 10 ms each time it is read: a save's wait ends after as many reads, however
// fast the machine is.
long long g_fake_ms = 0;
long long fake_clock() { return g_fake_ms += 10; }

// A save of path in another program: its refusal ("" when it held the lock), or "(hängt)" where it
// did not end within the bound.
std::string refusal_in_other_program(const testutil::ScratchDir& dir, const std::string& path)
{
    const std::string out = dir.file("refusal");
    std::filesystem::remove(out);
    const pid_t child = other_program([&] {
        const SaveLock lock(path);
        testutil::write_file(out, lock.refusal());
        return lock.held() ? 0 : 2;
    });
    if (exit_code_of(child) < 0) return "(hängt)";
    return testutil::read_file(out);
}

// While it lives, every volume refuses hard links and permission changes, as a FAT stick does.
struct VolumeWithoutLinksAndModes {
    VolumeWithoutLinksAndModes() { set_volume_refuses_links_and_modes(true); }
    ~VolumeWithoutLinksAndModes() { set_volume_refuses_links_and_modes(false); }
};
// While it lives, every volume refuses hard links and takes permission changes, as an exFAT stick does.
struct VolumeWithoutLinks {
    VolumeWithoutLinks() { set_volume_refuses_links(true); }
    ~VolumeWithoutLinks() { set_volume_refuses_links(false); }
};

// A Unix socket bound at path, as a program that serves there makes it.
bool make_socket(const std::string& path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (s < 0 || path.size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return bound;
}

// "<thing>, <which> nicht von diesem Programm ist; <it> bleibt unverändert, ..." as a refusal names it.
std::string left_alone(const std::string& thing, const std::string& which, const std::string& it)
{
    // Of a file only its content was seen.
    const std::string not_ours = thing.rfind("eine Datei", 0) == 0 ? ", deren Inhalt nicht der einer Speichersperre "
                                                                     "dieses Programms ist; "
                                                                   : ", " + which + " nicht von diesem Programm ist; ";
    return "an ihrer Stelle steht " + thing + not_ours + it +
           " bleibt unverändert, und gespeichert werden kann erst, wenn " + it + " umbenannt oder entfernt ist; in diesem "
           "Ordner darf das auch dieser Benutzer";
}

} // namespace

// One lock per folder, the same for this program however the file is named, taken again by it at
// once; another program waits for it. The lock file is the program's own: made whole, writable by
// every user whatever the umask, and kept when the save lets go.
TEST(SaveLock, OneLockFileOfItsOwnPerFolderThatAnotherProgramWaitsFor)
{
    testutil::ScratchDir dir;
    ASSERT_TRUE(testutil::write_file(dir.file("T1_01.inp"), "3\n"));
    ASSERT_EQ(::symlink("T1_01.inp", dir.file("link.inp").c_str()), 0);
    std::filesystem::create_directory(dir.file("sub"));
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string lock_file = dir.file(kLockName);
    EXPECT_EQ(save_lock_path(dir.file("link.inp")), lock_file);
    EXPECT_EQ(save_lock_path(dir.file("T1_01.ini")), lock_file);
    EXPECT_EQ(save_lock_path("T1_01.inp"), std::string("./") + kLockName);
    const mode_t mask = ::umask(077);
    pid_t other = 0;
    {
        const SaveLock first("T1_01.inp");
        ASSERT_TRUE(first.held()) << first.refusal();
        const SaveLock again(dir.file("link.inp")), settings("T1_01.ini");
        EXPECT_TRUE(again.held() && settings.held()) << "the same program takes its own lock again at once";
        EXPECT_EQ(state_of(lock_file).mode & 07777, 0666u) << "every user's program opens it for writing";
        EXPECT_EQ(state_of(lock_file).bytes, kLockContent);
        other = other_program([&] {
            set_save_lock_wait_ms(2 * kBoundMs);
            const SaveLock lock(dir.file("T1_01.inp"));
            return lock.held() && std::filesystem::exists(dir.file("let-go")) ? 0 : 2;
        });
        // Another folder has a lock of its own.
        EXPECT_EQ(exit_code_of(other_program_holds(dir.file("sub/T1_01.inp"), dir.file("sub-taken"), dir.file("sub-taken"))), 0);
        {
            const SaveLock ini("T1_01.ini");
        }
        int status = 0;
        EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0) << "still held by the other SaveLocks of this program";
        testutil::write_file(dir.file("let-go"), "");
    }
    ::umask(mask);
    EXPECT_EQ(exit_code_of(other), 0) << "the other program took the lock only after this one let go";
    const FileState made = state_of(lock_file);
    EXPECT_TRUE(made.there) << "the lock file stays for the next save";

    // Held by the other program: this one waits, and takes the same file when the other lets go.
    const pid_t holder = other_program_holds(dir.file("T1_01.inp"), dir.file("taken"), dir.file("waiting"), dir.file("released"));
    ASSERT_TRUE(wait_for(dir.file("taken")));
    set_save_lock_wait_ms(2 * kBoundMs);
    g_hook_calls = 0;
    g_waiting_marker = dir.file("waiting");
    set_save_lock_wait_hook(count_and_mark);
    {
        const SaveLock mine("T1_01.inp");
        EXPECT_TRUE(mine.held());
        EXPECT_TRUE(std::filesystem::exists(dir.file("released"))) << "taken only after the other let go";
    }
    set_save_lock_wait_hook(nullptr);
    g_waiting_marker.clear();
    set_save_lock_wait_ms(5000);
    EXPECT_EQ(exit_code_of(holder), 0);
    EXPECT_EQ(state_of(lock_file), made) << "the same lock file, unchanged";
    std::filesystem::current_path(here);
}

// A lock another program holds for longer than the wait is not held: the save is refused and says
// so, and the window was served while it waited. When the other one lets go, the lock is taken. The
// wait is measured by a clock of the test's, so no machine's speed can change the verdict.
TEST(SaveLock, ALockBusyPastTheWaitIsNotHeldAndSaysWhy)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("T1_01.inp");
    const pid_t other = other_program_holds(path, dir.file("taken"), dir.file("release"));
    ASSERT_TRUE(wait_for(dir.file("taken")));
    set_save_lock_wait_ms(400);
    g_hook_calls = 0;
    set_save_lock_wait_hook(count_and_mark);
    g_fake_ms = 0;
    set_save_lock_clock(fake_clock);
    {
        const SaveLock lock(path);
        EXPECT_FALSE(lock.held());
        EXPECT_GE(g_fake_ms, 400) << "gave up before the wait was over";
        EXPECT_LE(g_fake_ms, 400 + 30);
        EXPECT_EQ(lock.refusal(), "die Speichersperre\n" + dir.file(kLockName) +
                                      "\nhält ein anderes Programm seit mehr als 1 Sekunden; es speichert noch oder "
                                      "reagiert nicht");
        EXPECT_EQ(last_save_failure_reason(), lock.refusal());
        // A second try within the same program is no lock either.
        const SaveLock again(path);
        EXPECT_FALSE(again.held());
    }
    // 400 ms of waiting, the hook about every 50 ms: 8 calls, in each of the two tries.
    EXPECT_GE(g_hook_calls, 14) << "the window is drawn while the save waits";
    EXPECT_LE(g_hook_calls, 18);
    set_save_lock_clock(nullptr);
    testutil::write_file(dir.file("release"), "");
    set_save_lock_wait_ms(2 * kBoundMs);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held()) << "taken once the other program let go";
        EXPECT_EQ(lock.refusal(), "");
    }
    set_save_lock_wait_hook(nullptr);
    EXPECT_EQ(exit_code_of(other), 0);

    // A program killed while it holds the lock holds nothing: the next save takes it at once.
    const std::string lock_before = testutil::read_file(dir.file(kLockName));
    const pid_t killed = other_program([&] {
        const SaveLock lock(path);
        ::raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(exit_code_of(killed), -1);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held());
    }
    set_save_lock_wait_ms(5000);
    EXPECT_EQ(testutil::read_file(dir.file(kLockName)), lock_before);
}

// The lock file removed while a save waits for it: the lock is on the file at the name, so the save
// that waited on the old file and a save that made the new one never both hold it.
TEST(SaveLock, ALockFileRemovedWhileASaveWaitsIsNeverHeldTwice)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("T1_01.inp");
    const pid_t first = other_program_holds(path, dir.file("first-holds"), dir.file("third-holds"));
    ASSERT_TRUE(wait_for(dir.file("first-holds")));
    const pid_t second = other_program([&] {
        set_save_lock_wait_ms(2 * kBoundMs);
        g_hook_calls = 0;
        g_waiting_marker = dir.file("second-waits");
        set_save_lock_wait_hook(count_and_mark);
        const SaveLock lock(path);
        if (lock.held() && std::filesystem::exists(dir.file("third-holds"))) testutil::write_file(dir.file("both"), "");
        testutil::write_file(dir.file("second-done"), "");
        return lock.held() ? 0 : 2;
    });
    ASSERT_TRUE(wait_for(dir.file("second-waits")));
    ASSERT_EQ(::unlink(dir.file(kLockName).c_str()), 0);
    // The third holds the new lock file until the second is done, or a while past the first's end.
    const pid_t third = other_program([&] {
        const SaveLock lock(path);
        if (!lock.held()) return 2;
        testutil::write_file(dir.file("third-holds"), "");
        for (int ms = 0; ms < 3000 && !std::filesystem::exists(dir.file("second-done")); ++ms) ::usleep(1000);
        std::filesystem::remove(dir.file("third-holds"));
        return 0;
    });
    EXPECT_EQ(exit_code_of(first), 0);
    EXPECT_EQ(exit_code_of(third), 0);
    EXPECT_EQ(exit_code_of(second), 0) << "the second takes the lock in the end";
    EXPECT_FALSE(std::filesystem::exists(dir.file("both"))) << "the second held the removed file while the third held the lock";
}

// Whatever stands at the lock file's name and is not the program's own stays as it is, and the save
// says why it cannot lock; files of a user named like the locks of earlier versions stay too. Each
// try runs in a program of its own, bounded: a fault fails, it never hangs.
TEST(SaveLock, NothingAtItsNameIsTouchedOrSwitchesTheLockOff)
{
    testutil::ScratchDir dir;
    const std::string lock_file = dir.file(kLockName);
    set_save_lock_wait_ms(300);
    struct Case {
        const char* what;
        std::function<bool()> make;   // false: this machine cannot make it
        std::string refusal;   // after "die Speichersperre\n<path>\nkann nicht genommen werden: "
    };
    const auto file = [&](const std::string& bytes, mode_t mode) {
        return testutil::write_file(lock_file, bytes) && ::chmod(lock_file.c_str(), mode) == 0;
    };
    const std::string a_file = left_alone("eine Datei", "die", "sie");
    const Case cases[] = {
        {"a user's file", [&] { return file("Notizen zum Träger\n", 0644); }, a_file},
        {"an empty file", [&] { return file("", 0644); }, a_file},
        {"a file that starts like the lock and goes on", [&] { return file(kLockContent + "mehr\n", 0666); }, a_file},
        {"a file of the lock's size that begins with the program's name",
         [&] { return file("tavo52" + std::string(kLockContent.size() - 6, 'x'), 0666); }, a_file},
        {"a file of the lock's size with one byte else", [&] {
             std::string bytes = kLockContent;
             bytes[bytes.size() - 2] = 'N';
             return file(bytes, 0666);
         }, a_file},
        {"a folder", [&] { return std::filesystem::create_directory(lock_file); }, left_alone("ein Ordner", "der", "er")},
        // A link is named with its owner and where it points.
        {"a link", [&] { return ::symlink("anderswo", lock_file.c_str()) == 0; },
         "an ihrer Stelle steht ein Verweis des Benutzers root auf " + dir.file("anderswo") +
             ", der nicht von diesem Programm ist; er bleibt unverändert, und gespeichert werden kann erst, wenn er "
             "umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer"},
        {"a link to the program's lock file elsewhere", [&] {
             std::filesystem::create_directory(dir.file("sub"));
             return testutil::write_file(dir.file("sub/lock"), kLockContent) && ::symlink("sub/lock", lock_file.c_str()) == 0;
         },
         "an ihrer Stelle steht ein Verweis des Benutzers root auf " + dir.file("sub/lock") +
             ", der nicht von diesem Programm ist; er bleibt unverändert, und gespeichert werden kann erst, wenn er "
             "umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer"},
        {"a pipe", [&] { return ::mkfifo(lock_file.c_str(), 0666) == 0; }, left_alone("eine Pipe", "die", "sie")},
        {"a socket", [&] { return make_socket(lock_file); }, left_alone("ein Socket", "der", "er")},
        {"a device", [&] { return ::mknod(lock_file.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         left_alone("ein Gerät", "das", "es")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(lock_file);
        if (!c.make()) {
            std::printf("(%s: not possible on this machine)\n", c.what);
            continue;
        }
        ASSERT_TRUE(testutil::write_file(dir.file("T1_01.inp.flock"), "meine Datei\n"));
        const FileState before = state_of(lock_file);
        EXPECT_EQ(refusal_in_other_program(dir, dir.file("T1_01.inp")),
                  "die Speichersperre\n" + lock_file + "\nkann nicht genommen werden: " + c.refusal);
        EXPECT_EQ(state_of(lock_file), before);
        EXPECT_EQ(testutil::read_file(dir.file("T1_01.inp.flock")), "meine Datei\n");
    }
    // Gone, the lock works again; the user's file of the earlier lock's name stays, and what a program
    // killed while it made the lock file left beside it goes.
    std::filesystem::remove_all(lock_file);
    const pid_t ended = other_program([] { return 0; });
    exit_code_of(ended);
    const std::string half_made = lock_file + ".save-" + std::to_string(ended) + "-aB3xYz";
    ASSERT_TRUE(testutil::write_file(half_made, "tavo52"));
    {
        const SaveLock lock(dir.file("T1_01.inp"));
        EXPECT_TRUE(lock.held()) << lock.refusal();
        EXPECT_TRUE(save_file_atomically(dir.file("T1_01.inp"), [](FILE* f) { return std::fputs("3\n", f) >= 0; }));
    }
    EXPECT_EQ(testutil::read_file(dir.file("T1_01.inp.flock")), "meine Datei\n");
    EXPECT_FALSE(std::filesystem::exists(half_made));
    // A folder that takes no lock file takes no save: the folder's reason.
    std::filesystem::create_directory(dir.file("ro"));
    ::chmod(dir.file("ro").c_str(), 0555);
    if (::geteuid() != 0) {
        const SaveLock lock(dir.file("ro/T1_01.inp"));
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.refusal(), "keine Schreibberechtigung");
    }
    {
        const SaveLock lock(dir.file("fehlt/T1_01.inp"));
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.refusal(), "der Ordner " + dir.file("fehlt") + " fehlt");
    }
    set_save_lock_wait_ms(5000);
}

// A lock file read while another program makes it may show its length before its bytes (a FAT driver
// shows zeros there): it is read again, and taken once it holds the lock's text, never refused as a
// file that is not the program's own.
TEST(SaveLock, ALockFileReadAsZerosWhileItIsMadeIsReadAgainAndTaken)
{
    testutil::ScratchDir dir;
    const std::string lock_file = dir.file(kLockName);
    ASSERT_TRUE(testutil::write_file(lock_file, std::string(kLockContent.size(), '\0')));
    ASSERT_EQ(::chmod(lock_file.c_str(), 0666), 0);
    std::thread maker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = ::open(lock_file.c_str(), O_WRONLY);
        if (fd >= 0) (void)!::pwrite(fd, kLockContent.data(), kLockContent.size(), 0), ::close(fd);
    });
    {
        const SaveLock lock(dir.file("T1_01.inp"));
        EXPECT_TRUE(lock.held()) << lock.refusal();
    }
    maker.join();
    EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
}

// A volume that refuses hard links and permission changes (a FAT stick): the lock file is made at
// its name, a save and its kept copies land. A lock file a killed program left half made there (as
// it makes one: mode 0600, a beginning of its content or none, nobody holding it) is its own
// leftover: made whole again, and its temporary files beside it go. One whose maker still makes it
// is waited for, not refused.
TEST(SaveLock, OnAVolumeWithoutLinksAndModesTheLockIsMadeAndAHalfMadeOneIsMadeAgain)
{
    testutil::ScratchDir dir;
    const VolumeWithoutLinksAndModes fat;
    const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName);
    const auto save = [&](const char* text) {
        return save_file_atomically(path, [text](FILE* f) { return std::fputs(text, f) >= 0; });
    };
    {
        const SaveLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.refusal();
        EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
        EXPECT_TRUE(save("b 150\n")) << last_save_failure_reason();
        std::string kept;
        EXPECT_TRUE(keep_copy_before_save(path, &kept)) << last_save_failure_reason();
        EXPECT_EQ(testutil::read_file(kept), "b 150\n");
        EXPECT_TRUE(save("b 160\n")) << last_save_failure_reason();
    }
    EXPECT_EQ(testutil::read_file(path), "b 160\n");
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(f.path().filename().string().find(".save-"), std::string::npos) << f.path();

    const pid_t ended = other_program([] { return 0; });
    exit_code_of(ended);
    const std::string temporary = lock_file + ".save-" + std::to_string(ended) + "-aB3xYz";
    // Made 0600; on a volume that fixes modes its mode is the volume's.
    const std::pair<std::string, mode_t> leftovers[] = {{"", 0600}, {kLockContent.substr(0, 20), 0600}, {"", 0755}};
    for (const auto& [begun, mode] : leftovers) {
        SCOPED_TRACE("left with " + std::to_string(begun.size()) + " bytes, mode " + std::to_string(mode));
        std::filesystem::remove(lock_file);
        const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, begun.data(), begun.size()), ssize_t(begun.size()));
        ASSERT_EQ(::fchmod(fd, mode), 0);
        ::close(fd);
        ASSERT_TRUE(testutil::write_file(temporary, kLockContent));
        EXPECT_EQ(refusal_in_other_program(dir, path), "");
        EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_EQ(refusal_in_other_program(dir, path), "") << "and the next save takes it as it is";
    }

    // Made at this moment by another program, which holds it until it is whole.
    std::filesystem::remove(lock_file);
    const pid_t maker = other_program([&] {
        const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 3;
        testutil::write_file(dir.file("making"), "");
        if (!wait_for(dir.file("waiting"))) return 4;
        return ::write(fd, kLockContent.data(), kLockContent.size()) == ssize_t(kLockContent.size()) ? 0 : 5;
    });
    ASSERT_TRUE(wait_for(dir.file("making")));
    set_save_lock_wait_ms(2 * kBoundMs);
    g_hook_calls = 0;
    g_waiting_marker = dir.file("waiting");
    set_save_lock_wait_hook(count_and_mark);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held()) << lock.refusal();
    }
    set_save_lock_wait_hook(nullptr);
    g_waiting_marker.clear();
    set_save_lock_wait_ms(5000);
    EXPECT_EQ(exit_code_of(maker), 0);
    EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
}

// A volume that refuses hard links but takes permission changes (an exFAT stick): the lock file is
// made at its name, writable for every user, and a save lands. A half-made lock file (mode 0600) is
// made whole; an empty file of another mode is a user's, not the program's, and stays.
TEST(SaveLock, OnAVolumeWithoutLinksTheLockIsMadeForEveryUserAndOnlyAHalfMadeOneIsTaken)
{
    testutil::ScratchDir dir;
    const VolumeWithoutLinks exfat;
    const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName);
    const mode_t mask = ::umask(077);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held()) << lock.refusal();
        EXPECT_TRUE(save_file_atomically(path, [](FILE* f) { return std::fputs("b 150\n", f) >= 0; }));
    }
    ::umask(mask);
    EXPECT_EQ(testutil::read_file(path), "b 150\n");
    EXPECT_EQ(state_of(lock_file).mode & 07777, 0666u);
    EXPECT_EQ(state_of(lock_file).bytes, kLockContent);
    for (const mode_t mode : {mode_t(0644), mode_t(0600)}) {
        SCOPED_TRACE("an empty file of mode " + std::to_string(mode));
        std::filesystem::remove(lock_file);
        const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchmod(fd, mode), 0);
        ::close(fd);
        const FileState before = state_of(lock_file);
        const std::string refusal = refusal_in_other_program(dir, path);
        if (mode == 0644) {
            EXPECT_EQ(refusal, "die Speichersperre\n" + lock_file + "\nkann nicht genommen werden: " +
                                   left_alone("eine Datei", "die", "sie"));
            EXPECT_EQ(state_of(lock_file), before);
        } else {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(state_of(lock_file).bytes, kLockContent);
            EXPECT_EQ(state_of(lock_file).mode & 07777, 0666u);
        }
    }
}

// Two users on one folder: the lock file the first user's program made is the second one's lock too.
TEST(SaveLock, HoldsBetweenTwoUsers)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const uid_t other_user = 65534;   // nobody
    testutil::ScratchDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName), refusal = dir.file("refusal");
    const auto as_other_user = [&](const std::string& release_marker) {
        return other_program([=, &dir] {
            if (::setgid(other_user) != 0 || ::setuid(other_user) != 0) return 3;
            set_save_lock_wait_ms(300);
            const SaveLock lock(path);
            if (!lock.held()) {
                testutil::write_file(refusal, lock.refusal());
                return 2;
            }
            testutil::write_file(dir.file("other-holds"), "");
            if (!release_marker.empty()) wait_for(release_marker);
            return 0;
        });
    };
    const mode_t mask = ::umask(022);
    {
        const SaveLock mine(path);
        ASSERT_TRUE(mine.held());
        // Held by this user: the other user's program waits for it, and gives up past its wait.
        EXPECT_EQ(exit_code_of(as_other_user("")), 2);
        EXPECT_NE(testutil::read_file(refusal).find("hält ein anderes Programm"), std::string::npos);
    }
    ::umask(mask);
    EXPECT_EQ(exit_code_of(as_other_user("")), 0) << "the other user takes the lock this one made";
    // The other user holds it: this one waits.
    std::filesystem::remove(dir.file("other-holds"));
    const pid_t other = as_other_user(dir.file("release"));
    ASSERT_TRUE(wait_for(dir.file("other-holds")));
    set_save_lock_wait_ms(200);
    {
        const SaveLock mine(path);
        EXPECT_FALSE(mine.held());
    }
    testutil::write_file(dir.file("release"), "");
    set_save_lock_wait_ms(5000);
    EXPECT_EQ(exit_code_of(other), 0);

    // A lock file that only its owner may open, given back to every user by its owner's next save.
    ASSERT_EQ(::chmod(lock_file.c_str(), 0600), 0);
    EXPECT_EQ(exit_code_of(as_other_user("")), 2);
    {
        const SaveLock mine(path);
        EXPECT_TRUE(mine.held());
    }
    EXPECT_EQ(state_of(lock_file).mode & 07777, 0666u);
    EXPECT_EQ(exit_code_of(as_other_user("")), 0);
}

// What stands at the lock file's name that another user's program cannot open is named as what it
// is, by its type, its size and what can be read of it, with only the advice that lets the next save
// through; nothing of it is touched.
TEST(SaveLock, WhatAnotherUserCannotOpenAtItsNameIsNamedTruly)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const uid_t other_user = 65534;   // nobody
    testutil::ScratchDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("T1_01.inp"), lock_file = dir.file(kLockName), out = dir.file("refusal");
    const auto file = [&](const std::string& bytes, mode_t mode) {
        return testutil::write_file(lock_file, bytes) && ::chmod(lock_file.c_str(), mode) == 0;
    };
    const auto set_flags = [&](int flags) {
        struct stat st;
        if (::lstat(lock_file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const int fd = ::open(lock_file.c_str(), O_RDONLY | O_NONBLOCK);
        const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return set;
    };
    const std::string a_file = left_alone("eine Datei des Benutzers root", "die", "sie");
    const std::string unreadable = "an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch beschreiben "
                                   "darf (Eigentümer root, Rechte 0600); gespeichert werden kann erst, wenn sie umbenannt "
                                   "oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer";
    // Short and of the mode a half-made lock has: maybe the owner's leftover, which the owner's next save clears.
    const std::string maybe_half_made =
        "an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch beschreiben darf (Eigentümer root, "
        "Rechte 0600); ist sie eine Speichersperre, die ein beim Anlegen beendetes Programm ihres Eigentümers halb "
        "angelegt hat, legt das nächste Speichern ihres Eigentümers in diesem Ordner sie neu an, sonst kann erst "
        "gespeichert werden, wenn sie umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer";
    struct Case {
        const char* what;
        std::function<bool()> make;   // false: this machine cannot make it
        std::string refusal;           // after "die Speichersperre\n<path>\nkann nicht genommen werden: "
    };
    const Case cases[] = {
        {"a user's notes", [&] { return file("Notizen zum Träger\n", 0644); }, a_file},
        {"a user's notes nobody else may read", [&] { return file("Notizen zum Träger\n", 0600); }, maybe_half_made},
        {"the lock half made by the owner's killed program", [&] { return file(kLockContent.substr(0, 20), 0600); },
         maybe_half_made},
        {"an empty file", [&] { return file("", 0644); }, a_file},
        {"a binary file larger than the lock", [&] { return file(std::string(3000, '\x9c'), 0600); }, a_file},
        {"a binary file of the lock's size", [&] { return file(std::string(kLockContent.size(), '\x9c'), 0644); }, a_file},
        {"the program's lock file only its owner may read", [&] { return file(kLockContent, 0600); }, unreadable},
        {"the program's lock file that only its owner may write", [&] { return file(kLockContent, 0644); },
         "dieser Benutzer darf sie nicht öffnen (Eigentümer root, Rechte 0644); gespeichert werden kann erst, wenn ihr "
         "Eigentümer, root, sie für alle beschreibbar macht (chmod 666) oder wenn sie umbenannt oder entfernt ist; in "
         "diesem Ordner darf das auch dieser Benutzer"},
        {"the program's lock file made unchangeable", [&] { return file(kLockContent, 0666) && set_flags(FS_IMMUTABLE_FL); },
         "sie ist als unveränderlich gekennzeichnet; gespeichert werden kann erst, wenn der Systemverwalter das "
         "aufhebt (chattr -i)"},
        {"a pipe", [&] { return ::mkfifo(lock_file.c_str(), 0644) == 0; }, left_alone("eine Pipe des Benutzers root", "die", "sie")},
        {"a socket", [&] { return make_socket(lock_file); }, left_alone("ein Socket des Benutzers root", "der", "er")},
        {"a device", [&] { return ::mknod(lock_file.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
         left_alone("ein Gerät des Benutzers root", "das", "es")},
        {"a folder", [&] { return std::filesystem::create_directory(lock_file); }, left_alone("ein Ordner des Benutzers root", "der", "er")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags(0);
        std::filesystem::remove_all(lock_file);
        if (!c.make()) {
            std::printf("(%s: not possible on this machine)\n", c.what);
            continue;
        }
        const FileState before = state_of(lock_file);
        std::filesystem::remove(out);
        const pid_t other = other_program([&] {
            if (::setgid(other_user) != 0 || ::setuid(other_user) != 0) return 3;
            set_save_lock_wait_ms(300);
            const SaveLock lock(path);
            testutil::write_file(out, lock.refusal());
            return lock.held() ? 0 : 2;
        });
        EXPECT_EQ(exit_code_of(other), 2);
        EXPECT_EQ(testutil::read_file(out), "die Speichersperre\n" + lock_file + "\nkann nicht genommen werden: " + c.refusal);
        EXPECT_EQ(state_of(lock_file), before);
    }
    set_flags(0);
}

// Another user's entry at the lock's name in a world-writable folder with the sticky bit: only its owner or
// the folder's owner may clear it there, and the refusal names them, whoever owns it (root, a user, a
// number without a name); it gives this user no advice to rename or remove it.
TEST(SaveLock, AnotherUsersEntryAtItsNameInAStickyFolderNamesWhoCanClearIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const uid_t saver = 65534;   // nobody
    testutil::ScratchDir dir;
    const std::string sticky = dir.file("shared");
    std::filesystem::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const std::string path = sticky + "/T1_01.inp", lock_file = sticky + "/" + kLockName, out = dir.file("refusal");
    ::chmod(dir.path().c_str(), 0777);
    struct Case {
        uid_t owner;
        const char* kind;   // "file" (notes, 0644), "open file" (notes, 0666), "closed file" (notes, 0600) or "folder"
        std::string refusal;   // after "kann nicht genommen werden: "
    };
    const std::string cleared = " umbenennen oder entfernen; gespeichert werden kann erst danach";
    const std::string by_root = "; in diesem Ordner (mit Sticky-Bit) kann nur root ";
    const std::string not_ours = ", deren Inhalt nicht der einer Speichersperre dieses Programms ist";
    const std::string closed = ", die dieser Benutzer weder lesen noch beschreiben darf (Eigentümer ";
    const std::string half_made = ", Rechte 0600); ist sie eine Speichersperre, die ein beim Anlegen beendetes Programm "
                                  "ihres Eigentümers halb angelegt hat, legt das nächste Speichern ihres Eigentümers in "
                                  "diesem Ordner sie neu an, sonst kann erst gespeichert werden, wenn ";
    const Case cases[] = {
        {0, "file", "an ihrer Stelle steht eine Datei des Benutzers root" + not_ours + by_root + "sie" + cleared},
        {1, "file",
         "an ihrer Stelle steht eine Datei des Benutzers daemon" + not_ours +
             "; in diesem Ordner (mit Sticky-Bit) können nur daemon oder der Eigentümer des Ordners, root, sie" + cleared},
        // A number without an account is no user who could clear it: only the folder's owner is named.
        {4242, "open file",
         "an ihrer Stelle steht eine Datei der Benutzernummer 4242 ohne Benutzerkonto" + not_ours +
             "; in diesem Ordner (mit Sticky-Bit) kann nur der Eigentümer des Ordners, root, sie" + cleared},
        // Nor does it run a program that would make a half-made lock again: nothing is promised of it.
        {4242, "closed file",
         "an ihrer Stelle steht eine Datei" + closed + "4242 ohne Benutzerkonto, Rechte 0600); gespeichert werden kann "
         "erst, wenn der Eigentümer des Ordners, root, sie umbenennt oder entfernt (der Ordner hat das Sticky-Bit)"},
        {1, "closed file",
         "an ihrer Stelle steht eine Datei" + closed + "daemon" + half_made +
             "daemon oder der Eigentümer des Ordners, root, sie umbenennt oder entfernt (der Ordner hat das Sticky-Bit)"},
        {1, "folder",
         "an ihrer Stelle steht ein Ordner des Benutzers daemon, der nicht von diesem Programm ist; in diesem Ordner "
         "(mit Sticky-Bit) können nur daemon oder der Eigentümer des Ordners, root, ihn" + cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " of " + std::to_string(c.owner));
        std::filesystem::remove_all(lock_file);
        const std::string kind = c.kind;
        if (kind == "folder") {
            std::filesystem::create_directory(lock_file);
        } else {
            ASSERT_TRUE(testutil::write_file(lock_file, "Notizen zum Träger\n"));
            ::chmod(lock_file.c_str(), kind == "file" ? 0644 : kind == "open file" ? 0666 : 0600);
        }
        ASSERT_EQ(::chown(lock_file.c_str(), c.owner, c.owner), 0);
        const FileState before = state_of(lock_file);
        std::filesystem::remove(out);
        const pid_t other = other_program([&] {
            if (::setgid(saver) != 0 || ::setuid(saver) != 0) return 3;
            set_save_lock_wait_ms(300);
            const SaveLock lock(path);
            testutil::write_file(out, lock.refusal());
            return lock.held() ? 0 : 2;
        });
        EXPECT_EQ(exit_code_of(other), 2);
        EXPECT_EQ(testutil::read_file(out), "die Speichersperre\n" + lock_file + "\nkann nicht genommen werden: " + c.refusal);
        EXPECT_EQ(state_of(lock_file), before);
    }
}

// Another user's file at the lock's name, empty or with the lock's text, of a named user, of root and of a
// number without an account, in a folder with and without the sticky bit: the refusal sends the user only
// to who can clear it in that folder as it is (herself where the folder lets her, never an owner without an
// account), and promises no owner's save where the owner has no account.
TEST(SaveLock, WhoCanClearAnotherUsersFileAtItsNameIsNamedForEveryOwnerAndFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const uid_t saver = 65534;   // nobody, a member of the team
    const gid_t team = 4711;
    const uid_t nameless = 4242, nameless_folder_owner = 4243;
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const std::string out = dir.file("refusal");
    struct Folder {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::string until[3];   // of root's file, daemon's, the nameless number's
    };
    const std::string self = "wenn sie umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer";
    const std::string sticky = " sie umbenennt oder entfernt (der Ordner hat das Sticky-Bit)";
    const Folder folders[] = {
        {"team", 0, team, 02775, {self, self, self}},
        {"open", 0, 0, 0777, {self, self, self}},
        {"sticky", 0, 0, 01777,
         {"wenn root" + sticky, "wenn daemon oder der Eigentümer des Ordners, root," + sticky,
          "wenn der Eigentümer des Ordners, root," + sticky}},
        {"sticky of a number", nameless_folder_owner, nameless_folder_owner, 01777,
         {"wenn root" + sticky, "wenn daemon" + sticky, "wenn der Systemverwalter" + sticky}},
    };
    const uid_t owners[] = {0, 1, nameless};
    const char* owner_names[] = {"root", "daemon", "4242 ohne Benutzerkonto"};
    enum Kind { Empty, LockClosed, LockReadable };
    for (const Folder& f : folders) {
        const std::string folder = dir.file(f.name), path = folder + "/T1_01.inp", lock_file = folder + "/" + kLockName;
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), f.owner, f.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), f.mode), 0);
        for (int o = 0; o < 3; ++o)
            for (const Kind kind : {Empty, LockClosed, LockReadable}) {
                SCOPED_TRACE(std::string(f.name) + ", owner " + owner_names[o] + ", kind " + std::to_string(int(kind)));
                std::filesystem::remove_all(lock_file);
                ASSERT_TRUE(testutil::write_file(lock_file, kind == Empty ? std::string() : kLockContent));
                const mode_t mode = kind == LockReadable ? 0644 : 0600;
                ASSERT_EQ(::chmod(lock_file.c_str(), mode), 0);
                ASSERT_EQ(::chown(lock_file.c_str(), owners[o], owners[o]), 0);
                const bool account = owners[o] != nameless;
                const std::string owner_and_mode =
                    "(Eigentümer " + std::string(owner_names[o]) + (kind == LockReadable ? ", Rechte 0644)" : ", Rechte 0600)");
                const std::string closed = "an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch "
                                           "beschreiben darf " + owner_and_mode + "; ";
                std::string said;
                if (kind == Empty && account)
                    said = closed + "ist sie eine Speichersperre, die ein beim Anlegen beendetes Programm ihres Eigentümers "
                                    "halb angelegt hat, legt das nächste Speichern ihres Eigentümers in diesem Ordner sie neu "
                                    "an, sonst kann erst gespeichert werden, " + f.until[o];
                else if (kind != LockReadable)
                    said = closed + "gespeichert werden kann erst, " + f.until[o];
                else
                    said = "dieser Benutzer darf sie nicht öffnen " + owner_and_mode + "; gespeichert werden kann erst, " +
                           (account ? "wenn ihr Eigentümer, " + std::string(owner_names[o]) +
                                          ", sie für alle beschreibbar macht (chmod 666) oder "
                                    : std::string()) +
                           f.until[o];
                const FileState before = state_of(lock_file);
                std::filesystem::remove(out);
                const pid_t other = other_program([&] {
                    const gid_t groups[] = {team};
                    if (::setgroups(1, groups) != 0 || ::setgid(saver) != 0 || ::setuid(saver) != 0) return 3;
                    set_save_lock_wait_ms(300);
                    const SaveLock lock(path);
                    testutil::write_file(out, lock.refusal());
                    return lock.held() ? 0 : 2;
                });
                EXPECT_EQ(exit_code_of(other), 2);
                EXPECT_EQ(testutil::read_file(out), "die Speichersperre\n" + lock_file + "\nkann nicht genommen werden: " + said);
                EXPECT_EQ(state_of(lock_file), before);
            }
    }
}

// What a save compares survives a rename of the file's folder: a file another program saved in the
// renamed folder is a change. A file read whose note cannot be found (its folder is another one
// now) counts as changed, never as unchanged.
TEST(FileNotes, SurviveARenamedFolderAndANoteNotFoundIsAChange)
{
    testutil::ScratchDir dir;
    std::filesystem::create_directory(dir.file("work"));
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.file("work"));
    ASSERT_TRUE(testutil::write_file("T1_01.inp", "b 150\n"));
    ASSERT_TRUE(testutil::write_file("T1_01.ini", "x\n"));
    note_file_seen("T1_01.inp");
    note_file_seen("T1_01.ini");
    const std::string fonts = dir.file("DRAM/tavo52_fonts");
    std::filesystem::create_directory(dir.file("DRAM"));
    ASSERT_TRUE(testutil::write_file(fonts, "f\n"));
    note_file_seen(fonts);

    std::filesystem::rename(dir.file("work"), dir.file("work2"));
    EXPECT_FALSE(file_changed_since_seen("T1_01.inp")) << "a rename alone changes no file";
    EXPECT_FALSE(file_changed_since_seen(dir.file("work2/T1_01.ini")));
    // Another program opens the position in the renamed folder and saves it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(testutil::write_file(dir.file("work2/T1_01.inp.other"), "b 172\n"));
    std::filesystem::rename(dir.file("work2/T1_01.inp.other"), dir.file("work2/T1_01.inp"));
    EXPECT_TRUE(file_changed_since_seen("T1_01.inp"));
    EXPECT_TRUE(file_changed_since_seen(dir.file("work2/T1_01.inp")));
    EXPECT_FALSE(file_removed_since_seen("T1_01.inp"));

    // The fonts folder renamed and made anew: the file at the noted name is not the one read.
    std::filesystem::rename(dir.file("DRAM"), dir.file("DRAM.alt"));
    std::filesystem::create_directory(dir.file("DRAM"));
    EXPECT_TRUE(file_changed_since_seen(fonts)) << "nothing there now";
    EXPECT_TRUE(file_removed_since_seen(fonts));
    ASSERT_TRUE(testutil::write_file(fonts, "f\n"));
    EXPECT_TRUE(file_changed_since_seen(fonts)) << "the same bytes, but not the file read";
    EXPECT_FALSE(file_removed_since_seen(fonts));
    // Saved by this program, it is known again; a file forgotten is no change.
    note_file_seen(fonts);
    EXPECT_FALSE(file_changed_since_seen(fonts));
    forget_file_seen("T1_01.inp");
    EXPECT_FALSE(file_changed_since_seen("T1_01.inp"));
    EXPECT_FALSE(file_changed_since_seen(dir.file("never/read.inp")));
    std::filesystem::current_path(here);
}

// Temporary files go to TEMP; the system's temporary folder only where TEMP is not set.
TEST(TemporaryFolder, IsTempWhereItIsSet)
{
    const char* temp = std::getenv("TEMP");
    const std::string kept_temp = temp ? temp : "";
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string kept_tmpdir = tmpdir ? tmpdir : "";
    ::setenv("TEMP", "/srv/vyk/TEMP/", 1);
    ::setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(temporary_folder(), "/srv/vyk/TEMP");
    ::setenv("TEMP", "", 1);
    EXPECT_EQ(temporary_folder(), "/var/tmp") << "set but empty is not set";
    ::unsetenv("TEMP");
    EXPECT_EQ(temporary_folder(), "/var/tmp");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(temporary_folder(), "/tmp");
    if (temp) ::setenv("TEMP", kept_temp.c_str(), 1);
    if (tmpdir) ::setenv("TMPDIR", kept_tmpdir.c_str(), 1);
}
