#include "platform/viewer/oli_preview.h"
#include "platform/os/killed_markings.h"
#include "platform/os/calllog.h"
#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/c_numeric.h"
#include "platform/os/folder_at.h"
#include "platform/os/paths.h"

#include "platform/env/message_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string str(const char* s) { return s ? s : ""; }

bool print_queue_configured()
{
    if (QStandardPaths::findExecutable("lpstat").isEmpty() || QStandardPaths::findExecutable("lp").isEmpty())
        return false;
    QProcess q;
    q.start("lpstat", {"-a"});
    if (!q.waitForFinished(5000)) {
        q.kill();
        q.waitForFinished(1000);
        return false;
    }
    return q.exitCode() == 0 && !q.readAllStandardOutput().trimmed().isEmpty();
}

int g_progress_delay_ms = 500;

// While a render runs it processes events for its progress; a click or key of the user must not
// reach another window then (the exit's question would open inside the render, half way). Until
// the render ends only the progress dialog takes input, so that its "Abbrechen" still cancels.
class RenderInputFilter : public QObject {
public:
    explicit RenderInputFilter(const QWidget* dialog) : dialog_(dialog) {}

protected:
    bool eventFilter(QObject* target, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::Wheel: case QEvent::ContextMenu: case QEvent::TouchBegin: case QEvent::TouchUpdate:
        case QEvent::TouchEnd: case QEvent::Close:
            break;
        default:
            return false;
        }
        if (e->type() == QEvent::Close && !e->spontaneous()) return false;
        const auto* widget = qobject_cast<const QWidget*>(target);
        if (widget && widget->window() == dialog_) return false;
        if (const auto* window = qobject_cast<const QWindow*>(target))
            if (dialog_->windowHandle() == window) return false;
        return true;
    }

private:
    const QWidget* dialog_;
};

// The progress of a long render in a dialog with the page count and a cancel button, shown when
// the work takes longer than half a second; nothing without widgets. A message of the render is
// shown only after close(): an application-modal progress on top would hide it and block its OK.
class RenderProgress {
public:
    explicit RenderProgress(const char* title)
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Die Seiten werden gezählt ..."),
                                                    QStringLiteral("Abbrechen"), 0, 0);
        dialog_->setWindowTitle(QString::fromLocal8Bit(title));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(g_progress_delay_ms);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        filter_ = std::make_unique<RenderInputFilter>(dialog_.get());
        QCoreApplication::instance()->installEventFilter(filter_.get());
    }
    ~RenderProgress() { close(); }
    void close()
    {
        if (!dialog_) return;
        QCoreApplication::instance()->removeEventFilter(filter_.get());
        filter_.reset();
        dialog_->hide();
        dialog_.reset();
        QCoreApplication::processEvents();
    }
    oliview::Progress callback()
    {
        if (!dialog_) return oliview::Progress();
        return [this](int page, int total) {
            if (!dialog_) return true;
            if (total > 0) {
                dialog_->setMaximum(total);
                dialog_->setLabelText(QStringLiteral("Seite %1 von %2").arg(page).arg(total));
                dialog_->setValue(std::min(page, total));
            } else {
                dialog_->setLabelText(QStringLiteral("Die Seiten werden gezählt: %1").arg(page));
                dialog_->setValue(0);
            }
            QCoreApplication::processEvents();
            return !dialog_->wasCanceled();
        };
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::unique_ptr<RenderInputFilter> filter_;
};

// Renders the list to its PDF; returns the PDF path, or "" when none was written (cancelled, or
// a failure that the user is told of by file and reason).
std::string make_pdf(const char* slot, const char* prefix, const char* path, RenderProgress& progress)
{
    if (!path || !*path) return std::string();
    if (!QFileInfo::exists(QString::fromLocal8Bit(path))) return std::string();
    const std::string pdf = oliview::pdf_path_for(path);
    const oliview::RenderResult res = oliview::render_list_pdf(path, pdf, str(prefix), progress.callback());
    if (res.ok) return pdf;
    if (res.cancelled) {
        calllog::add(std::string(slot) + ": " + str(prefix) + " " + str(path) + " (cancelled)");
        return std::string();
    }
    calllog::add(std::string(slot) + ": " + str(prefix) + " " + str(path) + " (no PDF: " + res.error + ")");
    progress.close();
    message_box(BoxIcon::Warning, QStringLiteral("ABBRUCH"),
                QStringLiteral("Die PDF-Datei der Druckliste kann nicht geschrieben werden!\n") +
                    QString::fromStdString(res.error));
    return std::string();
}

void (*g_stale_copy_hook)(const char* folder, const char* name) = nullptr;

// How often the removal of a preview copy is tried before it is left to the next start.
constexpr int kRemovalAttempts = 3;

// This machine and its boot, as a preview copy's mark names them: "<host> <boot id>".
const std::string& this_boot()
{
    static const std::string words = [] {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0 || !*host || std::strpbrk(host, " \n")) std::strcpy(host, "-");
        std::string boot = "-";
        if (FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "re")) {
            char line[64] = {}, id[64] = {};
            if (std::fgets(line, sizeof line, f) && std::sscanf(line, "%63s", id) == 1) boot = id;
            std::fclose(f);
        }
        return std::string(host) + " " + boot;
    }();
    return words;
}

// The first line of a preview copy: a layout command that the renderer passes over, naming the
// process that made the copy, the copy's own inode, and the machine and boot the process ran in
// ("<host> <boot id>"). Only this program writes it: nobody else may write into a copy (0600), a
// file of the user's that someone renames to a copy's name does not begin so, and a copy of a copy
// names another inode.
std::string preview_mark(long pid, unsigned long long ino, const std::string& machine)
{
    return "#OLI previewcopy " + std::to_string(pid) + " " + std::to_string(ino) + " " + machine + "\n";
}

// True where the file opened as fd, a regular file of this user's that nobody else may read or
// write (or on a volume that fixes the modes as mounted), carries the mark of a preview copy whose process is gone: it ran on this machine, in an
// earlier boot, or in this one and has ended. A copy of another machine sharing the folder stays.
bool stale_preview_copy(int fd, const struct stat& st)
{
    // On a volume that fixes the modes as mounted, the mode tells nothing: the mark alone does.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || ((st.st_mode & 077) != 0 && !volume_fixes_modes(fd))) return false;
    char head[512] = {};
    const ssize_t n = ::pread(fd, head, sizeof head - 1, 0);
    const char* end = n > 0 ? static_cast<const char*>(std::memchr(head, '\n', size_t(n))) : nullptr;
    if (!end) return false;
    long pid = 0;
    char host[256] = {}, boot[64] = {};
    const std::string line(head, size_t(end - head + 1));
    const unsigned long long ino = st.st_ino;
    if (std::sscanf(line.c_str(), "#OLI previewcopy %ld %*u %255s %63s", &pid, host, boot) != 3 || pid <= 0 ||
        line != preview_mark(pid, ino, std::string(host) + " " + boot))
        return false;
    if (this_boot().compare(0, std::strlen(host) + 1, std::string(host) + " ") != 0) return false;
    if (this_boot() != std::string(host) + " " + boot) return true;
    return pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// True for an empty copy "tavo-preview-<pid>-XXXXXX.oli" (st) whose process has ended: killed before it wrote the
// mark, it holds nothing, and nothing of anybody's is lost with it.
bool empty_copy_of_ended_run(const std::string& name, const struct stat& st)
{
    const std::string prefix = "tavo-preview-";
    if (!S_ISREG(st.st_mode) || st.st_size != 0 || st.st_uid != ::geteuid()) return false;
    char* end = nullptr;
    const char* digits = name.c_str() + prefix.size();
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || !std::isdigit(static_cast<unsigned char>(*digits)) || *end != '-' || errno != 0 || pid <= 0 ||
        pid > INT_MAX || name.size() != size_t(end - name.c_str()) + 1 + 6 + 4)
        return false;
    return pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The preview copies of this run, removed when their preview closes and, for previews still open,
// when the program ends: each known by what it is, so that only the copy made goes, also where someone
// who may write in TEMP renamed it aside, and nothing another user put at its name.
struct LiveCopy {
    struct stat made;
    // Closes the copy where its preview still holds it open: a FUSE volume keeps a file removed while open as
    // ".fuse_hidden…", and the folder it is removed through would stay.
    std::function<void()> close;
};
std::map<std::string, LiveCopy>& live_preview_copies()
{
    static std::map<std::string, LiveCopy> copies;
    return copies;
}

void remove_preview_copy(const std::string& copy, const struct stat& made)
{
    const size_t slash = copy.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : copy.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const std::string name = copy.substr(slash + 1);
    // Where someone who may write in TEMP put a folder of theirs at the name of the one the copy is
    // moved through to be removed, the copy stays: it is tried again through a new one.
    for (int attempt = 0; attempt < kRemovalAttempts && !own_entry_name_at(dir, name, made).empty(); ++attempt)
        remove_own_entry_at(dir, name, made);
    ::close(dir);
}

void remove_live_preview_copies()
{
    for (const auto& copy : live_preview_copies()) {
        if (copy.second.close) copy.second.close();
        remove_preview_copy(copy.first, copy.second.made);
    }
    live_preview_copies().clear();
}

void note_preview_copy(const std::string& copy, const struct stat& made, std::function<void()> close)
{
    // The set exists before the handlers are registered, so that it is destroyed only after they ran.
    static const bool registered = (live_preview_copies(), std::atexit(remove_live_preview_copies) == 0 &&
                                                               std::at_quick_exit(remove_live_preview_copies) == 0);
    (void)registered;
    live_preview_copies()[copy] = LiveCopy{made, std::move(close)};
}

// The copy's preview closes: the copy goes.
void drop_preview_copy(const std::string& copy)
{
    const auto it = live_preview_copies().find(copy);
    if (it == live_preview_copies().end()) return;
    remove_preview_copy(it->first, it->second.made);
    live_preview_copies().erase(it);
}

// Writes all of text into fd at its beginning; false with errno set.
bool written_at_start(int fd, const std::string& text)
{
    return ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// A new copy "tavo-preview-<pid>-XXXXXX.oli" in folder, 0600, read and write; *path its name, *made what it is.
// The folder is reached only through links nobody else could have put on the way (*refusal names one that
// is not followed). Where the volume makes files without a name, it is written nameless with its mark and
// then linked to its name, so that it never bears the name unmarked (*marked); elsewhere it is made at its
// name. -1 with errno.
int make_preview_copy(const std::string& folder, std::string* path, struct stat* made, bool* marked, std::string* refusal)
{
    path->clear();
    *marked = false;
    const FolderAt temp = FolderAt::named(folder);
    if (!temp.held()) {
        // A link refused on the way is named; anything else is said as the system says it.
        if (temp.refusal().rfind("der Verweis ", 0) == 0) *refusal = temp.refusal();
        const int probe = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = probe < 0 ? errno : EACCES;
        if (probe >= 0) ::close(probe);
        errno = error;
        return -1;
    }
    const std::string stem = "tavo-preview-" + std::to_string(::getpid()) + "-";
    const int nameless = ::openat(temp.fd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (nameless >= 0) {
        const std::string through = "/proc/self/fd/" + std::to_string(nameless);
        if (::fstat(nameless, made) == 0 && written_at_start(nameless, preview_mark(long(::getpid()), made->st_ino, this_boot())))
            for (int attempt = 0; attempt < 100; ++attempt) {
                const std::string name = stem + random_letters() + ".oli";
                if (::linkat(AT_FDCWD, through.c_str(), temp.fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    *path = temp.path() + "/" + name;
                    *marked = true;
                    return nameless;
                }
                if (errno != EEXIST) break;
            }
        ::close(nameless);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + random_letters() + ".oli";
        const int fd = ::openat(temp.fd(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        *path = temp.path() + "/" + name;
        if (::fstat(fd, made) == 0) return fd;
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

// The preview: a page at a time, drawn when it is shown.
class PreviewDialog : public QDialog {
public:
    PreviewDialog(const std::string& title) : QDialog(nullptr)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Druckvorschau ") + QString::fromLocal8Bit(title.c_str()));
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout();
        first_ = new QToolButton(this);
        prev_ = new QToolButton(this);
        next_ = new QToolButton(this);
        last_ = new QToolButton(this);
        first_->setText(QStringLiteral("|<"));
        prev_->setText(QStringLiteral("<"));
        next_->setText(QStringLiteral(">"));
        last_->setText(QStringLiteral(">|"));
        number_ = new QLabel(this);
        zoom_ = new QComboBox(this);
        for (int z : {50, 75, 100, 150, 200}) zoom_->addItem(QStringLiteral("%1 %").arg(z), z);
        zoom_->setCurrentIndex(2);
        print_ = new QPushButton(QStringLiteral("Drucken ..."), this);
        for (QWidget* w : std::initializer_list<QWidget*>{first_, prev_, number_, next_, last_, zoom_}) bar->addWidget(w);
        bar->addStretch(1);
        bar->addWidget(print_);
        layout->addLayout(bar);
        scroll_ = new QScrollArea(this);
        scroll_->setAlignment(Qt::AlignHCenter);
        scroll_->setBackgroundRole(QPalette::Dark);
        sheet_ = new QLabel(scroll_);
        scroll_->setWidget(sheet_);
        layout->addWidget(scroll_, 1);
        connect(first_, &QToolButton::clicked, this, [this] { show_page(1); });
        connect(prev_, &QToolButton::clicked, this, [this] { show_page(current_ - 1); });
        connect(next_, &QToolButton::clicked, this, [this] { show_page(current_ + 1); });
        connect(last_, &QToolButton::clicked, this, [this] { show_page(pages_.pages()); });
        connect(zoom_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { show_page(current_); });
        connect(print_, &QPushButton::clicked, this, [this] { print(); });
        auto key = [this](QKeySequence k, std::function<void()> f) {
            auto* a = new QAction(this);
            a->setShortcut(k);
            connect(a, &QAction::triggered, this, std::move(f));
            addAction(a);
        };
        key(QKeySequence(Qt::Key_PageDown), [this] { show_page(current_ + 1); });
        key(QKeySequence(Qt::Key_PageUp), [this] { show_page(current_ - 1); });
        resize(800, 1000);
    }

    ~PreviewDialog() override
    {
        // Closed before it is removed: a FUSE volume keeps a file removed while open as ".fuse_hidden…".
        copy_.close();
        drop_preview_copy(copy_name_);
    }

    // Copies the list (it may be written anew while the preview is open) and lays it out. On
    // failure *why (when given) names the file and the reason; empty when cancelled.
    bool load(const std::string& list_path, const std::string& id, const oliview::Progress& progress, std::string* why)
    {
        auto fail = [why](const std::string& text) {
            if (why) *why = text;
            return false;
        };
        QFile in(QString::fromLocal8Bit(list_path.c_str()));
        errno = 0;
        if (!in.open(QIODevice::ReadOnly))
            return fail("Die Druckliste\n" + absolute_path(list_path) + "\nkann nicht gelesen werden: " +
                        system_error_reason(errno ? errno : EIO) + ".");
        // The process id in the name tells a later start whose copy it is.
        // TEMP of the environment; the system's temporary folder only where TEMP is not set.
        const QString folder = QFile::decodeName(temporary_folder().c_str());
        // Removed by what it is, not by its name (drop_preview_copy); a QTemporaryFile would keep it open
        // after close(), and a FUSE volume keeps a file removed while open.
        struct stat made;
        bool marked = false;
        errno = 0;
        std::string refusal;
        const int fd = make_preview_copy(temporary_folder(), &copy_name_, &made, &marked, &refusal);
        if (fd < 0 || !copy_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            if (!copy_name_.empty()) remove_preview_copy(copy_name_, made);
            return fail("Die Kopie der Druckliste für die Vorschau kann im temporären Ordner\n" +
                        absolute_path(folder.toLocal8Bit().toStdString()) + "\nnicht angelegt werden: " +
                        (refusal.empty() ? save_failure_reason(error) : refusal) + ".");
        }
        const std::string& copy = copy_name_;
        note_preview_copy(copy, made, [this] { copy_.close(); });
        auto copy_failed = [&fail, &copy](int error) {
            return fail(write_failure_message(copy, save_failure_reason(error)) +
                        "\n(die Kopie der Druckliste für die Vorschau im temporären Ordner)");
        };
        // The mark by which a later start knows a copy that this run leaves as its own.
        const std::string mark = preview_mark(long(::getpid()), made.st_ino, this_boot());
        errno = 0;
        if (marked ? !copy_.seek(qint64(mark.size()))
                   : copy_.write(mark.data(), qint64(mark.size())) != qint64(mark.size()))
            return copy_failed(errno);
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 16);
            errno = 0;
            if (chunk.isEmpty() || copy_.write(chunk) != chunk.size()) return copy_failed(errno);
        }
        errno = 0;
        if (!copy_.flush()) return copy_failed(errno);
        // Pages are read again as they are shown: through the copy this dialog holds open, never by its
        // name in a folder that others may write.
        if (!pages_.open("/proc/self/fd/" + std::to_string(copy_.handle()), id, progress)) return fail(std::string());
        show_page(1);
        return true;
    }

    int current() const { return current_; }
    const QLabel* sheet() const { return sheet_; }

    void show_page(int n)
    {
        if (pages_.pages() < 1) return;
        current_ = std::clamp(n, 1, pages_.pages());
        const int dpi = std::max(10, logicalDpiX() * zoom_->currentData().toInt() / 100);
        sheet_->setPixmap(QPixmap::fromImage(pages_.page(current_, dpi)));
        sheet_->adjustSize();
        number_->setText(QStringLiteral("Seite %1 von %2").arg(current_).arg(pages_.pages()));
        first_->setEnabled(current_ > 1);
        prev_->setEnabled(current_ > 1);
        next_->setEnabled(current_ < pages_.pages());
        last_->setEnabled(current_ < pages_.pages());
    }

private:
    void print()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted) pages_.print(&printer);
    }

    QFile copy_;
    std::string copy_name_;
    oliview::PagedList pages_;
    int current_ = 1;
    QToolButton *first_, *prev_, *next_, *last_;
    QLabel* number_;
    QComboBox* zoom_;
    QPushButton* print_;
    QScrollArea* scroll_;
    QLabel* sheet_;
};

} // namespace

namespace oliview {

QDialog* make_preview_dialog(const std::string& list_path, const std::string& title, const Progress& progress,
                             std::string* why)
{
    if (why) why->clear();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    remove_stale_preview_copies();
    auto* dialog = new PreviewDialog(title);
    if (!dialog->load(list_path, title, progress, why)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void set_progress_delay(int ms) { g_progress_delay_ms = std::max(0, ms); }

void remove_stale_preview_copies()
{
    // Copies go to TEMP; an earlier version put them in the system's temporary folder.
    remove_stale_preview_copies_in(temporary_folder());
    const std::string system_temp = QFile::encodeName(QDir::tempPath()).toStdString();
    if (system_temp != temporary_folder()) remove_stale_preview_copies_in(system_temp);
}

void set_stale_copy_hook(void (*hook)(const char* folder, const char* name)) { g_stale_copy_hook = hook; }

void remove_stale_preview_copies_in(const std::string& folder)
{
    const std::string prefix = "tavo-preview-", suffix = ".oli";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    for (const std::string& name : names_in_folder(dir)) {
        if (name.size() < prefix.size() + 6 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Looked at through what was opened, and removed only where that file still stands at the name:
        // whatever someone who may write in TEMP puts there meanwhile stays.
        struct stat st;
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        const bool stale = ::fstat(fd, &st) == 0 && (stale_preview_copy(fd, st) || empty_copy_of_ended_run(name, st));
        ::close(fd);
        if (!stale) continue;
        if (g_stale_copy_hook) g_stale_copy_hook(folder.c_str(), name.c_str());
        if (own_entry_name_at(dir, name, st) == name) remove_own_entry_at(dir, name, st);
    }
    // A copy's removal killed once it had moved the copy into a folder of its own (".tavo-weg-<pid>-XXXXXX"): the
    // copy, known by its mark, goes from there, and then that folder, empty.
    for (const std::string& name : names_in_folder(dir)) {
        if (name.rfind(kRemovalStageStem, 0) != 0) continue;
        const int stage = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (stage < 0) continue;
        struct stat st;
        const int taken = ::openat(stage, "x", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool copy = taken >= 0 && ::fstat(stage, &st) == 0 && st.st_uid == ::geteuid() &&
                          ((st.st_mode & 077) == 0 || volume_fixes_modes(stage)) && ::fstat(taken, &st) == 0 &&
                          stale_preview_copy(taken, st);
        // Closed first: a FUSE volume keeps a file removed while open as ".fuse_hidden…", and the folder would stay.
        if (taken >= 0) ::close(taken);
        if (copy) remove_own_entry_at(stage, "x", st);
        ::close(stage);
    }
    clear_killed_removals_at(dir, false);
    ::close(dir);
}

void remove_preview_copies() { remove_live_preview_copies(); }

} // namespace oliview

void Quick_OLI_View(const char* prefix, const char* path)
{
    const CNumericScope c_numbers;
    RenderProgress progress("Druckvorschau");
    const std::string pdf = make_pdf("Quick_OLI_View", prefix, path, progress);
    calllog::add("Quick_OLI_View: " + str(prefix) + " " + str(path) + (pdf.empty() ? " (no PDF)" : " -> " + pdf));
    if (pdf.empty() || !calllog::interactive()) return;
    // The program's own preview: no desktop viewer needs to be there.
    std::string why;
    if (QDialog* dialog = oliview::make_preview_dialog(str(path), str(prefix), progress.callback(), &why)) {
        progress.close();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    progress.close();
    // Where the preview failed, the message says why before it names the PDF.
    const QString reason = why.empty() ? QString() : QStringLiteral("Die Vorschau kann nicht gezeigt werden.\n") +
                                                         QString::fromStdString(why) + QLatin1Char('\n');
    message_box(BoxIcon::Information, QStringLiteral("Druckvorschau"),
                reason + QStringLiteral("Die Druckliste liegt als PDF unter ") + QString::fromLocal8Bit(absolute_path(pdf).c_str()));
}

void Quick_OLI_Print(const char* prefix, const char* path)
{
    const CNumericScope c_numbers;
    RenderProgress progress("Drucken");
    const std::string pdf = make_pdf("Quick_OLI_Print", prefix, path, progress);
    progress.close();
    if (pdf.empty()) {
        calllog::add("Quick_OLI_Print: " + str(prefix) + " " + str(path) + " (no PDF)");
        return;
    }
    if (print_queue_configured()) {
        // An absolute path after "--": no file name can pass for one of the queue's options.
        const QString file = QFileInfo(QString::fromLocal8Bit(pdf.c_str())).absoluteFilePath();
        QProcess lp;
        lp.start("lp", {QStringLiteral("--"), file});
        const bool finished = lp.waitForFinished(60000);
        const bool ok = finished && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
        calllog::add("Quick_OLI_Print: " + str(prefix) + " " + str(path) + " -> lp " + pdf + (ok ? "" : " (lp failed)"));
        if (!ok) {
            // The queue's own words say what went wrong ("no default destination", an unknown printer).
            QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (why.isEmpty()) why = finished ? QStringLiteral("lp endete mit %1").arg(lp.exitCode()) : lp.errorString();
            if (!finished) lp.kill();
            message_box(BoxIcon::Warning, QStringLiteral("Drucken"),
                        QStringLiteral("Die Druckliste konnte nicht gedruckt werden!\n") + why +
                            QStringLiteral("\nDie Druckliste liegt als PDF unter ") + file);
        }
        return;
    }
    calllog::add("Quick_OLI_Print: " + str(prefix) + " " + str(path) + " -> no print queue, " + pdf);
    // The folder the program runs in is no place a person knows: the path is given in full, in
    // the system's own letters (a message of the environment would take it as code page 437).
    message_box(BoxIcon::Information, QStringLiteral("Drucken"),
                QStringLiteral("Es ist kein Drucker eingerichtet.\nDie Druckliste liegt als PDF unter ") +
                    QString::fromLocal8Bit(absolute_path(pdf).c_str()));
}
