#include "gui/save_transaction.h"
#include "core/position_files.h"
#include "gui/exit_dialog.h"
#include "gui/position_saving.h"
#include "platform/env/qt_message_box.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock that refused a save in this press: its reason, and every file it kept from being saved.
struct Refusal {
    std::string lock;
    std::string reason;
    std::vector<std::string> files;
};

int g_press_depth = 0;
// Kept until the next press begins, so that a caller can tell a refusal the press has named.
std::vector<Refusal> g_refusals;
// A file relative to the working folder was saved in this press.
bool g_landed_in_working_folder = false;

// The lock a save is waiting for, and whether this wait was already told.
std::string g_waiting_for;
bool g_wait_told = false;

QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

Refusal* refusal_of(const std::string& lock)
{
    for (Refusal& r : g_refusals)
        if (r.lock == lock) return &r;
    return nullptr;
}

void note_refusal(const std::string& lock, const std::string& reason, const std::string& file)
{
    Refusal* r = refusal_of(lock);
    if (!r) {
        g_refusals.push_back({lock, reason, {}});
        r = &g_refusals.back();
    }
    if (std::find(r->files.begin(), r->files.end(), file) == r->files.end()) r->files.push_back(file);
}

bool is_choice_file(const std::string& file) { return !nad_path.empty() && file == nad_path; }

// One message for one lock: the files it kept from being saved, and its reason.
void show_refusal(const Refusal& r)
{
    set_save_failure_reason(r.reason);
    const QString reason = save_failure_reason_text();
    if (r.files.size() == 1) {
        const std::string& file = r.files.front();
        if (file == inp_path)
            qt_message_box(QMessageBox::Critical, QStringLiteral("Fehler"), position_save_failure_text() + reason);
        else if (is_choice_file(file))
            qt_message_box(QMessageBox::Warning, QStringLiteral("Fehler"),
                           QStringLiteral("Die Auswahl des Nationalen Anhangs konnte nicht gespeichert werden!\n") +
                               absolute_file_path(file) + reason);
        else
            report_failed_save(file);
        return;
    }
    QString text = std::find(r.files.begin(), r.files.end(), inp_path) != r.files.end()
                       ? QStringLiteral("Die Positionsdaten konnten nicht gespeichert werden!\nNicht gespeichert wurden:")
                       : QStringLiteral("Diese Dateien konnten nicht gespeichert werden:");
    for (const std::string& file : r.files) text += QLatin1Char('\n') + absolute_file_path(file);
    qt_message_box(QMessageBox::Critical, QStringLiteral("Fehler"), text + reason);
}

// Called while a save waits for another program's lock: the window stays drawn, and the user sees
// once per wait that the save waits (the cursor) and for what.
void serve_window_while_waiting()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (!g_waiting_for.empty() && !g_wait_told) {
        g_wait_told = true;
        calllog::add("Speichern: wartet auf die Speichersperre " + absolute_path(g_waiting_for));
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Drawn and timed, but no click or key reaches the window in the middle of a save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Takes the lock of file's folder; a wait that was told ends with the cursor given back.
class TakenLock {
public:
    explicit TakenLock(const std::string& file, const std::string& lock_path)
    {
        g_waiting_for = lock_path;
        g_wait_told = false;
        lock_ = std::make_unique<SaveLock>(file);
        if (g_wait_told) QApplication::restoreOverrideCursor();
        g_waiting_for.clear();
        g_wait_told = false;
    }
    SaveLock& operator*() { return *lock_; }
    SaveLock* operator->() { return lock_.get(); }

private:
    std::unique_ptr<SaveLock> lock_;
};

// A folder's absolute name as messages show it, without a closing "/".
std::string folder_name(const std::string& path)
{
    std::string name = absolute_path(path);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

// The working folder's path as the position was opened, and the folder that was there.
std::string g_working_folder;
dev_t g_working_dev = 0;
ino_t g_working_ino = 0;

} // namespace

SavePress::SavePress()
{
    if (g_press_depth++ > 0) return;
    g_refusals.clear();
    g_landed_in_working_folder = false;
}

SavePress::~SavePress()
{
    if (--g_press_depth > 0) return;
    for (const Refusal& r : g_refusals) show_refusal(r);
    if (g_landed_in_working_folder) report_folder_saved_into();
    g_landed_in_working_folder = false;
}

LockedSave save_under_lock(const std::string& file, const std::vector<std::string>& watched, const LockedSteps& steps,
                           const std::string& lock_for)
{
    const SavePress press;
    set_save_lock_wait_hook(&serve_window_while_waiting);
    const std::string& locked = lock_for.empty() ? file : lock_for;
    const std::string lock_path = save_lock_path(locked);
    const std::string lock_name = absolute_path(lock_path);
    bool asked = false;
    std::vector<FileIdentity> asked_about;
    for (;;) {
        // A lock this press already waited for in vain is not waited for again.
        if (const Refusal* known = refusal_of(lock_name)) {
            const std::string reason = known->reason;
            note_refusal(lock_name, reason, file);
            set_save_failure_reason(reason);
            return LockedSave::Refused;
        }
        TakenLock lock(locked, lock_path);
        if (!lock->held()) {
            note_refusal(lock_name, lock->refusal(), file);
            set_save_failure_reason(lock->refusal());
            return LockedSave::Refused;
        }
        const std::vector<FileIdentity> now = identities_now(watched);
        if ((!asked || now != asked_about) && steps.check()) {
            lock->release();
            if (!steps.ask()) return LockedSave::Cancelled;
            asked = true;
            asked_about = now;
            continue;
        }
        const bool written = steps.write();
        lock->release();
        if (written && !file.empty() && file.front() != '/') g_landed_in_working_folder = true;
        return written ? LockedSave::Saved : LockedSave::Failed;
    }
}

bool refused_by_lock_in_this_press(const std::string& file)
{
    for (const Refusal& r : g_refusals)
        if (std::find(r.files.begin(), r.files.end(), file) != r.files.end()) return true;
    return false;
}

void note_working_folder()
{
    const char* named = std::getenv("_VYK_CWD_");
    g_working_folder = folder_name(named && *named ? named : ".");
    struct stat st;
    if (::stat(".", &st) != 0) {
        g_working_folder.clear();
        return;
    }
    g_working_dev = st.st_dev;
    g_working_ino = st.st_ino;
}

void report_folder_saved_into()
{
    if (g_working_folder.empty()) return;
    struct stat here, there;
    if (::stat(".", &here) != 0 || here.st_dev != g_working_dev || here.st_ino != g_working_ino) return;
    const bool folder_there = ::stat(g_working_folder.c_str(), &there) == 0 && S_ISDIR(there.st_mode);
    if (folder_there && there.st_dev == here.st_dev && there.st_ino == here.st_ino) return;
    const QString now_there = folder_there ? QStringLiteral("steht inzwischen ein anderer Ordner")
                                           : QStringLiteral("steht inzwischen kein Ordner mehr");
    qt_message_box(QMessageBox::Information, QStringLiteral("Speichern"),
                   QStringLiteral("Gespeichert wurde im Ordner\n%1\naus dem die Position geöffnet wurde. Unter ihrem "
                                  "Arbeitsordner\n%2\n%3; dort wurde nichts geändert.")
                       .arg(u(folder_name(".")), u(g_working_folder), now_there));
}

std::string replace_refusal(const std::string& path)
{
    const std::string target = save_target_of(path);
    struct stat file, folder;
    if (::stat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::string();
    if (volume_is_read_only(path)) return save_failure_reason(EROFS);
    if (file_is_write_protected(path)) return "schreibgeschützt";
    const std::string parent = std::filesystem::path(target).parent_path().string();
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return std::string();
    // In a folder with the sticky bit only the owner of a file (or of the folder) may replace it.
    const uid_t me = ::geteuid();
    if ((folder.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && folder.st_uid != me)
        return "sie gehört einem anderen Benutzer (" + std::to_string(file.st_uid) +
               "), und in diesem Ordner darf nur ihr Eigentümer sie ersetzen";
    return std::string();
}
