// The position data file (text, version 3 or the later one its declared fields need) and the
// position's national-annex choice file.
#pragma once
#include "core/value_forms.h"  // IWYU pragma: export: the file's number forms come with the file
#include "core/position_read_report.h"
#include <string>
#include <vector>

class TAVO52_DATA;
struct PositionField;

// The whole position data file of the object, byte for byte (LF line ends, Windows-1252 names).
std::string position_data_text(const TAVO52_DATA& d);

// Applies the bytes of a position data file to the object: each line only when its field count
// is right; a value that is not a finite number keeps the object's value. Returns the format
// version read from line 1; a file whose first line is no version from 1 to the one written applies
// nothing. An `optional` field its line leaves out takes its default, the value a new position holds.
// With a report, every value not taken as it stands is listed there.
int parse_position_data(TAVO52_DATA& d, const std::string& bytes, PositionReadReport* report = nullptr);

// The format version the writer writes: POSITION_FORMAT_VERSION, or the latest version a declared
// field is read from.
int position_format_version(const std::vector<PositionField>& declared);
// The writer and the reader over a given declaration of the fields (the ones above walk
// position_fields()).
std::string position_data_text(const TAVO52_DATA& d, const std::vector<PositionField>& declared);
int parse_position_data(TAVO52_DATA& d, const std::string& bytes, PositionReadReport* report,
                        const std::vector<PositionField>& declared);

// The name of the copy kept of a damaged position file before a save replaces it: "<file>.bak",
// or where that holds other content (the user's own, an earlier damaged file) the first free of
// "<file>.bak2", "<file>.bak3", ...; a kept copy of other content is never replaced.
std::string position_backup_path(const std::string& path);

// A choice file that was there but could not be read when the position opened (too large,
// unreadable) is kept as "<file>.bak" (or beside a ".bak" of other content, as above) before its first save here writes the program's choice:
// 0 done (or nothing to keep); 1 when the copy failed (*failed names it). Every save of the
// position does this first; the national-annex dialog's own save too.
int keep_unread_choice_file(std::string* failed);
// Where a save kept such a choice file, once, for the message that tells the user; empty when
// none was kept since the last call.
std::string take_choice_file_backup();

// Two programs on one position: the position's data and choice files that changed on disk (or were
// deleted) since this program read or saved them; each is checked, the choice file too.
std::vector<std::string> position_files_changed_elsewhere();
// Where a save puts this program's version when the user keeps the other program's: the first
// free of "<file>.neu", "<file>.neu2", ...
std::string conflict_copy_path(const std::string& path);
// The names a save beside the other program's files uses: copies of the data and choice files
// under one free number, except that a deleted file is saved under its own name again.
struct PositionCopies {
    std::string inp, nad;
    int number = 1;
};
PositionCopies position_copies_for(const std::vector<std::string>& deleted);
// Saves the position's data and choice files under the copies' names, never over a file that is
// there: a name another program took meanwhile gives way to the next free one (copies says which).
// 0 saved; 1 when a file (d.save_failed_path) could not be written.
int write_position_copies(TAVO52_DATA& d, PositionCopies& copies);
