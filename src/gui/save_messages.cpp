/*
 * Builds the texts that save-failure messages share: a file's absolute name, the last failure
 * reason as a closing "(Grund: …)" line, and the position data's failure text, which names the
 * data file and why it was not overwritten.
 */
#include "gui/save_messages.h"
#include "core/position_files.h"
#include "platform/os/atomic_file.h"
#include "platform/os/paths.h"
#include <QFileInfo>

QString absolute_file_path(const std::string& path)
{
    // Also where the working folder was removed meanwhile: named as it was.
    return QString::fromLocal8Bit(absolute_path(path).c_str());
}

QString save_failure_reason_text()
{
    const std::string reason = last_save_failure_reason();
    // An empty reason adds nothing, so the message ends at the file name.
    return reason.empty() ? QString() : QStringLiteral("\n(Grund: %1)").arg(QString::fromStdString(reason));
}

QString position_save_failure_text()
{
    QString text = QStringLiteral("Die Positionsdaten konnten nicht gespeichert werden!");
    // A read-only volume is checked first, so a write-protected file on such a volume is named for
    // its volume.
    if (volume_is_read_only(inp_path))
        text += QStringLiteral("\nDie Datei %1 liegt auf einem schreibgeschützten Datenträger und wurde nicht überschrieben.")
                    .arg(absolute_file_path(inp_path));
    else if (file_is_write_protected(inp_path))
        text += QStringLiteral("\nDie Datei %1 ist schreibgeschützt und wurde nicht überschrieben.")
                    .arg(QFileInfo(QString::fromLocal8Bit(inp_path.c_str())).absoluteFilePath());
    else
        text += QStringLiteral("\n") + absolute_file_path(inp_path);
    return text;
}
