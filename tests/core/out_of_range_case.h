// A position whose file holds values out of their ranges, for the reading through the core alone and
// through the window alike: the file's bytes and the lines the print names under its input data.
#pragma once
#include "core/position_file.h"
#include "core/tavo52_data.h"
#include "common/added_field.h"

#include <sstream>
#include <string>
#include <vector>

// The bytes of a position file with field `field` (from 0) of line `line` (from 1) written as `text`.
inline std::string with_field(const std::string& bytes, int line, int field, const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<std::string> fields;
    std::istringstream f(lines.at(size_t(line - 1)));
    for (std::string v; std::getline(f, v, ' ');) fields.push_back(v);
    fields.at(size_t(field)) = text;
    std::string joined;
    for (const std::string& v : fields) joined += (joined.empty() ? "" : " ") + v;
    lines[size_t(line - 1)] = joined;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Glued-laminated timber GL28h, b 120, h 500, h_ro 263, h_ru 137 (h_d 100), a 100, rods d_r 10 from the
// top: l_ad ≥ max(10 * 10, 0.5 * 10²) = 100 beyond the lower crack line at h_ro + h_d = 363, so
// 463 ≤ l_e ≤ h = 500; the file's 460 becomes 463. Service class 7 becomes the nearest, 3 (never a
// milder one), load class 12 becomes 0, whose k_mod 0.5 (GL28h, NKL 3, "ständig"; EN 1995-1-1 Table 3.1)
// the file holds.
inline std::string out_of_range_file(TAVO52_DATA& d)
{
    d.holzart = 2, d.holzguete = 4, d.nkl = 3;
    d.typ_durchbruch = 0;
    d.b = 120, d.h = 500, d.h_ro = 263, d.h_ru = 137, d.a = 100;
    d.verstaerkt = 1, d.verst_typ = 1;
    d.d_r = 10, d.l_e = 460, d.n_gs = 1, d.fest_gs = 23, d.unten_gs = 0;
    d.lasten[0].kled = 0, d.lasten[0].kmod = 0.5;
    std::string bytes = position_data_text(d);
    const auto replace = [&bytes](const std::string& from, const std::string& to) {
        const size_t at = bytes.find(from);
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
    };
    const testutil::WrittenPlace nkl = testutil::written_place("nkl", d.lasten.size());
    bytes = with_field(bytes, nkl.line, int(nkl.place), "7");
    const std::string load = " " + std::to_string(d.lasten[0].kled) + " " + format_file_double(d.lasten[0].kmod) + "\n";
    replace(load, " 12 " + format_file_double(d.lasten[0].kmod) + "\n");
    return bytes;
}

inline const std::vector<std::string>& out_of_range_named()
{
    static const std::vector<std::string> lines = {
        "- Nutzungsklasse: in der Datei 7, übernommen 3",
        "- Last 1 KLED: in der Datei ungültig (12), übernommen ständig",
        "- l_e [mm] (erlaubt 463 bis 500): in der Datei 460, übernommen 463",
    };
    return lines;
}
