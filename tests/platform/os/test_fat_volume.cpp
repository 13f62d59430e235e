// Saves on a real FAT stick (an image mounted with fusefat), which refuses hard links, permission
// changes and truncation: the lock, a save, a kept copy and a file that must be new all land, and a
// lock file a killed program left half made there is made whole. Where the machine has no FUSE the
// test says so and is skipped; the seam of the save lock tests refuses links and modes everywhere.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "common/child_process.h"
#include "common/fat_stick.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(FatVolume, TheLockASaveAKeptCopyAndANewFileLandAndAHalfMadeLockFileIsMadeWhole)
{
    testutil::ScratchDir dir;
    testutil::FatStick stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    const std::string path = stick.file("T1_01.inp"), lock_file = stick.file(".tavo52.lock");
    const std::string content = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
    const auto writes = [](const char* text) { return [text](FILE* f) { return std::fputs(text, f) >= 0; }; };
    {
        const SaveLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.refusal();
        EXPECT_TRUE(save_file_atomically(path, writes("b 150\n"))) << last_save_failure_reason();
        std::string kept;
        EXPECT_TRUE(keep_copy_before_save(path, &kept)) << last_save_failure_reason();
        EXPECT_EQ(kept, path + ".bak");
        EXPECT_TRUE(save_new_file_atomically(path + ".neu", writes("b 155\n"))) << last_save_failure_reason();
        EXPECT_FALSE(save_new_file_atomically(path + ".neu", writes("b 156\n")));
        EXPECT_EQ(last_save_failure_reason(), "die Datei gibt es schon");
        EXPECT_TRUE(save_file_atomically(path, writes("b 160\n"))) << last_save_failure_reason();
    }
    EXPECT_EQ(testutil::read_file(lock_file), content);
    EXPECT_EQ(testutil::read_file(path), "b 160\n");
    EXPECT_EQ(testutil::read_file(path + ".bak"), "b 150\n");
    EXPECT_EQ(testutil::read_file(path + ".neu"), "b 155\n");

    // Left by a program killed while it made the lock file: empty, its mode the volume's, and a
    // temporary file beside it.
    ASSERT_EQ(::unlink(lock_file.c_str()), 0);
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string temporary = lock_file + ".save-" + std::to_string(ended) + "-aB3xYz";
    ASSERT_TRUE(testutil::write_file(temporary, content.substr(0, 6)));
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held()) << lock.refusal();
    }
    EXPECT_EQ(testutil::read_file(lock_file), content);
    for (const auto& f : std::filesystem::directory_iterator(stick.file("")))
        EXPECT_EQ(f.path().filename().string().find(".save-"), std::string::npos) << f.path();
}

namespace {

int g_go[2] = {-1, -1};   // the test tells the maker to go on
int g_made[2] = {-1, -1}; // the maker tells the test that the lock file stands at its name

// The maker's hook: the lock file stands at its name, held and empty; it waits (10 s at most) for the go.
void made_and_wait()
{
    const char made = 'm';
    if (::write(g_made[1], &made, 1) != 1) ::_exit(4);
    pollfd go{g_go[0], POLLIN, 0};
    ::poll(&go, 1, 10000);
}

// The test's wait hook: the taker waits for the maker's hold, so it has opened the file being made.
void let_the_maker_go()
{
    const char go = 'g';
    if (g_go[1] >= 0 && ::write(g_go[1], &go, 1) == 1) {
        ::close(g_go[1]);
        g_go[1] = -1;
    }
}

} // namespace

// Another program makes the lock file on the stick while this one takes it: fusefat refuses every read
// through a descriptor opened while the maker had the file open, also after the maker is done. The taker
// waits for the maker and then reads it as what it is, the program's own lock, never a stranger's file.
TEST(FatVolume, ALockFileReadWhileAnotherProgramMakesItIsWaitedForAndTaken)
{
    testutil::ScratchDir dir;
    testutil::FatStick stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    const std::string path = stick.file("T1_01.inp"), lock_file = stick.file(".tavo52.lock");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(lock_file);
        ASSERT_EQ(::pipe(g_go), 0);
        ASSERT_EQ(::pipe(g_made), 0);
        std::fflush(nullptr);
        const pid_t maker = ::fork();
        if (maker == 0) {
            ::close(g_go[1]);
            ::close(g_made[0]);
            set_lock_made_in_place_hook(made_and_wait);
            const SaveLock lock(path);
            ::_exit(lock.held() ? 0 : 3);
        }
        ::close(g_go[0]);
        ::close(g_made[1]);
        char made = 0;
        ASSERT_EQ(::read(g_made[0], &made, 1), 1);
        ::close(g_made[0]);
        set_save_lock_wait_hook(let_the_maker_go);
        std::string refusal;
        bool held = false;
        {
            const SaveLock lock(path);
            held = lock.held();
            refusal = lock.refusal();
        }
        set_save_lock_wait_hook(nullptr);
        let_the_maker_go();
        int status = 0;
        ASSERT_EQ(::waitpid(maker, &status, 0), maker);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(held) << refusal;
        EXPECT_EQ(testutil::read_file(lock_file),
                  "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n");
    }
}

namespace {
// Holds the mark's writing until just past the next even second: its last write then lies in the FAT clock's
// next step, after the time its stamp names.
void write_in_the_next_clock_step(int, const char* step)
{
    if (std::string(step) != "made") return;
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const double kPast = 0.05;   // beyond the coarse clock's lag behind the fine one
    const double wait = double((now.tv_sec / 2 + 1) * 2 - now.tv_sec) - now.tv_nsec / 1e9 + kPast;
    ::usleep(useconds_t(wait * 1e6));
}
}  // namespace

// fusefat writes a renamed file's entry anew with the time of its last write: a mark written in the clock
// step after the one its stamp names keeps that stamp all the same, so the folder is known as the program's
// own and a save through such a folder leaves nothing beside the file.
TEST(FatVolume, AMarkWrittenInTheNextClockStepKeepsItsStamp)
{
    testutil::ScratchDir dir;
    testutil::FatStick stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    const std::string folder = stick.file("eigen");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    set_mark_step_hook(write_in_the_next_clock_step);
    const bool marked = mark_own_folder(fd);
    set_mark_step_hook(nullptr);
    ASSERT_TRUE(marked) << std::strerror(errno);
    // Read from the volume, not from what the kernel keeps of the last change.
    struct statx st;
    ASSERT_EQ(::statx(fd, kOwnMark, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_MTIME, &st), 0);
    const std::string text = testutil::read_file(folder + "/" + kOwnMark);
    EXPECT_NE(text.find(", " + std::to_string(st.stx_mtime.tv_sec) + "\n"), std::string::npos)
        << "stamped " << st.stx_mtime.tv_sec << ", the mark says: " << text;
    EXPECT_TRUE(marked_own_folder(fd));
    ::close(fd);

    set_mark_step_hook(write_in_the_next_clock_step);
    std::string why;
    const bool saved = save_file_at(FolderAt::named(stick.file("")), "T1_01.inp", [](FILE* f) { return std::fputs("b 150\n", f) >= 0; }, &why);
    set_mark_step_hook(nullptr);
    EXPECT_TRUE(saved) << why;
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(stick.file(""))) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"T1_01.inp", "eigen"}));
}

// A program folder whose mark another part of the program still holds open for a moment (as the migration's
// aside holds its mark until just before it goes): fusefat keeps the removed mark under a hidden name until
// that close reaches it, and the folder goes once it has.
TEST(FatVolume, AFolderWhoseMarkIsClosedJustAfterItsRemovalGoesAllTheSame)
{
    testutil::ScratchDir dir;
    testutil::FatStick stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    const FolderAt top = FolderAt::named(stick.file(""));
    const FolderAt work = FolderAt::private_at(top, "T1_01.inp.save-" + std::to_string(::getpid()) + "-");
    ASSERT_TRUE(work.held()) << work.refusal();
    const int mark = ::openat(work.fd(), kOwnMark, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(mark, 0) << "the folder has no mark";
    std::thread closer([mark] {
        ::usleep(100000);
        ::close(mark);
    });
    work.remove_folder();
    closer.join();
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(stick.file(""))) names.push_back(f.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{});
}

namespace {

// The names in folder, sorted.
std::vector<std::string> sorted_names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A copy beside "DEMO_01.nad" ("DEMO_01.nad.neu", "DEMO_01.nad.neu2", ...).
bool is_copy(const std::string& name)
{
    const std::string stem = "DEMO_01.nad.neu";
    return name.compare(0, stem.size(), stem) == 0 && name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

// Runs what() in a child as user 1 in folder; its exit code, or -1.
int in_folder_as_user(const std::string& folder, const std::function<int()>& what)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresgid(1, 1, 1) != 0 || ::setresuid(1, 1, 1) != 0 || ::chdir(folder.c_str()) != 0) ::_exit(90);
        ::_exit(what());
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves copies beside "DEMO_01.nad", each holding its own name, so that a copy on another's storage shows.
std::function<int()> save_copies(int copies)
{
    return [copies] {
        for (int i = 0; i < copies; ++i) {
            std::string copy = "DEMO_01.nad.neu";
            if (!save_under_free_copy_name(&copy, "DEMO_01.nad", 1, [](const std::string& name) {
                    return save_new_file_atomically(name, [&name](FILE* f) { return std::fprintf(f, "%s\n", name.c_str()) > 0; });
                })) {
                std::fprintf(stderr, "copy %d: %s\n", i, last_save_failure_reason().c_str());
                return 1;
            }
        }
        return 0;
    };
}

} // namespace

// fusefat may put a new name into free entries at the end of one of a folder's clusters and go on into the next,
// and removes such a name (a temporary renamed over a copy's name) only up to that end: the rest stays, listed
// as the name cut after 26 characters, on the storage of the copy just saved. Removing it would give that
// storage free for the next file written; it stays, and every copy keeps its bytes.
TEST(FatVolume, ANameTheDriverCutFromATemporaryStaysAndEveryCopyKeepsItsBytes)
{
    if (::geteuid() != 0) GTEST_SKIP() << "the user and the stick need root";
    testutil::ScratchDir env;
    ::chmod(env.path().c_str(), 0755);
    testutil::FatStick stick(env, testutil::kFatForAllUsers);
    if (!stick.mounted()) GTEST_SKIP() << stick.why_not();
    // A folder of the stick, not its root: the root of a small FAT stick has a fixed size and no clusters. With
    // these two files before the copies, the 20th copy's temporary is the one put across the cluster's end.
    const std::string folder = stick.file("Projekt");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_TRUE(testutil::write_file(folder + "/DEMO_01.nad", "alt\n"));
    ASSERT_TRUE(testutil::write_file(folder + "/DEMO_01.inp", ""));
    const int kCopies = 24;
    ASSERT_EQ(in_folder_as_user(folder, save_copies(kCopies)), 0);
    std::vector<std::string> cut;
    for (const std::string& n : sorted_names(folder))
        if (n != "DEMO_01.nad" && n != "DEMO_01.inp" && !is_copy(n)) cut.push_back(n);
    if (cut.empty()) GTEST_SKIP() << "this FAT driver cut no temporary's name in " << kCopies << " saves";
    ASSERT_EQ(cut.size(), 1u) << testutil::joined(cut);
    EXPECT_EQ(cut[0].size(), 26u) << cut[0];
    EXPECT_EQ(cut[0].rfind("DEMO_01.nad.neu20.save-", 0), 0u) << cut[0];

    // A later run clears what killed saves left and saves a copy, and other files are written on the stick.
    ASSERT_EQ(in_folder_as_user(folder, save_copies(1)), 0);
    ASSERT_EQ(in_folder_as_user(folder, [] {
                  for (int i = 0; i < 8; ++i)
                      if (!save_new_file_atomically("Anlage" + std::to_string(i) + ".txt",
                                                    [](FILE* f) { return std::fputs(std::string(3000, 'x').c_str(), f) >= 0; }))
                          return 1;
                  return 0;
              }),
              0);
    stick.unplug();
    ASSERT_TRUE(stick.plug_in()) << stick.why_not();
    int copies = 0;
    for (const std::string& n : sorted_names(folder))
        if (is_copy(n)) {
            ++copies;
            EXPECT_EQ(testutil::read_file(folder + "/" + n), n + "\n");
        }
    EXPECT_EQ(copies, kCopies + 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + cut[0])) << cut[0] << " was removed";
    // A copy whose storage was given free still reads as it was until that storage is taken: the volume's own
    // check sees it (it also names the cut name's storage, which the copy shares).
    stick.unplug();
    const QString fsck = testutil::find_tool("fsck.vfat");
    if (fsck.isEmpty()) return;
    std::string said;
    testutil::run_tool(fsck, {"-n", QString::fromStdString(env.file("stick.img"))}, &said);
    EXPECT_EQ(said.find("free cluster"), std::string::npos) << said;
}
