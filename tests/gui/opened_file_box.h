// A position file the window opens without a finding, and the one box the window shows about a file it
// opened with findings.
#pragma once
#include "platform/os/calllog.h"

#include <gtest/gtest.h>

#include <string>

// A whole position file of version 3 as the old program wrote it (code page 437), read without a finding:
// the old version's own bytes, kept literal on purpose: a field the recipe adds changes what the writer
// writes, never what a version-3 file holds. The tests damage it by its own substrings.
inline const std::string kVersion3File =
    "3\n2 5 1 0\n120 240 70 70 100\n1\nA st\xe4ndig\n0 0 0 0 0 0 0 0.6\n17 12 1\n1 1\n1 1 0 0\n"
    "1 0 0\n0 0 0 5\n50 50 4 14.5 23 0 1\n100 8 1 1 13 2 4\n0 1 20 1\n1 1 1\n2\n";

// The log's entry of the one box about the opened file ("QMessageBox: Positionsdatei: ..."); empty when
// none was shown.
inline std::string file_message()
{
    std::string found;
    for (const std::string& e : calllog::entries())
        if (e.rfind("QMessageBox: Positionsdatei:", 0) == 0) {
            EXPECT_TRUE(found.empty()) << "one message per file\n" << found << "\n" << e;
            found = e;
        }
    return found;
}
