#pragma once
// A golden position opened as the program opens it, inside a working folder of its own whose files it names
// relative to it, and printed.
#include "common/test_util.h"
#include "shipped_print_state.h"
#include "core/tavo52_data.h"
#include "fasteners/fastener_tables.h"
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class OpenedGoldenPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep_and_start(dir.file("DRAM"));
        ASSERT_TRUE(here_.entered());
        inp_path = "POS_01.inp";
        nad_path = "POS_01.nad";
        oli_path = "POS_01.oli";
    }
    void TearDown() override { kept_.put_back(); }

    static std::string golden(const char* name)
    {
        return testutil::read_file(std::string(TAVO_TEST_DATA_DIR "/golden/") + name + ".inp");
    }

    // Opens the bytes as the program opens a position file.
    void open(const std::string& bytes)
    {
        d = std::make_unique<TAVO52_DATA>();
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        std::vector<FastenerFamily> failed;
        read_listed_screw_tables(&failed);
        ASSERT_EQ(d->read_data(), 0);
    }

    // The whole print (code page 437 read as UTF-8).
    std::string printed_list()
    {
        reset_writers();
        int e = -1;
        d->cal_Print(&e);
        return codepage::cp437_to_utf8(testutil::read_file(oli_path));
    }

    static bool has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

    std::unique_ptr<TAVO52_DATA> d = std::make_unique<TAVO52_DATA>();
    testutil::ScratchDir dir;
    ShippedDataEnv env_{dir.file("DRAM")};

private:
    KeptPrintState kept_;
    testutil::Enter here_{dir.path()};
};
