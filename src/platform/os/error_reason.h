// The German reason for a system error number: the one table every message that names a failed
// file or folder call takes its reason from (the system's own texts are English).
#pragma once
#include <string>

// "Datenträger voll", "existiert nicht", "zu viele Verweise hintereinander, etwa ein Verweis auf
// sich selbst", ...; for a number without a German text of its own, the system's own words with the
// number. A denied access reads "keine Berechtigung"; readers and writers say which they lacked themselves.
std::string system_error_reason(int error);

// The user's name as the system knows it ("nobody"); the number only where it knows none.
std::string user_name(unsigned uid);
// True where the system knows a user of this number (an account); a file may belong to a number without one.
bool user_has_account(unsigned uid);
// ENOSPC said of the volume that holds at (a file or folder): where it has free space but no free entry for
// another file (inodes), that no more files can be made there; else "Datenträger voll".
std::string no_space_reason(const std::string& at);
// That no more files can be made on a volume: its space is free, but every entry for a file (inode) is taken.
std::string no_file_entries_reason();
