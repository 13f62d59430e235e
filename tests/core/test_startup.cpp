// Start-up: command line, file names, private data folder and the position title.
#include "core/position_files.h"
#include "core/startup.h"
#include "platform/env/vyk_env.h"
#include "national_annex/nad_registry.h"
#include "national_annex/nad_list.h"
#include "platform/env/vyk_help.h"
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"
#include "platform/os/paths.h"
#include "common/test_util.h"
#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the start-up with a working folder and environment of its own, and goes back afterwards.
struct StartupRun {
    testutil::ScratchDir env;
    std::string old_cwd = std::filesystem::current_path().string();
    StartupRun()
    {
        std::filesystem::create_directories(env.file("work"));
        std::filesystem::create_directories(env.file("DATA/PRIVATE"));
        setenv("_VYK_CWD_", env.file("work").c_str(), 1);
        setenv("DATA", env.file("DATA").c_str(), 1);
        setenv("DRAM", env.file("DRAM").c_str(), 1);
        vyk_env_reset();
    }
    ~StartupRun()
    {
        std::filesystem::current_path(old_cwd);
        unsetenv("_VYK_CWD_");
        unsetenv("DATA");
        unsetenv("DRAM");
        vyk_env_reset();
    }
    StartupResult run(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return startup_prepare(int(args.size()), argv.data());
    }
    // A start of position 7 that is refused, with the environment as set: its message and standard
    // error (standard output is not looked at). No position data file is named before it.
    struct Refusal {
        std::string message, err;
    };
    Refusal refused_start()
    {
        vyk_env_reset();
        inp_path.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const StartupResult r = run({"tavo52", "T1", "0", "7", "0"});
        testing::internal::GetCapturedStdout();
        Refusal out{r.message.toStdString(), testing::internal::GetCapturedStderr()};
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exit_code, 2);
        return out;
    }
};

} // namespace

TEST(Startup, CommandLineCases)
{
    const char* kUsage = "usage: tavo52 Bauteilkennung Icon-Id File-Id Pos-Id\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool run;
        int exit_code;
        const char* inp;   // expected position data file when run
        const char* out;   // expected start of standard output
        const char* err;   // expected part of standard error
    };
    const Case cases[] = {
        {"three arguments", {"tavo52", "T1", "0", "7"}, false, 2, "", kUsage, ""},
        {"file id 7", {"tavo52", "T1", "0", "7", "0"}, true, 0, "T1_07.inp", "", ""},
        {"file id 07", {"tavo52", "T1", "0", "07", "0"}, true, 0, "T1_07.inp", "", ""},
        {"file id 99", {"tavo52", "T1", "0", "99", "0"}, true, 0, "T1_99.inp", "", ""},
        {"extra arguments are ignored", {"tavo52", "T1", "0", "7", "0", "x", "y"}, true, 0, "T1_07.inp", "", ""},
        {"file id of letters", {"tavo52", "T1", "0", "abc", "0"}, false, 2, "", kUsage, "File-Id \"abc\""},
        {"hexadecimal file id", {"tavo52", "T1", "0", "0x10", "0"}, false, 2, "", kUsage, "File-Id \"0x10\""},
        {"file id beyond int", {"tavo52", "T1", "0", "99999999999", "0"}, false, 2, "", kUsage, "keine ein- oder zweistellige"},
        {"exponent", {"tavo52", "T1", "0", "1e3", "0"}, false, 2, "", kUsage, "File-Id \"1e3\""},
        {"three digits", {"tavo52", "T1", "0", "123", "0"}, false, 2, "", kUsage, "File-Id \"123\""},
        {"number followed by letters", {"tavo52", "T1", "0", " 12b", "0"}, false, 2, "", kUsage, "File-Id"},
        {"sign", {"tavo52", "T1", "0", "+7", "0"}, false, 2, "", kUsage, "File-Id"},
        {"empty file id", {"tavo52", "T1", "0", "", "0"}, false, 2, "", kUsage, "File-Id"},
        {"component id of Latin-1 bytes", {"tavo52", "Tr\xe4ger", "0", "1", "0"}, false, 2, "", kUsage,
         "Bauteilkennung \"Tr\\xE4ger\" enthält Bytes, die kein UTF-8 sind"},
        {"component id cut inside a letter", {"tavo52", "T\xc3", "0", "1", "0"}, false, 2, "", kUsage, "kein UTF-8"},
        {"overlong slash", {"tavo52", "a\xc0\xaf" "b", "0", "1", "0"}, false, 2, "", kUsage, "kein UTF-8"},
        {"component id in UTF-8", {"tavo52", "Tr\xc3\xa4ger", "0", "1", "0"}, true, 0, "Tr\xc3\xa4ger_01.inp", "", ""},
        {"15 characters", {"tavo52", "ABCDEFGHIJKLMNO", "0", "1", "0"}, true, 0, "ABCDEFGHIJKLMNO_01.inp", "", ""},
        {"16 characters", {"tavo52", "ABCDEFGHIJKLMNOP", "0", "1", "0"}, false, 2, "", "", "15 Zeichen"},
        {"slash", {"tavo52", "../T1", "0", "1", "0"}, false, 2, "", "", "Pfadtrenner"},
        {"backslash", {"tavo52", "a\\b", "0", "1", "0"}, false, 2, "", "", "Pfadtrenner"},
        {"dot dot", {"tavo52", "x..y", "0", "1", "0"}, false, 2, "", "", "\"..\""},
        {"option of the print queue", {"tavo52", "-dfoo", "0", "1", "0"}, false, 2, "", "", "beginnt mit \"-\""},
        {"a lone dash", {"tavo52", "-", "0", "1", "0"}, false, 2, "", "", "beginnt mit \"-\""},
        {"end of options", {"tavo52", "--", "0", "1", "0"}, false, 2, "", "", "beginnt mit \"-\""},
        {"dash inside", {"tavo52", "T-1", "0", "1", "0"}, true, 0, "T-1_01.inp", "", ""},
        {"empty component id", {"tavo52", "", "0", "1", "0"}, false, 2, "", "", "Bauteilkennung \"\" ist leer"},
        {"newline", {"tavo52", "T1\nx", "0", "1", "0"}, false, 2, "", "", "\"T1\\x0Ax\" enthält ein Steuerzeichen"},
        {"tab", {"tavo52", "T\t1", "0", "1", "0"}, false, 2, "", "", "Steuerzeichen"},
        {"delete", {"tavo52", "T\x7f", "0", "1", "0"}, false, 2, "", "", "Steuerzeichen"},
        {"C1 control", {"tavo52", "T\xc2\x85", "0", "1", "0"}, false, 2, "", "", "Steuerzeichen"},
        {"right-to-left override", {"tavo52", "T\xe2\x80\xae" "fdp", "0", "1", "0"}, false, 2, "", "", "Steuerzeichen"},
        // Characters are counted, not bytes: eight ä are 16 bytes.
        {"8 umlauts", {"tavo52", "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", "0", "1", "0"}, true, 0,
         "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4_01.inp", "", ""},
        {"15 characters with umlauts", {"tavo52", "ABCDEFGHIJKLMN\xc3\xa4", "0", "1", "0"}, true, 0,
         "ABCDEFGHIJKLMN\xc3\xa4_01.inp", "", ""},
        {"16 characters with an umlaut", {"tavo52", "ABCDEFGHIJKLMNO\xc3\xa4", "0", "1", "0"}, false, 2, "", "", "15 Zeichen"},
    };
    for (const Case& c : cases) {
        StartupRun s;
        inp_path.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        StartupResult r = s.run(c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.run, c.run) << c.what;
        if (!c.run) {
            EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
            EXPECT_TRUE(inp_path.empty()) << c.what;
        } else {
            EXPECT_EQ(inp_path, c.inp) << c.what;
        }
        EXPECT_EQ(out.substr(0, std::string(c.out).size()), c.out) << c.what;
        EXPECT_NE(err.find(c.err), std::string::npos) << c.what << ": " << err;
        // A refusal is one line.
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        // The working folder was entered and nothing was written into it.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(s.env.file("work"))) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(s.env.file("work"))) << c.what;
    }
}

TEST(Startup, FileNamesFoldersAndHelp)
{
    StartupRun s;
    std::filesystem::create_directories(s.env.file("DRAM"));
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    EXPECT_EQ(component_id, "T1");
    EXPECT_EQ(file_id, 7);
    EXPECT_EQ(oli_path, "T1_07.oli");
    EXPECT_EQ(ini_path, "T1_07.ini");
    EXPECT_EQ(nad_path, "T1_07.nad");
    // Through DRAM as opened, named as DRAM in messages.
    EXPECT_EQ(fonts_path.rfind("/proc/", 0), 0u) << fonts_path;
    EXPECT_EQ(absolute_path(fonts_path), s.env.file("DRAM") + "/tavo52_fonts");
    EXPECT_STREQ(CurOb_Privat_Datapath(), s.env.file("DATA/PRIVATE").c_str());
    EXPECT_STREQ(VYK_Data_Path(), s.env.file("DATA/PRIVATE").c_str());
    EXPECT_EQ(std::string(Helpview_file()), s.env.file("DATA/PRIVATE") + "/K7_TAVO52.HLP");

    // Without DRAM the shared fonts file stays in the working folder.
    unsetenv("DRAM");
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    EXPECT_EQ(fonts_path, "tavo52_fonts");

    // A data folder whose name is no UTF-8, or holds a character beyond Latin-1, keeps its bytes.
    for (const std::string name : {"D\xff", "D\xe2\x82\xac"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(s.env.file(name + "/PRIVATE"));
        setenv("DATA", s.env.file(name).c_str(), 1);
        vyk_env_reset();
        ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
        EXPECT_STREQ(CurOb_Privat_Datapath(), s.env.file(name + "/PRIVATE").c_str());
        EXPECT_EQ(std::string(Helpview_file()), s.env.file(name + "/PRIVATE") + "/K7_TAVO52.HLP");
    }
}

// Saves killed in an earlier run leave their temporary files; the start clears those of the files
// this program saves (and of the copies it saves beside them) where it writes them: the working
// folder, DRAM with its set files, and the temporary folders its settings' working copies go to.
// Those of a save still running stay, and so does every name that only looks like one.
TEST(Startup, LeftoversOfKilledSavesAreRemovedAtStart)
{
    StartupRun s;
    for (const char* folder : {"DRAM/NADS", "TEMP", "tmp"}) std::filesystem::create_directories(s.env.file(folder));
    setenv("TEMP", s.env.file("TEMP").c_str(), 1);
    const char* old_tmpdir = std::getenv("TMPDIR");
    const std::string tmpdir_before = old_tmpdir ? old_tmpdir : "";
    setenv("TMPDIR", s.env.file("tmp").c_str(), 1);
    vyk_env_reset();
    const std::string dead = "999999999";   // above any pid the kernel hands out
    const std::string running = std::to_string(::getppid());
    const std::vector<std::pair<std::string, bool>> files = {
        // The program's own, of a save that no longer runs.
        {"work/T1_07.inp.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.inp.neu.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.inp.neu3.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.inp.bak.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.nad.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.ini.save-" + dead + "-aB3xYz.lock", true},
        {"work/T1_07.ini.save-" + dead + "-aB3xYz.QwErTy", true},
        {"work/T1_07.oli.save-" + dead + "-aB3xYz", true},
        {"work/T1_07.oli.pdf.save-" + dead + "-aB3xYz", true},
        {"work/T101.SPF.save-" + dead + "-aB3xYz", true},
        {"DRAM/tavo52_fonts.save-" + dead + "-aB3xYz", true},
        {"DRAM/NADS/3.NAD.save-" + dead + "-aB3xYz", true},
        {"TEMP/T1_07.ini.save-" + dead + "-aBcXyZ", true},
        {"tmp/T1_07.ini.save-" + dead + "-aBcXyZ", true},
        {"tmp/tavo52_fonts.save-" + dead + "-aBcXyZ.lock", true},
        // A save still running.
        {"work/T1_07.nad.save-" + running + "-aB3xYz", false},
        {"DRAM/tavo52_fonts.save-" + running + "-aB3xYz", false},
        {"tmp/T1_07.ini.save-" + running + "-aBcXyZ", false},
        // The user's files, whatever their names look like.
        {"work/T1_07.inp", false},
        {"work/Angebot.save-2024-Januar", false},
        {"work/Bericht.save-77777-Kopie1", false},
        {"work/Angebot.save-" + dead + "-Januar", false},
        {"work/T1_07.inpx.save-" + dead + "-aB3xYz", false},
        {"work/T1_07.inp.neu0.save-" + dead + "-aB3xYz", false},
        {"work/T1_08.inp.save-" + dead + "-aB3xYz", false},
        {"work/T1_07.ini.save-" + dead + "-AbC123.Maerz2", false},   // no temporary form after the dot
        // Lock and working files belong to the settings' working copies only.
        {"work/T1_07.inp.save-" + dead + "-aB3xYz.QwErTy", false},
        {"work/T1_07.nad.save-" + dead + "-aB3xYz.lock", false},
        {"DRAM/Bericht.save-" + dead + "-Kopie1", false},
        {"DRAM/Bericht.save-" + dead + "-Kopie1.lock", false},
        {"DRAM/NADS/Liste.NAD.save-" + dead + "-aB3xYz", false},
        {"TEMP/Angebot.save-" + dead + "-Januar", false},
        {"TEMP/T1_07.inp.save-" + dead + "-aB3xYz", false},   // the position is never saved there
        {"tmp/Bericht.save-" + dead + "-Kopie1", false},
    };
    // A killed save's temporary bears the program's mark (an attribute naming its own inode); a file of the
    // user's at such a name has none and stays.
    for (const auto& f : files) {
        ASSERT_TRUE(testutil::write_file(s.env.file(f.first), "x")) << f.first;
        const int fd = ::open(s.env.file(f.first).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << f.first;
        ASSERT_TRUE(mark_own_file(fd)) << f.first;
        ::close(fd);
    }
    // The working folder is a team's: someone may have renamed her notes to a temporary's name there. (A group
    // that holds nobody else, as root's own, would make it a folder only she may write: only root can give it
    // the team's.)
    const bool team = ::chown(s.env.file("work").c_str(), ::geteuid(), 4711) == 0;
    ASSERT_EQ(::chmod(s.env.file("work").c_str(), 02775), 0);
    const std::string hers = s.env.file("work/T1_07.inp.bak.save-" + dead + "-HeR000");
    ASSERT_TRUE(testutil::write_file(hers, "ihre Notizen"));
    // A set's save writes in a private folder of its own: a killed one leaves that folder, with the set in it.
    const std::string set_folder = s.env.file("DRAM/NADS/2.NAD.save-" + dead + "-Qw3rTy");
    std::filesystem::create_directory(set_folder);
    ASSERT_TRUE(testutil::write_file(set_folder + "/2.NAD", "x"));
    ::chmod(set_folder.c_str(), 0700);   // as the save makes it: a folder of another mode is none of its own
    const int set_folder_fd = ::open(set_folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_TRUE(mark_own_folder(set_folder_fd));   // and marked as its own
    ::close(set_folder_fd);
    // A link of a leftover's name is none: the start keeps it, as a save does.
    const std::string link = s.env.file("work/T1_07.inp.save-" + dead + "-LiNk00");
    ASSERT_EQ(::symlink("T1_07.inp", link.c_str()), 0);
    const bool started = s.run({"tavo52", "T1", "0", "7", "0"}).run;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    unsetenv("TEMP");
    if (tmpdir_before.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", tmpdir_before.c_str(), 1);
    ASSERT_TRUE(started);
    for (const auto& f : files)
        EXPECT_EQ(!std::filesystem::exists(s.env.file(f.first)), f.second) << f.first;
    EXPECT_FALSE(std::filesystem::exists(set_folder));
    if (team) {
        EXPECT_EQ(testutil::read_file(hers), "ihre Notizen");
    }
}

// A save killed between making its private folder and marking it, in a working folder others may write: the
// empty folder stays (it may be one of hers someone renamed there). The next start names it once, in its notice
// and on standard error; the start after says nothing of it, and the folder is still there.
TEST(Startup, APrivateFolderAKilledSaveLeftWhereOthersWriteIsNamedOnce)
{
    StartupRun s;
    std::filesystem::create_directories(s.env.file("TEMP"));
    const testutil::TempAt temp(s.env.file("TEMP"));
    const std::string work = std::filesystem::canonical(s.env.file("work")).string();
    ASSERT_EQ(::chmod(work.c_str(), 0777), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed the moment its private folder is made, before its mark.
        set_folder_made_hook([](int, const char* name) {
            if (std::string(name).rfind("T1_07.ini.save-", 0) == 0) ::_exit(0);
        });
        save_file_at(FolderAt::named(work), "T1_07.ini", [](FILE* f) { return std::fputs("neu\n", f) >= 0; }, nullptr);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(work)) left.push_back(e.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(left[0].rfind("T1_07.ini.save-", 0), 0u) << left[0];
    const std::string sentence = "Der leere Ordner " + work + "/" + left[0] +
                                 " liegt noch von einem abgebrochenen Speichern dieses Programms; er wurde nicht entfernt, "
                                 "weil im Ordner " + work + " auch andere Benutzer Einträge anlegen und umbenennen dürfen: "
                                 "ein leerer Ordner an diesem Namen kann darum auch einer sein, den nicht dieses "
                                 "Programm angelegt hat.";
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start == 1 ? "the next start" : "the start after");
        testing::internal::CaptureStderr();
        const StartupResult r = s.run({"tavo52", "T1", "0", "7", "0"});
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r.run);
        const auto times = [](const std::string& text, const std::string& part) {
            int n = 0;
            for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(times(r.leftovers.toStdString(), sentence), start == 1 ? 1 : 0) << r.leftovers.toStdString();
        EXPECT_EQ(times(r.notice.toStdString(), "abgebrochenen"), 0) << r.notice.toStdString();
        EXPECT_EQ(times(err, "tavo52: " + sentence + "\n"), start == 1 ? 1 : 0) << err;
        EXPECT_EQ(times(err, "abgebrochenen"), start == 1 ? 1 : 0) << err;
        EXPECT_TRUE(std::filesystem::is_directory(work + "/" + left[0]));
    }
}

// DRAM may be a team's folder: where another member has put a link at NADS to a folder of the user's, the
// start's clearing of the sets' leftovers is led nowhere by it, and the user's file of a leftover's name stays.
TEST(Startup, LeftoversAreNotClearedThroughAnotherUsersLinkAtTheSetsFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
    StartupRun s;
    std::filesystem::create_directories(s.env.file("DRAM"));
    std::filesystem::create_directories(s.env.file("adir"));
    const std::string mine = s.env.file("adir/3.NAD.save-999999999-aB3xYz");
    ASSERT_TRUE(testutil::write_file(mine, "meine Datei"));
    const std::string nads = s.env.file("DRAM/NADS");
    ASSERT_EQ(::symlink(s.env.file("adir").c_str(), nads.c_str()), 0);
    ASSERT_EQ(::lchown(nads.c_str(), 2, 2), 0);   // bin's link
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    EXPECT_EQ(testutil::read_file(mine), "meine Datei");
}

// A working folder the environment names but that cannot be entered: the start is refused with a
// message naming the folder and the reason, before a file of the folder it was started in is read,
// cleaned up or written.
TEST(Startup, AWorkingFolderThatCannotBeEnteredRefusesTheStart)
{
    StartupRun s;
    std::filesystem::create_directories(s.env.file("start"));
    ASSERT_TRUE(testutil::write_file(s.env.file("eine Datei"), "x"));
    const std::string too_long = s.env.file(std::string(300, 'a') + "/" + std::string(300, 'b'));
    struct Case {
        const char* what;
        std::string folder;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", s.env.file("fehlt"), "existiert nicht"},
        {"a file", s.env.file("eine Datei"), "ist kein Ordner"},
        {"a name too long", too_long, "der Name ist zu lang"},
    };
    const std::string leftover = "T1_07.inp.save-999999999-aB3xYz";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::current_path(s.env.file("start"));
        ASSERT_TRUE(testutil::write_file(s.env.file("start/T1_07.txt"), "\n7\nTitel\n"));
        ASSERT_TRUE(testutil::write_file(s.env.file("start/" + leftover), "x"));
        setenv("_VYK_CWD_", c.folder.c_str(), 1);
        position_title.clear();
        const auto [message, err] = s.refused_start();
        EXPECT_NE(message.find("kann nicht betreten werden: " + std::string(c.reason) + "."), std::string::npos) << message;
        EXPECT_NE(message.find("keine Datei wird gelesen, gespeichert oder gedruckt"), std::string::npos) << message;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // Nothing of the start folder was taken: no title read, no file name formed, the leftover kept.
        EXPECT_TRUE(inp_path.empty());
        EXPECT_TRUE(position_title.isEmpty());
        EXPECT_TRUE(std::filesystem::exists(s.env.file("start/" + leftover)));
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(s.env.file("start")));
    }
    const std::string missing = working_folder_message(s.env.file("fehlt"), "existiert nicht").toStdString();
    EXPECT_EQ(missing, "Der Arbeitsordner der Position (_VYK_CWD_)\n" + s.env.file("fehlt") +
                           "\nkann nicht betreten werden: existiert nicht.\n\nDie Position wird nicht geöffnet: keine "
                           "Datei wird gelesen, gespeichert oder gedruckt.");
    // A name of 600 characters shows its start and its end.
    const QString long_message = working_folder_message(too_long, "der Name ist zu lang");
    EXPECT_TRUE(long_message.contains(QString::fromStdString(too_long.substr(0, 120)) + QStringLiteral(" … ")));
    EXPECT_TRUE(long_message.contains(QStringLiteral(" … ") + QString::fromStdString(too_long.substr(too_long.size() - 120))));
    EXPECT_FALSE(long_message.contains(QString::fromStdString(too_long)));
}

// Folders of the environment given relative to the folder the program was started in are taken
// from there, not from the working folder it enters; where that folder is gone, the start is refused
// with the reason and touches nothing.
TEST(Startup, RelativeEnvironmentFoldersAreTakenFromTheStartFolder)
{
    StartupRun s;
    std::filesystem::create_directories(s.env.file("start/sub"));
    std::filesystem::current_path(s.env.file("start/sub"));
    setenv("DRAM", "../..", 1);
    setenv("DATA", "../../DATA/", 1);
    // The parameter sets' application folders, their version files and the tools are in EXEC.
    std::filesystem::create_directories(s.env.file("EXEC/TAVO52"));
    ASSERT_TRUE(testutil::write_file(s.env.file("EXEC/TAVO52/VERSION"), "5.2.1\n"));
    setenv("EXEC", "../../EXEC", 1);
    setenv("TEMP", "../../TEMP", 1);
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(s.env.file("work")));
    EXPECT_EQ(absolute_path(fonts_path), s.env.file("tavo52_fonts"));
    EXPECT_EQ(std::filesystem::weakly_canonical(fonts_path), std::filesystem::path(s.env.file("tavo52_fonts")));
    EXPECT_EQ(std::filesystem::weakly_canonical(CurOb_Privat_Datapath()), std::filesystem::path(s.env.file("DATA/PRIVATE")));
    EXPECT_EQ(std::string(std::getenv("EXEC")), s.env.file("start/sub") + "/../../EXEC");
    EXPECT_EQ(std::string(std::getenv("TEMP")), s.env.file("start/sub") + "/../../TEMP");
    const char* version = read_application_version("TAVO52");
    EXPECT_STREQ(version, "5.2.1") << "the version file is sought in the start folder's EXEC, not the working folder's";
    unsetenv("EXEC");
    unsetenv("TEMP");

    // The start folder removed under the program: a relative folder cannot be placed.
    std::filesystem::current_path(s.env.file("start/sub"));
    std::filesystem::remove(s.env.file("start/sub"));
    setenv("DRAM", "../..", 1);
    const auto [message, err] = s.refused_start();
    EXPECT_EQ(message,
              "Der Ordner DRAM \"../..\" ist relativ angegeben, und der Ordner, in dem das Programm gestartet "
              "wurde, ist nicht bekannt: existiert nicht.");
    EXPECT_NE(err.find("DRAM \"../..\" ist relativ angegeben"), std::string::npos) << err;
    EXPECT_TRUE(inp_path.empty());
}

TEST(Startup, PositionTitleFromHeaderFile)
{
    struct Case { const char* what; const char* bytes; const char* title; };
    const Case cases[] = {
        {"Windows-1252 letters", "Kopf\n12\nTr\xe4ger \xfc" "ber T\xfcr\n", "Position 12: Träger über Tür"},
        {"DOS letters", "Kopf\n12\nTr\x84ger \x81" "ber T\x81r\n", "Position 12: Träger über Tür"},
        {"CRLF line ends", "Kopf\r\n12\r\nTr\xe4ger\r\nmehr\r\n", "Position 12: Träger"},
        {"no line end at the end", "Kopf\n12\nDach", "Position 12: Dach"},
        {"title missing", "Kopf\n12\n", "Position 12: "},
        {"number and title missing", "Kopf\n", "Position : "},
        {"empty file", "", "Position : "},
    };
    testutil::ScratchDir dir;
    for (const Case& c : cases) {
        ASSERT_TRUE(testutil::write_file(dir.file("T1_07.txt"), c.bytes));
        EXPECT_EQ(read_position_title(dir.file("T1_07.txt")), QString::fromUtf8(c.title)) << c.what;
    }
    EXPECT_TRUE(read_position_title(dir.file("fehlt.txt")).isEmpty());

    StartupRun s;
    ASSERT_TRUE(testutil::write_file(s.env.file("work/T1_07.txt"), "Kopf\n3\nSt\x81tze\n"));
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    EXPECT_EQ(position_title, QString::fromUtf8("Position 3: Stütze"));
}

TEST(Startup, TranslationsFolder)
{
    testutil::ScratchDir plugins;
    std::filesystem::create_directory(plugins.file("translations"));
    EXPECT_EQ(translations_folder(QString::fromStdString(plugins.path())),
              QString::fromStdString(plugins.file("translations")));
    const QString qt_own = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    EXPECT_EQ(translations_folder(QString()), qt_own);
    EXPECT_EQ(translations_folder(QStringLiteral("/nicht/da")), qt_own);
}

// A save larger than the process may write fails like one on a full disk: the start-up makes the
// program ignore SIGXFSZ (the test itself does not), the old file stays and no temporary is left.
TEST(Startup, SaveBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("T1_07.inp");
    ASSERT_TRUE(testutil::write_file(path, "alter Inhalt\n"));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        StartupRun s;
        s.run({"tavo52"});   // the start-up up to the usage line
        const std::string big(100000, 'x');
        const bool saved = save_file_atomically(path, [&](FILE* f) { return std::fwrite(big.data(), 1, big.size(), f) == big.size(); });
        const int error = errno;
        ::_exit(!saved && error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not fail with EFBIG";
    EXPECT_EQ(testutil::read_file(path), "alter Inhalt\n");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file stays behind";
}

// A working folder the environment names empty is refused for being empty, not as a folder that is
// missing; the message names no folder then, only why.
TEST(Startup, AnEmptyWorkingFolderIsRefusedAsEmpty)
{
    StartupRun s;
    std::filesystem::current_path(s.env.file("work"));
    setenv("_VYK_CWD_", "", 1);
    const auto [message, err] = s.refused_start();
    EXPECT_NE(message.find("kann nicht betreten werden: ist leer"), std::string::npos) << message;
    EXPECT_EQ(message.find("existiert nicht"), std::string::npos) << message;
    EXPECT_NE(err.find("ist leer"), std::string::npos) << err;
    EXPECT_TRUE(inp_path.empty());
}

// A folder's name is shown whole up to 240 characters; one more shows its first and last 120 around " … ".
TEST(Startup, AWorkingFolderNameIsCutOnlyPastTheShownLength)
{
    const std::string fits = "/" + std::string(119, 'a') + std::string(120, 'b');   // 240 characters
    ASSERT_EQ(fits.size(), 240u);
    const QString whole = working_folder_message(fits, "existiert nicht");
    EXPECT_TRUE(whole.contains(QString::fromStdString(fits))) << whole.toStdString();
    EXPECT_FALSE(whole.contains(QStringLiteral("…"))) << whole.toStdString();

    const std::string longer = fits + "c";   // 241: "/" + 119 a, then 119 b and the c
    const QString cut = working_folder_message(longer, "existiert nicht");
    EXPECT_FALSE(cut.contains(QString::fromStdString(longer))) << cut.toStdString();
    EXPECT_TRUE(cut.contains(QString::fromStdString("/" + std::string(119, 'a')) + QStringLiteral(" … ") +
                             QString::fromStdString(std::string(119, 'b') + "c")))
        << cut.toStdString();
}

// An environment value that is set but empty names no folder: it counts as not set. The fonts file
// then stays in the working folder, and nothing is sought or written in the root of the file system.
TEST(Startup, EmptyEnvironmentValuesCountAsNotSet)
{
    StartupRun s;
    for (const char* key : {"DRAM", "DATA", "TEMP", "EXEC"}) setenv(key, "", 1);
    // Read before the start as after it: no folder.
    for (const char* key : {"DRAM", "DATA", "TEMP", "EXEC"}) EXPECT_EQ(VYKGetEnv(key), nullptr) << key;
    EXPECT_EQ(read_application_version("TAVO52"), nullptr);
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    for (const char* key : {"DRAM", "DATA", "TEMP", "EXEC"}) EXPECT_EQ(std::getenv(key), nullptr) << key;
    EXPECT_EQ(fonts_path, "tavo52_fonts");
    const char* privat = CurOb_Privat_Datapath();
    EXPECT_TRUE(!privat || !*privat) << privat;
    nad_read_list();
    EXPECT_EQ(nad_list.count, 2) << "only the built-in sets, none from a folder NADS in the root";
    unsetenv("TEMP");
    unsetenv("EXEC");
}

// DRAM's way is judged once, hop by hop, for all it holds. Where it is fine, the fonts file and the lock of
// its folder are reached through DRAM as opened: a folder swapped in at DRAM's name afterwards (a member of a
// team renames it away and puts another there) gets nothing. Where a hop is refused, the fonts file is
// neither read nor saved, and the notice names that hop: another user's link, or the hop that is missing.
TEST(Startup, TheFontsFileIsReachedThroughDramAsOpened)
{
    StartupRun s;
    const std::string dram = s.env.file("DRAM");
    std::filesystem::create_directories(dram);
    ASSERT_TRUE(s.run({"tavo52", "T1", "0", "7", "0"}).run);
    ASSERT_FALSE(fonts_path.empty());
    std::filesystem::rename(dram, s.env.file("DRAM.alt"));
    std::filesystem::create_directories(dram);
    ASSERT_TRUE(save_file_atomically(fonts_path, [](FILE* f) { return std::fputs("[General]\n", f) >= 0; })) << fonts_path;
    EXPECT_TRUE(std::filesystem::exists(s.env.file("DRAM.alt/tavo52_fonts")));
    EXPECT_TRUE(std::filesystem::is_empty(dram)) << "written by DRAM's name, not through DRAM as opened";
    // The lock of the fonts file's folder is the opened folder's too.
    EXPECT_EQ(std::filesystem::path(save_lock_path(fonts_path)).parent_path(), std::filesystem::path(fonts_path).parent_path());
    EXPECT_EQ(absolute_path(save_lock_path(fonts_path)), dram + "/.tavo52.lock");
}

TEST(Startup, AFontsFileBehindARefusedHopIsNeitherReadNorSaved)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
    const uid_t kMember = 2;   // bin
    const gid_t kTeam = 4711;
    struct Case {
        const char* what;
        std::string refusal;   // the start of the refusal named, after the fonts file's name
    };
    StartupRun s;
    ::chmod(s.env.path().c_str(), 0755);
    const std::string team = s.env.file("team2775"), hers = s.env.file("home/x"), dram = s.env.file("home/dram");
    std::filesystem::create_directories(team);
    std::filesystem::create_directories(hers);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ::chmod(team.c_str(), 02775);
    ASSERT_EQ(::symlink(hers.c_str(), (team + "/d2").c_str()), 0);
    ASSERT_EQ(::lchown((team + "/d2").c_str(), kMember, kTeam), 0);
    ASSERT_EQ(::symlink((team + "/d2").c_str(), dram.c_str()), 0);
    testutil::write_file(hers + "/tavo52_fonts", "[General]\nFont=\"Arial,30\"\n");
    const std::string hers_before = testutil::read_file(hers + "/tavo52_fonts");
    // A chain whose later hop is missing: h1 is there, h2 is missing.
    ASSERT_EQ(::symlink(s.env.file("home/h2").c_str(), s.env.file("home/h1").c_str()), 0);
    ASSERT_EQ(::symlink(s.env.file("home/h1").c_str(), s.env.file("home/dangling").c_str()), 0);
    const Case cases[] = {
        {"her link to a member's link in a team folder",
         "der Verweis " + team + "/d2 gehört dem Benutzer bin und zeigt auf " + hers + "; durch den Verweis eines anderen "
         "Benutzers wird nicht geschrieben"},
        {"a chain whose later hop is missing", "der Verweis " + s.env.file("home/h1") + " zeigt auf " + s.env.file("home/h2") +
                                                   ", das fehlt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string given = c.refusal.find("bin") != std::string::npos ? dram : s.env.file("home/dangling");
        setenv("DRAM", given.c_str(), 1);
        vyk_env_reset();
        testing::internal::CaptureStderr();
        const StartupResult r = s.run({"tavo52", "T1", "0", "7", "0"});
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r.run);
        EXPECT_TRUE(fonts_path.empty()) << fonts_path;
        const std::string notice = "Die Schriften und Farben in " + given + "/tavo52_fonts werden in diesem Lauf weder "
                                   "gelesen noch gespeichert: " + c.refusal;
        EXPECT_EQ(r.notice.toStdString().substr(0, notice.size()), notice);
        EXPECT_TRUE(r.notice.endsWith(QStringLiteral(".\nEs gelten die voreingestellten Schriften und Farben.")))
            << r.notice.toStdString();
        EXPECT_NE(err.find(notice), std::string::npos) << err;
    }
    EXPECT_EQ(testutil::read_file(hers + "/tavo52_fonts"), hers_before);
    // A way that is fine again: no notice.
    setenv("DRAM", hers.c_str(), 1);
    vyk_env_reset();
    const StartupResult fine = s.run({"tavo52", "T1", "0", "7", "0"});
    EXPECT_TRUE(fine.notice.isEmpty()) << fine.notice.toStdString();
    EXPECT_EQ(absolute_path(fonts_path), hers + "/tavo52_fonts");
}
