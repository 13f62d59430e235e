// The built program on the demo position, drawn on the VNC screen, as the user sees it: run by this
// user or by a second one (user nobody, through setpriv), its questions shown or answered by itself.
#pragma once
#include "demo_program.h"
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

class RunningProgram {
public:
    RunningProgram(const testutil::ScratchDir& env, const std::string& work, bool shows_questions = false,
                   bool second_user = false)
    {
        const int port = demo::free_port();
        EXPECT_GT(port, 0);
        QProcessEnvironment e = demo::program_environment(env, work, port);
        // A display name makes the program show its questions (on the VNC screen) instead of answering them.
        if (shows_questions) e.insert(QStringLiteral("DISPLAY"), QStringLiteral(":tavo-vnc"));
        if (!second_user) {
            shown_ = demo::show_demo_position(p_, e, port, screen_, &save_x_, &save_y_);
            return;
        }
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            shown_ = ::testing::AssertionFailure() << "setpriv (util-linux) is not installed";
            return;
        }
        // The second user's home: a folder it may write in, so that nothing of its own goes elsewhere.
        e.insert(QStringLiteral("HOME"), QString::fromStdString(env.file("TEMP")));
        p_.setProcessEnvironment(e);
        p_.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", demo::program(), "DEMO", "0", "1", "0"});
        std::vector<uint32_t> pixels;
        if (!p_.waitForStarted(10000)) shown_ = ::testing::AssertionFailure() << "the program did not start";
        else if (!screen_.connect_to(port, p_.processId())) shown_ = ::testing::AssertionFailure() << "no screen at port " << port;
        else if (!demo::wait_for_save_button(screen_, pixels, &save_x_, &save_y_, p_.processId()))
            shown_ = ::testing::AssertionFailure() << "the window's save button was never drawn: "
                                                   << demo::save_button_missing(screen_, pixels) << "\n"
                                                   << p_.readAllStandardError().toStdString();
        else shown_ = ::testing::AssertionSuccess();
    }
    ~RunningProgram()
    {
        p_.kill();
        p_.waitForFinished(5000);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    const ::testing::AssertionResult& shown() const { return shown_; }
    qint64 pid() const { return p_.processId(); }
    demo::Screen& screen() { return screen_; }
    // Where the tool bar's "save" button is drawn (click_button finds the others).
    int save_x() const { return save_x_; }
    int save_y() const { return save_y_; }
    // Clicks the tool-bar button of `action` (an object name of the form) where the form puts it.
    ::testing::AssertionResult click_button(const std::string& action) { return demo::click_button(screen_, action); }
    // Presses a key as the user does.
    void press(uint32_t key) { screen_.key(key); }
    // The key read_until answers a box with: Enter (its default button) unless set otherwise.
    void answer_with(uint32_t key) { answer_key_ = key; }
    // With TAVO_KEEP_SHOT set, the screen as the user sees it now, for a look at the picture.
    void keep_shot(const std::string& name)
    {
        const char* keep = std::getenv("TAVO_KEEP_SHOT");
        std::vector<uint32_t> pixels;
        if (!keep || !screen_.grab(pixels)) return;
        const int height = int(pixels.size() / size_t(screen_.width()));
        QImage shot(screen_.width(), height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < screen_.width(); ++x) shot.setPixel(x, y, pixels[size_t(y) * screen_.width() + x]);
        shot.save(QString::fromLocal8Bit(keep) + "_" + QString::fromStdString(name) + ".png");
    }

    // Sets b as a user does and presses "save".
    void set_b_and_save(int b)
    {
        demo::set_b_and_save(screen_, save_x_, save_y_, b);
    }
    // Reads the program's standard error (its messages, echoed) until it holds `part`, or until the
    // program has been still (said nothing, done no work) for ms.
    const std::string& read_until(const std::string& part, int ms)
    {
        return read_until([&](const std::string& err) { return err.find(part) != std::string::npos; }, ms, false);
    }
    // The same until done() holds for it; where `answer` is set, each message box shown meanwhile is
    // answered with Enter (but for a "Fehler" box where `answer_errors` is not set: it stays to be seen).
    // A busy machine slows the program, never ends the wait: it ends where the program is still.
    const std::string& read_until(const std::function<bool(const std::string&)>& done, int ms, bool answer,
                                  bool answer_errors = true)
    {
        const auto count_boxes = [&] {
            size_t n = 0;
            for (size_t at = err_.find("QMessageBox: "); at != std::string::npos; at = err_.find("QMessageBox: ", at + 1))
                n += answer_errors || err_.compare(at, 21, "QMessageBox: Fehler: ") != 0;
            return n;
        };
        size_t boxes = count_boxes();
        auto pressed = std::chrono::steady_clock::now();
        const auto said = [&] {
            const size_t before = err_.size();
            p_.waitForReadyRead(10);
            err_ += p_.readAllStandardError().toStdString();
            for (; answer && boxes < count_boxes(); ++boxes) {
                // The box is logged as it opens: a moment for it to take the keys.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                screen_.key(answer_key_);
                pressed = std::chrono::steady_clock::now();
            }
            // A slow machine may have shown the box after the key came: pressed again (in the window
            // itself Enter only takes the value typed).
            if (answer && boxes > 0 && std::chrono::steady_clock::now() - pressed > std::chrono::milliseconds(2000)) {
                screen_.key(answer_key_);
                pressed = std::chrono::steady_clock::now();
            }
            return err_.size() != before;
        };
        demo::wait_while_at_work(p_.processId(), [&] { return done(err_); }, ms, said, &did_);
        // Whatever else the press says comes while the program is at work; no key is pressed meanwhile.
        demo::wait_while_at_work(p_.processId(), [] { return false; }, 300, demo::said_into(p_, err_));
        return err_;
    }
    // What the program did in the last wait of read_until, for a failure's message.
    const std::string& did() const { return did_; }

private:
    QProcess p_;
    demo::Screen screen_;
    int save_x_ = 0, save_y_ = 0;
    uint32_t answer_key_ = 0xff0d;
    ::testing::AssertionResult shown_ = ::testing::AssertionFailure();
    std::string err_, did_;
};

// The demo laid out in env and saved once by the program (b 160) in its working folder, which writes the
// fonts file DRAM/tavo52_fonts; a failure says what did not come.
inline ::testing::AssertionResult demo_saved_once(const testutil::ScratchDir& env)
{
    demo::lay_out_demo(env);
    const std::string fonts = env.file("DRAM/tavo52_fonts");
    RunningProgram program(env, env.file("work"));
    if (!program.shown()) return program.shown();
    program.set_b_and_save(160);
    if (!demo::wait_for([&] { return testutil::read_file(fonts).find("Font=") != std::string::npos; }))
        return ::testing::AssertionFailure() << "the first save wrote no fonts file";
    return ::testing::AssertionSuccess();
}
