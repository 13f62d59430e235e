// What a run killed while it made one of its private folders left: the folder, before its mark counted.
#pragma once
#include <functional>
#include <string>

// Clears, in the folder held open as dir, the private folders "<stem>.save-<pid>-XXXXXX" (saved_here(stem)) of
// runs that ended and were killed before their mark counted: each only where it is this user's, found as the
// program makes it (0700, as the volume shows it) and holds nothing but what its marking leaves (nothing, the
// mark's temporary, a mark that does not count), each a short regular file of this user's. Nobody else can
// put anything into such a folder, and its removal loses nothing of hers; anything else at such a name stays.
void clear_killed_markings_at(int dir, const std::function<bool(const std::string&)>& saved_here);
// The same in the folder at path.
void clear_killed_markings_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here);
