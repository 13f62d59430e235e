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

// The value the position holds now in the field a finding's key names, as the reading names such a value
// ("610", "380 mm" for a screw's list number); "" where the key names no field or the form is not known.
std::string held_value_text(const TAVO52_DATA& d, const std::string& key);
// At the end of the reading: notes in each finding the value its field holds (Finding::held).
void note_values_held(TAVO52_DATA& d);
// A finding as opening_finding_text names it, with the value the position holds now: where the window moved
// the value since the reading (a rod length a new h bounds), that value under the field's label.
std::string finding_text_now(const TAVO52_DATA& d, const PositionReadReport::Finding& f);
// Whether the value the finding names is back at what the file writes (the window moved it there): it is
// then no longer a replaced value.
bool finding_back_at_file(const TAVO52_DATA& d, const PositionReadReport::Finding& f);
// What a save writes in place of the file's text: every finding not confirmed and not back at the file's
// value, as finding_text_now names it (UTF-8), in the order of the file.
std::vector<std::string> values_written_in_place(const TAVO52_DATA& d);

// The heading of the list of what opening replaced or left out, as the opening's message gives it (UTF-8):
// "Folgende Angaben wurden ersetzt:", "... weggelassen:" or "... ersetzt oder weggelassen:", as the items are.
std::string findings_heading(const PositionReadReport& report);

// What opening replaced or left out as the opening's box and the print list it (UTF-8): the first twelve
// values each as opening_finding_text names it, the rest counted in a last line "und 2 weitere Angaben"
// ("und 1 weitere Angabe").
std::vector<std::string> findings_listed(const PositionReadReport& report);

// Until the position is saved, what opening its file replaced or left out (a load whose values
// could not be read is not calculated): UTF-8 lines for the printed calculation, the first saying
// that the file was not read whole, then one per value as values_written_in_place names it; none for a
// file read whole, nor once the user gave every value the reading replaced.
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
// Whether a check reads the member in some position (its part brought into use): a field the file leaves out
// is named for it whatever the position uses at the opening, since the user may bring its part into use.
bool field_used_by_any_check(const std::string& member);

// Where the reading took for a field that a check uses another value than the file writes there (a
// text it could not take as a number, a number outside the field's range, a switch or list entry outside
// its list, a line it could not apply), the position reaches no verdict until the user confirms the
// value (types the field) or a save writes it. A load left out, a class outside its list, a free k_mod
// taken to its bound or decimals and a value derived from other inputs do not withhold it; nor does a
// field of a reinforcement the position does not use.
bool finding_withholds_verdict(const TAVO52_DATA& d, const PositionReadReport::Finding& f);
// Whether the member's value is such a replacement, a verdict waiting for it.
bool member_withholds_verdict(const TAVO52_DATA& d, const char* member);
// Each such field as opening_finding_text names it, with the file's text and the value the position holds
// (UTF-8), in the order of the file; none where the verdict rests on the file's values.
std::vector<std::string> replaced_values_unconfirmed(const TAVO52_DATA& d);
// replaced_values_unconfirmed(d) worked once, for a caller that asks it many times while neither the data nor a
// finding changes (the panel, its status line and each check's row in one refresh): the findings of 10,000 loads
// are worked once, not per question. The caller hands it to each question as a value; one worked for another
// position, or for findings added or removed since, is not used.
class UnconfirmedValuesHeld {
public:
    explicit UnconfirmedValuesHeld(const TAVO52_DATA& d);
    // The findings of d with the values of `now` (the window's fields before they are taken into d): a value the
    // window moved is named as its field holds it, and a part the user brought into use withholds.
    UnconfirmedValuesHeld(const TAVO52_DATA& d, const TAVO52_DATA& now);
    // Whether the answer was worked for d as it stands.
    bool stands_for(const TAVO52_DATA& d) const;
    const std::vector<std::string>& values() const { return values_; }

private:
    const TAVO52_DATA* d_;
    const void* findings_;       // the findings' storage and count when the answer was worked
    std::size_t count_;
    std::vector<std::string> values_;
};
// The values the held answer gives where it stands for d; worked again where it does not, or is null.
std::vector<std::string> replaced_values_unconfirmed(const TAVO52_DATA& d, const UnconfirmedValuesHeld* held);
// The loads of rows first to last (from 0) were removed from the position: a value replaced in one of them no
// longer stands, and the loads after them take the numbers the rows now give them, in every finding.
void loads_removed(TAVO52_DATA& d, int first, int last);
