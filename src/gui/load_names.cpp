#include "gui/load_names.h"
#include "platform/os/codepage.h"
#include <QStringList>

HeldLoadName held_load_name(const QString& name)
{
    HeldLoadName out;
    // A letter typed as its base and a separate accent is the one letter the code page holds.
    for (uint c : name.normalized(QString::NormalizationForm_C).toUcs4()) {
        // A line break would split the name's line of the file; every other character needs its byte.
        if (c != '\n' && c != '\r' && codepage::cp1252_byte(char32_t(c)) >= 0) {
            out.name += QString::fromUcs4(&c, 1);
            continue;
        }
        out.name += QLatin1Char(kLoadNameStandIn);
        if (!out.lost.contains(c))
            out.lost << c;
    }
    return out;
}

QString lost_characters_text(const QVector<uint>& lost)
{
    QStringList shown;
    for (uint c : lost) {
        shown << (QChar::isPrint(c) ? QString::fromUcs4(&c, 1)
                                    : QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper());
    }
    return (lost.size() == 1 ? QStringLiteral("das Zeichen ") : QStringLiteral("die Zeichen ")) +
           shown.join(QStringLiteral(", "));
}
