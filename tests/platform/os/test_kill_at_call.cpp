// The kill at every call that the protocols' tests use: a save of five changing calls is killed before each
// of them in turn, and each kill leaves exactly what the calls before it made.
#include "common/kill_at_call.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// openat, write, fsync, close, rename: five changing calls, among calls that only read: the old file and
// the folder opened for reading, a descriptor's flags asked for and a copy of it made, the folder synced,
// a line written into a pipe, and both closed.
int five_call_save()
{
    const int old = ::open("a", O_RDONLY | O_CLOEXEC);
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    int pipe_ends[2];
    if (old < 0 || folder < 0 || ::pipe(pipe_ends) != 0 || ::fcntl(old, F_GETFL) < 0) return 3;
    const int copy = ::fcntl(old, F_DUPFD_CLOEXEC, 0);
    if (copy < 0 || ::close(copy) != 0 || ::write(pipe_ends[1], "x", 1) != 1) return 4;
    const int fd = ::open("a.tmp", O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, "neu", 3) != 3 || ::fsync(fd) != 0 || ::close(fd) != 0) return 1;
    if (::fsync(folder) != 0 || ::close(folder) != 0 || ::close(old) != 0) return 5;
    return ::rename("a.tmp", "a") == 0 ? 0 : 2;
}

} // namespace

TEST(KillAtCall, KillsBeforeEachChangingCallInTurnAndLetsTheLastRunEnd)
{
    testutil::ScratchDir dir;
    const testutil::Enter here(dir.path());
    struct Seen {
        std::string call, temporary, file;
    };
    // Before call n the calls 1 .. n-1 have run: the temporary is made by 1, written by 2; the rename (5)
    // has not run at any kill, so "a" keeps its old text until the run that ends.
    const std::vector<Seen> expected = {
        {"openat", "", "alt"}, {"write", "", "alt"}, {"fsync", "neu", "alt"}, {"close", "neu", "alt"}, {"rename", "neu", "alt"}};
    ASSERT_TRUE(testutil::write_file("a", "alt"));
    std::vector<Seen> seen;
    long kills = 0;
    const std::string faults = testutil::kill_at_every_call(
        [] {},
        five_call_save,
        [&](long, const std::string& call) {
            const bool made = std::filesystem::exists("a.tmp");
            seen.push_back({call, made ? testutil::read_file("a.tmp") : "", testutil::read_file("a")});
            if (call == "openat" && made) return std::string("the temporary was made before its call");
            std::filesystem::remove("a.tmp");
            return std::string();
        },
        &kills);
    EXPECT_EQ(faults, "");
    EXPECT_EQ(kills, 5);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].call, expected[i].call);
        EXPECT_EQ(seen[i].temporary, expected[i].temporary);
        EXPECT_EQ(seen[i].file, expected[i].file);
    }
    EXPECT_EQ(testutil::read_file("a"), "neu");
    EXPECT_FALSE(std::filesystem::exists("a.tmp"));
}

// A child that cannot run its protocol is told apart from one that was killed.
TEST(KillAtCall, ARunThatFailsIsNamed)
{
    testutil::ScratchDir dir;
    const testutil::Enter here(dir.path());
    EXPECT_EQ(testutil::kill_at_every_call([] {}, [] { return 3; }, [](long, const std::string&) { return std::string(); }),
              "the whole run ended with 3 after 0 calls\n");
}
