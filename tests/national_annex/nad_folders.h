// Fixture folders DATA, DRAM and EXEC for the national-annex tests, with the shipped sets
// and user sets on demand; every test starts as a fresh process would.
#pragma once
#include "national_annex/nad_current.h"
#include "national_annex/nad_list.h"
#include "national_annex/nad_registry.h"
#include "national_annex/nad_set.h"
#include "national_annex/nad_set_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "common/test_util.h"
#include "nad_test_util.h"

// A set of the current set's values under the name given (one object, refilled at each call).
inline NadSet& a_set(const char* name)
{
    static NadSet set;
    nad_reset_current_set();
    set = nad_current_set;
    std::snprintf(set.set_name, sizeof set.set_name, "%s", name);
    return set;
}

class NadFolders : public ::testing::Test {
protected:
    testutil::ScratchDir root;
    std::string data = root.file("DATA"), dram = root.file("DRAM"), exec = root.file("EXEC");

    void SetUp() override
    {
        for (const std::string& d : {data, data + "/NAD", dram, exec}) mkdir(d.c_str(), 0777);
        setenv("DATA", data.c_str(), 1);
        setenv("DRAM", dram.c_str(), 1);
        setenv("EXEC", exec.c_str(), 1);
        unsetenv("VYK_CUROB_APPLICATION");
        nad_forget_state();
        calllog::clear();
    }
    void TearDown() override { nad_forget_state(); }

    void ship(const char* name, const std::string& bytes)
    {
        ASSERT_TRUE(testutil::write_file(data + "/NAD/" + name, bytes));
    }
    void ship_both()
    {
        const std::string shipped = std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/";
        for (const char* name : {"Standard.NAD", "Deutschland.NAD"}) ship(name, testutil::read_file(shipped + name));
    }
    // A user set numbered n: the standard values under its own header.
    void user_set(int n, const char* name, int country)
    {
        static NadSet s;
        mkdir((dram + "/NADS").c_str(), 0777);
        nad_reset_current_set();
        s = nad_current_set;
        snprintf(s.set_name, sizeof s.set_name, "%s", name);
        s.flag_index = n;
        s.country = country;
        nad_store_user_set(n, &s);
    }
    // An old single file of user sets with a set for each name; its sets' EC5 gamma_M of plywood and OSB
    // are 1.20, 1.21, 1.22.
    static std::string old_sets_file(const char* const (&names)[3])
    {
        std::string old = "; user sets of an older release\n";
        for (int k = 0; k < 3; ++k) {
            NadEc2Block ec2;
            nad_ec2_set_defaults(&ec2);
            NadEc3Block ec3;
            nad_ec3_set_annex_defaults(&ec3);
            NadEc5Block ec5;
            nad_ec5_set_defaults(&ec5);
            ec5.gamma_m_lvl_plywood_osb = 1.2 + 0.01 * k;
            NadEc0Block ec0;
            nad_ec0_set_defaults(&ec0);
            old += "#NAD\n " + std::to_string(5 + k) + " \xAE" + names[k] + "\xAF\n";
            old += nadtest::text_of([&](FILE* f) { nad_ec2_write(f, &ec2); });
            old += " EC3 Parameter\n 1\n" + nadtest::text_of([&](FILE* f) { nad_ec3_write(f, &ec3); });
            old += " EC5 Parameter\n" + nadtest::text_of([&](FILE* f) { nad_ec5_write(f, &ec5); });
            old += " Lastfaktoren\n" + nadtest::text_of([&](FILE* f) { nad_ec0_write(f, &ec0); }) + "\n";
        }
        return old;
    }
    // Makes the registry answer for application `app` without rule strings.
    static void application(int app, int show_all)
    {
        nad_registry.has_current_row = 1;
        nad_registry.current_row = 0;
        nad_registry.rows[0].rules_defined = 0;
        nad_registry.current_app_number = app;
        nad_registry.show_all_rules = show_all;
    }
};
