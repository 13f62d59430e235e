// The built program in a fresh copy of the demo environment, driven as a user drives it: keys and
// clicks through the screen the program draws on (Qt's VNC platform, spoken to over its socket), on a
// screen the window fits on, its buttons found where the form puts them.
#pragma once
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace demo {

inline QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/tavo52"); }

// A port nobody listens on, kept for the program this run starts on it: the socket that found it stays
// bound (not listening) to the run's end, so that no other test's search for a port, nor a connection's own
// end, takes it before the program listens there (allowed beside it: both sockets reuse the address). A
// port found and let go would be found again by a test beside, whose program then fails to listen and whose
// keys land in the first one's window.
inline int free_port()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s < 0 || ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (s >= 0) ::close(s);
        return 0;
    }
    return ntohs(a.sin_port);   // s stays open: the reservation
}

// The screen's side of the remote frame-buffer protocol (version 3.3, no security, raw pixels).
class Screen {
public:
    ~Screen()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // pid: the program that draws the screen, which the screen's answers wait for while it is at work (its
    // window is built before it answers a first grab, which takes long on a busy machine); 0: at most 10 s.
    bool connect_to(int port, qint64 pid = 0)
    {
        pid_ = pid;
        for (int tries = 0; tries < 200; ++tries) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(uint16_t(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) break;
            ::close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (fd_ < 0) return false;
        std::string b;
        if (!read(12, b)) return false;
        send("RFB 003.003\n");
        if (!read(4, b)) return false;
        send(std::string(1, '\1'));   // shared
        if (!read(24, b)) return false;
        width_ = (uint8_t(b[0]) << 8) | uint8_t(b[1]);
        height_ = (uint8_t(b[2]) << 8) | uint8_t(b[3]);
        const uint32_t name = (uint32_t(uint8_t(b[20])) << 24) | (uint8_t(b[21]) << 16) | (uint8_t(b[22]) << 8) | uint8_t(b[23]);
        if (!read(name, b)) return false;
        // 32 bits a pixel, blue in the lowest byte; raw encoding only.
        send(std::string("\0\0\0\0\x20\x18\0\1\0\xff\0\xff\0\xff\x10\x08\0\0\0\0", 20));
        send(std::string("\2\0\0\1\0\0\0\0", 8));
        return true;
    }
    // The whole screen, one 0xRRGGBB a pixel; none where the program answered no grab.
    bool grab(std::vector<uint32_t>& pixels)
    {
        if (grab_into(pixels)) return true;
        pixels.clear();
        return false;
    }
    bool grab_into(std::vector<uint32_t>& pixels)
    {
        pixels.assign(size_t(width_) * height_, 0);
        std::string req("\3\0\0\0\0\0", 6);
        req += char(width_ >> 8);
        req += char(width_ & 0xff);
        req += char(height_ >> 8);
        req += char(height_ & 0xff);
        send(req);
        std::string b;
        for (;;) {
            if (!read(1, b)) return false;
            if (b[0] == 0) break;
            if (b[0] == 2) continue;
            return false;
        }
        if (!read(3, b)) return false;
        const int rects = (uint8_t(b[1]) << 8) | uint8_t(b[2]);
        for (int r = 0; r < rects; ++r) {
            if (!read(12, b)) return false;
            const int x = (uint8_t(b[0]) << 8) | uint8_t(b[1]), y = (uint8_t(b[2]) << 8) | uint8_t(b[3]);
            const int w = (uint8_t(b[4]) << 8) | uint8_t(b[5]), h = (uint8_t(b[6]) << 8) | uint8_t(b[7]);
            std::string data;
            if (!read(size_t(w) * h * 4, data)) return false;
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data()) + (size_t(row) * w + col) * 4;
                    pixels[size_t(y + row) * width_ + x + col] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                }
        }
        return true;
    }
    void key(uint32_t sym)
    {
        for (const char down : {'\1', '\0'}) {
            std::string k("\4", 1);
            k += down;
            k += std::string(2, '\0');
            for (int shift = 24; shift >= 0; shift -= 8) k += char((sym >> shift) & 0xff);
            send(k);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void key_with_control(uint32_t sym)
    {
        const uint32_t control = 0xffe3;
        std::string down("\4\1\0\0", 4), up("\4\0\0\0", 4);
        for (int shift = 24; shift >= 0; shift -= 8) down += char((control >> shift) & 0xff), up += char((control >> shift) & 0xff);
        send(down);
        key(sym);
        send(up);
    }
    void click(int x, int y)
    {
        for (const char buttons : {'\0', '\1', '\0'}) {
            std::string m("\5", 1);
            m += buttons;
            m += char(x >> 8);
            m += char(x & 0xff);
            m += char(y >> 8);
            m += char(y & 0xff);
            send(m);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    int width() const { return width_; }

private:
    bool read(size_t n, std::string& out);
    void send(const std::string& bytes) { (void)!::write(fd_, bytes.data(), bytes.size()); }
    int fd_ = -1;
    qint64 pid_ = 0;
    int width_ = 0, height_ = 0;
};

// What the form says of the window (test_app_form_steps.cpp reads it on a window of this process built
// as the program builds it): its size, and the middle of each tool-bar action's button, by the action's
// object name, from the window's top right corner (the tool bar runs right to left).
struct FormPlaces {
    int width = 0, height = 0;
    std::map<std::string, std::pair<int, int>> buttons;   // from the right edge, from the top
};
const FormPlaces& form_places();

// The action of the tool bar's "save" button.
constexpr const char* kSaveAction = "actionDaten_sichern";

// A screen the window fits on, whatever a field added to a row makes of its width: the window opens with
// its top left corner about the middle of the screen (centred at the form's first size), so twice its
// size leaves it room on the right.
inline std::pair<int, int> screen_size()
{
    const FormPlaces& form = form_places();
    return {std::max(1600, 2 * form.width + 200), std::max(1200, 2 * form.height + 200)};
}

// The program's window on the screen: the first row that shows something wider than a cursor, which is
// the window's top edge (the screen is black where no window is), from left to right.
struct WindowOnScreen {
    int left = -1, right = -1, top = -1;
};
inline WindowOnScreen window_on_screen(const std::vector<uint32_t>& pixels, int width)
{
    const int kWiderThanACursor = 200;
    WindowOnScreen w;
    if (width <= 0) return w;
    for (size_t row = 0; row * size_t(width) < pixels.size(); ++row) {
        const uint32_t* line = pixels.data() + row * size_t(width);
        int from = -1;
        for (int x = 0; x <= width; ++x) {
            const bool drawn = x < width && line[x] != 0;
            if (drawn && from < 0) from = x;
            if (!drawn && from >= 0) {
                if (x - from >= kWiderThanACursor) return {from, x - 1, int(row)};
                from = -1;
            }
        }
    }
    return w;
}

// The middle of the tool-bar button of `action` (an object name of the form) on the screen: where the
// form puts it in the window, from the window's place on the screen. False where the window is not
// drawn, where it runs past the screen's right edge (the form's button could lie off it) or where the
// form has no such button; *why says which.
inline bool find_button(const std::vector<uint32_t>& pixels, int width, const std::string& action, int* x, int* y,
                        std::string* why = nullptr)
{
    std::string reason;
    const FormPlaces& form = form_places();
    const auto button = form.buttons.find(action);
    const WindowOnScreen w = window_on_screen(pixels, width);
    if (button == form.buttons.end()) reason = "the form's tool bar has no button of " + action;
    else if (w.top < 0) reason = "the window is not drawn";
    else if (w.right >= width - 1) reason = "the window runs past the screen's right edge";
    if (why) *why = reason;
    if (!reason.empty()) return false;
    *x = w.right + 1 - button->second.first;
    *y = w.top + button->second.second;
    return true;
}

// The save button of the tool bar, found as find_button finds it.
inline bool find_save_button(const std::vector<uint32_t>& pixels, int width, int* x, int* y)
{
    return find_button(pixels, width, kSaveAction, x, y);
}

// The sanitizer's options for a program the tests start (a sanitized build), after `given`: no leak check
// of a program that is killed, and fresh memory left as it comes. Qt's VNC screen never clears its
// frame buffer, and the sanitizer fills a new block's first 4 KiB: a line across the screen's top that
// window_on_screen would take for the window.
inline QString program_sanitizer_options(const QString& given)
{
    return given + (given.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0:max_malloc_fill_size=0");
}

// The environment of the program on Qt's VNC screen at port: the folders of the demo environment env,
// the working folder work, no display (it answers its questions itself) and its messages echoed.
inline QProcessEnvironment program_environment(const testutil::ScratchDir& env, const std::string& work, int port)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const char* key : {"EXEC", "DATA", "DRAM", "TEMP"})
        e.insert(QString::fromLatin1(key), QString::fromStdString(env.file(key)));
    e.insert(QStringLiteral("_VYK_CWD_"), QString::fromStdString(work));
    // The screen's size in millimetres makes it one of 96 dots an inch, as the form is drawn on a usual
    // screen: without it the VNC screen keeps one size in millimetres, and a screen of more pixels draws
    // larger letters and a window larger than the screen.
    const auto [screen_width, screen_height] = screen_size();
    const auto mm = [](int pixels) { return QString::number(pixels * 25.4 / 96.0, 'f', 2); };
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=%1x%2:mmsize=%3x%4:port=%5")
                                                    .arg(screen_width)
                                                    .arg(screen_height)
                                                    .arg(mm(screen_width), mm(screen_height))
                                                    .arg(port));
    e.insert(QStringLiteral("TAVO_CALLLOG_ECHO"), QStringLiteral("1"));
    e.insert(QStringLiteral("ASAN_OPTIONS"), program_sanitizer_options(e.value(QStringLiteral("ASAN_OPTIONS"))));
    return e;
}

// Starts the built program on the demo position in `e`; a sanitized build checks no leaks of the
// killed program.
inline void start_demo_position(QProcess& p, QProcessEnvironment e)
{
    e.insert(QStringLiteral("ASAN_OPTIONS"), program_sanitizer_options(e.value(QStringLiteral("ASAN_OPTIONS"))));
    p.setProcessEnvironment(e);
    p.start(program(), {QStringLiteral("DEMO"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
}

// Whether a program is at work, as the system sees it: the processor time it used (in clock ticks) and
// whether it waits for the disk. A program that used no more than an idle window's cursor costs and
// waited for no disk in a while has done what it was going to do; a busy machine only slows it.
class Activity {
public:
    explicit Activity(qint64 pid) : pid_(pid), since_(std::chrono::steady_clock::now()) { look(); }
    // Looks at the program now; `said` whether it said something since the last look.
    void look(bool said = false)
    {
        const auto now = std::chrono::steady_clock::now();
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat;
        std::getline(in, stat);
        const size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos) {
            state_ = 'X';   // ended
            return;
        }
        std::istringstream fields(stat.substr(name_end + 2));
        std::string skip;
        fields >> state_;
        for (int i = 0; i < 10; ++i) fields >> skip;   // from the parent's id to the children's major faults
        unsigned long long user = 0, system = 0;
        fields >> user >> system;
        ticks_ = user + system;
        if (said || state_ == 'D' || ticks_ >= ticks_then_ + kWorkTicks) still_since_ = now;
        if (now - since_ >= std::chrono::seconds(1) || still_since_ == now) ticks_then_ = ticks_, since_ = now;
    }
    bool ended() const { return state_ == 'X' || state_ == 'Z'; }
    // How long the program has been still.
    std::chrono::milliseconds still() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - still_since_);
    }
    // What the program did, for a failure's message.
    std::string said() const
    {
        std::ostringstream out;
        out << "the program (pid " << pid_ << ") " << (ended() ? "ended" : "is in state " + std::string(1, state_))
            << ", after " << double(ticks_) / double(::sysconf(_SC_CLK_TCK)) << " s of processor time, still for "
            << still().count() << " ms";
        return out.str();
    }

private:
    // More processor time than this in a second (in ticks of 10 ms) is work: an idle window's blinking
    // cursor costs less.
    static constexpr unsigned long long kWorkTicks = 3;
    qint64 pid_;
    char state_ = '?';
    unsigned long long ticks_ = 0, ticks_then_ = 0;
    std::chrono::steady_clock::time_point since_, still_since_ = std::chrono::steady_clock::now();
};

// Reads n bytes of the screen's answer: as long as they take while the program drawing the screen is at
// work (a busy machine only slows it), until it ended or has been still for 10 s.
inline bool Screen::read(size_t n, std::string& out)
{
    const auto kStill = std::chrono::seconds(10);
    out.assign(n, '\0');
    size_t got = 0;
    while (got < n) {
        pollfd p{fd_, POLLIN, 0};
        int ready = 0;
        if (pid_ <= 0) {
            ready = ::poll(&p, 1, int(std::chrono::milliseconds(kStill).count()));
        } else {
            Activity activity(pid_);
            while ((ready = ::poll(&p, 1, 100)) == 0) {
                activity.look();
                if (activity.ended() || activity.still() >= kStill) break;
            }
        }
        if (ready <= 0) return false;
        const ssize_t r = ::recv(fd_, &out[got], n - got, 0);
        if (r <= 0) return false;
        got += size_t(r);
    }
    return true;
}

// Waits until done() holds, the program `pid` ended, or it has been still (said nothing, used little
// processor time, waited for no disk) for still_ms. `said` tells whether it said something since it
// was last asked. Under a busy machine the program keeps working, only slower: the wait is for what the
// program does, never for a time. Returns done(); *what gets what the program did where given.
inline bool wait_while_at_work(qint64 pid, const std::function<bool()>& done, int still_ms,
                               const std::function<bool()>& said = [] { return false; }, std::string* what = nullptr)
{
    Activity activity(pid);
    // Past this the program works at something that never ends: named as such.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(still_ms, 1000)) * 8;
    bool held = done();
    while (!held && !activity.ended() && activity.still() < std::chrono::milliseconds(still_ms) &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        activity.look(said());
        held = done();
    }
    if (what) *what = activity.said();
    return held;
}

// Grabs the screen until the window shows its save button where the form puts it, at the same place on
// two grabs in a row (a window that still settles its size is not yet there), while the program `pid`
// is at its start (still for no longer than 30 s; without a pid, 30 s at most).
inline bool wait_for_save_button(Screen& screen, std::vector<uint32_t>& pixels, int* x, int* y, qint64 pid = 0)
{
    bool grabbed = true, found = false;
    int last_x = -1, last_y = -1;
    std::string last_why;
    const auto there = [&] {
        grabbed = grabbed && screen.grab(pixels);
        int bx = 0, by = 0;
        std::string why;
        if (!grabbed) return true;
        if (!find_button(pixels, screen.width(), kSaveAction, &bx, &by, &why)) {
            // A window drawn the same way twice that shows no button (it runs past the screen) stays so.
            const bool settled = why == last_why && why != "the window is not drawn";
            last_why = why;
            return settled;
        }
        found = bx == last_x && by == last_y;
        last_x = bx, last_y = by;
        if (found) *x = bx, *y = by;
        return found;
    };
    if (pid > 0) return wait_while_at_work(pid, there, 30000) && grabbed && found;
    for (int tries = 0; tries < 300; ++tries) {
        if (there()) return grabbed && found;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Why the last screen grabbed shows no save button, for a failure's message.
inline std::string save_button_missing(const Screen& screen, const std::vector<uint32_t>& pixels)
{
    if (pixels.empty()) return "the screen could not be read (the program answered no grab)";
    int x = 0, y = 0;
    std::string why;
    find_button(pixels, screen.width(), kSaveAction, &x, &y, &why);
    return why.empty() ? "it moved until the program was still" : why;
}

// Clicks the tool-bar button of `action` where the form puts it in the window the screen shows now.
inline ::testing::AssertionResult click_button(Screen& screen, const std::string& action)
{
    std::vector<uint32_t> pixels;
    int x = 0, y = 0;
    std::string why;
    if (!screen.grab(pixels)) return ::testing::AssertionFailure() << "the screen could not be read";
    if (!find_button(pixels, screen.width(), action, &x, &y, &why))
        return ::testing::AssertionFailure() << "no button of " << action << ": " << why;
    screen.click(x, y);
    return ::testing::AssertionSuccess();
}

// Starts the demo position in `e` on the VNC screen at `port` and waits until its tool bar shows the
// save button, whose place goes to *save_x, *save_y.
inline ::testing::AssertionResult show_demo_position(QProcess& p, const QProcessEnvironment& e, int port, Screen& screen,
                                                     int* save_x, int* save_y)
{
    start_demo_position(p, e);
    if (!p.waitForStarted(10000)) return ::testing::AssertionFailure() << "the program did not start";
    if (!screen.connect_to(port, p.processId())) return ::testing::AssertionFailure() << "no screen at port " << port;
    std::vector<uint32_t> pixels;
    if (!wait_for_save_button(screen, pixels, save_x, save_y, p.processId()))
        return ::testing::AssertionFailure() << "the window's save button was never drawn: " << save_button_missing(screen, pixels);
    return ::testing::AssertionSuccess();
}

// The program draws on Qt's VNC platform, which the tests speak to.
inline bool vnc_platform_there()
{
    return QFileInfo::exists(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqvnc.so"));
}

// A copy of the demo environment as scripts/demo.sh lays it out.
inline void lay_out_demo(const testutil::ScratchDir& env)
{
    const std::string source = std::string(TAVO_SOURCE_DATA_DIR) + "/..";
    std::filesystem::copy(source + "/demo", env.path(), std::filesystem::copy_options::recursive);
    QProcess install;
    install.start(QStringLiteral("bash"), {QString::fromStdString(source + "/scripts/install-data.sh"), QString::fromStdString(env.path())});
    ASSERT_TRUE(install.waitForFinished(20000));
    ASSERT_EQ(install.exitCode(), 0);
}

// What the program says on its standard error (its messages, echoed), read into err for wait_while_at_work:
// true when it said something since it was last asked.
inline std::function<bool()> said_into(QProcess& p, std::string& err)
{
    return [&p, &err] {
        const size_t before = err.size();
        p.waitForReadyRead(10);
        err += p.readAllStandardError().toStdString();
        return err.size() != before;
    };
}

// Reads the program's standard error into err until done() holds, or until the program has been still
// (said nothing, done no work) for tries × 50 ms; then until it has been still for settle_ms: whatever else
// a press says comes while it is at work.
inline void read_messages_until(QProcess& p, std::string& err, const std::function<bool()>& done, int tries,
                                int settle_ms)
{
    const std::function<bool()> read = said_into(p, err);
    if (tries > 0) wait_while_at_work(p.processId(), done, tries * 50, read);
    if (settle_ms > 0) wait_while_at_work(p.processId(), [] { return false; }, settle_ms, read);
    err += p.readAllStandardError().toStdString();
}

// The same until err holds `part`.
inline void read_messages_until(QProcess& p, std::string& err, const std::string& part, int tries = 600,
                                int settle_ms = 300)
{
    read_messages_until(p, err, [&] { return err.find(part) != std::string::npos; }, tries, settle_ms);
}

// The messages of one title the program showed (echoed on its standard error, a line "calllog: ..."
// each), each whole.
inline std::vector<std::string> messages(const std::string& err, const std::string& title)
{
    std::vector<std::string> found;
    const std::string start = "QMessageBox: " + title + ": ";
    for (size_t at = err.find(start); at != std::string::npos; at = err.find(start, at + 1)) {
        const size_t end = err.find("\ncalllog: ", at);
        found.push_back(err.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return found;
}

// Runs a command as another user (setpriv with `as`: its --reuid, --regid and group options) to its end;
// true when it ended with 0.
inline bool run_as(const QStringList& as, const QStringList& command)
{
    QProcess p;
    p.start(QStringLiteral("setpriv"), as + command);
    return p.waitForStarted(10000) && p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}

// Starts the built program on the demo position in `e` as another user (setpriv with `as`) on the VNC
// screen at `port` and waits until its tool bar shows the save button.
inline ::testing::AssertionResult show_demo_position_as(QProcess& p, const QStringList& as, QProcessEnvironment e,
                                                        int port, Screen& screen, int* save_x, int* save_y)
{
    p.setProcessEnvironment(e);
    p.start(QStringLiteral("setpriv"), as + QStringList{program(), "DEMO", "0", "1", "0"});
    if (!p.waitForStarted(10000)) return ::testing::AssertionFailure() << "the program did not start";
    if (!screen.connect_to(port, p.processId())) return ::testing::AssertionFailure() << "no screen at port " << port;
    std::vector<uint32_t> pixels;
    if (!wait_for_save_button(screen, pixels, save_x, save_y, p.processId()))
        return ::testing::AssertionFailure() << "the window's save button was never drawn: " << save_button_missing(screen, pixels)
                                             << "\n" << p.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// How many presses of Tab take the focus of the program's window from where it stands at start to the
// widget the declaration names for `member` (test_app_form_steps.cpp counts them on the form itself).
int tab_steps_to(const char* member);

// Types `value` into the field of `member` as a user does at the window's start: Tab to it, everything
// in it selected and typed over, Enter.
inline void type_into_field(Screen& screen, const char* member, const std::string& value)
{
    for (int i = tab_steps_to(member); i > 0; --i) screen.key(0xff09);
    screen.key_with_control('a');
    for (const char c : value) screen.key(uint32_t(c));
    screen.key(0xff0d);
}

// Sets b as a user does and presses "save".
inline void set_b_and_save(Screen& screen, int save_x, int save_y, int b)
{
    type_into_field(screen, "b", std::to_string(b));
    screen.click(save_x, save_y);
}

// The position file as another program changed it (common/position_lines.h).
using testutil::with_field;

// Waits up to 15 s for done() to hold.
inline bool wait_for(const std::function<bool()>& done)
{
    for (int tries = 0; tries < 300; ++tries) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

} // namespace demo
