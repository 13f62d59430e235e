// Rare paths of a save: its temporary file renamed aside by someone who may write in the folder before it is
// put in place, and root meeting another user's entry at the lock's name in a sticky folder. What the program made
// does not stay behind, and the words say what was seen and who can clear what.
#include "platform/os/atomic_file.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name the save's temporary file bore when the test renamed it aside.
std::string g_renamed;

} // namespace

// While the save writes, a member renames its temporary file aside: the save is refused, the words say that
// nothing stands at the temporary name any more and where the file went, the file renamed aside is removed
// there, and the position keeps its bytes.
TEST(SaveRarePaths, ATemporaryRenamedAsideIsNamedWhereItWentAndRemovedThere)
{
    testutil::ScratchDir dir;
    const testutil::Enter in(dir.path());
    ASSERT_TRUE(in.entered());
    ASSERT_TRUE(testutil::write_file("T1_01.inp", "b 150\n"));
    // Renamed aside once it bears its temporary name (it has none while it is written), before it is put in place.
    set_temporary_named_hook([](const char* at) {
        g_renamed = std::filesystem::path(at).filename().string();
        (void)std::rename(at, "beiseite");
    });
    const bool saved = save_file_atomically("T1_01.inp", [&](FILE* f) { return std::fputs("b 160\n", f) >= 0; });
    set_temporary_named_hook(nullptr);
    const std::string temp = g_renamed;
    ASSERT_FALSE(temp.empty());
    EXPECT_FALSE(saved);
    EXPECT_EQ(last_save_failure_reason(), "sie wurde nicht ersetzt: unter " + dir.path() + "/" + temp +
                                              ", wo dieses Programm sie geschrieben hat, steht jetzt nichts mehr; sie wurde in " +
                                              dir.path() + "/beiseite umbenannt");
    EXPECT_FALSE(std::filesystem::exists("beiseite")) << "the save's own file renamed aside stays behind";
    EXPECT_EQ(testutil::read_file("T1_01.inp"), "b 150\n");
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find(".save-"), std::string::npos) << e.path();
}

// Root saves in another user's folder with the sticky bit where a third user's folder stands at the lock's name: root may
// clear it, and the words say so, not that only its owner may.
TEST(SaveRarePaths, RootIsToldThatItMayClearAnotherUsersEntryInAStickyFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "the words for root need root";
    testutil::ScratchDir dir;
    // The folder another user's too (games'): root may clear the entry as neither its owner nor the folder's.
    ASSERT_EQ(::chown(dir.path().c_str(), 5, 5), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    const testutil::Enter in(dir.path());
    ASSERT_TRUE(in.entered());
    ASSERT_EQ(::mkdir(".tavo52.lock", 0755), 0);
    ASSERT_EQ(::chown(".tavo52.lock", 1, 1), 0);
    const SaveLock lock("T1_01.inp");
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.refusal(), "die Speichersperre\n" + dir.path() +
                                  "/.tavo52.lock\nkann nicht genommen werden: an ihrer Stelle steht ein Ordner des Benutzers "
                                  "daemon, der nicht von diesem Programm ist; er bleibt unverändert, und gespeichert werden "
                                  "kann erst, wenn er umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser "
                                  "Benutzer");
}
