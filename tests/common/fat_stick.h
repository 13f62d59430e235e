// FAT and exFAT sticks for tests. A FAT stick: an image file made with mkfs.vfat and mounted read-write with fusefat, which
// takes new files and renames but refuses hard links, permission changes and truncation. Where the
// machine has no FUSE (or the tools are missing) it says why and is not mounted.
#pragma once
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>

namespace testutil {

const long kFuseMagic = 0x65735546;

// Runs a tool to its end, 30 s at most; true when it ended with 0.
inline bool run_tool(const QString& tool, const QStringList& arguments, std::string* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, arguments);
    const bool ended = p.waitForStarted(10000) && p.waitForFinished(30000);
    if (output) *output = p.readAll().toStdString();
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline QString find_tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// A volume mounted through FUSE in the folder "stick" of env while it lives; where it cannot be
// mounted, why_not() says why.
class FuseStick {
public:
    FuseStick(const FuseStick&) = delete;
    FuseStick& operator=(const FuseStick&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    // Unmounted, as a stick pulled out, and mounted again with the same options, as plugged in again: what it
    // holds stays, its device number and inodes are given anew.
    void unplug() { unmount(); }
    virtual bool plug_in()
    {
        mount(tool_, options_, source_, name_);
        return mounted_;
    }
    std::string file(const std::string& name) const { return folder_ + "/" + name; }

protected:
    explicit FuseStick(const ScratchDir& env) : folder_(env.file("stick")) {}
    virtual ~FuseStick() { unmount(); }

    // False with the reason where a tool is missing or the machine has no FUSE.
    bool tools_there(std::initializer_list<QString> tools, const char* names)
    {
        for (const QString& t : tools)
            if (t.isEmpty()) {
                why_not_ = std::string(names) + " is not installed (scripts/setup.sh installs them)";
                return false;
            }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_not_ = "this machine has no FUSE (/dev/fuse cannot be opened)";
            return false;
        }
        return true;
    }
    // Mounts the image or device on the folder with the tool and sees a FUSE volume there.
    void mount(const QString& tool, QStringList options, const std::string& source, const char* name)
    {
        tool_ = tool;
        options_ = options;
        source_ = source;
        name_ = name;
        std::filesystem::create_directory(folder_);
        std::string out;
        options << QString::fromStdString(source) << QString::fromStdString(folder_);
        if (!run_tool(tool, options, &out)) {
            why_not_ = std::string(name) + " cannot mount here (no FUSE for this user?): " + out;
            return;
        }
        struct statfs fs;
        mounted_ = ::statfs(folder_.c_str(), &fs) == 0 && fs.f_type == kFuseMagic;
        if (!mounted_) why_not_ = std::string(name) + " ended without a mounted volume: " + out;
    }
    void unmount()
    {
        if (mounted_ && !run_tool(find_tool("fusermount"), {"-u", QString::fromStdString(folder_)}))
            run_tool(QStringLiteral("umount"), {"-l", QString::fromStdString(folder_)});
        mounted_ = false;
    }

    std::string why_not_;

private:
    std::string folder_;
    bool mounted_ = false;
    QString tool_;
    QStringList options_;
    std::string source_;
    const char* name_ = "";
};

// fusefat's options for a stick root mounts for every user: each may write, every file shows mode 0777.
const char kFatForAllUsers[] = "allow_other,umask=000";

// A FAT stick: an image file of size bytes, mkfs.vfat, fusefat rw with the mount's own options (as
// kFatForAllUsers, or umask and owner) where given.
class FatStick : public FuseStick {
public:
    explicit FatStick(const ScratchDir& env, const QString& options = {}, off_t size = 32 << 20) : FuseStick(env)
    {
        const QString mkfs = find_tool("mkfs.vfat"), fusefat = find_tool("fusefat");
        if (!tools_there({mkfs, fusefat}, "mkfs.vfat or fusefat")) return;
        const std::string image = env.file("stick.img");
        std::string out;
        if (::truncate(image.c_str(), 0) != 0 && !testutil::write_file(image, "")) return;
        if (::truncate(image.c_str(), size) != 0 || !run_tool(mkfs, {QString::fromStdString(image)}, &out)) {
            why_not_ = "mkfs.vfat failed: " + out;
            return;
        }
        mount(fusefat, {"-o", options.isEmpty() ? QStringLiteral("rw+") : "rw+," + options}, image, "fusefat");
    }
};

// An exFAT stick: an image file, mkfs.exfat, a loop device (exfat-fuse needs a block device),
// mount.exfat-fuse. It refuses hard links and takes a permission change without keeping it (every
// file shows the mount's mode).
class ExfatStick : public FuseStick {
public:
    // options: the mount's own, as "-o uid=1,gid=1,umask=022" gives a stick mounted for one user.
    explicit ExfatStick(const ScratchDir& env, const QStringList& options = {}) : FuseStick(env)
    {
        const QString mkfs = find_tool("mkfs.exfat"), mount_tool = find_tool("mount.exfat-fuse"),
                      losetup = find_tool("losetup");
        if (!tools_there({mkfs, mount_tool, losetup}, "mkfs.exfat, mount.exfat-fuse or losetup")) return;
        const std::string image = env.file("stick.img");
        std::string out;
        if (!testutil::write_file(image, "") || ::truncate(image.c_str(), 32 << 20) != 0 ||
            !run_tool(mkfs, {QString::fromStdString(image)}, &out)) {
            why_not_ = "mkfs.exfat failed: " + out;
            return;
        }
        if (!run_tool(losetup, {"-f", "--show", QString::fromStdString(image)}, &out) || out.rfind("/dev/", 0) != 0) {
            why_not_ = "no loop device for the image (losetup -f --show): " + out;
            return;
        }
        loop_ = out.substr(0, out.find('\n'));
        image_ = image;
        options_ = options;
        mount(mount_tool, options, loop_, "mount.exfat-fuse");
    }
    // The volume is let go before its loop device.
    ~ExfatStick() override
    {
        unmount();
        if (!loop_.empty()) run_tool(find_tool("losetup"), {"-d", QString::fromStdString(loop_)});
    }
    // Plugged in again through another loop device (a new device number), the old one let go after.
    bool plug_in() override
    {
        const QString losetup = find_tool("losetup");
        std::string out;
        if (!run_tool(losetup, {"-f", "--show", QString::fromStdString(image_)}, &out) || out.rfind("/dev/", 0) != 0) {
            why_not_ = "no loop device for the image (losetup -f --show): " + out;
            return false;
        }
        const std::string old = loop_;
        loop_ = out.substr(0, out.find('\n'));
        mount(find_tool("mount.exfat-fuse"), options_, loop_, "mount.exfat-fuse");
        run_tool(losetup, {"-d", QString::fromStdString(old)});
        return mounted();
    }

private:
    std::string loop_, image_;
    QStringList options_;
};

} // namespace testutil
