// Opening and saving the position from the window: a damaged position file is named when it is
// opened and replaced only with the user's consent; every file a save fails to write is named.
#pragma once
#include "gui/save_messages.h"
#include <QString>
#include <string>
#include <utility>
#include <vector>

struct PositionReadReport;
class SavePress;

// The one message about a position file that was not read as it stands; none for a good file
// or a new position.
void report_position_read(const PositionReadReport& report, const std::string& path);

// Saves the position (write_data). A damaged file is replaced only when the user agrees; false
// when the user declined or a file could not be written (named in the "Fehler" box). In `press`;
// without one, in a press of its own.
bool save_position();
bool save_position(const SavePress& press);

// A file that could not be written, and why: named in the press's one "Fehler" box.
void report_failed_save(const SavePress& press, const std::string& path);

// Two programs on one position: the answer to a save over files another program changed or
// deleted since they were read.
enum class ChangedFileAnswer {
    Overwrite,    // save over the other program's version
    SaveBeside,   // keep the other version and save this one beside it; a deleted file is saved anew
    Cancel,       // save nothing
};
// Names the changed files with the copies that would be saved beside them, and the deleted ones,
// and asks. Scripted answers: QMessageBox::Yes overwrites, QMessageBox::Save saves beside (and a
// deleted file anew); anything else, and no answer without a display, cancels.
ChangedFileAnswer ask_about_changed_files(const std::vector<std::string>& changed, const std::vector<std::string>& beside,
                                          const std::vector<std::string>& deleted = {});

// The files among paths that another program changed (first) and deleted (second) since this one
// read or saved them.
std::pair<std::vector<std::string>, std::vector<std::string>> files_changed_elsewhere(const std::vector<std::string>& paths);

// Tells the user where a save kept a choice file that could not be read when the position opened
// ("Speichern"); nothing when none was kept.
void report_kept_choice_file();

// From now on a file from outside that a reader refuses (no regular file, too large) is named in
// a "Datei" box.
void show_file_refusals_in_message_boxes();
