// A folder the program makes or writes into below a folder other users may write in (the sets' folder in
// DRAM, a folder of its own in TEMP): made and opened without following a link at its name, then used only
// through the descriptor opened, so that nobody who renames it away and puts a link at its name can lead a
// write or a removal into another folder.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>

class FolderAt {
public:
    FolderAt() = default;
    ~FolderAt();
    FolderAt(FolderAt&& other) noexcept;
    FolderAt& operator=(FolderAt&& other) noexcept;
    FolderAt(const FolderAt&) = delete;
    FolderAt& operator=(const FolderAt&) = delete;

    // The folder at path as the environment names it (DRAM, TEMP): the user's own, its links followed.
    static FolderAt named(const std::string& path);
    // The folder `name` (one name) in parent. A link of this user's at the name is followed; another user's
    // link is never, it is refused naming the link, its owner and where it points. Where nothing stands
    // there and make is set, the folder is made with mode (less the umask) and must be this user's folder
    // when it is opened; otherwise missing() tells.
    static FolderAt at(const FolderAt& parent, const std::string& name, bool make, mode_t mode = 0777);
    // A new folder "<stem>XXXXXX" of this user's own in parent, 0700: nobody else can put anything in it.
    static FolderAt private_at(const FolderAt& parent, const std::string& stem);

    bool held() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool made() const { return made_; }
    bool missing() const { return missing_; }
    // Its name from the root, for messages.
    const std::string& path() const { return path_; }
    // Why it is not held, in German, naming what stood at its name.
    const std::string& refusal() const { return refusal_; }
    // "/proc/<pid>/fd/<fd>": a name that leads to this folder whatever is at its path, for a library or a
    // tool started by this program that must be handed a name.
    std::string through() const;
    // Empty while the folder at its name in its parent is this one; else what stands there now.
    std::string moved_from_name() const;
    // Removes every file in it (not what a file name's link points to).
    void remove_files() const;
    // Removes it, empty, from its parent where it still stands, under its name or another one it was
    // renamed to there; never a folder that only took its name.
    void remove_folder() const;

private:
    // The folder name in parent, opened without following another user's link; `made` by this program.
    static FolderAt opened_at(const FolderAt& parent, const std::string& name, bool made);

    int fd_ = -1;
    int parent_ = -1;
    std::string name_, path_, refusal_;
    bool made_ = false, missing_ = false;
};

// Six letters and digits, as mkstemp draws them, for a name nobody can guess.
std::string random_letters();

// What stands at name in the folder fd (never followed) as a refusal says it: "ein Verweis des Benutzers
// nobody, der auf /home/u/adir zeigt", "eine Datei des Benutzers nobody"; empty where nothing stands.
std::string what_stands_at(int fd, const std::string& name, const std::string& folder_path);

// Saves the file `name` in folder: the content goes to a new file in a private folder made in it
// (FolderAt::private_at), which then takes name's place (renameat, through descriptors only), so that no
// name another user can rename in is ever written through. A link of this user's at name is followed (the
// file it leads to is saved); another user's link, a folder or anything but a regular file at name, or a
// write-protected file is refused. An existing file keeps its permission bits. False with the German reason
// in *why; nothing the save made is left.
bool save_file_at(const FolderAt& folder, const std::string& name, const std::function<bool(FILE*)>& write,
                  std::string* why);
