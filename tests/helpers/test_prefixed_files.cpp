#include "common/test_util.h"
#include "helpers/folder_swapper.h"
#include "helpers/prefixed_files.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

TEST(PrefixedFiles, PrefixFolderAndNames)
{
    set_file_prefix("C:\\Daten\\Pos12_");
    EXPECT_STREQ(get_file_prefix_folder(), "C:\\Daten");
    set_file_prefix("C:Pos12");
    EXPECT_STREQ(get_file_prefix_folder(), "C:");
    set_file_prefix("/home/pos/T1_");
    EXPECT_STREQ(get_file_prefix_folder(), "/home/pos");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    set_file_prefix("Pos12");
    EXPECT_STREQ(get_file_prefix_folder(), cwd);

    set_file_prefix("ab");
    char buf[8];
    EXPECT_EQ(build_prefixed_name(buf, "cd", 4), nullptr);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(build_prefixed_name(buf, "cd", 5), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_STREQ(prefixed_name(".dat"), "ab.dat");

    // 250 + 11 characters reach 261: every prefixed operation refuses the name.
    set_file_prefix(std::string(250, 'p').c_str());
    EXPECT_EQ(prefixed_name("12345678901"), nullptr);
    EXPECT_NE(prefixed_name("1234567890"), nullptr);
    EXPECT_EQ(open_prefixed_file("12345678901", "w"), nullptr);
    EXPECT_EQ(prefixed_file_exists("12345678901"), 0);
    EXPECT_EQ(remove_prefixed_file("12345678901"), 1);
    EXPECT_EQ(rename_prefixed_file("1", "12345678901"), 0);
    set_file_prefix(nullptr);
    EXPECT_STREQ(get_file_prefix(), "");
}

TEST(PrefixedFiles, FilesByTheirSuffix)
{
    testutil::ScratchDir dir;
    set_file_prefix((dir.path() + "/T1_").c_str());
    FILE* f = open_prefixed_file("01.dat", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    std::fclose(f);
    EXPECT_EQ(prefixed_file_exists("01.dat"), 1);
    EXPECT_EQ(rename_prefixed_file("01.dat", "02.dat"), 1);
    EXPECT_EQ(testutil::read_file(dir.file("T1_02.dat")), "x");
    EXPECT_EQ(remove_prefixed_file("02.dat"), 0);
    EXPECT_EQ(remove_prefixed_file("02.dat"), 1);
    set_file_prefix(nullptr);
}

TEST(PrefixedFiles, TemporaryFiles)
{
    testutil::ScratchDir dir;
    const char* old = std::getenv("TEMP");
    std::string saved = old ? old : "";
    setenv("TEMP", dir.path().c_str(), 1);
    char name[PREFIXED_NAME_MAX + 1];
    ASSERT_EQ(temp_file_name(name), name);
    EXPECT_NE(access(name, F_OK), 0);   // only the name is handed back
    // ... in a folder of its own that nobody else can write, so nothing can be planted at the name, named
    // through the folder's descriptor.
    EXPECT_EQ(std::string(name).rfind("/proc/", 0), 0u) << name;
    const std::string folder = std::filesystem::canonical(std::string(name).substr(0, std::string(name).rfind('/')));
    EXPECT_EQ(folder.rfind(std::filesystem::canonical(dir.path()).string() + "/VYK", 0), 0u) << folder;
    struct stat st;
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_TRUE(testutil::write_file(name, "Ausgabe des Werkzeugs"));
    temp_file_name_release(name);
    EXPECT_NE(access(folder.c_str(), F_OK), 0) << "the name and its folder are removed";
    EXPECT_EQ(temp_file_name(nullptr), nullptr);

    std::vector<FILE*> open;
    for (int i = 0; i < 5; ++i) {
        FILE* t = temp_file_open("w+");
        ASSERT_NE(t, nullptr) << i;
        open.push_back(t);
    }
    EXPECT_EQ(temp_file_open("w+"), nullptr);   // all five slots in use
    for (FILE* t : open) EXPECT_EQ(temp_file_close(t), 1);
    EXPECT_EQ(temp_file_close(stdout), 0);
    FILE* again = temp_file_open("w");
    EXPECT_NE(again, nullptr);
    temp_file_close(again);
    if (old) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
}

// The tool's folder is made private (0700), not left to the umask: under a umask that lets others write
// (0) and the usual one (022) it is 0700 and this user's. What a tool writes beside its file under the
// file's name goes with it; a name the program never writes there keeps the folder (nothing of it is
// removed); a folder renamed beside its name in TEMP goes too.
TEST(PrefixedFiles, TheToolsFolderIsPrivateWhateverTheUmaskAndOnlyItsOwnNamesGo)
{
    testutil::ScratchDir dir;
    const char* old = std::getenv("TEMP");
    const std::string saved = old ? old : "";
    setenv("TEMP", dir.path().c_str(), 1);
    for (const mode_t mask : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        char name[PREFIXED_NAME_MAX + 1];
        const bool given = temp_file_name(name) != nullptr;
        ::umask(before);
        ASSERT_TRUE(given) << "no folder of its own was made";
        const std::string folder = std::filesystem::canonical(std::string(name).substr(0, std::string(name).rfind('/')));
        struct stat st;
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
        const int fd = temp_file_create(name, O_WRONLY);
        ASSERT_GE(fd, 0);
        ::close(fd);
        ASSERT_TRUE(testutil::write_file(std::string(name) + ".pdf", "PDF des Betrachters"));
        // Renamed beside its name in TEMP by someone who may write there.
        std::filesystem::rename(folder, folder + ".mv1");
        temp_file_name_release(name);
        EXPECT_FALSE(std::filesystem::exists(folder + ".mv1")) << "the tool's folder renamed aside is left";
    }
    // A name the program does not write there: it stays, and so does the folder.
    char name[PREFIXED_NAME_MAX + 1];
    ASSERT_NE(temp_file_name(name), nullptr);
    const std::string folder = std::filesystem::canonical(std::string(name).substr(0, std::string(name).rfind('/')));
    ASSERT_TRUE(testutil::write_file(folder + "/Notiz.txt", "meine Notiz"));
    temp_file_name_release(name);
    EXPECT_EQ(testutil::read_file(folder + "/Notiz.txt"), "meine Notiz");
    if (old) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
}

// TEMP a team's folder: another user swaps each folder "VYK..." the moment it appears for a link to a
// folder of the user's. Call after call the tool's file lands in the folder made for it or the call is
// refused; the user's own VYKTEMP stays byte for byte and nothing of the calls is left in TEMP.
TEST(PrefixedFiles, TemporaryFolderSwappedForALink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to switch to";
    testutil::ScratchDir dir;
    const std::string temp = dir.file("TEMP"), mine = dir.file("adir");
    std::filesystem::create_directory(temp);
    std::filesystem::create_directory(mine);
    ::chmod(temp.c_str(), 0777);
    ::chmod(dir.path().c_str(), 0755);
    const std::string own = "meine Datei\n";
    ASSERT_TRUE(testutil::write_file(mine + "/VYKTEMP", own));
    const char* old = std::getenv("TEMP");
    const std::string saved = old ? old : "";
    setenv("TEMP", temp.c_str(), 1);
    int given = 0, refused = 0;
    {
        FolderSwapper swapper(2, 2, temp, "VYK", mine);
        ASSERT_TRUE(swapper.watching());
        for (int call = 0; call < 100; ++call) {
            char name[PREFIXED_NAME_MAX + 1];
            if (!temp_file_name(name)) {
                ++refused;
                continue;
            }
            ++given;
            // A tool takes its time to start: the watcher has swapped the folder by then.
            ::usleep(5000);
            EXPECT_TRUE(testutil::write_file(name, "Ausgabe des Werkzeugs " + std::to_string(call)));
            temp_file_name_release(name);
        }
        EXPECT_GT(swapper.swaps(), 0) << "the watcher never swapped a folder";
    }
    if (old) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
    EXPECT_EQ(given + refused, 100);
    EXPECT_GT(given, 0) << "no call was given a name: the writes went untried";
    EXPECT_EQ(testutil::read_file(mine + "/VYKTEMP"), own);
    for (const auto& f : std::filesystem::directory_iterator(mine)) EXPECT_EQ(f.path().filename(), "VYKTEMP");
    // What stays in TEMP is the watcher's: its links, and folders of ours it renamed aside before they were
    // opened (empty: nothing was ever written into them).
    for (const auto& f : std::filesystem::recursive_directory_iterator(temp)) {
        EXPECT_FALSE(f.is_regular_file() && !f.is_symlink()) << f.path() << " left behind";
        if (f.is_directory() && !f.is_symlink()) {
            EXPECT_NE(f.path().string().find(".aside"), std::string::npos) << f.path() << " left behind";
        }
    }
}
