// The chain of links at a path: where a save writes, and another user's link it never writes through.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <climits>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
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

// True where nobody but this user is in the group gid: a user private group, named for her alone.
bool group_of_this_user_alone(gid_t gid)
{
    const uid_t me = ::geteuid();
    const struct passwd* mine = ::getpwuid(me);
    const std::string my_name = mine ? mine->pw_name : std::string();
    const struct group* g = ::getgrgid(gid);
    if (!g || my_name.empty()) return false;
    for (char* const* member = g->gr_mem; *member; ++member)
        if (my_name != *member) return false;
    // Nobody else may have it as his own group either.
    bool alone = true;
    ::setpwent();
    while (const struct passwd* p = ::getpwent())
        if (p->pw_gid == gid && p->pw_uid != me) alone = false;
    ::endpwent();
    return alone;
}

// True where the folder holds an access list beyond its modes (its group bits then are the list's mask).
bool has_access_list(const std::string& folder)
{
    return ::getxattr(folder.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

// Whether a user other than this one may put an entry into the folder st describes (at path), or rename one
// in it: one everyone may write, sticky or not; one the group may write, unless the group is hers alone and
// no access list grants others; or another user's (its owner may write there, or make it so). Root is no
// other user here.
bool others_may_rename_in(const struct stat& folder, const std::string& path)
{
    if ((folder.st_mode & S_IWOTH) != 0) return true;
    if ((folder.st_mode & S_IWGRP) != 0 && (!group_of_this_user_alone(folder.st_gid) || has_access_list(path))) return true;
    return folder.st_uid != ::geteuid() && folder.st_uid != 0;
}

// Whether a link at a name in the folder st describes (at path) can only have been put there by this user:
// nobody else may write in that folder at all. In a sticky folder anyone may put an entry, and a rename
// brings her own link along with her as its owner, so the sticky bit shows nothing here.
bool only_this_user_put(const struct stat& folder, const std::string& path)
{
    return !others_may_rename_in(folder, path);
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
        if (!whoever_owns) {
            // A link is written through only where no one else could have put it at its name.
            struct stat folder;
            const bool folder_seen = ::stat(folder_of(chain.end).c_str(), &folder) == 0;
            const bool foreign = st.st_uid != ::geteuid();
            if (foreign || !folder_seen || !only_this_user_put(folder, folder_of(chain.end))) {
                chain.foreign = true;
                chain.owner = st.st_uid;
                chain.points_to = next;
                chain.in_open_folder = !foreign;
                chain.folder_seen = folder_seen;
                if (folder_seen) chain.folder = folder;
                break;
            }
        }
        chain.end = next;
    }
    return chain;
}

// The file a save of path replaces: the end of its chain of links, or the first link in it it never writes
// through.
std::string save_target(const std::string& path) { return follow_links(path).end; }

// Why a save of path does not write through the chain of links at path; empty where it may.
std::string foreign_link_reason(const std::string& path)
{
    const LinkChain chain = follow_links(path);
    if (!chain.foreign) return std::string();
    const std::string tail = ", gespeichert werden kann erst, wenn er entfernt oder umbenannt ist";
    const std::string link = "der Verweis " + absolute_path(chain.end) + " zeigt auf " + absolute_path(chain.points_to);
    // The folder gone or closed in the instant between: who may write there was not seen.
    if (chain.in_open_folder && !chain.folder_seen)
        return link + "; wer im Ordner " + folder_name(folder_of(chain.end)) +
               " Einträge anlegen und umbenennen darf, war nicht zu sehen, darum wird durch ihn nicht geschrieben" + tail;
    if (chain.in_open_folder)
        return link + "; er liegt im Ordner " + folder_name(folder_of(chain.end)) +
               ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen " + owner_and_mode(chain.folder) +
               ", darum kann ihn dort auch ein anderer an diesen Namen gelegt haben; durch einen solchen Verweis "
               "wird nicht geschrieben" + tail;
    return "der Verweis " + absolute_path(chain.end) + " gehört dem Benutzer " + user_name(chain.owner) +
           " und zeigt auf " + absolute_path(chain.points_to) +
           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben" + tail;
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

