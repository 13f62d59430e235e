#include "gui/save_transaction.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "gui/save_messages.h"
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

// A lock that refused a save in a press: its reason, and every file it kept from being saved.
struct Refusal {
    std::string lock;
    std::string reason;
    std::vector<std::string> files;
};

// A failure reported in the press, the files its text names as kept back and as saved.
struct PressFailure {
    QString text;
    std::vector<std::string> kept;
    std::vector<std::string> saved;
};

} // namespace

struct SavePress::State {
    std::vector<Refusal> refusals;
    // What the press has left of its one wait for busy locks (-1: nothing waited yet).
    int wait_left_ms = -1;
    std::vector<PressFailure> failures;
    // The position's fate where it saved or was cancelled (empty text: none noted).
    PressFailure position;
    // Every file the press saved, and every file it kept back, in order.
    std::vector<std::string> saved, kept;
    // A file relative to the working folder was saved in this press.
    bool landed_in_working_folder = false;
    // The lock a save is waiting for, and whether this wait was already told.
    std::string waiting_for;
    bool wait_told = false;
};

namespace {

QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

Refusal* refusal_of(SavePress::State& press, const std::string& lock)
{
    for (Refusal& r : press.refusals)
        if (r.lock == lock) return &r;
    return nullptr;
}

void note_refusal(SavePress::State& press, const std::string& lock, const std::string& reason, const std::string& file)
{
    Refusal* r = refusal_of(press, lock);
    if (!r) {
        press.refusals.push_back({lock, reason, {}});
        r = &press.refusals.back();
    }
    if (std::find(r->files.begin(), r->files.end(), file) == r->files.end()) r->files.push_back(file);
}

bool is_choice_file(const std::string& file) { return !nad_path.empty() && file == nad_path; }

bool holds(const std::vector<std::string>& files, const std::string& file)
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

void add_once(std::vector<std::string>& files, const std::string& file)
{
    if (!file.empty() && !holds(files, file)) files.push_back(file);
}

// The text for one lock: the files it kept from being saved, and its reason.
QString refusal_text(const Refusal& r)
{
    set_save_failure_reason(r.reason);
    const QString reason = save_failure_reason_text();
    if (r.files.size() == 1) {
        const std::string& file = r.files.front();
        if (file == inp_path) return position_save_failure_text() + reason;
        if (is_choice_file(file))
            return QStringLiteral("Die Auswahl des Nationalen Anhangs konnte nicht gespeichert werden!\n") +
                   absolute_file_path(file) + reason;
        return QStringLiteral("Die Datei\n%1\nkonnte nicht gespeichert werden!").arg(absolute_file_path(file)) + reason;
    }
    QString text = QStringLiteral("Diese Dateien konnten nicht gespeichert werden:");
    if (holds(r.files, inp_path)) {
        // A read-only volume or a write-protected position file is said first, as for the file alone.
        const QString plain = QStringLiteral("Die Positionsdaten konnten nicht gespeichert werden!");
        const QString head = position_save_failure_text();
        text = (head == plain + QLatin1Char('\n') + absolute_file_path(inp_path) ? plain : head) +
               QStringLiteral("\nNicht gespeichert wurden:");
    }
    for (const std::string& file : r.files) text += QLatin1Char('\n') + absolute_file_path(file);
    return text + reason;
}

// A file of the position: its data or choice file, or a copy of one (beside it, or kept before a save).
bool is_position_file(const std::string& file)
{
    for (const std::string* own : {&inp_path, &nad_path})
        if (!own->empty() && (file == *own || file.rfind(*own + ".", 0) == 0)) return true;
    return false;
}

bool names_the_position(const PressFailure& f)
{
    for (const std::vector<std::string>* files : {&f.kept, &f.saved})
        if (std::any_of(files->begin(), files->end(), is_position_file)) return true;
    return false;
}

// The press's one message: every failure (the position's first), then the files kept back and saved
// that no failure named.
void show_press_message(const SavePress::State& press)
{
    std::vector<PressFailure> failures;
    for (const Refusal& r : press.refusals) failures.push_back({refusal_text(r), r.files, {}});
    failures.insert(failures.end(), press.failures.begin(), press.failures.end());
    if (failures.empty()) return;
    std::stable_partition(failures.begin(), failures.end(), names_the_position);
    // The position's fate comes first: where no failure tells it, the note of what became of it.
    if (!press.position.text.isEmpty() && !names_the_position(failures.front()))
        failures.insert(failures.begin(), press.position);
    QString text;
    std::vector<std::string> kept, saved;
    for (const PressFailure& f : failures) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + f.text;
        for (const std::string& file : f.kept) add_once(kept, file);
        for (const std::string& file : f.saved) add_once(saved, file);
    }
    QString more_kept, more_saved;
    for (const std::string& file : press.kept)
        if (!holds(kept, file)) more_kept += QLatin1Char('\n') + absolute_file_path(file);
    for (const std::string& file : press.saved)
        if (!holds(saved, file) && !holds(kept, file) && !holds(press.kept, file))
            more_saved += QLatin1Char('\n') + absolute_file_path(file);
    if (!more_kept.isEmpty()) text += QStringLiteral("\n\nEbenfalls nicht gespeichert wurden:") + more_kept;
    if (!more_saved.isEmpty()) text += QStringLiteral("\n\nGespeichert wurden:") + more_saved;
    qt_message_box(QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

// Called while a save waits for another program's lock: the window stays drawn, and the user sees
// once per wait that the save waits (the cursor) and for what.
void serve_window_while_waiting(SavePress::State& press)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (!press.waiting_for.empty() && !press.wait_told) {
        press.wait_told = true;
        calllog::add("Speichern: wartet auf die Speichersperre " + absolute_path(press.waiting_for));
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Drawn and timed, but no click or key reaches the window in the middle of a save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Takes the lock of file's folder; a wait that was told ends with the cursor given back.
class TakenLock {
public:
    TakenLock(SavePress::State& press, const std::string& file, const std::string& lock_path)
    {
        press.waiting_for = lock_path;
        press.wait_told = false;
        // All the locks of one press share one wait.
        lock_ = std::make_unique<SaveLock>(file, &press.wait_left_ms, [&press] { serve_window_while_waiting(press); });
        if (press.wait_told) QApplication::restoreOverrideCursor();
        press.waiting_for.clear();
        press.wait_told = false;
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

} // namespace

SavePress::SavePress() : state_(std::make_unique<State>()) {}

SavePress::~SavePress()
{
    show_press_message(*state_);
    if (state_->landed_in_working_folder) report_folder_saved_into();
}

void SavePress::report(const QString& text, const std::vector<std::string>& kept, const std::vector<std::string>& saved) const
{
    state_->failures.push_back({text, kept, saved});
    for (const std::string& file : kept) add_once(state_->kept, file);
    for (const std::string& file : saved) add_once(state_->saved, file);
}

void SavePress::note_saved(const std::string& file) const { add_once(state_->saved, file); }

void SavePress::note_kept_back(const std::string& file) const { add_once(state_->kept, file); }

void SavePress::note_position(const QString& text, const std::vector<std::string>& kept,
                              const std::vector<std::string>& saved) const
{
    state_->position = {text, kept, saved};
    for (const std::string& file : kept) add_once(state_->kept, file);
    for (const std::string& file : saved) add_once(state_->saved, file);
}

std::vector<FileIdentity> identities_now(const std::vector<std::string>& paths)
{
    std::vector<FileIdentity> ids;
    for (const std::string& p : paths) ids.push_back(file_identity_at(p));
    return ids;
}

LockedSave save_under_lock(const SavePress& press, const std::string& file, const std::vector<std::string>& watched,
                           const LockedSteps& steps, const std::string& lock_for)
{
    SavePress::State& state = press.state();
    const std::string& locked = lock_for.empty() ? file : lock_for;
    const std::string lock_path = save_lock_path(locked);
    // One lock, one folder: known by the folder's device and inode, however a path spells it.
    const std::string lock_key = save_lock_folder_key(locked);
    // Refused: the file and every file the save would have written with it are kept back.
    const auto refused = [&](const std::string& reason) {
        note_refusal(state, lock_key, reason, file);
        for (const std::string& w : watched) note_refusal(state, lock_key, reason, w);
        set_save_failure_reason(reason);
        return LockedSave::Refused;
    };
    bool asked = false;
    std::vector<FileIdentity> asked_about;
    for (;;) {
        // A lock this press already waited for in vain is not waited for again.
        if (const Refusal* known = refusal_of(state, lock_key)) return refused(std::string(known->reason));
        TakenLock lock(state, locked, lock_path);
        if (!lock->held()) return refused(lock->refusal());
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
        if (written && !file.empty() && file.front() != '/') state.landed_in_working_folder = true;
        if (written)
            for (const std::string& saved : steps.saved ? steps.saved() : std::vector<std::string>{file})
                press.note_saved(saved);
        return written ? LockedSave::Saved : LockedSave::Failed;
    }
}

bool SavePress::refused_by_lock(const std::string& file) const
{
    for (const Refusal& r : state_->refusals)
        if (std::find(r.files.begin(), r.files.end(), file) != r.files.end()) return true;
    return false;
}

void note_working_folder()
{
    const char* named = std::getenv("_VYK_CWD_");
    struct stat st;
    if (::stat(".", &st) != 0) {
        data_object.opened_in = {};
        return;
    }
    data_object.opened_in = {folder_name(named && *named ? named : "."), st.st_dev, st.st_ino};
}

void report_folder_saved_into()
{
    const TAVO52_DATA::OpenedIn& opened = data_object.opened_in;
    if (opened.path.empty()) return;
    struct stat here, there;
    if (::stat(".", &here) != 0 || here.st_dev != opened.dev || here.st_ino != opened.ino) return;
    const bool folder_there = ::stat(opened.path.c_str(), &there) == 0 && S_ISDIR(there.st_mode);
    if (folder_there && there.st_dev == here.st_dev && there.st_ino == here.st_ino) return;
    const QString now_there = folder_there ? QStringLiteral("steht inzwischen ein anderer Ordner")
                                           : QStringLiteral("steht inzwischen kein Ordner mehr");
    qt_message_box(QMessageBox::Information, QStringLiteral("Speichern"),
                   QStringLiteral("Gespeichert wurde im Ordner\n%1\naus dem die Position geöffnet wurde. Unter ihrem "
                                  "Arbeitsordner\n%2\n%3; dort wurde nichts geändert.")
                       .arg(u(folder_name(".")), u(opened.path), now_there));
}

std::string replace_refusal(const std::string& path) { return replace_refusal_reason(path); }
