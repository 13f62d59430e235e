// scripts/update-golden.sh refreshes the golden lists and the fuzz seeds that copy them together, or
// leaves both as they were: run in a copy of the source tree, with a stand-in for the golden-print
// test that writes one golden list and then passes or fails.
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSource = TAVO_TEST_DATA_DIR "/../../..";
const std::string kGolden = "/tests/core/golden/screws.oli";
const std::string kSeed = "/tests/platform/viewer/fuzz_seeds/fuzz_oli_viewer/screws.oli";

}  // namespace

TEST(UpdateGolden, WritesListsAndSeedsTogetherOrNothing)
{
    struct Case {
        const char* what;
        int test_exit;       // the golden-print test's exit code after it wrote its list
        bool seeds_fail;     // the seed writer fails
        bool written;
    };
    const Case cases[] = {
        {"a golden assertion fails", 1, false, false},
        {"the seeds cannot be written", 0, true, false},
        {"both succeed", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir dir;
        const std::string root = dir.file("src");
        fs::create_directories(root);
        for (const char* part : {"scripts", "tests", "demo", "data"})
            fs::copy(kSource + "/" + part, root + "/" + part, fs::copy_options::recursive);
        if (c.seeds_fail) ASSERT_TRUE(testutil::write_file(root + "/scripts/make-fuzz-seeds.sh", "exit 3\n"));
        const std::string before = testutil::read_file(root + kGolden);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(testutil::read_file(root + kSeed), before);

        const std::string fake = dir.file("test_core");
        ASSERT_TRUE(testutil::write_file(fake, "printf 'neue Liste\\n' > '" + root + kGolden + "'\nexit " +
                                                   std::to_string(c.test_exit) + "\n"));
        fs::permissions(fake, fs::perms::owner_all);
        const std::string log = dir.file("log");
        const int status = std::system(("UPDATE_GOLDEN_BINARY='" + fake + "' bash '" + root +
                                        "/scripts/update-golden.sh' >'" + log + "' 2>&1")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string said = testutil::read_file(log);
        if (c.written) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << said;
            EXPECT_EQ(testutil::read_file(root + kGolden), "neue Liste\n");
            EXPECT_EQ(testutil::read_file(root + kSeed), "neue Liste\n");
        } else {
            EXPECT_NE(WEXITSTATUS(status), 0) << said;
            EXPECT_EQ(testutil::read_file(root + kGolden), before);
            EXPECT_EQ(testutil::read_file(root + kSeed), before);
            EXPECT_NE(said.find("nothing written"), std::string::npos) << said;
        }
    }
}
