/*
 * Before each test, a googletest listener saves the working folder, the steering environment
 * variables and the default QLocale, then runs every registered reset; after the test it puts all
 * three back. ResetBeforeEachTest objects add their reset functions to a list that is built on
 * first use, so a static object in any file can register without depending on static
 * initialization order. keep_process_state_between_tests must run before the tests start for any
 * of this to happen.
 */
#include "test_state.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testutil {
namespace {

std::vector<void (*)()>& resets()
{
    static std::vector<void (*)()> all;
    return all;
}

// The variables that steer where the program reads and writes.
const char* const kSteeringVariables[] = {"DRAM", "DATA", "TEMP", "TMPDIR", "HOME", "XDG_CONFIG_HOME"};

class ProcessStateGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::error_code ec;
        // With ec the call never throws; on failure folder_ is empty, and the restore in OnTestEnd
        // then fails quietly into its own ec.
        folder_ = std::filesystem::current_path(ec);
        variables_.clear();
        for (const char* name : kSteeringVariables) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt so that OnTestEnd unsets it instead of setting
            // it to an empty string.
            variables_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        // A default-constructed QLocale is the current default locale, which OnTestEnd sets back.
        locale_.emplace();
        for (void (*reset)() : resets()) reset();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::error_code ec;
        std::filesystem::current_path(folder_, ec);
        for (size_t i = 0; i < variables_.size(); ++i) {
            // Index i names the same variable in both arrays, because variables_ was filled in the
            // order of kSteeringVariables.
            if (variables_[i]) setenv(kSteeringVariables[i], variables_[i]->c_str(), 1);
            else unsetenv(kSteeringVariables[i]);
        }
        // Held only while a test runs: a locale kept past the application's end is freed after Qt's own data.
        if (locale_) QLocale::setDefault(*locale_);
        locale_.reset();
    }

    std::filesystem::path folder_;
    std::vector<std::optional<std::string>> variables_;
    std::optional<QLocale> locale_;
};

} // namespace

ResetBeforeEachTest::ResetBeforeEachTest(void (*reset)()) { resets().push_back(reset); }

// googletest's listener list owns the new guard from here on.
void keep_process_state_between_tests()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
}

} // namespace testutil
