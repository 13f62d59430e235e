// Runs a piece of a test in a forked child and kills it at the entry of its n-th call that changes the file
// system: every call that makes, opens for writing, writes, names, removes, gives a mode, an owner or a time,
// locks, or syncs or closes a file opened for writing. A call that only reads (an open for reading, a write
// into a pipe, a close or sync of a file opened for reading, an fcntl that takes no lock) changes nothing a
// kill can leave: a kill before it leaves what a kill before the next changing call leaves, so killing at each
// changing call in turn, and letting the last run end, covers every state a kill can leave.
// The calls are caught by a seccomp filter that hands them to the parent as ptrace stops; the child is killed
// before the call runs. Only the child's own thread is traced: what() must not start threads that write.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testutil {

struct ChangingCall {
    long number;
    const char* name;
};

// The calls that change what a kill can leave behind (x86-64).
inline const std::vector<ChangingCall>& changing_calls()
{
    static const std::vector<ChangingCall> calls = {
        {SYS_open, "open"}, {SYS_openat, "openat"}, {SYS_creat, "creat"},
#ifdef SYS_openat2
        {SYS_openat2, "openat2"},
#endif
        {SYS_mkdir, "mkdir"}, {SYS_mkdirat, "mkdirat"}, {SYS_rmdir, "rmdir"},
        {SYS_mknod, "mknod"}, {SYS_mknodat, "mknodat"},
        {SYS_rename, "rename"}, {SYS_renameat, "renameat"}, {SYS_renameat2, "renameat2"},
        {SYS_link, "link"}, {SYS_linkat, "linkat"}, {SYS_symlink, "symlink"}, {SYS_symlinkat, "symlinkat"},
        {SYS_unlink, "unlink"}, {SYS_unlinkat, "unlinkat"},
        {SYS_chmod, "chmod"}, {SYS_fchmod, "fchmod"}, {SYS_fchmodat, "fchmodat"},
        {SYS_chown, "chown"}, {SYS_fchown, "fchown"}, {SYS_fchownat, "fchownat"}, {SYS_lchown, "lchown"},
        {SYS_truncate, "truncate"}, {SYS_ftruncate, "ftruncate"}, {SYS_fallocate, "fallocate"},
        {SYS_write, "write"}, {SYS_writev, "writev"}, {SYS_pwrite64, "pwrite64"}, {SYS_pwritev, "pwritev"},
        {SYS_pwritev2, "pwritev2"}, {SYS_sendfile, "sendfile"}, {SYS_copy_file_range, "copy_file_range"},
        {SYS_fsync, "fsync"}, {SYS_fdatasync, "fdatasync"}, {SYS_sync, "sync"}, {SYS_syncfs, "syncfs"},
        {SYS_sync_file_range, "sync_file_range"}, {SYS_close, "close"},
        {SYS_utime, "utime"}, {SYS_utimes, "utimes"}, {SYS_utimensat, "utimensat"}, {SYS_futimesat, "futimesat"},
        {SYS_setxattr, "setxattr"}, {SYS_lsetxattr, "lsetxattr"}, {SYS_fsetxattr, "fsetxattr"},
        {SYS_removexattr, "removexattr"}, {SYS_lremovexattr, "lremovexattr"}, {SYS_fremovexattr, "fremovexattr"},
        {SYS_flock, "flock"}, {SYS_fcntl, "fcntl"},
    };
    return calls;
}

inline const char* changing_call_name(long number)
{
    for (const ChangingCall& c : changing_calls())
        if (c.number == number) return c.name;
    return "?";
}

struct KilledRun {
    bool killed = false;    // killed at the call asked for
    int exit_code = -1;     // where it ended by itself: its exit code (-1: it ended otherwise, or never ran)
    long calls = 0;         // the changing calls it reached, the one it was killed at included
    std::string call;       // the name of the call it was killed at
    std::string fault;      // why the child could not be run or traced; empty where it could
};

namespace detail {

// The flags of an open that only reads: no writing access, nothing made or cut (O_TMPFILE asks for writing).
constexpr __u32 kOpenChanges = O_ACCMODE | O_CREAT | O_TRUNC;
// The fcntl commands that change anything a kill can leave: the locks (a kill drops them, as flock's).
constexpr __u32 kLockCommands[] = {F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW};

inline sock_filter load_argument(int index)
{
    // The low half of the argument (x86-64 is little-endian): flags and commands are ints.
    return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, __u32(offsetof(seccomp_data, args) + 8 * index));
}

// In the child: every changing call of this thread and those it starts stops for the tracer; an open only
// for reading and an fcntl that takes no lock are let through here, the rest that only read in the tracer.
inline bool trace_changing_calls()
{
    std::vector<sock_filter> code;
    const sock_filter trace = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE);
    const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    code.push_back(allow);
    for (const ChangingCall& c : changing_calls()) {
        // Each call's block ends in a return; the accumulator is loaded with the call's number again after it.
        std::vector<sock_filter> block;
        if (c.number == SYS_open || c.number == SYS_openat) {
            block.push_back(load_argument(c.number == SYS_open ? 1 : 2));
            block.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kOpenChanges, 0, 1));
            block.push_back(trace);
            block.push_back(allow);
        } else if (c.number == SYS_fcntl) {
            block.push_back(load_argument(1));
            const __u8 n = sizeof kLockCommands / sizeof kLockCommands[0];
            for (__u8 i = 0; i < n; ++i) block.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kLockCommands[i], __u8(n - i), 0));
            block.push_back(allow);
            block.push_back(trace);
        } else {
            block.push_back(trace);
        }
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(c.number), 0, __u8(block.size())));
        code.insert(code.end(), block.begin(), block.end());
    }
    code.push_back(allow);
    sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// In the tracer, at a stopped call that names a descriptor: false where the call only reads. A close or sync
// of a descriptor opened for reading changes nothing (a kill closes it as well); a write into a pipe or a
// terminal writes no file.
inline bool changes_through_descriptor(pid_t child, long number, long fd)
{
    const std::string at = "/proc/" + std::to_string(child) + "/fd";
    if (number == SYS_close || number == SYS_fsync || number == SYS_fdatasync || number == SYS_sync_file_range) {
        std::ifstream info("/proc/" + std::to_string(child) + "/fdinfo/" + std::to_string(fd));
        std::string key;
        unsigned long flags = 0;
        while (info >> key)
            if (key == "flags:" && (info >> std::oct >> flags)) return (flags & O_ACCMODE) != O_RDONLY;
        return true;   // not known: counted
    }
    if (number == SYS_write || number == SYS_writev || number == SYS_pwrite64 || number == SYS_pwritev ||
        number == SYS_pwritev2) {
        struct stat st;
        return ::stat((at + "/" + std::to_string(fd)).c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
    }
    return true;
}

} // namespace detail

// Runs prepare() (becoming a user, entering a folder: not counted) and then what() in a child process; kills it
// at the entry of its n-th changing call (n from 1), before that call runs. What the child returns is its exit
// code where it ends first.
inline KilledRun run_killed_at_call(long n, const std::function<void()>& prepare, const std::function<int()>& what)
{
    KilledRun run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        run.fault = "no child";
        return run;
    }
    if (child == 0) {
        prepare();
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(120);
        ::raise(SIGSTOP);
        if (!detail::trace_changing_calls()) ::_exit(121);
        ::_exit(what());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        run.fault = "the child did not stop to be traced";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return run;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    bool kill_sent = false;
    for (;;) {
        if (::waitpid(child, &status, __WALL) != child) {
            if (errno == EINTR) continue;
            run.fault = "the child was lost";
            return run;
        }
        if (WIFEXITED(status)) {
            run.exit_code = WEXITSTATUS(status);
            if (run.exit_code == 120 || run.exit_code == 121) run.fault = "the child could not be traced";
            return run;
        }
        if (WIFSIGNALED(status)) {
            run.killed = kill_sent && WTERMSIG(status) == SIGKILL;
            if (!run.killed) run.fault = "the child died of signal " + std::to_string(WTERMSIG(status));
            return run;
        }
        if (!WIFSTOPPED(status) || kill_sent) continue;
        if (WSTOPSIG(status) == SIGTRAP && (status >> 16) == PTRACE_EVENT_SECCOMP) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
            if (detail::changes_through_descriptor(child, long(regs.orig_rax), long(regs.rdi)) && ++run.calls == n) {
                run.call = changing_call_name(long(regs.orig_rax));
                ::kill(child, SIGKILL);
                kill_sent = true;
                continue;
            }
            ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
        } else {
            ::ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(long(WSTOPSIG(status))));
        }
    }
}

// Runs what() killed at its first changing call, then its second, and so on, until a run ends before the call
// it was to be killed at (that last run, whole, is the protocol's end). After each killed run, after(n, call)
// looks at what it left and runs the next start or save; its text, where not empty, is a fault. The faults,
// each behind the call it followed, one a line; empty where there were none.
inline std::string kill_at_every_call(const std::function<void()>& prepare, const std::function<int()>& what,
                                      const std::function<std::string(long n, const std::string& call)>& after,
                                      long* kills = nullptr, long most = 2000)
{
    std::string faults;
    long n = 1;
    for (; n <= most; ++n) {
        const KilledRun run = run_killed_at_call(n, prepare, what);
        if (!run.fault.empty()) return faults + "call " + std::to_string(n) + ": " + run.fault + "\n";
        if (!run.killed) {
            if (run.exit_code != 0)
                faults += "the whole run ended with " + std::to_string(run.exit_code) + " after " +
                          std::to_string(run.calls) + " calls\n";
            break;
        }
        const std::string wrong = after(n, run.call);
        if (!wrong.empty()) faults += "killed at call " + std::to_string(n) + " (" + run.call + "): " + wrong + "\n";
    }
    if (n > most) faults += "still running after " + std::to_string(most) + " calls\n";
    if (kills) *kills = n - 1;
    return faults;
}

} // namespace testutil
