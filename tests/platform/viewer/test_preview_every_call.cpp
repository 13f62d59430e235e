// The preview's copy of a list in TEMP, made and removed as a preview opens and closes, killed at every call
// that changes the file system, in turn, with TEMP on every volume a user's TEMP may lie on. After each kill
// the list is whole, the next start clears the killed run's copy, a preview then opens and closes, and
// nothing of the program's is left in TEMP but, where others may write there, the killed removal's empty stage,
// named once.
#include "platform/viewer/oli_preview.h"
#include "common/kill_at_call.h"
#include "common/kill_volumes.h"
#include "platform/os/killed_markings.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::KillRow;

const std::string kList = "#OLI flags 896\n#CONTENTS\n Position 1 \n\n#SHOWPARA\n0x0\n7\n-1\n Balken\n#END_OF_TEXT\n0x0\n-1\n";

// A preview of the list opened and closed, with TEMP at temp; 0 where it opened.
int previewed(const std::string& list, const std::string& temp)
{
    ::setenv("TEMP", temp.c_str(), 1);
    QDialog* dialog = oliview::make_preview_dialog(list, "L");
    if (!dialog) return 3;
    delete dialog;
    return 0;
}

class PreviewEveryCall : public ::testing::TestWithParam<KillRow> {};

} // namespace

TEST_P(PreviewEveryCall, ThePreviewsCopy)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user and mounts need root";
    const testutil::KillFolder temp(GetParam(), "tmp");
    if (!temp.why_not().empty()) GTEST_SKIP() << temp.why_not();
    // Her list in her own folder (TEMP of hers beside the row's folder): the row's folder is TEMP.
    const std::string list = temp.temp() + "/L_01.oli";
    const testutil::KillVolume v = GetParam().volume;
    const bool others_write = v == testutil::KillVolume::team || v == testutil::KillVolume::sticky || v == testutil::KillVolume::tmpfs;
    ASSERT_TRUE(testutil::write_file(list, kList));
    ASSERT_EQ(::chown(list.c_str(), testutil::kKillUser, testutil::kKillUser), 0);
    // DRAM her own folder: where others may write in TEMP, the notes of steps that may leave something go there.
    const char* const dram_before = std::getenv("DRAM");
    const std::string kept_dram = dram_before ? dram_before : "";
    ::setenv("DRAM", temp.temp().c_str(), 1);
    long kills = 0;
    const std::string faults = testutil::kill_at_every_call(
        [&] { temp.become_her(); },
        [&] { return previewed(list, temp.path()); },
        [&](long n, const std::string&) {
            std::string wrong = testutil::read_file(list) == kList ? "" : "the list changed\n";
            wrong += temp.as_her([&] {
                ::setenv("TEMP", temp.path().c_str(), 1);
                const size_t named = name_killed_leftovers().size();
                oliview::remove_stale_preview_copies_in(temp.path());
                // The copy's removal killed in its stage folder, where others may write in TEMP: the stage, empty
                // once the copy (known by its mark) went, may be a folder of hers renamed there and stays, named
                // once by the note kept in her DRAM.
                const std::vector<std::string> stages = others_write ? testutil::left_stages(temp.path()) : std::vector<std::string>{};
                if (stages.size() > 1) return "the kill left " + testutil::joined(stages);
                if (named != stages.size())
                    return "the next start named " + std::to_string(named) + " things, " + std::to_string(stages.size()) + " are left";
                if (!name_killed_leftovers().empty()) return std::string("a further start named a thing again");
                for (const std::string& s : stages)
                    if (!std::filesystem::is_empty(temp.path() + "/" + s)) return "the next start left the copy in " + s;
                const std::string left = testutil::names_besides(temp.path(), stages);
                if (!left.empty()) return "the next start left: " + left;
                // Put away as she would, so that the next kill's stage is told apart.
                for (const std::string& s : stages) ::rmdir((temp.path() + "/" + s).c_str());
                // A whole preview costs as much as the run killed: opened after every fourth kill.
                if (n % 4 != 0) return std::string();
                if (previewed(list, temp.path()) != 0) return std::string("the next preview did not open\n");
                return testutil::names_besides(temp.path(), {});
            });
            return wrong;
        },
        &kills, 600);
    EXPECT_EQ(faults, "") << GetParam().what << ", the preview's copy killed at each of its " << kills << " calls";
    EXPECT_GT(kills, 3);
    EXPECT_EQ(testutil::names_besides(temp.path(), {}), "");
    EXPECT_EQ(testutil::names_besides(temp.temp(), {"L_01.oli"}), "") << "a note stays in DRAM";
    if (dram_before) ::setenv("DRAM", kept_dram.c_str(), 1);
    else ::unsetenv("DRAM");
}

INSTANTIATE_TEST_SUITE_P(Volumes, PreviewEveryCall,
                         ::testing::ValuesIn(testutil::kill_rows(), testutil::kill_rows() + testutil::kKillRowCount),
                         [](const ::testing::TestParamInfo<KillRow>& info) { return testutil::kill_row_name(info.param.volume); });
