// Common set-up of the printed-calculation tests: the check fixture's position and annex, the
// position's files in a scratch folder, the writers and the call log as at start.
#pragma once
#include "check_fixture.h"
#include "common/test_util.h"

#include "core/position_files.h"
#include "core/print_calculation.h"
#include "core/print_text.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_type_names.h"
#include "output/oli_capture.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"
#include "platform/env/vyk_env.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// The SPAX table as the program reads it from the private folder `folder`, until restore() or the
// object's end: then the table read before and the private folder come back.
class SpaxTableFrom {
public:
    explicit SpaxTableFrom(const std::string& folder)
        : saved_path_(CurOb_Privat_Datapath() ? CurOb_Privat_Datapath() : ""), saved_(fastener_table_spax_s_vg)
    {
        Set_CurOb_Privat_Datapath(folder.c_str());
        // Read from this folder whatever an earlier test of the process loaded.
        fastener_family_forget(FAMILY_SPAX_S_VG);
        read_ = read_ec5_spax_s_vg();
    }
    ~SpaxTableFrom() { restore(); }
    SpaxTableFrom(const SpaxTableFrom&) = delete;
    SpaxTableFrom& operator=(const SpaxTableFrom&) = delete;
    void restore()
    {
        if (restored_) return;
        restored_ = true;
        Set_CurOb_Privat_Datapath(saved_path_.c_str());
        // The next test that reads the table reads it from its own folder; until then the table stands as before.
        fastener_family_forget(FAMILY_SPAX_S_VG);
        fastener_table_spax_s_vg = saved_;
    }
    int read_result() const { return read_; }

private:
    std::string saved_path_;
    FastenerTable saved_;
    int read_ = 0;
    bool restored_ = false;
};

class PrintTest : public CheckTest {
protected:
    // GL28h b 160, h 600 with an opening of a 90 between chords of 255 (h_d 90).
    void use_deep_glulam()
    {
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 160;
        d.h = 600;
        d.h_ro = d.h_ru = 255;
        d.a = 90;
    }
    // GL24h b 200, h 600, a round opening h_ro = h_ru = 230 (h_d 140), a 140, reinforced with two SPAX
    // screws per edge; the screw itself is each test's.
    void round_opening_with_two_screws()
    {
        d.typ_durchbruch = 1;
        d.b = 200;
        d.h = 600;
        d.h_ro = d.h_ru = 230;
        d.a = 140;
        d.holzart = 2;
        d.holzguete = 2;
        d.verstaerkt = 1;
        d.verst_typ = 2;
        d.typ_schraube = FT_SPAX_S_VG;
        d.n_sc = 2;
    }

    void SetUp() override
    {
        if (!saved_print_) {   // only the first of repeated set-ups saves (see CheckTest)
            saved_oli_ = oli_path;
            saved_id_ = component_id;
            saved_title_ = position_title;
            saved_print_ = true;
        }
        CheckTest::SetUp();
        oli_path = dir.file("POS_07.oli");
        component_id = "POS";
        position_title = QString::fromUtf8("Position 7: Träger über Flur");
        reset_writers();
    }
    void TearDown() override
    {
        oli_path = saved_oli_;
        component_id = saved_id_;
        position_title = saved_title_;
        saved_print_ = false;
        calllog::clear_answers();
        CheckTest::TearDown();
    }

    // Every writer's state and the call log, with the answers a test scripted.
    static void reset_writers()
    {
        ::reset_writers();
        calllog::clear_answers();
    }

    // The list as written, read in code page 437 (inline codes show as ╬).
    std::string list() const { return codepage::cp437_to_utf8(testutil::read_file(oli_path)); }

    // The list written without notice and without showing it.
    std::string print()
    {
        int e = -1;
        d.cal_Print(&e);
        EXPECT_EQ(e, 0);
        return list();
    }

    // Data rows of the first table after `after` in the list, each split into its cells.
    static std::vector<std::vector<std::string>> table_rows(const std::string& text, const std::string& after)
    {
        std::vector<std::vector<std::string>> rows;
        size_t p = text.find(after);
        if (p == std::string::npos) return rows;
        p = text.find("#SHOWTABLE\n", p);
        if (p == std::string::npos) return rows;
        const size_t end = text.find("#END_OF_TEXT", p);
        std::istringstream in(text.substr(p, end - p));
        std::string line;
        for (int i = 0; i < 4 && std::getline(in, line); ++i) {}   // block start, counts, boundaries
        while (std::getline(in, line)) {
            if (line.find("╬r") != std::string::npos) continue;   // header lines
            std::istringstream cells(line);
            std::vector<std::string> row;
            for (std::string c; cells >> c;) row.push_back(c);
            rows.push_back(row);
        }
        return rows;
    }

    static bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

public:
    // The paragraphs of a list in their order (inline codes as ╬).
    static std::vector<std::string> paragraph_list(const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        std::string line, prev;
        bool para = false;
        while (std::getline(in, line)) {
            if (line == "#SHOWPARA") para = true;
            else if (line == "#END_OF_TEXT") para = false;
            else if (para && prev == "-1") out.push_back(line);
            prev = line;
        }
        return out;
    }

    // The list's paragraphs as one text (each opens with its blank): a line the list split over paragraphs
    // at a blank (a long rule) reads whole again.
    static std::string joined_paragraphs(const std::string& text)
    {
        std::string all;
        for (const std::string& p : paragraph_list(text)) all += p;
        return all;
    }

    // A program text (UTF-8, symbols "l_ad") as the list shows it: indices set, the squared sign written as a
    // superscript 2 as the paragraph writer sets it.
    static std::string as_listed(const std::string& utf8)
    {
        std::string s = codepage::cp437_to_utf8(print_symbols(utf8));
        for (size_t at = s.find(u8"²"); at != std::string::npos; at = s.find(u8"²", at)) s.replace(at, std::strlen(u8"²"), u8"╬/2╬r");
        return s;
    }

protected:

    // The first paragraph that holds `what`, "" when none does.
    static std::string paragraph_having(const std::vector<std::string>& ps, const std::string& what)
    {
        for (const std::string& p : ps)
            if (p.find(what) != std::string::npos) return p;
        return std::string();
    }

    // The number printed right after `key` in `text`; NaN (and a failure) when the key is not printed.
    static double number_after(const std::string& text, const std::string& key)
    {
        const size_t at = text.find(key);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not printed: " << key << "\n in: " << text;
            return std::nan("");
        }
        // A formula after the key ("t_1 = l_ad,o = 191 mm") gives its value after its last "= ".
        const char* from = text.c_str() + at + key.size();
        char* end = nullptr;
        double v = std::strtod(from, &end);
        for (int formulas = 0; end == from && formulas < 3; ++formulas) {
            const char* next = std::strstr(from, " = ");
            if (!next) break;
            from = next + 3;
            v = std::strtod(from, &end);
        }
        return v;
    }

    testutil::ScratchDir dir;

private:
    std::string saved_oli_, saved_id_;
    QString saved_title_;
    bool saved_print_ = false;
};

// A print test whose position is read from and written to its own files in the scratch folder,
// POS_07.inp and POS_07.nad.
class PositionFilesTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        saved_inp_ = inp_path;
        saved_nad_ = nad_path;
        inp_path = dir.file("POS_07.inp");
        nad_path = dir.file("POS_07.nad");
    }
    void TearDown() override
    {
        inp_path = saved_inp_;
        nad_path = saved_nad_;
        PrintTest::TearDown();
    }

private:
    std::string saved_inp_, saved_nad_;
};
