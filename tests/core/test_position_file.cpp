// Position data file: exact bytes, round trips, damaged files and failed saves.
#include "core/position_file.h"
#include "core/position_fields.h"
#include "core/value_forms.h"
#include "golden_positions.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "common/test_util.h"
#include "common/added_field.h"
#include "common/position_lines.h"
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <map>
#include <vector>
#include <gtest/gtest.h>
#include <sys/fanotify.h>
#include <sys/resource.h>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another program renames its version over a file while this one opens it: the open is held (a
// fanotify permission event) until the rename is done, so the reader has the old file open and the
// path shows the other version the moment the open returns. Needs the right to watch opens.
class RenameWhileOpening {
public:
    RenameWhileOpening(const std::string& path, const std::string& replacement)
    {
        fd_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY);
        if (fd_ >= 0 && ::fanotify_mark(fd_, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, path.c_str()) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) return;
        thread_ = std::thread([this, path, replacement] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 20) != 1) continue;
                alignas(fanotify_event_metadata) char buffer[4096];
                ssize_t left = ::read(fd_, buffer, sizeof buffer);
                if (left <= 0) continue;
                // Every held open is let through, or the reader would wait for ever.
                for (auto* m = reinterpret_cast<fanotify_event_metadata*>(buffer); FAN_EVENT_OK(m, left);
                     m = FAN_EVENT_NEXT(m, left)) {
                    if (m->fd < 0) continue;
                    if (!renamed_) renamed_ = std::rename(replacement.c_str(), path.c_str()) == 0;
                    const fanotify_response allow{m->fd, FAN_ALLOW};
                    (void)::write(fd_, &allow, sizeof allow);
                    ::close(m->fd);
                }
            }
        });
    }
    ~RenameWhileOpening()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool holding() const { return fd_ >= 0; }
    bool renamed() const { return renamed_; }

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false}, renamed_{false};
    std::thread thread_;
};

// A new position's file, field by field as the declarations place it: each field declared now
// with its bytes written out here (a changed byte of the writer shows), a field declared later with
// its default in the file's form of a number, and the version the declarations ask for.
std::string default_file()
{
    static const std::map<std::string, std::string> written = {
        {"holzart", "0"}, {"holzguete", "5"}, {"nkl", "1"}, {"typ_durchbruch", "0"},
        {"b", "120"}, {"h", "240"}, {"h_ro", "100"}, {"h_ru", "100"}, {"a", "100"},
        {"graf_breite", "17"}, {"graf_hoehe", "12"}, {"masstab_optimal", "1"},
        {"ausfuehrlich", "1"}, {"grafik_drucken", "1"},
        {"biegung", "1"}, {"schub", "1"}, {"cal_auto", "0"}, {"schub_kappa_kreis", "0"},
        {"mit_kh", "1"}, {"unten_gs", "0"}, {"unten_sc", "0"},
        {"verstaerkt", "0"}, {"verst_typ", "0"}, {"mat_laschen", "0"}, {"guete_laschen", "5"},
        {"a_r", "50"}, {"h_1", "50"}, {"t_r", "4"}, {"ftk_laschen", "14.5"}, {"fest_gs", "23"}, {"rostfrei", "0"},
        {"vorgebohrt", "1"},
        {"l_e", "100"}, {"d_r", "8"}, {"n_gs", "1"}, {"n_sc", "1"}, {"typ_schraube", "13"}, {"d_schraube", "2"},
        {"l_schraube", "4"},
        {"mit_unterleg", "0"}, {"unterleg_reserve", "1"}, {"d_unterleg", "20"}, {"unterleg_art", "1"},
        {"import_sni", "1"}, {"import_mat", "1"}, {"import_geo", "1"},
        {"nk_sni", "2"},
    };
    const TAVO52_DATA fresh;
    int version = POSITION_FORMAT_VERSION, last_line = 0;
    std::map<int, std::vector<std::string>> lines;
    for (const PositionField& f : position_fields()) {
        version = std::max(version, f.from_version);
        last_line = std::max(last_line, f.line);
        const auto w = written.find(f.member);
        lines[f.line].push_back(w != written.end() ? w->second
                                : f.d             ? format_file_double(fresh.*f.d)
                                                  : std::to_string(fresh.*f.i));
    }
    for (const auto& w : written)
        EXPECT_NE(position_field(w.first.c_str()), nullptr) << w.first << " is no longer declared";
    std::string file = std::to_string(version) + "\n";
    for (int line = 2; line <= last_line; ++line) {
        if (line == POSITION_LOADS_LINE) {
            // A new position's one load: its forces in the order of LOAD_FORCES, then its class and k_mod.
            const LoadRow& load = fresh.lasten.at(0);
            file += std::to_string(fresh.lasten.size()) + "\n" + load.name.toLatin1().toStdString() + "\n";
            for (const LoadForce& force : LOAD_FORCES) file += format_file_double(load.*force.member) + " ";
            file += std::to_string(load.kled) + " " + format_file_double(load.kmod) + "\n";
            continue;
        }
        std::string text;
        for (const std::string& t : lines[line]) text += (text.empty() ? "" : " ") + t;
        file += text + "\n";
    }
    return file;
}

// Before the constants below: a run over an added field derives them with it.
const bool added_field = testutil::register_added_field();
const std::string kDefaultFile = default_file();
// The first line of a file the writer writes now.
const std::string kVersionLine = std::to_string(position_format_version(position_fields())) + "\n";
// The default file's lines, and where its last line starts: a field added on a line of its own moves both.
const int kDefaultLines = int(std::count(kDefaultFile.begin(), kDefaultFile.end(), '\n'));
const size_t kLastLineAt = kDefaultFile.rfind('\n', kDefaultFile.size() - 2) + 1;
// The default file's loads: the count's line, its one load's name and values lines.
const std::string kDefaultLoads = testutil::file_line(kDefaultFile, POSITION_LOADS_LINE) + "\n" +
                                  testutil::file_line(kDefaultFile, testutil::load_name_line(0)) + "\n" +
                                  testutil::file_line(kDefaultFile, testutil::load_values_line(0)) + "\n";

// The findings of a line of the declaration that cannot be applied: each field by its label, with what the
// file holds there and the value kept (the line's values as the default file writes them).
std::vector<PositionReadReport::Finding> line_not_applied(int line, const std::string& found, const std::string& values)
{
    std::vector<PositionReadReport::Finding> out;
    std::istringstream kept(values);
    for (const PositionField& f : position_fields()) {
        if (f.line != line) continue;
        std::string value;
        kept >> value;
        out.push_back({f.label, found, value});
    }
    return out;
}

int last_declared_line()
{
    int last = 0;
    for (const PositionField& f : position_fields()) last = std::max(last, f.line);
    return last;
}

// Line n of a file, without its end.
std::string file_line_text(const std::string& s, int n)
{
    size_t from = 0;
    for (int k = 1; k < n; ++k) from = s.find('\n', from) + 1;
    return s.substr(from, s.find('\n', from) - from);
}

// The file with its line n (from 1) replaced by `text`.
std::string with_file_line(const std::string& s, int n, const std::string& text)
{
    size_t from = 0;
    for (int k = 1; k < n; ++k) from = s.find('\n', from) + 1;
    return s.substr(0, from) + text + s.substr(s.find('\n', from));
}

// The file with fields of its line n (from 0) replaced, the rest of the line as it stands.
std::string with_fields(const std::string& s, int n, const std::map<size_t, std::string>& fields)
{
    std::vector<std::string> words;
    std::string line = file_line_text(s, n);
    for (size_t at = 0;;) {
        const size_t end = line.find(' ', at);
        words.push_back(line.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    for (const auto& f : fields) words.at(f.first) = f.second;
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return with_file_line(s, n, text);
}

// The line of the default file (one load: its name and values follow the count) that holds a line of
// the declaration after the loads.
int default_file_line(int declared_line) { return declared_line + 2; }

struct PositionFiles {
    testutil::ScratchDir dir;
    PositionFiles()
    {
        inp_path = dir.file("T1_07.inp");
        nad_path = dir.file("T1_07.nad");
    }
};

LoadRow load(const char* utf8_name, double nl, double vl, double ml, double nr, double vr, double mr, int kled,
             double kmod)
{
    LoadRow r;
    r.name = QString::fromUtf8(utf8_name);
    r.n_l = nl; r.v_l = vl; r.m_l = ml; r.n_r = nr; r.v_r = vr; r.m_r = mr;
    r.kled = kled; r.kmod = kmod;
    return r;
}

// A position far from the defaults, with values that six digits would not keep, each held as the
// fields and the loads table hold it (lengths to 0.1 mm, forces to 0.001 kN).
void fill_position(TAVO52_DATA& d)
{
    d.holzart = 2; d.holzguete = 7; d.nkl = 2; d.typ_durchbruch = 1;
    d.b = 160; d.h = 1234.5; d.h_ro = 20.1; d.h_ru = 250.2; d.a = 964.2;   // a circle: a = h_d
    d.lasten.clear();
    d.lasten.append(load("Grundlast ständig", -1.5, 12.25, 8.125, 0, 13, -9.75, 0, 0.6));
    d.lasten.append(load("Schnee Höhe über 1000 m", 0, 0.001, 9876.543, 2.5, -0.025, 1, 3, 0.9));   // within ±9999 kN(m), as reading keeps
    d.lasten.append(load("Straße Äußeres Übermaß", 7, 8, 9, 10, 11, 12, 8, 1.1));
    d.graf_breite = 15.5; d.graf_hoehe = 9.25; d.masstab_optimal = 0;
    d.ausfuehrlich = 0; d.grafik_drucken = 0;
    d.biegung = 0; d.schub = 1; d.cal_auto = 1; d.schub_kappa_kreis = 1;
    d.mit_kh = 0; d.unten_gs = 1; d.unten_sc = 1;
    d.verstaerkt = 1; d.verst_typ = 2; d.mat_laschen = 14; d.guete_laschen = 3;   // free material keeps its f_t,k
    d.a_r = 60; d.h_1 = 70; d.t_r = 21; d.ftk_laschen = 12.5; d.fest_gs = 1044; d.rostfrei = 1; d.vorgebohrt = 0;
    d.l_e = 350; d.d_r = 12; d.n_gs = 3; d.n_sc = 4; d.typ_schraube = 15; d.d_schraube = 1; d.l_schraube = 9;
    d.mit_unterleg = 1; d.unterleg_reserve = 0; d.d_unterleg = 25; d.unterleg_art = 2;
    d.import_sni = 0; d.import_mat = 0; d.import_geo = 0; d.nk_sni = 3;
}

void expect_same_position(const TAVO52_DATA& a, const TAVO52_DATA& b)
{
    EXPECT_EQ(position_data_text(a), position_data_text(b));
    ASSERT_EQ(a.lasten.size(), b.lasten.size());
    for (int i = 0; i < a.lasten.size(); ++i) {
        EXPECT_EQ(a.lasten[i].name, b.lasten[i].name);
        EXPECT_EQ(a.lasten[i].m_l, b.lasten[i].m_l);
        EXPECT_EQ(a.lasten[i].v_r, b.lasten[i].v_r);
        EXPECT_EQ(a.lasten[i].kmod, b.lasten[i].kmod);
        EXPECT_EQ(a.lasten[i].kled, b.lasten[i].kled);
    }
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.h_ro, b.h_ro);
    EXPECT_EQ(a.nk_sni, b.nk_sni);
    EXPECT_EQ(a.schub_kappa_kreis, b.schub_kappa_kreis);
    EXPECT_EQ(a.unterleg_art, b.unterleg_art);
}

} // namespace

TEST(PositionFile, DefaultPositionIsWrittenByteForByte)
{
    PositionFiles files;
    TAVO52_DATA d;
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_EQ(testutil::read_file(inp_path), kDefaultFile);
    EXPECT_EQ(testutil::read_file(nad_path), "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n");
}

TEST(PositionFile, DoublesAreShortestRoundTripAndPercentGUpToSixDigits)
{
    struct Case { double v; const char* text; };
    const Case cases[] = {{120, "120"}, {0.6, "0.6"}, {0, "0"}, {-3.25, "-3.25"}, {1e-05, "1e-05"},
                          {123456, "123456"}, {1234567, "1234567"}, {1234.5678, "1234.5678"},
                          {0.1 + 0.2, "0.30000000000000004"}, {2.5e10, "2.5e+10"}};
    for (const Case& c : cases) EXPECT_EQ(format_file_double(c.v), c.text) << c.v;
}

TEST(PositionFile, WriteAndReadBackKeepsEveryInputAndGermanNames)
{
    PositionFiles files;
    TAVO52_DATA written;
    fill_position(written);
    ASSERT_EQ(written.write_data(), 0);
    // Names are stored in Windows-1252: "ständig" with the byte 0xE4.
    EXPECT_NE(testutil::read_file(inp_path).find("Grundlast st\xe4ndig\n"), std::string::npos);

    TAVO52_DATA read;
    ASSERT_EQ(read.read_data(), 0);
    expect_same_position(written, read);
    EXPECT_NE(cur_ec5_params, nullptr);
    EXPECT_NE(cur_ec3_params, nullptr);
}

TEST(PositionFile, RoundTripUnderGermanNumericLocale)
{
    testutil::GermanNumericLocale german;
    ASSERT_TRUE(german.active());
    PositionFiles files;
    TAVO52_DATA written;
    fill_position(written);
    const int wrote = written.write_data();
    const std::string bytes = testutil::read_file(inp_path);
    TAVO52_DATA read;
    const int rd = read.read_data();
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", 0.5);
    german.end();

    EXPECT_STREQ(printed, "0,5") << "the German locale was in force";
    ASSERT_EQ(wrote, 0);
    ASSERT_EQ(rd, 0);
    EXPECT_TRUE(testutil::holds_fields(bytes, {{"b", 160}, {"h", 1234.5}, {"h_ro", 20.1}, {"h_ru", 250.2}, {"a", 964.2}}));
    EXPECT_EQ(testutil::position_file_fields(bytes, testutil::load_values_line(1)).at(testutil::load_force_place(&LoadRow::m_l)),
              "9876.543")
        << "seven digits, not six";
    expect_same_position(written, read);
}

TEST(PositionFile, NamesWithLineBreaksAreWrittenOnOneLine)
{
    TAVO52_DATA d;
    d.lasten[0].name = QStringLiteral("Wind\r\nSog");
    const std::string text = position_data_text(d);
    EXPECT_EQ(testutil::file_line(text, testutil::load_name_line(0)), "WindSog");
    EXPECT_EQ(testutil::file_line(text, testutil::load_values_line(0)), testutil::file_line(kDefaultFile, testutil::load_values_line(0)));
    TAVO52_DATA back;
    parse_position_data(back, text);
    EXPECT_EQ(back.lasten.size(), 1);
    EXPECT_EQ(back.nk_sni, 2);
}

// Each damaged file opens; the lines that fit are applied, the others keep the object's values.
TEST(PositionFile, DamagedFilesOpenAndKeepDefaultsWhereLinesDoNotFit)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string expect;   // the file the object writes afterwards
    };
    auto with = [](std::string s, const std::string& from, const std::string& to) {
        size_t p = s.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        return p == std::string::npos ? s : s.replace(p, from.size(), to);
    };
    const auto line_of = file_line_text;
    const std::string d = kDefaultFile;
    // The line of the number of decimals, read from version 2 on, after the line before it; and with
    // 4 decimals (the line's first field) in place of 2.
    const int nk_line = default_file_line(position_field("nk_sni")->line);
    const std::string nk_2 = "\n" + line_of(d, nk_line - 1) + "\n" + line_of(d, nk_line) + "\n";
    const std::string nk_4 = "\n" + line_of(d, nk_line - 1) + "\n4" + line_of(d, nk_line).substr(1) + "\n";
    const std::string no_loads = with(d, kDefaultLoads, "0\n");
    // A load of forces 1 to 6, class 1 and k_mod 0.7, as another program wrote it.
    const std::string b_values = [] {
        LoadRow l;
        for (size_t c = 0; c < std::size(LOAD_FORCES); ++c) l.*LOAD_FORCES[c].member = double(c + 1);
        l.kled = 1, l.kmod = 0.7;
        return testutil::written_load_values(l);
    }();
    // b and h of line 3 as a file gives them.
    const auto b_h = [](const std::string& s, const std::string& b, const std::string& h) {
        return testutil::with_field_text(testutil::with_field_text(s, "b", b), "h", h);
    };
    // The lines 2 and 3 of a file that ends after the loads, the rest as a new position holds it.
    TAVO52_DATA ended;
    ended.lasten.clear();
    ended.holzart = 1, ended.holzguete = 2, ended.nkl = 2, ended.typ_durchbruch = 1;
    ended.b = 100, ended.h = 200, ended.h_ro = 50, ended.h_ru = 60, ended.a = 70;
    const std::string ended_after_the_loads = position_data_text(ended);
    // The lines of the shear switches, of the bars' places and of the imports.
    const int line7 = default_file_line(position_field("schub_kappa_kreis")->line);
    const int line8 = default_file_line(position_field("unten_sc")->line);
    const int line13 = default_file_line(position_field("import_geo")->line);
    // A huge count with the graphics' line changed, which the loads take. A values line after the load
    // that holds a whole load's values (a field added to it) is cut short: no line after it makes a load.
    const int graphics = default_file_line(position_field("graf_breite")->line);
    std::string huge_count = testutil::with_words(with_fields(d, graphics, {{0, "20"}, {1, "10"}, {2, "0"}}), POSITION_LOADS_LINE, {{0, "2000000000"}});
    for (int values = POSITION_LOADS_LINE + 4; values <= kDefaultLines; values += 2) {
        const std::string text = file_line_text(huge_count, values);
        if (size_t(std::count(text.begin(), text.end(), ' ')) + 1 == std::size(LOAD_FORCES) + 2)
            huge_count = with_file_line(huge_count, values, text.substr(0, text.find(' ')));
    }
    std::string crlf;
    for (char c : b_h(d, "130", "250")) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const Case cases[] = {
        {"an empty file is no position: nothing is applied", "", d},
        {"a first line that is no version applies nothing", with(d, kVersionLine, "PK\x03\x04\n"), d},
        {"short line 2 is skipped", with_file_line(d, 2, "2 7 3"), d},
        {"line 3 with a missing field is skipped", testutil::with_words(b_h(d, "130", "250"), 3, {}, testutil::written_place("a", 1).place), d},
        {"two blanks in a row give another count", with_file_line(d, 2, "2 " + file_line_text(d, 2)), d},
        {"a trailing blank is no field", with_file_line(d, line8, line_of(d, line8) + " "), d},
        {"a tab separates fields as a blank does", with_file_line(d, line13, "0\t0 0"),
         with_fields(d, line13, {{0, "0"}, {1, "0"}, {2, "0"}})},
        {"a decimal comma converts that field to 0", testutil::with_field_text(d, "b", "120,5"),
         testutil::with_field_text(d, "b", "0")},
        {"CRLF reads like LF", crlf, b_h(d, "130", "250")},
        {"line 7 with three fields", with_file_line(d, line7, "0 1 1"), with_fields(d, line7, {{0, "0"}, {1, "1"}, {2, "1"}})},
        // The loads are the lines the file holds for them: no line after them is read as a load.
        {"a huge count takes the loads the file holds", huge_count, with_fields(d, graphics, {{0, "20"}, {1, "10"}, {2, "0"}})},
        {"a negative count gives no loads", with(d, kDefaultLoads, "-4\n"), no_loads},
        {"a load with a short values line is left out, the next is read",
         with(d, kDefaultLoads, "2\nkaputt\n" + testutil::with_words(b_values, 1, {}, 3) + "\nB lang\n" + b_values + "\n"),
         with(d, kDefaultLoads, "1\nB lang\n" + b_values + "\n")},
        {"version 1 ignores line 14", with(with(d, kVersionLine, "1\n"), nk_2, nk_4), d},
        {"version 2 reads line 14", with(with(d, kVersionLine, "2\n"), nk_2, nk_4), with(d, nk_2, nk_4)},
        {"a file that ends after the loads keeps the options",
         [&] {
             std::string upto_loads;
             for (int n = 1; n <= POSITION_LOADS_LINE; ++n) upto_loads += testutil::file_line(ended_after_the_loads, n) + "\n";
             return upto_loads;
         }(),
         ended_after_the_loads},
        // A switch that is no 0 or 1 keeps the value it held: never read as switched off.
        {"letters where numbers belong store 0",
         testutil::with_field_text(testutil::with_field_text(testutil::with_field_text(d, "a_r", "x"), "ftk_laschen", "10"), "vorgebohrt", "y"),
         testutil::with_field_text(testutil::with_field_text(d, "a_r", "0"), "ftk_laschen", "10")},
    };
    for (const Case& c : cases) {
        TAVO52_DATA obj;
        parse_position_data(obj, c.bytes);
        EXPECT_EQ(position_data_text(obj), c.expect) << c.what;
    }
}

TEST(PositionFile, LineSevenWithThreeFieldsClearsTheCircularShearOption)
{
    TAVO52_DATA d;
    d.schub_kappa_kreis = 1;
    const std::string bytes = with_file_line(kDefaultFile, default_file_line(position_field("schub_kappa_kreis")->line), "0 0 1");
    parse_position_data(d, bytes);
    EXPECT_EQ(d.biegung, 0);
    EXPECT_EQ(d.schub, 0);
    EXPECT_EQ(d.cal_auto, 1);
    EXPECT_EQ(d.schub_kappa_kreis, 0);
}

TEST(PositionFile, ReadingAMissingFileKeepsTheDefaultLoad)
{
    PositionFiles files;
    TAVO52_DATA d;
    EXPECT_EQ(d.read_data(), 1);
    EXPECT_EQ(position_data_text(d), kDefaultFile);
    EXPECT_NE(cur_ec5_params, nullptr);
}

TEST(PositionFile, FailedSaveReturnsOneAndKeepsTheOldFile)
{
    PositionFiles files;
    TAVO52_DATA d;
    d.b = 99;

    // The target is a folder: the rename over it fails, the folder stays as it was.
    std::filesystem::create_directory(inp_path);
    EXPECT_EQ(d.write_data(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(inp_path));
    std::filesystem::remove(inp_path);

    // The folder does not exist.
    const std::string saved = inp_path;
    inp_path = files.dir.file("fehlt/T1_07.inp");
    EXPECT_EQ(d.write_data(), 1);
    inp_path = saved;

    // The disk fills up while writing (a file size limit): the old file keeps its bytes.
    ASSERT_TRUE(testutil::write_file(inp_path, "alter Inhalt\n"));
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    small.rlim_cur = 64;
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = d.write_data();
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(testutil::read_file(inp_path), "alter Inhalt\n");
    int files_left = 0;
    // The save lock's file stays for every later save.
    for (const auto& e : std::filesystem::directory_iterator(files.dir.path())) files_left += e.path().filename() != ".tavo52.lock";
    EXPECT_EQ(files_left, 1) << "no temporary file stays behind";
}

// Every value not taken as the file holds it is named with the value the position uses instead.
TEST(PositionFile, ReportNamesEveryValueNotTakenAsItStands)
{
    using Finding = PositionReadReport::Finding;
    struct Case {
        const char* what;
        std::string bytes;
        PositionReadReport::Outcome outcome;
        int ended_after_line;
        std::vector<Finding> findings;
        int loads = -1;   // the loads read, where a case is about them
    };
    const std::string d = kDefaultFile;
    // The lines of the print options, the shear switches, the plates and the imports.
    const int declared6 = position_field("ausfuehrlich")->line;
    const int line6 = default_file_line(declared6);
    const int line7 = default_file_line(position_field("schub_kappa_kreis")->line);
    const int line10 = default_file_line(position_field("vorgebohrt")->line);
    const int line13 = default_file_line(position_field("import_geo")->line);
    // The default's one load, left out: named by its name and the file's line of its name, as it holds no
    // row of the loads table.
    const std::string kLoadLeftOut = "Last \"A st\xc3\xa4ndig\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 1) + " und " + std::to_string(POSITION_LOADS_LINE + 2) + ")";
    // The default's one load with its class and k_mod as a file gives them.
    const auto class_kmod = [&](const std::string& kled, const std::string& kmod) {
        return testutil::with_load_values(d, 0, {{testutil::LOAD_CLASS_PLACE, kled}, {testutil::LOAD_KMOD_PLACE, kmod}});
    };
    const size_t v_l = testutil::load_force_place(&LoadRow::v_l), v_r = testutil::load_force_place(&LoadRow::v_r);
    // The default's one load with the class and k_mod given: left out and named.
    auto refused_kmod = [&](const char* what, const std::string& kled, const std::string& kmod) {
        return Case{what, class_kmod(kled, kmod), PositionReadReport::Read, 0,
                    {{kLoadLeftOut, "k_mod \"" + kmod + "\" (keine positive Zahl)", "weggelassen"}}, 0};
    };
    // A force the reading cannot take as a number leaves the load out, never read as 0; a decimal beyond a
    // double's range is a number, taken to the nearest admissible value (the table's ±9999, or 0) and named.
    auto force = [&, v_l_place = v_l](const char* what, const std::string& v_l, std::vector<Finding> findings, int loads) {
        return Case{what, testutil::with_load_values(d, 0, {{v_l_place, v_l}}), PositionReadReport::Read, 0,
                    findings, loads};
    };
    // A file that ends inside the loads: every line after them is named missing with its fields and the
    // values kept (a new position's, as the default file writes them).
    std::vector<Finding> ended_inside_the_loads = {{"Anzahl Lasten", "2", "1 gelesen"}};
    for (int line = POSITION_LOADS_LINE + 1; line <= last_declared_line(); ++line)
        for (const Finding& f : line_not_applied(line, "fehlt", file_line_text(d, default_file_line(line))))
            ended_inside_the_loads.push_back(f);
    const Case cases[] = {
        {"a whole file", d, PositionReadReport::Read, 0, {}},
        {"empty", "", PositionReadReport::NotPositionData, 0, {}},
        {"garbage", "\x7f" "ELF\x02\x01\n\n", PositionReadReport::NotPositionData, 0, {}},
        {"not finite and too large", [&] {
             std::string s = d;
             for (const auto& [member, text] : {std::pair<const char*, const char*>{"b", "nan"}, {"h", "inf"}, {"h_ro", "-infinity"},
                                                 {"h_ru", "1e400"}, {"a", "1e308"}})
                 s = testutil::with_field_text(s, member, text);
             return s;
         }(),
         PositionReadReport::Read, 0,
         {{"b", "\"nan\"", "120"}, {"h", "\"inf\"", "240"}, {"h_ro", "\"-infinity\"", "100"},
          {"h_ru", "\"1e400\"", "9999"}}},
        {"letters store 0", testutil::with_field_text(d, "holzguete", "x"), PositionReadReport::Read, 0,
         {{"Holzgüte", "\"x\"", "0"}}},
        // Each field of a line that cannot be applied is named with the line the file holds there.
        {"a line with the wrong count keeps its values", with_file_line(d, line6, "1"), PositionReadReport::Read, 0,
         line_not_applied(declared6,
                          "Zeile " + std::to_string(line6) + " \"1\" (1 statt 2" +
                              // a field added at the line's end (the added-field runs) is optional there
                              (testutil::k_h_declared() && position_field("k_h")->line == declared6 ? " bis 3" : "") +
                              " Werte)",
                          file_line_text(d, line6))},
        force("a force not a number", "nan", {{kLoadLeftOut, "V_d links \"nan\" (keine Zahl)", "weggelassen"}}, 0),
        force("a force with a comma", "58,0", {{kLoadLeftOut, "V_d links \"58,0\" (keine Zahl)", "weggelassen"}}, 0),
        force("a force of a digit and a letter", "5B", {{kLoadLeftOut, "V_d links \"5B\" (keine Zahl)", "weggelassen"}}, 0),
        force("a force left empty", "", {{kLoadLeftOut, "V_d links \"\" (keine Zahl)", "weggelassen"}}, 0),
        force("a force infinite", "-inf", {{kLoadLeftOut, "V_d links \"-inf\" (keine Zahl)", "weggelassen"}}, 0),
        force("a force beyond a double", "1e400", {{"Last 1 V_d links", "\"1e400\"", "9999"}}, 1),
        force("a force beyond a double, negative", "-1e400", {{"Last 1 V_d links", "\"-1e400\"", "-9999"}}, 1),
        force("a force below the least double", "1e-400", {{"Last 1 V_d links", "\"1e-400\"", "0"}}, 1),
        // A number beyond the table's range is the reading's to take (to 9999, named there).
        force("a force of 1e7", "1e7", {}, 1),
        {"two forces and a k_mod unread name each", testutil::with_load_values(d, 0, {{v_l, "x"}, {v_r, "y"}, {testutil::LOAD_CLASS_PLACE, "8"}, {testutil::LOAD_KMOD_PLACE, "z"}}),
         PositionReadReport::Read, 0,
         {{kLoadLeftOut, "V_d links \"x\" (keine Zahl), V_d rechts \"y\" (keine Zahl), k_mod \"z\" (keine positive Zahl)",
           "weggelassen"}}, 0},
        {"ends inside the loads",
         kVersionLine + file_line_text(d, 2) + "\n" + file_line_text(d, 3) + "\n2\n" + kDefaultLoads.substr(kDefaultLoads.find('\n') + 1),
         PositionReadReport::Read, 6,
         ended_inside_the_loads},
        {"a load line cut short", testutil::with_load_values(d, 0, {}, 3), PositionReadReport::Read, 0,
         {{kLoadLeftOut, "Werte unvollständig", "weggelassen"}}},
        {"the version written without its last line", d.substr(0, kLastLineAt), PositionReadReport::Read,
         kDefaultLines - 1,
         line_not_applied(last_declared_line(), "fehlt", d.substr(kLastLineAt, d.size() - kLastLineAt - 1))},
        // A "frei" load's k_mod that is a positive number is read as it stands, whatever its size or
        // spelling (a single-precision 1.1 written out whole): the reading takes it into its service
        // class's range and names it. A decimal beyond a double is still a positive number, named here
        // with the file's text under the key the reading names it by. No positive number leaves the
        // load out, named.
        {"k_mod 1.10", class_kmod("8", "1.10"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 0.001", class_kmod("8", "0.001"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 1.2", class_kmod("8", "1.2"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 1.10000002", class_kmod("8", "1.10000002"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 1.1000000238418579", class_kmod("8", "1.1000000238418579"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 2", class_kmod("8", "2"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 0.0001", class_kmod("8", "0.0001"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod 1e400", class_kmod("8", "1e400"), PositionReadReport::Read, 0,
         {{"Last 1 k_mod", "\"1e400\"", "\"1e400\""}}, 1},
        {"k_mod 1e-400", class_kmod("8", "1e-400"), PositionReadReport::Read, 0,
         {{"Last 1 k_mod", "\"1e-400\"", "\"1e-400\""}}, 1},
        refused_kmod("k_mod -1e400", "8", "-1e400"),
        refused_kmod("k_mod -0.5", "8", "-0.5"),
        refused_kmod("k_mod inf", "8", "inf"),
        // A class other than "frei" fixes k_mod: the load is kept for the reading to replace its k_mod
        // (a number as it stands; a text that is no number named here with the file's text under its key).
        {"k_mod 2.01 in a class other than frei", class_kmod("3", "2.01"), PositionReadReport::Read, 0, {}, 1},
        {"k_mod with a comma in class ständig", class_kmod("0", "0,6"), PositionReadReport::Read, 0,
         {{"Last 1 k_mod", "\"0,6\"", "\"0,6\""}}, 1},
        refused_kmod("k_mod with a comma in class frei", "8", "0,6"),
        refused_kmod("k_mod 0", "8", "0"),
        refused_kmod("k_mod not a number", "8", "nan"),
        refused_kmod("k_mod of letters", "8", "x"),
        // A switch holds 0 or 1; any other value keeps the position's own.
        {"switch of int max", with_fields(d, line6, {{0, "2147483647"}}), PositionReadReport::Read, 0,
         {{"ausführlich", "\"2147483647\" (erlaubt 0 oder 1)", "1"}}},
        {"switches of 2 and -1", with_fields(d, line7, {{2, "2"}, {3, "-1"}}), PositionReadReport::Read, 0,
         {{"automatisch rechnen", "\"2\" (erlaubt 0 oder 1)", "0"}, {"Schub kappa Kreis", "\"-1\" (erlaubt 0 oder 1)", "0"}}},
        {"switch of letters", with_fields(d, line13, {{2, "on"}}), PositionReadReport::Read, 0,
         {{"Import Geometrie", "\"on\" (erlaubt 0 oder 1)", "1"}}},
        {"switches of 0 and 1", with_fields(d, line10, {{3, "10"}, {5, "1"}, {6, "0"}}), PositionReadReport::Read, 0, {}},
    };
    for (const Case& c : cases) {
        TAVO52_DATA obj;
        PositionReadReport report;
        parse_position_data(obj, c.bytes, &report);
        EXPECT_EQ(report.outcome, c.outcome) << c.what;
        EXPECT_EQ(report.ended_after_line, c.ended_after_line) << c.what;
        ASSERT_EQ(report.findings.size(), c.findings.size()) << c.what;
        for (size_t i = 0; i < c.findings.size(); ++i) {
            EXPECT_EQ(report.findings[i].field, c.findings[i].field) << c.what;
            EXPECT_EQ(report.findings[i].found, c.findings[i].found) << c.what;
            EXPECT_EQ(report.findings[i].taken, c.findings[i].taken) << c.what;
        }
        EXPECT_EQ(report.damaged(), c.outcome != PositionReadReport::Read || !c.findings.empty()) << c.what;
        if (c.loads >= 0) {
            EXPECT_EQ(obj.lasten.size(), c.loads) << c.what;
        }
        EXPECT_TRUE(std::isfinite(obj.b) && std::isfinite(obj.h) && std::isfinite(obj.lasten.value(0).v_l))
            << c.what;
    }
}

TEST(PositionFile, UnreadableFileIsNamedAndKeptBesideTheNewOneOnSave)
{
    PositionFiles files;
    const std::string original = kVersionLine + file_line_text(kDefaultFile, 2) + "\nalter Inhalt\n";
    ASSERT_TRUE(testutil::write_file(inp_path, original));
    ::chmod(inp_path.c_str(), 0200);
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TAVO52_DATA d;
    EXPECT_EQ(d.read_data(), 1);
    EXPECT_EQ(d.open_report.outcome, PositionReadReport::Unreadable);
    EXPECT_EQ(d.open_report.reason, "kann nicht gelesen werden (keine Leseberechtigung)");
    EXPECT_EQ(d.lasten.size(), 1) << "a new position's default load";

    ASSERT_EQ(d.write_data(), 0);
    ::chmod((inp_path + ".bak").c_str(), 0600);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak"), original);
    EXPECT_EQ(testutil::read_file(inp_path), kDefaultFile);
    EXPECT_FALSE(d.open_report.damaged());

    // The next save replaces the file the program wrote itself: no second copy.
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak2"));
}

// A save of a damaged file that fails (here: the file is write-protected) and is tried again keeps
// one copy. A kept copy of other content is never replaced: the user's own ".bak" and the copy of
// an earlier damaged file stay, and the next copy takes the next free number; a ".bak" that holds
// the same bytes already is that copy.
TEST(PositionFile, KeptCopiesOfDamagedFilesReplaceNoOtherContent)
{
    PositionFiles files;
    const std::string users_own = "meine eigene Sicherung\n";
    ASSERT_TRUE(testutil::write_file(inp_path + ".bak", users_own));
    const std::string damaged = kVersionLine + file_line_text(kDefaultFile, 2) + "\nx\n";
    ASSERT_TRUE(testutil::write_file(inp_path, damaged));
    TAVO52_DATA d;
    d.read_data();
    ASSERT_TRUE(d.open_report.damaged());
    EXPECT_EQ(position_backup_path(inp_path), inp_path + ".bak2") << "the name the save's question gives";
    ::chmod(inp_path.c_str(), 0444);
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(d.write_data(), 1) << attempt;
    ::chmod(inp_path.c_str(), 0644);
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak"), users_own);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak2"), damaged);

    const std::string damaged_again = kVersionLine + file_line_text(testutil::with_field_text(kDefaultFile, "holzart", "1"), 2) + "\ny\n";
    ASSERT_TRUE(testutil::write_file(inp_path, damaged_again));
    TAVO52_DATA later;
    later.read_data();
    ASSERT_EQ(later.write_data(), 0);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak2"), damaged);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak3"), damaged_again);

    // The same damaged bytes once more: the copy there is, not a fourth one.
    ASSERT_TRUE(testutil::write_file(inp_path, damaged));
    TAVO52_DATA same;
    same.read_data();
    EXPECT_EQ(position_backup_path(inp_path), inp_path + ".bak2");
    ASSERT_EQ(same.write_data(), 0);

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(files.dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".tavo52.lock", "T1_07.inp", "T1_07.inp.bak", "T1_07.inp.bak2", "T1_07.inp.bak3",
                                               "T1_07.nad"}));
}

// A position that is a link: the copy holds the bytes of the file the link points to, which the save
// replaces, not a second link that would then show the new content. A ".bak" that is a link to that
// file is no copy either: it stays, and the copy goes beside it.
TEST(PositionFile, KeptCopyOfALinkedDamagedFileHoldsTheOldBytes)
{
    PositionFiles files;
    const std::string damaged = kVersionLine + file_line_text(kDefaultFile, 2) + "\nx\n";
    ASSERT_TRUE(testutil::write_file(files.dir.file("echt.inp"), damaged));
    ASSERT_EQ(::symlink("echt.inp", inp_path.c_str()), 0);
    ASSERT_EQ(::symlink("echt.inp", (inp_path + ".bak").c_str()), 0);
    TAVO52_DATA d;
    d.read_data();
    ASSERT_TRUE(d.open_report.damaged());
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(inp_path));
    EXPECT_NE(testutil::read_file(inp_path), damaged);
    EXPECT_TRUE(std::filesystem::is_symlink(inp_path + ".bak"));
    EXPECT_EQ(testutil::read_file(inp_path + ".bak2"), damaged);
}

// Text after the position's last line would be dropped by a save: it is named when the file opens.
TEST(PositionFile, ExtraTextAfterTheLastLineIsNamed)
{
    struct Case { const char* what; std::string tail; bool named; std::string found; };
    const Case cases[] = {
        {"a note at the end", "Notiz von Hand\n", true,
         "Zeile " + std::to_string(kDefaultLines + 1) + ": \"Notiz von Hand\""},
        {"after blank lines, without a line end", "\n\r\nrest", true,
         "Zeile " + std::to_string(kDefaultLines + 3) + ": \"rest\""},
        {"blank lines only", "\n  \r\n\n", false, ""},
    };
    for (const Case& c : cases) {
        TAVO52_DATA obj;
        PositionReadReport report;
        parse_position_data(obj, kDefaultFile + c.tail, &report);
        EXPECT_EQ(report.damaged(), c.named) << c.what;
        if (!c.named) continue;
        ASSERT_EQ(report.findings.size(), 1u) << c.what;
        EXPECT_EQ(report.findings[0].field, "Text nach der letzten Zeile " + std::to_string(kDefaultLines)) << c.what;
        EXPECT_EQ(report.findings[0].found, c.found) << c.what;
        EXPECT_EQ(report.findings[0].taken, "weggelassen") << c.what;
    }
}

TEST(PositionFile, ReadingAFolderOrDamagedFileIsReported)
{
    PositionFiles files;
    std::filesystem::create_directory(inp_path);
    TAVO52_DATA d;
    EXPECT_EQ(d.read_data(), 1);
    EXPECT_EQ(d.open_report.outcome, PositionReadReport::Unreadable);
    EXPECT_EQ(d.open_report.reason, "ist keine Datei (ein Ordner)");
    std::filesystem::remove(inp_path);

    // A file that ends after line 3, whose b, h and h_ro are out of range or no number.
    std::string ended = kDefaultFile.substr(0, kDefaultFile.find('\n', kDefaultFile.find('\n', kVersionLine.size()) + 1) + 1);
    ended = testutil::with_field_text(testutil::with_field_text(testutil::with_field_text(ended, "b", "-140"), "h", "1e300"), "h_ro", "nan");
    ASSERT_TRUE(testutil::write_file(inp_path, ended));
    EXPECT_EQ(d.read_data(), 0);
    EXPECT_EQ(d.open_report.ended_after_line, 3);
    // Named in the file's order: b and h taken into their ranges, h_ro that is no number.
    // (A field added at line 2's end in the added-field runs stands before them.)
    std::vector<std::string> named;
    for (const auto& f : d.open_report.findings)
        if (!(added_field && f.field == "k_h" && testutil::k_h_declared())) named.push_back(f.field);
    ASSERT_GE(named.size(), 3u);
    EXPECT_EQ(named.at(0), "b");
    EXPECT_EQ(named.at(2), "h_ro");
    EXPECT_EQ(d.b, 40) << "the core's reading brings it into the field's range";
}

TEST(PositionFile, FailedWriteOfTheChoiceFileFailsTheSave)
{
    PositionFiles files;
    std::filesystem::create_directory(nad_path);
    TAVO52_DATA d;
    EXPECT_EQ(d.write_data(), 1);
    EXPECT_EQ(d.save_failed_path, nad_path);
    EXPECT_EQ(testutil::read_file(inp_path), kDefaultFile) << "the position data file itself was written";
    std::filesystem::remove(nad_path);
    EXPECT_EQ(d.write_data(), 0);
    EXPECT_EQ(d.save_failed_path, "");
}

// A choice file the position could not read (here larger than a choice file can be) is kept as
// ".bak" before the save writes the program's choice; a choice file it wrote itself is not.
TEST(PositionFile, UnreadChoiceFileIsKeptBeforeTheSaveReplacesIt)
{
    PositionFiles files;
    ASSERT_TRUE(testutil::write_file(inp_path, kDefaultFile));
    const std::string too_large = "ACTIV_NADNAME\n" + std::string(70000, 'x') + "\n";
    ASSERT_TRUE(testutil::write_file(nad_path, too_large));
    TAVO52_DATA d;
    EXPECT_EQ(d.read_data(), 0);
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_EQ(testutil::read_file(nad_path + ".bak"), too_large);
    EXPECT_NE(testutil::read_file(nad_path), too_large);

    std::filesystem::remove(nad_path + ".bak");
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_FALSE(std::filesystem::exists(nad_path + ".bak")) << "the program's own choice file needs no copy";
    TAVO52_DATA again;
    again.read_data();
    ASSERT_EQ(again.write_data(), 0);
    EXPECT_FALSE(std::filesystem::exists(nad_path + ".bak")) << "a choice file that was read needs no copy";
}

// The choice file is noted as the file that was opened and read: a version another program renames
// over it while it is opened is a change the next save asks about, never one it takes for read.
TEST(PositionFile, AChoiceFileRenamedOverWhileItIsOpenedIsSeenAsChanged)
{
    PositionFiles files;
    ASSERT_TRUE(testutil::write_file(inp_path, kDefaultFile));
    ASSERT_TRUE(testutil::write_file(nad_path, "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n"));
    ASSERT_TRUE(testutil::write_file(nad_path + ".theirs", "\n\nACTIV_NADNAME\n\xae" "EC-Standardparameter\xaf\n0\n"));
    TAVO52_DATA d;
    {
        RenameWhileOpening other(nad_path, nad_path + ".theirs");
        if (!other.holding()) GTEST_SKIP() << "opens cannot be watched here";
        d.read_data();
        ASSERT_TRUE(other.renamed());
    }
    EXPECT_EQ(position_files_changed_elsewhere(), std::vector<std::string>{nad_path});
}

// Two programs on one position: a change of the choice file alone counts, and copies saved beside
// the other program's files take a free number together and replace nothing.
TEST(PositionFile, ChoiceFileChangesAreSeenAndCopiesReplaceNothing)
{
    PositionFiles files;
    TAVO52_DATA d;
    ASSERT_EQ(d.write_data(), 0);
    ASSERT_EQ(d.read_data(), 0);
    EXPECT_TRUE(position_files_changed_elsewhere().empty());
    const std::string choice = testutil::read_file(nad_path);
    ASSERT_TRUE(testutil::write_file(nad_path, "Standard\n0\n"));
    EXPECT_EQ(position_files_changed_elsewhere(), std::vector<std::string>{nad_path});

    ASSERT_TRUE(testutil::write_file(inp_path + ".neu", "theirs"));
    PositionCopies copies = position_copies_for({});
    EXPECT_EQ(copies.inp, inp_path + ".neu2");
    EXPECT_EQ(copies.nad, nad_path + ".neu2");
    // Another program takes the data copy's name meanwhile: the next one is used.
    ASSERT_TRUE(testutil::write_file(inp_path + ".neu2", "third"));
    ASSERT_EQ(write_position_copies(d, copies), 0);
    EXPECT_EQ(copies.inp, inp_path + ".neu3");
    EXPECT_EQ(testutil::read_file(inp_path + ".neu"), "theirs");
    EXPECT_EQ(testutil::read_file(inp_path + ".neu2"), "third");
    EXPECT_EQ(testutil::read_file(inp_path + ".neu3"), kDefaultFile);
    EXPECT_EQ(testutil::read_file(copies.nad), choice);
    // A deleted file is saved under its own name again.
    std::filesystem::remove(inp_path);
    EXPECT_EQ(position_copies_for({inp_path}).inp, inp_path);
}

// Each golden position is a file the writer writes now: read and written back it keeps its bytes.
// scripts/update-golden.sh runs this with TAVO_GOLDEN_UPDATE=1, which writes each back instead, so
// that a field added to the declarations reaches the golden positions with the golden lists.
TEST(GoldenPositions, EachWritesBackAsRead)
{
    const char* update = std::getenv("TAVO_GOLDEN_UPDATE");
    const bool write = update && std::string(update) == "1";
    for (const GoldenCase& c : kGoldenCases) {
        const std::string path = std::string(TAVO_TEST_DATA_DIR "/golden/") + c.name + ".inp";
        const std::string bytes = testutil::read_file(path);
        ASSERT_FALSE(bytes.empty()) << path;
        TAVO52_DATA d;
        PositionReadReport report;
        parse_position_data(d, bytes, &report);
        EXPECT_FALSE(report.damaged()) << path;
        const std::string text = position_data_text(d);
        if (write) {
            if (text != bytes) { ASSERT_TRUE(testutil::write_file(path, text)) << path; }
            continue;
        }
        EXPECT_EQ(text, bytes) << path
                               << " no longer writes back as read; refresh it: scripts/update-golden.sh [build-dir]";
    }
}
