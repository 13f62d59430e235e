// A settings edit killed while its working copy was open leaves the program's own folder behind; the next
// edit of that file clears it, as it clears only what bears the program's mark.
#include "platform/env/ini_screen.h"
#include "common/test_util.h"
#include <QSettings>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> working_folders(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("DEMO_01.ini.save-", 0) == 0) found.push_back(e.path().filename().string());
    return found;
}

} // namespace

TEST(SettingsKilledEdit, TheNextEditClearsTheKilledRunsFolder)
{
    testutil::ScratchDir dir;
    const std::string work = dir.file("work"), temp = dir.file("TEMP");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(temp);
    const testutil::TempAt in_temp(temp);
    const testutil::Enter here(work);
    ASSERT_TRUE(here.entered());
    ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed in the middle of the edit: no destructor runs, the working folder stays as it was.
        edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings&) { ::_exit(0); });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the edit never reached its copy";
    ASSERT_EQ(working_folders(work).size(), 1u) << "the killed edit left no folder of its own to clear";
    ASSERT_TRUE(edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); }));
    EXPECT_EQ(working_folders(work), std::vector<std::string>());
    EXPECT_NE(testutil::read_file("DEMO_01.ini").find("key=1"), std::string::npos);
}
