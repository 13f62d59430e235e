// Notes of steps that may leave something, read back at the next start: the path a note names comes back byte
// for byte, line breaks and all, and a text that is no whole note names nothing.
#include "platform/os/killed_markings.h"
#include "platform/os/leftover_notes.h"

#include "common/test_util.h"

#include <gtest/gtest.h>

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
