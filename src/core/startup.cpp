#include "core/startup.h"
#include "core/position_files.h"
#include "core/print_calculation.h"
#include "platform/viewer/oli_viewer.h"
#include "environment/vyk_startup.h"
#include "platform/env/vyk_env.h"
#include "platform/env/vyk_help.h"
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"
#include "platform/os/codepage.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"
#include <QDir>
#include <QLibraryInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The characters of strict UTF-8 text, as code points; false for stray continuation bytes,
// overlong forms, surrogates or values past U+10FFFF.
bool utf8_code_points(const std::string& s, std::vector<unsigned>* out)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out->push_back(c);
            ++i;
            continue;
        }
        size_t more = 0;
        unsigned min = 0, cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1, min = 0x80, cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, min = 0x800, cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, min = 0x10000, cp = c & 0x07u;
        } else {
            return false;
        }
        if (s.size() - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out->push_back(cp);
        i += more + 1;
    }
    return true;
}

// Control characters and the marks that turn the direction of the text: a file name holding one
// shows another name than it has.
bool is_control(unsigned cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// The component id names every file of the position: it must stay a plain name in the working folder.
const char* component_id_problem(const std::string& id)
{
    const size_t kMaxCharacters = 15;
    if (id.empty()) return "ist leer";
    // The id forms file names that the print and the viewer hand on as text.
    std::vector<unsigned> characters;
    if (!utf8_code_points(id, &characters))
        return "enthält Bytes, die kein UTF-8 sind";
    if (characters.size() > kMaxCharacters) return "ist länger als 15 Zeichen";
    for (unsigned cp : characters)
        if (is_control(cp)) return "enthält ein Steuerzeichen";
    if (id.find('/') != std::string::npos || id.find('\\') != std::string::npos)
        return "enthält einen Pfadtrenner";
    if (id.find("..") != std::string::npos) return "enthält \"..\"";
    // The id starts the names handed to other programs, which would take it for an option.
    if (id[0] == '-') return "beginnt mit \"-\"";
    return nullptr;
}

// The file id: one or two decimal digits, nothing else (a sign, blanks, hex or exponent forms
// would name another position's files without a word).
bool file_number_of(const char* text, int* number)
{
    if (!text) return false;
    const size_t n = std::strlen(text);
    if (n < 1 || n > 2) return false;
    for (size_t i = 0; i < n; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    *number = std::atoi(text);
    return true;
}

void print_usage(const char* program)
{
    std::printf("usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n", program);
    std::fflush(stdout);
}

// The id as a message can show it: bytes that are no printable ASCII as \xNN.
std::string shown_id(const std::string& id)
{
    std::string out;
    for (unsigned char c : id) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(char(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// What a killed run left half saved: the temporary files of the files this program saves, and of
// the copies it saves beside them, in the folders it writes them to; the settings' working copies
// also in the temporary folders. Nothing else, however like it a name looks.
void remove_leftovers_of_killed_saves(const char* dram)
{
    std::vector<std::string> temp_folders = {QDir::tempPath().toLocal8Bit().toStdString()};
    if (const char* temp = VYKGetEnv("TEMP")) temp_folders.push_back(temp);
    remove_save_leftovers_of({inp_path, nad_path, ini_path, oli_path, oliview::pdf_path_for(oli_path),
                              view_plot_path(oli_path, component_id)});
    std::vector<std::string> settings = {ini_path};
    if (!fonts_path.empty()) settings.push_back(fonts_path);
    remove_save_leftovers_of(settings, temp_folders, true);
    // The user's national-annex sets, "<n>.NAD" in DRAM's NADS folder, which others may write: held open
    // without following another user's link at its name, and cleared through what was opened.
    if (!dram) return;
    const FolderAt nads = FolderAt::at(FolderAt::named(dram), "NADS", false);
    if (!nads.held()) return;
    // A set's save writes in a private folder of its own: a killed one leaves that folder (settings_copies).
    remove_save_leftovers_at(nads.fd(), [](const std::string& name) {
        const size_t dot = name.find('.');
        return dot > 0 && dot != std::string::npos && name.compare(dot, std::string::npos, ".NAD") == 0 &&
               name.find_first_not_of("0123456789") == dot;
    }, true);
}

// The environment's folders named relative to the folder the program was started in are made
// absolute once, against that folder, before the program enters the position's working folder;
// otherwise every later use would take them from the working folder. Empty, or why not.
std::string resolve_relative_folders()
{
    static const char* const kFolderKeys[] = {"DRAM", "DATA", "TEMP", "EXEC"};
    std::string start;
    for (const char* key : kFolderKeys) {
        const char* value = std::getenv(key);
        // Set but empty is not set: no folder of the environment is then the root or the working folder.
        if (value && !value[0]) {
            ::unsetenv(key);
            continue;
        }
        if (!value || value[0] == '/') continue;
        if (start.empty()) {
            char* here = ::getcwd(nullptr, 0);
            if (!here)
                return std::string("Der Ordner ") + key + " \"" + shown_id(value) +
                       "\" ist relativ angegeben, und der Ordner, in dem das Programm gestartet wurde, ist nicht "
                       "bekannt: " + system_error_reason(errno) + ".";
            start = here;
            std::free(here);
        }
        const std::string absolute = (start == "/" ? std::string() : start) + "/" + value;
        ::setenv(key, absolute.c_str(), 1);
    }
    return std::string();
}

// DRAM as opened at start, for the run.
FolderAt& held_dram()
{
    static FolderAt folder;
    return folder;
}

} // namespace

StartupResult startup_prepare(int argc, char** argv)
{
    // A save past the file-size limit then fails like one on a full disk instead of ending the program.
    ignore_file_size_signal();
    const char* program = argc > 0 && argv[0] ? argv[0] : "tavo52";
    const std::string relative = resolve_relative_folders();
    if (!relative.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, relative.c_str());
        return {false, 2, QString::fromStdString(relative), {}, {}};
    }
    vyk_startup();

    if (argc < 5) {
        print_usage(program);
        return {false, 2, {}, {}, {}};
    }
    const std::string id = argv[1];
    if (const char* why = component_id_problem(id)) {
        std::fprintf(stderr, "%s: Bauteilkennung \"%s\" %s\n", program, shown_id(id).c_str(), why);
        if (std::strcmp(why, "enthält Bytes, die kein UTF-8 sind") == 0) print_usage(program);
        return {false, 2, {}, {}, {}};
    }
    int number = 0;
    if (!file_number_of(argv[3], &number)) {
        std::fprintf(stderr, "%s: File-Id \"%s\" ist keine ein- oder zweistellige Zahl\n", program,
                     shown_id(argv[3] ? argv[3] : "").c_str());
        print_usage(program);
        return {false, 2, {}, {}, {}};
    }
    // The position's files would be those of the folder the program was started in: none is read,
    // saved or printed, nothing is cleaned up.
    const std::string cwd_problem = vyk_working_folder_problem();
    if (!cwd_problem.empty()) {
        const char* folder = VYKGetEnv("_VYK_CWD_");
        const QString message = working_folder_message(folder ? folder : "", cwd_problem);
        QString line = message;
        line.replace(QStringLiteral("\n\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(stderr, "%s: %s\n", program, line.toUtf8().constData());
        return {false, 2, message, {}, {}};
    }
    component_id = id;
    file_id = number;

    const char* privat = CurOb_Privat_Datapath();
    const std::string privat_bytes = privat ? privat : "";
    const std::string privat_latin1 = codepage::utf8_to_latin1(privat_bytes);

    const char* dram = VYKGetEnv("DRAM");
    // The folders are handed over in Latin-1. A name that does not come back the same (bytes that are
    // no UTF-8, characters beyond Latin-1) is not handed over: the folder stays the one DATA names, as bytes.
    if (codepage::latin1_to_utf8(privat_latin1) == privat_bytes) {
        Set_CurOb_Privat_Datapath(privat_latin1.c_str());
        Set_VYK_Data_Path(privat_latin1.c_str());
    }

    position_title = read_position_title(position_file_name(component_id, file_id, "txt"));

    name_position_files(component_id, file_id, dram);

    remove_leftovers_of_killed_saves(dram);
    const QString notice = fonts_refusal_notice();
    if (!notice.isEmpty()) {
        QString line = notice;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(stderr, "%s: %s\n", program, line.toUtf8().constData());
    }
    // What a killed run left that cannot be told from a file of hers: named once, here, never removed.
    QString leftovers;
    for (const std::string& left : name_killed_leftovers()) {
        std::fprintf(stderr, "%s: %s\n", program, left.c_str());
        leftovers += (leftovers.isEmpty() ? QString() : QStringLiteral("\n\n")) + QString::fromStdString(left);
    }

    Init_Helpview(CurOb_Privat_Datapath(), "K7_TAVO52.HLP");
    return {true, 0, {}, notice, leftovers};
}

void name_position_files(const std::string& id, int number, const char* dram)
{
    inp_path = position_file_name(id, number, "inp");
    oli_path = position_file_name(id, number, "oli");
    ini_path = position_file_name(id, number, "ini");
    nad_path = position_file_name(id, number, "nad");
    FolderAt& held = held_dram();
    if (held.held()) show_held_folder_as(held.through(), std::string());
    held = FolderAt();
    fonts_refusal.clear();
    // Without DRAM the shared fonts file stays in the working folder.
    fonts_path = "tavo52_fonts";
    if (!dram || !*dram) return;
    // Judged once for all it holds: a later swap of a folder on the way leads no save elsewhere.
    held = FolderAt::named(dram);
    if (!held.held()) {
        fonts_path.clear();
        fonts_refusal = held.refusal();
        return;
    }
    show_held_folder_as(held.through(), held.path());
    fonts_path = held.through() + "/tavo52_fonts";
}

QString fonts_refusal_notice()
{
    if (fonts_refusal.empty()) return QString();
    return QStringLiteral("Die Schriften und Farben in %1 werden in diesem Lauf weder gelesen noch gespeichert: %2.\n"
                          "Es gelten die voreingestellten Schriften und Farben.")
        .arg(QString::fromLocal8Bit((held_dram().path() + "/tavo52_fonts").c_str()),
             QString::fromStdString(fonts_refusal));
}

QString working_folder_message(const std::string& folder, const std::string& reason)
{
    // A name past this many characters says no more to the reader than its start and its end.
    const int kShownCharacters = 240;
    QString name = QString::fromLocal8Bit(folder.c_str());
    if (name.size() > kShownCharacters)
        name = name.left(kShownCharacters / 2) + QStringLiteral(" … ") + name.right(kShownCharacters / 2);
    return QStringLiteral("Der Arbeitsordner der Position (_VYK_CWD_)\n%1\nkann nicht betreten werden: %2.\n\n"
                          "Die Position wird nicht geöffnet: keine Datei wird gelesen, gespeichert oder gedruckt.")
        .arg(name, QString::fromStdString(reason));
}

QString translations_folder(const QString& qt_plugin_path)
{
    if (!qt_plugin_path.isEmpty()) {
        const QString folder = qt_plugin_path + QStringLiteral("/translations");
        if (QDir(folder).exists()) return folder;
    }
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}
