#include "environment/beamcut_import.h"

#include "environment/text_block.h"
#include "environment/tool_exchange.h"
#include "environment/vykexport.h"
#include "platform/env/vyk_env.h"
#include "platform/env/vyk_message.h"
#include "platform/env/vyk_process.h"
#include "platform/os/c_numeric.h"
#include "platform/os/number_word.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// "VYK - Schnittgrößenauswahl" in Windows-1252: 26 bytes.
const char kToolTitle[] = "VYK - Schnittgr\xF6\xDF" "enauswahl";
// "Bitte wählen Sie Schnittgrößen aus" in code page 850: 34 bytes.
const char kWaitText[] = "Bitte w\x84hlen Sie Schnittgr\x94\xE1" "en aus";
constexpr int kTitleLength = 26, kWaitLength = 34, kWaitOffset = -110;
constexpr int kMaxArguments = 6 + 1 + BEAMCUT_MAX_SETS;
// Far more rows than any tool writes; a count above it is a damaged file.
constexpr long long kMaxRows = 100000000;
constexpr int kInfoTexts = 5;   // text slots 3 to 7 of the single-cut form
// A row of ten sets with its two texts holds some 2,000 bytes, an export object's line less.
constexpr long kMaxLineLength = 65536;
// The six values of a set per row, in the axes of the set's cut.
const char* const kValueNames[6] = {"Kraft x", "Kraft y", "Kraft z", "Moment x", "Moment y", "Moment z"};

BeamCutTable table = {};
SelectedComponent* last_used = nullptr;

void free_row(BeamCutRow& r)
{
    std::free(r.values);
    r.values = nullptr;
    for (char*& t : r.texts) {
        std::free(t);
        t = nullptr;
    }
}

void free_headers(BeamCutTable* t)
{
    for (VYKExportObject*& h : t->headers) {
        vyk_export_object_free(h);
        h = nullptr;
    }
}

// What a failed read of the result file lacks: the line the reading stopped in, and whether the
// file ended there (cut short) or held something else (damaged).
struct ReadFault {
    std::string* why;
    void set(FILE* f, const std::string& expected) const
    {
        if (!why) return;
        const bool ended = std::feof(f) != 0;
        const long line = line_of(f, std::ftell(f));
        *why = ended ? "endet in Zeile " + std::to_string(line) + " vorzeitig (unvollständig: " + expected + ")"
                     : "ist in Zeile " + std::to_string(line) + " beschädigt (" + expected + ")";
    }
    void say(const std::string& text) const
    {
        if (why) *why = text;
    }
    // Damaged in the line that holds the file position, whether or not the file ends behind it.
    void bad(FILE* f, const std::string& what) const
    {
        if (!why) return;
        *why = "ist in Zeile " + std::to_string(line_of(f, std::ftell(f))) + " beschädigt (" + what + ")";
    }
    static long line_of(FILE* f, long at)
    {
        const long saved = std::ftell(f);
        long line = 1;
        if (at > 0 && std::fseek(f, 0, SEEK_SET) == 0)
            for (long k = 0; k < at; ++k) {
                const int c = std::fgetc(f);
                if (c == EOF) break;
                line += c == '\n';
            }
        std::fseek(f, saved, SEEK_SET);
        return line;
    }
};

bool space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The next word: the bytes up to white space or a text's opening mark, kept whole (a line, and so
// a word, is bounded before the rows are read). False at the end of the file.
bool read_word(FILE* f, std::string& word)
{
    int c;
    do c = std::fgetc(f);
    while (space(c));
    word.clear();
    if (c == EOF) return false;
    while (c != EOF && !space(c) && c != 0xAE && word.size() <= size_t(kMaxLineLength)) {
        word.push_back(char(c));
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    return !word.empty();
}

bool whole_number(const std::string& w, int* v)
{
    long long n = 0;
    if (!integer_word(w, &n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    *v = int(n);
    return true;
}

// One value in single precision, as the tool's file holds it; false with *why naming the word.
bool read_float(FILE* f, const std::string& field, float* out, const ReadFault& fault)
{
    std::string word;
    if (!read_word(f, word)) {
        fault.set(f, field + ": Zahl erwartet");
        return false;
    }
    double v = 0.0;
    bool tiny = false;
    if (!decimal_word(word, &v, &tiny)) {
        fault.bad(f, field + ": " + quoted_word(word) + " ist keine Dezimalzahl");
        return false;
    }
    if (!(std::fabs(v) <= double(FLT_MAX))) {
        char max[32];
        std::snprintf(max, sizeof max, "%g", double(FLT_MAX));
        fault.bad(f, field + ": " + quoted_word(word) + " liegt nicht zwischen -" + max + " und " + max);
        return false;
    }
    // A value that is not 0 would arrive as 0 in single precision.
    if (tiny || (v != 0.0 && float(v) == 0.0f)) {
        fault.bad(f, field + ": " + quoted_word(word) + " " + number_too_small(double(std::numeric_limits<float>::denorm_min())));
        return false;
    }
    *out = float(v);
    return true;
}

bool read_int(FILE* f, const std::string& field, int* out, const ReadFault& fault)
{
    std::string word;
    if (!read_word(f, word)) {
        fault.set(f, field + ": ganze Zahl erwartet");
        return false;
    }
    if (!whole_number(word, out)) {
        fault.bad(f, field + ": " + quoted_word(word) + " ist keine ganze Zahl");
        return false;
    }
    return true;
}

// A marked text into a slot (an empty text leaves it null): at most 255 bytes between the marks
// 0xAE and 0xAF on one line. False with *why when it is missing, cut or longer.
bool read_text(FILE* f, char*& slot, const std::string& field, const ReadFault& fault)
{
    int c = skip_blanks(f);
    if (c != 0xAE) {
        if (c != EOF) std::ungetc(c, f);
        fault.set(f, field + ": Text zwischen den Zeichen 0xAE und 0xAF erwartet");
        return false;
    }
    std::string text;
    while ((c = std::fgetc(f)) != EOF && c != 0xAF && c != '\n') {
        if (text.size() == MARKED_STRING_SIZE - 1) {
            fault.bad(f, field + ": länger als " + std::to_string(MARKED_STRING_SIZE - 1) + " Zeichen");
            return false;
        }
        text.push_back(char(c));
    }
    if (c != 0xAF) {
        // A text the file ends in before its closing mark is cut off.
        if (c == EOF) {
            fault.set(f, field + ": Text zwischen den Zeichen 0xAE und 0xAF erwartet");
        } else {
            std::ungetc(c, f);   // named in the line the text begins in, not the next one
            fault.bad(f, field + ": das Zeichen 0xAF fehlt vor dem Zeilenende");
        }
        return false;
    }
    if (!text.empty()) {
        slot = strdup(text.c_str());
        if (!slot) return false;
    }
    return true;
}

// The field of value k of a row: its set (from 1) and what it is.
std::string value_field(int k) { return "Satz " + std::to_string(k / 6 + 1) + ", " + kValueNames[k % 6]; }

// One row: the values, the accidental flag and k_mod, and the two texts.
bool read_row(FILE* f, int n_values, BeamCutRow& row, const ReadFault& fault)
{
    row.values = static_cast<float*>(std::calloc(size_t(n_values), sizeof(float)));
    if (!row.values) {
        fault.say("ist zu groß für den Arbeitsspeicher");
        return false;
    }
    for (int k = 0; k < n_values; ++k)
        if (!read_float(f, value_field(k), &row.values[k], fault)) return false;
    return read_int(f, "Kennung außergewöhnlich", &row.accidental, fault) &&
           read_float(f, "k_mod", &row.kmod, fault) && read_text(f, row.texts[0], "Text 1", fault) &&
           read_text(f, row.texts[1], "Text 2", fault);
}

// Reads `total` rows; on success they become the table's rows (valid set), else none stay.
bool read_rows(BeamCutTable* t, FILE* f, long long total, int n_values, const ReadFault& fault = ReadFault{nullptr})
{
    // Rows are collected as they are read, so a count the file does not back takes no memory.
    std::vector<BeamCutRow> rows;
    for (long long r = 0; r < total; ++r) {
        BeamCutRow row = {};
        if (!read_row(f, n_values, row, fault)) {
            free_row(row);
            for (auto& done : rows) free_row(done);
            return false;
        }
        rows.push_back(row);
    }
    t->rows = static_cast<BeamCutRow*>(std::malloc(sizeof(BeamCutRow) * rows.size()));
    if (!t->rows) {
        for (auto& done : rows) free_row(done);
        fault.say("ist zu groß für den Arbeitsspeicher");
        return false;
    }
    std::memcpy(t->rows, rows.data(), sizeof(BeamCutRow) * rows.size());
    t->row_count = int(total);
    t->values_per_row = n_values;
    t->valid = 1;
    return true;
}

void delete_file(const std::string& path)
{
    if (!path.empty()) std::remove(path.c_str());
}

bool valid_row(int row) { return table.valid == 1 && row >= 0 && row < table.row_count; }
const char* text_slot(int row, int slot) { return valid_row(row) ? table.rows[row].texts[slot] : nullptr; }

// The component of this import: the one given, the last one when the user confirms it, or a new
// selection. Null when nothing was chosen.
SelectedComponent* choose_component(SelectedComponent* given)
{
    if (given) return last_used = given;
    if (last_used) {
        Init_Message();
        Fill_Message("Gleiches Bauteil");
        const std::string name = std::string("(") + last_used->name + ")";
        Fill_Message(name.c_str());
        Fill_Message("wie zuvor?");
        if (Answer_is_Yes(1) == 1) return last_used;
    }
    SelectedComponent* chosen = select_component(3);
    if (chosen) last_used = chosen;
    return chosen;
}

// The export file of the component; an archived one is unpacked into temp first and named in
// delete_after. False when unpacking failed: the tool would have nothing to work on.
bool export_file_of(const SelectedComponent* c, const std::string& temp, std::string* file, std::string* delete_after)
{
    if (c->archived) {
        if (extract_from_archive(c->archive_path, "AAAA.EX2", temp.c_str()) != 0) return false;
        *file = *delete_after = path_join(temp, "AAAA.EX2");
    } else {
        *file = native_path(std::string(c->path_stem) + ".EX2");
    }
    return true;
}

// Runs the tool for the component and opens its result file; null when the import ends early.
FILE* run_for_component(SelectedComponent* given, int a, int b, int c, int d, int n, const char* const* labels)
{
    const char* temp_env = VYKGetEnv("TEMP");
    if (!temp_env) return nullptr;
    const std::string temp = temp_env;
    SelectedComponent* component = choose_component(given);
    if (!component) return nullptr;
    std::string export_file, delete_after;
    if (!export_file_of(component, temp, &export_file, &delete_after)) return nullptr;
    if (FindVYKWindow(kToolTitle, kTitleLength)) {
        Init_Message();
        Fill_Message("Das VYK-Werkzeug zur Auswahl von Schnittgr\x94\xE1" "en-");
        Fill_Message("s\x84tzen ist bereits aktiv. Bitte schlie\xE1" "en Sie");
        Fill_Message("das Fenster und versuchen es erneut.");
        Draw_Message();
        delete_file(delete_after);
        return nullptr;
    }
    const std::string result = beamcut_run_tool(temp, export_file, a, b, c, d, n, labels);
    delete_file(delete_after);
    return result.empty() ? nullptr : open_regular_file(result, file_bounds::kToolResult, "rb");
}

// The five info texts of every row after the line "<rows> Info"; stops at the first missing one.
void read_info_block(FILE* f)
{
    int count = 0;
    if (c_fscanf(f, " %d Info", &count) != 1 || count != table.row_count) return;
    for (int r = 0; r < table.row_count; ++r)
        for (int k = 0; k < kInfoTexts; ++k)
            if (!read_text(f, table.rows[r].texts[2 + k], "Info", ReadFault{nullptr})) return;
}

// A NUL byte, or a line far longer than the tool writes: where the first stands, else empty.
std::string damaged_bytes(FILE* f)
{
    std::rewind(f);
    long line = 1, length = 0;
    char buffer[8192];
    size_t got;
    std::string what;
    while (what.empty() && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        for (size_t i = 0; i < got && what.empty(); ++i) {
            if (buffer[i] == '\n') {
                ++line;
                length = 0;
            } else if (buffer[i] == '\0') {
                what = "ist in Zeile " + std::to_string(line) + " beschädigt (ein NUL-Byte)";
            } else if (++length > kMaxLineLength) {
                what = "ist in Zeile " + std::to_string(line) + " beschädigt (länger als " +
                       std::to_string(kMaxLineLength) + " Zeichen)";
            }
        }
    std::clearerr(f);
    std::rewind(f);
    return what;
}

// The words of a text with their lines; a word inside a marked text is marked as such.
struct Word {
    std::string text;
    long line;
    bool in_text;
};

std::vector<Word> words_of(const std::string& bytes, long first_line)
{
    std::vector<Word> out;
    long line = first_line;
    bool in_text = false;
    for (size_t i = 0; i < bytes.size();) {
        if (space(bytes[i])) {
            line += bytes[i++] == '\n';
            continue;
        }
        Word w{std::string(), line, in_text};
        while (i < bytes.size() && !space(bytes[i])) {
            const unsigned char c = static_cast<unsigned char>(bytes[i++]);
            if (c == 0xAE) in_text = true;
            if (c == 0xAF) in_text = false;
            w.text.push_back(char(c));
        }
        w.in_text = w.in_text || in_text || w.text.find('\xAE') != std::string::npos;
        out.push_back(w);
    }
    return out;
}

bool not_finite_word(const std::string& w)
{
    std::string t;
    for (char c : w) t.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
    return t.compare(0, 3, "nan") == 0 || t.compare(0, 3, "inf") == 0;
}

// A word of the file and the same word as the object's writer gives it back: a double agrees at
// the writer's precision (it was read whole), an integer by its exact value (its reader drops a
// fraction: 1234.0004 is read as 1234), a type written in hexadecimal with its value, all else
// byte for byte.
bool words_agree(const std::string& file, const std::string& written)
{
    if (file == written) return true;
    double a, b;
    if (decimal_word(file, &a) && decimal_word(written, &b)) {
        int whole = 0;
        if (whole_number(written, &whole)) return a == b;
        char fa[40], fb[40];
        std::snprintf(fa, sizeof fa, "%.6e", a);
        std::snprintf(fb, sizeof fb, "%.6e", b);
        return std::strcmp(fa, fb) == 0;
    }
    if (written.compare(0, 2, "0x") == 0 && !file.empty()) {
        char* end = nullptr;
        const long v = std::strtol(file.c_str(), &end, 0);
        return *end == '\0' && v == std::strtol(written.c_str(), nullptr, 0);
    }
    return false;
}

bool hexadecimal_int(const std::string& w)
{
    if (w.size() < 3 || w.compare(0, 2, "0x") != 0) return false;
    return w.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
}

// Where a description did not read, the first of its words that its place does not take: a whole number
// for the kind, the counts, the flags and the whole-number values, a number for the others (a grade code
// "GL24h" or "7002.5"). The words after the header line are walked as the reader takes them; a comment
// block is not walked. Empty when every word fits or the words end before one that does not.
template <class At>
std::string misplaced_word(const std::vector<Word>& words, At at)
{
    if (words.empty()) return std::string();
    std::size_t i = 0;
    while (i < words.size() && words[i].line == words[0].line) ++i;   // the header line
    std::string wrong;
    const auto whole = [&](long* out) {
        if (i >= words.size()) return false;
        const Word& w = words[i++];
        char* end = nullptr;
        const long v = std::strtol(w.text.c_str(), &end, 0);
        if (w.in_text || end == w.text.c_str() || *end != '\0') {
            wrong = at(w, "ist keine ganze Zahl");
            return false;
        }
        *out = v;
        return true;
    };
    const auto number = [&]() {
        if (i >= words.size()) return false;
        const Word& w = words[i++];
        double v = 0.0;
        if (w.in_text || !decimal_word(w.text, &v)) {
            wrong = at(w, "ist keine Zahl");
            return false;
        }
        return true;
    };
    // A parameter list: its three counts, its whole numbers, its numbers, then its texts.
    const auto list = [&]() {
        long counts[3] = {};
        for (long& c : counts)
            if (!whole(&c)) return false;
        long value = 0;
        for (long k = 0; k < counts[0]; ++k)
            if (!whole(&value)) return false;
        for (long k = 0; k < counts[1]; ++k)
            if (!number()) return false;
        while (i < words.size() && words[i].in_text) ++i;
        return true;
    };
    long kind = 0, flags = 0;
    if (!whole(&kind) || (kind & VYK_OBJECT_COMMENT_BIT) || !list()) return wrong;
    if (kind == VYK_DATA_KIND_DEFAULT && whole(&flags) && (flags & 1)) list();
    return wrong;
}

// The bytes from..to of the file held exactly the object that was read from them (null when it
// could not be): every number in them is a finite number, and nothing was skipped, cut or read as
// something else (a doubled line, a name cut to its field). Empty when so, else what is wrong.
std::string object_read_whole(FILE* f, long from, long to, const VYKExportObject* object, int set)
{
    const std::string what = "Beschreibung des Satzes " + std::to_string(set + 1);
    std::string bytes(size_t(to > from ? to - from : 0), '\0');
    std::fseek(f, from, SEEK_SET);
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    std::fseek(f, to, SEEK_SET);
    std::string written;
    if (FILE* w = std::tmpfile()) {
        if (vyk_export_object_write(w, object)) {
            std::rewind(w);
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, w)) > 0) written.append(buffer, got);
        }
        std::fclose(w);
    }
    const long first_line = ReadFault::line_of(f, from);
    const std::vector<Word> read = words_of(bytes, first_line), back = words_of(written, 1);
    const auto at = [&](const Word& r, const std::string& why) {
        return "ist in Zeile " + std::to_string(r.line) + " beschädigt (" + what + ": " + quoted_word(r.text) + " " +
               why + ")";
    };
    for (const Word& r : read) {
        if (r.in_text) continue;
        double v;
        bool tiny = false;
        const bool number = decimal_word(r.text, &v, &tiny);
        if (not_finite_word(r.text) || (number && !std::isfinite(v))) return at(r, "ist keine endliche Zahl");
        if (tiny) return at(r, number_too_small(std::numeric_limits<double>::denorm_min()));
        const char c = r.text[0];
        if ((std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.') && !number &&
            !hexadecimal_int(r.text))
            return at(r, "ist keine Zahl");
    }
    // A description that did not read whole is named by its word that does not fit its place.
    if (!object || (object->ops && !object->data)) {
        const std::string misplaced = misplaced_word(read, at);
        if (!misplaced.empty()) return misplaced;
    }
    if (!object)
        return "ist in Zeile " + std::to_string(ReadFault::line_of(f, to)) + " beschädigt (" + what + " nicht lesbar)";
    for (size_t i = 0; i < read.size(); ++i) {
        const Word& r = read[i];
        if (i >= back.size() || !words_agree(r.text, back[i].text))
            return at(r, "passt nicht zur Beschreibung eines Schnitts");
    }
    if (read.size() < back.size() || back.empty())
        return "ist in Zeile " + std::to_string(ReadFault::line_of(f, to)) + " beschädigt (" + what + " unvollständig)";
    return std::string();
}

} // namespace

void beamcut_table_free_rows(BeamCutTable* t)
{
    if (t->rows) {
        for (int i = 0; i < t->row_count; ++i) free_row(t->rows[i]);
        std::free(t->rows);
    }
    t->rows = nullptr;
    t->row_count = 0;
}

void beamcut_table_clear(BeamCutTable* t)
{
    beamcut_table_free_rows(t);
    free_headers(t);
    t->values_per_row = 0;
    t->valid = 0;
    t->set_count = 0;
}

int beamcut_table_read(BeamCutTable* t, FILE* f, int n, std::string* why)
{
    const CNumericScope c_numbers;
    const ReadFault fault{why};
    beamcut_table_clear(t);
    if (!f || n < 1 || n > BEAMCUT_MAX_SETS) return 0;
    const int first = std::fgetc(f);
    if (first == EOF) {
        fault.say("ist leer");
        return 0;
    }
    std::ungetc(first, f);
    // The tool writes code page 850 without a mark; an editor's UTF-8 mark would hide "MULTICUT".
    char mark[3] = {};
    const bool utf8_mark = std::fread(mark, 1, 3, f) == 3 && std::memcmp(mark, "\xEF\xBB\xBF", 3) == 0;
    std::rewind(f);
    if (utf8_mark) {
        fault.say("beginnt mit einer UTF-8-Kennung (Byte Order Mark), die das Werkzeug nicht schreibt");
        return 0;
    }
    // Bytes no text file of the tool holds: a C reader would end its text or line there.
    const std::string damaged = damaged_bytes(f);
    if (!damaged.empty()) {
        fault.say(damaged);
        return 0;
    }

    if (!find_keyword_line("MULTICUT", f, nullptr)) {
        fault.say("enthält keine Zeile \"MULTICUT\" (keine Ergebnisdatei des Werkzeugs oder beschädigt)");
        return 0;
    }
    int sets = 0;
    if (!read_int(f, "Anzahl der Sätze", &sets, fault)) return 0;
    t->set_count = sets;
    if (sets != n) {
        fault.set(f, std::to_string(sets) + " Sätze statt " + std::to_string(n));
        return 0;
    }
    for (int s = 0; s < n; ++s) {
        const long from = std::ftell(f);
        t->headers[s] = vyk_export_object_read(f);
        const std::string wrong = object_read_whole(f, from, std::ftell(f), t->headers[s], s);
        if (!wrong.empty()) {
            fault.say(wrong);
            beamcut_table_clear(t);
            return 0;
        }
    }
    // The rows follow the last set's description: anything between would be skipped unseen.
    int c = skip_blanks(f);
    if (c != EOF) std::ungetc(c, f);
    const long next = std::ftell(f);
    if (!find_keyword_line("RESULTS", f, nullptr)) {
        fault.say("enthält keine Zeile \"RESULTS\" (unvollständig oder beschädigt)");
        return 0;
    }
    const long results = std::ftell(f);
    std::fseek(f, next, SEEK_SET);
    char keyword[8] = {};
    const bool adjacent = std::fread(keyword, 1, 7, f) == 7 && std::memcmp(keyword, "RESULTS", 7) == 0;
    std::fseek(f, adjacent ? results : next, SEEK_SET);
    if (!adjacent) {
        fault.bad(f, "Zeile \"RESULTS\" nach der Beschreibung des Satzes " + std::to_string(n) + " erwartet");
        return 0;
    }
    long long total = 0;
    for (int s = 0; s < n; ++s) {
        int rows = 0;
        // A negative count would shift the rows of every later set.
        if (!read_int(f, "Anzahl der Zeilen des Satzes " + std::to_string(s + 1), &rows, fault)) return 0;
        if (rows < 0) {
            fault.bad(f, "Anzahl der Zeilen des Satzes " + std::to_string(s + 1) + " ist " + std::to_string(rows));
            return 0;
        }
        t->rows_per_set[s] = rows;
        total += rows;
    }
    const long counts_line = ReadFault::line_of(f, std::ftell(f));
    if (total <= 0) {
        fault.say("enthält keine Schnittgrößenkombination");
        return 0;
    }
    if (total > kMaxRows) {
        fault.set(f, "mehr als " + std::to_string(kMaxRows) + " Zeilen angegeben");
        return 0;
    }
    if (!read_rows(t, f, total, 6 * n, fault)) return 0;
    // The counts alone end the rows: a doubled or further row would be dropped unseen.
    c = skip_blanks(f);
    if (c != EOF) {
        std::ungetc(c, f);
        beamcut_table_clear(t);
        fault.bad(f, "mehr Zeilen als die " + std::to_string(total) + " Zeilen, die Zeile " + std::to_string(counts_line) +
                         " angibt");
        return 0;
    }
    return t->row_count;
}

void beamcut_tool_arguments(const std::string& program, const std::string& export_file, int a, int b, int c,
                            int d, int n, const char* const* labels, std::string* out, int* count)
{
    int k = 0;
    out[k++] = program;
    out[k++] = export_file;
    for (int v : {a, b, c, d}) out[k++] = std::to_string(v);
    if (n > 0 && n <= BEAMCUT_MAX_SETS) {
        out[k++] = std::to_string(n);
        for (int i = 0; i < n; ++i) out[k++] = labels && labels[i] ? labels[i] : "";
    }
    *count = k;
}

namespace {
std::string g_start_failure;
} // namespace

std::string beamcut_run_tool(const std::string& temp, const std::string& export_file, int a, int b, int c, int d,
                             int n, const char* const* labels)
{
    const char* exec = VYKGetEnv("EXEC");
    if (!exec) return {};
    const std::string program = path_join(exec, "Trobavex.exe");
    std::string args[kMaxArguments];
    int count = 0;
    beamcut_tool_arguments(program, export_file, a, b, c, d, n, labels, args, &count);
    const char* argv[kMaxArguments + 1];
    for (int i = 0; i < count; ++i) argv[i] = args[i].c_str();
    argv[count] = nullptr;

    // A result file of an earlier run must never pass for the answer of this one.
    const std::string result = path_join(temp, "Trobavex.res");
    std::remove(result.c_str());
    std::fflush(nullptr);
    g_start_failure.clear();
    if (VYKSpawnv(1, program.c_str(), argv) < 0) {
        g_start_failure = "Das Schnittgrößenwerkzeug\n" + program + "\nkann nicht gestartet werden (es fehlt oder ist "
                          "nicht ausführbar).";
        return result;
    }
    watch_tool_window(kToolTitle, kTitleLength, kWaitText, kWaitLength, kWaitOffset);
    return result;
}

std::string beamcut_start_failure() { return g_start_failure; }

int import_beamcut_multi_classic(SelectedComponent* component, int a, int b, int c, int d, int n,
                                 const char* const* labels)
{
    beamcut_table_free_rows(&table);
    table.valid = 0;
    if (n > BEAMCUT_MAX_SETS) {
        std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
        return 0;   // the per-set tables hold ten sets
    }
    FILE* f = run_for_component(component, a, b, c, d, n, labels);
    if (!f) return 0;
    const int rows = beamcut_table_read(&table, f, n);
    std::fclose(f);
    return rows;
}

int import_beamcut_multi(int a, int b, int c, int d, int n, const char* const* labels)
{
    return import_beamcut_multi_classic(nullptr, a, b, c, d, n, labels);
}

int beamcut_read_single(FILE* f)
{
    const CNumericScope c_numbers;
    beamcut_table_clear(&table);
    if (!f) return 0;
    int version = 0, rows = 0, per_row = 0;
    if (c_fscanf(f, " V:%d", &version) != 1) return 0;
    if (c_fscanf(f, "%d%d", &rows, &per_row) != 2 || rows <= 0 || per_row <= 0) return 0;
    if ((long long)rows * per_row > kMaxRows) return 0;
    if (!read_rows(&table, f, rows, per_row)) return 0;
    read_info_block(f);
    return table.row_count;
}

int import_beamcut_single_classic(SelectedComponent* component, int a, int b, int c, int d)
{
    beamcut_table_free_rows(&table);
    table.valid = 0;
    FILE* f = run_for_component(component, a, b, c, d, 0, nullptr);
    if (!f) return 0;
    const int rows = beamcut_read_single(f);
    std::fclose(f);
    return rows;
}

int import_beamcut_single(int a, int b, int c, int d) { return import_beamcut_single_classic(nullptr, a, b, c, d); }

int beamcut_result_values(int row, float* target)
{
    if (!valid_row(row)) return 0;
    const BeamCutRow& r = table.rows[row];
    if (r.values && target) std::memcpy(target, r.values, sizeof(float) * size_t(table.values_per_row));
    return 1;
}

int beamcut_result_accidental(int row) { return valid_row(row) ? table.rows[row].accidental : 0; }
double beamcut_result_kmod(int row) { return valid_row(row) ? double(table.rows[row].kmod) : 0.0; }
const char* beamcut_result_text(int row) { return text_slot(row, 0); }
const char* beamcut_result_text_2(int row) { return text_slot(row, 1); }
const char* beamcut_result_text_3(int row) { return text_slot(row, 2); }
const char* beamcut_result_text_4(int row) { return text_slot(row, 3); }
const char* beamcut_result_text_5(int row) { return text_slot(row, 4); }
const char* beamcut_result_text_6(int row) { return text_slot(row, 5); }
const char* beamcut_result_text_7(int row) { return text_slot(row, 6); }

VYKExportObject* beamcut_set_object(int set)
{
    if (table.valid != 1 || set < 0 || set >= table.set_count || set >= BEAMCUT_MAX_HEADERS) return nullptr;
    return table.headers[set];
}

int beamcut_set_rows(int set)
{
    if (table.valid != 1 || set < 0 || set >= table.set_count || set >= BEAMCUT_MAX_SETS) return 0;
    return table.rows_per_set[set];
}

const char* beamcut_last_component_stem(void) { return last_used ? last_used->path_stem : nullptr; }
void beamcut_results_free(void) { beamcut_table_free_rows(&table); }
void beamcut_import_clear(void) { beamcut_table_clear(&table); }
void beamcut_forget_component(void) { last_used = nullptr; }
