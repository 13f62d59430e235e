// A settings save (its working copy, beside the file or in TEMP, and the file saved through its temporary)
// killed at every call that changes the file system, in turn, on every volume the settings may lie on. After
// each kill the file is old or new and whole; the next start clears what the killed run left (beside the file
// and in TEMP), or, for a private folder before its mark or a removal's stage where others may write (nothing
// tells it from one of hers renamed there), names it once, and a further start no more; the next save works and
// leaves nothing.
#include "platform/env/ini_screen.h"
#include "platform/os/atomic_file.h"
#include "platform/os/killed_markings.h"
#include "common/kill_at_call.h"
#include "common/kill_volumes.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testutil::KillRow;

const char kFile[] = "DEMO_01.ini";
const std::string kOld = "[General]\nwert=alt\n", kNew = "[General]\nwert=neu\n";

bool saved(const char* value)
{
    return edit_settings_file(std::string(kFile), [value](QSettings& s) { s.setValue(QStringLiteral("wert"), QString::fromLatin1(value)); });
}

class SettingsEveryCall : public ::testing::TestWithParam<KillRow> {};

} // namespace

TEST_P(SettingsEveryCall, TheSettingsSave)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user and mounts need root";
    const testutil::KillFolder folder(GetParam(), "work");
    if (!folder.why_not().empty()) GTEST_SKIP() << folder.why_not();
    const std::string file = folder.path() + "/" + kFile;
    ASSERT_EQ(folder.as_her([] { return saved("alt") ? "" : "no settings saved: " + last_save_failure_reason(); }), "");
    ASSERT_EQ(testutil::read_file(file), kOld);
    long kills = 0;
    const std::string faults = testutil::kill_at_every_call(
        [&] { folder.become_her(); },
        [] { return saved("neu") ? 0 : 3; },
        [&](long, const std::string&) {
            const std::string bytes = testutil::read_file(file);
            std::string wrong = bytes == kOld || bytes == kNew ? "" : "the settings are neither old nor new: " + bytes + "\n";
            const std::string said = folder.as_her([&] {
                // The start's clearing, as the program starts: beside the file and in TEMP; then what it cannot
                // clear is named.
                remove_save_leftovers_of({kFile}, {folder.temp()}, true);
                const size_t named = name_killed_leftovers().size();
                if (!saved("alt")) return "the next save failed: " + last_save_failure_reason();
                // Empty private folders of the save's name, 0700: what it cannot tell from hers.
                std::vector<std::string> here = {kFile};
                for (const auto& e : std::filesystem::directory_iterator(".")) {
                    const std::string n = e.path().filename().string();
                    struct stat st;
                    if (n.rfind(std::string(kFile) + ".save-", 0) == 0 && ::lstat(n.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
                        (st.st_mode & 0777) == 0700 && std::filesystem::is_empty(n))
                        here.push_back(n);
                }
                // A removal's stage killed before it went, where others may write.
                const testutil::KillVolume v = folder.row().volume;
                if (v == testutil::KillVolume::team || v == testutil::KillVolume::sticky || v == testutil::KillVolume::tmpfs)
                    for (const std::string& n : testutil::left_stages(".")) here.push_back(n);
                // TEMP is hers: the program keeps its notes of such steps there, in a folder of its own, each note
                // gone once its step is done or its leftover named.
                const std::string notes = ".tavo52-notizen-" + std::to_string(::geteuid());
                const bool noted = std::filesystem::exists(folder.temp() + "/" + notes);
                std::string left = testutil::names_besides(".", here) +
                                   testutil::names_besides(folder.temp(), noted ? std::vector<std::string>{notes}
                                                                                : std::vector<std::string>{}) +
                                   testutil::names_besides(noted ? folder.temp() + "/" + notes : folder.temp(), {}) +
                                   (named + 1 == here.size() ? "" : "the start named " + std::to_string(named) + " of " +
                                                                        std::to_string(here.size() - 1) + " things left\n");
                if (!name_killed_leftovers().empty()) left += "a further start named them again\n";
                // Named, they are put away as she would, so that the next kill's are told apart.
                for (size_t k = 1; k < here.size(); ++k) std::filesystem::remove_all(here[k]);
                return left.empty() ? left : "the next start and save left: " + left;
            });
            wrong += said;
            if (testutil::read_file(file) != kOld) wrong += "the next save did not land\n";
            return wrong;
        },
        &kills, 600);
    EXPECT_EQ(faults, "") << GetParam().what << ", the settings' save killed at each of its " << kills << " calls";
    EXPECT_GT(kills, 5);
    EXPECT_EQ(testutil::read_file(file), kNew);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SettingsEveryCall,
                         ::testing::ValuesIn(testutil::kill_rows(), testutil::kill_rows() + testutil::kKillRowCount),
                         [](const ::testing::TestParamInfo<KillRow>& info) { return testutil::kill_row_name(info.param.volume); });
