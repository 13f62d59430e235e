/*
 * Keeps one configuration in file-scope state. dfile_backup_paths stores the save callback and
 * derives the ".bak", ".clcbak" and ".cmp" names from folder and base name, and every later call
 * works on those names, so it must be called first. Writes go through save_file_atomically, reads
 * through open_regular_file with the kBackup bound, and loaders get the opened stream. After
 * dfile_backup_disable, saves, compares and backup opens report 1 or null and removals do nothing,
 * while loads, copies and existence tests still run.
 */
#include "helpers/file_backups.h"

#include "helpers/prefixed_files.h"
#include "platform/os/atomic_file.h"
#include "platform/os/regular_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Cleared only by dfile_backup_disable; nothing in this code sets it back.
bool g_enabled = true;
DfileSaveCallback g_save = nullptr;
// Empty until the first configuration; an empty path makes existence tests 0 and removals skip it.
// g_data and g_companion keep their earlier values when a later configuration passes null.
std::string g_backup, g_second_backup, g_compare, g_data, g_companion;
std::string g_copy_destination, g_copy_source;   // names last resolved by dfile_copy_prefixed

// A null C string counts as empty, so a null folder gives bare names such as "<base>.bak".
std::string text_of(const char* s) { return s ? std::string(s) : std::string(); }

void remove_if_enabled(const std::string& path)
{
    if (g_enabled && !path.empty()) std::remove(path.c_str());
}

} // namespace

// Example: folder "/d/" and base "x" give "/d/x.bak", "/d/x.clcbak" and "/d/x.cmp".
void dfile_backup_paths(DfileSaveCallback callback, const char* folder, const char* base_name,
                        const char* data_path, const char* companion_path)
{
    g_save = callback;
    std::string stem = text_of(folder) + text_of(base_name);
    g_backup = stem + ".bak";
    g_second_backup = stem + ".clcbak";
    g_compare = stem + ".cmp";
    if (data_path) g_data = data_path;
    if (companion_path) g_companion = companion_path;
}

// Both file names are joined to folder; the locals live until the inner call has copied them, and
// a null name still passes null, so the earlier path stays.
void dfile_backup_paths_in_dir(DfileSaveCallback callback, const char* folder,
                               const char* base_name, const char* data_file_name,
                               const char* companion_file_name)
{
    std::string data = text_of(folder) + text_of(data_file_name);
    std::string companion = text_of(folder) + text_of(companion_file_name);
    dfile_backup_paths(callback, folder, base_name, data_file_name ? data.c_str() : nullptr,
                       companion_file_name ? companion.c_str() : nullptr);
}

void dfile_backup_disable() { g_enabled = false; }

// The callback writes into the stream save_file_atomically opens for path. A nonzero callback
// result also makes the writer report failure and is returned as it is; a failure of the atomic
// save alone gives 1.
int dfile_save_to(const char* path)
{
    if (!g_enabled || !g_save || !path) return 1;
    int r = 0;
    bool saved = save_file_atomically(path, [&r](FILE* f) {
        r = g_save(f);
        return r == 0;
    });
    if (r != 0) return r;
    return saved ? 0 : 1;
}

int dfile_save_backup() { return dfile_save_to(g_backup.c_str()); }

int dfile_save_second_backup() { return dfile_save_to(g_second_backup.c_str()); }

// The caller owns the returned stream; null when disabled, missing or not openable.
FILE* dfile_open_backup()
{
    if (!g_enabled || !dfile_file_exists(g_backup.c_str())) return nullptr;
    return open_regular_file(g_backup, file_bounds::kBackup, "r");
}

// The loader's result is returned unchanged; 1 without calling it when there is nothing to open.
int dfile_load_from(DfileLoaderWithPath loader, const char* path)
{
    if (!loader || !path || !dfile_file_exists(path)) return 1;
    FILE* f = open_regular_file(path, file_bounds::kBackup, "r");
    if (!f) return 1;
    return loader(f, path);
}

namespace {

int load_plain(DfileLoader loader, const std::string& path)
{
    if (!loader || !dfile_file_exists(path.c_str())) return 1;
    FILE* f = open_regular_file(path, file_bounds::kBackup, "r");
    if (!f) return 1;
    return loader(f);
}

} // namespace

int dfile_load_backup(DfileLoader loader) { return load_plain(loader, g_backup); }

int dfile_load_second_backup(DfileLoader loader) { return load_plain(loader, g_second_backup); }

int dfile_backup_exists() { return dfile_file_exists(g_backup.c_str()); }

// 1 only for a non-empty path that access reports as present; the kind of file is not checked.
int dfile_file_exists(const char* path)
{
    return path && path[0] && access(path, F_OK) == 0 ? 1 : 0;
}

namespace {

// 0 when both streams hold the same bytes to their ends, else 1.
int compare_streams(FILE* a, FILE* b)
{
    for (;;) {
        int ca = std::fgetc(a), cb = std::fgetc(b);
        if (ca != cb) return 1;   // a differing byte, or one file ending before the other
        // Both reached EOF together, but a read error on either side still turns the match into 1.
        if (ca == EOF) return std::ferror(a) || std::ferror(b) ? 1 : 0;
    }
}

} // namespace

// Binary opens, so each byte is compared as stored; a is closed again when b cannot be opened.
int dfile_compare_files(const char* path_a, const char* path_b)
{
    if (!g_enabled || !path_a || !path_b) return 1;
    FILE* a = open_regular_file(path_a, file_bounds::kBackup, "rb");
    if (!a) return 1;
    FILE* b = open_regular_file(path_b, file_bounds::kBackup, "rb");
    if (!b) {
        std::fclose(a);
        return 1;
    }
    const int result = compare_streams(a, b);
    std::fclose(a);
    std::fclose(b);
    return result;
}

int dfile_changed_against(const char* path)
{
    if (!g_enabled || !g_save || !path) return 1;
    // The current data goes to a file of this user's own private temporary folder, made there exclusively
    // and read back through what was opened: the data's folder may be one that others write in, where a
    // link at the compare file's name would have the data written wherever it points.
    char name[PREFIXED_NAME_MAX + 1];
    if (!temp_file_name(name)) return 1;
    const int fd = temp_file_create(name, O_RDWR);
    FILE* compare = fd >= 0 ? ::fdopen(fd, "w+") : nullptr;
    if (!compare) {
        if (fd >= 0) ::close(fd);
        temp_file_name_release(name);
        return 1;
    }
    int result = 1;
    // Output must be flushed before the rewind, or the compare would read a short file; any write
    // failure leaves 1, "changed".
    if (g_save(compare) == 0 && std::fflush(compare) == 0 && !std::ferror(compare)) {
        std::rewind(compare);
        // A target that cannot be opened also counts as changed.
        if (FILE* other = open_regular_file(path, file_bounds::kBackup, "rb")) {
            result = compare_streams(other, compare);
            std::fclose(other);
        }
    }
    std::fclose(compare);
    temp_file_name_release(name);
    return result;
}

int dfile_changed_against_backup() { return dfile_changed_against(g_backup.c_str()); }

int dfile_changed_against_data() { return dfile_changed_against(g_data.c_str()); }

int dfile_changed_against_second_backup()
{
    // With a companion path set but its file gone, the data counts as changed without a compare.
    if (!g_companion.empty() && !dfile_file_exists(g_companion.c_str())) return 1;
    return dfile_changed_against(g_second_backup.c_str());
}

// Always 0, also when there was nothing to remove or removal failed.
int dfile_remove_backup()
{
    remove_if_enabled(g_backup);
    return 0;
}

int dfile_remove_second_backup()
{
    remove_if_enabled(g_second_backup);
    return 0;
}

int dfile_remove_all_backups()
{
    remove_if_enabled(g_backup);
    remove_if_enabled(g_second_backup);
    remove_if_enabled(g_compare);
    return 0;
}

int dfile_copy(const char* destination, const char* source)
{
    if (!destination || !source) return 1;
    FILE* in = open_regular_file(source, file_bounds::kBackup, "rb");
    if (!in) return 1;
    // The source is copied in 8192-byte blocks; a short write or a read error makes the writer
    // fail, and the result is 1.
    bool ok = save_file_atomically(destination, [in](FILE* out) {
        char buffer[8192];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            if (std::fwrite(buffer, 1, n, out) != n) return false;
        return !std::ferror(in);
    });
    std::fclose(in);
    return ok ? 0 : 1;
}

int dfile_copy_prefixed(const char* destination_name, const char* source_name)
{
    const char* d = destination_name ? prefixed_name(destination_name) : nullptr;
    if (!d) return 1;
    g_copy_destination = d;   // prefixed_name answers in a shared buffer
    const char* s = source_name ? prefixed_name(source_name) : nullptr;
    if (!s) return 1;
    g_copy_source = s;
    return dfile_copy(g_copy_destination.c_str(), g_copy_source.c_str());
}

// Pointers into the stored names, valid until the next configuration changes that name.
const char* dfile_backup_path() { return g_backup.c_str(); }
const char* dfile_second_backup_path() { return g_second_backup.c_str(); }
const char* dfile_compare_path() { return g_compare.c_str(); }
