// What a position file holds, looked up where the declaration places each field and written as the
// writer writes it: a field added by README's recipe (at a line's end or on a line of its own) moves
// none of these lookups, where a literal line of the file would stop matching.
#pragma once
#include "common/added_field.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

// The fields of line `n` (from 1) of a position file, split at blanks; empty past its end.
inline std::vector<std::string> position_file_fields(const std::string& bytes, int n)
{
    std::istringstream in(bytes);
    std::string line;
    for (int i = 0; i < n; ++i)
        if (!std::getline(in, line)) return {};
    std::vector<std::string> fields;
    std::istringstream words(line);
    for (std::string w; words >> w;) fields.push_back(w);
    return fields;
}

// A member's value as the writer writes it into the file ("160" for 160.0).
inline std::string written_value(const char* member, double value)
{
    const PositionField* f = position_field(member);
    if (!f) return "(" + std::string(member) + " is not declared)";
    TAVO52_DATA d;
    if (f->d)
        d.*(f->d) = value;
    else
        d.*(f->i) = int(value);
    const WrittenPlace at = written_place(member, d.lasten.size());
    const std::vector<std::string> line = position_file_fields(position_data_text(d), at.line);
    return at.place < line.size() ? line[at.place] : "(" + std::string(member) + " is not written)";
}

// Whether the position file `bytes` holds each of `values` (by member) where the declaration places
// it, as the writer writes it; the loads it holds are counted from its loads line.
using FieldValues = std::vector<std::pair<const char*, double>>;
inline ::testing::AssertionResult holds_fields(const std::string& bytes, const FieldValues& values)
{
    hand_added_field();   // a run over an added field looks where the program wrote
    const std::vector<std::string> count = position_file_fields(bytes, POSITION_LOADS_LINE);
    if (count.size() != 1 || count[0].find_first_not_of("0123456789") != std::string::npos)
        return ::testing::AssertionFailure() << "no count of loads on line " << POSITION_LOADS_LINE << " of:\n" << bytes;
    const int loads = std::stoi(count[0]);
    for (const auto& [member, value] : values) {
        const WrittenPlace at = written_place(member, loads);
        const std::vector<std::string> line = position_file_fields(bytes, at.line);
        const std::string want = written_value(member, value);
        if (at.place >= line.size() || line[at.place] != want)
            return ::testing::AssertionFailure() << member << " is not " << want << " (field " << at.place + 1
                                                 << " of line " << at.line << ") in:\n" << bytes;
    }
    return ::testing::AssertionSuccess();
}

// The position file `bytes` with `member` written as `text` where the declaration places it, every
// other byte as it was: the file as another program, or a damaged disk, wrote it.
inline std::string with_field_text(std::string bytes, const char* member, const std::string& text)
{
    hand_added_field();
    const std::vector<std::string> count = position_file_fields(bytes, POSITION_LOADS_LINE);
    const WrittenPlace at = written_place(member, count.size() == 1 ? std::atoi(count[0].c_str()) : 0);
    size_t word = 0;
    for (int line = 1; line < at.line && word != std::string::npos; ++line)
        if ((word = bytes.find('\n', word)) != std::string::npos) ++word;
    for (size_t k = 0; word != std::string::npos; ++k) {
        word = bytes.find_first_not_of(" \t", word);
        if (word == std::string::npos || bytes[word] == '\n' || bytes[word] == '\r') break;
        if (k == at.place) {
            const size_t end = bytes.find_first_of(" \t\r\n", word);
            return bytes.replace(word, end == std::string::npos ? std::string::npos : end - word, text);
        }
        word = bytes.find_first_of(" \t\r\n", word);
    }
    ADD_FAILURE() << member << " is not in field " << at.place + 1 << " of line " << at.line << " of:\n" << bytes;
    return bytes;
}

// The position file `bytes` with `member` written as `value` where the declaration places it, as the
// writer writes it, and every other byte as it was: the file as another program changed it.
inline std::string with_field(std::string bytes, const char* member, double value)
{
    return with_field_text(std::move(bytes), member, written_value(member, value));
}

// Line `n` (from 1) of a file, without its end.
inline std::string file_line(const std::string& bytes, int n)
{
    size_t from = 0;
    for (int k = 1; k < n && from != std::string::npos; ++k)
        if ((from = bytes.find('\n', from)) != std::string::npos) ++from;
    if (from == std::string::npos) return {};
    const size_t end = bytes.find_first_of("\r\n", from);
    return bytes.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The file with words of its line `n` (from 1) replaced by place (from 0; one past the line's last word
// adds a word), every other byte as it was; with `keep`, the words from that place on dropped. Words
// are split at single blanks, so an empty word stands between two blanks.
inline std::string with_words(std::string bytes, int n, const std::map<size_t, std::string>& words,
                              size_t keep = std::string::npos)
{
    size_t from = 0;
    for (int k = 1; k < n && from != std::string::npos; ++k)
        if ((from = bytes.find('\n', from)) != std::string::npos) ++from;
    if (from == std::string::npos) {
        ADD_FAILURE() << "no line " << n << " in:\n" << bytes;
        return bytes;
    }
    const size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
    std::vector<std::string> split;
    const std::string line = bytes.substr(from, end - from);
    for (size_t at = 0;; at = line.find(' ', at) + 1) {
        split.push_back(line.substr(at, line.find(' ', at) - at));
        if (line.find(' ', at) == std::string::npos) break;
    }
    for (const auto& [place, word] : words) {
        if (place > split.size()) ADD_FAILURE() << "no word " << place + 1 << " on line " << n << ": " << line;
        if (place == split.size()) split.push_back(word);
        else if (place < split.size()) split[place] = word;
    }
    if (keep < split.size()) split.resize(keep);
    std::string text;
    for (size_t k = 0; k < split.size(); ++k) text += (k ? " " : "") + split[k];
    return bytes.replace(from, end - from, text);
}

// A load's values line: its forces in the order of LOAD_FORCES, then its class and its k_mod.
constexpr size_t LOAD_CLASS_PLACE = std::size(LOAD_FORCES);
constexpr size_t LOAD_KMOD_PLACE = LOAD_CLASS_PLACE + 1;
constexpr size_t LOAD_VALUES_COUNT = LOAD_KMOD_PLACE + 1;
inline size_t load_force_place(double LoadRow::*member)
{
    for (size_t c = 0; c < std::size(LOAD_FORCES); ++c)
        if (LOAD_FORCES[c].member == member) return c;
    ADD_FAILURE() << "a force LOAD_FORCES does not declare";
    return 0;
}
// The file line of the values of load `k` (from 0): the count's line, then a name line and a values
// line per load.
inline int load_values_line(int k) { return POSITION_LOADS_LINE + 2 * k + 2; }
inline int load_name_line(int k) { return POSITION_LOADS_LINE + 2 * k + 1; }

// The position file `bytes` with values of its load `k` (from 0) replaced by place, every other byte
// as it was: the file as another program changed it (`keep`: the values from that place on dropped).
inline std::string with_load_values(const std::string& bytes, int k, const std::map<size_t, std::string>& values,
                                    size_t keep = std::string::npos)
{
    return with_words(bytes, load_values_line(k), values, keep);
}

// The values line of `load` as the writer writes it, without its end.
inline std::string written_load_values(const LoadRow& load)
{
    TAVO52_DATA d;
    d.lasten = {load};
    return file_line(position_data_text(d), load_values_line(0));
}

// The labels of the fields declared on `line`, as a message of the reading names them together
// ("Grafikbreite, Grafikhöhe, Maßstab optimal").
inline std::string declared_labels(int line)
{
    hand_added_field();
    std::string labels;
    for (const PositionField& f : position_fields())
        if (f.line == line) labels += (labels.empty() ? "" : ", ") + std::string(f.label);
    return labels;
}

// The fields of declared `line` as the writer writes the position that the file `bytes` holds (a field
// the file lacks at its default), joined by blanks ("17 12 1").
inline std::string written_fields(const std::string& bytes, int line)
{
    hand_added_field();
    TAVO52_DATA d;
    parse_position_data(d, bytes);
    const int at = line + (line > POSITION_LOADS_LINE ? 2 * int(d.lasten.size()) : 0);
    std::string joined;
    for (const std::string& field : position_file_fields(position_data_text(d), at))
        joined += (joined.empty() ? "" : " ") + field;
    return joined;
}

// The demo position's beam and opening (b 140, h 400, h_ro 140, h_ru 140, a 200) with the width a
// user typed.
inline FieldValues demo_beam_of_width(double b) { return {{"b", b}, {"h", 400}, {"h_ro", 140}, {"h_ru", 140}, {"a", 200}}; }

} // namespace testutil
