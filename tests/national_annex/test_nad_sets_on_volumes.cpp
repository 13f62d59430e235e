// The sets' folder on every volume a user keeps DRAM on: a FAT and an exFAT stick (mounted with umask 022 and
// 077), and a team's DRAM whose default ACL keeps members' new files group-writable. The migration puts the
// old file's sets at NADS, a set is saved beside them, nothing of the program's is left, and no box appears.
#include "nad_folders.h"
#include "common/fat_stick.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/calllog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const gid_t kTeam = 4711;
const char* const kNames[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};

// A FAT stick mounted with FUSE options of its own (umask, owner), as FatStick mounts one without.
class FatStickWith : public testutil::FuseStick {
public:
    FatStickWith(const testutil::ScratchDir& env, const QString& options) : FuseStick(env)
    {
        const QString mkfs = testutil::find_tool("mkfs.vfat"), fusefat = testutil::find_tool("fusefat");
        if (!tools_there({mkfs, fusefat}, "mkfs.vfat or fusefat")) return;
        const std::string image = env.file("stick.img");
        std::string out;
        if (!testutil::write_file(image, "") || ::truncate(image.c_str(), 32 << 20) != 0 ||
            !testutil::run_tool(mkfs, {QString::fromStdString(image)}, &out)) {
            why_not_ = "mkfs.vfat failed: " + out;
            return;
        }
        mount(fusefat, {"-o", "rw+," + options}, image, "fusefat");
    }
};

struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

std::string boxes()
{
    std::string all;
    for (const std::string& e : calllog::entries())
        if (e.rfind("Draw_Message: ", 0) == 0) all += e + "\n";
    return all;
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What `setfacl -d -m g:team:rwx` gives a 2775 folder: the default ACL user::rwx, group::rwx, group:team:rwx,
// mask::rwx, other::r-x, written as the system keeps it (its extended attribute, version 2).
bool set_default_acl_for_team(const std::string& folder)
{
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    const uint32_t kUndefined = 0xFFFFFFFFu;
    const Entry entries[] = {{0x01, 7, kUndefined}, {0x04, 7, kUndefined}, {0x08, 7, kTeam}, {0x10, 7, kUndefined}, {0x20, 5, kUndefined}};
    std::string value(4, '\0');
    const uint32_t version = 2;
    std::memcpy(value.data(), &version, 4);
    for (const Entry& e : entries) value.append(reinterpret_cast<const char*>(&e), sizeof e);
    return ::setxattr(folder.c_str(), "system.posix_acl_default", value.data(), value.size(), 0) == 0;
}

class NadSetsOnVolumes : public NadFolders {
protected:
    // The migration and a first set's save with DRAM at folder: the sets at NADS, the set saved, nothing of
    // the program's left beside them, no box.
    void migrate_and_save_in(const std::string& folder)
    {
        const std::string dram_here = folder + "/DRAM";
        ASSERT_TRUE(fs::create_directory(dram_here) || fs::is_directory(dram_here));
        setenv("DRAM", dram_here.c_str(), 1);
        ASSERT_TRUE(testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)));
        calllog::clear();
        nad_migrate_old_sets();
        EXPECT_EQ(boxes(), "");
        const std::string nads = dram_here + "/NADS";
        EXPECT_EQ(names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
        EXPECT_EQ(names_in(dram_here), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(testutil::read_file(nads + "/" + std::to_string(k + 1) + ".NAD").find(kNames[k]), std::string::npos);
        // The next start takes the migration as done, silently.
        nad_forget_state();
        calllog::clear();
        nad_migrate_old_sets();
        EXPECT_EQ(boxes(), "");
        static NadSet set;
        nad_reset_current_set();
        set = nad_current_set;
        snprintf(set.set_name, sizeof set.set_name, "%s", "Neu");
        EXPECT_EQ(nad_store_user_set(4, &set), 1) << nad_last_store_failure();
        EXPECT_NE(testutil::read_file(nads + "/4.NAD").find("Neu"), std::string::npos);
        EXPECT_EQ(names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD", "4.NAD"}));
        EXPECT_EQ(names_in(dram_here), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
        EXPECT_EQ(boxes(), "");
    }
};

} // namespace

TEST_F(NadSetsOnVolumes, TheSetsLandOnFatAndExfatSticks)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    for (const char* mask : {"022", "077"}) {
        for (const bool exfat : {false, true}) {
            SCOPED_TRACE(std::string(exfat ? "exFAT" : "FAT") + " umask " + mask);
            testutil::ScratchDir env;
            const QString options = QStringLiteral("uid=0,gid=0,umask=") + mask;
            const auto on = [this](const testutil::FuseStick& stick) {
                if (!stick.mounted()) GTEST_SKIP() << "no stick: " << stick.why_not();
                nad_forget_state();
                migrate_and_save_in(stick.file(""));
            };
            if (exfat) on(testutil::ExfatStick(env, QStringList{"-o", options}));
            else on(FatStickWith(env, options));
        }
    }
}

// A team's DRAM (2775, its group the team's) whose default ACL gives the team every right on new entries: a
// folder made with 0777 then shows 0775 whatever the umask, a private one 0700.
TEST_F(NadSetsOnVolumes, TheSetsLandInATeamsDramWithADefaultAcl)
{
    const Umask mask(022);
    const std::string team = root.file("team");
    fs::create_directory(team);
    (void)!::chown(team.c_str(), ::geteuid(), kTeam);
    ::chmod(team.c_str(), 02775);
    const std::string dram_here = team + "/DRAM";
    fs::create_directory(dram_here);
    (void)!::chown(dram_here.c_str(), ::geteuid(), kTeam);
    ::chmod(dram_here.c_str(), 02775);
    if (!set_default_acl_for_team(dram_here)) GTEST_SKIP() << "no default ACL here: " << std::strerror(errno);
    migrate_and_save_in(team);
    struct stat st;
    ASSERT_EQ(::stat((dram_here + "/NADS").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0775u) << "the default ACL gives the team its rights";
}
