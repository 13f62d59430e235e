// What a run killed while it made one of its private folders left: the folder, before its mark counted.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Clears, in the folder held open as dir, the private folders "<stem>.save-<pid>-XXXXXX" (saved_here(stem)) of
// runs that ended and were killed before their mark counted: each only where it is this user's, found as the
// program makes it (0700, as the volume shows it) and holds nothing but what its marking leaves (nothing, the
// mark's temporary, a mark that does not count), each a short regular file of this user's, and only where
// nobody else may put or rename a folder in dir (or the volume fixes modes): elsewhere such a folder may be one of
// hers renamed there, and stays (name_killed_leftovers names it). Anything else at such a name stays.
void clear_killed_markings_at(int dir, const std::function<bool(const std::string&)>& saved_here);
// The same in the folder at path.
void clear_killed_markings_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here);

// Clears, in the folder held open as dir, what a removal killed before its end left there: the folder
// ".tavo-weg-<pid>-XXXXXX" of a run that ended (remove_own_entry_at moves a file into it to remove it), where
// dead_stage_is_programs, where it is empty, or, only where taken_is_own (the folder dir is the program's
// own, so whatever was taken from it is the program's), holds the one file it took ("x", a regular file of
// this user's). A file taken from a folder others may write could be another's renamed to the name the
// removal looked at: such a folder stays.
void clear_killed_removals_at(int dir, bool taken_is_own);
// The name's beginning of a removal's stage folder, "<stem><pid>-XXXXXX".
extern const char kRemovalStageStem[];
// True where the folder held open as stage, at a name of a dead run's stage in the folder held open as dir,
// can be the program's only: this user's, as made (0700), and nobody else may put or rename a folder in dir
// (or the volume fixes modes, and the name's form is its mark). Elsewhere it may be one of hers renamed there,
// and stays (name_killed_leftovers names it where its making was noted).
bool dead_stage_is_programs(int dir, int stage);

// True where the volume of the file or folder held open as fd gives its entries the owner and modes of how it is
// mounted (FAT, exFAT): there a mode tells nothing of who wrote a file, and anyone who may write may remove it.
bool volume_fixes_modes(int fd);

// True for "<pid>-XXXXXX" (six letters and digits) of a process that no longer runs.
bool of_ended_run(const std::string& rest);

// What a step of a run can leave, killed, where nothing tells it from a file of hers: the empty file a new
// name is claimed by where the volume has no rename that keeps a file and no links; a private folder before its
// mark counts (or after its mark went), where others may write; a removal's stage folder, empty or holding the
// file it took, where others may write.
enum class LeftoverKind { empty_claim, private_folder, removal_stage };
// Notes, before such a step, what it may leave at path (absolute), in a folder of the program's own in the
// first of the temporary folder and DRAM that only this user may write: the note's name, to drop once the step
// is done. Empty where no note can be kept there. errno is kept.
std::string note_possible_leftover(LeftoverKind kind, const std::string& path);
// Drops the note (empty: none). errno is kept.
void drop_leftover_note(const std::string& note);
// For each note of a run that ended, where its thing still stands at its path in the shape the step leaves, a
// sentence in German that names it and says why it was left; every such note is dropped, so that each thing is
// named once. Called at start.
std::vector<std::string> name_killed_leftovers();
