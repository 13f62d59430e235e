// What a test that opens and prints a position as the program does changes of the process, kept and put
// back, and the shipped data it starts on.
#pragma once
#include "core/position_files.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_capture.h"
#include "platform/env/vyk_env.h"
#include "platform/os/calllog.h"

#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

// An environment variable set for the life of the object and put back as it was afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The current national-annex blocks, the position's file names, id and title and the private data folder,
// as a print test found them (keep_and_start, in SetUp) and puts them back (put_back, in TearDown).
class KeptPrintState {
    // What the print changes, as one tuple of references: kept and put back whole.
    static auto state()
    {
        return std::tie(cur_ec5_params, cur_ec3_params, inp_path, nad_path, oli_path, component_id, position_title);
    }

public:
    // Keeps the state and starts on the shipped data as the demo environment holds it, with the user's own
    // sets in `dram` (made): no set of an earlier test stays active, no list is half written.
    void keep_and_start(const std::string& dram)
    {
        kept_ = state();
        const char* p = CurOb_Privat_Datapath();
        private_ = p ? p : "";
        std::filesystem::create_directories(dram);
        Set_CurOb_Privat_Datapath(TAVO_SOURCE_DATA_DIR "/PRIVATE");
        nad_forget_state();
        reset_writers();
    }
    void put_back()
    {
        nad_forget_state();
        state() = kept_;
        Set_CurOb_Privat_Datapath(private_.c_str());
        calllog::clear();
        calllog::clear_answers();
    }

private:
    std::tuple<NadEc5Block*, NadEc3Block*, std::string, std::string, std::string, std::string, QString> kept_;
    std::string private_;
};

// The shipped data's folders as the program's environment names them (the version line reads the program's
// version file there), and the user's own sets in a folder of the test's own.
struct ShippedDataEnv {
    explicit ShippedDataEnv(const std::string& dram) : dram_("DRAM", dram) {}
    ScopedEnv exec_{"EXEC", TAVO_SOURCE_DATA_DIR "/EXEC"};
    ScopedEnv data_{"DATA", TAVO_SOURCE_DATA_DIR "/DATA"};
    ScopedEnv dram_;
};
