#include "national_annex/nad_set_files.h"

#include "environment/param_list.h"
#include "environment/text_block.h"
#include "national_annex/nad_paths.h"
#include "platform/os/paths.h"
#include "national_annex/nad_switches.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include "platform/os/c_numeric.h"
#include "platform/env/vyk_message.h"
#include "national_annex/nad_ec5_block.h"
#include "national_annex/nad_numio.h"
#include "national_annex/nad_plausible.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/regular_file.h"
#include <cstdio>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <set>
#include <cctype>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int nad_write_file_atomic(const char* path, void (*writer)(FILE*, const void*), const void* context)
{
    if (!path || !writer) return 0;
    return save_file_atomically(path, [writer, context](FILE* f) {
        writer(f, context);
        return true;
    }) ? 1 : 0;
}

void nad_write_set(FILE* file, const NadSet* set)
{
    const CNumericScope c_numbers;
    if (!file || !set) return;
    c_fprintf(file, "NAD/Version 1\n\n");
    c_fprintf(file, " %d \xAE%s\xAF %d\n", set->flag_index, set->set_name, set->country);
    c_fprintf(file, "\n\n#EC0\n");
    nad_ec0_write(file, &set->ec0);
    c_fprintf(file, "\n\n#EC2\n");
    nad_ec2_write(file, &set->ec2);
    c_fprintf(file, "\n\n#EC3\n");
    nad_ec3_write(file, &set->ec3);
    c_fprintf(file, "\n\n#EC5\n");
    nad_ec5_write(file, &set->ec5);
    c_fprintf(file, "\n\n#EC6\n");
    nad_ec6_write(file, &set->ec6);
    c_fprintf(file, "\n\n#EC9\n");
    nad_ec9_write(file, &set->ec9);
}

namespace {

// set_name holds every name the file format can (99 characters).
void copy_set_name(char (&dst)[NAD_SET_NAME_SIZE], const char* src)
{
    size_t n = strnlen(src, sizeof dst - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

// The line of a file offset, counted from 1; `before` takes the byte before it (the last line
// where the file ends behind its last line end).
int line_at(FILE* file, long offset, bool before)
{
    const long saved = ftell(file);
    if (before && offset > 0) --offset;
    rewind(file);
    int line = 1;
    for (long i = 0; i < offset; ++i) {
        const int c = fgetc(file);
        if (c == EOF) break;
        if (c == '\n') ++line;
    }
    fseek(file, saved, SEEK_SET);
    return line;
}

bool at_end_of_file(FILE* file, long offset)
{
    const long saved = ftell(file);
    fseek(file, offset, SEEK_SET);
    const bool end = fgetc(file) == EOF;
    fseek(file, saved, SEEK_SET);
    return end;
}

// What the number reader met in a part of the file (the header or a block), in German with its
// line; empty when it read all it needed. `sections_missing` is a block reader's own failure.
std::string reading_fault(FILE* file, const std::string& part, bool sections_missing)
{
    if (nadio::any_fault()) {
        const long at = nadio::fault_offset();
        if (nadio::value_missing()) {
            if (at_end_of_file(file, at))
                return part + ": die Datei endet in Zeile " + std::to_string(line_at(file, at, true)) +
                       " vor dem letzten Wert (die Datei ist abgeschnitten).";
            return part + ": es fehlen Werte; in Zeile " + std::to_string(line_at(file, at, false)) +
                   " beginnt schon der n\204chste Block.";
        }
        const std::string where = part + ", Zeile " + std::to_string(line_at(file, at, true)) + ": ";
        if (!nadio::bad_count().empty()) return where + nadio::bad_count() + ".";
        const std::string& word = nadio::bad_number();
        if (nadio::bad_nul()) return where + "Nach \"" + word + "\" steht ein Nullzeichen (die Datei ist besch\204digt).";
        // "1e-400", "1e400": the set files write numbers without an exponent, whatever their size.
        const size_t e = word.find_first_of("eE");
        const bool exponent = e != std::string::npos && e > 0 && std::isdigit(static_cast<unsigned char>(word[e - 1]));
        return where + "Der Wert \"" + word + "\" ist keine " +
               (nadio::bad_wants_whole() ? "ganze Zahl." : exponent ? "Dezimalzahl ohne Exponent." : "Dezimalzahl.");
    }
    if (sections_missing) return part + ": ein Abschnitt des Blocks fehlt oder ist unvollst\204ndig.";
    return std::string();
}

// A file cut inside its last number still reads as numbers: only its missing line end tells.
std::string missing_final_line_end(FILE* file)
{
    const long saved = ftell(file);
    std::string fault;
    if (fseek(file, -1, SEEK_END) == 0 && fgetc(file) != '\n') {
        fseek(file, 0, SEEK_END);
        fault = "die Datei endet in Zeile " + std::to_string(line_at(file, ftell(file), true)) +
                " ohne Zeilenende nach dem letzten Wert (die Datei ist abgeschnitten).";
    }
    fseek(file, saved, SEEK_SET);
    return fault;
}

// The keyword lines of a set file's blocks, in the order they are read.
const char* const kBlockKeywords[] = {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"};

// The whole file, read in one go; the position is left where it was.
std::string file_bytes(FILE* file)
{
    const long saved = ftell(file);
    rewind(file);
    std::string bytes;
    char chunk[65536];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
    fseek(file, saved, SEEK_SET);
    return bytes;
}

// Two blocks of one kind: the reader would take the first, whichever was meant. One pass over the
// file for every keyword, so that a set costs a single read however many blocks it holds.
std::string repeated_block(FILE* file)
{
    constexpr size_t N = std::size(kBlockKeywords);
    const std::string bytes = file_bytes(file);
    std::vector<int> lines[N];
    int number = 1;
    for (size_t start = 0; start <= bytes.size(); ++number) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        for (size_t k = 0; k < N; ++k)
            if (bytes.compare(start, strlen(kBlockKeywords[k]), kBlockKeywords[k]) == 0) lines[k].push_back(number);
        start = end + 1;
    }
    for (size_t k = 0; k < N; ++k)
        if (lines[k].size() >= 2)
            return std::string("Block ") + kBlockKeywords[k] + " steht zweimal in der Datei (Zeilen " +
                   std::to_string(lines[k][0]) + " und " + std::to_string(lines[k][1]) + ").";
    return std::string();
}

// After the header or a block only empty lines may stand before the next block's keyword line or
// the end of the file: an extra value, or a line no reader knows, would be skipped unseen. Empty
// when so, else the line named as the doubled block is.
std::string stray_line_after(FILE* file, const std::string& part)
{
    const long saved = ftell(file);
    int c;
    bool new_line = false;
    do {
        c = fgetc(file);
        new_line = new_line || c == '\n';
    } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    std::string fault;
    if (c != EOF) {
        const long at = ftell(file) - 1;
        std::string line;
        for (; c != EOF && c != '\n' && line.size() < 40; c = fgetc(file))
            if (c != '\r') line.push_back(c >= 0x20 && c < 0x7F ? char(c) : '?');
        bool keyword = false;
        for (const char* k : kBlockKeywords) keyword = keyword || line.compare(0, strlen(k), k) == 0;
        // Only a keyword on a line of its own starts the next block.
        if (!keyword || !new_line)
            fault = part + ", Zeile " + std::to_string(line_at(file, at, false)) + ": \"" + line +
                    "\" steht nach dem Ende " + (part == "Kopfzeile" ? "der Kopfzeile" : "des Blocks") +
                    " (\201berz\204hliger Wert oder unbekannte Zeile).";
    }
    fseek(file, saved, SEEK_SET);
    return fault;
}

// Reads the header and the blocks; the set's name (up to 99 characters) goes to `name` and
// set_name. `fault` (when given) receives the first thing that makes the file unusable: a block
// missing or cut, a count out of its bound, a word where a number belongs; empty when whole.
int read_set(FILE* file, NadSet* set, char* name, std::string* fault = nullptr)
{
    name[0] = '\0';
    int version = 0;
    if (!file || !set || c_fscanf(file, "NAD/Version %d", &version) != 1) return 0;
    std::string first_fault;
    nadio::clear_faults();
    bool header = nadio::rd_count(file, &set->flag_index, 0, nadio::kMaxFlagIndex, "Die Flaggennummer");
    header = header && read_guillemet_string(file, name) >= 1;
    copy_set_name(set->set_name, name);
    header = header && nadio::rd_count(file, &set->country, 0, nadio::kMaxCountry, "Der Landesindex");
    first_fault = reading_fault(file, "Kopfzeile", false);
    if (first_fault.empty() && !header) first_fault = "Kopfzeile: Flaggennummer, \256Name\257 und Landesindex fehlen.";
    // A stray line is named after a block that is missing or cut, which says more about a cut file.
    std::string stray = stray_line_after(file, "Kopfzeile");
    // The readers of the blocks, in the order of kBlockKeywords; non-zero when a section is missing.
    using BlockReader = int (*)(FILE*, NadSet*);
    static const BlockReader readers[] = {
        [](FILE* f, NadSet* s) { nad_ec0_read(f, &s->ec0, 1); return 0; },
        [](FILE* f, NadSet* s) { nad_ec2_read(f, &s->ec2); return 0; },
        [](FILE* f, NadSet* s) { return nad_ec3_read(f, &s->ec3, 1); },
        [](FILE* f, NadSet* s) { nad_ec5_read(f, &s->ec5, 1); return 0; },
        [](FILE* f, NadSet* s) { nad_ec6_read(f, &s->ec6); return 0; },
        [](FILE* f, NadSet* s) { nad_ec9_read(f, &s->ec9); return 0; },
    };
    static_assert(std::size(readers) == std::size(kBlockKeywords), "one reader for each block");
    for (size_t k = 0; k < std::size(readers); ++k) {
        const std::string part = std::string("Block ") + kBlockKeywords[k];
        if (!find_keyword_line(kBlockKeywords[k], file, nullptr)) {
            if (first_fault.empty()) first_fault = part + " fehlt.";
            continue;
        }
        nadio::clear_faults();
        const int missing = readers[k](file, set);
        if (first_fault.empty()) first_fault = reading_fault(file, part, missing != 0);
        if (first_fault.empty() && stray.empty()) stray = stray_line_after(file, part);
    }
    nadio::clear_faults();
    if (first_fault.empty()) first_fault = stray;
    if (first_fault.empty()) first_fault = repeated_block(file);
    if (first_fault.empty()) first_fault = missing_final_line_end(file);
    if (fault) *fault = first_fault;
    return 1;
}

std::string user_set_path(const std::string& dram, int number)
{
    return path_join(dram, "NADS/" + std::to_string(number) + ".NAD");
}

void fall_back_to_standard(NadSet* set)
{
    set->flag_index = 19;
    set->user_set = 0;
    set->country = 0;
    copy_set_name(set->set_name, "EC-Standard");
    nad_ec0_set_defaults(&set->ec0);
    nad_ec2_set_defaults(&set->ec2);
    nad_ec3_set_defaults(&set->ec3);
    nad_ec5_set_defaults(&set->ec5);
    nad_ec6_set_defaults(&set->ec6);
    nad_ec9_set_defaults(&set->ec9);
}

std::string user_set_name(int number) { return std::to_string(number) + ".NAD"; }

// Why the last store of a user set failed (UTF-8); empty after one that succeeded.
std::string& last_store_failure()
{
    static std::string why;
    return why;
}

// What the user saving should know of the last store that succeeded (UTF-8); empty where nothing.
std::string& last_store_note()
{
    static std::string note;
    return note;
}

// Where the folder the set was written into (held as nads) is another user's: says so, in the words the start
// names it with; that user can replace or remove the file in it where the folder's mode lets its owner write
// and search it.
std::string note_on_owner(const FolderAt& nads)
{
    struct stat st;
    if (fstat(nads.fd(), &st) != 0 || st.st_uid == geteuid()) return std::string();
    const std::string owner = user_name(st.st_uid);
    const bool owner_writes = (st.st_mode & (S_IWUSR | S_IXUSR)) == (S_IWUSR | S_IXUSR);
    return "der Parametersatz steht im Ordner " + nads.path() + " (ein Ordner des Benutzers " + owner +
           "), nicht in einem Ordner dieses Benutzers" +
           (owner_writes ? "; der Benutzer " + owner + " kann ihn dort ersetzen oder löschen" : std::string());
}

} // namespace

int nad_read_set(FILE* file, NadSet* set)
{
    const CNumericScope c_numbers;
    char name[GUILLEMET_BUFFER_SIZE];
    return read_set(file, set, name);
}

namespace {

// The file by its absolute name, whatever the folder values hold.
std::string absolute_name(const std::string& path)
{
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string& last_refusal()
{
    static std::string why;
    return why;
}

// Each refused set file is named once per reason: activating the same set again says nothing new.
void report_refused_set(const std::string& path, const std::string& why)
{
    const std::string shown = absolute_name(path);
    last_refusal() = shown + ": " + why;
    static std::set<std::string> reported;
    if (!reported.insert(path + '\n' + why).second) return;
    Init_Message();
    Set_Message_Title("Nationaler Anhang");
    Set_Message_Symbol(3, 0, 0, 0);
    Fill_Message(("Der Parametersatz " + shown + " wird nicht verwendet:").c_str());
    Fill_Message(why.c_str());
    Fill_Message("Es gelten die EC-Standardparameter (alle Eurocodes).");
    Draw_Message();
}

} // namespace

int nad_load_set(int number, const char* stem, NadSet* set)
{
    const CNumericScope c_numbers;
    if (!set) return 0;
    last_refusal().clear();
    std::string path;
    if (number != 0) {
        std::string dram = nadpath::folder("DRAM");
        if (dram.empty()) return 0;
        path = user_set_path(dram, number);
    } else {
        std::string data = nadpath::folder("DATA");
        if (data.empty() || !stem) return 0;
        path = path_join(data, std::string("NAD/") + stem + ".NAD");
    }
    FILE* f = open_regular_file(path, file_bounds::kTable, "r");
    if (!f) {
        report_refused_set(path, "Die Datei kann nicht gelesen werden.");
        return 0;
    }
    // Our set files are plain code page 437; an editor's UTF-8 mark would hide the header.
    const bool utf8_mark = fgetc(f) == 0xEF && fgetc(f) == 0xBB && fgetc(f) == 0xBF;
    rewind(f);
    if (utf8_mark) {
        report_refused_set(path, "Die Datei beginnt mit einer UTF-8-Kennung (Byte Order Mark), die ein Parametersatz nicht hat.");
        fclose(f);
        return 0;
    }
    char name[GUILLEMET_BUFFER_SIZE];
    std::string refused;
    int result = read_set(f, set, name, &refused);
    if (result != 1) {
        // Nothing was read: the set keeps what it held.
        report_refused_set(path, "Die Datei ist kein lesbarer Parametersatz.");
        fclose(f);
        return 0;
    }
    if (refused.empty()) refused = nad_implausible_value(*set);
    if (!refused.empty()) {
        // Refused whole: no block of the file stays, the header included.
        fall_back_to_standard(set);
        report_refused_set(path, refused);
        result = 0;
    }
    if (result == 1) {
        set->user_set = number > 0 ? 1 : 0;
        nad_wusl_load_set(number, name, &set->std_params);
        nad_wusl_reset_set(&set->std_params, set->country);
        nad_ec2_set_country(&set->ec2, set->country);
        nad_ec3_set_country(&set->ec3, set->country);
        nad_ec5_set_country(&set->ec5, set->country);
        nad_ec6_set_country(&set->ec6, set->country);
        nad_ec9_set_country(&set->ec9, set->country);
    }
    fclose(f);
    return result;
}

const char* nad_last_load_refusal() { return last_refusal().c_str(); }

int nad_set_name_storable(const char* name)
{
    if (!name) return 0;
    const size_t n = strnlen(name, NAD_SET_NAME_SIZE);
    if (n == 0 || n >= size_t(NAD_SET_NAME_SIZE)) return 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == 0xAE || c == 0xAF || c == '\n' || c == '\r') return 0;
    }
    return 1;
}

int nad_store_user_set(int number, const NadSet* set)
{
    const CNumericScope c_numbers;
    last_store_note().clear();
    std::string dram = nadpath::folder("DRAM");
    if (dram.empty()) return 0;
    if (set && !nad_set_name_storable(set->set_name)) return 0;
    last_store_failure().clear();
    // DRAM may be a team's folder: the sets' folder in it is used only through what was opened, and only where
    // it is the sets' folder, not a folder of the user's that another user renamed to its name.
    const FolderAt dram_folder = FolderAt::named(dram);
    const FolderAt nads = FolderAt::at(dram_folder, "NADS", false);
    const std::string name = user_set_name(number);
    if (!nads.held()) {
        last_store_failure() = nads.refusal();
        // Missing on a volume mounted for another user: why it is missing, and stays so.
        struct stat st;
        if (nads.missing() && dram_folder.held() && volume_gives_folders_another_owner(dram_folder.fd()) &&
            fstat(dram_folder.fd(), &st) == 0)
            last_store_failure() += "; er kann dort nicht angelegt werden: auf diesem Datenträger gehört jeder Ordner, wie er "
                                    "eingehängt ist, dem Benutzer " + user_name(st.st_uid) + ", nicht diesem Benutzer";
        return 0;
    }
    last_store_failure() = nad_not_sets_folder(dram_folder, nads);
    if (!last_store_failure().empty()) return 0;
    // What killed saves of any set left there goes first, as at every start.
    nad_clear_killed_saves(nads);
    if (!set) return unlinkat(nads.fd(), name.c_str(), 0) == 0;
    if (save_file_at(nads, name, [set](FILE* f) {
            nad_write_set(f, set);
            return true;
        }, &last_store_failure())) {
        last_store_note() = note_on_owner(nads);
        return 1;
    }
    // An empty sets' folder can be replaced by another folder renamed onto its name: what was opened is gone.
    struct stat st;
    if (fstat(nads.fd(), &st) == 0 && st.st_nlink == 0) {
        const std::string now = what_stands_at(dram_folder.fd(), "NADS", dram_folder.path());
        last_store_failure() = "der Ordner " + nads.path() + " wurde beim Speichern ersetzt; an seinem Namen steht jetzt " +
                               (now.empty() ? std::string("nichts mehr") : now);
    }
    return 0;
}

const char* nad_last_store_failure() { return last_store_failure().c_str(); }

const char* nad_last_store_note() { return last_store_note().c_str(); }

void nad_ec2_load_deutschland(NadEc2Block* block)
{
    const CNumericScope c_numbers;
    if (!block) return;
    static bool loaded = false;
    static NadSet deutschland;
    if (!loaded) {
        loaded = true;
        nad_ec2_set_defaults(block);
        nad_ec0_set_defaults(&deutschland.ec0);
        nad_ec2_set_defaults(&deutschland.ec2);
        nad_ec3_set_defaults(&deutschland.ec3);
        nad_ec5_set_defaults(&deutschland.ec5);
        nad_ec6_set_defaults(&deutschland.ec6);
        nad_ec9_set_defaults(&deutschland.ec9);
        nad_load_set(0, "Deutschland", &deutschland);
    }
    nad_ec2_copy(block, &deutschland.ec2);
}

namespace {

// What a migration that failed promises: to be tried again at the next reading of the list, or, where
// something stands at the sets' folder's name, once nothing stands there any more; or nothing, where it
// cannot succeed as the volume is mounted.
enum class Repeat { next_reading, once_cleared, never };

// The migration's failure. What stood at the folder's name before is shown once per run (the migration is
// tried at every reading of the list); a failure of a migration that ran is shown each time.
void report_failed_migration(const std::string& old_file, const std::string& why, bool once, Repeat repeat,
                             const std::string& nads)
{
    static std::set<std::string> reported;
    if (!reported.insert(why).second && once) return;
    Init_Message();
    Set_Message_Title("Nationaler Anhang");
    Set_Message_Symbol(3, 0, 0, 0);
    Fill_Message(codepage::utf8_to_cp437("Die Parametersätze aus " + old_file + " wurden nicht übernommen:").c_str());
    Fill_Message(codepage::utf8_to_cp437(why + ".").c_str());
    if (repeat != Repeat::never)
        Fill_Message(codepage::utf8_to_cp437(
                         repeat == Repeat::next_reading
                             ? std::string("Sie wird wiederholt, wenn die Liste der Parametersätze das nächste Mal gelesen wird.")
                             : "Sie wird wiederholt, wenn die Liste der Parametersätze gelesen wird, nachdem an der Stelle von " +
                                   nads + " nichts mehr steht.")
                         .c_str());
    Draw_Message();
}

// The set files the migration makes of the old file's sets, in order: "<k>.NAD" and its text.
struct MigratedSet {
    std::string name, text;
};
std::vector<MigratedSet> sets_of_old_file(FILE* old)
{
    static NadSet record;   // large; one is enough for the whole run
    std::vector<MigratedSet> sets;
    char line[300];
    rewind(old);
    while (fgets(line, sizeof line, old)) {
        if (strncmp(line, "#NAD", 4) != 0) continue;
        int flag = 0;
        (void)c_fscanf(old, " %d", &flag);
        char name[GUILLEMET_BUFFER_SIZE];
        read_guillemet_string(old, name);
        memset(&record, 0, sizeof record);
        nad_ec0_set_defaults(&record.ec0);
        nad_ec6_set_defaults(&record.ec6);
        nad_ec9_set_defaults(&record.ec9);
        nad_ec2_read(old, &record.ec2);
        nad_ec3_read(old, &record.ec3, 0);
        nad_ec5_read(old, &record.ec5, 0);
        nad_ec0_read(old, &record.ec0, 0);
        record.flag_index = flag;
        record.country = 0;
        copy_set_name(record.set_name, name);
        char* text = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&text, &size);
        if (f) {
            nad_write_set(f, &record);
            fclose(f);
        }
        sets.push_back({user_set_name(int(sets.size()) + 1), text ? std::string(text, size) : std::string()});
        free(text);
    }
    return sets;
}

// A set file's header: its first three lines (version, flag index with name and country).
std::string header_of(const std::string& text)
{
    size_t end = 0;
    for (int line = 0; line < 3 && end != std::string::npos; ++line) end = text.find('\n', end ? end + 1 : 0);
    return text.substr(0, end == std::string::npos ? text.size() : end + 1);
}

// Empty where the folder held at DRAM/NADS holds the old file's sets: the record of the migration that put
// them there, or (the sets an older release took over, which wrote no record) set files 1 to n of this
// user's with the old file's sets' headers, for which the record is written now. Else what stands there
// instead, for the box.
std::string old_sets_missing_at(const FolderAt& dram, const FolderAt& nads, const std::vector<MigratedSet>& sets,
                                const std::string& old_bytes)
{
    if (nad_holds_migration_record(nads.fd(), old_bytes)) return std::string();
    const std::string at_nads = what_stands_at(dram.fd(), "NADS", dram.path());
    const std::string folder = "im Ordner " + nads.path() + (at_nads.empty() ? std::string() : " (" + at_nads + ")");
    for (const MigratedSet& set : sets) {
        struct stat st;
        if (fstatat(nads.fd(), set.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return folder + " fehlt " + set.name + "; dieses Programm hat die Parametersätze dort nicht hingelegt";
        const std::string there = what_stands_at(nads.fd(), set.name, nads.path());
        const int fd = openat(nads.fd(), set.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const std::string want = header_of(set.text);
        std::string head(want.size(), '\0');
        const ssize_t n = fd >= 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? read(fd, head.data(), head.size()) : -1;
        if (fd >= 0) close(fd);
        if (n != ssize_t(want.size()) || head != want)
            return folder + " steht an der Stelle von " + set.name + " " + there + ", nicht Satz " +
                   set.name.substr(0, set.name.find('.')) + " der alten Datei";
    }
    // The sets an older release took over (or none to take over): recorded now, as this program's migration does.
    const std::string record = nad_migration_record_text(old_bytes);
    const int fd = openat(nads.fd(), kNadMigrationRecord, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        (void)!write(fd, record.data(), record.size());
        close(fd);
    }
    return std::string();
}

// The old file whose sets this run put in place: its device, inode and change time (an inode is given again to
// a file made after one was removed) with the record of its bytes.
std::string& migrated_this_run()
{
    static std::string record;
    return record;
}

// The old file of sets as a migration reads it: its bytes, its sets and what tells it from another file.
struct OldSets {
    FILE* file = nullptr;   // null where there is none to take over
    std::string name;       // as a box names it
    std::string bytes;
    std::vector<MigratedSet> sets;
    std::string id;         // its device, inode and change time with the record of its bytes
};

OldSets read_old_sets(FILE* old, const std::string& old_name)
{
    OldSets o;
    o.file = old;
    o.name = absolute_name(old_name);
    if (!old) return o;
    o.bytes = file_bytes(old);
    o.sets = sets_of_old_file(old);
    struct stat st;
    if (fstat(fileno(old), &st) == 0)
        o.id = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
               std::to_string(st.st_ctim.tv_nsec) + " " + nad_migration_record_text(o.bytes);
    return o;
}

// Empty where the old file's sets stand at DRAM/NADS (or another program fills them in now); else what stands
// there instead, and *something_there whether anything does. A migration killed while it filled a folder it
// made there (where the volume cannot rename without replacing) is taken over: filled to the end.
std::string sets_missing(const FolderAt& dram, const OldSets& old, bool* something_there)
{
    const FolderAt nads = FolderAt::at(dram, "NADS", false);
    *something_there = nads.held() || faccessat(dram.fd(), "NADS", F_OK, AT_SYMLINK_NOFOLLOW) == 0;
    if (!nads.held()) return nads.refusal();
    std::vector<std::pair<std::string, std::string>> files;
    for (const MigratedSet& set : old.sets) files.emplace_back(set.name, set.text);
    if (old.file) files.emplace_back(kNadMigrationRecord, nad_migration_record_text(old.bytes));
    std::string why;
    const int fill = old.file ? nad_finish_killed_fill(nads, files, &why) : 0;
    if (fill == 2) return std::string();
    if (fill < 0) return why;
    const std::string not_sets = nad_not_sets_folder(dram, nads);
    if (!not_sets.empty()) return not_sets;
    return old.file ? old_sets_missing_at(dram, nads, old.sets, old.bytes) : std::string();
}

// Makes the old file's sets aside, the record last, and puts them at DRAM/NADS. False with the reason in *why
// (*obstacle: something stood at that name); what was not put in place is gone before it returns.
bool migrate_aside(const FolderAt& dram, const OldSets& old, const std::string& nads_path, std::string* why, bool* obstacle)
{
    NadSetsAside aside(dram);
    if (!aside.held()) {
        printf("Safeguard_Proper_Version: ERROR %d\n", 3);
        *why = aside.refusal();
        return false;
    }
    for (const MigratedSet& set : old.sets) {
        std::string failed;
        if (!aside.write(set.name, [&set](FILE* f) { fwrite(set.text.data(), 1, set.text.size(), f); }, &failed)) {
            *why = "die Datei " + set.name + " für den Ordner " + nads_path + " konnte nicht geschrieben werden: " + failed;
            return false;
        }
    }
    // The record last: only sets put in place whole are ever taken as the old file's.
    std::string failed;
    if (old.file && !aside.write(kNadMigrationRecord, [&old](FILE* f) {
            const std::string record = nad_migration_record_text(old.bytes);
            fwrite(record.data(), 1, record.size(), f);
        }, &failed)) {
        *why = "die Datei " + std::string(kNadMigrationRecord) + " für den Ordner " + nads_path +
               " konnte nicht geschrieben werden: " + failed;
        return false;
    }
    return aside.place(why, obstacle);
}

} // namespace

void nad_migrate_old_sets()
{
    const CNumericScope c_numbers;
    std::string dram = nadpath::folder("DRAM");
    if (dram.empty()) {
        printf("Safeguard_Proper_Version: ERROR %d\n", 1);
        return;
    }
    // DRAM may be a team's folder that others rename in: the sets are made aside, in a folder of the program's
    // own, and put at DRAM/NADS whole in one step that replaces nothing, with the record of the migration
    // last; until then the old file stays the one to take over. Where its sets are not at DRAM/NADS, every
    // start says so.
    const FolderAt dram_folder = FolderAt::named(dram);
    // A migration killed before it put its sets in place left them aside, wherever the sets stand now.
    nad_clear_killed_migrations(dram_folder);
    const std::string nads_path = dram_folder.path() + "/NADS";
    const std::string old_name = path_join(dram, "NADs-EC2.DEF");
    // Closed when the attempt has ended, its failure said included: a reader of the file sees the whole attempt.
    const std::unique_ptr<FILE, int (*)(FILE*)> old_held(open_regular_file(old_name, file_bounds::kTable, "r"), fclose);
    const OldSets old = read_old_sets(old_held.get(), old_name);
    if (!dram_folder.held()) {
        printf("Safeguard_Proper_Version: ERROR %d\n", 1);
        if (old.file) report_failed_migration(old.name, dram_folder.refusal(), true, Repeat::next_reading, nads_path);
        return;
    }
    bool there = false;
    const std::string missing = sets_missing(dram_folder, old, &there);
    // What killed saves of sets left in the sets' folder, only where it is that folder (a fill killed while its
    // mark was made is finished first: its mark's temporary tells it).
    {
        const FolderAt nads = FolderAt::at(dram_folder, "NADS", false);
        if (nads.held() && nad_not_sets_folder(dram_folder, nads).empty()) nad_clear_killed_saves(nads);
    }
    if (there) {
        // Where this run put the old file's sets there, another moved them since: said where a set is saved, not
        // as a migration that did not happen.
        if (missing.empty() || (!old.id.empty() && migrated_this_run() == old.id)) return;
        printf("Safeguard_Proper_Version: ERROR %d\n", 2);
        // Only where there are sets to take over is a user's work at stake.
        if (old.file) report_failed_migration(old.name, missing, true, Repeat::once_cleared, nads_path);
        return;
    }
    std::string why;
    bool obstacle = false;
    // What was not put in place is gone before a failure is said: a box that waits (or a program ended at it)
    // leaves nothing aside.
    if (migrate_aside(dram_folder, old, nads_path, &why, &obstacle)) {
        if (old.file) migrated_this_run() = old.id;
        return;
    }
    if (!old.file) return;
    // Another run of the program's may have put the same sets in place first: then they stand there whole.
    if (obstacle && sets_missing(dram_folder, old, &there).empty()) return;
    // On a volume mounted for another user no folder of hers can be made: said once per start, and no
    // repetition promised that cannot succeed there.
    if (volume_gives_folders_another_owner(dram_folder.fd())) {
        report_failed_migration(old.name, why, true, Repeat::never, nads_path);
        return;
    }
    report_failed_migration(old.name, why, false, obstacle ? Repeat::once_cleared : Repeat::next_reading, nads_path);
}
