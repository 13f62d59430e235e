/*
 * Starts external tools as child processes the way Windows spawn calls would. Backslashes in the
 * program path become slashes, and a trailing ".exe" is dropped when only the bare name is
 * executable. VYKSpawnv waits for the child in mode 0 and returns its pid in mode 2 for
 * CheckVYKProcess to poll; in any other mode a detached thread reaps it. VYKRunToFile waits for
 * the child and sends its output and errors to a file. Starts are written to the call log, and the
 * window functions only log or look for entries in TEMP's ".windows" folder.
 */
#include "platform/env/vyk_process.h"
#include "platform/env/vyk_env.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string slashes(const char* p)
{
    std::string s = p ? p : "";
    // Windows separators become POSIX ones: "tools\a.exe" becomes "tools/a.exe".
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

bool executable(const std::string& p)
{
    struct stat st;
    // Only a regular file with execute permission for this process counts; a folder with its x bit
    // set does not.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The tools are Windows programs by name; here they may stand without the ".exe".
std::string resolve_program(const std::string& path)
{
    if (executable(path)) return path;
    // The length check keeps a bare ".exe" from becoming an empty name. The suffix is compared
    // case-blind: "bin/conv.EXE", where only "bin/conv" is executable, gives "bin/conv".
    if (path.size() > 4) {
        std::string ext = path.substr(path.size() - 4);
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".exe" && executable(path.substr(0, path.size() - 4)))
            return path.substr(0, path.size() - 4);
    }
    return path;
}

} // namespace

std::intptr_t VYKSpawnv(int mode, const char* path, const char* const* argv)
{
    std::string prog = resolve_program(slashes(path));
    std::vector<std::string> args;
    std::string line = "VYKSpawnv: " + std::to_string(mode) + " " + prog;
    if (argv) {
        for (int i = 0; argv[i]; ++i) {
            // argv[0] becomes the resolved program, so the child sees the name actually run; the
            // log line lists only the later arguments.
            args.push_back(i == 0 ? prog : std::string(argv[i]));
            if (i > 0) line += " " + std::string(argv[i]);
        }
    }
    // A null or empty argv still gives the child an argv[0].
    if (args.empty()) args.push_back(prog);
    calllog::add(line);

    std::vector<char*> cargs;
    // The pointers point into args, which must outlive the spawn; posix_spawn takes char* const*,
    // hence data().
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // Flushes every stdio stream, so this process's buffered output is not written after the
    // child's.
    std::fflush(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, prog.c_str(), nullptr, nullptr, cargs.data(), environ) != 0)
        return -1;
    if (mode == 0) {
        int status = 0;
        // The wait is retried when a signal interrupts it; a child ended by a signal gives -1.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Every mode other than 0 and 2 goes on as mode 1 does.
    if (mode == 2) return pid;
    // Nobody asks for the end of a tool started with mode 1: reap it when it ends, so that no
    // finished tool stays behind as a zombie for the rest of the run.
    std::thread([pid] {
        int st = 0;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    }).detach();
    return 0;
}

int CheckVYKProcess(std::intptr_t handle)
{
    // The 0 and -1 that other modes and failed starts return count as finished.
    if (handle <= 0) return 1;
    int status = 0;
    pid_t r = ::waitpid(pid_t(handle), &status, WNOHANG);
    // WNOHANG gives 0 while the child runs. An ended child is reaped here, so a later call's -1
    // still reports 1.
    return r == 0 ? 0 : 1;
}

void ShowVYKProcessWindow(std::intptr_t handle, int how)
{
    calllog::add("ShowVYKProcessWindow: " + std::to_string(handle) + " " + std::to_string(how));
}

int FindVYKWindow(const char* title, int n)
{
    const char* temp = VYKGetEnv("TEMP");
    if (!title || !temp) return 0;
    // At most n bytes of title are used. An n of 0 or below gives an empty prefix, which matches
    // any entry not beginning with a dot.
    std::string bytes(title, strnlen(title, n > 0 ? size_t(n) : 0));
    std::string prefix = codepage::cp1252_to_utf8(bytes);
    DIR* d = ::opendir((std::string(temp) + "/.windows").c_str());
    if (!d) return 0;
    int found = 0;
    while (dirent* e = ::readdir(d)) {
        // A prefix match: the title "Report" finds "Report - data". Names beginning with a dot,
        // "." and ".." among them, never count.
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 && e->d_name[0] != '.') {
            found = 1;
            break;
        }
    }
    ::closedir(d);
    return found;
}

void VYKSleep(int ms)
{
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int VYKRunToFile(const char* path, const char* const* argv, const char* output)
{
    // Returns -1 before anything is logged when the program or the output file is missing.
    if (!path || !output) return -1;
    std::string prog = resolve_program(slashes(path));
    std::vector<std::string> args;
    std::string line = "VYKRunToFile: " + prog;
    if (argv) {
        for (int i = 0; argv[i]; ++i) {
            args.push_back(i == 0 ? prog : std::string(argv[i]));
            if (i > 0) line += " " + std::string(argv[i]);
        }
    }
    if (args.empty()) args.push_back(prog);
    line += " > " + std::string(output);
    calllog::add(line);
    // A link at the output's name that another user could have put there would have the tool write wherever
    // that user points it: the same rule as every save's.
    if (!foreign_link_refusal(output).empty()) {
        calllog::add("VYKRunToFile: a link another user could have put at " + std::string(output) + ", not written through");
        return -1;
    }

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
    // The child reads from /dev/null, and its stdout creates or truncates output with mode 0644.
    // stderr then duplicates fd 1, so both go to the file. ok stays 0 if any action could not be
    // added.
    int ok = ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
             ::posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0 &&
             ::posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0;
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = 0;
    if (ok) ok = ::posix_spawn(&pid, prog.c_str(), &actions, nullptr, cargs.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    if (!ok) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
