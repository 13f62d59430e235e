// The preview's copy of a list goes to the environment's TEMP folder; the system's temporary folder
// is used only where TEMP is not set, and copies an earlier version left there are still cleared.
#include "platform/viewer/oli_preview.h"
#include "common/fat_stick.h"
#include "common/test_util.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kList = "#OLI flags 896\n#CONTENTS\n Position 1 \n\n#SHOWPARA\n0x0\n7\n-1\n Balken\n#END_OF_TEXT\n0x0\n-1\n";

std::vector<std::string> preview_copies(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("tavo-preview-", 0) == 0) names.push_back(e.path().filename().string());
    return names;
}

// The environment value name set to value (unset for nullptr) for the life of the object.
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : name_(name), had_(std::getenv(name) != nullptr)
    {
        if (had_) was_ = std::getenv(name);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvValue()
    {
        if (had_) ::setenv(name_, was_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string was_;
};

} // namespace

TEST(PreviewCopy, GoesToTempAndToTheSystemsFolderOnlyWithoutIt)
{
    testutil::ScratchDir dir;
    const std::string temp = dir.file("TEMP"), system_temp = dir.file("tmp");
    std::filesystem::create_directories(temp);
    std::filesystem::create_directories(system_temp);
    const std::string list = dir.file("L_01.oli");
    ASSERT_TRUE(testutil::write_file(list, kList));
    const EnvValue tmpdir("TMPDIR", system_temp.c_str());
    // A copy an earlier version left in the system's folder: of a run killed with its preview open.
    const pid_t killed = ::fork();
    if (killed == 0) {
        ::unsetenv("TEMP");
        if (oliview::make_preview_dialog(list, "L")) ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(preview_copies(system_temp).size(), 1u);
    const std::string left = system_temp + "/" + preview_copies(system_temp)[0];

    for (const bool temp_set : {true, false}) {
        SCOPED_TRACE(temp_set ? "TEMP set" : "TEMP not set");
        const EnvValue temp_value("TEMP", temp_set ? temp.c_str() : nullptr);
        QDialog* dialog = oliview::make_preview_dialog(list, "L");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(preview_copies(temp).size(), temp_set ? 1u : 0u);
        EXPECT_EQ(preview_copies(system_temp).size(), temp_set ? 0u : 1u);
        EXPECT_FALSE(std::filesystem::exists(left)) << "the ended run's copy is cleared";
        delete dialog;
        EXPECT_TRUE(preview_copies(temp).empty() && preview_copies(system_temp).empty());
    }
}

// TEMP on a FAT stick root mounted for all (umask 000): a preview still open when the program ends (its copy
// removed then, as at exit) leaves nothing in TEMP, no folder the copy went through either. An empty copy of a
// run killed before it wrote the copy's mark is cleared by the next preview; another user's empty file and
// the running program's stay.
TEST(PreviewCopy, LeavesNothingInATempOnAStick)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    testutil::FatStick stick(dir, testutil::kFatForAllUsers);
    if (!stick.mounted()) GTEST_SKIP() << stick.why_not();
    const std::string temp = stick.file("TEMP"), list = dir.file("L_01.oli");
    std::filesystem::create_directories(temp);
    ASSERT_TRUE(testutil::write_file(list, kList));
    const EnvValue temp_value("TEMP", temp.c_str());
    QDialog* dialog = oliview::make_preview_dialog(list, "L");
    ASSERT_NE(dialog, nullptr);
    oliview::remove_preview_copies();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(temp)) left.push_back(e.path().lexically_relative(temp).string());
    EXPECT_EQ(left, std::vector<std::string>{});
    delete dialog;

    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string plain = dir.file("TEMP2");
    std::filesystem::create_directories(plain);
    const std::string killed = "tavo-preview-" + std::to_string(ended) + "-abcdef.oli",
                      running = "tavo-preview-" + std::to_string(::getpid()) + "-abcdef.oli",
                      anothers = "tavo-preview-" + std::to_string(ended) + "-ghijkl.oli";
    for (const std::string& n : {killed, running, anothers}) ASSERT_TRUE(testutil::write_file(plain + "/" + n, ""));
    ASSERT_EQ(::chown((plain + "/" + anothers).c_str(), 2, 2), 0);
    const EnvValue plain_value("TEMP", plain.c_str());
    dialog = oliview::make_preview_dialog(list, "L");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(std::filesystem::exists(plain + "/" + killed));
    EXPECT_TRUE(std::filesystem::exists(plain + "/" + running));
    EXPECT_TRUE(std::filesystem::exists(plain + "/" + anothers));
    delete dialog;
}

// TEMP named through another user's link: the copy is not made behind it, and the preview says which link
// it did not follow.
TEST(PreviewCopy, IsNotMadeThroughAnotherUsersLinkAtTemp)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root";
    testutil::ScratchDir dir;
    const std::string behind = dir.file("behind"), link = dir.file("TEMP"), list = dir.file("L_01.oli");
    std::filesystem::create_directories(behind);
    ASSERT_EQ(::symlink(behind.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), 2, 2), 0);
    ASSERT_TRUE(testutil::write_file(list, kList));
    const EnvValue temp_value("TEMP", link.c_str());
    std::string why;
    QDialog* dialog = oliview::make_preview_dialog(list, "L", {}, &why);
    EXPECT_EQ(dialog, nullptr);
    delete dialog;
    EXPECT_NE(why.find("der Verweis " + link + " gehört dem Benutzer bin und zeigt auf " + behind), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::is_empty(behind));
}
