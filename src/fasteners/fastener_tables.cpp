#include "fasteners/fastener_tables.h"

#include "helpers/text_tools.h"
#include "materials/screw_catalogues.h"
#include "platform/env/vyk_env.h"
#include "platform/os/paths.h"
#include "platform/os/c_numeric.h"
#include "platform/os/number_word.h"
#include "platform/os/regular_file.h"

#include <cfloat>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A line holds at most 499 bytes including its line end.
constexpr size_t kMaxLine = 498;

// What a row of a fastener table may hold, in mm: the nominal diameter of a dowel-type fastener,
// the core and shank diameters not above it, heads, deductions and lengths of real products.
constexpr double kMaxDiameter = 30.0;
constexpr double kMaxHead = 100.0;
constexpr double kMaxDeduction = 100.0;
constexpr double kMaxLength = 3000.0;

// Per-length layouts of the row lines.
enum Layout { LENGTHS_ONLY, LENGTHS_THEN_LINE, LENGTHS_FAK, PAIRS, LENGTHS_X, ASSY };

struct FamilyInfo {
    const char* file;
    int loaded;
    std::string fault;   // why the last load failed
    Layout layout;
    int leading;
    // Field of FastenerRow for each leading value, in file order.
    double FastenerRow::*fields[7];
};

// In the order of FastenerFamily; the tables themselves are fastener_family_table(family).
FamilyInfo g_families[] = {
    {"ec5_nagel.dat", 0, {}, LENGTHS_ONLY, 2, {&FastenerRow::d, &FastenerRow::dk}},
    {"ec5_klammer.dat", 0, {}, LENGTHS_THEN_LINE, 2, {&FastenerRow::d, &FastenerRow::dk}},
    {"ec5_schraube.dat", 0, {}, LENGTHS_FAK, 5,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::dk, &FastenerRow::k, &FastenerRow::fak_lef}},
    {"ec5_spax_s_tg.dat", 0, {}, PAIRS, 5,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::ds, &FastenerRow::dk, &FastenerRow::k}},
    {"ec5_spax_t_tg.dat", 0, {}, PAIRS, 5,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::ds, &FastenerRow::dk, &FastenerRow::k}},
    {"ec5_spax_s_vg.dat", 0, {}, LENGTHS_X, 7,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::dk, &FastenerRow::k, &FastenerRow::xLE100,
      &FastenerRow::xLE200, &FastenerRow::xGT200}},
    {"ec5_assy_plus_vg_z.dat", 0, {}, ASSY, 5,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::dk, &FastenerRow::k, &FastenerRow::fak_lef}},
    {"ec5_assy_plus_vg_s.dat", 0, {}, ASSY, 5,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::dk, &FastenerRow::k, &FastenerRow::fak_lef}},
    {"ec5_sondernagel.dat", 0, {}, PAIRS, 2, {&FastenerRow::d, &FastenerRow::dk}},
    {"ec5_simpson_cna.dat", 0, {}, PAIRS, 2, {&FastenerRow::d, &FastenerRow::dk}},
    {"ec5_simpson_csa.dat", 0, {}, PAIRS, 4,
     {&FastenerRow::d, &FastenerRow::d1, &FastenerRow::ds, &FastenerRow::dk}},
};
static_assert(sizeof g_families / sizeof g_families[0] == FAMILY_COUNT, "a file and a layout for each family");

struct ConnectorInfo {
    const char* file;
    ConnectorTable* table;
    int loaded;
    std::string fault;
};

ConnectorInfo g_connectors[CONNECTOR_COUNT] = {
    {"ec5_ringduebel_a1.dat", &connector_table_ringduebel_a1, 0, {}},
    {"ec5_schduebel_c1.dat", &connector_table_schduebel_c1, 0, {}},
    {"ec5_schduebel_c5.dat", &connector_table_schduebel_c5, 0, {}},
    {"ec5_schduebel_c10.dat", &connector_table_schduebel_c10, 0, {}},
    {"ec5_schduebel_B1.dat", &connector_table_schduebel_B1, 0, {}},
    {"ec5_schduebel_c2.dat", &connector_table_schduebel_c2, 0, {}},
    {"ec5_schduebel_c11.dat", &connector_table_schduebel_c11, 0, {}},
};

// Line reader over a byte buffer: LF or CRLF line ends; a line longer than the format allows, or
// one holding a NUL byte, is reported as such and never cut silently.
class Lines {
public:
    Lines(const char* data, size_t size) : data_(data), size_(size) {}
    enum Status { OK, END, TOO_LONG, HAS_NUL };
    Status next(std::string& line)
    {
        if (pos_ >= size_) return END;
        ++number_;
        size_t start = pos_;
        while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
        size_t end = pos_;
        if (pos_ < size_) ++pos_;
        if (end > start && data_[end - 1] == '\r') --end;
        if (end - start > kMaxLine) return TOO_LONG;
        line.assign(data_ + start, end - start);
        // A C line reader would end the line at the NUL and take a row without its lengths.
        if (line.find('\0') != std::string::npos) return HAS_NUL;
        return OK;
    }
    // The next line that is not a comment.
    Status next_value_line(std::string& line)
    {
        for (;;) {
            Status s = next(line);
            if (s != OK) return s;
            if (line.empty() || line[0] != '#') return OK;
        }
    }
    // The number of the line read last, from 1.
    int number() const { return number_; }
private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
    int number_ = 0;
};

std::string at_line(const Lines& lines, const std::string& what) { return "Zeile " + std::to_string(lines.number()) + ": " + what; }

// Why a line that is not whole cannot be read.
std::string damaged_line(const Lines& lines, Lines::Status s)
{
    return at_line(lines, s == Lines::HAS_NUL ? "enthält ein NUL-Byte (die Datei ist beschädigt)"
                                             : "ist länger als " + std::to_string(kMaxLine) + " Zeichen");
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// A value as the file gives it, to the last digit it holds, for a message that names it.
std::string value_text(double v)
{
    char buf[40];
    c_snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A value of a row outside what a product can have: named with its range.
bool within(double v, double lo, double hi, bool lo_open, const char* name, const Lines& lines, std::string* why)
{
    if ((lo_open ? v > lo : v >= lo) && v <= hi) return true;
    *why = at_line(lines, std::string(name) + " = " + value_text(v) + " mm liegt nicht " + (lo_open ? "über " : "zwischen ") +
                              value_text(lo) + (lo_open ? " bis " : " und ") + value_text(hi) + " mm");
    return false;
}

// A whole decimal number, finite. Read as their leading number, "1O.0", "5,3", "120.0mm" or "0x78"
// would change a verdict without a word.
bool word_number(const char* word, double* out)
{
    double v = 0.0;
    bool tiny = false;
    // A number beyond double, or too close to 0 for it, would be read as another value (inf, 0).
    if (!decimal_word(word, &v, &tiny) || !std::isfinite(v) || tiny) return false;
    *out = v;
    return true;
}

// Why word_number refused a word: no number at all, or one a double cannot hold.
std::string why_no_number(const char* word)
{
    double v = 0.0;
    bool tiny = false;
    if (!decimal_word(word, &v, &tiny)) return "ist keine Dezimalzahl (mit Punkt, ohne weitere Zeichen)";
    if (tiny) return number_too_small(std::numeric_limits<double>::denorm_min());
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", DBL_MAX);
    return std::string("ist zu groß, um dargestellt zu werden (Betrag über ") + limit + ")";
}

// A whole integer within [lo, hi]: sign and digits, nothing else.
bool word_integer(const char* word, long long lo, long long hi, long long* out)
{
    long long v = 0;
    if (!integer_word(word, &v) || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool word_int(const char* word, int* out)
{
    long long v;
    if (!word_integer(word, -2147483647LL - 1, 2147483647LL, &v)) return false;
    *out = static_cast<int>(v);
    return true;
}

// The header line without its surrounding white space, as a refusal quotes it.
std::string header_word(const std::string& line)
{
    const size_t a = line.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : line.substr(a, line.find_last_not_of(" \t") - a + 1);
}

struct Words {
    int count = 0;
    char** words = nullptr;
    ~Words()
    {
        for (int i = 0; i < count; ++i) std::free(words[i]);
        std::free(words);
    }
    bool split(const std::string& line) { return text_split_words(line.c_str(), &count, &words) == 1; }
};

// The two header lines: the layout kind and the row count, with the lines they stand in.
struct Header {
    long long kind = 0, count = 0;
    int kind_line = 0, count_line = 0;
    bool ended = false;   // the file ends before a header line: that field keeps 0, no rows
};

// Reads the two header lines; false, with *damage saying why, on a line that is not whole or that
// holds anything but one whole integer.
bool read_header(Lines& lines, Header* h, std::string* damage)
{
    const char* const names[2] = {"Art", "Anzahl der Zeilen"};
    long long* const values[2] = {&h->kind, &h->count};
    int* const at[2] = {&h->kind_line, &h->count_line};
    std::string line;
    for (int k = 0; k < 2; ++k) {
        const Lines::Status s = lines.next_value_line(line);
        if (s == Lines::TOO_LONG || s == Lines::HAS_NUL) {
            *damage = damaged_line(lines, s);
            return false;
        }
        if (s == Lines::END) {
            h->ended = true;
            return true;
        }
        *at[k] = lines.number();
        const std::string word = header_word(line);
        if (!word_integer(word.c_str(), LLONG_MIN, LLONG_MAX, values[k])) {
            *damage = at_line(lines, std::string(names[k]) +
                                         (word.empty() ? " fehlt (leere Zeile)" : " " + quoted_word(word) + " ist keine ganze Zahl"));
            return false;
        }
    }
    return true;
}

// The leading values of a row within what a product can have.
bool row_values_plausible(const FamilyInfo& f, const FastenerRow& row, const Lines& lines, std::string* why)
{
    if (!within(row.d, 0.0, kMaxDiameter, true, "d", lines, why)) return false;
    for (int i = 1; i < f.leading; ++i) {
        const double FastenerRow::*field = f.fields[i];
        if (field == &FastenerRow::d1 && !within(row.d1, 0.0, row.d, false, "d1", lines, why)) return false;
        if (field == &FastenerRow::ds && !within(row.ds, 0.0, row.d, false, "ds", lines, why)) return false;
        // A head of no size would let the head's pull-through pass whatever the load.
        if (field == &FastenerRow::dk && !within(row.dk, 0.0, kMaxHead, true, "dk", lines, why)) return false;
        if (field == &FastenerRow::fak_lef && !(row.fak_lef >= 0.0 && row.fak_lef <= 1.0)) {
            *why = at_line(lines, "fak_lef = " + value_text(row.fak_lef) + " liegt nicht zwischen 0 und 1");
            return false;
        }
        const char* deductions[] = {"xLE100", "xLE200", "xGT200"};
        const double FastenerRow::*deduction_fields[] = {&FastenerRow::xLE100, &FastenerRow::xLE200, &FastenerRow::xGT200};
        for (int k = 0; k < 3; ++k)
            if (field == deduction_fields[k] && !within(row.*field, 0.0, kMaxDeduction, false, deductions[k], lines, why))
                return false;
    }
    return true;
}

// Every length of a product, and the effective length that belongs to it, not above the length.
bool lengths_plausible(const FamilyInfo& f, const FastenerRow& row, const Lines& lines, std::string* why)
{
    for (int i = 0; i < row.n_l; ++i) {
        if (!within(row.lengths[i], 0.0, kMaxLength, true, "Länge", lines, why)) return false;
        if (f.layout != LENGTHS_ONLY &&
            !within(row.effective_lengths[i], 0.0, row.lengths[i], true, "wirksame Länge", lines, why))
            return false;
        // A length below the one before it is a cut or mistyped value ("600.0" cut to "60").
        if (i > 0 && !(row.lengths[i] > row.lengths[i - 1])) {
            *why = at_line(lines, "Länge = " + value_text(row.lengths[i]) + " mm folgt auf " + value_text(row.lengths[i - 1]) +
                                      " mm (die Längen müssen steigen)");
            return false;
        }
    }
    return true;
}

// The name of a leading value in refusals, as the file's column headings write it.
const char* field_name(double FastenerRow::*field)
{
    static const struct {
        double FastenerRow::*field;
        const char* name;
    } names[] = {{&FastenerRow::d, "d"},          {&FastenerRow::d1, "d1"},         {&FastenerRow::dk, "dk"},
                 {&FastenerRow::ds, "ds"},        {&FastenerRow::fak_lef, "fak_lef"}, {&FastenerRow::k, "k"},
                 {&FastenerRow::xLE100, "xLE100"}, {&FastenerRow::xLE200, "xLE200"}, {&FastenerRow::xGT200, "xGT200"}};
    for (const auto& n : names)
        if (n.field == field) return n.name;
    return "?";
}

// A word of a row read whole as a number, else refused with its line, field and word.
bool number_at(const char* word, const std::string& field, const Lines& lines, double* out, std::string* why)
{
    if (word_number(word, out)) return true;
    *why = at_line(lines, field + " = " + quoted_word(word) + " " + why_no_number(word));
    return false;
}

std::string nth(const char* what, int i) { return std::string(what) + " " + std::to_string(i + 1); }

// The staple family's second line: one effective length for each length of the row line, no more.
bool parse_staple_line(int n_l, Lines& lines, FastenerRow* row, std::string* why)
{
    std::string line;
    const int row_line = lines.number();
    const Lines::Status s = lines.next_value_line(line);
    if (s == Lines::END)
        *why = "Datei endet nach Zeile " + std::to_string(row_line) + ", vor der Zeile der wirksamen Längen";
    else if (s != Lines::OK)
        *why = damaged_line(lines, s);
    if (s != Lines::OK) return false;
    Words w;
    if (!w.split(line)) {
        *why = at_line(lines, "nicht lesbar");
        return false;
    }
    if (w.count != n_l) {
        const std::string row_at = "Zeile " + std::to_string(row_line);
        *why = at_line(lines, w.count < n_l ? "nur " + std::to_string(w.count) + " von " + std::to_string(n_l) +
                                                  " wirksamen Längen für die Längen der " + row_at
                                            : quoted_word(w.words[n_l]) + " ist überzählig (die " + row_at + " nennt " +
                                                  std::to_string(n_l) + " Längen)");
        return false;
    }
    for (int i = 0; i < n_l; ++i)
        if (!number_at(w.words[i], nth("wirksame Länge", i), lines, &row->effective_lengths[i], why)) return false;
    return true;
}

// Row `index` (from 0) of `count`. Every word of it is read whole; a word too many or too few is
// refused with its line, never dropped.
bool parse_row(const FamilyInfo& f, int kind, int index, int count, Lines& lines, FastenerRow* row, std::string* why)
{
    std::string line;
    const Lines::Status status = lines.next_value_line(line);
    if (status == Lines::END)
        *why = "Datei endet nach Zeile " + std::to_string(lines.number()) + ", vor der letzten Zeile der Tabelle";
    else if (status != Lines::OK)
        *why = damaged_line(lines, status);
    if (status != Lines::OK) return false;   // an early end is a failure
    if (blank(line)) {
        // Fewer rows than the count says, with an empty line where the next row belongs.
        *why = at_line(lines, "leere Zeile statt Zeile " + std::to_string(index + 1) + " der " + std::to_string(count) +
                                  " Zeilen der Tabelle");
        return false;
    }
    Words w;
    if (!w.split(line)) {
        *why = at_line(lines, "nicht lesbar");
        return false;
    }
    if (w.count < f.leading) {
        std::string names;
        for (int i = 0; i < f.leading; ++i) names += std::string(i ? ", " : "") + field_name(f.fields[i]);
        *why = at_line(lines, "nur " + std::to_string(w.count) + " Werte; die Zeile beginnt mit den " +
                                  std::to_string(f.leading) + " Werten " + names + ", dann folgen die Längen");
        return false;
    }
    for (int i = 0; i < f.leading; ++i)
        if (!number_at(w.words[i], field_name(f.fields[i]), lines, &(row->*(f.fields[i])), why)) return false;
    if (!row_values_plausible(f, *row, lines, why)) return false;
    const int rest = w.count - f.leading;
    const bool paired = f.layout == PAIRS || (f.layout == ASSY && kind == 2);
    if (paired && rest % 2 != 0) {
        *why = at_line(lines, quoted_word(w.words[w.count - 1]) + " am Ende der Zeile ist überzählig (" +
                                  (f.layout == PAIRS ? std::string("eine Länge ohne wirksame Länge")
                                                     : std::to_string(rest) + " Werte für Längen und wirksame Längen, eine ungerade Zahl") +
                                  ")");
        return false;
    }
    const int n_l = paired ? rest / 2 : rest;
    // A row without a length offers its diameter and nothing to choose.
    if (n_l == 0) {
        *why = at_line(lines, "nennt keine Länge");
        return false;
    }
    if (n_l > FASTENER_TABLE_LENGTHS) {
        *why = at_line(lines, "mehr als " + std::to_string(FASTENER_TABLE_LENGTHS) + " Längen");
        return false;
    }
    row->n_l = n_l;
    char** per = w.words + f.leading;
    for (int i = 0; i < n_l; ++i) {
        const bool pairs = f.layout == PAIRS;
        double& len = row->lengths[i];
        if (!number_at(per[pairs ? 2 * i : i], nth("Länge", i), lines, &len, why)) return false;
        double& eff = row->effective_lengths[i];
        switch (f.layout) {
        case PAIRS:
            if (!number_at(per[2 * i + 1], nth("wirksame Länge", i), lines, &eff, why)) return false;
            break;
        case ASSY:
            if (kind == 2) {
                if (!number_at(per[n_l + i], nth("wirksame Länge", i), lines, &eff, why)) return false;
            } else {
                eff = row->fak_lef * len;
            }
            break;
        case LENGTHS_FAK: eff = row->fak_lef * len; break;
        case LENGTHS_X: eff = len - (len < 100.0 ? row->xLE100 : len < 200.0 ? row->xLE200 : row->xGT200); break;
        case LENGTHS_ONLY:
        case LENGTHS_THEN_LINE: break;
        }
    }
    if (f.layout == LENGTHS_THEN_LINE && !parse_staple_line(n_l, lines, row, why)) return false;
    return lengths_plausible(f, *row, lines, why);
}

// The whole table file; false with *why naming the cause (missing, a link to nothing, a folder,
// a pipe, too large, unreadable), which the table's one message then gives.
std::string read_whole_file(const std::string& path, bool* ok, std::string* why)
{
    std::string bytes;
    *ok = false;
    FileRefusal refused;
    FILE* fp = open_regular_file(path, file_bounds::kTable, "rb", &refused);
    if (!fp) {
        *why = !refused.reason.empty() ? refused.reason : refused.missing ? "fehlt" : "kann nicht gelesen werden";
        return bytes;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.append(buf, n);
    *ok = !std::ferror(fp);
    if (!*ok) *why = "kann nicht gelesen werden (Lesefehler)";
    std::fclose(fp);
    return bytes;
}

std::string data_file_path(const char* file)
{
    const char* folder = CurOb_Privat_Datapath();
    if (!folder || !*folder) return std::string();
    return path_join(folder, file);
}

// Reads a table file once: info holds its file name, table and loaded flag; parse fills the table.
template <class Info, class Family, class Table, class Parse>
int load_once(Info& info, Family family, Table* table, Parse parse)
{
    if (info.loaded) return 1;
    info.fault.clear();   // the reason of an earlier try no longer holds
    std::string path = data_file_path(info.file);
    if (path.empty()) {
        // Without DATA the tables have no folder: none is read from wherever the program runs.
        info.fault = "die Umgebungsvariable DATA ist nicht gesetzt";
        return 0;
    }
    bool ok;
    std::string bytes = read_whole_file(path, &ok, &info.fault);
    if (!ok) return 0;
    if (!parse(family, bytes.data(), bytes.size(), table, &info.fault)) return 0;
    info.loaded = 1;
    return 1;
}

int load_family(FastenerFamily family)
{
    return load_once(g_families[family], family, fastener_family_table(family), fastener_table_parse);
}

// Values of one connector row line in file order: 'd' a double field, 'i' an int field.
struct Slot { char kind; double ConnectorRow::*dbl; int ConnectorRow::*in; };
#define D_(f) {'d', &ConnectorRow::f, nullptr}
#define I_(f) {'i', nullptr, &ConnectorRow::f}

std::vector<Slot> connector_layout(ConnectorFamily family, int kind)
{
    switch (family) {
    case CONNECTOR_RINGDUEBEL_A1:
        return {D_(dc), D_(hc), D_(he), D_(t), D_(r), D_(db_min), D_(db_max), D_(F)};
    case CONNECTOR_SCHDUEBEL_C1:
    case CONNECTOR_SCHDUEBEL_C5:
        return {D_(dc), D_(hc), D_(he), D_(t), D_(d1), I_(int_2), I_(int_1), D_(h2), D_(db_min), D_(db_max), D_(F)};
    case CONNECTOR_SCHDUEBEL_C10:
        return {D_(dc), D_(hc), D_(he), D_(t), D_(d1), D_(d2), D_(d3), D_(d4), I_(int_2), D_(db_min), D_(db_max), D_(F)};
    case CONNECTOR_SCHDUEBEL_B1:
        if (kind <= 1)
            return {D_(dc), D_(he), D_(hc), D_(t), D_(t1), D_(d1), D_(d2), D_(db_min), D_(db_max), D_(F)};
        return {D_(dc), D_(he), D_(hc), D_(t), D_(t1), D_(d1), D_(d2), D_(d3), D_(d4), D_(r), D_(h1), D_(a1), D_(a2),
                D_(db_min), D_(db_max), D_(F)};
    case CONNECTOR_SCHDUEBEL_C2:
        return {D_(dc), D_(hc), D_(he), D_(t), D_(d2), D_(h3), I_(int_2), I_(int_1), D_(db_min), D_(db_max), D_(F)};
    case CONNECTOR_SCHDUEBEL_C11:
        return {D_(dc), D_(hc), D_(he), D_(t), D_(d1), D_(d2), D_(d3), D_(d4), D_(d5), D_(r), D_(h1), I_(int_2),
                D_(db_min), D_(db_max), D_(F)};
    default: return {};
    }
}
#undef D_
#undef I_

int load_connector(ConnectorFamily family)
{
    return load_once(g_connectors[family], family, g_connectors[family].table, connector_table_parse);
}

} // namespace

void fastener_tables_forget()
{
    for (int f = 0; f < FAMILY_COUNT; ++f) fastener_family_forget(static_cast<FastenerFamily>(f));
    for (ConnectorInfo& c : g_connectors) {
        std::memset(c.table, 0, sizeof *c.table);
        c.loaded = 0;
        c.fault.clear();
    }
}

const char* fastener_family_file(FastenerFamily family)
{
    return family >= 0 && family < FAMILY_COUNT ? g_families[family].file : "";
}

std::string fastener_family_fault(FastenerFamily family)
{
    return family >= 0 && family < FAMILY_COUNT ? g_families[family].fault : std::string();
}

void fastener_family_forget(FastenerFamily family)
{
    if (family < 0 || family >= FAMILY_COUNT) return;
    std::memset(fastener_family_table(family), 0, sizeof(FastenerTable));
    g_families[family].loaded = 0;
    g_families[family].fault.clear();
}

const char* connector_family_file(ConnectorFamily family)
{
    return family >= 0 && family < CONNECTOR_COUNT ? g_connectors[family].file : "";
}

int fastener_table_parse(FastenerFamily family, const char* data, size_t size, FastenerTable* table, std::string* fault)
{
    std::string why;
    std::memset(table, 0, sizeof *table);
    if (family < 0 || family >= FAMILY_COUNT) return 0;
    const FamilyInfo& f = g_families[family];
    Lines lines(data, size);
    // Our tables are plain code page 437; an editor's UTF-8 mark would hide the header's number.
    const bool utf8_mark = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
    Header h;
    bool ok = !utf8_mark && read_header(lines, &h, &why);
    if (utf8_mark) why = "Zeile 1: die Datei beginnt mit einer UTF-8-Kennung (Byte Order Mark)";
    const auto header_at = [](int line, const std::string& what) { return "Zeile " + std::to_string(line) + ": " + what; };
    // A table without a row offers nothing to choose; more rows than the table holds, or a
    // negative count, cannot be stored.
    if (ok && (h.ended || h.count < 1 || h.count > FASTENER_TABLE_ROWS)) {
        ok = false;
        why = h.ended ? "enthält keine Tabelle (Anzahl der Zeilen fehlt)"
                      : header_at(h.count_line, "Anzahl der Zeilen " + std::to_string(h.count) + " liegt nicht zwischen 1 und " +
                                                    std::to_string(FASTENER_TABLE_ROWS));
    }
    // The screw families know two layouts; a row of any other kind would come without lengths.
    if (ok && f.layout == ASSY && h.kind != 1 && h.kind != 2) {
        ok = false;
        why = header_at(h.kind_line, "Art " + std::to_string(h.kind) + " ist unbekannt (erlaubt sind 1 und 2)");
    }
    if (ok && (h.kind < INT_MIN || h.kind > INT_MAX)) {
        ok = false;
        why = header_at(h.kind_line, "Art " + std::to_string(h.kind) + " liegt nicht zwischen " + std::to_string(INT_MIN) +
                                         " und " + std::to_string(INT_MAX));
    }
    if (ok) {
        table->kind = int(h.kind);
        table->row_count = int(h.count);
    }
    const int count_line = h.count_line;
    // A diameter stands in one row only: the choice and the lookups by diameter find one row.
    std::vector<int> row_lines;
    for (int i = 0; ok && i < table->row_count; ++i) {
        ok = parse_row(f, table->kind, i, table->row_count, lines, &table->rows[i], &why);
        for (int k = 0; ok && k < i; ++k)
            if (table->rows[k].d == table->rows[i].d) {
                ok = false;
                why = at_line(lines, "d = " + value_text(table->rows[i].d) + " mm steht schon in Zeile " +
                                         std::to_string(row_lines[size_t(k)]) + " (doppelte Zeile)");
            }
        row_lines.push_back(lines.number());
    }
    // The count alone ends the table: a row beyond it would be dropped unseen.
    for (std::string line; ok;) {
        const Lines::Status s = lines.next_value_line(line);
        if (s == Lines::END) break;
        if (s == Lines::OK && blank(line)) continue;
        why = s != Lines::OK ? damaged_line(lines, s)
                             : at_line(lines, "Zeile nach den " + std::to_string(table->row_count) +
                                                  " Zeilen der Tabelle (Anzahl in Zeile " + std::to_string(count_line) + ")");
        ok = false;
    }
    // A file cut inside its last number still reads as numbers: only its missing line end tells.
    if (ok && data[size - 1] != '\n') {
        ok = false;
        why = "Zeile " + std::to_string(std::count(data, data + size, '\n') + 1) +
              ": die Datei endet ohne Zeilenende nach dem letzten Wert (die Datei ist abgeschnitten)";
    }
    if (!ok) {
        std::memset(table, 0, sizeof *table);
        if (fault) *fault = why;
        return 0;
    }
    if (fault) fault->clear();
    return 1;
}

int connector_table_parse(ConnectorFamily family, const char* data, size_t size, ConnectorTable* table, std::string*)
{
    std::memset(table, 0, sizeof *table);
    if (family < 0 || family >= CONNECTOR_COUNT) return 0;
    Lines lines(data, size);
    Header h;
    std::string damage;
    bool ok = read_header(lines, &h, &damage) && h.kind >= INT_MIN && h.kind <= INT_MAX;
    const bool ended = h.ended;
    if (ok && !ended && (h.count < 0 || h.count > FASTENER_TABLE_ROWS)) ok = false;
    if (ok) {
        table->kind = int(h.kind);
        table->row_count = int(h.count);
    }
    const std::vector<Slot> layout = connector_layout(family, table->kind);
    for (int i = 0; ok && !ended && i < table->row_count; ++i) {
        std::string line;
        Lines::Status s = lines.next_value_line(line);
        if (s == Lines::END) break;          // missing rows stay empty; the load completes
        if (s != Lines::OK) { ok = false; break; }
        Words w;
        if (!w.split(line) || w.count < static_cast<int>(layout.size())) { ok = false; break; }
        ConnectorRow& row = table->rows[i];
        for (size_t k = 0; ok && k < layout.size(); ++k) {
            if (layout[k].kind == 'd') ok = word_number(w.words[k], &(row.*(layout[k].dbl)));
            else ok = word_int(w.words[k], &(row.*(layout[k].in)));
        }
    }
    if (!ok) {
        std::memset(table, 0, sizeof *table);
        return 0;
    }
    return 1;
}

int read_ec5_nagel() { return load_family(FAMILY_NAGEL); }
int read_ec5_klammer() { return load_family(FAMILY_KLAMMER); }
int read_ec5_schraube() { return load_family(FAMILY_SCHRAUBE); }
int read_ec5_spax_s_tg() { return load_family(FAMILY_SPAX_S_TG); }
int read_ec5_spax_t_tg() { return load_family(FAMILY_SPAX_T_TG); }
int read_ec5_spax_s_vg() { return load_family(FAMILY_SPAX_S_VG); }
int read_ec5_assy_plus_vg_z() { return load_family(FAMILY_ASSY_PLUS_VG_Z); }
int read_ec5_assy_plus_vg_s() { return load_family(FAMILY_ASSY_PLUS_VG_S); }
int read_ec5_sondernagel() { return load_family(FAMILY_SONDERNAGEL); }
int read_ec5_simpson_cna() { return load_family(FAMILY_SIMPSON_CNA); }
int read_ec5_simpson_csa() { return load_family(FAMILY_SIMPSON_CSA); }
int read_ec5_ringduebel_a1() { return load_connector(CONNECTOR_RINGDUEBEL_A1); }
int read_ec5_schduebel() { return load_connector(CONNECTOR_SCHDUEBEL_C1); }
int read_ec5_schduebel_c5() { return load_connector(CONNECTOR_SCHDUEBEL_C5); }
int read_ec5_schduebel_c10() { return load_connector(CONNECTOR_SCHDUEBEL_C10); }
int read_ec5_schduebel_b1() { return load_connector(CONNECTOR_SCHDUEBEL_B1); }
int read_ec5_schduebel_c2() { return load_connector(CONNECTOR_SCHDUEBEL_C2); }
int read_ec5_schduebel_c11() { return load_connector(CONNECTOR_SCHDUEBEL_C11); }

int read_fastener_family(FastenerFamily family)
{
    return family >= 0 && family < FAMILY_COUNT ? load_family(family) : 0;
}

int read_listed_screw_tables(std::vector<FastenerFamily>* failed)
{
    int count = 0, all = 1;
    const ScrewProduct* products = screw_products(&count);
    for (int i = 0; i < count; ++i)
        if (products[i].listed && !read_fastener_family(products[i].table)) {
            all = 0;
            if (failed) failed->push_back(products[i].table);
        }
    return all;
}

int fill_dowel_bolt_tables()
{
    static const double dowel[] = {6, 8, 10, 12, 16, 20, 24};
    static const double bolt[] = {6, 8, 10, 12, 16, 20, 24, 30};
    diameter_table_dowel.count = 7;
    for (int i = 0; i < 7; ++i) diameter_table_dowel.diameters[i] = dowel[i];
    diameter_table_bolt.count = 8;
    for (int i = 0; i < 8; ++i) diameter_table_bolt.diameters[i] = bolt[i];
    return 1;
}
