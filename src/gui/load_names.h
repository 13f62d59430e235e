// Load names as the position file holds them: Windows-1252, one line per name. A name that enters
// the loads table with a character the file cannot hold takes a visible stand-in at once, so that
// the table, the file and the print show one name, and the user is told.
#pragma once
#include <QString>
#include <QVector>

struct HeldLoadName {
    QString name;          // the name the table keeps
    QVector<uint> lost;    // the characters replaced, each once, in the order they first appear
};

// The stand-in for a character the file cannot hold: visible, and a byte of the file's code page.
constexpr char kLoadNameStandIn = '?';

HeldLoadName held_load_name(const QString& name);

// "das Zeichen ≤" or "die Zeichen σ, ≤"; a control character is named by its code (U+000A).
QString lost_characters_text(const QVector<uint>& lost);
