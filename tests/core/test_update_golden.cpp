// scripts/update-golden.sh refreshes the golden lists and the fuzz seeds that copy them together, or
// leaves both as they were: run in a copy of what it reads of the source tree, with a stand-in for the golden-print
// test that writes one golden list (and one golden position when asked to run the position test) and
// then passes or fails, and a cp that refuses one copy where a
// step of the script is to fail.
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSource = TAVO_TEST_DATA_DIR "/../../..";
const std::string kGolden = "/tests/core/golden/screws.oli";
const std::string kSeed = "/tests/platform/viewer/fuzz_seeds/fuzz_oli_viewer/screws.oli";
const std::string kPosition = "/tests/core/data/golden/screws.inp";
const char* const kGoldenFolders[] = {"/tests/core/golden", "/tests/core/data/golden", "/tests/core/fuzz_seeds/fuzz_position_file",
                                      "/tests/platform/os/fuzz_seeds/fuzz_codepage",
                                      "/tests/platform/viewer/fuzz_seeds/fuzz_oli_viewer"};

// Every file of every seed folder that copies a golden file, with its bytes.
std::map<std::string, std::string> golden_seeds(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const char* folder : kGoldenFolders) {
        if (folder == kGoldenFolders[0] || folder == kGoldenFolders[1]) continue;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(root + folder, ec))
            files[folder + ("/" + f.path().filename().string())] = testutil::read_file(f.path().string());
    }
    return files;
}

}  // namespace

TEST(UpdateGolden, WritesListsAndSeedsTogetherOrNothing)
{
    struct Case {
        const char* what;
        int test_exit;        // the golden-print test's exit code after it wrote its list
        bool seeds_fail;      // the seed writer fails
        const char* refused;  // the one copy cp refuses (a pattern of one of its arguments), or none
        bool written;
    };
    const Case cases[] = {
        {"a golden assertion fails", 1, false, nullptr, false},
        {"the seeds cannot be written", 0, true, nullptr, false},
        {"the seed writer cannot copy one golden list", 0, false, "*/tests/core/golden/screws.oli", false},
        {"the golden positions cannot be kept aside", 0, false, "*/tests/core/data/golden", false},
        {"an old seed folder cannot be kept aside", 0, false, "*/old/tests/platform/os/fuzz_seeds/fuzz_codepage", false},
        {"a new seed folder cannot be put in place", 0, false, "*/seeds/tests/platform/os/fuzz_seeds/fuzz_codepage", false},
        {"both succeed", 0, false, nullptr, true},
    };
    // One copy, for every case, of what the script reads: its own scripts, the files the seeds of the golden
    // harnesses copy and those harnesses' sources (the seed writer walks the harnesses it finds); its golden
    // lists and seeds are put back before each case. The whole tree's other harnesses would only slow it.
    testutil::ScratchDir dir;
    const std::string root = dir.file("src");
    for (const char* part : {"/scripts", "/demo", "/data/DATA/NAD", "/tests/core/data", "/tests/platform/viewer/data"}) {
        fs::create_directories(fs::path(root + part).parent_path());
        fs::copy(kSource + part, root + part, fs::copy_options::recursive);
    }
    for (const char* folder : kGoldenFolders) {
        const fs::path seeds(folder);
        if (seeds.parent_path().filename() != "fuzz_seeds") continue;
        const std::string harness = seeds.parent_path().parent_path().string() + "/" + seeds.filename().string() + ".cpp";
        fs::create_directories(fs::path(root + harness).parent_path());
        ASSERT_TRUE(fs::copy_file(kSource + harness, root + harness)) << harness;
    }
    const std::string seed_writer = testutil::read_file(root + "/scripts/make-fuzz-seeds.sh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : kGoldenFolders) {
            fs::remove_all(root + folder);
            fs::create_directories(fs::path(root + folder).parent_path());
            fs::copy(kSource + folder, root + folder, fs::copy_options::recursive);
        }
        ASSERT_TRUE(testutil::write_file(root + "/scripts/make-fuzz-seeds.sh", c.seeds_fail ? "exit 3\n" : seed_writer));
        const std::string before = testutil::read_file(root + kGolden);
        const std::string position_before = testutil::read_file(root + kPosition);
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(position_before.empty());
        ASSERT_EQ(testutil::read_file(root + kSeed), before);
        const std::map<std::string, std::string> seeds_before = golden_seeds(root);
        ASSERT_GT(seeds_before.size(), 3u);

        const std::string fake = dir.file("test_core");
        fs::remove_all(dir.file("bin"));
        ASSERT_TRUE(testutil::write_file(fake, "printf 'neue Liste\\n' > '" + root + kGolden + "'\ncase \"$*\" in *GoldenPositions*) printf 'neue Position\\n' > '" +
                                                   root + kPosition + "';; esac\nexit " +
                                                   std::to_string(c.test_exit) + "\n"));
        fs::permissions(fake, fs::perms::owner_all);
        std::string path_ahead;
        if (c.refused) {
            fs::create_directories(dir.file("bin"));
            ASSERT_TRUE(testutil::write_file(dir.file("bin/cp"), std::string("#!/bin/bash\nfor a in \"$@\"; do case \"$a\" in ") +
                                                                     c.refused + ") echo \"cp: refused $a\" >&2; exit 1;; "
                                                                     "esac; done\nexec /bin/cp \"$@\"\n"));
            fs::permissions(dir.file("bin/cp"), fs::perms::owner_all);
            path_ahead = "PATH='" + dir.file("bin") + "':\"$PATH\" ";
        }
        const std::string log = dir.file("log");
        const int status = std::system((path_ahead + "UPDATE_GOLDEN_BINARY='" + fake + "' bash '" + root +
                                        "/scripts/update-golden.sh' >'" + log + "' 2>&1")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string said = testutil::read_file(log);
        if (c.refused) { EXPECT_NE(said.find("cp: refused"), std::string::npos) << "the copy was refused\n" << said; }
        if (c.written) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << said;
            EXPECT_EQ(testutil::read_file(root + kGolden), "neue Liste\n");
            EXPECT_EQ(testutil::read_file(root + kSeed), "neue Liste\n");
            EXPECT_EQ(testutil::read_file(root + kPosition), "neue Position\n");
        } else {
            EXPECT_NE(WEXITSTATUS(status), 0) << said;
            EXPECT_TRUE(testutil::read_file(root + kGolden) == before) << "the golden list as it was";
            EXPECT_TRUE(testutil::read_file(root + kPosition) == position_before) << "the golden position as it was";
            EXPECT_TRUE(golden_seeds(root) == seeds_before) << "every seed as it was\n" << said;
            EXPECT_NE(said.find("nothing written"), std::string::npos) << said;
        }
    }
}
