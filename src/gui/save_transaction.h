// One press of "save": every file it writes under a folder's lock (the window settings, the fonts,
// the position, the national-annex choice) goes through one loop of take the lock, check, let go,
// ask, take it again. A lock that could not be had is not waited for twice in one press, and all the
// files it kept from being saved are named in one message when the press ends.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The scope of one press of "save": it owns what the press found (refusals, failures, the files saved
// and kept back, its one wait for busy locks) and shows, as it ends, one message for all of it. Every
// save of the press is handed it.
class SavePress {
public:
    SavePress();
    ~SavePress();
    SavePress(const SavePress&) = delete;
    SavePress& operator=(const SavePress&) = delete;

    // What one press owns.
    struct State;
    State& state() const { return *state_; }

    // A failure of the press, shown in its one message (the position's first); kept: the files the text
    // names as kept back, saved: those it names as saved.
    void report(const QString& text, const std::vector<std::string>& kept, const std::vector<std::string>& saved = {}) const;
    void note_saved(const std::string& file) const;
    void note_kept_back(const std::string& file) const;
    // What became of the position's files where no failure tells it (see note_position_in_press).
    void note_position(const QString& text, const std::vector<std::string>& kept, const std::vector<std::string>& saved) const;
    // True when file was refused by a lock in this press: its message is the press's.
    bool refused_by_lock(const std::string& file) const;

private:
    std::unique_ptr<State> state_;
};

enum class LockedSave {
    Saved,       // write() succeeded
    Failed,      // write() failed; the failure is the caller's to name
    Cancelled,   // the user answered a question with cancel
    Refused,     // the folder's lock could not be had; the press names the file
};

// How a locked save asks: check() runs under the lock, sets the caller's plan afresh and is true when
// the user must be asked first; ask() runs with no lock held and is false when the user cancelled;
// write() runs under the lock. Where the files in `watched` change while a question is open, the
// check runs again (and may ask again).
struct LockedSteps {
    std::function<bool()> check;
    std::function<bool()> ask;
    std::function<bool()> write;
    // The files a successful write() saved, for the press's message; unset: the file saved.
    std::function<std::vector<std::string>()> saved;
};

// Saves `file` (and what write() writes with it) under the lock of its folder, or of lock_for's
// folder where that is given (the files of one position share the lock of its data file), in `press`.
LockedSave save_under_lock(const SavePress& press, const std::string& file, const std::vector<std::string>& watched,
                           const LockedSteps& steps, const std::string& lock_for = std::string());

// Why this user cannot replace the file at path, which no answer to a question changes (a
// write-protected file or volume, another user's file in a folder with the sticky bit); empty where
// it can, or where there is no file. A save that would ask first refuses such a file at once.
std::string replace_refusal(const std::string& path);

// The files at paths as they are now, to tell after a question whether another program saved meanwhile.
struct FileIdentity;
std::vector<FileIdentity> identities_now(const std::vector<std::string>& paths);

// The working folder as the position was opened: its path and which folder was there, kept with the
// position (the data object's opened_in).
void note_working_folder();
// After a save that landed: where the working folder's path now leads to another folder (or none),
// the user is told which folder the files went to. Nothing otherwise.
void report_folder_saved_into();
