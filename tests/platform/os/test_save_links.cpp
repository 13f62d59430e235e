// Links and folders a save meets in a shared folder: another user's link at a name the program writes
// is never written through and is named with its owner and where it points; this user's own link is
// followed. A folder no path reaches takes no save, a read-only volume or one mounted for another user
// is named as the cause, and a lock file left half made by a killed program on a volume without links
// is the program's own.
#include "platform/os/atomic_file.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>
#include <vector>

namespace {

const char kLockContent[] = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";

bool save_text(const std::string& path, const std::string& text)
{
    return save_file_atomically(path, [&](FILE* f) { return std::fputs(text.c_str(), f) >= 0; });
}

bool save_new_text(const std::string& path, const std::string& text)
{
    return save_new_file_atomically(path, [&](FILE* f) { return std::fputs(text.c_str(), f) >= 0; });
}

// What a child process wrote into the pipe fd, to its end; fd is closed.
std::string read_to_end(int fd)
{
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    ::close(fd);
    return said;
}

// A link at path to target, owned by uid as if that user had made it.
bool plant_link(const std::string& target, const std::string& path, uid_t uid)
{
    return ::symlink(target.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), uid, uid) == 0;
}

std::string foreign_reason(const std::string& link, const std::string& owner, const std::string& target)
{
    return "der Verweis " + link + " gehört dem Benutzer " + owner + " und zeigt auf " + target +
           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, gespeichert werden kann erst, wenn er "
           "entfernt oder umbenannt ist";
}

// A working folder and, outside it, a file of the user's own that another user's link may point at.
struct NotesBesideWork {
    testutil::ScratchDir dir;
    std::string notes = dir.file("notes.txt");
    NotesBesideWork()
    {
        std::filesystem::create_directories(dir.file("work"));
        testutil::write_file(notes, "meine Notizen\n");
    }
};

} // namespace

// The victim's notes lie outside the working folder; another user plants links at the names the program
// writes. No save writes the notes, makes a file beside them or keeps a copy of them; each refusal names
// the link, its owner by name (by number where the system knows none) and where it points. This user's
// own link is followed as before.
TEST(SaveThroughLinks, AnotherUsersLinkIsNeverWrittenThroughAndIsNamed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to give away";
    testutil::ScratchDir dir;
    std::filesystem::create_directories(dir.file("work"));
    std::filesystem::create_directories(dir.file("home"));
    const std::string notes = dir.file("home/notes.txt"), missing = dir.file("home/neu.txt");
    const std::string work = dir.file("work");
    struct Case {
        const char* what;
        const char* name;        // the name the program writes, in the working folder
        uid_t link_owner;        // of the link at name
        std::string points_to;   // the link's target
        const char* via;         // "": the link is at name; else this user's own link at name leads to it
        const char* owner_named;
    };
    const Case cases[] = {
        {"another user's link at the position file", "T1_01.inp", 2, notes, "", "bin"},
        {"another user's link at the settings", "T1_01.ini", 2, notes, "", "bin"},
        {"another user's link to a file not there yet", "T1_01.nad", 2, missing, "", "bin"},
        {"this user's link to another user's link", "T1_01.oli", 2, notes, "hop", "bin"},
        {"a link of a user without a name", "T1_01.oli.pdf", 4242, notes, "", "4242"},
    };
    const testutil::Enter in(work);
    ASSERT_TRUE(in.entered());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file(notes, "meine Notizen\n"));
        std::filesystem::remove(missing);
        const std::string link = *c.via ? std::string(c.via) : std::string(c.name);
        ASSERT_TRUE(plant_link(c.points_to, link, c.link_owner));
        if (*c.via) {
            ASSERT_EQ(::symlink(c.via, c.name), 0);
        }
        const std::string reason = foreign_reason(work + "/" + link, c.owner_named, c.points_to);

        EXPECT_FALSE(save_text(c.name, "neu\n"));
        EXPECT_EQ(last_save_failure_reason(), reason);
        EXPECT_EQ(replace_refusal_reason(c.name), reason) << "refused before any question";
        std::string kept;
        EXPECT_TRUE(keep_copy_before_save(c.name, &kept));
        EXPECT_EQ(kept, "") << "nothing of another user's link is kept";
        EXPECT_EQ(save_lock_path(c.name), "./.tavo52.lock");
        EXPECT_FALSE(file_is_write_protected(c.name));

        EXPECT_EQ(testutil::read_file(notes), "meine Notizen\n");
        EXPECT_FALSE(std::filesystem::exists(missing));
        for (const auto& f : std::filesystem::directory_iterator(dir.file("home")))
            EXPECT_EQ(f.path().filename(), "notes.txt") << "nothing is made beside the notes";
        std::filesystem::remove(c.name);
        std::filesystem::remove(link);
    }

    // This user's own link is followed: the file it points to is saved.
    ASSERT_EQ(::symlink(notes.c_str(), "T1_01.inp"), 0);
    EXPECT_TRUE(save_text("T1_01.inp", "neu\n")) << last_save_failure_reason();
    EXPECT_EQ(testutil::read_file(notes), "neu\n");
    EXPECT_EQ(replace_refusal_reason("T1_01.inp"), "");
}

// Copies beside and kept copies choose a free name; another user's link planted at a copy's name after
// the choice is no free name: the copy goes to the next one and the link's target stays as it was.
TEST(SaveThroughLinks, ACopysNameTakenByAnotherUsersLinkIsPassedOver)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to give away";
    const NotesBesideWork scene;
    const std::string& notes = scene.notes;
    const testutil::Enter in(scene.dir.file("work"));
    ASSERT_TRUE(in.entered());
    ASSERT_TRUE(testutil::write_file("T1_01.inp", "alt\n"));
    std::string beside = free_copy_path("T1_01.inp");
    ASSERT_EQ(beside, "T1_01.inp.neu");
    ASSERT_TRUE(plant_link(notes, beside, 2));
    EXPECT_FALSE(save_new_text(beside, "neu\n"));
    EXPECT_TRUE(save_under_free_copy_name(&beside, "T1_01.inp", 1, [](const std::string& n) { return save_new_text(n, "neu\n"); }));
    EXPECT_EQ(beside, "T1_01.inp.neu2");
    EXPECT_EQ(testutil::read_file("T1_01.inp.neu2"), "neu\n");

    ASSERT_TRUE(plant_link(notes, "T1_01.inp.bak", 2));
    std::string kept;
    EXPECT_TRUE(keep_copy_before_save("T1_01.inp", &kept)) << last_save_failure_reason();
    EXPECT_EQ(kept, "T1_01.inp.bak2");
    EXPECT_EQ(testutil::read_file("T1_01.inp.bak2"), "alt\n");
    EXPECT_EQ(testutil::read_file(notes), "meine Notizen\n");
}

// Another program takes every free copy name the moment before the copy is written there: the copy
// tried last is named, with its own reason and that the names were taken in turn, and no name after
// it is ever tried or named.
TEST(SaveThroughLinks, ACopyBesideWhoseNamesAreTakenInTurnNamesTheLastOneTried)
{
    testutil::ScratchDir dir;
    const testutil::Enter in(dir.path());
    ASSERT_TRUE(in.entered());
    ASSERT_TRUE(testutil::write_file("T1_01.inp", "alt\n"));
    std::string beside = free_copy_path("T1_01.inp");
    std::vector<std::string> tried;
    EXPECT_FALSE(save_under_free_copy_name(&beside, "T1_01.inp", 1, [&](const std::string& n) {
        tried.push_back(n);
        testutil::write_file(n, "des anderen\n");
        return save_new_text(n, "neu\n");
    }));
    // ".neu", ".neu2" ... ".neu20": twenty tries, each under the next free name.
    ASSERT_EQ(tried.size(), 20u);
    EXPECT_EQ(tried.front(), "T1_01.inp.neu");
    EXPECT_EQ(tried.back(), "T1_01.inp.neu20");
    EXPECT_EQ(beside, "T1_01.inp.neu20");
    EXPECT_FALSE(std::filesystem::exists("T1_01.inp.neu21"));
    EXPECT_EQ(last_save_failure_reason(),
              "die Datei gibt es schon; ebenso war jeder der 19 Namen davor (von " + dir.path() +
                  "/T1_01.inp.neu an) frei, als dieses Programm ihn wählte, und belegt, als es dort speichern wollte: "
                  "die Namen wurden einer nach dem anderen belegt, darum wird kein weiterer versucht");
    EXPECT_EQ(testutil::read_file("T1_01.inp.neu20"), "des anderen\n");
}

// Another user's link at the lock file's name is never opened: the lock is refused, naming the link's
// owner and target, and the file it points to stays as it was.
TEST(SaveThroughLinks, ALinkAtTheLocksNameIsNamedAndNeverFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to give away";
    const NotesBesideWork scene;
    const std::string& notes = scene.notes;
    const testutil::Enter in(scene.dir.file("work"));
    ASSERT_TRUE(in.entered());
    ASSERT_TRUE(plant_link(notes, ".tavo52.lock", 2));
    set_save_lock_wait_ms(100);
    {
        const SaveLock lock("T1_01.inp");
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.refusal(), "die Speichersperre\n" + scene.dir.file("work/.tavo52.lock") +
                                      "\nkann nicht genommen werden: an ihrer Stelle steht ein Verweis des Benutzers bin "
                                      "auf " + notes + ", der nicht von diesem Programm ist; er bleibt unverändert, und "
                                      "gespeichert werden kann erst, wenn er umbenannt oder entfernt ist; in diesem Ordner darf "
                                      "das auch dieser Benutzer");
    }
    set_save_lock_wait_ms(kSaveLockWaitMs);
    EXPECT_EQ(testutil::read_file(notes), "meine Notizen\n");
}

// A working folder whose volume was unmounted lazily while it was open is still there for the program,
// but no path reaches it: what a save put there would be gone when the program ends. The save and the
// lock are refused and name the folder; a removed folder is named as missing.
TEST(SaveIntoAFolderNoPathReaches, IsRefusedAndNamesTheFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a volume needs root to mount";
    testutil::ScratchDir dir;
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    if (::mount("tavo-test", work.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    {
        const testutil::Enter in(work);
        ASSERT_TRUE(in.entered());
        ASSERT_TRUE(save_text("T1_01.inp", "alt\n")) << last_save_failure_reason();
        ASSERT_EQ(::umount2(work.c_str(), MNT_DETACH), 0);
        ASSERT_TRUE(testutil::read_file("T1_01.inp") == "alt\n") << "the folder is still open here";
        const std::string reason = "der Ordner, aus dem die Position geöffnet wurde, ist nicht mehr der Ordner " + work +
                                   " (dort ausgehängt, verschoben oder ersetzt), darum wird dort nichts gespeichert";
        EXPECT_FALSE(save_text("T1_01.inp", "neu\n"));
        EXPECT_EQ(last_save_failure_reason(), reason);
        EXPECT_EQ(testutil::read_file("T1_01.inp"), "alt\n");
        const SaveLock lock("T1_01.inp");
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.refusal(), reason);
    }
    std::filesystem::create_directories(dir.file("gone"));
    {
        const testutil::Enter in(dir.file("gone"));
        ASSERT_TRUE(in.entered());
        ASSERT_TRUE(save_text("T1_01.inp", "alt\n")) << last_save_failure_reason();
        ASSERT_EQ(::unlink("T1_01.inp"), 0);
        ASSERT_EQ(::rmdir(dir.file("gone").c_str()), 0);
        EXPECT_FALSE(save_text("T1_01.inp", "neu\n"));
        EXPECT_EQ(last_save_failure_reason(), "der Ordner " + dir.file("gone") + " fehlt");
        // An empty folder made again at its name is another one: named so, and nothing is saved in either.
        std::filesystem::create_directory(dir.file("gone"));
        EXPECT_FALSE(save_text("T1_01.inp", "neu\n"));
        EXPECT_EQ(last_save_failure_reason(), "der Ordner " + dir.file("gone") +
                                                  ", aus dem die Position geöffnet wurde, wurde entfernt; der Ordner, der "
                                                  "jetzt unter diesem Namen steht, ist ein anderer, darum wird dort nichts "
                                                  "gespeichert");
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("gone")));
    }
    // A bind mount unmounted lazily: its source still leads to the folder, but the working folder's path
    // does not; the save is refused and says which path no longer leads to it.
    const std::string source = dir.file("source"), bound = dir.file("bound");
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(bound);
    if (::mount(source.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    {
        const testutil::Enter in(bound);
        ASSERT_TRUE(in.entered());
        ASSERT_TRUE(save_text("T1_01.inp", "alt\n")) << last_save_failure_reason();
        ASSERT_EQ(::umount2(bound.c_str(), MNT_DETACH), 0);
        EXPECT_FALSE(save_text("T1_01.inp", "neu\n"));
        EXPECT_EQ(last_save_failure_reason(), "der Ordner, aus dem die Position geöffnet wurde, ist nicht mehr der Ordner " +
                                                  bound + " (dort ausgehängt, verschoben oder ersetzt), darum wird dort "
                                                  "nichts gespeichert");
        EXPECT_EQ(testutil::read_file(source + "/T1_01.inp"), "alt\n");
    }
}

namespace {
bool g_swap = false;
std::string g_notes;
} // namespace

// The save's temporary file taken from its name while the save writes (removed, or swapped for a link
// to a file outside): no missing folder and no guessed cause, but what stands at the name it was written
// under; the file behind the link stays as it was.
TEST(SaveIntoAFolderNoPathReaches, ATemporaryNameTakenWhileTheSaveWritesIsNamedWithWhatStandsThere)
{
    testutil::ScratchDir dir, outside;
    const std::string notes = outside.file("notes.txt");
    ASSERT_TRUE(testutil::write_file(notes, "Notizen\n"));
    const testutil::Enter in(dir.path());
    ASSERT_TRUE(in.entered());
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped for a link" : "removed");
        // Taken once it bears its temporary name (it has none while it is written), before it is put in place.
        g_swap = swap;
        g_notes = notes;
        set_temporary_named_hook([](const char* at) {
            const std::string name = at;
            if (g_swap) {
                EXPECT_EQ(::rename(name.c_str(), (name + ".aside").c_str()), 0);
                EXPECT_EQ(::symlink(g_notes.c_str(), name.c_str()), 0);
            } else {
                ::unlink(name.c_str());
            }
        });
        const bool saved = save_file_atomically("T1_01.inp", [&](FILE* f) { return std::fputs("neu\n", f) >= 0; });
        set_temporary_named_hook(nullptr);
        EXPECT_FALSE(saved);
        const std::string why = last_save_failure_reason();
        if (swap) {
            // The link is never renamed into the file's place; the file written, renamed aside, is removed.
            const std::string stands = ", wo dieses Programm sie geschrieben hat, steht jetzt ein Verweis des Benutzers root, "
                                       "der auf " + notes + " zeigt";
            EXPECT_EQ(why.rfind("sie wurde nicht ersetzt: unter " + dir.path() + "/T1_01.inp.save-", 0), 0u) << why;
            ASSERT_GE(why.size(), stands.size());
            EXPECT_EQ(why.substr(why.size() - stands.size()), stands) << why;
            struct stat st;
            EXPECT_NE(::lstat("T1_01.inp", &st), 0) << "something was put at the file's name";
            for (const auto& e : std::filesystem::directory_iterator("."))
                EXPECT_EQ(e.path().filename().string().find(".aside"), std::string::npos) << e.path() << " left behind";
        } else {
            const std::string stands = ", wo dieses Programm sie geschrieben hat, steht jetzt nichts mehr";
            EXPECT_EQ(why.rfind("sie wurde nicht ersetzt: unter " + dir.path() + "/T1_01.inp.save-", 0), 0u) << why;
            ASSERT_GE(why.size(), stands.size());
            EXPECT_EQ(why.substr(why.size() - stands.size()), stands) << why;
        }
        EXPECT_EQ(testutil::read_file(notes), "Notizen\n");
        ::unlink("T1_01.inp");
    }
    // A file missing from a folder that is there is no missing folder.
    EXPECT_EQ(missing_folder_reason("T1_01.inp"), "beim Speichern im Ordner " + dir.path() +
                                                     " meldete das System, eine Datei sei nicht zu finden, obwohl der Ordner da ist");
    // A write refused in a folder this user may write in is the system's refusal, no want of permission.
    EXPECT_EQ(denied_reason("T1_01.inp", EPERM),
              "das System verweigerte das Schreiben im Ordner " + dir.path() + ", obwohl dieser Benutzer dort schreiben darf");
    std::filesystem::create_directory("ro");
    ::chmod("ro", 0555);
    if (::geteuid() != 0) {
        EXPECT_EQ(denied_reason("ro/T1_01.inp", EACCES), "keine Schreibberechtigung");
    }
}

// A refused list (.oli) or plot file (.SPF) names a reason true of this user's rights in its folder: "keine
// Schreibberechtigung" only where the user may not write there, the system's refusal "obwohl dieser
// Benutzer dort schreiben darf" only where the user may; root may write everywhere. A name the system did
// not find in a folder that is there is no missing folder.
TEST(SaveRefusals, TheReasonIsTrueOfTheUsersRightsInTheFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const uid_t nobody = 65534;
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    struct Row {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool as_root;
        bool may_write;
    };
    const Row rows[] = {
        {"another user's folder, 0755", 0, 0, 0755, false, false},
        {"another user's folder for all, 0777", 0, 0, 0777, false, true},
        {"another user's folder with the sticky bit, 1777", 0, 0, 01777, false, true},
        {"the user's group's folder, 0775", 0, nobody, 0775, false, true},
        {"another user's folder others may write but not read, 0773", 0, 0, 0773, false, true},
        {"another user's folder others may write but not enter, 0776", 0, 0, 0776, false, false},
        {"the user's own folder without write for its owner, 0577", nobody, nobody, 0577, false, false},
        {"the user's own folder, 0755", nobody, nobody, 0755, false, true},
        {"a folder nobody may write, as root, 0555", 0, 0, 0555, true, true},
    };
    const std::string refused_anyway = ", obwohl dieser Benutzer dort schreiben darf";
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.what);
        const std::string folder = dir.file("f" + std::to_string(i));
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), r.owner, r.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), r.mode), 0);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            if (!r.as_root && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(3);
            // A folder the user may not enter is no working folder: its files are named by their path.
            const std::string in = ::chdir(folder.c_str()) == 0 ? std::string() : folder + "/";
            std::string said;
            for (const std::string& name : {in + "DEMO_01.oli", in + "DEMO_01.SPF"}) {
                const bool saved = save_text(name, "x\n");
                said += std::string(saved ? "saved" : last_save_failure_reason()) + "|" + denied_reason(name, EACCES) + "|" +
                        denied_reason(name, EPERM) + "\n";
            }
            const bool written = ::write(out[1], said.data(), said.size()) == ssize_t(said.size());
            ::_exit(written ? 0 : 5);
        }
        ::close(out[1]);
        const std::string said = read_to_end(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string denied = r.may_write ? "das System verweigerte das Schreiben im Ordner " + folder + refused_anyway
                                               : std::string("keine Schreibberechtigung");
        const std::string line = std::string(r.may_write ? "saved" : "keine Schreibberechtigung") + "|" + denied + "|" + denied;
        EXPECT_EQ(said, line + "\n" + line + "\n");
    }
}

// The writer of a list or a plot file told "not found" while its folder is there: the folder is not called
// missing; once the folder is gone, it is.
TEST(SaveRefusals, ANameNotFoundInAFolderThatIsThereIsNoMissingFolder)
{
    testutil::ScratchDir dir;
    const std::string folder = dir.file("work");
    std::filesystem::create_directory(folder);
    const testutil::Enter in(folder);
    ASSERT_TRUE(in.entered());
    for (const char* name : {"DEMO_01.oli", "DEMO_01.SPF"}) {
        SCOPED_TRACE(name);
        // What a volume's driver may answer while the file is written.
        EXPECT_FALSE(save_file_atomically(name, [](FILE*) { return errno = ENOENT, false; }));
        EXPECT_EQ(last_save_failure_reason(),
                  "beim Speichern im Ordner " + folder + " meldete das System, eine Datei sei nicht zu finden, obwohl der "
                  "Ordner da ist");
        EXPECT_FALSE(std::filesystem::exists(name));
    }
    const std::string gone = dir.file("gone");
    std::filesystem::create_directory(gone);
    std::filesystem::remove(gone);
    for (const char* name : {"/DEMO_01.oli", "/DEMO_01.SPF"}) {
        EXPECT_FALSE(save_text(gone + name, "x\n"));
        EXPECT_EQ(last_save_failure_reason(), "der Ordner " + gone + " fehlt");
    }
}

// A write the system refuses (a volume's driver answering EACCES or EPERM) in a folder this user may write
// is said as the system's refusal there, never as a want of permission; nothing is left at the name.
TEST(SaveRefusals, AWriteTheSystemRefusesInAFolderTheUserMayWriteIsNoWantOfPermission)
{
    testutil::ScratchDir dir;
    const std::string folder = dir.file("work");
    std::filesystem::create_directory(folder);
    const testutil::Enter in(folder);
    ASSERT_TRUE(in.entered());
    const std::string refused = "das System verweigerte das Schreiben im Ordner " + folder +
                                ", obwohl dieser Benutzer dort schreiben darf";
    for (const int error : {EACCES, EPERM})
        for (const bool must_be_new : {false, true}) {
            SCOPED_TRACE(std::to_string(error) + (must_be_new ? " new" : " replacing"));
            const auto refuse = [error](FILE*) { return errno = error, false; };
            EXPECT_FALSE(must_be_new ? save_new_file_atomically("DEMO_01.oli", refuse) : save_file_atomically("DEMO_01.oli", refuse));
            EXPECT_EQ(last_save_failure_reason(), refused);
            EXPECT_FALSE(std::filesystem::exists("DEMO_01.oli"));
        }
}

// A volume with free space but no free entry for another file (inodes) is not full: the save, the lock
// and the probe of a folder say that no more files can be made there; one whose space is spent is full.
TEST(SaveOnAFullVolume, NoFreeInodesIsSaidAsNoMoreFilesNotAsAFullVolume)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a volume needs root to mount";
    const std::string no_inodes = "auf dem Datenträger können keine weiteren Dateien angelegt werden: Platz ist frei, "
                                  "doch jeder Eintrag für eine Datei (Inode) ist vergeben";
    struct Case {
        const char* what;
        const char* options;
        bool fill_inodes;   // else its space
        std::string reason;
    };
    const Case cases[] = {
        {"no free inodes", "size=1m,nr_inodes=16", true, no_inodes},
        {"no free space", "size=64k,nr_inodes=1000", false, "Datenträger voll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir dir;
        const std::string work = dir.file("work");
        std::filesystem::create_directories(work);
        if (::mount("tavo-test", work.c_str(), "tmpfs", 0, c.options) != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
        {
            const testutil::Enter in(work);
            ASSERT_TRUE(in.entered());
            ASSERT_TRUE(save_text("T1_01.inp", "alt\n")) << last_save_failure_reason();
            if (c.fill_inodes) {
                for (int i = 0; testutil::write_file("fill" + std::to_string(i), ""); ++i) {
                }
            } else {
                FILE* f = std::fopen("fill", "w");
                ASSERT_NE(f, nullptr);
                const std::string block(4096, 'x');
                while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
                }
                std::fclose(f);
            }
            EXPECT_FALSE(save_new_text("T1_01.inp.neu", "neu\n"));
            EXPECT_EQ(last_save_failure_reason(), c.reason);
            const SaveLock lock("T1_01.inp");
            EXPECT_FALSE(lock.held());
            EXPECT_EQ(lock.refusal(), c.reason);
            EXPECT_EQ(folder_write_refusal("."), c.reason);
            EXPECT_EQ(testutil::read_file("T1_01.inp"), "alt\n");
        }
        ASSERT_EQ(::umount2(work.c_str(), MNT_DETACH), 0);
    }
}

// On a read-only volume every refusal names the volume, whatever the file's own mode says: the save, the
// reason no question can change, and the lock, made there or not.
TEST(SaveOnAReadOnlyVolume, NamesTheVolumeWhateverTheFilesMode)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only view needs root to mount";
    testutil::ScratchDir dir;
    const std::string source = dir.file("source"), view = dir.file("ro");
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(view);
    ASSERT_TRUE(testutil::write_file(source + "/T1_01.inp", "alt\n"));
    ASSERT_TRUE(testutil::write_file(source + "/T2_01.inp", "alt\n"));
    ::chmod((source + "/T2_01.inp").c_str(), 0444);
    if (::mount(source.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0) GTEST_SKIP() << "no bind mount here";
    if (::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(view.c_str(), MNT_DETACH);
        GTEST_SKIP() << "no read-only bind mount here";
    }
    {
        const testutil::Enter in(view);
        ASSERT_TRUE(in.entered());
        for (const char* name : {"T1_01.inp", "T2_01.inp"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(save_text(name, "neu\n"));
            EXPECT_EQ(last_save_failure_reason(), "Datenträger schreibgeschützt");
            EXPECT_EQ(replace_refusal_reason(name), "Datenträger schreibgeschützt");
            const SaveLock lock(name);
            EXPECT_FALSE(lock.held());
            EXPECT_EQ(lock.refusal(), "Datenträger schreibgeschützt");
            EXPECT_EQ(testutil::read_file(name), "alt\n");
        }
    }
    // With the lock file there (made before the volume was read-only): the same.
    ASSERT_EQ(::umount2(view.c_str(), MNT_DETACH), 0);
    ASSERT_TRUE(testutil::write_file(source + "/.tavo52.lock", kLockContent));
    ::chmod((source + "/.tavo52.lock").c_str(), 0666);
    ASSERT_EQ(::mount(source.c_str(), view.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    {
        const testutil::Enter in(view);
        const SaveLock lock("T1_01.inp");
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.refusal(), "Datenträger schreibgeschützt");
    }
    ::umount2(view.c_str(), MNT_DETACH);
}

// On a volume that refuses links and keeps modes the lock file is made at its name. A program killed
// there, after the file is at its name and before it is whole, leaves a file of its own making; the
// next save takes it for the leftover it is and makes the lock whole as a new file.
TEST(SaveLockLeftover, WhatAProgramKilledWhileMakingTheLockLeftIsItsOwn)
{
    testutil::ScratchDir dir;
    const testutil::Enter in(dir.path());
    ASSERT_TRUE(in.entered());
    struct WithoutLinks {
        WithoutLinks() { set_volume_refuses_links(true); }
        ~WithoutLinks() { set_volume_refuses_links(false); }
    } exfat;
    for (const mode_t umask_of_killed : {mode_t(022), mode_t(077), mode_t(0)}) {
        SCOPED_TRACE("umask " + std::to_string(umask_of_killed));
        std::filesystem::remove(".tavo52.lock");
        std::fflush(nullptr);
        const pid_t killed = ::fork();
        if (killed == 0) {
            ::umask(umask_of_killed);
            set_lock_made_in_place_hook([] { ::raise(SIGKILL); });
            const SaveLock lock("T1_01.inp");
            ::_exit(lock.held() ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program was killed while it made the lock";
        struct stat left;
        ASSERT_EQ(::stat(".tavo52.lock", &left), 0);
        ASSERT_EQ(left.st_size, 0);
        const SaveLock lock("T1_01.inp");
        EXPECT_TRUE(lock.held()) << lock.refusal();
        struct stat made;
        ASSERT_EQ(::stat(".tavo52.lock", &made), 0);
        EXPECT_EQ(testutil::read_file(".tavo52.lock"), kLockContent);
        EXPECT_EQ(made.st_mode & 07777, 0666u);
    }
}

// A volume whose owner and modes come from how it is mounted (the seam of exfat-fuse, which takes a mode
// change and keeps its own): another user may write nothing on it. Every refusal names the volume and who
// may write there, and never advises a chmod that would change nothing: with the lock whole, half made
// or not there, and for the position file itself.
TEST(SaveOnAVolumeMountedForOneUser, TheRefusalNamesTheVolumeAndNoChmod)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string lock_file = dir.file(".tavo52.lock");
    ASSERT_TRUE(testutil::write_file(dir.file("T1_01.inp"), "alt\n"));
    ::chmod(dir.file("T1_01.inp").c_str(), 0644);
    const std::string volume = "ist so eingehängt, dass nur der Benutzer root auf ihm schreiben darf; Eigentümer und "
                               "Rechte seiner Dateien legt das Einhängen fest, chmod ändert sie nicht. Gespeichert "
                               "werden kann hier erst, wenn er für diesen Benutzer beschreibbar eingehängt ist";
    const std::string lock_states[] = {std::string(kLockContent), std::string(kLockContent).substr(0, 20), ""};
    struct ModesNotKept {
        ModesNotKept() { set_volume_ignores_modes(true); }
        ~ModesNotKept() { set_volume_ignores_modes(false); }
    } exfat_fuse;
    for (const std::string& lock : lock_states) {
        SCOPED_TRACE("lock file of " + std::to_string(lock.size()) + " bytes");
        std::filesystem::remove(lock_file);
        if (!lock.empty()) {
            ASSERT_TRUE(testutil::write_file(lock_file, lock));
            ::chmod(lock_file.c_str(), 0644);
        }
        int said_pipe[2];
        ASSERT_EQ(::pipe(said_pipe), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(said_pipe[0]);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            set_save_lock_wait_ms(200);
            const SaveLock held(dir.file("T1_01.inp"));
            const bool saved = save_text(dir.file("T1_01.inp"), "neu\n");
            const std::string said = held.refusal() + "\n--\n" + last_save_failure_reason();
            if (::write(said_pipe[1], said.data(), said.size()) != ssize_t(said.size())) ::_exit(4);
            ::_exit(held.held() || saved ? 1 : 0);
        }
        ::close(said_pipe[1]);
        const std::string said = read_to_end(said_pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "neither the lock nor the save";
        const size_t split = said.find("\n--\n");
        ASSERT_NE(split, std::string::npos) << said;
        EXPECT_NE(said.substr(0, split).find(volume), std::string::npos) << said;
        EXPECT_NE(said.substr(split).find(volume), std::string::npos) << said;
        EXPECT_EQ(said.find("chmod 666"), std::string::npos) << said;
        EXPECT_EQ(said.find("nicht von diesem Programm"), std::string::npos) << said;
        EXPECT_EQ(testutil::read_file(dir.file("T1_01.inp")), "alt\n");
    }
}
