// A copy of the demo environment that every user may enter, for the tests of other users beside the
// program: the user's position files in a working folder that is either world-writable with the sticky
// bit or a team's (setgid, group-writable, no sticky bit), and the user's notes in their home, outside
// every folder of the environment.
#pragma once

#include "demo_program.h"
#include "common/test_util.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace users_demo {

constexpr char kNotes[] = "meine Notizen zum Träger\n";

struct UsersDemo {
    testutil::ScratchDir env;
    std::string work, home, notes;

    // sticky: the working folder is world-writable with the sticky bit, owned by sticky_owner; else the
    // team's folder, owned by root.
    UsersDemo(uid_t user, gid_t team, bool sticky, uid_t sticky_owner = 0)
    {
        demo::lay_out_demo(env);
        for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
            ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0666);
        ::chmod(env.path().c_str(), 0777);
        work = env.file("work");
        home = env.file("home");
        notes = home + "/notes.txt";
        for (const auto& f : std::filesystem::directory_iterator(work)) {
            if (::chown(f.path().c_str(), user, team) != 0) ADD_FAILURE() << f.path();
            ::chmod(f.path().c_str(), 0664);
        }
        if (sticky) {
            if (sticky_owner != 0 && ::chown(work.c_str(), sticky_owner, sticky_owner) != 0) ADD_FAILURE() << work;
            ::chmod(work.c_str(), 01777);
        } else {
            if (::chown(work.c_str(), 0, team) != 0) ADD_FAILURE() << work;
            ::chmod(work.c_str(), 02770);
        }
        std::filesystem::create_directory(home);
        testutil::write_file(notes, kNotes);
        if (::chown(home.c_str(), user, user) != 0 || ::chown(notes.c_str(), user, user) != 0) ADD_FAILURE() << home;
        ::chmod(home.c_str(), 0755);
        ::chmod(notes.c_str(), 0644);
    }

    // The user's notes as they were, and nothing else in the home folder (no lock, no copy).
    void expect_notes_untouched() const
    {
        EXPECT_EQ(testutil::read_file(notes), kNotes);
        for (const auto& f : std::filesystem::directory_iterator(home))
            EXPECT_EQ(f.path().filename(), "notes.txt") << "written outside the user's folders";
    }
};

// Starts the built program on the demo position as another user (setpriv with `as`), its home the demo's,
// on a screen of its own, and waits until its tool bar shows the save button (its place to *save_x, *save_y).
inline ::testing::AssertionResult show_as(QProcess& p, const QStringList& as, const UsersDemo& demo, demo::Screen& screen,
                                          int* save_x, int* save_y)
{
    const int port = demo::free_port();
    if (port == 0) return ::testing::AssertionFailure() << "no free port for the program's screen";
    QProcessEnvironment e = demo::program_environment(demo.env, demo.work, port);
    e.insert(QStringLiteral("HOME"), QString::fromStdString(demo.home));
    return demo::show_demo_position_as(p, as, e, port, screen, save_x, save_y);
}

}  // namespace users_demo
