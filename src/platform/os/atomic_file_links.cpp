// The chain of links at a path: where a save writes, and another user's link it never writes through.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using namespace save_detail;

namespace {

// Links may point at links; past this many the path is taken as it stands.
const int kMaxLinkDepth = 40;

} // namespace

namespace save_detail {

std::string folder_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LinkChain follow_links(const std::string& path, bool whoever_owns)
{
    LinkChain chain;
    chain.end = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st;
        if (::lstat(chain.end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(chain.end.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) break;
        link.resize(size_t(n));
        const std::string next = link[0] == '/' ? link : folder_of(chain.end) + "/" + link;
        if (!whoever_owns && st.st_uid != ::geteuid()) {
            chain.foreign = true;
            chain.owner = st.st_uid;
            chain.points_to = next;
            break;
        }
        chain.end = next;
    }
    return chain;
}

// The file a save of path replaces: the end of its chain of links, or another user's link in it.
std::string save_target(const std::string& path) { return follow_links(path).end; }

// Why a save of path does not write through the chain of links at path; empty where it may.
std::string foreign_link_reason(const std::string& path)
{
    const LinkChain chain = follow_links(path);
    if (!chain.foreign) return std::string();
    return "der Verweis " + absolute_path(chain.end) + " gehört dem Benutzer " + user_name(chain.owner) +
           " und zeigt auf " + absolute_path(chain.points_to) +
           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, gespeichert werden kann erst, wenn er "
           "entfernt oder umbenannt ist";
}

// The folder's name as a message shows it: absolute, without a closing "/" or "/.".
std::string folder_name(const std::string& folder)
{
    std::string name = absolute_path(folder);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "/.") == 0) name.resize(name.size() - 2);
    return name;
}

} // namespace save_detail

std::string save_target_of(const std::string& path) { return save_target(path); }

std::string link_chain_end(const std::string& path) { return follow_links(path, true).end; }

std::string foreign_link_refusal(const std::string& path) { return foreign_link_reason(path); }

