#include "gui/position_saving.h"
#include "core/position_file.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "gui/save_messages.h"
#include "gui/save_transaction.h"
#include "platform/env/qt_message_box.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/regular_file.h"
#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <QPushButton>

namespace {

QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

// The values named and counted as the print lists them, so that the box fits a screen.
QString findings_text(const PositionReadReport& report)
{
    QString text;
    for (const std::string& line : findings_listed(report)) text += QLatin1Char('\n') + u(line);
    return text;
}

// What a save will do with the damaged file: a regular file is kept as a copy; a folder, pipe,
// device or a link that ends nowhere has no content to keep and stops every save until it is gone.
QString what_a_save_does_with(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!ec && status.type() == std::filesystem::file_type::regular)
        return QStringLiteral("Die Datei wird erst nach Rückfrage überschrieben; ihr bisheriger Inhalt "
                              "bleibt dann als Kopie daneben erhalten.");
    QString thing = QStringLiteral("der Verweis");
    if (!ec) {
        switch (status.type()) {
        case std::filesystem::file_type::directory: thing = QStringLiteral("der Ordner"); break;
        case std::filesystem::file_type::fifo: thing = QStringLiteral("die Pipe"); break;
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: thing = QStringLiteral("das Gerät"); break;
        case std::filesystem::file_type::socket: thing = QStringLiteral("der Socket"); break;
        default: thing = QStringLiteral("der Eintrag"); break;
        }
    }
    return QStringLiteral("Gespeichert werden kann die Position erst, wenn %1 an dieser Stelle entfernt oder "
                          "umbenannt ist; bis dahin wird dort nichts überschrieben.")
        .arg(thing);
}

} // namespace

// A position file that is a link to nothing reads as a new position: the user is told, with what a
// save will do, instead of finding the defaults without a word.
void report_dangling_position_link(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || std::filesystem::exists(path, ec) ||
        ec.value() == ELOOP)
        return;
    const std::string target = save_target_of(path);
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    const bool folder_there = std::filesystem::is_directory(folder.empty() ? std::filesystem::path(".") : folder, ec);
    qt_message_box(QMessageBox::Warning, QStringLiteral("Positionsdatei"),
                   QStringLiteral("Die Positionsdatei\n%1\nist ein Verweis, dessen Ziel fehlt: %2\n\nDie Position wird mit "
                                  "den Vorgabewerten geöffnet. %3")
                       .arg(absolute_file_path(path), absolute_file_path(target),
                            folder_there ? QStringLiteral("Beim Speichern wird sie am Ziel des Verweises angelegt.")
                                         : QStringLiteral("Gespeichert werden kann sie erst, wenn der Ordner des Ziels "
                                                          "besteht oder der Verweis entfernt ist.")));
}

void report_position_read(const PositionReadReport& report, const std::string& path)
{
    // The folder the position was read from, to tell later whether a save still lands at its path.
    note_working_folder();
    if (!report.damaged()) {
        report_dangling_position_link(path);
        return;
    }
    const QString name = absolute_file_path(path);
    const QString keep = what_a_save_does_with(path);
    if (report.outcome != PositionReadReport::Read) {
        qt_message_box(QMessageBox::Critical, QStringLiteral("Positionsdatei"),
                       QStringLiteral("Die Positionsdatei\n%1\n%2.\n\nDie Position wird mit den Vorgabewerten "
                                      "geöffnet. %3")
                           .arg(name, u(report.reason), keep));
        return;
    }
    QString text = report.read_whole()
                       ? QStringLiteral("Beim Öffnen der Positionsdatei\n%1\nwurden Werte angepasst.").arg(name)
                       : QStringLiteral("Die Positionsdatei\n%1\nwurde nicht vollständig gelesen.").arg(name);
    if (report.ended_after_line > 0)
        text += QStringLiteral(" Sie endet vorzeitig nach Zeile %1.").arg(report.ended_after_line);
    text += QStringLiteral("\n\n") + u(findings_heading(report)) + findings_text(report);
    qt_message_box(QMessageBox::Warning, QStringLiteral("Positionsdatei"), text + QStringLiteral("\n\n") + keep);
}

void report_failed_save(const SavePress& press, const std::string& path)
{
    press.report(QStringLiteral("Die Datei\n%1\nkonnte nicht gespeichert werden!").arg(absolute_file_path(path)) +
                     save_failure_reason_text(),
                 {path});
}

std::pair<std::vector<std::string>, std::vector<std::string>> files_changed_elsewhere(const std::vector<std::string>& paths)
{
    std::pair<std::vector<std::string>, std::vector<std::string>> found;
    // A deleted file is a changed one too: the second question only for those.
    for (const std::string& p : paths)
        if (file_changed_since_seen(p)) (file_removed_since_seen(p) ? found.second : found.first).push_back(p);
    return found;
}

ChangedFileAnswer ask_about_changed_files(const std::vector<std::string>& changed, const std::vector<std::string>& beside,
                                          const std::vector<std::string>& deleted)
{
    QString files, copies, gone;
    for (const std::string& p : changed) files += absolute_file_path(p) + QLatin1Char('\n');
    for (const std::string& p : beside) copies += absolute_file_path(p) + QLatin1Char('\n');
    for (const std::string& p : deleted) gone += absolute_file_path(p) + QLatin1Char('\n');
    const QString title = QStringLiteral("Speichern");
    QString text;
    if (!changed.empty())
        text = (changed.size() == 1
                    ? QStringLiteral("Diese Datei wurde seit dem Öffnen von einem anderen Programm geändert:\n%1\n"
                                     "Soll sie überschrieben werden? Sonst bleibt die andere Fassung erhalten und Ihre "
                                     "Eingaben werden daneben gespeichert als\n%2")
                    : QStringLiteral("Diese Dateien wurden seit dem Öffnen von einem anderen Programm geändert:\n%1\n"
                                     "Sollen sie überschrieben werden? Sonst bleiben die anderen Fassungen erhalten und "
                                     "Ihre Eingaben werden daneben gespeichert als\n%2"))
                   .arg(files, copies);
    if (!deleted.empty()) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += (deleted.size() == 1
                     ? QStringLiteral("Diese Datei wurde seit dem Öffnen von einem anderen Programm gelöscht:\n%1\n"
                                      "Sie wird mit Ihren Eingaben wieder unter ihrem Namen gespeichert.")
                     : QStringLiteral("Diese Dateien wurden seit dem Öffnen von einem anderen Programm gelöscht:\n%1\n"
                                      "Sie werden mit Ihren Eingaben wieder unter ihrem Namen gespeichert."))
                    .arg(gone);
    }
    calllog::add("QMessageBox: " + title.toStdString() + ": " + text.toStdString());
    int answer = QMessageBox::Cancel;
    if (calllog::has_answer() || !calllog::interactive()) {
        answer = calllog::pop_answer(QMessageBox::Cancel);
    } else {
        QMessageBox box(QMessageBox::Warning, title, text);
        QPushButton* overwrite =
            changed.empty() ? nullptr : box.addButton(QStringLiteral("Überschreiben"), QMessageBox::DestructiveRole);
        // The default keeps every version there is: the other program's and the user's.
        QPushButton* keep = box.addButton(changed.empty() ? QStringLiteral("Speichern") : QStringLiteral("Daneben speichern"),
                                          QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.exec();
        if (overwrite && box.clickedButton() == overwrite) answer = QMessageBox::Yes;
        else if (box.clickedButton() == keep) answer = QMessageBox::Save;
    }
    if (answer == QMessageBox::Yes) return ChangedFileAnswer::Overwrite;
    if (answer == QMessageBox::Save) return ChangedFileAnswer::SaveBeside;
    return ChangedFileAnswer::Cancel;
}

void report_kept_choice_file()
{
    const std::string backup = take_choice_file_backup();
    if (backup.empty()) return;
    qt_message_box(QMessageBox::Information, QStringLiteral("Speichern"),
                   QStringLiteral("Die Auswahldatei des Nationalen Anhangs\n%1\nkonnte beim Öffnen nicht gelesen werden "
                                  "und wird durch die gewählte Auswahl ersetzt. Ihr bisheriger Inhalt bleibt erhalten als\n%2")
                       .arg(absolute_file_path(nad_path), absolute_file_path(backup)));
}

void show_file_refusals_in_message_boxes()
{
    set_file_refusal_reporter([](const std::string& path, const std::string& reason) {
        qt_message_box(QMessageBox::Warning, QStringLiteral("Datei"),
                       QString::fromStdString(file_refusal_message(absolute_file_path(path).toStdString(), reason)));
    });
}

namespace {

// A position that is a link to itself (a chain of links without end), a folder, a pipe or a device
// has no file a save could replace: it is named at once with the reason, not after a question
// whose answer cannot help.
bool refuse_unsavable_position()
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(inp_path, ec);
    QString reason;
    if (ec && ec.value() == ELOOP)
        reason = QStringLiteral("sie ist ein Verweis auf sich selbst (eine Kette von Verweisen ohne Ende)");
    else if (!ec && status.type() == std::filesystem::file_type::directory)
        reason = QStringLiteral("an ihrer Stelle steht ein Ordner");
    else if (!ec && status.type() != std::filesystem::file_type::regular && status.type() != std::filesystem::file_type::not_found)
        reason = QStringLiteral("an ihrer Stelle steht keine gewöhnliche Datei");
    if (reason.isEmpty()) return false;
    qt_message_box(QMessageBox::Critical, QStringLiteral("Fehler"),
                   QStringLiteral("Die Positionsdatei\n%1\nkann nicht gespeichert werden: %2.\n\n%3")
                       .arg(absolute_file_path(inp_path), reason, what_a_save_does_with(inp_path)));
    return true;
}

} // namespace

namespace {

// The question before a file is replaced that opening did not read as it stands.
QString replace_damaged_question()
{
    const PositionReadReport& report = data_object.open_report;
    // The same words as the opening's message and the print: only adjusted values is no damage.
    QString question = report.read_whole()
                           ? QStringLiteral("Beim Öffnen der Positionsdatei\n%1\nwurden Werte angepasst. Soll sie durch "
                                            "die angezeigten Eingaben ersetzt werden?")
                           : QStringLiteral("Die Positionsdatei\n%1\nwurde beim Öffnen nicht vollständig gelesen. Soll sie "
                                            "durch die angezeigten Eingaben ersetzt werden?");
    question = question.arg(absolute_file_path(inp_path));
    // A folder, a device or a link that ends nowhere (or in itself) has no content to keep.
    std::error_code ec;
    const auto type = std::filesystem::status(inp_path, ec).type();
    if (!ec && type == std::filesystem::file_type::regular)
        question += QStringLiteral("\n\nIhr bisheriger Inhalt bleibt als\n%1\nerhalten.")
                        .arg(absolute_file_path(position_backup_path(inp_path)));
    // Every value the save writes in place of the file's text, whether a verdict waits for it or not (a class,
    // a k_mod, a count, a kind of reinforcement), as the window holds it now, and every text of the file it
    // leaves out. A value the user gave since is the user's own, and a load removed takes its values with it.
    QString written;
    for (const std::string& value : values_written_in_place(data_object)) written += QStringLiteral("\n- ") + u(value);
    if (!written.isEmpty())
        question += QStringLiteral("\n\nGespeichert werden dabei diese Werte statt der Datei:") + written;
    return question;
}

// The answers a save was given, and the files as they were when it asked.
struct SaveAnswers {
    bool asked = false;
    std::vector<FileIdentity> files;
    std::pair<std::vector<std::string>, std::vector<std::string>> elsewhere;
    PositionCopies copies;
    ChangedFileAnswer changed = ChangedFileAnswer::Overwrite;
};

// Asks what a save must ask, with no lock held; false when the user cancelled.
bool ask_before_saving(SaveAnswers& answers)
{
    if (!answers.elsewhere.first.empty() || !answers.elsewhere.second.empty()) {
        answers.copies = position_copies_for(answers.elsewhere.second);
        std::vector<std::string> beside;
        // Both files go beside as a pair; a deleted one is saved under its own name.
        for (const std::string* p : {&answers.copies.inp, &answers.copies.nad})
            if (*p != inp_path && *p != nad_path) beside.push_back(*p);
        answers.changed = ask_about_changed_files(answers.elsewhere.first, beside, answers.elsewhere.second);
        if (answers.changed == ChangedFileAnswer::Cancel) return false;
        // Only deleted files: saved anew under their names.
        if (answers.changed == ChangedFileAnswer::SaveBeside && answers.elsewhere.first.empty())
            answers.changed = ChangedFileAnswer::Overwrite;
    }
    if (answers.changed != ChangedFileAnswer::Overwrite || !data_object.open_report.damaged()) return true;
    std::error_code ec;
    if (std::filesystem::status(inp_path, ec).type() == std::filesystem::file_type::not_found) {
        // Removed meanwhile: there is nothing to replace; it is asked about as removed (once).
        const auto& deleted = answers.elsewhere.second;
        return std::find(deleted.begin(), deleted.end(), inp_path) != deleted.end() ||
               ask_about_changed_files({}, {}, {inp_path}) != ChangedFileAnswer::Cancel;
    }
    return qt_question_box(QMessageBox::Question, QStringLiteral("Speichern"), replace_damaged_question()) == QMessageBox::Yes;
}

} // namespace

namespace {

// Names the file a save of the position failed at (the file itself, never only the copy of it that
// could not be kept) and which of the position's files were saved all the same.
void report_position_failure(const SavePress& press, const std::string& failed, const PositionCopies* beside,
                             bool data_saved)
{
    // A name beside the data or choice file (not a copy saved beside) is the copy kept before it.
    const std::string& file = beside                                   ? failed
                              : failed.rfind(nad_path + ".", 0) == 0 ? nad_path
                              : failed.rfind(inp_path + ".", 0) == 0 ? inp_path
                                                                       : failed;
    QString text;
    // The position's fate comes first in the message: saved (where), or not saved.
    QString fate;
    if (file == inp_path) {
        text = position_save_failure_text();
    } else {
        if (data_saved && !beside)
            fate = QStringLiteral("Die Positionsdaten wurden gespeichert:\n%1\n\n").arg(absolute_file_path(inp_path));
        else if (beside && failed == beside->nad && beside->inp != inp_path)
            fate = QStringLiteral("Die Positionsdaten wurden als\n%1\ngespeichert; diese Kopie bleibt erhalten.\n\n")
                       .arg(absolute_file_path(beside->inp));
        else
            fate = QStringLiteral("Die Positionsdaten konnten nicht gespeichert werden!\n");
        text += QStringLiteral("Die Datei\n%1\nkonnte nicht gespeichert werden!").arg(absolute_file_path(file));
    }
    if (file != failed)
        text += QStringLiteral("\nIhr bisheriger Inhalt ließ sich nicht als\n%1\naufbewahren; sie blieb unverändert.")
                    .arg(absolute_file_path(failed));
    text += save_failure_reason_text();
    // The position file is always named: saved, or kept back with the choice file it comes with.
    std::vector<std::string> kept = {file}, saved;
    if (data_saved && !beside) {
        saved.push_back(inp_path);
    } else if (beside && failed == beside->nad && beside->inp != inp_path) {
        saved.push_back(beside->inp);
        press.note_kept_back(inp_path);
    } else {
        if (file != inp_path) press.note_kept_back(inp_path);
        press.note_kept_back(beside ? beside->nad : nad_path);
    }
    press.report(fate + text, kept, saved);
}

// What a save of the position that landed says first where another file of its press failed: where
// the position's data went, and where they went beside it, that the file at its name was left alone.
// The choice file is named with the press's other files (the write's saved files are noted already).
void note_position_saved(const SavePress& press, const PositionCopies* beside)
{
    if (!beside) {
        press.note_position(QStringLiteral("Die Positionsdaten wurden gespeichert:\n") + absolute_file_path(inp_path), {},
                            {inp_path});
        return;
    }
    if (beside->nad != nad_path) press.note_kept_back(nad_path);
    if (beside->inp == inp_path) {
        // Deleted by the other program: saved anew under its name.
        press.note_position(QStringLiteral("Die Positionsdaten wurden gespeichert:\n") + absolute_file_path(inp_path), {},
                            {inp_path});
        return;
    }
    press.note_position(QStringLiteral("Die Positionsdaten wurden als\n%1\ngespeichert; die Datei\n%2\nblieb unverändert.")
                            .arg(absolute_file_path(beside->inp), absolute_file_path(inp_path)),
                        {inp_path}, {beside->inp});
}

} // namespace

bool save_position()
{
    const SavePress press;
    return save_position(press);
}

bool save_position(const SavePress& press)
{
    if (refuse_unsavable_position()) return false;
    const std::vector<std::string> files = {inp_path, nad_path};
    SaveAnswers answers;
    std::string refused_file, refused_reason;
    PositionCopies copies;
    bool data_saved = false;
    LockedSteps steps;
    // A question is asked with no lock held; where another program saved while the user read it,
    // the save asks again.
    steps.check = [&] {
        answers = SaveAnswers();
        refused_file.clear();
        answers.elsewhere = files_changed_elsewhere(files);
        if (answers.elsewhere.first.empty() && answers.elsewhere.second.empty() && !data_object.open_report.damaged())
            return false;
        // A position file this user cannot replace: no answer to a question helps, the save is refused at once.
        refused_reason = replace_refusal(inp_path);
        if (!refused_reason.empty()) {
            refused_file = inp_path;
            return false;
        }
        // A choice file this user cannot replace is no question either: the position is saved, as a
        // save without a question saves it, and the choice file is named as kept back.
        if (!replace_refusal(nad_path).empty()) {
            for (auto* list : {&answers.elsewhere.first, &answers.elsewhere.second})
                list->erase(std::remove(list->begin(), list->end(), nad_path), list->end());
            return !answers.elsewhere.first.empty() || !answers.elsewhere.second.empty() ||
                   data_object.open_report.damaged();
        }
        return true;
    };
    steps.ask = [&] { return ask_before_saving(answers); };
    // Saved beside, the copies hold the position; the files at its names stay as the other program left them.
    steps.saved = [&] {
        return answers.changed == ChangedFileAnswer::SaveBeside ? std::vector<std::string>{copies.inp, copies.nad}
                                                                : std::vector<std::string>{inp_path, nad_path};
    };
    steps.write = [&] {
        data_saved = false;
        if (!refused_file.empty()) {
            set_save_failure_reason(refused_reason);
            data_object.save_failed_path = refused_file;
            return false;
        }
        if (answers.changed == ChangedFileAnswer::SaveBeside) {
            copies = answers.copies;
            return write_position_copies(data_object, copies) == 0;
        }
        const bool written = data_object.write_data() == 0;
        // The data file is written first: a failure at the choice file leaves it saved.
        const std::string& failed = data_object.save_failed_path;
        data_saved = written || failed == nad_path || failed.rfind(nad_path + ".", 0) == 0;
        return written;
    };
    const LockedSave outcome = save_under_lock(press, inp_path, files, steps);
    const bool beside = answers.changed == ChangedFileAnswer::SaveBeside;
    if (!beside && outcome != LockedSave::Cancelled && outcome != LockedSave::Refused) report_kept_choice_file();
    if (outcome == LockedSave::Saved) note_position_saved(press, beside ? &copies : nullptr);
    if (outcome == LockedSave::Cancelled) {
        press.note_position(QStringLiteral("Die Positionsdaten wurden nicht gespeichert (abgebrochen):\n") +
                                absolute_file_path(inp_path),
                            {inp_path}, {});
        press.note_kept_back(nad_path);
    }
    switch (outcome) {
    case LockedSave::Saved:
        // Another program took a name the question gave: the names used are named.
        if (beside && (copies.inp != answers.copies.inp || copies.nad != answers.copies.nad))
            qt_message_box(QMessageBox::Information, QStringLiteral("Speichern"),
                           QStringLiteral("Ihre Eingaben wurden gespeichert als\n%1\n%2")
                               .arg(absolute_file_path(copies.inp), absolute_file_path(copies.nad)));
        return true;
    case LockedSave::Failed:
        report_position_failure(press, data_object.save_failed_path, beside ? &copies : nullptr, data_saved);
        return false;
    case LockedSave::Cancelled:
    case LockedSave::Refused:
        break;
    }
    return false;
}
