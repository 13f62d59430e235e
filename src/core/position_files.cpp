/*
 * Holds the position values fixed at start, forms the position's file names from component id and
 * number, and builds the position title from a header file's second and third lines.
 */
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "platform/os/codepage.h"
#include "platform/os/regular_file.h"
#include <cstdio>
#include <sstream>

std::string component_id;
int file_id = 0;
QString position_title;
std::string inp_path;
std::string oli_path;
std::string ini_path;
std::string nad_path;
std::string fonts_path;
std::string fonts_refusal;

std::string position_file_name(const std::string& id, int file_number, const char* ext)
{
    char number[16];
    // Two digits at least: id "W1", number 3, ext "inp" gives "W1_03.inp"; larger numbers simply
    // take more digits.
    std::snprintf(number, sizeof number, "%02d", file_number);
    return id + "_" + number + "." + ext;
}

QString read_position_title(const std::string& header_path)
{
    std::string bytes;
    if (!read_regular_file(header_path, file_bounds::kSmallText, bytes)) return QString();
    std::istringstream in(bytes);
    std::string lines[3];
    for (std::string& l : lines) {
        // A header with fewer lines leaves the missing ones empty rather than failing.
        if (!std::getline(in, l)) l.clear();
        // Drops the carriage return of CRLF line ends.
        if (!l.empty() && l.back() == '\r') l.pop_back();
    }
    // The header file is in the system's 8-bit code page (Windows-1252).
    QString number = QString::fromStdString(codepage::cp1252_to_utf8(lines[1]));
    QString title = QString::fromStdString(codepage::cp1252_to_utf8(lines[2]));
    return QStringLiteral("Position ") + number + QStringLiteral(": ") + normalise_umlauts(title);
}
