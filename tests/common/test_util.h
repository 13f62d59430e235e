// Small helpers shared by the test programs: scratch folders and whole-file reads.
#pragma once
#include <string>
#include <vector>

namespace testutil {

// The raw paragraphs of an output list (code page 437 bytes), each as the writer wrote it, without the
// blank that opens each.
std::vector<std::string> oli_paragraphs(const std::string& bytes);

// A fresh empty folder below the system's temp folder; its files are removed when the object dies,
// the emptied folders when the process ends.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
private:
    std::string path_;
};

// Switches LC_NUMERIC of the process to German (decimal comma), as Qt does from the user's
// environment; builds the locale into a folder of its own when the system has none installed.
// The numeric locale goes back to "C" when the object dies.
class GermanNumericLocale {
public:
    GermanNumericLocale();
    ~GermanNumericLocale();
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;
    bool active() const { return active_; }
    void end();   // back to "C" before the object dies
private:
    bool active_ = false;
};

// A file system of 64 KiB mounted at folder (created) and filled to the last byte, for writes
// that find the disk full; unmounted when the object dies. Needs root: mounted() says.
class FullDisk {
public:
    explicit FullDisk(const std::string& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool mounted() const { return mounted_; }
    void fill() const;     // takes the space left (done by the constructor)
    void unfill() const;   // gives it back
private:
    std::string folder_;
    bool mounted_ = false;
};

// Enters folder as the program enters its working folder; back where it was when it dies.
class Enter {
public:
    explicit Enter(const std::string& folder);
    ~Enter();
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;
    bool entered() const { return entered_; }
private:
    std::string before_;
    bool entered_ = false;
};

// TEMP set to folder while it lives; as it was after.
class TempAt {
public:
    explicit TempAt(const std::string& folder);
    ~TempAt();
    TempAt(const TempAt&) = delete;
    TempAt& operator=(const TempAt&) = delete;
private:
    bool had_ = false;
    std::string old_;
};

std::string read_file(const std::string& path);                       // empty when missing
bool write_file(const std::string& path, const std::string& bytes);

} // namespace testutil
