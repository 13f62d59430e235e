// The built program in a fresh copy of the demo environment, driven as a user drives it: keys and
// clicks through the screen the program draws on (Qt's VNC platform, spoken to over its socket).
#pragma once
#include "common/test_util.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace demo {

inline QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/tavo52"); }

// A port nobody listens on now.
inline int free_port()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        ::close(s);
        return 0;
    }
    ::close(s);
    return ntohs(a.sin_port);
}

// The screen's side of the remote frame-buffer protocol (version 3.3, no security, raw pixels).
class Screen {
public:
    ~Screen()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connect_to(int port)
    {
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
    // The whole screen, one 0xRRGGBB a pixel.
    bool grab(std::vector<uint32_t>& pixels)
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
    bool read(size_t n, std::string& out)
    {
        out.assign(n, '\0');
        size_t got = 0;
        while (got < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return false;
            const ssize_t r = ::recv(fd_, &out[got], n - got, 0);
            if (r <= 0) return false;
            got += size_t(r);
        }
        return true;
    }
    void send(const std::string& bytes) { (void)!::write(fd_, bytes.data(), bytes.size()); }
    int fd_ = -1;
    int width_ = 0, height_ = 0;
};

// The save button of the tool bar: the blue of its disk, the rightmost icon drawn in it.
inline bool find_save_button(const std::vector<uint32_t>& pixels, int width, int* x, int* y)
{
    const uint32_t kDiskBlue = 0x2a6fb0;
    int right = -1;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == kDiskBlue) right = std::max(right, int(i % size_t(width)));
    if (right < 0) return false;
    long sx = 0, sy = 0, n = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int px = int(i % size_t(width));
        if (pixels[i] == kDiskBlue && px > right - 24) sx += px, sy += long(i / size_t(width)), ++n;
    }
    *x = int(sx / n);
    *y = int(sy / n);
    return true;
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
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=1600x1200:port=%1").arg(port));
    e.insert(QStringLiteral("TAVO_CALLLOG_ECHO"), QStringLiteral("1"));
    return e;
}

// Starts the built program on the demo position in `e`; a sanitized build checks no leaks of the
// killed program.
inline void start_demo_position(QProcess& p, QProcessEnvironment e)
{
    const QString asan = QString::fromLocal8Bit(qgetenv("ASAN_OPTIONS"));
    e.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(e);
    p.start(program(), {QStringLiteral("DEMO"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
}

// Grabs the screen until the window's tool bar shows its save button, 30 s at most.
inline bool wait_for_save_button(Screen& screen, std::vector<uint32_t>& pixels, int* x, int* y)
{
    for (int tries = 0; tries < 300; ++tries) {
        if (!screen.grab(pixels)) return false;
        if (find_save_button(pixels, screen.width(), x, y)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Starts the demo position in `e` on the VNC screen at `port` and waits until its tool bar shows the
// save button, whose place goes to *save_x, *save_y.
inline ::testing::AssertionResult show_demo_position(QProcess& p, const QProcessEnvironment& e, int port, Screen& screen,
                                                     int* save_x, int* save_y)
{
    start_demo_position(p, e);
    if (!p.waitForStarted(10000)) return ::testing::AssertionFailure() << "the program did not start";
    if (!screen.connect_to(port)) return ::testing::AssertionFailure() << "no screen at port " << port;
    std::vector<uint32_t> pixels;
    if (!wait_for_save_button(screen, pixels, save_x, save_y))
        return ::testing::AssertionFailure() << "the window's tool bar was never drawn";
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

// Reads the program's standard error (its messages, echoed) into err until it holds `part`, at most
// tries × 50 ms, then settle_ms more: whatever else a press says comes in the same burst.
inline void read_messages_until(QProcess& p, std::string& err, const std::string& part, int tries = 600,
                                int settle_ms = 300)
{
    for (int k = 0; k < tries && err.find(part) == std::string::npos; ++k) {
        p.waitForReadyRead(50);
        err += p.readAllStandardError().toStdString();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    err += p.readAllStandardError().toStdString();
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
    if (!screen.connect_to(port)) return ::testing::AssertionFailure() << "no screen at port " << port;
    std::vector<uint32_t> pixels;
    if (!wait_for_save_button(screen, pixels, save_x, save_y))
        return ::testing::AssertionFailure() << "the window's tool bar was never drawn: "
                                             << p.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// Sets b as a user does (the tab bar has the focus at start; six steps on is b) and presses "save".
inline void set_b_and_save(Screen& screen, int save_x, int save_y, int b)
{
    for (int i = 0; i < 6; ++i) screen.key(0xff09);
    screen.key_with_control('a');
    for (const char c : std::to_string(b)) screen.key(uint32_t(c));
    screen.key(0xff0d);
    screen.click(save_x, save_y);
}

} // namespace demo
