// The built program of a user in a folder shared with others, who plant symbolic links at the names the
// program writes, pointing at a file of the user's own elsewhere (notes in the user's home). No save
// writes through another user's link: the file it points to stays as it was, nothing lands beside it,
// and the press's message names the link, its owner and where it points. Links planted before the
// position is opened and while it is open; in a world-writable folder with the sticky bit and in a
// group folder.
#include "demo_program.h"
#include "users_demo.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// The user who saves, another user in the same group, and a user of no group of theirs.
const uid_t kUser = 1;      // daemon
const uid_t kMember = 2;    // bin
const uid_t kStranger = 5;  // games
const gid_t kTeam = 4711;   // a group without a name

QStringList as_user(uid_t uid, bool in_team)
{
    return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
            in_team ? QStringLiteral("--groups=%1").arg(kTeam) : QStringLiteral("--clear-groups")};
}

using users_demo::kNotes;

// The demo for other users, with another user's link planted at a name of the working folder.
struct SharedDemo : users_demo::UsersDemo {
    explicit SharedDemo(bool sticky) : UsersDemo(kUser, kTeam, sticky) {}

    // Another user's link at name in the working folder, pointing at the user's notes.
    bool plant(uid_t by, const std::string& name) const
    {
        return run_as(as_user(by, by == kMember),
                      {QStringLiteral("ln"), QStringLiteral("-sfn"), QString::fromStdString(notes),
                       QString::fromStdString(work + "/" + name)});
    }

    std::string refusal(const std::string& name, const char* owner) const
    {
        return "(Grund: der Verweis " + work + "/" + name + " gehört dem Benutzer " + owner + " und zeigt auf " + notes +
               "; durch den Verweis eines anderen Benutzers wird nicht geschrieben";
    }
};

// The user starts the program on the demo position, after_open() runs once its window is there, then the
// user sets b and saves. The program's standard error (its messages, echoed) until done(err) holds (or the
// program has been still for tries × 50 ms), and until it has been still for settle_ms after.
template <typename AfterOpen>
std::string user_saves_until(const SharedDemo& demo, int b, AfterOpen after_open,
                             const std::function<bool(const std::string&)>& done, int tries, int settle_ms)
{
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    const ::testing::AssertionResult shown =
        users_demo::show_as(p, as_user(kUser, true), demo, screen, &save_x, &save_y);
    EXPECT_TRUE(shown);
    std::string err;
    if (shown) {
        after_open();
        set_b_and_save(screen, save_x, save_y, b);
        read_messages_until(p, err, [&] { return done(err); }, tries, settle_ms);
    }
    p.kill();
    p.waitForFinished(5000);
    return err + p.readAllStandardError().toStdString();
}

// The same until the press's message.
template <typename AfterOpen>
std::string user_saves(const SharedDemo& demo, int b, AfterOpen after_open)
{
    return user_saves_until(demo, b, after_open,
                            [](const std::string& err) { return err.find("QMessageBox: Fehler") != std::string::npos; },
                            600, 800);
}

// The user prints the demo position twice: the first print ends at the link at the list's name; then the
// user `by` takes that link away and she prints again. The program's standard error (its messages, echoed)
// into err until the second print is over; the notes keep their bytes after each print.
void user_prints_twice(const SharedDemo& demo, uid_t by, std::string& err)
{
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(users_demo::show_as(p, as_user(kUser, true), demo, screen, &save_x, &save_y));
    ASSERT_TRUE(click_button(screen, "actionDrucken"));
    read_messages_until(p, err, "QMessageBox: ABBRUCH", 600, 500);
    demo.expect_notes_untouched();
    ASSERT_TRUE(run_as(as_user(by, by == kMember), {QStringLiteral("rm"), QString::fromStdString(demo.work + "/DEMO_01.oli")}));
    ASSERT_TRUE(click_button(screen, "actionDrucken"));
    read_messages_until(p, err, "Quick_OLI_", 600, 500);
    p.kill();
    p.waitForFinished(5000);
    err += p.readAllStandardError().toStdString();
    demo.expect_notes_untouched();
}

bool saved_with_b(const SharedDemo& demo, int b)
{
    return bool(testutil::holds_fields(testutil::read_file(demo.work + "/DEMO_01.inp"), testutil::demo_beam_of_width(b)));
}

bool skip_here(std::string* why)
{
    if (!vnc_platform_there()) *why = "Qt's VNC platform plugin is not installed";
    else if (::geteuid() != 0) *why = "other users need root to switch to";
    else if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) *why = "setpriv is not installed";
    return !why->empty();
}

} // namespace

// A world-writable folder with the sticky bit: a user of no group of the user's plants links at the
// choice file and the settings before the position is opened, at the choice file while it is open, and
// at the lock file. The position is saved where it can be; every link is named and never written through.
TEST(ProgramAmongOtherUsers, NeverWritesThroughAnotherUsersLinkInAStickyFolder)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    {
        SCOPED_TRACE("links at the choice file and the settings, planted before the position was opened");
        const SharedDemo demo(true);
        // A position without a choice file and settings yet: their names are free for anyone.
        for (const char* name : {"/DEMO_01.nad", "/DEMO_01.ini"}) std::filesystem::remove(demo.work + name);
        ASSERT_TRUE(demo.plant(kStranger, "DEMO_01.nad"));
        ASSERT_TRUE(demo.plant(kStranger, "DEMO_01.ini"));
        const std::string err = user_saves(demo, 160, [] {});
        EXPECT_TRUE(saved_with_b(demo, 160)) << err;
        demo.expect_notes_untouched();
        EXPECT_NE(err.find(demo.refusal("DEMO_01.nad", "games")), std::string::npos) << err;
        EXPECT_NE(err.find(demo.refusal("DEMO_01.ini", "games")), std::string::npos) << err;
        EXPECT_EQ(err.find("Gespeichert wurden:\n" + demo.work + "/DEMO_01.nad"), std::string::npos) << err;
    }
    {
        SCOPED_TRACE("a link at the choice file, planted while the position is open");
        const SharedDemo demo(true);
        std::filesystem::remove(demo.work + "/DEMO_01.nad");
        const std::string err = user_saves(demo, 170, [&] { EXPECT_TRUE(demo.plant(kStranger, "DEMO_01.nad")); });
        EXPECT_TRUE(saved_with_b(demo, 170)) << err;
        demo.expect_notes_untouched();
        EXPECT_NE(err.find(demo.refusal("DEMO_01.nad", "games")), std::string::npos) << err;
    }
    {
        SCOPED_TRACE("a link at the lock file");
        const SharedDemo demo(true);
        std::filesystem::remove(demo.work + "/.tavo52.lock");
        ASSERT_TRUE(demo.plant(kStranger, ".tavo52.lock"));
        const std::string before = testutil::read_file(demo.work + "/DEMO_01.inp");
        const std::string err = user_saves(demo, 180, [] {});
        EXPECT_EQ(testutil::read_file(demo.work + "/DEMO_01.inp"), before) << err;
        demo.expect_notes_untouched();
        EXPECT_NE(err.find("an ihrer Stelle steht ein Verweis des Benutzers games auf " + demo.notes), std::string::npos)
            << err;
    }
}

// A group folder: another member of the team replaces the user's position file by a link while the
// position is open. The save is refused at once (no question), names the link, and the notes stay.
TEST(ProgramAmongOtherUsers, NeverWritesThroughATeamMembersLinkInAGroupFolder)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(false);
    const std::string err = user_saves(demo, 160, [&] { EXPECT_TRUE(demo.plant(kMember, "DEMO_01.inp")); });
    demo.expect_notes_untouched();
    EXPECT_NE(err.find(demo.refusal("DEMO_01.inp", "bin")), std::string::npos) << err;
    EXPECT_TRUE(messages(err, "Speichern").empty()) << "no question no answer could help\n" << err;
    struct stat st;
    ASSERT_EQ(::lstat((demo.work + "/DEMO_01.inp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays as it is";
}

// Printing writes the output list and its PDF beside the position: another user's link at either name
// is never written through. The list's link ends the print with its reason; once it is gone, the PDF's
// link leaves the list printed and the PDF not made; the notes stay as they were.
TEST(ProgramAmongOtherUsers, NeverPrintsThroughAnotherUsersLink)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(true);
    for (const char* name : {"/DEMO_01.oli", "/DEMO_01.oli.pdf"}) std::filesystem::remove(demo.work + name);
    ASSERT_TRUE(demo.plant(kStranger, "DEMO_01.oli"));
    ASSERT_TRUE(demo.plant(kStranger, "DEMO_01.oli.pdf"));
    // The list's link taken away, the list is printed; the PDF's link stays.
    std::string err;
    ASSERT_NO_FATAL_FAILURE(user_prints_twice(demo, kStranger, err));
    const std::string pdf_refusal = demo.refusal("DEMO_01.oli.pdf", "games");
    EXPECT_NE(err.find(pdf_refusal.substr(std::string("(Grund: ").size())), std::string::npos) << err;
    EXPECT_NE(err.find("QMessageBox: ABBRUCH: Die Druckliste kann nicht erzeugt werden!\nDie Datei\n" + demo.work +
                       "/DEMO_01.oli\nkann nicht geschrieben werden: der Verweis " + demo.work +
                       "/DEMO_01.oli gehört dem Benutzer games und zeigt auf " + demo.notes),
              std::string::npos)
        << err;
}

namespace {

// The user's own link to her notes, made as "Mine<k>" in the working folder and renamed to name there by a
// member of her team, as anyone who may rename in the folder can.
bool member_renames_her_link(const SharedDemo& demo, const std::string& name, int k)
{
    const QString mine = QString::fromStdString(demo.work + "/Mine" + std::to_string(k));
    return run_as(as_user(kUser, true), {QStringLiteral("ln"), QStringLiteral("-s"), QString::fromStdString(demo.notes), mine}) &&
           run_as(as_user(kMember, true),
                  {QStringLiteral("mv"), QStringLiteral("-fT"), mine, QString::fromStdString(demo.work + "/" + name)});
}

// The refusal of her own link at name in the team's folder (root's, 2770).
std::string open_folder_refusal(const SharedDemo& demo, const std::string& name)
{
    return "der Verweis " + demo.work + "/" + name + " zeigt auf " + demo.notes + "; er liegt im Ordner " + demo.work +
           ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen (Eigentümer root, Rechte 2770)";
}

bool is_link(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

// In the team's folder a member renames the user's own links to her notes to the choice file and the
// settings: owning the link does not show that she put it there. The position is saved, the notes keep
// their bytes, each link stays and is named with where it points.
TEST(ProgramAmongOtherUsers, NeverSavesThroughHerOwnLinkThatAMemberRenamedInTheTeamsFolder)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(false);
    int k = 0;
    for (const char* name : {"DEMO_01.nad", "DEMO_01.ini"}) ASSERT_TRUE(member_renames_her_link(demo, name, k++)) << name;
    const std::string err = user_saves(demo, 160, [] {});
    EXPECT_TRUE(saved_with_b(demo, 160)) << err;
    demo.expect_notes_untouched();
    for (const char* name : {"DEMO_01.nad", "DEMO_01.ini"}) {
        EXPECT_NE(err.find(open_folder_refusal(demo, name)), std::string::npos) << name << "\n" << err;
        EXPECT_TRUE(is_link(demo.work + "/" + name)) << name;
    }
}

// Printing in the team's folder: her own links renamed there by a member to the list, its PDF and the
// drawing's spool file. The list's link ends the print naming it; with it gone, the list is printed and the
// PDF's link is named; the notes keep their bytes throughout.
TEST(ProgramAmongOtherUsers, NeverPrintsThroughHerOwnLinkThatAMemberRenamedInTheTeamsFolder)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(false);
    int k = 0;
    for (const char* name : {"DEMO_01.oli", "DEMO_01.oli.pdf", "DEMO01.SPF"}) {
        std::filesystem::remove(demo.work + "/" + name);
        ASSERT_TRUE(member_renames_her_link(demo, name, k++)) << name;
    }
    std::string err;
    ASSERT_NO_FATAL_FAILURE(user_prints_twice(demo, kMember, err));
    EXPECT_NE(err.find("QMessageBox: ABBRUCH: Die Druckliste kann nicht erzeugt werden!\nDie Datei\n" + demo.work +
                       "/DEMO_01.oli\nkann nicht geschrieben werden: " + open_folder_refusal(demo, "DEMO_01.oli")),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(open_folder_refusal(demo, "DEMO_01.oli.pdf")), std::string::npos) << err;
    for (const char* name : {"DEMO_01.oli.pdf", "DEMO01.SPF"}) EXPECT_TRUE(is_link(demo.work + "/" + name)) << name;
}

// In a working folder only she may write, her own link at the choice file can only be hers where it stands:
// the save writes through it.
TEST(ProgramAmongOtherUsers, SavesThroughHerOwnLinkInAFolderOnlySheMayWrite)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(false);
    ASSERT_EQ(::chown(demo.work.c_str(), kUser, kTeam), 0);
    ASSERT_EQ(::chmod(demo.work.c_str(), 0755), 0);
    std::filesystem::remove(demo.work + "/DEMO_01.nad");
    ASSERT_TRUE(run_as(as_user(kUser, true), {QStringLiteral("ln"), QStringLiteral("-s"), QString::fromStdString(demo.notes),
                                              QString::fromStdString(demo.work + "/DEMO_01.nad")}));
    // Done once the position holds the width and the notes the choice file.
    const std::string err = user_saves_until(
        demo, 160, [] {},
        [&](const std::string&) { return saved_with_b(demo, 160) && testutil::read_file(demo.notes) != kNotes; }, 100, 0);
    EXPECT_TRUE(saved_with_b(demo, 160)) << err;
    EXPECT_TRUE(is_link(demo.work + "/DEMO_01.nad"));
    EXPECT_NE(testutil::read_file(demo.notes), kNotes) << "the choice file is saved through her link\n" << err;
    EXPECT_EQ(err.find("der Verweis " + demo.work + "/DEMO_01.nad"), std::string::npos) << err;
}

// DRAM the environment's folder for all (0777, no sticky bit): a member renames her own link to her notes to
// the fonts file. The start reads her notes as a damaged fonts file and promises no rewrite, naming the link;
// the save that follows leaves her notes byte for byte.
TEST(ProgramAmongOtherUsers, NeverRewritesTheFontsFileThroughHerOwnLinkThatAMemberRenamedThere)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const SharedDemo demo(false);
    const std::string dram = demo.env.file("DRAM"), fonts = dram + "/tavo52_fonts";
    std::filesystem::remove(fonts);
    const QString mine = QString::fromStdString(dram + "/Mine");
    ASSERT_TRUE(run_as(as_user(kUser, true), {QStringLiteral("ln"), QStringLiteral("-s"), QString::fromStdString(demo.notes), mine}));
    ASSERT_TRUE(run_as(as_user(kMember, true), {QStringLiteral("mv"), QStringLiteral("-fT"), mine, QString::fromStdString(fonts)}));
    // What a save would write through the link is written by the time the program is still after it: the press is over.
    const std::string err = user_saves_until(
        demo, 160, [] {},
        [&](const std::string& said) {
            return saved_with_b(demo, 160) && said.find("QMessageBox: Einstellungen") != std::string::npos;
        },
        100, 500);
    EXPECT_TRUE(saved_with_b(demo, 160)) << err;
    demo.expect_notes_untouched();
    EXPECT_TRUE(is_link(fonts));
    EXPECT_NE(err.find("die Datei selbst bleibt, wie sie ist, denn dieser Benutzer kann sie nicht ersetzen: der Verweis " +
                       fonts + " zeigt auf " + demo.notes + "; er liegt im Ordner " + dram +
                       ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen (Eigentümer root, Rechte 0777)"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("vollständig neu geschrieben"), std::string::npos) << err;
}
