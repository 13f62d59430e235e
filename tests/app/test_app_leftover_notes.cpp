// The built program after a run of hers was killed in a step that may leave a thing nothing can tell from a
// folder of hers: the next start names it in a box of its own, the start after says nothing of it, and the
// thing stays. With the temporary folder shared (sticky, as the system's), the note is kept in DRAM.
#include "demo_program.h"
#include "running_program.h"
#include "common/test_util.h"
#include "platform/os/killed_markings.h"
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

TEST(ProgramAfterAKilledStep, NamesWhatItLeftOnceAlsoWhereTheTemporaryFolderIsShared)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string work = env.file("work"), dram = env.file("DRAM"), temp = env.file("TEMP");
    // Others may write in TEMP and in the working folder; DRAM is hers alone.
    ASSERT_EQ(::chmod(temp.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(work.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 0755), 0);
    // A run that noted the settings' private folder, made it and was killed before its mark counted.
    std::string left;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t run = ::fork();
    if (run == 0) {
        ::setenv("TEMP", temp.c_str(), 1);
        ::setenv("DRAM", dram.c_str(), 1);
        const std::string path = work + "/DEMO_01.ini.save-" + std::to_string(::getpid()) + "-AbCd12";
        const bool made = !note_possible_leftover(LeftoverKind::private_folder, path).empty() && ::mkdir(path.c_str(), 0700) == 0;
        (void)!::write(ends[1], path.data(), made ? path.size() : 0);
        ::_exit(0);
    }
    ::close(ends[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) left.append(buffer, size_t(n));
    ::close(ends[0]);
    ::waitpid(run, nullptr, 0);
    ASSERT_FALSE(left.empty()) << "the killed run kept no note";
    struct stat st;
    ASSERT_EQ(::stat((dram + "/.tavo52-notizen-" + std::to_string(::geteuid())).c_str(), &st), 0) << "the note is not in DRAM";
    {
        RunningProgram program(env, work);
        ASSERT_TRUE(program.shown());
        const std::string& err = program.read_until("QMessageBox: Abgebrochenes Speichern", 3000);
        const std::vector<std::string> said = messages(err, "Abgebrochenes Speichern");
        ASSERT_EQ(said.size(), 1u) << err;
        EXPECT_NE(said[0].find("Der leere Ordner " + left + " liegt noch von einem abgebrochenen Speichern dieses Programms; "
                               "er wurde nicht entfernt, weil im Ordner " + work + " auch andere Benutzer"),
                  std::string::npos)
            << said[0];
    }
    RunningProgram again(env, work);
    ASSERT_TRUE(again.shown());
    const std::string& err = again.read_until("QMessageBox: Abgebrochenes Speichern", 1500);
    EXPECT_TRUE(messages(err, "Abgebrochenes Speichern").empty()) << err;
    EXPECT_EQ(::stat(left.c_str(), &st), 0) << "the folder, which may be hers, was removed";
}
