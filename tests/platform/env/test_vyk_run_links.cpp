// A tool's output file in the temporary folder follows the rule of every name the program writes: the
// user's own link there is written through only where no other user could have put it at that name.
#include "platform/env/vyk_process.h"
#include "common/test_util.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

// Her link at the tool's output name, to her notes: in a folder others may write (everyone, or a team's
// group) it is not written through (the tool does not run); in a folder of her own the tool's output goes through it.
TEST(VykRunToFile, WritesThroughTheUsersLinkOnlyWhereNoOtherUserCouldHavePutIt)
{
    testutil::ScratchDir dir;
    const std::string notes = dir.file("notes.txt");
    const char* const argv[] = {"echo", "Protokoll", nullptr};
    struct Case {
        const char* what;
        mode_t mode;
        bool followed;
    };
    const Case cases[] = {{"a folder for all, 0777", 0777, false}, {"a team's folder, 2775", 02775, false},
                          {"her own folder, 0700", 0700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file(notes, "meine Notizen\n"));
        const std::string temp = dir.file(std::to_string(c.mode));
        std::filesystem::create_directory(temp);
        // A team's group (without a name here): a group of root's own alone would be hers.
        ASSERT_EQ(::chown(temp.c_str(), ::geteuid(), 4711), 0);
        ASSERT_EQ(::chmod(temp.c_str(), c.mode), 0);
        const std::string out = temp + "/7zprot.txt";
        ASSERT_EQ(::symlink(notes.c_str(), out.c_str()), 0);
        const int status = VYKRunToFile("/bin/echo", argv, out.c_str());
        EXPECT_EQ(status, c.followed ? 0 : -1);
        EXPECT_EQ(testutil::read_file(notes), c.followed ? "Protokoll\n" : "meine Notizen\n");
    }
}
