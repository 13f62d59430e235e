// The PDF of an output list where another user's link stands at its name: the refusal names the link,
// its owner and where it points, whatever stands behind it (a device, a pipe, a folder, the user's
// notes), and nothing behind it is written or looked at as the PDF's place.
#include "platform/viewer/oli_viewer.h"
#include "common/test_util.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

TEST(PdfBehindAnotherUsersLink, NamesTheLinkItsOwnerAndWhereItPointsWhateverIsBehindIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to give it away";
    testutil::ScratchDir dir;
    const std::string list = dir.file("M_01.oli"), pdf = list + ".pdf";
    ASSERT_TRUE(testutil::write_file(list, "#CONTENTS\n Titel \nText\n"));
    const std::string pipe = dir.file("pipe"), folder = dir.file("folder"), notes = dir.file("notes.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(testutil::write_file(notes, "Notizen\n"));
    for (const std::string& behind : {std::string("/dev/null"), pipe, folder, notes}) {
        SCOPED_TRACE(behind);
        std::filesystem::remove(pdf);
        ASSERT_EQ(::symlink(behind.c_str(), pdf.c_str()), 0);
        ASSERT_EQ(::lchown(pdf.c_str(), 2, 2), 0);   // bin
        const oliview::RenderResult res = oliview::render_list_pdf(list, pdf, "M");
        EXPECT_FALSE(res.ok);
        EXPECT_EQ(res.error, "Die Datei\n" + pdf + "\nkann nicht geschrieben werden: der Verweis " + pdf +
                                 " gehört dem Benutzer bin und zeigt auf " + behind +
                                 "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, gespeichert werden "
                                 "kann erst, wenn er entfernt oder umbenannt ist.");
        struct stat st;
        ASSERT_EQ(::lstat(pdf.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
    }
    EXPECT_EQ(testutil::read_file(notes), "Notizen\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
