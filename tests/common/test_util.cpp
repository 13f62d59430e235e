#include "test_util.h"
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testutil {

std::vector<std::string> oli_paragraphs(const std::string& bytes)
{
    std::vector<std::string> out;
    std::size_t p = 0;
    while ((p = bytes.find("#SHOWPARA\n", p)) != std::string::npos) {
        std::size_t text = bytes.find("\n-1\n", p);
        if (text == std::string::npos) break;
        text += 4;
        const std::size_t end = bytes.find("\n#END_OF_TEXT", text);
        if (end == std::string::npos) break;
        // Every text line is opened by one blank.
        out.push_back(bytes.substr(text + 1, end - text - 1));
        p = end;
    }
    return out;
}

FullDisk::FullDisk(const std::string& folder) : folder_(folder)
{
    std::filesystem::create_directories(folder);
    mounted_ = ::geteuid() == 0 &&
               std::system(("mount -t tmpfs -o size=64k tmpfs '" + folder + "' 2>/dev/null").c_str()) == 0;
    if (mounted_) fill();
}

FullDisk::~FullDisk()
{
    if (mounted_) std::system(("umount '" + folder_ + "'").c_str());
}

void FullDisk::fill() const
{
    if (mounted_) std::system(("dd if=/dev/zero of='" + folder_ + "/fill' bs=1k 2>/dev/null").c_str());
}

void FullDisk::unfill() const { std::remove((folder_ + "/fill").c_str()); }

ScratchDir::ScratchDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "tavo_test_XXXXXX").string();
    char* p = mkdtemp(templ.data());
    path_ = p ? p : templ;
}

namespace {

// The folders of scratch folders gone, removed when the process ends.
std::vector<std::string>& emptied_folders()
{
    // Never freed: a scratch folder held by a static object goes after every function's statics.
    static auto* folders = new std::vector<std::string>;
    static const bool at_exit = std::atexit([] {
        std::error_code ec;
        for (const std::string& f : *folders) std::filesystem::remove_all(f, ec);
    }) == 0;
    (void)at_exit;
    return *folders;
}

} // namespace

// The files go; the folders stay, empty, until the process ends: a later scratch folder never gets
// the identity (device and inode) of an earlier one, under which the program notes the files it saw,
// so that no note of an earlier test makes this test's file look changed by another program.
ScratchDir::~ScratchDir()
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory(ec) || it->is_symlink(ec)) files.push_back(it->path());
    for (const auto& f : files) std::filesystem::remove(f, ec);
    emptied_folders().push_back(path_);
}

namespace {

bool german_decimal_comma()
{
    return std::localeconv()->decimal_point[0] == ',';
}

bool set_german_numeric()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"})
        if (std::setlocale(LC_NUMERIC, name) && german_decimal_comma()) return true;
    return false;
}

// The locale built once for the whole test program, when the system has none.
bool build_german_locale()
{
    static ScratchDir folder;
    static int built = -1;
    if (built < 0) {
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + folder.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        built = std::filesystem::exists("/usr/share/i18n/locales/de_DE") && std::system(cmd.c_str()) == 0;
    }
    if (built == 1) setenv("LOCPATH", folder.path().c_str(), 1);
    return built == 1;
}

}  // namespace

GermanNumericLocale::GermanNumericLocale()
{
    active_ = set_german_numeric() || (build_german_locale() && set_german_numeric());
}

GermanNumericLocale::~GermanNumericLocale()
{
    end();
}

void GermanNumericLocale::end()
{
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    active_ = false;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

Enter::Enter(const std::string& folder)
{
    char* here = ::getcwd(nullptr, 0);
    if (here) before_ = here;
    std::free(here);
    entered_ = ::chdir(folder.c_str()) == 0;
}

Enter::~Enter()
{
    if (!before_.empty() && ::chdir(before_.c_str()) != 0) std::abort();
}

TempAt::TempAt(const std::string& folder)
{
    const char* old = std::getenv("TEMP");
    had_ = old != nullptr;
    if (old) old_ = old;
    ::setenv("TEMP", folder.c_str(), 1);
}

TempAt::~TempAt()
{
    if (had_) ::setenv("TEMP", old_.c_str(), 1);
    else ::unsetenv("TEMP");
}

} // namespace testutil
