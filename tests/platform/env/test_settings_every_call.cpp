// A settings save (its working copy, beside the file or in TEMP, and the file saved through its temporary)
// killed at every call that changes the file system, in turn, on every volume the settings may lie on. After
// each kill the file is old or new and whole; the next start clears what the killed run left (beside the file
// and in TEMP) and the next save works and leaves nothing.
#include "platform/env/ini_screen.h"
#include "platform/os/atomic_file.h"
#include "common/kill_at_call.h"
#include "common/kill_volumes.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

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
                // The start's clearing, as the program starts: beside the file and in TEMP.
                remove_save_leftovers_of({kFile}, {folder.temp()}, true);
                if (!saved("alt")) return "the next save failed: " + last_save_failure_reason();
                const std::string left = testutil::names_besides(".", {kFile}) + testutil::names_besides(folder.temp(), {});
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
