// Two programs on one file: the identity of each file as this program last read or saved it.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

using namespace save_detail;

namespace {

std::mutex g_seen_mutex;
std::map<std::string, FileIdentity> g_seen;
// The paths noted, as the callers named them and made absolute, with what was noted: a path whose
// note cannot be found under its key any more (its folder is another one now) is still known as read.
std::map<std::string, FileIdentity> g_noted_paths;

// One file, one key in the notes: its folder's device and inode and its name (the end of its chain of
// links), however the caller named it (relative to the working folder, absolute, through /proc) and
// whatever the folder is called now. A folder that cannot be looked at keys by its absolute path.
std::string seen_key(const std::string& path)
{
    const std::string target = save_target(path);
    const std::string folder = folder_identity(folder_of(target));
    return folder.empty() ? absolute_path(target) : "@" + folder + "/" + name_of(target);
}

void note_path(const std::string& path, const FileIdentity& id)
{
    g_noted_paths[path] = id;
    g_noted_paths[absolute_path(path)] = id;
}

// What was noted of path when its note under the key is gone: nullptr when path was never noted.
const FileIdentity* noted_path(const std::string& path)
{
    auto it = g_noted_paths.find(path);
    if (it == g_noted_paths.end()) it = g_noted_paths.find(absolute_path(path));
    return it == g_noted_paths.end() ? nullptr : &it->second;
}

} // namespace

namespace save_detail {

// A folder's device and inode, which stay when it is renamed; empty where it cannot be looked at.
std::string folder_identity(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return std::string();
    return std::to_string((unsigned long long)st.st_dev) + ":" + std::to_string((unsigned long long)st.st_ino);
}

// The link of a kept copy moves the file's change time (and link count): the program's own copy,
// no other program's change. A file noted as it was just before the link is noted again as it is now;
// one changed before (or not noted) stays as it was noted, so that the next save still asks.
void renote_after_own_link(const std::string& target, const FileIdentity& before)
{
    const std::string key = seen_key(target);
    const FileIdentity after = file_identity_at(target);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    if (it != g_seen.end() && it->second == before) it->second = after;
}

} // namespace save_detail

void note_file_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity id = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen[key] = id;
    note_path(path, id);
}

void note_file_read(const std::string& path, const FileIdentity& read)
{
    if (!read.known) {
        note_file_seen(path);
        return;
    }
    const std::string key = seen_key(path);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen[key] = read;
    note_path(path, read);
}

void forget_file_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen.erase(key);
    g_noted_paths.erase(path);
    g_noted_paths.erase(absolute_path(path));
}

bool file_changed_since_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity now = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    if (it != g_seen.end()) return !(it->second == now);
    // Read here, but its note is not found: nobody can say it is the file that was read.
    return noted_path(path) != nullptr;
}

bool file_removed_since_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity now = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    const FileIdentity* was = it != g_seen.end() ? &it->second : noted_path(path);
    return was && was->exists && !now.exists;
}
