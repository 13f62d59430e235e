// The user sets' folder DRAM/NADS in a DRAM that others may write in: what makes a folder at that name the
// sets' folder, and the migrated sets made aside and put at that name whole, in one step that replaces nothing.
#pragma once
#include "platform/os/folder_at.h"

#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The record a migration writes last into the sets it puts at DRAM/NADS: it names the old file whose sets
// they are (its length and a digest of its bytes). Only where it stands there, a file of this user's, does
// the program take the migration of that old file as done.
extern const char kNadMigrationRecord[];
// The record's text for the old file's bytes.
std::string nad_migration_record_text(const std::string& old_bytes);
// True where the folder held open as fd holds the record for the old file's bytes.
bool nad_holds_migration_record(int fd, const std::string& old_bytes);

// Empty where the folder nads (held at "NADS" in dram) holds nothing but the names the program keeps there:
// "<n>.NAD", what a save of one leaves ("<n>.NAD.save-…") and the migration's record. Else why it is not the
// sets' folder, naming what stands at its name and a name in it that is none of the program's.
std::string nad_not_sets_folder(const FolderAt& dram, const FolderAt& nads);

// The sets of a migration, written into a folder "NADS" inside a private folder of this program's in DRAM
// ("NADS.save-<pid>-XXXXXX", 0700 and marked as the program's: nobody else reaches into it; its mark is held
// locked while it lives, so that no other program clears it, even one on another computer), then put at
// DRAM/NADS in one rename that replaces nothing. Where the volume cannot rename without replacing, DRAM/NADS
// is made anew (only where nothing stands there) and the sets are written into it, the record last: until
// then the old file stays the one to take over. Whatever was not put in place is removed with it: the files
// it wrote (each checked to be the one it wrote), its folders and the private folder, nothing else.
class NadSetsAside {
public:
    explicit NadSetsAside(const FolderAt& dram);
    ~NadSetsAside();
    NadSetsAside(const NadSetsAside&) = delete;
    NadSetsAside& operator=(const NadSetsAside&) = delete;

    bool held() const { return sets_.held(); }
    // Why it could not be made, naming the folder and what stood there.
    const std::string& refusal() const { return refusal_; }
    // Writes the new file `name` through write(); false with the German reason in *why.
    bool write(const std::string& name, const std::function<void(FILE*)>& write, std::string* why);
    // Puts the sets at DRAM/NADS. False with the reason in *why; *obstacle tells that something stood at
    // that name (said in *why), which a repetition would meet again.
    bool place(std::string* why, bool* obstacle);

private:
    // Where the volume refuses a rename that replaces nothing: DRAM/NADS made anew, the sets written in.
    bool place_by_writing(std::string* why, bool* obstacle);

    const FolderAt& dram_;
    FolderAt private_, sets_;
    int lock_ = -1;
    std::string refusal_;
    std::vector<std::pair<std::string, std::pair<dev_t, ino_t>>> written_;
    bool renamed_ = false;
};

// Where nads is a sets' folder a migration made at DRAM/NADS and was killed while filling it (it bears the
// program's mark, held by nobody), fills it to the end with files (names and bytes, the record last; a file
// the killed run cut is written anew) and takes the mark away: 1. 2 where another program fills it now; -1
// where something else stands at a file's name there (said in *why); 0 where nads is no such folder.
int nad_finish_killed_fill(const FolderAt& nads, const std::vector<std::pair<std::string, std::string>>& files,
                           std::string* why);

// Clears what a migration killed before it put its sets in place left in DRAM: a private folder
// "NADS.save-<pid>-XXXXXX" of a process that no longer runs, only where the program can tell it made it (it
// bears the program's mark, which nobody holds locked) and it is what the migration leaves (holding only its
// folder NADS of this user's with nothing but set files "<n>.NAD" and the record, each a regular file of
// this user's); anything else at such a name, an empty folder too, is left as it is.
void nad_clear_killed_migrations(const FolderAt& dram);

// Clears what saves of sets killed before their end left in the sets' folder held as nads, whichever set they
// saved: their private folders "<n>.NAD.save-<pid>-XXXXXX" of processes that no longer run, where the program
// can tell it made them (its mark, or, killed before the mark counted, a folder as made holding nothing but
// what its marking leaves). Anything else at such a name stays.
void nad_clear_killed_saves(const FolderAt& nads);

// For tests: called while DRAM/NADS is filled where the volume cannot rename without replacing: with
// "marked" once the folder bears the program's mark, then with each file's name once it is written there, and
// with "filled" before the mark is taken away; a test ends the run there, or starts another, as a user can
// (nullptr: none).
void set_nad_fill_hook(void (*hook)(const char* step));
