#include "platform/env/ini_screen.h"
#include "platform/os/killed_markings.h"

#include "platform/env/qt_message_box.h"
#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <memory>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

namespace {

// The screen must cut the file into the same lines and values QSettings does, or a hidden
// value would slip through; the steps below follow QSettings's INI reader rule for rule.

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_special(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

struct IniLine {
    int start = 0;
    int length = 0;
    int equals = -1;   // the first '=' outside quotes, -1 without one
};

// The next line from pos: quotes and a backslash carry a line over a line end, a semicolon
// outside quotes ends it, and one that opens a line makes the rest of that line a comment.
// False at the end of the data.
bool next_line(const QByteArray& data, int& pos, IniLine& line)
{
    const int n = data.size();
    bool quoted = false;
    line.equals = -1;
    int start = pos;
    while (start < n && is_space(data[start])) ++start;
    int i = start;
    while (i < n) {
        while (i < n && !is_special(data[i])) ++i;
        if (i == n) break;
        const char ch = data[i++];
        if (ch == '=') {
            if (!quoted && line.equals < 0) line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < n) {
                const char escaped = data[i++];
                if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n'))) ++i;
            }
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (i == start + 1) {   // ';' opening the line
            while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
            while (i < n && is_space(data[i])) ++i;
            start = i;
        } else if (!quoted) {          // ';' ending it
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

char simple_escape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': case '?': case '\'': case '\\': return c;
    default: return 0;
    }
}

// The text of a value [from, to) as QSettings unescapes it: one item, or the items of a list
// where unquoted commas split it. A numeric escape keeps the low 16 bits of its value.
QStringList value_items(const QByteArray& s, int from, int to, QTextCodec* codec)
{
    QStringList items;
    QString current;
    bool is_list = false, in_quotes = false, quoted = false, cut_short = false;
    int i = from;
    auto skip_spaces = [&] {
        while (i < to && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    // Unquoted trailing blanks go, except escaped ones (those before chop_limit).
    auto chop = [&](int chop_limit) {
        int k = current.size();
        while (k > chop_limit && (current[k - 1] == QLatin1Char(' ') || current[k - 1] == QLatin1Char('\t'))) --k;
        current.truncate(k);
    };
    skip_spaces();
    int chop_limit = 0;
    while (i < to && !cut_short) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= to) {
                cut_short = true;
                break;
            }
            const char e = s[i++];
            if (const char plain = simple_escape(e)) {
                current += QLatin1Char(plain);
            } else if ((e == 'x' && i < to && is_hex(s[i])) || (e >= '0' && e <= '7')) {
                const bool hex = e == 'x';
                uint32_t value = hex ? 0 : uint32_t(e - '0');
                while (i < to && (hex ? is_hex(s[i]) : (s[i] >= '0' && s[i] <= '7'))) {
                    value = hex ? (value << 4) + uint32_t(hex_value(s[i])) : (value << 3) + uint32_t(s[i] - '0');
                    ++i;
                }
                current += QChar(ushort(value & 0xffff));
                if (i >= to) cut_short = true;
            } else if (e == 'x') {
                if (i >= to) cut_short = true;   // "\x" at the end; before anything else it is dropped
            } else if ((e == '\n' || e == '\r') && i < to && (s[i] == '\n' || s[i] == '\r') && s[i] != e) {
                ++i;   // an escaped line end of two characters
            }
            chop_limit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            in_quotes = !in_quotes;
            if (!in_quotes) {
                skip_spaces();
                chop_limit = current.size();
            }
        } else if (c == ',' && !in_quotes) {
            if (!quoted) chop(chop_limit);
            if (!is_list) {
                is_list = true;
                items.clear();
            }
            items.append(current);
            current.clear();
            quoted = false;
            ++i;
            skip_spaces();
            chop_limit = 0;
        } else {
            int j = i + 1;
            while (j < to && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
            current += codec ? codec->toUnicode(s.constData() + i, j - i) : QString::fromLatin1(s.constData() + i, j - i);
            i = j;
        }
    }
    if (!cut_short && !quoted) chop(chop_limit);
    items.append(current);
    return items;
}

uint32_t big_endian_32(const QByteArray& p, int at)
{
    return uint32_t(uint8_t(p[at])) << 24 | uint32_t(uint8_t(p[at + 1])) << 16 | uint32_t(uint8_t(p[at + 2])) << 8 |
           uint32_t(uint8_t(p[at + 3]));
}

// The stream forms, at the stream version QSettings reads "@Variant(" with (Qt 4.0), of the
// two kinds of object we store: a type id, then for a colour its kind (no larger than the
// extended-RGB kind, 5) and five 16-bit components; for a font its family (a string of
// UTF-16 bytes or 0xffffffff for none), point size (double), pixel size (32 bits) and five
// bytes of hints, character set, weight and flags. Both have no count to trust but the family's
// length, which must match the bytes there are.
bool safe_payload(const QByteArray& p)
{
    const int kTypeId = 4, kColor = 1 + 5 * 2, kFontTail = 8 + 4 + 5;
    if (p.size() < kTypeId) return false;
    const uint32_t type = big_endian_32(p, 0);
    if (type == QMetaType::QColor) return p.size() == kTypeId + kColor && p[kTypeId] >= 0 && p[kTypeId] <= 5;
    if (type != QMetaType::QFont || p.size() < kTypeId + 4) return false;
    const uint32_t bytes = big_endian_32(p, kTypeId);
    const uint64_t family = bytes == 0xffffffffu ? 0 : bytes;
    return family % 2 == 0 && uint64_t(p.size()) == kTypeId + 4 + family + kFontTail;
}

// Only a whole value in a marker's parentheses is read as an object; other text is a string.
bool item_is_safe(const QString& item)
{
    const QLatin1String variant("@Variant("), date_time("@DateTime(");
    if (!item.endsWith(QLatin1Char(')'))) return true;
    if (item.startsWith(date_time)) return false;   // we store no dates
    if (!item.startsWith(variant)) return true;
    return safe_payload(item.mid(variant.size(), item.size() - variant.size() - 1).toLatin1());
}

// The file's bytes; a missing file has none. False when it is there but cannot be read, is no
// regular file or is larger than a settings file can be, with the reason in *refused.
bool file_bytes(const std::string& file, QByteArray& bytes, std::string* refused = nullptr, FileIdentity* opened = nullptr)
{
    bytes.clear();
    std::string read;
    FileRefusal why;
    if (!read_regular_file(file, file_bounds::kSettings, read, &why, opened)) {
        if (why.missing) return true;
        if (refused) *refused = why.reason;
        return false;
    }
    bytes = QByteArray::fromStdString(read);
    return true;
}

// The file's name from the root, as bytes: the working folder's name need not be text.
std::string absolute(const std::string& file)
{
    if (!file.empty() && file[0] == '/') return file;
    char* here = ::getcwd(nullptr, 0);
    if (!here) return file;
    std::string name = here;
    std::free(here);
    return (name == "/" ? std::string() : name) + "/" + file;
}

// Whether the file being read is the environment's, which this program reads and never writes.
bool g_reading_environment_file = false;

// Why this user's save cannot replace the settings file, as the save itself would say it; empty where it can.
std::string replace_refused(const std::string& file)
{
    const std::string why = replace_refusal_reason(file);
    if (!why.empty()) return why;
    const std::string target = absolute(save_target_of(file));
    const size_t slash = target.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : target.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "dieser Benutzer darf im Ordner " + absolute_path(folder) + " nicht schreiben";
    return std::string();
}

// What becomes of a file read with damaged lines left out: the rewrite is promised only where a save of
// this user's can make it; *rewritten says whether it was.
QString what_becomes_of(const std::string& file, bool* rewritten)
{
    *rewritten = false;
    if (g_reading_environment_file) return QStringLiteral("dieses Programm liest die Datei nur und schreibt sie nicht.");
    const std::string refused = replace_refused(file);
    if (!refused.empty())
        return QStringLiteral("die Datei selbst bleibt, wie sie ist, denn dieser Benutzer kann sie nicht ersetzen: %1.")
            .arg(QString::fromStdString(refused));
    *rewritten = true;
    return QStringLiteral("die Datei wird beim nächsten Speichern vollständig neu geschrieben.");
}

// Tells the user once per file and run that damaged lines were left out, and what becomes of the file.
void report_left_out(const std::string& file, int left_out, const QStringList& which, const QString& becomes)
{
    static std::set<std::string> told;
    const std::string absolute_name = absolute(file);
    if (left_out <= 0 || told.count(absolute_name)) return;
    told.insert(absolute_name);
    // Named as the user knows it, also where it is reached through a folder held open.
    const QString name = QFile::decodeName(absolute_path(absolute_name).c_str());
    // A file of thousands of damaged lines would make a box no screen can show: the first ones stand for them.
    const int kShownLines = 20;
    QStringList shown = which.mid(0, kShownLines);
    if (which.size() > kShownLines) shown << QStringLiteral("…");
    qt_message_box(QMessageBox::Warning, QStringLiteral("Einstellungen"),
                   QStringLiteral("Die Einstellungsdatei\n%1\nenthält %2 beschädigte Zeile(n):\n%3\nSie werden "
                                  "ausgelassen; %4")
                       .arg(name)
                       .arg(left_out)
                       .arg(shown.join(QLatin1Char('\n')))
                       .arg(becomes));
}

// Settings files read in this run with damaged lines left out, until a save writes them anew (absolute names).
std::set<std::string>& damaged_files()
{
    static std::set<std::string> files;
    return files;
}

// Settings files that exist but could not be read in this run (absolute names).
std::set<std::string>& unread_files()
{
    static std::set<std::string> files;
    return files;
}

// Of those, the ones whose working copy could not be written: the file itself was not at fault.
std::set<std::string>& unread_for_room()
{
    static std::set<std::string> files;
    return files;
}

// The German reason for the error a file operation on the settings file left in errno. A missing
// file is not a missing folder: what is missing is looked at.
std::string reason_from_errno(int error, const char* otherwise, const std::string& file)
{
    if (error == ENOENT) return missing_folder_reason(file);
    if (error == EACCES || error == EPERM) return denied_reason(file, error);
    if (error == ENOSPC) return no_space_reason(file);
    return error == EDQUOT || error == EROFS || error == EFBIG || error == EIO ? save_failure_reason(error)
                                                                                                 : std::string(otherwise);
}

// QSettings does not always say why it failed; a folder with less room than a settings file
// needs is the likely reason.
bool nearly_full(const QString& file)
{
    const unsigned long long kRoomForSettings = 64 * 1024;
    struct statvfs s;
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    return ::statvfs(folder.constData(), &s) == 0 && (unsigned long long)s.f_bavail * s.f_bsize < kRoomForSettings;
}

// A folder of this run's own for the settings' working copy: made 0700 in a folder held open, so
// that no other user can put anything at a name in it, and named to QSettings through its
// descriptor (/proc/self/fd), so that nobody can swap the folder itself for another under its name.
// QSettings opens, locks and replaces its file by name; in here those names reach no one else's file.
class PrivateFolder {
public:
    PrivateFolder() = default;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder()
    {
        if (fd_ >= 0) {
            // Only the names written here: the copy, and the lock and working file QSettings makes beside it
            // ("<copy>.lock", "<copy>.XXXXXX"); each a regular file of this user's. Nobody else can put
            // anything in this folder, which was found as made.
            const std::vector<std::string> names = names_in_folder(fd_);
            for (const std::string& n : names) {
                struct stat st;
                if (!copy_.empty() && n.compare(0, copy_.size(), copy_) == 0 && written_beside_copy(n.substr(copy_.size())) &&
                    ::fstatat(fd_, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                    ::unlinkat(fd_, n.c_str(), 0);
            }
            // Only the folder made here goes, under its name or the one someone renamed it to beside it,
            // not whatever another user renamed to its name.
            struct stat mine;
            // Its mark goes before it: killed between, it is left as if killed before its mark, and named.
            if (note_.empty()) note_ = note_private_folder_at(parent_, name_);
            if (::fstat(fd_, &mine) == 0) remove_own_entry_at(parent_, name_, mine);
            ::close(fd_);
        }
        drop_leftover_note(note_);
        if (parent_ >= 0) ::close(parent_);
    }

    // Makes the folder "<stem>.save-<pid>-XXXXXX" in folder. 0, or the error; kNotPrivate where the
    // volume lets others write in it whatever mode it is given, or gives it another owner (its owners and
    // modes come from how it is mounted).
    static constexpr int kNotPrivate = -1;
    // kTaken where another entry stood at the folder's name as soon as it was made, or a folder not as
    // made (another's, of another mode, or not empty: a folder of the user's own renamed there);
    // last_taken_by() then names it.
    static constexpr int kTaken = -2;
    // kUnread where the folder could not be opened for want of the right to read it (a drop folder, 1733).
    static constexpr int kUnread = -3;
    // kLinkRefused where a link on the way to the folder could have been put there by another user (judged
    // where judge_links: the temporary folder); last_taken_by() then names it.
    static constexpr int kLinkRefused = -4;
    int make(const std::string& folder, const std::string& stem, bool judge_links = false)
    {
        if (judge_links) {
            // Held as judged: what another user puts on the way afterwards leads nowhere.
            const FolderAt named = FolderAt::named(folder);
            const std::string& why = named.refusal();
            if (!named.held() && why.rfind("der Verweis ", 0) == 0) {
                last_taken_by() = why;
                return kLinkRefused;
            }
            if (named.held()) parent_ = ::fcntl(named.fd(), F_DUPFD_CLOEXEC, 0);
        }
        if (parent_ < 0) parent_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent_ < 0 && errno == EACCES && ::access(folder.c_str(), R_OK) != 0 && ::access(folder.c_str(), X_OK) == 0)
            return kUnread;
        if (parent_ < 0) return errno ? errno : EIO;
        // A folder made there would be another user's, whom the volume gives every folder: none is made.
        if (volume_gives_folders_another_owner(parent_)) return kNotPrivate;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = stem + ".save-" + std::to_string(::getpid()) + "-" + random_letters();
            // Killed before its mark, it is an empty folder of hers that where others write may be one of hers
            // renamed there: noted, so that the next start names it.
            note_ = note_private_folder_at(parent_, name);
            const struct timespec since = moment_before_making();
            if (::mkdirat(parent_, name.c_str(), 0700) != 0) {
                drop_leftover_note(note_);
                note_.clear();
                if (errno == EEXIST) continue;
                return errno ? errno : EIO;
            }
            name_ = name;
            run_folder_made_hook(parent_, name.c_str());
            fd_ = ::openat(parent_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const std::string other = fd_ >= 0 ? not_as_made(fd_, parent_, 0700, true, &since) : std::string("fehlt");
            struct stat st;
            if (fd_ < 0 || !other.empty() || ::fstat(fd_, &st) != 0) {
                // Another user of the folder put something else at the name the moment it was made.
                const std::string there = what_stands_at(parent_, name, folder);
                last_taken_by() = there.empty() ? std::string("nichts mehr") : fd_ >= 0 ? there + ", der " + other : there;
                if (fd_ >= 0) ::close(fd_);
                fd_ = -1;
                // The folder made, renamed aside before it was opened, goes wherever it was renamed to.
                remove_folder_renamed_before_opened(parent_, name, 0700, since);
                return kTaken;
            }
            if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return kNotPrivate;
            run_folder_opened_hook(parent_, name.c_str());
            // Marked as the program's: a killed run's folder is cleared only where the mark stands.
            if (!mark_own_folder(fd_)) {
                const int error = errno ? errno : EIO;
                // Empty until its mark, it can be taken away or replaced by a folder renamed onto it: what
                // stands at its name now is named, as where that happened before it was opened.
                const std::string taken = error == ENOENT ? replaced_since(name, folder, st, since) : std::string();
                if (taken.empty()) return error;
                last_taken_by() = taken;
                return kTaken;
            }
            drop_leftover_note(note_);
            note_.clear();
            const std::string through = "/proc/self/fd/" + std::to_string(fd_);
            if (::access(through.c_str(), W_OK | X_OK) != 0) return errno ? errno : EIO;
            path_ = QString::fromStdString(through);
            return 0;
        }
        return EEXIST;
    }
    // What stood at the folder's name where the last make answered kTaken ("ein Ordner des Benutzers anna,
    // der nicht leer ist"), for the refusal.
    static std::string& last_taken_by()
    {
        static std::string taken;
        return taken;
    }

    // Writes bytes into a new file of the folder, made exclusively; its name for QSettings.
    bool write_copy(const QByteArray& bytes, QString* name, int* error)
    {
        const std::string file = "copy-" + random_letters() + ".ini";
        const int fd = ::openat(fd_, file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) copy_ = file;
        if (fd < 0) {
            *error = errno;
            return false;
        }
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0) {
                *error = n < 0 ? errno : ENOSPC;
                ::close(fd);
                return false;
            }
            done += n;
        }
        if (::close(fd) != 0) {
            *error = errno;
            return false;
        }
        *name = path_ + QLatin1Char('/') + QString::fromLatin1(file.c_str());
        return true;
    }

private:
    // What stands at name in the parent (folder) where the folder made there (made) no longer does: "nichts
    // mehr", or the thing and what makes it another folder; empty where it still stands there.
    std::string replaced_since(const std::string& name, const std::string& folder, const struct stat& made,
                               const struct timespec& since) const
    {
        struct stat now;
        if (::fstatat(parent_, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == made.st_dev &&
            now.st_ino == made.st_ino)
            return std::string();
        const std::string there = what_stands_at(parent_, name, folder);
        const int fd = ::openat(parent_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const std::string other = fd >= 0 ? not_as_made(fd, parent_, 0700, true, &since) : std::string();
        if (fd >= 0) ::close(fd);
        return there.empty() ? std::string("nichts mehr") : other.empty() ? there : there + ", der " + other;
    }

    // After the copy's name: nothing (the copy), QLockFile's ".lock", or QSaveFile's ".XXXXXX" (letters).
    static bool written_beside_copy(const std::string& tail)
    {
        if (tail.empty() || tail == ".lock") return true;
        if (tail.size() != 7 || tail[0] != '.') return false;
        for (size_t i = 1; i < tail.size(); ++i)
            if (!((tail[i] >= 'a' && tail[i] <= 'z') || (tail[i] >= 'A' && tail[i] <= 'Z'))) return false;
        return true;
    }

    int parent_ = -1;
    int fd_ = -1;
    std::string name_;
    std::string copy_;   // the copy's name in it, once written
    std::string note_;   // the note of it while a kill would leave it unmarked (note_private_folder_at)
    QString path_;
};

// A folder the working copy was tried in, as a refusal names it: the settings' own folder by its path, the
// temporary folder by the environment's name for it (TEMP) and its path, and where a link leads there.
struct CopyFolder {
    std::string path;
    std::string named;   // "der Ordner TEMP (/x/TEMP)"
    std::string in;      // "im Ordner TEMP (/x/TEMP)"
    std::string whom;    // "den Ordner TEMP (/x/TEMP)"
};

CopyFolder copy_folder(const std::string& folder, bool temporary)
{
    std::string bare = folder;
    if (temporary) {
        bare.clear();
        for (const char* key : {"TEMP", "TMPDIR"})
            if (const char* value = std::getenv(key); value && *value) {
                bare = std::string(key) + " (" + folder + ")";
                break;
            }
        struct stat st;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            const std::string to = ", ein Verweis auf " + link_chain_end(folder);
            bare = bare.empty() ? folder + " (" + to.substr(2) + ")" : bare.substr(0, bare.size() - 1) + to + ")";
        }
        if (bare.empty())
            return {folder, "der temporäre Ordner " + folder, "im temporären Ordner " + folder, "den temporären Ordner " + folder};
    }
    return {folder, "der Ordner " + bare, "im Ordner " + bare, "den Ordner " + bare};
}

// "(Eigentümer <user>, Rechte <mode>)" of the folder at path, followed where a link leads.
std::string folder_owner_and_mode(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string();
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
    return " (Eigentümer " + user_name(st.st_uid) + (user_has_account(st.st_uid) ? "" : " ohne Benutzerkonto") +
           ", Rechte " + mode + ")";
}

// Why a folder took no working copy (error from PrivateFolder::make or the copy's write; no_space, what
// was seen of a full volume while the copy's folder still stood; taken, what stood at the name of the folder
// made there for kTaken), said of that folder.
std::string copy_refusal(int error, const CopyFolder& f, const std::string& no_space, const std::string& taken)
{
    // On a volume mounted for another user: that this user may not write there, or that no folder made there
    // would be hers.
    if (error == PrivateFolder::kNotPrivate && ::faccessat(AT_FDCWD, f.path.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "dieser Benutzer darf " + f.in + " nicht schreiben" + folder_owner_and_mode(f.path);
    const int folder = ::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    const bool anothers = folder >= 0 && volume_gives_folders_another_owner(folder) && ::fstat(folder, &st) == 0;
    if (folder >= 0) ::close(folder);
    if (error == PrivateFolder::kNotPrivate && anothers)
        return "dieser Benutzer kann " + f.in + folder_owner_and_mode(f.path) + " keinen Ordner für sich anlegen: auf "
               "diesem Datenträger gehört jeder Ordner, wie er eingehängt ist, dem Benutzer " + user_name(st.st_uid);
    if (error == PrivateFolder::kNotPrivate) return f.named + " ist für andere Benutzer beschreibbar";
    if (error == PrivateFolder::kLinkRefused) return taken;
    if (error == PrivateFolder::kTaken)
        return "am Namen des Ordners, den dieses Programm " + f.in + " für sie angelegt hatte, stand gleich danach "
               "etwas anderes: " + taken;
    if (error == EACCES || error == EPERM || error == PrivateFolder::kUnread) {
        // Who may write there is asked of the folder itself, not of the settings' folder.
        if (::access(f.path.c_str(), W_OK | X_OK) != 0)
            return "dieser Benutzer darf " + f.in + " nicht schreiben" + folder_owner_and_mode(f.path);
        // Writing there is allowed, reading it not: the folder is opened to make the copy's folder in it.
        if (error == PrivateFolder::kUnread)
            return "dieser Benutzer darf " + f.whom + " nicht lesen" + folder_owner_and_mode(f.path);
        return "das System verweigerte das Schreiben " + f.in + ", obwohl dieser Benutzer dort schreiben darf";
    }
    if (error == ENOSPC) return f.in + ": " + no_space;
    return f.in + ": " + save_failure_reason(error);
}

// The temporary folder that took no working copy because it is not there or no folder: by the name the
// environment gives it, and what stands at its path.
std::string temp_folder_refusal(const std::string& folder, int error)
{
    std::string named = "der temporäre Ordner " + folder;
    for (const char* key : {"TEMP", "TMPDIR"})
        if (const char* value = std::getenv(key); value && *value) {
            named = std::string("der Ordner ") + key + " (" + folder + ")";
            break;
        }
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0) return named + " fehlt";
    if (S_ISLNK(st.st_mode)) return named + " ist ein Verweis, dessen Ziel fehlt oder kein Ordner ist: " + link_chain_end(folder);
    if (error == ENOTDIR && !S_ISDIR(st.st_mode)) {
        const char* what = S_ISREG(st.st_mode) ? "eine Datei" : S_ISFIFO(st.st_mode) ? "eine Pipe"
                           : S_ISSOCK(st.st_mode) ? "ein Socket" : "ein Gerät";
        return named + " ist kein Ordner: dort steht " + what + " des Benutzers " + user_name(st.st_uid);
    }
    // A folder on the way to it is missing or no folder.
    return named + ": " + save_failure_reason(error);
}

// A private copy of the screened settings, in a folder of its own (PrivateFolder): beside the file,
// named as a save's temporary file so that what a killed run leaves is removed by the next save; for
// a read where that folder takes no file (it may be full), and wherever the volume lets others write
// in every folder, in the temporary folder. False with the reason in *why.
bool make_copy(std::unique_ptr<PrivateFolder>& holder, QString& copy, const std::string& file, const QByteArray& screened,
               bool editing, std::string* why, std::string* copy_in)
{
    const std::string target = absolute(save_target_of(file));
    const size_t slash = target.rfind('/');
    const std::string stem = target.substr(slash + 1);
    // TEMP of the environment; the system's temporary folder only where TEMP is not set.
    const std::string folders[] = {slash == 0 ? "/" : target.substr(0, slash), temporary_folder()};
    int errors[2] = {0, 0};
    std::string no_space[2], taken[2];
    int tried = 0;
    for (const std::string& folder : folders) {
        holder = std::make_unique<PrivateFolder>();
        errno = 0;
        // The settings' own folder is the user's path as given; the way to TEMP is judged link by link.
        const int made = holder->make(folder, stem, tried == 1);
        int& error = errors[tried];
        if (made == 0 && holder->write_copy(screened, &copy, &error)) {
            // A refusal of the copy's later writes is said of the folder it lies in.
            *copy_in = tried == 0 ? std::string() : copy_folder(folder, true).in;
            return true;
        }
        if (made != 0) error = made;
        if (made == PrivateFolder::kTaken || made == PrivateFolder::kLinkRefused) taken[tried] = PrivateFolder::last_taken_by();
        // Asked while the folder made for the copy still holds its entry: its removal frees one.
        if (error == ENOSPC) no_space[tried] = no_space_reason(folder);
        ++tried;
        holder.reset();
        if (editing && made != PrivateFolder::kNotPrivate && made != PrivateFolder::kTaken && made != PrivateFolder::kUnread)
            break;
    }
    if (tried == 2) {
        // Each folder is named with what it refused: the temporary folder's refusal is not the settings' folder's.
        const bool temp_missing = errors[1] == ENOENT || errors[1] == ENOTDIR || errors[1] == ELOOP;
        *why = "keine Arbeitskopie möglich: " + copy_refusal(errors[0], copy_folder(folders[0], false), no_space[0], taken[0]) +
               ", und " +
               (temp_missing ? temp_folder_refusal(folders[1], errors[1])
                             : copy_refusal(errors[1], copy_folder(folders[1], true), no_space[1], taken[1]));
        return false;
    }
    // Only the settings' own folder was tried: the settings file's refusal is its refusal.
    const int error = errors[0];
    *why = error == ENOSPC ? no_space[0] : reason_from_errno(error, "keine Arbeitskopie möglich", file);
    if (error == PrivateFolder::kUnread)
        *why = "keine Arbeitskopie möglich: " + copy_refusal(error, copy_folder(folders[0], false), "", "");
    return false;
}

// True when the copy QSettings wrote holds every key it has, whole to its last line.
bool copy_is_complete(const QByteArray& bytes, const QSettings& settings)
{
    if (bytes.isEmpty() || !bytes.endsWith('\n')) return false;
    for (const QString& key : settings.allKeys()) {
        // Our files keep their keys in the general section, as plain words.
        if (key.contains(QLatin1Char('/'))) continue;
        const QByteArray line = key.toLatin1() + '=';
        if (!bytes.startsWith(line) && !bytes.contains('\n' + line)) return false;
    }
    return true;
}

// Runs use() with QSettings over a private, screened copy of the file, and where the copy lies outside the
// file's folder, how that folder is named ("im Ordner TEMP (…)"). False, with the reason in *why, when the
// file or a copy of it cannot be had.
bool with_screened_copy(const std::string& file, bool editing,
                        const std::function<bool(QSettings&, const QString&, const std::string&)>& use, std::string* why,
                        bool read_old = true, bool* utf8_mark = nullptr, bool* copy_failed = nullptr)
{
    QByteArray original;
    std::string refused;
    FileIdentity read;
    if (read_old && !file_bytes(file, original, &refused, &read)) {
        *why = editing ? "sie " + refused : refused;
        return false;
    }
    // A file cut inside its last line still reads as settings: only its missing line end tells.
    if (!original.isEmpty() && !original.endsWith('\n')) {
        refused = "ist abgeschnitten: Zeile " + std::to_string(original.count('\n') + 1) + " endet ohne Zeilenende";
        *why = editing ? "sie " + refused : refused;
        return false;
    }
    // The file read, as its descriptor showed it: not whatever another program renamed there since.
    if (read_old) note_file_read(file, read);
    else note_file_seen(file);
    int left_out = 0;
    QStringList which;
    QByteArray screened = screened_ini(original, &left_out, &which);
    bool rewritten = false;
    const QString becomes = left_out > 0 ? what_becomes_of(file, &rewritten) : QString();
    report_left_out(file, left_out, which, becomes);
    // Marked for the rewrite only where it was promised: a file this user cannot replace is not saved for it.
    if (rewritten) damaged_files().insert(absolute(file));
    // QSettings reads a file behind a UTF-8 mark but calls it damaged and drops the mark when it
    // writes: it reads the text without the mark as UTF-8, and the save puts the mark back.
    const QByteArray mark("\xef\xbb\xbf");
    const bool marked = screened.startsWith(mark);
    if (marked) screened.remove(0, mark.size());
    if (utf8_mark) *utf8_mark = marked;
    std::unique_ptr<PrivateFolder> holder;
    QString copy;
    std::string copy_in;
    if (!make_copy(holder, copy, file, screened, editing, why, &copy_in)) {
        if (!editing) *why = "kann nicht gelesen werden (" + *why + ")";
        if (copy_failed) *copy_failed = true;
        return false;
    }
    QSettings settings(copy, QSettings::IniFormat);
    if (marked) settings.setIniCodec("UTF-8");
    return use(settings, copy, copy_in);
}

} // namespace

bool settings_copy_is_complete(const QByteArray& bytes, const QSettings& settings)
{
    return copy_is_complete(bytes, settings);
}

QByteArray screened_ini(const QByteArray& data, int* left_out, QStringList* which)
{
    int pos = 0;
    QTextCodec* codec = nullptr;
    // QSettings reads a file that opens with a UTF-8 byte order mark as UTF-8.
    if (data.startsWith("\xef\xbb\xbf")) {
        codec = QTextCodec::codecForName("UTF-8");
        pos = 3;
    }
    QByteArray out;
    int copied = 0;
    int dropped = 0;
    IniLine line;
    // Line numbers are counted on from the last damaged line: a file of many damaged lines is
    // read in one pass.
    int numbered_to = 0, line_number = 1;
    while (next_line(data, pos, line)) {
        // QSettings takes a line without "=", or a section name without "]", for a damaged file
        // and refuses every later save of it: such a line is left out like an unsafe value.
        const char* cause = nullptr;
        if (data[line.start] == '[') {
            if (std::memchr(data.constData() + line.start, ']', size_t(line.length))) continue;
            cause = "ein Abschnittsname ohne \"]\"";
        } else if (line.equals >= 0) {
            const QStringList items = value_items(data, line.equals + 1, line.start + line.length, codec);
            if (std::all_of(items.begin(), items.end(), item_is_safe)) continue;
            cause = "ein gespeichertes Objekt, das keine Farbe und keine Schrift in ihrer festen Form ist";
        } else {
            cause = "kein \"=\" zwischen Schlüssel und Wert";
        }
        if (which) {
            line_number += int(std::count(data.constData() + numbered_to, data.constData() + line.start, '\n'));
            numbered_to = line.start;
            *which << QStringLiteral("Zeile %1: %2").arg(line_number).arg(QString::fromUtf8(cause));
        }
        out += data.mid(copied, line.start - copied);
        copied = line.start + line.length;
        ++dropped;
    }
    if (left_out) *left_out = dropped;
    if (dropped == 0) return data;
    out += data.mid(copied);
    return out;
}

bool read_settings_file(const QString& path, const std::function<void(QSettings&)>& read)
{
    return read_settings_file(QFile::encodeName(path).toStdString(), read);
}

bool read_environment_settings_file(const QString& path, const std::function<void(QSettings&)>& read)
{
    g_reading_environment_file = true;
    const bool ok = read_settings_file(QFile::encodeName(path).toStdString(), read);
    g_reading_environment_file = false;
    return ok;
}

bool read_settings_file(const std::string& path, const std::function<void(QSettings&)>& read)
{
    std::string why;
    bool copy_failed = false;
    const bool ok = with_screened_copy(path, false, [&](QSettings& s, const QString&, const std::string&) {
        read(s);
        return true;
    }, &why, true, nullptr, &copy_failed);
    if (ok) {
        unread_files().erase(absolute(path));
        unread_for_room().erase(absolute(path));
        return true;
    }
    // Named once the program can show it; the next save asks before it replaces the file. Its bytes
    // were never shown: where another program removes it meanwhile, nothing of it is lost by a save.
    forget_file_seen(path);
    unread_files().insert(absolute(path));
    if (copy_failed) unread_for_room().insert(absolute(path));
    report_file_refusal(path, why);
    return false;
}

bool settings_file_unread(const std::string& path)
{
    struct stat st;
    return unread_files().count(absolute(path)) && ::stat(path.c_str(), &st) == 0;
}

bool settings_file_unread(const QString& path) { return settings_file_unread(QFile::encodeName(path).toStdString()); }

bool settings_file_damaged(const std::string& path) { return damaged_files().count(absolute(path)) > 0; }

bool settings_file_unread_for_the_disk(const std::string& path)
{
    return settings_file_unread(path) && unread_for_room().count(absolute(path));
}

bool edit_settings_file(const QString& path, const std::function<void(QSettings&)>& edit, SettingsWrite how)
{
    return edit_settings_file(QFile::encodeName(path).toStdString(), edit, how);
}

bool edit_settings_file(const std::string& path, const std::function<void(QSettings&)>& edit, SettingsWrite how)
{
    const bool must_be_new = how == SettingsWrite::Create;
    std::string why;
    bool written = false;
    bool utf8_mark = false;
    const bool ok = with_screened_copy(path, true, [&](QSettings& s, const QString& copy, const std::string& copy_in) {
        edit(s);
        errno = 0;
        s.sync();
        const int error = errno;
        QByteArray bytes;
        if (s.status() != QSettings::NoError || !file_bytes(QFile::encodeName(copy).toStdString(), bytes) ||
            !copy_is_complete(bytes, s)) {
            // QSettings may leave its copy empty or cut on a full disk and still report no error.
            // QSettings gives back the entries of its own files before it says it failed: on a volume that counts
            // them and has room for a settings file, a write refused for want of room found no free entry (inode).
            const std::string copy_name = QFile::encodeName(copy).toStdString();
            const std::string in = copy_in.empty() ? std::string() : copy_in + ": ";
            struct statvfs volume;
            const bool counts_entries = ::statvfs(copy_name.c_str(), &volume) == 0 && volume.f_files > 0;
            if (nearly_full(copy)) why = in + no_space_reason(copy_name);
            else if (error == ENOSPC) why = in + (counts_entries ? no_file_entries_reason() : no_space_reason(copy_name));
            else why = reason_from_errno(error, "die Einstellungen wurden nicht vollständig geschrieben", path);
            return false;
        }
        if (utf8_mark) bytes.prepend("\xef\xbb\xbf");
        const auto write = [&](FILE* f) {
            return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
        };
        const std::string& file = path;
        // The lock and working files of a killed run's copy: only a settings file's save has them. A copy's folder
        // killed before its mark counted is cleared too, where others may write beside the file.
        remove_save_leftovers(file, true);
        const std::string target = save_target_of(file);
        const size_t slash = target.rfind('/');
        const std::string stem = target.substr(slash + 1);
        clear_killed_markings_in(slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash),
                                 [&stem](const std::string& saved) { return saved == stem; });
        written = must_be_new ? save_new_file_atomically(file, write) : save_file_atomically(file, write);
        return written;
    }, &why, how == SettingsWrite::Update, &utf8_mark);
    if (ok) {
        unread_files().erase(absolute(path));
        damaged_files().erase(absolute(path));
        return true;
    }
    // The save's own reason stands when the file itself failed; otherwise the copy's.
    if (!written && !why.empty()) set_save_failure_reason(why);
    return false;
}
