// The settings' private folder in a folder others may write in: taken only as made, whatever a member
// renames to its name the moment it is made (a folder of the user's own, her link), and removed with only
// the names the program wrote, wherever it was renamed to. The user's folder stays byte for byte.
#include "platform/env/ini_screen.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"
#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include <QSettings>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using testutil::Enter;
using Temp = testutil::TempAt;

const uid_t kMember = 2;   // bin
const gid_t kTeam = 4711;

const std::map<std::string, std::string> kHerFiles = {{"Plan.txt", "Plan der Decke\n"}, {"Notiz.txt", "Balken 3 prüfen\n"}};

void make_projekt(const std::string& path, mode_t mode)
{
    std::filesystem::create_directory(path);
    for (const auto& f : kHerFiles) testutil::write_file(path + "/" + f.first, f.second);
    ::chmod(path.c_str(), mode);
}

std::map<std::string, std::string> holds(const std::string& path)
{
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
        found[e.path().filename().string()] = testutil::read_file(e.path().string());
    return found;
}

std::string g_theirs, g_put_at;

// The user's entry put at the name of the folder the moment it is made, once.
void put_theirs_at_made(int parent, const char* name)
{
    struct stat st;
    if (g_theirs.empty() || ::lstat(g_theirs.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) ::unlinkat(parent, name, AT_REMOVEDIR);
    if (::renameat(AT_FDCWD, g_theirs.c_str(), parent, name) == 0) g_put_at = name;
    g_theirs.clear();
}

// What the opened hook does to the folder the program just made and opened, while it is still empty (once).
enum class AtOpened { her_folder_renamed_onto, removed, renamed_away };
AtOpened g_at_opened = AtOpened::removed;
std::string g_made_name;

void act_at_opened(int parent, const char* name)
{
    if (!g_made_name.empty()) return;
    g_made_name = name;
    if (g_at_opened == AtOpened::her_folder_renamed_onto) ::renameat(AT_FDCWD, g_theirs.c_str(), parent, name);
    if (g_at_opened == AtOpened::removed) ::unlinkat(parent, name, AT_REMOVEDIR);
    if (g_at_opened == AtOpened::renamed_away) ::renameat(parent, name, parent, "beiseite");
}

} // namespace

// Her folder (her mode 0755, or the program's 0700) or her link put at the settings' private folder the
// moment it is made: it is not taken (the copy goes to TEMP), the edit lands, and her folder keeps both
// files byte for byte at the name it was put at.
TEST(SettingsOwnFolder, AUsersFolderOrLinkAtTheMadeFolderIsNotTaken)
{
    const mode_t old_mask = ::umask(022);
    for (const mode_t mode : {mode_t(0755), mode_t(0700), mode_t(0)}) {
        SCOPED_TRACE(mode);
        testutil::ScratchDir dir;
        const std::string work = dir.file("work"), temp = dir.file("TEMP");
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(temp);
        make_projekt(work + "/Projekt", mode ? mode : 0755);
        if (!mode) {
            ASSERT_EQ(::symlink((work + "/Projekt").c_str(), (work + "/Verweis").c_str()), 0);
        }
        const Temp in_temp(temp);
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        struct stat before;
        ASSERT_EQ(::stat((work + "/Projekt").c_str(), &before), 0);
        g_theirs = work + (mode ? "/Projekt" : "/Verweis");
        g_put_at.clear();
        set_folder_made_hook(put_theirs_at_made);
        const bool edited =
            edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 7); });
        set_folder_made_hook(nullptr);
        ASSERT_FALSE(g_put_at.empty()) << "nothing was put at the private folder's name";
        EXPECT_TRUE(edited) << last_save_failure_reason();
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=7\n");
        EXPECT_EQ(holds(work + "/" + (mode ? g_put_at : std::string("Projekt"))), kHerFiles);
        if (mode) {
            struct stat st;
            ASSERT_EQ(::stat((work + "/" + g_put_at).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, mode);
            // Nothing was written into it, not even for a moment.
            EXPECT_TRUE(st.st_mtim.tv_sec == before.st_mtim.tv_sec && st.st_mtim.tv_nsec == before.st_mtim.tv_nsec);
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(work + "/" + g_put_at));
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the copy's folder in TEMP is left";
        // Put there again with TEMP missing: the edit is refused, naming what stood at the made folder's name.
        const Temp no_temp(dir.file("kein-TEMP"));
        g_theirs = work + "/" + g_put_at;
        g_put_at.clear();
        set_folder_made_hook(put_theirs_at_made);
        const bool edited_again =
            edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 8); });
        set_folder_made_hook(nullptr);
        ASSERT_FALSE(g_put_at.empty()) << "nothing was put at the private folder's name";
        EXPECT_FALSE(edited_again);
        const std::string me = user_name(::geteuid());
        const std::string stood =
            mode == 0755   ? "ein Ordner des Benutzers " + me + ", der die Rechte 0755 hat, nicht 0700, mit denen es ihn angelegt hatte"
            : mode == 0700 ? "ein Ordner des Benutzers " + me + ", der nicht leer ist"
                           : "ein Verweis des Benutzers " + me + ", der auf " + work + "/Projekt zeigt";
        EXPECT_NE(last_save_failure_reason().find("für sie angelegt hatte, stand gleich danach etwas anderes: " + stood +
                                                  ", und der Ordner TEMP"),
                  std::string::npos)
            << last_save_failure_reason();
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=7\n");
        EXPECT_EQ(holds(work + "/" + (mode ? g_put_at : std::string("Projekt"))), kHerFiles);
    }
    ::umask(old_mask);
}

// A member renames every private folder of the settings aside the moment it appears in the team's folder
// (and puts a link to the user's folder at its name): edit after edit, the program's folders are removed
// wherever they were renamed to, the user's folder keeps its files, and nothing of the program's is left.
TEST(SettingsOwnFolder, APrivateFolderRenamedAsideIsNotLeftBehind)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const mode_t old_mask = ::umask(002);
    testutil::ScratchDir dir;
    const std::string work = dir.file("work"), temp = dir.file("TEMP");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(temp);
    ::chmod(dir.path().c_str(), 0755);
    (void)!::chown(work.c_str(), 0, kTeam);
    ::chmod(work.c_str(), 02775);
    make_projekt(dir.file("mine"), 0755);
    const Temp in_temp(temp);
    {
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        FolderSwapper swapper(kMember, kTeam, work, "DEMO_01.ini.save-", dir.file("mine"));
        ASSERT_TRUE(swapper.watching());
        for (int i = 1; i <= 10; ++i)
            edit_settings_file(QStringLiteral("DEMO_01.ini"), [i](QSettings& s) { s.setValue(QStringLiteral("key"), i); });
        EXPECT_GT(swapper.swaps(), 0) << "the member never renamed a folder aside";
    }
    ::umask(old_mask);
    EXPECT_EQ(holds(dir.file("mine")), kHerFiles);
    for (const auto& e : std::filesystem::directory_iterator(work)) {
        const std::string name = e.path().filename().string();
        struct stat st;
        ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
        // The member's links stay; an entry of the program's renamed aside does not.
        EXPECT_TRUE(name == "DEMO_01.ini" || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
            << name << (S_ISDIR(st.st_mode) ? " (a folder)" : " (a file)") << " left behind";
    }
}

// The settings' private folder (for a press's save, and the start's) and a save's private folder (save_file_at)
// replaced by her folder renamed onto it, or taken away, once they were opened and before anything was put into
// them: the refusal says that the folder the program had just made was replaced, and names what stands at its
// name now, as where that happens before it is opened; her folder keeps its files. Renamed away, the folder is
// still the program's own through what it opened: the save lands and nothing of the program's is left.
TEST(SettingsOwnFolder, APrivateFolderReplacedOrTakenAwayOnceOpenedIsNamedInTheRefusal)
{
    const mode_t old_mask = ::umask(022);
    const std::string me = user_name(::geteuid());
    for (const AtOpened at : {AtOpened::her_folder_renamed_onto, AtOpened::removed, AtOpened::renamed_away}) {
        for (const bool settings : {true, false}) {
            SCOPED_TRACE(std::string(settings ? "the settings' save" : "a save through its folder") +
                         (at == AtOpened::her_folder_renamed_onto ? ", her folder renamed onto it"
                          : at == AtOpened::removed              ? ", taken away"
                                                                 : ", renamed away"));
            testutil::ScratchDir dir;
            const std::string work = std::filesystem::canonical(dir.path()).string() + "/work";
            std::filesystem::create_directories(work);
            make_projekt(work + "/Projekt", 0700);
            const Temp no_temp(dir.file("kein-TEMP"));
            const Enter here(work);
            ASSERT_TRUE(here.entered());
            ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
            g_theirs = work + "/Projekt";
            g_at_opened = at;
            g_made_name.clear();
            std::string why;
            set_folder_opened_hook(act_at_opened);
            const bool saved =
                settings ? edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 7); })
                         : save_file_at(FolderAt::named(work), "DEMO_01.ini",
                                        [](FILE* f) { return std::fputs("[General]\nkey=7\n", f) >= 0; }, &why);
            set_folder_opened_hook(nullptr);
            ASSERT_FALSE(g_made_name.empty()) << "the hook did not run";
            if (settings) why = last_save_failure_reason();
            const std::string made = work + "/" + g_made_name;
            const std::string stands = at == AtOpened::removed ? "nichts mehr" : "ein Ordner des Benutzers " + me + ", der nicht leer ist";
            if (at == AtOpened::renamed_away) {
                EXPECT_TRUE(saved) << why;
                EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=7\n");
                EXPECT_EQ(holds(work), (std::map<std::string, std::string>{{"DEMO_01.ini", "[General]\nkey=7\n"}, {"Projekt", ""}}));
            } else if (settings) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(why, "keine Arbeitskopie möglich: am Namen des Ordners, den dieses Programm im Ordner " + work +
                                   " für sie angelegt hatte, stand gleich danach etwas anderes: " + stands +
                                   ", und der Ordner TEMP (" + dir.file("kein-TEMP") + ") fehlt");
            } else {
                EXPECT_FALSE(saved);
                EXPECT_EQ(why, "den Ordner " + made + " hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
                                   stands + ", darum wird dort nichts geschrieben");
            }
            EXPECT_EQ(testutil::read_file("DEMO_01.ini"), at == AtOpened::renamed_away ? "[General]\nkey=7\n" : "[General]\nkey=0\n");
            EXPECT_EQ(holds(at == AtOpened::her_folder_renamed_onto ? made : work + "/Projekt"), kHerFiles);
        }
    }
    ::umask(old_mask);
}
