// Volumes whose owner and modes come from how they are mounted, judged by their mount type as the
// system's table of mounts gives it: a table of mount lines read as the program reads the system's, each
// file on it judged as a refused save names it (the volume and who may write there), or not at all where
// a chmod would let the user in.
#include "platform/os/atomic_file.h"
#include "common/test_util.h"
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <gtest/gtest.h>

TEST(MountTable, AVolumeIsJudgedByItsMountTypeAndNamesWhoMayWrite)
{
    testutil::ScratchDir dir;
    const std::string table = dir.file("mountinfo");
    // One device per line; the stick of the second line is mounted at a name with a space.
    ASSERT_TRUE(testutil::write_file(
        table,
        "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 21 8:17 / /media/stick\\040eins rw,nosuid shared:2 - vfat /dev/sdb1 rw,uid=1,gid=100,fmask=0022,dmask=0022\n"
        "41 21 8:33 / /media/msdos rw shared:3 - msdos /dev/sdc1 rw,uid=1,gid=100\n"
        "42 21 8:49 / /media/exfat rw shared:4 - exfat /dev/sdd1 rw,uid=1,gid=100,fmask=0002,dmask=0002\n"
        "43 21 8:65 / /media/ntfs rw shared:5 - fuseblk /dev/sde1 rw,user_id=1,group_id=100,allow_other\n"
        "44 21 8:81 / /media/ntfs-ohne-blkdev rw shared:6 - fuse /dev/sdf1 rw,user_id=1,group_id=100\n"
        "45 21 8:97 / /media/daten rw,relatime shared:7 - ext4 /dev/sdg1 rw\n"
        "46 21 0:50 / /run/user/1/gvfs rw,nosuid shared:8 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1\n"));
    const std::string tail = " auf ihm schreiben darf; Eigentümer und Rechte seiner Dateien legt das Einhängen fest, "
                             "chmod ändert sie nicht. Gespeichert werden kann hier erst, wenn er für diesen Benutzer "
                             "beschreibbar eingehängt ist";
    const std::string daemon_only = " ist so eingehängt, dass nur der Benutzer daemon";
    const std::string with_group = " ist so eingehängt, dass nur der Benutzer daemon und die Gruppe users";
    struct Case {
        const char* what;
        unsigned major, minor;
        const char* file;
        mode_t mode;
        std::string refusal;   // empty: a chmod would help, no refusal by the volume
    };
    const Case cases[] = {
        {"vfat", 8, 17, "/media/stick eins/T1_01.inp", 0755, "der Datenträger /media/stick eins" + daemon_only + tail},
        {"vfat, the group may write", 8, 17, "/media/stick eins/T1_01.inp", 0775,
         "der Datenträger /media/stick eins" + with_group + tail},
        {"msdos", 8, 33, "/media/msdos/T1_01.inp", 0755, "der Datenträger /media/msdos" + daemon_only + tail},
        {"the kernel's exfat, the group may write", 8, 49, "/media/exfat/T1_01.inp", 0775,
         "der Datenträger /media/exfat" + with_group + tail},
        {"the kernel's exfat", 8, 49, "/media/exfat/T1_01.inp", 0755, "der Datenträger /media/exfat" + daemon_only + tail},
        {"NTFS through FUSE (fuseblk)", 8, 65, "/media/ntfs/T1_01.inp", 0775,
         "der Datenträger /media/ntfs" + with_group + tail},
        {"NTFS through FUSE without its block device option", 8, 81, "/media/ntfs-ohne-blkdev/T1_01.inp", 0755,
         "der Datenträger /media/ntfs-ohne-blkdev" + daemon_only + tail},
        {"ext4", 8, 97, "/media/daten/T1_01.inp", 0775, ""},
        {"ext4, the root volume", 8, 1, "/home/daemon/T1_01.inp", 0755, ""},
        {"a FUSE file system of no disk", 0, 50, "/run/user/1/gvfs/T1_01.inp", 0755, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat st = {};
        st.st_dev = makedev(c.major, c.minor);
        st.st_mode = S_IFREG | c.mode;
        st.st_uid = 1;     // daemon
        st.st_gid = 100;   // users
        EXPECT_EQ(mount_refusal(st, c.file, table), c.refusal);
    }
}
