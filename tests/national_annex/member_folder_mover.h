// Another member of a team beside the team's folder: it watches the folder (inotify) and, the moment an entry
// whose name begins with a prefix appears, renames a folder of the user's that stands in the same folder
// either onto that entry's name (a rename replaces an empty folder) or to a fixed name. One move per entry;
// the folder is moved back by the test. Killed when it dies.
#pragma once
#include "helpers/folder_swapper.h"

#include <cstdio>
#include <string>

class MemberFolderMover : public MemberWatcher {
public:
    // to empty: onto the new entry; else to the name `to` in folder.
    MemberFolderMover(uid_t uid, gid_t team, const std::string& folder, const std::string& prefix,
                      const std::string& users_folder, const std::string& to)
    {
        char from[4096], fixed[256];
        std::snprintf(from, sizeof from, "%s", users_folder.c_str());
        std::snprintf(fixed, sizeof fixed, "%s", to.c_str());
        start(uid, team, folder, prefix, [from, fixed](const char* dir, const char* name) {
            char onto[4096 + 256];
            std::snprintf(onto, sizeof onto, "%s%s", dir, fixed[0] ? fixed : name);
            return ::rename(from, onto) == 0;
        });
    }
    // How many times it moved the folder (ends the watch).
    int moves() { return end(); }
};
