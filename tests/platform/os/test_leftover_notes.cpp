// Notes of steps that may leave something, read back at the next start: the path a note names comes back byte
// for byte, line breaks and all, and a text that is no whole note names nothing.
#include "platform/os/killed_markings.h"
#include "platform/os/leftover_notes.h"

#include "common/test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A run that noted an empty claim at each of these names and was killed, the claim left: the next start names
// each claim once, by its whole name, and a further start names nothing.
TEST(LeftoverNotes, EveryNameANoteHoldsComesBackWhole)
{
    testutil::ScratchDir root;
    const std::string temp = root.file("TEMP"), work = root.file("work");
    const char* const temp_before = std::getenv("TEMP");
    const std::string kept = temp_before ? temp_before : "";
    ::mkdir(temp.c_str(), 0700);
    ::mkdir(work.c_str(), 0700);
    ::setenv("TEMP", temp.c_str(), 1);
    const std::string names[] = {"DEMO_01.inp", "zwei\nZeilen.inp", "am Ende\n", "Tr\xc3\xa4ger \xae" "1\xaf.inp"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = work + "/" + name;
        ASSERT_TRUE(testutil::write_file(path, ""));
        const pid_t run = ::fork();
        if (run == 0) ::_exit(note_possible_leftover(LeftoverKind::empty_claim, path).empty() ? 1 : 0);
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no note kept";
        const std::vector<std::string> said = name_killed_leftovers();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Die leere Datei " + path + " liegt noch von einem abgebrochenen Speichern", 0), 0u) << said[0];
        EXPECT_TRUE(name_killed_leftovers().empty());
        ::unlink(path.c_str());
    }
    if (temp_before) ::setenv("TEMP", kept.c_str(), 1);
    else ::unsetenv("TEMP");
}

// Texts a note's file may hold: only a whole note is read, and it gives its kind and path as written.
TEST(LeftoverNotes, OnlyAWholeNoteIsRead)
{
    const std::string whole = leftover_note_text("leer", "/a/b");
    struct Case {
        std::string text;
        bool read;
        const char* path;
    } cases[] = {
        {whole, true, "/a/b"},
        {whole.substr(0, whole.size() - 1), false, ""},              // cut before its last line break
        {whole.substr(0, whole.find("leer")), false, ""},            // the head alone
        {leftover_note_text("", "/a/b"), false, ""},                 // no kind
        {leftover_note_text("leer", std::string("/a\0b", 4)), false, ""}, // a NUL in the path
        {"x" + whole.substr(1), false, ""},                          // another head
        {leftover_note_text("leer", "/a\n/b\n"), true, "/a\n/b\n"},  // line breaks in the path
        {leftover_note_text("leer", "/" + std::string(9000, 'a')), false, ""}, // longer than a note is
    };
    for (const Case& c : cases) {
        std::string kind, path;
        EXPECT_EQ(read_leftover_note(c.text, &kind, &path), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(kind, "leer");
            EXPECT_EQ(path, c.path);
        }
    }
}

// Where the notes are kept: in TEMP where nobody else may write there, else in DRAM where nobody else may write
// there; nowhere else. The next start finds them wherever they were kept.
TEST(LeftoverNotes, KeptInTheFirstPrivateOfTempAndDram)
{
    testutil::ScratchDir root;
    const std::string temp = root.file("TEMP"), dram = root.file("DRAM"), work = root.file("work");
    ::mkdir(work.c_str(), 0700);
    const char* const temp_before = std::getenv("TEMP");
    const char* const dram_before = std::getenv("DRAM");
    const std::string kept_temp = temp_before ? temp_before : "", kept_dram = dram_before ? dram_before : "";
    const std::string notes = "/.tavo52-notizen-" + std::to_string(::geteuid());
    struct Case {
        mode_t temp, dram;   // 0: DRAM not set
        int named;
        const char* kept_in;
    } cases[] = {
        {0700, 0700, 1, "TEMP"}, {01777, 0700, 1, "DRAM"}, {0777, 0755, 1, "DRAM"}, {01777, 01777, 0, ""}, {01777, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.temp) + " " + std::to_string(c.dram));
        ::mkdir(temp.c_str(), 0700);
        ::chmod(temp.c_str(), c.temp);
        ::setenv("TEMP", temp.c_str(), 1);
        ::unsetenv("DRAM");
        if (c.dram) {
            ::mkdir(dram.c_str(), 0700);
            ::chmod(dram.c_str(), c.dram);
            ::setenv("DRAM", dram.c_str(), 1);
        }
        const std::string path = work + "/DEMO_01.inp";
        ASSERT_TRUE(testutil::write_file(path, ""));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t run = ::fork();
        if (run == 0) {
            // Killed once the note is kept: the thing stands as the step left it.
            const bool noted = !note_possible_leftover(LeftoverKind::empty_claim, path).empty();
            struct stat st;
            const bool where = c.kept_in[0] == 0 || ::stat(((c.kept_in[0] == 'T' ? temp : dram) + notes).c_str(), &st) == 0;
            const char answer = noted == (c.named == 1) && where ? 'y' : 'n';
            (void)!::write(fds[1], &answer, 1);
            ::pause();
        }
        ::close(fds[1]);
        char answer = 0;
        EXPECT_EQ(::read(fds[0], &answer, 1), 1);
        ::close(fds[0]);
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
        EXPECT_EQ(answer, 'y') << "a note kept where it should not be, or not where it should";
        EXPECT_EQ(int(name_killed_leftovers().size()), c.named);
        EXPECT_TRUE(name_killed_leftovers().empty());
        struct stat st;
        EXPECT_NE(::stat((temp + notes).c_str(), &st), 0) << "the notes' folder stays in TEMP";
        EXPECT_NE(::stat((dram + notes).c_str(), &st), 0) << "the notes' folder stays in DRAM";
        ::unlink(path.c_str());
        ::rmdir(temp.c_str());
        ::rmdir(dram.c_str());
    }
    if (temp_before) ::setenv("TEMP", kept_temp.c_str(), 1);
    else ::unsetenv("TEMP");
    if (dram_before) ::setenv("DRAM", kept_dram.c_str(), 1);
    else ::unsetenv("DRAM");
}
