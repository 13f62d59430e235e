// The way to a folder the program writes into (DRAM as the environment names it, a folder at a name in it) is
// walked hop by hop; a refusal names the hop it refused: a missing hop as the missing one, never the link
// before it, and a folder reached over ".." past a link by where the system took the walk, not by the text.
// Chains through her own folder, a team's 2775 folder, a 1777 sticky folder, a dangling middle hop and a loop.
#include "platform/os/folder_at.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const uid_t kMember = 2;   // bin, a member of her team
const gid_t kTeam = 4711;

// Her scratch folder with her own folder "p" (0755: nobody else may write in it).
struct Chains {
    testutil::ScratchDir dir;
    std::string p = dir.file("p");

    Chains()
    {
        ::chmod(dir.path().c_str(), 0755);
        std::filesystem::create_directory(p);
        ::chmod(p.c_str(), 0755);
    }
    void folder(const std::string& path, mode_t mode = 0755, gid_t group = 0) const
    {
        std::filesystem::create_directories(path);
        if (group) (void)!::chown(path.c_str(), ::geteuid(), group);
        ::chmod(path.c_str(), mode);
    }
    // A link at `at` saying `to`, owned by `owner`.
    void link(const std::string& to, const std::string& at, uid_t owner) const
    {
        ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0) << at;
        ASSERT_EQ(::lchown(at.c_str(), owner, owner == kMember ? kTeam : 0), 0) << at;
    }
};

const char kAnothers[] = "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, geschrieben werden kann dort erst, "
                         "wenn er entfernt oder umbenannt ist";

struct Case {
    const char* what;
    // Lays out the chain; the path given as DRAM, and the refusal of DRAM (named) and of "NADS" in it (at).
    std::function<void(const Chains&, std::string* dram, std::string* named, std::string* nads)> lay_out;
};

}  // namespace

// Each chain, given as DRAM or met at the sets' folder's name in it: the refusal names the hop refused.
TEST(FolderWalkWords, ARefusalNamesTheHopItRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
    const std::vector<Case> cases = {
        {"her own folder: a later link's target is missing, not the first link's",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             c.folder(c.p + "/d");
             c.link(c.p + "/h2", c.p + "/h1", ::geteuid());
             c.link(c.p + "/h3", c.p + "/h2", ::geteuid());
             c.link(c.p + "/h2", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/h1";
             *named = "der Verweis " + c.p + "/h2 zeigt auf " + c.p + "/h3, das fehlt";
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + c.p + "/h2; der Verweis " + c.p + "/h2 zeigt auf " + c.p +
                     "/h3, das fehlt";
         }},
        {"her own folder: the link's own target is missing",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             c.folder(c.p + "/d");
             c.link(c.p + "/h3", c.p + "/h1", ::geteuid());
             c.link(c.p + "/h3", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/h1";
             *named = "der Verweis " + c.p + "/h1 zeigt auf " + c.p + "/h3, das fehlt";
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + c.p + "/h3, das fehlt";
         }},
        {"a dangling middle hop: the folder missing on the way is named",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             c.folder(c.p + "/d");
             c.link(c.p + "/weg/x", c.p + "/h1", ::geteuid());
             c.link(c.p + "/weg/x", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/weg/d";
             *named = "der Ordner " + c.p + "/weg fehlt";
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + c.p + "/weg/x; der Ordner " + c.p + "/weg fehlt";
             // DRAM through the link: the same folder is named, not the link.
             EXPECT_EQ(FolderAt::named(c.p + "/h1").refusal(), "der Ordner " + c.p + "/weg fehlt");
         }},
        {"a team's 2775 folder: her link to a member's link there",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             const std::string team = c.dir.file("team2775");
             c.folder(team, 02775, kTeam);
             c.folder(c.p + "/x");
             c.folder(c.p + "/d");
             c.link(c.p + "/x", team + "/d2", kMember);
             c.link(team + "/d2", c.p + "/dram", ::geteuid());
             c.link(team + "/d2", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/dram";
             *named = "der Verweis " + team + "/d2 gehört dem Benutzer bin und zeigt auf " + c.p + "/x" + kAnothers;
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + team + "/d2; " + *named;
         }},
        {"a team's 2775 folder: her own link there",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             const std::string team = c.dir.file("team2775");
             c.folder(team, 02775, kTeam);
             c.folder(c.p + "/d");
             c.link(c.p + "/weg", team + "/mine", ::geteuid());
             c.link(team + "/mine", c.p + "/d/NADS", ::geteuid());
             *dram = team + "/mine/d";
             *named = "der Verweis " + team + "/mine zeigt auf " + c.p + "/weg; er liegt im Ordner " + team;
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + team + "/mine; " + *named;
         }},
        {"a 1777 sticky folder: her own link there",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             const std::string sticky = c.dir.file("tmp");
             c.folder(sticky, 01777);
             c.folder(c.p + "/x");
             c.folder(c.p + "/d");
             c.link(c.p + "/x", sticky + "/mine", ::geteuid());
             c.link(sticky + "/mine", c.p + "/d/NADS", ::geteuid());
             *dram = sticky + "/mine";
             *named = "der Verweis " + sticky + "/mine zeigt auf " + c.p + "/x; er liegt im Ordner " + sticky;
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + sticky + "/mine; " + *named;
         }},
        {"a loop",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             c.folder(c.p + "/d");
             c.link(c.p + "/l2", c.p + "/l1", ::geteuid());
             c.link(c.p + "/l1", c.p + "/l2", ::geteuid());
             c.link(c.p + "/l1", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/l1";
             *named = "der Verweis " + c.p + "/l";   // whichever link of the two the count ends at
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + c.p + "/l1; der Verweis " + c.p + "/l";
         }},
        {"\"..\" past her link: the missing folder is the target's neighbour, not hers",
         [](const Chains& c, std::string* dram, std::string* named, std::string* nads) {
             const std::string team = c.dir.file("team2775");
             c.folder(team + "/m/sub", 02775, kTeam);
             c.folder(c.p + "/d");
             c.link(team + "/m/sub", c.p + "/h1", ::geteuid());
             c.link(c.p + "/h1/../weg", c.p + "/d/NADS", ::geteuid());
             *dram = c.p + "/h1/../weg";
             *named = "der Ordner " + team + "/m/weg fehlt";
             *nads = "der Verweis " + c.p + "/d/NADS zeigt auf " + c.p + "/h1/../weg; der Ordner " + team + "/m/weg fehlt";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Chains c;
        std::string dram, named, nads;
        k.lay_out(c, &dram, &named, &nads);
        const FolderAt folder = FolderAt::named(dram);
        EXPECT_FALSE(folder.held());
        EXPECT_EQ(folder.refusal().substr(0, named.size()), named);
        const FolderAt sets = FolderAt::at(FolderAt::named(c.p + "/d"), "NADS", false);
        EXPECT_FALSE(sets.held());
        EXPECT_EQ(sets.refusal().substr(0, nads.size()), nads);
        if (std::string(k.what) == "a loop") {
            EXPECT_NE(folder.refusal().find("zu viele Verweise hintereinander"), std::string::npos) << folder.refusal();
        }
    }
}

// A folder reached over ".." past a link is named where it lies: every later message names the member's
// folder as the member's, not a folder of hers that the text seems to say.
TEST(FolderWalkWords, AFolderReachedOverDotDotPastALinkIsNamedWhereItLies)
{
    const Chains c;
    const std::string other = c.dir.file("other");
    c.folder(other + "/sub");
    c.folder(other + "/d");
    c.folder(c.p + "/d");   // hers, where the text seems to lead
    c.link(other + "/sub", c.p + "/h1", ::geteuid());
    const FolderAt folder = FolderAt::named(c.p + "/h1/../d");
    ASSERT_TRUE(folder.held()) << folder.refusal();
    EXPECT_EQ(folder.path(), other + "/d");
    const FolderAt sets = FolderAt::at(folder, "NADS", false);
    EXPECT_EQ(sets.refusal(), "der Ordner " + other + "/d/NADS fehlt");
    // Written through what was opened: the file lands in the folder named.
    std::string why;
    EXPECT_TRUE(save_file_at(folder, "f", [](FILE* f) { return std::fputs("x\n", f) >= 0; }, &why)) << why;
    EXPECT_TRUE(std::filesystem::exists(other + "/d/f"));
    EXPECT_FALSE(std::filesystem::exists(c.p + "/d/f"));
    // A path without "..": named as given, through her link.
    const FolderAt through = FolderAt::named(c.p + "/h1");
    EXPECT_EQ(through.path(), c.p + "/h1");
    // Her relative link there climbs from where that folder lies, not from her folder p.
    c.link("../weg", other + "/sub/NADS", ::geteuid());
    EXPECT_EQ(FolderAt::at(through, "NADS", false).refusal(),
              "der Verweis " + c.p + "/h1/NADS zeigt auf " + other + "/weg; der Ordner " + other + "/weg fehlt");
}
