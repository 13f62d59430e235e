// Each field of a position declared once: its member, its place in the position data file, the
// label a message gives it, its range and decimals where the window's field has them, and the
// window's widget that shows it. The file's writer and reader, the reading's ranges and the
// window's bindings walk this one table; a field is added or changed in it alone.
#pragma once
#include <vector>

class TAVO52_DATA;

// The plates' f_t,k (N/mm²): two decimals, as their materials' tables give them.
constexpr int PLATE_FTK_DECIMALS = 2;
constexpr double PLATE_FTK_MIN = 0.01, PLATE_FTK_MAX = 99.99;
// Rods or screws per edge of the opening.
constexpr int BAR_COUNT_MIN = 1, BAR_COUNT_MAX = 99;

// A length field's range (mm), as the window's field and the reading hold it.
struct LengthRange {
    const char* member;   // as the data object names it
    double lo, hi;
};

struct PositionField {
    const char* member;   // as the data object names it
    const char* label;    // as the file's reading and its messages name it
    int line;             // the line of the position file (from 1); the loads block stands at line 4
    // Exactly one of these is set: an int member, a switch (an int holding 0 or 1) or a double member.
    int TAVO52_DATA::*i = nullptr;
    double TAVO52_DATA::*d = nullptr;
    bool is_switch = false;
    // The range and decimals of the window's field that shows it; the reading replaces a value
    // beyond them. Without a range (ranged false) only the lists the reading knows bound it.
    bool ranged = false;
    double lo = 0, hi = 0;
    int decimals = -1;    // -1: not held to decimals
    // One of the fields that end a line, which an older file may leave out (each one added later after
    // the ones before): it then takes its default (a new position's).
    bool optional = false;
    int from_version = 1;   // read only from this format version on; a later one than the file's raises it
    const char* widget = nullptr;        // the window's widget (the first of a radio group), by object name
    const char* screen_name = nullptr;   // a number field's name in a message about a refused typed value
    const char* option_widget = nullptr;  // the options dialog's widget that shows it, by object name
};

// Every field of the position file in the order of the file (from line 2; the version is line 1).
const std::vector<PositionField>& position_fields();
// Makes position_fields() give this declaration, until it is handed null: lets a test see a field the
// program does not declare taken by the file and the window alike. The program never hands one.
void hand_position_fields(const std::vector<PositionField>* declared);
// The field of `member`; null for none.
const PositionField* position_field(const char* member);
// The line of the loads block: the count, then a name line and a values line per load.
constexpr int POSITION_LOADS_LINE = 4;
// The format version the writer writes, unless a field declared from_version a later one raises it
// (position_format_version in core/position_file.h).
constexpr int POSITION_FORMAT_VERSION = 3;

// The length fields' ranges (b, h, h_ro, h_ru, a, a_r, h_1, t_r, l_e); null for any other member.
const LengthRange* length_range(const char* member);
