// The lock file's temporary, made writable for every user, is removed in the run that made it, also where a
// member of the team renames a folder of his onto the folder the program moves it into to remove it.
#include "platform/os/atomic_file.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uid_t kMember = 2;   // bin
const gid_t kTeam = 4711;

// The member renames his folder `theirs` onto the first new name beginning with prefix, once: after that it
// stands there and is his no more to rename from its old place.
class OnceOntoNewName : public MemberWatcher {
public:
    OnceOntoNewName(const std::string& folder, const std::string& prefix, const std::string& theirs)
    {
        char from[4096];
        std::snprintf(from, sizeof from, "%s", theirs.c_str());
        start(kMember, kTeam, folder, prefix, [from](const char* dir, const char* name) {
            char to[4096 + 256];
            std::snprintf(to, sizeof to, "%s%s", dir, name);
            return ::rename(from, to) == 0;
        });
    }
    int renamed() { return end(); }
};

} // namespace

// Round after round in a fresh team folder (2775) the program makes its lock; the member renames his empty
// folder onto the folder the removal of the lock's temporary goes through. Whenever he comes in time, the
// temporary is removed all the same: no "<lock>.save-…" stays.
TEST(SaveLockStage, TheLocksTemporaryIsRemovedInTheRunThatMadeItWhateverTakesItsStage)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    int renamed = 0;
    for (int round = 0; round < 40 && renamed < 5; ++round) {
        SCOPED_TRACE(round);
        const std::string team = dir.file("team" + std::to_string(round)), theirs = team + "/seins";
        std::filesystem::create_directory(team);
        ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
        ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
        std::filesystem::create_directory(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), kMember, kTeam), 0);
        OnceOntoNewName member(team, ".tavo-weg-", theirs);
        ASSERT_TRUE(member.watching());
        {
            const SaveLock lock(team + "/T1_01.inp");
            EXPECT_TRUE(lock.held()) << lock.refusal();
        }
        renamed += member.renamed();
        for (const auto& e : std::filesystem::directory_iterator(team))
            EXPECT_EQ(e.path().filename().string().find(".tavo52.lock.save-"), std::string::npos) << e.path() << " left behind";
    }
    std::cout << "the member renamed his folder onto the stage in " << renamed << " rounds\n";
}
