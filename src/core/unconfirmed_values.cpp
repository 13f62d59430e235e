#include "core/unconfirmed_values.h"

#include "core/arrangement.h"
#include "core/position_fields.h"
#include "core/position_read_report.h"
#include "core/tavo52_data.h"
#include "core/value_forms.h"
#include "materials/fastener_records.h"
#include "materials/material_codes.h"
#include "materials/screw_catalogues.h"
#include "fasteners/opening_formulas.h"
#include "fasteners/table_status.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec5_block.h"
#include "national_annex/nad_unverified.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Materials whose crack factor comes from the set's first k_cr value, by k_cr rule
// (DIN EN 1995-1-1/NA, 6.1.7(2): under the German rule only hardwood reads it).
bool reads_first_kcr(int holzart)
{
    const int mode = cur_ec5_params ? cur_ec5_params->kcr_mode : 0;
    if (mode == 2) return holzart == MAT_HARDWOOD || holzart == MAT_SOLID_MEMBER;
    switch (holzart) {
    case 0: case 1: case -10: case 2: case 3: case 17: return true;
    default: return false;
    }
}

bool any_load(const TAVO52_DATA& d, bool (*test)(int kled))
{
    for (const LoadRow& l : d.lasten)
        if (test(l.kled)) return true;
    return false;
}

struct AnnexValue {
    const char* field;       // as the set's list names it
    const char* screen;      // label in the window
    const char* print;       // label in the printed calculation (list symbol codes)
    bool (*used)(const TAVO52_DATA& d);
};

const AnnexValue kAnnexValues[] = {
    {"ec5.kmod_na1_note_b", "k_mod der Klasse kurz/sehr kurz", u8"k╬\\mod╬r der Klasse kurz/sehr kurz",
     [](const TAVO52_DATA& d) { return any_load(d, [](int kled) { return kled_is_short_very_short(kled) != 0; }); }},
    {"ec5.kcr_solid_glulam", "k_cr", u8"k╬\\cr╬r",
     [](const TAVO52_DATA& d) { return d.schub != 0 && reads_first_kcr(d.holzart); }},
    {"ec3.gamma_m2_accidental", u8"γ_M2 außergewöhnlich", u8"└╬\\M2╬r außergewöhnlich",
     [](const TAVO52_DATA& d) {
         // Rod steel and screw steel are both designed with it.
         return d.verstaerkt && (d.verst_typ == REINFORCEMENT_RODS || d.verst_typ == REINFORCEMENT_SCREWS) &&
                any_load(d, [](int kled) { return kled_is_accidental(kled) != 0; });
     }},
};

// The screw product whose table values the design uses; FAMILY_COUNT for none.
FastenerFamily screw_family_used(const TAVO52_DATA& d)
{
    if (!d.verstaerkt || d.verst_typ != REINFORCEMENT_SCREWS) return FAMILY_COUNT;
    return screw_family_of_type(d.typ_schraube);
}

// The product's values entered the design only where its table gave the screw its row (d > 0); an
// unreadable table gave none, and the note claims only what was used.
bool screws_unconfirmed(const TAVO52_DATA& d)
{
    const FastenerFamily family = screw_family_used(d);
    return family != FAMILY_COUNT && d.sc_d > 0.0 && !fastener_table_confirmed(family);
}

std::string note(const TAVO52_DATA& d, bool for_print)
{
    std::vector<std::string> items;
    if (screws_unconfirmed(d))
        items.push_back(u8"Produktwerte der Vollgewindeschraube (Arbeitswerte, vor Verwendung mit der ETA vergleichen)");
    std::string annex;
    for (const AnnexValue& v : kAnnexValues) {
        if (!v.used(d) || !nad_active_value_unverified(v.field)) continue;
        annex += annex.empty() ? "" : ", ";
        annex += for_print ? v.print : v.screen;
    }
    if (!annex.empty()) {
        // The set whose values the design took; a refused choice is named beside it.
        const char* set = nad_applied_display_name();
        std::string item = std::string("Parametersatz \"") + (set ? set : "") + "\"";
        if (const char* refused = nad_refused_set_name())
            item += std::string(" (statt des verworfenen \"") + refused + "\")";
        items.push_back(item + ": " + annex);
    }
    if (items.empty()) return std::string();
    std::string line = u8"Nicht bestätigte Werte: ";
    for (size_t i = 0; i < items.size(); ++i) line += (i ? "; " : "") + items[i];
    return line;
}

} // namespace

std::string unconfirmed_values_note(const TAVO52_DATA& d) { return note(d, false); }

std::string unconfirmed_values_inputs(const TAVO52_DATA& d)
{
    std::string key = std::to_string(int(screw_family_used(d))) + (d.sc_d > 0.0 ? '1' : '0');
    for (const AnnexValue& v : kAnnexValues) key += v.used(d) ? '1' : '0';
    return key;
}

std::string unconfirmed_values_print_line(const TAVO52_DATA& d) { return note(d, true); }

std::string opening_finding_text(const std::string& field, const std::string& found, const std::string& taken)
{
    const std::string line = field + ": in der Datei " + found;
    return line + (taken == POSITION_LEFT_OUT ? std::string(", ") + POSITION_LEFT_OUT : u8", übernommen " + taken);
}

namespace {

const PositionField* field_labelled(const std::string& label)
{
    for (const PositionField& f : position_fields())
        if (label == f.label) return &f;
    return nullptr;
}

}  // namespace

std::string held_value_text(const TAVO52_DATA& d, const std::string& key)
{
    const PositionField* f = key.compare(0, 5, "Last ") == 0 ? nullptr : field_labelled(key);
    if (!f) return std::string();
    const std::string member = f->member;
    // The screws' list numbers stand for the diameter and length of their table's rows, as the reading names them.
    if (member == "d_schraube" || member == "l_schraube") {
        const FastenerRow* row = fastener_table_row(d.typ_schraube, d.d_schraube);
        if (member == "d_schraube") return row ? screw_diameter_value(row->d) : std::string();
        const int n = row ? std::min(row->n_l, int(FASTENER_TABLE_LENGTHS)) : 0;
        return d.l_schraube >= 0 && d.l_schraube < n ? screw_length_value(row->lengths[d.l_schraube]) : std::string();
    }
    return f->i ? std::to_string(d.*f->i) : format_file_double(d.*f->d);
}

void note_values_held(TAVO52_DATA& d)
{
    for (PositionReadReport::Finding& f : d.open_report.findings) f.held = held_value_text(d, f.value_key());
}

namespace {

// The value the finding's field holds now, where the window moved it since the reading; "" where it did not.
std::string moved_value(const TAVO52_DATA& d, const PositionReadReport::Finding& f)
{
    if (f.held.empty() || f.taken == POSITION_LEFT_OUT) return std::string();
    const std::string now = held_value_text(d, f.value_key());
    return now == f.held ? std::string() : now;
}

}  // namespace

bool finding_back_at_file(const TAVO52_DATA& d, const PositionReadReport::Finding& f)
{
    const std::string now = moved_value(d, f);
    return !now.empty() && now == f.found;
}

std::string finding_text_now(const TAVO52_DATA& d, const PositionReadReport::Finding& f)
{
    // The field's text may name the range of the value as read ("erlaubt 463 bis 500"), which the move left:
    // the moved value is named under the field's label.
    const std::string now = moved_value(d, f);
    return now.empty() ? opening_finding_text(f.field, f.found, f.taken) : opening_finding_text(f.value_key(), f.found, now);
}

std::vector<std::string> values_written_in_place(const TAVO52_DATA& d)
{
    std::vector<std::string> out;
    for (const PositionReadReport::Finding& f : d.open_report.findings)
        if (!f.confirmed && !finding_back_at_file(d, f)) out.push_back(finding_text_now(d, f));
    return out;
}

std::string findings_heading(const PositionReadReport& report)
{
    bool replaced = false, left_out = false;
    for (const PositionReadReport::Finding& f : report.findings) (f.taken == POSITION_LEFT_OUT ? left_out : replaced) = true;
    const char* what = replaced && left_out ? "ersetzt oder weggelassen" : left_out ? "weggelassen" : "ersetzt";
    return std::string("Folgende Angaben wurden ") + what + ":";
}

namespace {

// A paragraph of the list holds 255 bytes and the box must fit a screen, and a file may be damaged
// throughout: the first values are named, the rest counted.
const std::size_t kNamedValues = 12;

std::vector<std::string> named_and_counted(std::vector<std::string> values, std::size_t total)
{
    const std::size_t more = total > kNamedValues ? total - kNamedValues : 0;
    values.resize(std::min(values.size(), kNamedValues));
    if (more > 0) values.push_back("und " + std::to_string(more) + (more == 1 ? " weitere Angabe" : " weitere Angaben"));
    return values;
}

}  // namespace

std::vector<std::string> findings_listed(const PositionReadReport& report)
{
    // Only the values named are worked: a file of 10,000 loads may replace something in each.
    std::vector<std::string> values;
    for (std::size_t i = 0; i < report.findings.size() && i < kNamedValues; ++i) {
        const PositionReadReport::Finding& f = report.findings[i];
        values.push_back(opening_finding_text(f.field, f.found, f.taken));
    }
    return named_and_counted(std::move(values), report.findings.size());
}

std::vector<std::string> partial_read_lines(const TAVO52_DATA& d)
{
    const PositionReadReport& r = d.open_report;
    std::vector<std::string> lines;
    if (!r.damaged()) return lines;
    if (r.outcome != PositionReadReport::Read) {
        lines.push_back(u8"Hinweis: Die Positionsdatei " + r.reason + u8"; berechnet sind die Vorgabewerte.");
        return lines;
    }
    // What the print computes with: a value the user gave since is the user's own, and one the window moved is
    // named as it stands. Where the user gave every value, nothing of the reading stands in the position.
    const std::vector<std::string> values = values_written_in_place(d);
    if (values.empty()) return lines;
    std::string first = r.read_whole() ? u8"Hinweis: Beim Öffnen der Positionsdatei wurden Werte angepasst."
                                       : u8"Hinweis: Die Positionsdatei wurde beim Öffnen nicht vollständig gelesen.";
    if (r.ended_after_line > 0) first += " Sie endet vorzeitig nach Zeile " + std::to_string(r.ended_after_line) + ".";
    lines.push_back(first + u8" Berechnet sind die Eingaben nach dem Öffnen, die bis zum Speichern von der "
                            u8"Datei abweichen:");
    for (const std::string& line : named_and_counted(values, values.size())) lines.push_back("- " + line);
    return lines;
}

std::vector<std::string> loads_left_out(const TAVO52_DATA& d)
{
    std::vector<std::string> out;
    // A load left out is named by its number and name; other texts left out (after the last line) are no load.
    for (const PositionReadReport::Finding& f : d.open_report.findings)
        if (f.taken == POSITION_LEFT_OUT && f.field.rfind("Last ", 0) == 0)
            out.push_back(opening_finding_text(f.field, f.found, f.taken));
    return out;
}

std::string loads_left_out_line(const TAVO52_DATA& d)
{
    const std::vector<std::string> loads = loads_left_out(d);
    if (loads.empty()) return std::string();
    std::string line = "Ermittelt ohne ";
    for (size_t i = 0; i < loads.size(); ++i) line += (i ? "; " : "") + loads[i];
    return line;
}

namespace {

bool one_of_members(const std::string& member, std::initializer_list<const char*> members)
{
    return std::any_of(members.begin(), members.end(), [&member](const char* m) { return member == m; });
}

}  // namespace

namespace {

bool leaves_the_washer_kind(int typ_schraube)
{
    const ScrewProduct* product = screw_product(typ_schraube);
    return product && product->washer_series == WASHER_CHOSEN;
}

// A screw product whose washer's kind the user chooses, or 0 where no product does.
int product_leaving_the_washer_kind()
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    for (int i = 0; i < count; ++i)
        if (products[i].washer_series == WASHER_CHOSEN) return products[i].code;
    return 0;
}

}  // namespace

bool field_used_by_checks(const TAVO52_DATA& d, const std::string& member)
{
    if (one_of_members(member, {"holzart", "holzguete", "nkl", "typ_durchbruch", "b", "h", "h_ro", "h_ru", "biegung",
                                "schub", "verstaerkt"}))
        return true;
    // A circle's length is its depth; the switch of k_h acts on glued-laminated timber's f_m,k only.
    if (member == "a") return d.typ_durchbruch != OPENING_CIRCULAR;
    if (member == "schub_kappa_kreis") return d.typ_durchbruch == OPENING_CIRCULAR && d.schub != 0;
    if (member == "mit_kh") return is_glulam_material(d.holzart) != 0;
    if (d.verstaerkt != 1) return false;
    if (member == "verst_typ") return true;
    switch (d.verst_typ) {
    case REINFORCEMENT_PLATES:
        // Their f_t,k follows from their grade except for a free material.
        if (member == "ftk_laschen") return d.mat_laschen == MAT_FREE;
        return one_of_members(member, {"mat_laschen", "guete_laschen", "a_r", "h_1", "t_r"});
    case REINFORCEMENT_RODS: return one_of_members(member, {"fest_gs", "l_e", "d_r", "n_gs", "unten_gs"});
    case REINFORCEMENT_SCREWS:
        // The washer's kind counts only where the product leaves it to the user: elsewhere its series is fixed and
        // the window keeps the field shut.
        if (member == "unterleg_art") return d.mit_unterleg != 0 && leaves_the_washer_kind(d.typ_schraube);
        return one_of_members(member, {"typ_schraube", "d_schraube", "l_schraube", "n_sc", "unten_sc", "rostfrei",
                                       "vorgebohrt", "mit_unterleg"});
    default: return false;
    }
}

bool field_used_by_any_check(const std::string& member)
{
    // Every part in use in turn: each opening's shape with each kind of reinforcement, shear on, glued-laminated
    // timber, plates of free material and screws with a washer.
    for (int shape : {OPENING_RECTANGULAR, OPENING_CIRCULAR})
        for (int kind : {REINFORCEMENT_PLATES, REINFORCEMENT_RODS, REINFORCEMENT_SCREWS}) {
            TAVO52_DATA d;
            d.lasten.clear();
            d.typ_durchbruch = shape, d.schub = 1, d.holzart = MAT_GLULAM_EC;
            d.verstaerkt = 1, d.verst_typ = kind, d.mat_laschen = MAT_FREE, d.mit_unterleg = 1;
            d.typ_schraube = product_leaving_the_washer_kind();
            if (field_used_by_checks(d, member)) return true;
        }
    return false;
}

namespace {

// A load's force, named "Last <n> <force>": the rest of a load (its class, its k_mod) is ruled otherwise.
bool names_a_force(const std::string& key)
{
    static const std::string kLoad = "Last ";
    // The forces' labels with their lengths, and the letters they end in: a finding of another kind of every
    // load (its k_mod) is told by its last letter.
    static const std::vector<std::string> kTails = [] {
        std::vector<std::string> tails;
        for (const LoadForce& force : LOAD_FORCES) tails.push_back(std::string(" ") + force.label);
        return tails;
    }();
    static const std::string kEnds = [] {
        std::string ends;
        for (const std::string& t : kTails) ends += t.back();
        return ends;
    }();
    if (key.empty() || kEnds.find(key.back()) == std::string::npos || key.compare(0, kLoad.size(), kLoad) != 0)
        return false;
    for (const std::string& tail : kTails)
        if (key.size() > tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0) return true;
    return false;
}

// The members of each field's label: a finding is told by its key in one step, also where a file of 10,000
// loads replaced a k_mod in most of them.
struct MembersByLabel {
    std::unordered_map<std::string, std::vector<const char*>> member;
    bool load_like = false;   // a label that begins as a load's finding does ("Last ")
};
MembersByLabel members_by_label()
{
    MembersByLabel m;
    for (const PositionField& field : position_fields()) {
        m.member[field.label].push_back(field.member);
        m.load_like = m.load_like || std::strncmp(field.label, "Last ", 5) == 0;
    }
    return m;
}

bool withholds_verdict(const TAVO52_DATA& d, const PositionReadReport::Finding& f, const MembersByLabel& fields)
{
    static const std::string kLeftOut = POSITION_LEFT_OUT;
    if (f.confirmed || f.taken == kLeftOut || finding_back_at_file(d, f)) return false;
    const std::string& key = f.value_key();
    if (names_a_force(key)) return true;
    if (!fields.load_like && key.size() > 5 && key[0] == 'L' && key.compare(0, 5, "Last ") == 0) return false;
    const auto members = fields.member.find(key);
    if (members == fields.member.end()) return false;
    // The messages name a value by its label: where two fields bear one (a field added under a label in use),
    // a check that uses either withholds the verdict.
    return std::any_of(members->second.begin(), members->second.end(),
                       [&d](const char* member) { return field_used_by_checks(d, member); });
}

}  // namespace

bool finding_withholds_verdict(const TAVO52_DATA& d, const PositionReadReport::Finding& f)
{
    return withholds_verdict(d, f, members_by_label());
}

bool member_withholds_verdict(const TAVO52_DATA& d, const char* member)
{
    const PositionField* field = position_field(member);
    if (!field) return false;
    const MembersByLabel fields = members_by_label();
    return std::any_of(d.open_report.findings.begin(), d.open_report.findings.end(), [&](const PositionReadReport::Finding& f) {
        return f.value_key() == field->label && withholds_verdict(d, f, fields);
    });
}

namespace {

// The findings of d, judged and named by the values of `now`.
std::vector<std::string> work_replaced_values(const TAVO52_DATA& d, const TAVO52_DATA& now)
{
    std::vector<std::string> out;
    if (d.open_report.findings.empty()) return out;
    const MembersByLabel fields = members_by_label();
    for (const PositionReadReport::Finding& f : d.open_report.findings)
        if (withholds_verdict(now, f, fields)) out.push_back(finding_text_now(now, f));
    return out;
}

std::vector<std::string> work_replaced_values(const TAVO52_DATA& d) { return work_replaced_values(d, d); }

}  // namespace

std::vector<std::string> replaced_values_unconfirmed(const TAVO52_DATA& d) { return work_replaced_values(d); }

std::vector<std::string> replaced_values_unconfirmed(const TAVO52_DATA& d, const UnconfirmedValuesHeld* held)
{
    return held && held->stands_for(d) ? held->values() : work_replaced_values(d);
}

UnconfirmedValuesHeld::UnconfirmedValuesHeld(const TAVO52_DATA& d)
    : d_(&d), findings_(d.open_report.findings.data()), count_(d.open_report.findings.size()),
      values_(work_replaced_values(d))
{
}

UnconfirmedValuesHeld::UnconfirmedValuesHeld(const TAVO52_DATA& d, const TAVO52_DATA& now)
    : d_(&d), findings_(d.open_report.findings.data()), count_(d.open_report.findings.size()),
      values_(work_replaced_values(d, now))
{
}

bool UnconfirmedValuesHeld::stands_for(const TAVO52_DATA& d) const
{
    return d_ == &d && findings_ == d.open_report.findings.data() && count_ == d.open_report.findings.size();
}

namespace {

// The load number n of a text "Last <n> ...", 0 for any other text (a load left out is named by its name).
int load_number(const std::string& text, size_t* digits_end)
{
    const std::string head = "Last ";
    if (text.compare(0, head.size(), head) != 0) return 0;
    size_t end = head.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == head.size() || end >= text.size() || text[end] != ' ' || end - head.size() > 6) return 0;
    *digits_end = end;
    return std::stoi(text.substr(head.size(), end - head.size()));
}

void renumber(std::string& text, int from, int to)
{
    size_t end = 0;
    if (load_number(text, &end) == from) text = "Last " + std::to_string(to) + text.substr(end);
}

}  // namespace

void loads_removed(TAVO52_DATA& d, int first, int last)
{
    const int removed = last - first + 1;
    for (PositionReadReport::Finding& f : d.open_report.findings) {
        size_t end = 0;
        const int n = load_number(f.value_key(), &end);
        if (n == 0 || n <= first) continue;
        if (n <= last + 1) {
            f.confirmed = true;
            continue;
        }
        if (f.key.empty()) f.key = f.field;
        renumber(f.key, n, n - removed);
        renumber(f.field, n, n - removed);
    }
}

