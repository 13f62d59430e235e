// What the save lock's taking and its refusals share. Private to the save's files.
#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

struct stat;

namespace save_detail {

const char kLockName[] = ".tavo52.lock";
// What the program's own lock file holds, byte for byte: by this it is known, never by its name alone.
const char kLockContent[] = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
const size_t kLockContentSize = sizeof kLockContent - 1;
// Every user that may save in the folder opens it for writing (a lock over a network share needs that).
const mode_t kLockMode = 0666;
// How the lock file is made at its name where the volume takes no links, until it is whole.
const mode_t kHalfMadeMode = 0600;

enum class LockFile { Ours, Unfinished, Foreign, Unread };
// Is the open file at fd the program's own lock file? Its whole content decides, or its size alone
// where that is more than the content. A prefix of the content (also none) is Unfinished. Unread where
// the system refused the read (errno says why): a FAT volume through FUSE refuses reading through a
// descriptor opened while another program was making the file, which says nothing of its content.
LockFile what_lock_file(int fd);

// What a refusal says after the lock file's name.
std::string lock_refusal(const std::string& lock_path, const std::string& what);
// What stands at the lock's name and who can clear it; another user's entry is named with its owner.
std::string left_alone(const std::string& lock_path, const struct stat& st);
// The same for the open file fd at the lock's name.
std::string left_alone(const std::string& lock_path, int fd);
// A link at the lock's name, which is never followed: whose it is and where it points.
std::string link_left_alone(const std::string& lock_path, const struct stat& st);
// Why the lock file at lock_path, which open() refused with error, cannot be had.
std::string open_refusal(const std::string& lock_path, int error);

} // namespace save_detail
