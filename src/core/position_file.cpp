#include "core/position_file.h"
#include "core/position_files.h"
#include "core/position_fields.h"
#include "core/position_reading.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/value_forms.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "national_annex/nad_list.h"
#include "platform/os/atomic_file.h"
#include "platform/os/c_numeric.h"
#include "platform/os/codepage.h"
#include "platform/os/regular_file.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string fmt_int(int v) { return std::to_string(v); }

// Name line of a load: Windows-1252, line breaks left out so the file keeps its line structure.
std::string name_bytes(const QString& name)
{
    std::string s = codepage::utf8_to_cp1252(name.toStdString());
    std::string out;
    for (char c : s)
        if (c != '\n' && c != '\r') out.push_back(c);
    return out;
}

struct LineReader {
    const std::string& bytes;
    size_t pos = 0;
    bool past_end = false;   // the last line asked for lay past the end of the file
    bool at_end() const { return pos >= bytes.size(); }
    // The next line without its line end (LF or CRLF); empty past the end of the file.
    std::string next()
    {
        past_end = at_end();
        if (past_end) return std::string();
        size_t nl = bytes.find('\n', pos);
        std::string line = bytes.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? bytes.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
};

// A blank or tab at a line's end is no field: an editor that leaves one changes no value.
std::string without_trailing_blanks(std::string line)
{
    line.erase(line.find_last_not_of(" \t") + 1);
    return line;
}

// A tab separates two fields as a blank does: an editor may turn a blank into one.
std::vector<std::string> split_fields(const std::string& line)
{
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t blank = line.find_first_of(" \t", start);
        if (blank == std::string::npos) {
            f.push_back(line.substr(start));
            return f;
        }
        f.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
}

// How a field's text converts: a number, a number too large for its type or not finite, or none.
enum class Conversion { Number, NotFinite, NoNumber };

template <typename T>
Conversion convert(const std::string& s, T* v)
{
    const char* b = s.data();
    const char* e = b + s.size();
    // One sign at most: "+-150" is no number (from_chars would read its "-150"), as "-+150" and
    // "++150" are none; "+150" is 150.
    if (b != e && *b == '+') {
        ++b;
        if (b != e && (*b == '+' || *b == '-')) return Conversion::NoNumber;
    }
    T parsed{};
    auto r = std::from_chars(b, e, parsed);
    if (b == e || r.ptr != e) return Conversion::NoNumber;
    if (r.ec == std::errc::result_out_of_range) return Conversion::NotFinite;
    if (r.ec != std::errc()) return Conversion::NoNumber;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsed)) return Conversion::NotFinite;
    *v = parsed;
    return Conversion::Number;
}

// One member that a field of the file fills, with the name the messages give it. A switch holds 0
// or 1 only; `text`, when given, receives the field's text, and the caller judges a field that
// does not convert.
struct Field {
    std::string label;
    int* i = nullptr;
    double* d = nullptr;
    bool is_switch = false;
    std::string* text = nullptr;
    // The field's range, where it has one: a decimal beyond a double's range is taken to its nearer end.
    const PositionField* declared = nullptr;
    Field(std::string l, int& v) : label(std::move(l)), i(&v) {}
    Field(std::string l, double& v) : label(std::move(l)), d(&v) {}
    std::string value() const { return i ? std::to_string(*i) : format_file_double(*d); }
};

// Whether the bytes are UTF-8 holding a character beyond ASCII: a file edited by hand in an editor
// that writes UTF-8 ("\xE2\x88\x92" for a minus sign), not Windows-1252.
bool utf8_beyond_ascii(const std::string& bytes)
{
    bool beyond = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const size_t n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        beyond = true;
        i += n;
    }
    return beyond;
}

// A field's or line's bytes as the file's editor wrote them: UTF-8 where they are UTF-8 beyond ASCII,
// Windows-1252 (the file's own code page) otherwise.
std::string file_bytes_utf8(const std::string& bytes)
{
    return utf8_beyond_ascii(bytes) ? bytes : codepage::cp1252_to_utf8(bytes);
}

// A character a quote would hide: a control (a carriage return, a form feed), which shows as nothing, and a
// space other than the blank (a no-break space), which shows as the blank that separates fields. A tab
// separates fields as a blank does.
bool hidden_character(char32_t c)
{
    if (c == '\t') return false;
    if (c < 0x20 || (c >= 0x7F && c < 0xA1) || c == 0xAD) return true;
    return (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || c == 0x205F || c == 0x2060 || c == 0x3000 ||
           c == 0xFEFF;
}

// A line or field of the file as a message quotes it: cut short (at a whole character), its text as
// the file holds it; a character beyond the list's code page is also named by its code, as the print may
// not draw it ("−700" with U+2212 is no "-700"), and so is a character the quote would hide ("240" and a
// carriage return, "240 0" with a no-break space); a letter the list draws (ä) is named by itself.
std::string quoted(const std::string& line)
{
    const size_t kShown = 40;
    const std::string text = file_bytes_utf8(line);
    std::string shown, codes;
    size_t chars = 0, i = 0;
    for (; i < text.size() && chars < kShown; ++chars) {
        const size_t at = i;
        const char32_t c = codepage::next_utf8(text, i);
        const bool hidden = hidden_character(c);
        // A control would end the message's line or the list's paragraph: only its code names it.
        if (!(hidden && (c < 0x20 || (c >= 0x7F && c < 0xA0)))) shown.append(text, at, i - at);
        if ((c < 0x80 || codepage::cp437_byte(c) >= 0) && !hidden) continue;
        if (codes.size() > 60) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        if (codes.find(code) == std::string::npos) codes += (codes.empty() ? "" : ", ") + std::string(code);
    }
    if (i < text.size()) shown += "...";
    return "\"" + shown + "\"" + (codes.empty() ? std::string() : " (Zeichen " + codes + ")");
}

// Reads the records of a file one line at a time and notes what it could not take as it stands.
class PositionParser {
public:
    PositionParser(const std::string& bytes, PositionReadReport* report) : in_{bytes}, report_(report) {}

    std::string next_line()
    {
        std::string line = in_.next();
        if (in_.past_end && report_ && report_->ended_after_line == 0) report_->ended_after_line = lines_;
        if (!in_.past_end) ++lines_;
        return line;
    }
    bool past_end() const { return in_.past_end; }
    bool at_end() const { return in_.at_end(); }
    // The number of fields of the line `ahead` lines on (0 the next line); 0 past the end.
    size_t fields_ahead(int ahead) const
    {
        LineReader reader = in_;
        std::string line;
        for (int k = 0; k <= ahead; ++k) {
            if (reader.at_end()) return 0;
            line = reader.next();
        }
        return split_fields(without_trailing_blanks(line)).size();
    }
    // The lines still to be read, blank lines at the file's end not counted.
    int lines_left() const
    {
        LineReader ahead = in_;
        int lines = 0, counted = 0;
        while (!ahead.at_end()) {
            ++lines;
            if (ahead.next().find_first_not_of(" \t\r\f\v") != std::string::npos) counted = lines;
        }
        return counted;
    }

    // `adjusted`: a number read whole and only taken into its range, as the reading's own replacements are.
    void note(const std::string& field, const std::string& found, const std::string& taken, bool adjusted = false)
    {
        if (report_) report_->findings.push_back({field, found, taken, adjusted});
    }
    // What was noted so far (findings and the fields' texts), and forgetting what was noted since.
    struct Noted {
        size_t findings = 0, texts = 0;
    };
    Noted noted() const { return report_ ? Noted{report_->findings.size(), report_->texts.size()} : Noted{}; }
    void forget_since(const Noted& noted)
    {
        if (!report_) return;
        if (report_->findings.size() > noted.findings) report_->findings.resize(noted.findings);
        if (report_->texts.size() > noted.texts) report_->texts.resize(noted.texts);
    }
    void count_load_kept()
    {
        if (report_) ++report_->loads_kept;
    }
    // The number of fields of the line read last, and that line as the file holds it (without blanks at its end).
    size_t fields_read() const { return fields_read_; }
    const std::string& line_read() const { return line_read_; }
    // The number of the line read last, from 1.
    int line() const { return lines_; }

    // Text after the last record would be lost by the next save: it is named with its line.
    void note_extra_text()
    {
        const int last = lines_;
        while (!at_end()) {
            const std::string line = next_line();
            if (line.find_first_not_of(" \t\r\f\v") == std::string::npos) continue;
            note("Text nach der letzten Zeile " + std::to_string(last), "Zeile " + std::to_string(lines_) + ": " + quoted(line),
                 POSITION_LEFT_OUT);
            return;
        }
    }

    // Applies the next line when it holds as many fields as `fields`, or ends after the first `least`
    // of them (the ones after are optional, each added to the line later); a line that does not fit
    // leaves every member as it was.
    // With `skipped_note` false the caller notes a line that does not fit itself.
    bool apply(const std::vector<Field>& fields, size_t least = 0, bool skipped_note = true)
    {
        const std::string line = without_trailing_blanks(next_line());
        const std::vector<std::string> f = split_fields(line);
        fields_read_ = f.size();
        line_read_ = line;
        const bool fits = f.size() == fields.size() || (least > 0 && f.size() >= least && f.size() < fields.size());
        if (past_end() || !fits) {
            if (skipped_note) not_applied(fields, line, least);
            return false;
        }
        for (size_t k = 0; k < f.size(); ++k) store(fields[k], f[k]);
        return true;
    }

    // A field that is no number stores 0; a number that is not finite, or too large for its
    // member, keeps the member's value. A switch holds 0 or 1: any other text keeps the member's value.
    void store(const Field& field, const std::string& text)
    {
        if (field.text) *field.text = text;
        if (field.is_switch) {
            // A switch the file does not write as 0 or 1 ("ja", "1,0", "2") keeps the value it held, as
            // every field of a line not applied does; it is named, never taken as switched off.
            int v = 0;
            const Conversion c = convert(text, &v);
            if (c == Conversion::Number) keep_text(field, text);
            if (c == Conversion::Number && (v == 0 || v == 1)) *field.i = v;
            if (c != Conversion::Number || (v != 0 && v != 1))
                note(field.label, quoted(text) + " (erlaubt 0 oder 1)", field.value());
            return;
        }
        const Conversion c = field.i ? convert(text, field.i) : convert(text, field.d);
        if (c == Conversion::Number) keep_text(field, text);
        // A decimal beyond a double (1e400) is a number however it is written: the nearer end of its range.
        if (c == Conversion::NotFinite && field.d && field.declared && field.declared->ranged &&
            text.find_first_of("iInN") == std::string::npos) {
            *field.d = text.find('-') == 0 ? field.declared->lo : field.declared->hi;
            note(field.label, quoted(text), field.value(), true);
            return;
        }
        if (c == Conversion::NoNumber) {
            if (field.i) *field.i = 0;
            else *field.d = 0.0;
        }
        if (c != Conversion::Number && !field.text) note(field.label, quoted(text), field.value());
    }

private:
    // A line that cannot be applied replaces each of its fields: each is named by itself with the line
    // the file holds there, never with a value of its own that the file does not hold.
    void not_applied(const std::vector<Field>& fields, const std::string& line, size_t least)
    {
        std::string found = "fehlt";
        if (!past_end()) {
            const size_t n = split_fields(line).size();
            const std::string wanted = least > 0 && least < fields.size()
                                           ? std::to_string(least) + " bis " + std::to_string(fields.size())
                                           : std::to_string(fields.size());
            found = "Zeile " + std::to_string(lines_) + " " + quoted(line) + " (" + std::to_string(n) + " statt " +
                    wanted + " Werte)";
        }
        for (const Field& f : fields) note(f.label, found, f.value());
    }

    void keep_text(const Field& field, const std::string& text)
    {
        if (report_) report_->texts.push_back({field.label, text});
    }

    LineReader in_;
    PositionReadReport* report_;
    int lines_ = 0;
    size_t fields_read_ = 0;
    std::string line_read_;
};

// The file's lines after the version, each with its fields in their order; the loads block as a line
// without fields.
std::vector<std::vector<const PositionField*>> file_lines(const std::vector<PositionField>& declared)
{
    std::vector<std::vector<const PositionField*>> out;
    for (const PositionField& f : declared) {
        while (int(out.size()) + 2 <= f.line) out.emplace_back();
        out[size_t(f.line - 2)].push_back(&f);
    }
    return out;
}

// Whether the reader takes a line of these fields from a file of this version: not where all its fields
// came later, nor where every field every file of its versions holds came later.
bool line_read(const std::vector<const PositionField*>& all, int version)
{
    const auto in_file = [version](const PositionField* f) { return f->from_version <= version; };
    const auto required_in_file = [version](const PositionField* f) { return !f->optional && f->from_version <= version; };
    const bool any_required = std::any_of(all.begin(), all.end(), [](const PositionField* f) { return !f->optional; });
    if (any_required && std::none_of(all.begin(), all.end(), required_in_file)) return false;
    return std::any_of(all.begin(), all.end(), in_file);
}

// The number of lines a file of this version holds for the lines from `from` to `to`.
int lines_read(std::vector<std::vector<const PositionField*>>::const_iterator from,
               std::vector<std::vector<const PositionField*>>::const_iterator to, int version)
{
    int n = 0;
    for (; from != to; ++from) n += from->empty() ? 0 : line_read(*from, version) ? 1 : 0;
    return n;
}

// The fields a file of this version may hold on the first line it holds from `from` on: all of them, or fewer
// down to the optional ones at its end left out (an older file); none past the last line.
struct FieldCount {
    size_t least = 0, all = 0;
    bool admits(size_t n) const { return n >= least && n <= all; }
};
FieldCount fields_of_next_line(std::vector<std::vector<const PositionField*>>::const_iterator from,
                               std::vector<std::vector<const PositionField*>>::const_iterator to, int version)
{
    for (; from != to; ++from) {
        if (from->empty() || !line_read(*from, version)) continue;
        FieldCount count;
        for (const PositionField* f : *from) {
            if (f->from_version > version) continue;
            ++count.all;
            if (!f->optional) count.least = count.all;
        }
        return count;
    }
    return {};
}

void set_value(TAVO52_DATA& d, const PositionField& f, double v)
{
    if (f.i) d.*f.i = int(v);
    else d.*f.d = v;
}

// The member's value as a new position holds it: what a file that lacks the field gives it.
void set_default(TAVO52_DATA& d, const PositionField& f)
{
    static const TAVO52_DATA defaults;
    if (f.i) d.*f.i = defaults.*f.i;
    else d.*f.d = defaults.*f.d;
}

// An optional field the line ends before takes its default, as the older form of the line means. Where a
// check may use it, the value is not the file's (the writer has always written it): named, whether or not
// the position uses it now, since the user may bring its part into use; it withholds a verdict once a check does.
void note_left_out_field(PositionParser& p, const TAVO52_DATA& d, const PositionField& f)
{
    if (!field_used_by_any_check(f.member)) return;
    p.note(f.label, "fehlt (Zeile " + std::to_string(p.line()) + " " + quoted(p.line_read()) + ")",
           f.i ? fmt_int(d.*f.i) : format_file_double(d.*f.d), true);
}

// A force's text as the loads table takes it: a number stands (the reading holds it to the table's range
// and decimals); a decimal beyond a double's range is a number too, taken to the nearest admissible value
// and named with the file's text. False for a text that is no number (letters, a comma, an empty field).
bool force_read(PositionParser& p, const std::string& field, const std::string& text, double& v)
{
    double parsed = 0.0;
    const Conversion c = convert(text, &parsed);
    if (c == Conversion::Number) return true;
    if (c == Conversion::NoNumber || text.find_first_of("iInN") != std::string::npos) return false;
    const double beyond = c_strtod(text.c_str(), nullptr);
    // Below the least double a decimal is as near to 0 as the table's decimals tell.
    v = beyond > 0.0 ? LOAD_FORCE_LIMIT : beyond < 0.0 ? -LOAD_FORCE_LIMIT : 0.0;
    // A number, however written, taken into its range: adjusted, as "1e7" is.
    p.note(field, quoted(text), format_file_double(v), true);
    return true;
}

// A "frei" load's k_mod: a positive number, or a decimal beyond a double's range (far above the bound, or
// just above 0), which the reading takes into its range and names with the file's text under `field`.
// False for any other text.
bool free_kmod_read(PositionParser& p, const std::string& field, const std::string& text, double& kmod)
{
    double read = 0.0;
    const Conversion c = convert(text, &read);
    const bool beyond = c == Conversion::NotFinite && text.find_first_of("iInN") == std::string::npos;
    if (beyond) {
        read = c_strtod(text.c_str(), nullptr);
        // Below the least double a positive decimal reads as 0.
        if (read == 0.0 && text[0] != '-') read = std::numeric_limits<double>::denorm_min();
    }
    if (!((c == Conversion::Number || beyond) && read > 0.0)) return false;
    if (beyond) {
        if (!std::isfinite(read)) read = std::numeric_limits<double>::max();
        p.note(field, quoted(text), quoted(text), true);
    }
    kmod = read;
    return true;
}

// A load's class: any text outside its list (letters, a comma, a number beyond an int or outside the
// classes) is the permanent class, the least k_mod, named by its name as the loads table names it.
void load_class_read(PositionParser& p, const std::string& field, const std::string& text, int& kled)
{
    int read = 0;
    const bool number = convert(text, &read) == Conversion::Number;
    if (number && read >= 0 && read <= LOAD_CLASS_FREE) return;
    kled = 0;
    const std::string found = number ? std::to_string(read) : quoted(text);
    // A number read whole is only taken into the list, as the reading's own replacements are.
    p.note(field, u8"ungültig (" + found + ")", TAVO52_DATA::kled_text_from_index(kled, 1).toStdString(), number);
}

// The loads the file's lines hold between the count and the `tail` lines that follow the loads block, the
// first of which holds `after_fields` fields: a count that is no number, or one other than those lines
// hold, is taken from them where the line after them is the first after the loads, so that no line after
// the loads is read as a load and no load as a line after them. A file cut short keeps its count.
int load_count(PositionParser& p, int tail, FieldCount after_fields)
{
    const std::string count_line = without_trailing_blanks(p.next_line());
    if (p.past_end()) {
        p.note("Anzahl Lasten", "fehlt", "0");
        return 0;
    }
    const int left = p.lines_left();
    const int held = left >= tail && (left - tail) % 2 == 0 ? (left - tail) / 2 : -1;
    const bool lines_hold = held >= 0 && (tail == 0 || after_fields.admits(p.fields_ahead(2 * held)));
    int n = 0;
    if (convert(count_line, &n) != Conversion::Number) {
        if (!lines_hold) {
            p.note("Anzahl Lasten", quoted(count_line), "0");
            return 0;
        }
        p.note("Anzahl Lasten", quoted(count_line), std::to_string(held) + u8" (nach den Zeilen der Datei)");
        return held;
    }
    // A count smaller than the loads the lines hold would read the lines after it shifted.
    if (n != held && lines_hold) {
        p.note("Anzahl Lasten", count_line,
               std::to_string(held) + u8" (die Datei enthält " + std::to_string(held) + (held == 1 ? " Last)" : " Lasten)"));
        return held;
    }
    return n;
}

// The loads block: the count, then a name line and a values line per load. A load used is numbered by
// its row of the loads table and the print (the file's order once saved); one left out holds no row and
// is named by its name and its lines in the file, so that no number names two loads.
void read_loads(PositionParser& p, QVector<LoadRow>& lasten, int tail, FieldCount after_fields)
{
    lasten.clear();
    const int n = load_count(p, tail, after_fields);
    // The count comes from the file: a damaged one must not read on past its end.
    int read = 0;
    for (; read < n && !p.at_end(); ++read) {
        LoadRow row;
        const std::string name = p.next_line();
        // A load is two lines: its name and, on the next, its values, where its fault stands.
        const std::string left_out = "Last " + quoted(name) + " (Dateizeilen " + std::to_string(p.line()) + " und " +
                                     std::to_string(p.line() + 1) + ")";
        row.name = QString::fromStdString(codepage::cp1252_to_utf8(name));
        const std::string load = "Last " + std::to_string(lasten.size() + 1) + " ";
        // What this load's fields noted is void where the load is left out.
        const PositionParser::Noted noted = p.noted();
        std::string kmod_text, force_text[std::size(LOAD_FORCES)];
        std::vector<Field> values;
        for (size_t c = 0; c < std::size(LOAD_FORCES); ++c) {
            values.emplace_back(load + LOAD_FORCES[c].label, row.*LOAD_FORCES[c].member);
            values.back().text = &force_text[c];
        }
        std::string kled_text;
        values.emplace_back(load + "KLED", row.kled);
        values.back().text = &kled_text;
        values.emplace_back(load + "k_mod", row.kmod);
        values.back().text = &kmod_text;
        if (!p.apply(values, 0, false)) {
            const std::string why = p.past_end() ? std::string("Werte fehlen")
                                    : p.fields_read() > values.size()
                                        ? u8"mehr Werte als vorgesehen (" + std::to_string(p.fields_read()) + " statt " +
                                              std::to_string(values.size()) + ")"
                                        : std::string(u8"Werte unvollständig");
            p.note(left_out, why, POSITION_LEFT_OUT);
            continue;
        }
        // A force the reading cannot take as a number is no force: the load is left out, never taken as 0.
        std::vector<std::string> unread;
        for (size_t c = 0; c < std::size(LOAD_FORCES); ++c)
            if (!force_read(p, load + LOAD_FORCES[c].label, force_text[c], row.*LOAD_FORCES[c].member))
                unread.push_back(std::string(LOAD_FORCES[c].label) + " " + quoted(std::as_const(force_text[c])) + " (keine Zahl)");
        load_class_read(p, load + "KLED", kled_text, row.kled);
        double kmod_read = 0.0;
        // Where the class fixes k_mod, a k_mod that is no number is one of the replaced values: the reading
        // takes the class's value and names it under this key, with the file's text. Only a "frei" load,
        // whose k_mod is its own, is left out, and only for a k_mod that is no positive number: any
        // other is brought into its range by the reading and named there.
        if (row.kled != LOAD_CLASS_FREE && convert(kmod_text, &kmod_read) != Conversion::Number) {
            p.note(load + "k_mod", quoted(std::as_const(kmod_text)), quoted(std::as_const(kmod_text)));
            row.kmod = 0.0;
        } else if (row.kled == LOAD_CLASS_FREE && !free_kmod_read(p, load + "k_mod", kmod_text, row.kmod)) {
            unread.push_back("k_mod " + quoted(std::as_const(kmod_text)) + " (keine positive Zahl)");
        }
        if (!unread.empty()) {
            p.forget_since(noted);
            std::string why;
            for (const std::string& u : unread) why += (why.empty() ? "" : ", ") + u;
            p.note(left_out, why, POSITION_LEFT_OUT);
            continue;
        }
        lasten.append(row);
        p.count_load_kept();
    }
    if (read < n) p.note("Anzahl Lasten", std::to_string(n), std::to_string(read) + " gelesen");
}

} // namespace

int position_format_version(const std::vector<PositionField>& declared)
{
    int version = POSITION_FORMAT_VERSION;
    for (const PositionField& f : declared) version = std::max(version, f.from_version);
    return version;
}

std::string position_data_text(const TAVO52_DATA& d) { return position_data_text(d, position_fields()); }

std::string position_data_text(const TAVO52_DATA& d, const std::vector<PositionField>& declared)
{
    std::string o = fmt_int(position_format_version(declared)) + '\n';
    const auto line = [&o](const std::vector<std::string>& fields) {
        for (size_t k = 0; k < fields.size(); ++k) o += (k ? " " : "") + fields[k];
        o += '\n';
    };
    for (const std::vector<const PositionField*>& fields : file_lines(declared)) {
        if (fields.empty()) {   // the loads block
            line({fmt_int(d.lasten.size())});
            for (const LoadRow& r : d.lasten) {
                o += name_bytes(r.name) + '\n';
                std::vector<std::string> values;
                for (const LoadForce& force : LOAD_FORCES) values.push_back(format_file_double(r.*force.member));
                values.push_back(fmt_int(r.kled));
                values.push_back(format_file_double(r.kmod));
                line(values);
            }
            continue;
        }
        std::vector<std::string> values;
        for (const PositionField* f : fields) values.push_back(f->i ? fmt_int(d.*f->i) : format_file_double(d.*f->d));
        line(values);
    }
    return o;
}

int parse_position_data(TAVO52_DATA& d, const std::string& bytes, PositionReadReport* report)
{
    return parse_position_data(d, bytes, report, position_fields());
}

int parse_position_data(TAVO52_DATA& d, const std::string& bytes, PositionReadReport* report,
                        const std::vector<PositionField>& declared)
{
    PositionReadReport ignored;
    if (!report) report = &ignored;
    PositionParser p(bytes, report);
    const std::string first = without_trailing_blanks(p.next_line());
    int version = 0;
    if (bytes.empty() || convert(first, &version) != Conversion::Number || version < 1 ||
        version > position_format_version(declared)) {
        report->outcome = PositionReadReport::NotPositionData;
        report->reason = bytes.empty() ? "ist leer" : "ist keine Positionsdatei (erste Zeile " + quoted(first) + ")";
        report->ended_after_line = 0;
        return 0;
    }
    report->outcome = PositionReadReport::Read;
    // A line past the end of the file is never applied, not even where one field is expected.
    const std::vector<std::vector<const PositionField*>> lines = file_lines(declared);
    for (auto all_it = lines.begin(); all_it != lines.end(); ++all_it) {
        const std::vector<const PositionField*>& all = *all_it;
        if (all.empty()) {
            read_loads(p, d.lasten, lines_read(std::next(all_it), lines.end(), version),
                       fields_of_next_line(std::next(all_it), lines.end(), version));
            continue;
        }
        // A field of a later version than the file's is not in it: it takes its default, a new
        // position's, whatever the object held; the line holds the others.
        std::vector<const PositionField*> line;
        for (const PositionField* f : all) {
            if (f->from_version <= version) line.push_back(f);
            else set_default(d, *f);
        }
        // Nor is a line whose fields that every file of its versions holds all came later: an optional
        // field added to it does not make an older file hold it, and takes its default.
        const auto required = [](const PositionField* f) { return !f->optional; };
        if (std::any_of(all.begin(), all.end(), required) && std::none_of(line.begin(), line.end(), required)) {
            for (const PositionField* f : line) set_default(d, *f);
            continue;
        }
        if (line.empty()) continue;
        std::vector<Field> fields;
        // The optional fields that end the line take their defaults where the line ends before them
        // (an older file, written before one or more of them); a line that does not fit keeps them.
        size_t least = line.size();
        while (least > 0 && line[least - 1]->optional) --least;
        std::vector<double> kept;
        for (size_t k = 0; k < line.size(); ++k) {
            const PositionField* f = line[k];
            fields.push_back(f->i ? Field(f->label, d.*f->i) : Field(f->label, d.*f->d));
            fields.back().is_switch = f->is_switch;
            fields.back().declared = f;
            if (k < least) continue;
            kept.push_back(f->i ? double(d.*f->i) : d.*f->d);
            set_default(d, *f);
        }
        if (!p.apply(fields, least < line.size() ? std::max<size_t>(least, 1) : 0)) {
            for (size_t k = least; k < line.size(); ++k) set_value(d, *line[k], kept[k - least]);
            continue;
        }
        for (size_t k = p.fields_read(); k < line.size(); ++k) note_left_out_field(p, d, *line[k]);
    }
    p.note_extra_text();
    return version;
}

std::string position_backup_path(const std::string& path) { return kept_copy_path(path); }

namespace {

// Keeps the damaged file before a save replaces it. A save that failed and is tried again finds
// its copy already made; a later damaged file goes beside a kept copy of other content.
bool keep_damaged_original(const std::string& path, std::string* backup)
{
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return true;
    // A folder, pipe or device in the file's place holds no bytes to keep: the save itself fails
    // and names it as the reason.
    return keep_copy_before_save(path, backup);
}

// A choice file that exists but was refused when the position opened (too large, unreadable): its
// bytes are kept as ".bak" before a save writes the program's choice over it.
bool choice_file_unread = false;
// Where a save kept such a choice file, until the user is told; empty when it kept none.
std::string choice_file_backup;

} // namespace

namespace {

bool write_position_text(const TAVO52_DATA& d, const std::string& path, bool must_be_new)
{
    const std::string text = position_data_text(d);
    const auto write = [&text](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); };
    return must_be_new ? save_new_file_atomically(path, write) : save_file_atomically(path, write);
}

bool write_choice(const std::string& path, bool must_be_new)
{
    const auto write = [](FILE* f) {
        nad_write_active_name(f);
        return std::fputs("0\n", f) >= 0;
    };
    return must_be_new ? save_new_file_atomically(path, write) : save_file_atomically(path, write);
}

} // namespace

std::string conflict_copy_path(const std::string& path) { return free_copy_path(path); }

std::vector<std::string> position_files_changed_elsewhere()
{
    std::vector<std::string> changed;
    for (const std::string* path : {&inp_path, &nad_path})
        if (file_changed_since_seen(*path)) changed.push_back(*path);
    return changed;
}

PositionCopies position_copies_for(const std::vector<std::string>& deleted)
{
    // One number for both copies, free for each, so that they are seen to belong together.
    int number = 1;
    PositionCopies copies;
    for (;;) {
        int inp_number = number, nad_number = number;
        copies.inp = free_copy_path(inp_path, &inp_number);
        copies.nad = free_copy_path(nad_path, &nad_number);
        if (inp_number == nad_number) break;
        number = std::max(inp_number, nad_number);
    }
    copies.number = number;
    for (const std::string& gone : deleted) {
        if (gone == inp_path) copies.inp = inp_path;
        if (gone == nad_path) copies.nad = nad_path;
    }
    return copies;
}

int write_position_copies(TAVO52_DATA& d, PositionCopies& copies)
{
    d.save_failed_path.clear();
    if (!save_under_free_copy_name(&copies.inp, inp_path, copies.number,
                    [&d](const std::string& name) { return write_position_text(d, name, true); })) {
        d.save_failed_path = copies.inp;
        return 1;
    }
    if (!save_under_free_copy_name(&copies.nad, nad_path, copies.number, [](const std::string& name) { return write_choice(name, true); })) {
        d.save_failed_path = copies.nad;
        return 1;
    }
    return 0;
}

int TAVO52_DATA::write_data()
{
    save_failed_path.clear();
    // Both files of the position are replaced under the position's lock (the caller's, where it
    // checked for another program's save under it).
    const SaveLock lock(inp_path);
    if (!lock.held()) {
        set_save_failure_reason(lock.refusal());
        save_failed_path = inp_path;
        return 1;
    }
    if (open_report.damaged() && !keep_damaged_original(inp_path, &save_failed_path)) return 1;
    save_failed_path.clear();
    bool ok = write_position_text(*this, inp_path, false);
    if (!ok) {
        save_failed_path = inp_path;
        return 1;
    }
    // The file now holds what the window shows; later saves need no copy of it.
    open_report = PositionReadReport();
    open_report.outcome = PositionReadReport::Read;
    if (keep_unread_choice_file(&save_failed_path) != 0) return 1;
    save_failed_path.clear();
    ok = write_choice(nad_path, false);
    if (!ok) {
        save_failed_path = nad_path;
        return 1;
    }
    choice_file_unread = false;
    return 0;
}

int keep_unread_choice_file(std::string* failed)
{
    if (!choice_file_unread) return 0;
    std::string backup;
    if (!keep_damaged_original(nad_path, &backup)) {
        *failed = backup;
        return 1;
    }
    choice_file_backup = backup;
    // Kept once: a later save of the same run writes over the program's own choice.
    choice_file_unread = false;
    return 0;
}

std::string take_choice_file_backup()
{
    std::string backup;
    backup.swap(choice_file_backup);
    return backup;
}

namespace {

// The findings in the order of the file's lines, whichever step of the reading named them: the fields of
// lines 2 and 3, the loads' count and loads, the fields after the loads, text after the last line.
void in_file_order(std::vector<PositionReadReport::Finding>& findings)
{
    const std::vector<PositionField>& fields = position_fields();
    const auto rank = [&fields](const PositionReadReport::Finding& f) {
        const std::string& key = f.value_key();
        for (size_t k = 0; k < fields.size(); ++k)
            if (key == fields[k].label) return fields[k].line * 1000 + int(k);
        if (key == "Anzahl Lasten") return POSITION_LOADS_LINE * 1000;
        if (key.rfind("Last ", 0) == 0) return POSITION_LOADS_LINE * 1000 + 1;
        return std::numeric_limits<int>::max();
    };
    std::stable_sort(findings.begin(), findings.end(),
                     [&rank](const PositionReadReport::Finding& a, const PositionReadReport::Finding& b) { return rank(a) < rank(b); });
}

// The values the inputs derive (the plates' f_t,k, a screw's washer): named once with what the file held,
// also where the reading replaced it before; plates not in use follow their grade, and a value named
// already is named with the one it ends with.
void name_derived_values_once(TAVO52_DATA& d)
{
    std::vector<PositionReadReport::Finding> named;
    named.swap(d.open_report.findings);
    name_replaced_derived_values(d);
    std::vector<PositionReadReport::Finding> derived;
    derived.swap(d.open_report.findings);
    d.open_report.findings = std::move(named);
    for (const PositionReadReport::Finding& f : derived) d.open_report.name(f);
    const std::pair<const char*, double> ends[] = {{position_field("ftk_laschen")->label, d.ftk_laschen},
                                                   {position_field("d_unterleg")->label, d.d_unterleg}};
    for (const auto& [key, value] : ends)
        for (const PositionReadReport::Finding& f : d.open_report.findings)
            if (f.value_key() == key) {
                d.open_report.name({f.field, f.found, format_file_double(value), f.adjusted, key});
                break;
            }
}

} // namespace

int TAVO52_DATA::read_data()
{
    cur_ec3_params = nad_part_ec3();
    cur_ec5_params = nad_part_ec5();
    open_report = PositionReadReport();
    choice_file_unread = false;
    choice_file_backup.clear();
    std::string bytes;
    FileRefusal why;
    // Each file is noted as the one that was opened and read, never as what the path shows
    // afterwards: a version another program renames over it meanwhile is then seen as a change.
    FileIdentity inp_read, nad_read;
    if (!read_regular_file(inp_path, file_bounds::kPosition, bytes, &why, &inp_read)) {
        note_file_read(inp_path, inp_read);
        note_file_seen(nad_path);
        if (why.missing) return 1;
        open_report.outcome = PositionReadReport::Unreadable;
        open_report.reason = why.reason;
        return 1;
    }
    note_file_read(inp_path, inp_read);
    parse_position_data(*this, bytes, &open_report);
    FileRefusal nad_why;
    FILE* nad = open_regular_file(nad_path, file_bounds::kSmallText, "r", &nad_why, &nad_read);
    note_file_read(nad_path, nad_read);
    if (nad) {
        nad_read_active_name(nad);
        std::fclose(nad);
        cur_ec3_params = nad_part_ec3();
        cur_ec5_params = nad_part_ec5();
    } else if (!nad_why.missing) {
        report_file_refusal(nad_path, nad_why.reason);
        // A folder in its place is no choice to keep: the save names it as it fails.
        std::error_code ec;
        choice_file_unread = std::filesystem::is_regular_file(nad_path, ec);
    }
    // A value the inputs derive is taken from them, never from the file: a differing one is named.
    if (open_report.outcome == PositionReadReport::Read) {
        name_out_of_range_values(*this);
        name_derived_values_once(*this);
        in_file_order(open_report.findings);
        note_values_held(*this);
    }
    return open_report.outcome == PositionReadReport::Read ? 0 : 1;
}
