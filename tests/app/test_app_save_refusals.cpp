// The built program in a fresh copy of the demo environment, saving where no answer to a question
// could help: a write-protected choice file, a choice file or a working folder on a read-only
// volume. A file no answer can help is never asked about: where nothing can be saved the save
// refuses at once and says why; where the position itself can be, the question is about it alone.
#include "demo_program.h"
#include "common/test_util.h"
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// A read-only view at `view` of the folder `source` (a bind mount, made read-only), taken away again
// when the object dies. Needs root: made() says.
class ReadOnlyView {
public:
    ReadOnlyView(const std::string& source, const std::string& view) : view_(view)
    {
        std::filesystem::create_directories(view);
        made_ = ::mount(source.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (made_ && ::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(view.c_str(), MNT_DETACH);
            made_ = false;
        }
    }
    ~ReadOnlyView()
    {
        if (made_) ::umount2(view_.c_str(), MNT_DETACH);
    }
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;
    bool made() const { return made_; }

private:
    std::string view_;
    bool made_ = false;
};

// Starts the program on the demo position with its working folder at work, sets b as a user does,
// presses "save" and waits for the message that ends the press (a "Fehler" box, or the question
// where the position itself can be saved). Returns the
// program's standard error, where its messages are echoed.
std::string save_until_refused(const testutil::ScratchDir& env, const std::string& work, bool refused_at_once)
{
    const int port = free_port();
    EXPECT_GT(port, 0);
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    const ::testing::AssertionResult shown = show_demo_position(p, program_environment(env, work, port), port, screen, &save_x, &save_y);
    EXPECT_TRUE(shown);
    std::string err;
    if (shown) {
        set_b_and_save(screen, save_x, save_y, 160);
        const char* ends = refused_at_once ? "QMessageBox: Fehler" : "QMessageBox: Speichern";
        read_messages_until(p, err, ends, 300);
    }
    p.kill();
    p.waitForFinished(5000);
    return err + p.readAllStandardError().toStdString();
}

const char kChoice[] = "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n";

} // namespace

// The position was adjusted when it was opened (service class 9), so a save would ask before it
// replaces the file; but a file that cannot be replaced whatever the answer is never asked about: a
// position that cannot be saved is refused at once, with its reason, and nothing is written.
TEST(Program, ASaveNoAnswerCanHelpIsRefusedWithItsReasonAndNoQuestion)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only volume needs root to mount";
    enum Where { ProtectedChoice, ChoiceOnReadOnlyVolume, WorkOnReadOnlyVolume };
    struct Case {
        const char* what;
        Where where;
        const char* reason;
    };
    const Case cases[] = {
        {"a write-protected choice file", ProtectedChoice, "schreibgeschützt"},
        {"the choice file on a read-only volume", ChoiceOnReadOnlyVolume, "Datenträger schreibgeschützt"},
        {"the working folder on a read-only volume", WorkOnReadOnlyVolume, "Datenträger schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir env;
        lay_out_demo(env);
        const std::string position = with_field(testutil::read_file(env.file("work/DEMO_01.inp")), "nkl", 9);
        ASSERT_TRUE(testutil::holds_fields(position, {{"nkl", 9}}));
        ASSERT_TRUE(testutil::write_file(env.file("work/DEMO_01.inp"), position));
        std::string work = env.file("work"), refused = env.file("work/DEMO_01.nad");
        std::unique_ptr<ReadOnlyView> view;
        if (c.where == ProtectedChoice) {
            ASSERT_TRUE(testutil::write_file(refused, kChoice));
            ::chmod(refused.c_str(), 0444);
        } else if (c.where == ChoiceOnReadOnlyVolume) {
            std::filesystem::create_directories(env.file("stick"));
            ASSERT_TRUE(testutil::write_file(env.file("stick/DEMO_01.nad"), kChoice));
            view = std::make_unique<ReadOnlyView>(env.file("stick"), env.file("ro"));
            std::filesystem::create_symlink(env.file("ro/DEMO_01.nad"), refused);
        } else {
            ASSERT_TRUE(testutil::write_file(env.file("work/DEMO_01.nad"), kChoice));
            work = env.file("ro");
            refused = env.file("ro/DEMO_01.inp");
            view = std::make_unique<ReadOnlyView>(env.file("work"), work);
        }
        if (view && !view->made()) GTEST_SKIP() << "no read-only bind mount can be made here";
        const std::string choice = testutil::read_file(work + "/DEMO_01.nad");

        const std::string err = save_until_refused(env, work, c.where == WorkOnReadOnlyVolume);
        if (c.where != WorkOnReadOnlyVolume) {
            // The position itself can be saved: the question is about it alone, never about the choice
            // file no answer can help; answered "no" (the program's default), nothing is written.
            for (const std::string& m : messages(err, "Speichern"))
                EXPECT_EQ(m.find("DEMO_01.nad"), std::string::npos) << m;
            EXPECT_EQ(testutil::read_file(work + "/DEMO_01.inp"), position) << err;
            EXPECT_EQ(testutil::read_file(work + "/DEMO_01.nad"), choice);
            continue;
        }
        EXPECT_TRUE(messages(err, "Speichern").empty()) << "no question\n" << err;
        bool named = false;
        for (const std::string& m : messages(err, "Fehler"))
            named = named || (m.find(refused + "\n") != std::string::npos &&
                              m.find("(Grund: " + std::string(c.reason) + ")") != std::string::npos);
        EXPECT_TRUE(named) << "the file refused and the reason\n" << err;
        EXPECT_EQ(testutil::read_file(work + "/DEMO_01.inp"), position) << err;
        EXPECT_EQ(testutil::read_file(work + "/DEMO_01.nad"), choice);
    }
}
