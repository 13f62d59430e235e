// The values a position's design uses whose source has not been confirmed: product values of
// the fully threaded screws and the national-annex values the shipped set marks as not
// verified. The status lives with the data (the screw files' "# status:" line, the set's
// ".unverified" list); this module only knows which of them the opening design reads.
#pragma once
#include "core/position_read_report.h"
#include <cstddef>
#include <string>
#include <vector>

class TAVO52_DATA;

// One German line for the window (UTF-8), empty when the design uses no unconfirmed value.
std::string unconfirmed_values_note(const TAVO52_DATA& d);
// The same line for the printed calculation: a UTF-8 format with the list's symbol codes.
std::string unconfirmed_values_print_line(const TAVO52_DATA& d);

// What of a position the note reads, as a key that changes whenever the note may: which of its values
// the design uses. The note looks their status up in files; a caller makes it again only when this
// key or the active set changes.
std::string unconfirmed_values_inputs(const TAVO52_DATA& d);

// One value opening replaced or left out, as the window's message and the print name it (UTF-8):
// "h_ro: in der Datei x, übernommen 100" or "Last 2 \"B\": in der Datei …, weggelassen".
std::string opening_finding_text(const std::string& field, const std::string& found, const std::string& taken);

// The heading of the list of what opening replaced or left out, as the opening's message gives it (UTF-8):
// "Folgende Angaben wurden ersetzt:", "... weggelassen:" or "... ersetzt oder weggelassen:", as the items are.
std::string findings_heading(const PositionReadReport& report);

// What opening replaced or left out as the opening's box and the print list it (UTF-8): the first twelve
// values each as opening_finding_text names it, the rest counted in a last line "und 2 weitere Angaben"
// ("und 1 weitere Angabe").
std::vector<std::string> findings_listed(const PositionReadReport& report);

// Until the position is saved, what opening its file replaced or left out (a load whose values
// could not be read is not calculated): UTF-8 lines for the printed calculation, the first saying
// that the file was not read whole, then one per value; none for a file read whole.
std::vector<std::string> partial_read_lines(const TAVO52_DATA& d);

// The loads opening left out (their values or a free k_mod that is no positive number could not be
// read), each as opening_finding_text names it (UTF-8): the verdict of the print and of the panel is
// reached without them and says so until the position is saved. None for a position read whole.
std::vector<std::string> loads_left_out(const TAVO52_DATA& d);
// The verdict's line that names them: "Ermittelt ohne Last 2 "B": in der Datei …, weggelassen"; "" for none.
std::string loads_left_out_line(const TAVO52_DATA& d);

// Whether the checks of the position as it stands read the member: the beam, the opening and the check
// switches always, a reinforcement's fields only where that reinforcement is used, κ only in a round
// opening whose shear is checked, k_h's switch only in glued-laminated timber.
bool field_used_by_checks(const TAVO52_DATA& d, const std::string& member);

// Where the reading took for a field that a check uses another value than the file writes there (a
// text it could not take as a number, a number outside the field's range, a switch or list entry outside
// its list, a line it could not apply), the position reaches no verdict until the user confirms the
// value (types the field) or a save writes it. A load left out, a class outside its list, a free k_mod
// taken to its bound or decimals and a value derived from other inputs do not withhold it; nor does a
// field of a reinforcement the position does not use.
bool finding_withholds_verdict(const TAVO52_DATA& d, const PositionReadReport::Finding& f);
// Each such field as opening_finding_text names it, with the file's text and the value the position holds
// (UTF-8), in the order of the file; none where the verdict rests on the file's values.
std::vector<std::string> replaced_values_unconfirmed(const TAVO52_DATA& d);
// Holds replaced_values_unconfirmed(d) while it lives, for a caller that asks it many times while neither
// the data nor a finding changes (the panel, its status line and each check's row in one refresh): the
// findings of 10,000 loads are worked once, not per question. Held answers nest; one held for another
// position, or for findings added or removed since, is not used.
class UnconfirmedValuesHeld {
public:
    explicit UnconfirmedValuesHeld(const TAVO52_DATA& d);
    ~UnconfirmedValuesHeld();
    UnconfirmedValuesHeld(const UnconfirmedValuesHeld&) = delete;
    UnconfirmedValuesHeld& operator=(const UnconfirmedValuesHeld&) = delete;
    const std::vector<std::string>& values() const { return values_; }
    // The innermost answer held for d as it stands; null for none.
    static const UnconfirmedValuesHeld* of(const TAVO52_DATA& d);

private:
    const TAVO52_DATA* d_;
    const void* findings_;       // the findings' storage and count when the answer was worked
    std::size_t count_;
    std::vector<std::string> values_;
    const UnconfirmedValuesHeld* outer_;
};
// The loads of rows first to last (from 0) were removed from the position: a value replaced in one of them no
// longer stands, and the loads after them take the numbers the rows now give them, in every finding.
void loads_removed(TAVO52_DATA& d, int first, int last);
