#include "platform/os/paths.h"

#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <unistd.h>

std::string native_path(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string path_join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return native_path(name);
    std::string f = folder;
    std::string n = native_path(name);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    size_t skip = 0;
    while (skip < n.size() && n[skip] == '/') ++skip;
    return f == "/" ? "/" + n.substr(skip) : f + "/" + n.substr(skip);
}

namespace {

std::mutex& held_mutex()
{
    static std::mutex m;
    return m;
}

// Held folders' names through their descriptors, and the names messages give them.
std::map<std::string, std::string>& held_names()
{
    static std::map<std::string, std::string> names;
    return names;
}

}  // namespace

void show_held_folder_as(const std::string& through, const std::string& name)
{
    std::lock_guard<std::mutex> guard(held_mutex());
    if (name.empty()) held_names().erase(through);
    else held_names()[through] = name;
}

std::string absolute_path(const std::string& path)
{
    if (path.empty()) return path;
    {
        std::lock_guard<std::mutex> guard(held_mutex());
        for (const auto& held : held_names())
            if (path.compare(0, held.first.size(), held.first) == 0 &&
                (path.size() == held.first.size() || path[held.first.size()] == '/'))
                return (std::filesystem::path(held.second + path.substr(held.first.size()))).lexically_normal().string();
    }
    if (path[0] != '/') {
        // The working folder as last seen: where it was removed, names relative to it keep its name.
        static std::mutex last_mutex;
        static std::string last_working_folder;
        char here[PATH_MAX];
        std::lock_guard<std::mutex> guard(last_mutex);
        if (::getcwd(here, sizeof here)) last_working_folder = here;
        else if (!last_working_folder.empty())
            return (std::filesystem::path(last_working_folder) / path).lexically_normal().string();
    }
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}
