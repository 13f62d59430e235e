#include "core/position_reading.h"
#include "core/position_fields.h"
#include "core/arrangement.h"
#include "core/derived_inputs.h"
#include "core/position_read_report.h"
#include "core/rule_limits.h"
#include "core/tavo52_data.h"
#include "core/value_forms.h"

#include "fasteners/opening_formulas.h"
#include "materials/board_values.h"
#include "materials/fastener_records.h"
#include "materials/material_codes.h"
#include "materials/material_names.h"
#include "materials/screw_catalogues.h"
#include "platform/os/c_numeric.h"
#include "platform/os/codepage.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>

namespace {

// The label the declaration gives a member's field.
const char* L(const char* member)
{
    const PositionField* f = position_field(member);
    return f ? f->label : member;
}

std::string utf8(const char* cp437) { return codepage::cp437_to_utf8(cp437 ? cp437 : ""); }

std::string number_text(double v) { return format_file_double(v); }

}  // namespace

namespace {

// The file's text of the field where it reads as the value, else nullptr.
const std::string* text_read_as(const PositionReadReport& report, const std::string& field, double value)
{
    const std::string* text = report.text_of(field);
    if (!text || text->empty()) return nullptr;
    char* end = nullptr;
    const double read = c_strtod(text->c_str(), &end);
    return end == text->c_str() + text->size() && read == value ? text : nullptr;
}

}  // namespace

std::string file_text(const PositionReadReport& report, const std::string& field, double value)
{
    const std::string* text = text_read_as(report, field, value);
    return text ? *text : number_text(value);
}

namespace {

// What one reading replaced: each value once, by a key of its own, with the file's value and the
// one it ends with; the text of the field as its last replacement named it (a range may have moved).
class Reading {
public:
    explicit Reading(TAVO52_DATA& d) : d_(d) {}

    void note(const std::string& key, const std::string& field, const std::string& found, const std::string& taken)
    {
        moved_ = true;
        const auto at = at_.find(key);
        if (at != at_.end()) {
            named_[at->second].field = field;
            named_[at->second].taken = taken;
            return;
        }
        at_.emplace(key, named_.size());
        named_.push_back({key, field, found, taken, found});
    }
    // A number replaced: named with the file's own text where the value is still the one the file wrote
    // ("+1.2e4", "1e7", "10000.50"), in the file's number form otherwise.
    template <class T>
    void note(const std::string& key, const std::string& field, T found, const std::string& taken)
    {
        const bool first = at_.count(key) == 0;
        std::string form;
        if constexpr (std::is_integral<T>::value) form = std::to_string(found);
        else form = number_text(found);
        note(key, field, form, taken);
        if (!first) return;
        if (const std::string* text = text_read_as(d_.open_report, key, double(found))) named_.back().found = *text;
    }
    // Whether this pass moved a value so far.
    bool moved() const { return moved_; }
    // Starts a pass over the values; true when the last one moved none.
    bool settled()
    {
        const bool settled = !moved_;
        moved_ = false;
        return settled;
    }
    // Every value that ends different from the file, in the order first met; a value the file's
    // reading replaced already is named once, with the file's text.
    void finish()
    {
        // A value back at the file's is no longer named, however the file wrote it.
        std::vector<PositionReadReport::Finding> findings;
        findings.reserve(named_.size());
        for (const Named& n : named_)
            findings.push_back({n.field, n.taken == n.found_value ? n.found_value : n.found, n.taken, true, n.key});
        d_.open_report.name_all(findings);
    }
    TAVO52_DATA& data() { return d_; }

private:
    struct Named {
        std::string key, field, found, taken;
        std::string found_value;   // the file's value in the file's number form
    };
    TAVO52_DATA& d_;
    std::vector<Named> named_;
    // Each key's place in named_: a reading that replaces a value in most of 10,000 loads finds it in one step.
    std::unordered_map<std::string, std::size_t> at_;
    bool moved_ = false;
};

// A code that must be one of `allowed`: any other is replaced by `fallback`.
void one_of(Reading& r, const char* field, int& v, std::initializer_list<int> allowed, int fallback)
{
    if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return;
    r.note(field, field, v, std::to_string(fallback));
    v = fallback;
}

// A number outside [lo, hi] takes the nearer end; a value on an end holds its range.
template <class T>
void within(Reading& r, const std::string& field, T& v, T lo, T hi)
{
    if (v >= lo && v <= hi) return;
    const T taken = v > hi ? hi : lo;
    if constexpr (std::is_integral<T>::value)
        r.note(field, field, v, std::to_string(taken));
    else
        r.note(field, field, v, number_text(taken));
    v = taken;
}

// A value held to `decimals` by the decimal the file writes, where the file wrote this value; by the value else.
double held_as_written(const TAVO52_DATA& d, const std::string& field, double v, int decimals)
{
    const std::string* text = text_read_as(d.open_report, field, v);
    return text ? held_to_text(*text, v, decimals) : held_to(v, decimals);
}

// A number with more decimals than its field holds is taken to them.
void held(Reading& r, const std::string& field, double& v, int decimals)
{
    const double taken = held_as_written(r.data(), field, v, decimals);
    if (taken == v) return;
    r.note(field, field, v, number_text(taken));
    v = taken;
}

// An item of a list without an order: any other value takes the position's default.
template <class T>
void item_of(Reading& r, const char* field, T& v, const std::vector<ListItem>& items, T fallback)
{
    for (const ListItem& i : items)
        if (i.value == v) return;
    r.note(field, field, v, number_text(fallback));
    v = fallback;
}

// Every field with a range (lengths, f_t,k, counts, the plot's size, the force decimals), in the
// order of the file: into its range, then to its decimals.
void numbers_into_fields(Reading& r)
{
    TAVO52_DATA& d = r.data();
    for (const PositionField& f : position_fields()) {
        if (!f.ranged) continue;
        if (f.i) {
            within(r, f.label, d.*f.i, int(f.lo), int(f.hi));
            continue;
        }
        within(r, f.label, d.*f.d, f.lo, f.hi);
        if (f.decimals >= 0) held(r, f.label, d.*f.d, f.decimals);
    }
}

// A grade index beyond its list: the lists run in the order of their tables, so the nearer end.
void grade_in_list(Reading& r, const char* field, int& index, int count)
{
    if (count <= 0) return;
    within(r, field, index, 0, count - 1);
}

void choices_into_lists(Reading& r)
{
    TAVO52_DATA& d = r.data();
    const TAVO52_DATA defaults;
    grade_in_list(r, L("holzguete"), d.holzguete, int(beam_grade_names(d.holzart).size()));
    item_of(r, L("mat_laschen"), d.mat_laschen, plate_materials(), defaults.mat_laschen);
    // Free material has no grades to choose.
    grade_in_list(r, L("guete_laschen"), d.guete_laschen, int(plate_grade_names(d.mat_laschen).size()));
    item_of(r, L("fest_gs"), d.fest_gs, rod_steels(), defaults.fest_gs);
    // A diameter not offered takes the nearest offered one (of two as near, the thicker).
    const std::vector<ListItem>& rods = rod_diameters();
    if (std::none_of(rods.begin(), rods.end(), [&](const ListItem& i) { return i.value == d.d_r; })) {
        double nearest = rods.front().value;
        for (const ListItem& i : rods)
            if (std::fabs(i.value - d.d_r) <= std::fabs(nearest - d.d_r)) nearest = i.value;
        r.note(L("d_r"), L("d_r"), d.d_r, number_text(nearest));
        d.d_r = nearest;
    }
    const std::vector<ListItem> screws = screw_types();
    if (!screws.empty()) item_of(r, L("typ_schraube"), d.typ_schraube, screws, defaults.typ_schraube);
}

// A load's forces are held to the table's 0.001 kN without a word (its resolution, not a value
// replaced); a force beyond the table's range, a class that does not exist and a k_mod that differs
// from its class are replaced and named.
void loads_into_table(Reading& r)
{
    TAVO52_DATA& d = r.data();
    const ClassKmods kmods = class_kmods(d.holzart, d.holzguete, d.nkl);
    for (int i = 0; i < d.lasten.size(); ++i) {
        LoadRow row = d.lasten.at(i);
        const std::string load = "Last " + std::to_string(i + 1) + " ";
        bool changed = false;
        for (const LoadForce& force : LOAD_FORCES) {
            double& v = row.*force.member;
            const double before = v;
            within(r, load + force.label, v, -LOAD_FORCE_LIMIT, LOAD_FORCE_LIMIT);
            v = held_as_written(d, load + force.label, v, FORCE_DECIMALS_HELD);
            changed = changed || v != before;
        }
        // An unknown class reads as the first one, as an unknown class text does.
        if (row.kled < 0 || row.kled > LOAD_CLASS_FREE) {
            // Named as the loads table names a class; a class that does not exist by its number.
            r.note(load + "KLED", load + "KLED", u8"ungültig (" + std::to_string(row.kled) + ")",
                   TAVO52_DATA::kled_text_from_index(0, 1).toStdString());
            row.kled = 0;
            changed = true;
        }
        const double derived = row.kled == LOAD_CLASS_FREE ? free_kmod_taken(row.kmod, kmods.free_max) : kmods.load(row.kled, row.kmod);
        if (row.kmod != derived) {
            // A free k_mod is bounded by the service class; every other class gives its own.
            const std::string rule = row.kled == LOAD_CLASS_FREE
                                         ? " k_mod frei " + free_kmod_rule_text(row.kmod, d.holzart, d.nkl)
                                         : " k_mod der Klasse " + TAVO52_DATA::kled_text_from_index(row.kled, 1).toStdString() +
                                               " in NKL " + std::to_string(d.nkl);
            r.note(load + "k_mod", load + "\"" + row.name.toStdString() + "\"" + rule, row.kmod, number_text(derived));
            row.kmod = derived;
            changed = true;
        }
        // Only a changed load is written: the loads stay shared with whoever holds them too.
        if (changed) d.lasten[i] = row;
    }
}

// A circular opening is as long as it is deep: a file's other a is replaced by h_d.
void circle_length(Reading& r, const DerivedInputs& x)
{
    TAVO52_DATA& d = r.data();
    if (!x.circle_a || x.a == d.a) return;
    r.note(L("a"), L("a"), d.a, number_text(x.a));
    d.a = x.a;
}

// Rods whose length lies outside the lengths that anchor them beyond both crack lines inside the
// beam take the nearest of those lengths, in the tenths the field holds.
void rod_length_into_range(Reading& r, const DerivedInputs& x)
{
    TAVO52_DATA& d = r.data();
    if (x.bars != REINFORCEMENT_RODS || !x.arrangement.fits || x.arrangement.admits(d.l_e)) return;
    double lo = 0, hi = 0;
    if (!admitted_tenths(x.arrangement, &lo, &hi)) return;
    const double taken = rule_at_least(d.l_e, x.arrangement.l_min) ? hi : lo;
    r.note(L("l_e"), std::string(L("l_e")) + " [mm] (erlaubt " + number_text(lo) + " bis " + number_text(hi) + ")", d.l_e,
           number_text(taken));
    d.l_e = taken;
}

// A diameter index the product's table does not have: the lists run from thin to thick, so an index
// past the end stood for a diameter beyond the thickest, one before the start for the thinnest.
void screw_diameter_into_range(Reading& r)
{
    TAVO52_DATA& d = r.data();
    if (!(d.verstaerkt == 1 && d.verst_typ == REINFORCEMENT_SCREWS) || !is_listed_screw(d.typ_schraube)) return;
    int n = 0;
    while (fastener_table_row(d.typ_schraube, n)) ++n;
    if (n == 0 || (d.d_schraube >= 0 && d.d_schraube < n)) return;
    const int taken = d.d_schraube < 0 ? 0 : n - 1;
    r.note(L("d_schraube"), L("d_schraube"), "Nr. " + file_text(d.open_report, L("d_schraube"), d.d_schraube),
           screw_diameter_value(fastener_table_row(d.typ_schraube, taken)->d));
    d.d_schraube = taken;
}

// A screw length its table does not list, or one that does not anchor the screws inside the beam,
// gives way to the admissible length nearest it (of two as near the longer); an index beyond the
// list stood for a length beyond its longest, one before it for the shortest. Judged against the
// diameter the reading settled first.
void screw_length_into_range(Reading& r, const DerivedInputs& x)
{
    TAVO52_DATA& d = r.data();
    if (x.bars != REINFORCEMENT_SCREWS || !x.screw_row) return;
    const FastenerRow* row = fastener_table_row(d.typ_schraube, d.d_schraube);
    if (!row || row->n_l <= 0) return;
    const int n = std::min(row->n_l, int(FASTENER_TABLE_LENGTHS));
    const bool listed = d.l_schraube >= 0 && d.l_schraube < n;
    if (listed && (!x.arrangement.fits || x.arrangement.admits(row->lengths[d.l_schraube]))) return;
    const double wanted = screw_place_length(row->lengths, n, d.l_schraube);
    int nearest = x.arrangement.fits ? nearest_admissible_length(row->lengths, n, wanted, x.arrangement) : -1;
    // Where no length anchors the screws (the rule then names it), an index beyond the list still stands for
    // none of its lengths: the nearer end of the list.
    const bool by_list = nearest < 0 && !listed;
    if (by_list) nearest = d.l_schraube < 0 ? 0 : n - 1;
    if (nearest < 0) return;
    // The file holds the list's number: named as the file writes it, with the length it stands for.
    const std::string place = "Nr. " + file_text(d.open_report, L("l_schraube"), d.l_schraube);
    const std::string found = listed ? place + " (" + screw_length_value(row->lengths[d.l_schraube]) + ")" : place;
    const std::string field = by_list ? std::string(L("l_schraube")) + " (d = " + format_file_double(row->d) +
                                            " mm, Liste Nr. 0 bis " + std::to_string(n - 1) + ")"
                                      : screw_length_field(row->d, n, x.arrangement);
    r.note(L("l_schraube"), field, found, screw_length_value(row->lengths[nearest]));
    d.l_schraube = nearest;
}

// More rods or screws than fit across the width take the count that fits; rods where none fits keep
// one (the rule then names it), screws where none fits keep theirs.
void count_across_width(Reading& r, const DerivedInputs& x)
{
    TAVO52_DATA& d = r.data();
    if (x.bars == REINFORCEMENT_RODS)
        within(r, L("n_gs"), d.n_gs, BAR_COUNT_MIN, std::max(BAR_COUNT_MIN, x.spacings.across));
    else if (x.bars == REINFORCEMENT_SCREWS && x.spacings.known && x.spacings.across > 0)
        within(r, L("n_sc"), d.n_sc, BAR_COUNT_MIN, x.spacings.across);
}

void one_pass(Reading& r)
{
    TAVO52_DATA& d = r.data();
    const TAVO52_DATA defaults;
    one_of(r, L("holzart"), d.holzart, {MAT_SOFTWOOD, MAT_HARDWOOD, MAT_GLULAM_EC, MAT_GLULAM_DIN}, defaults.holzart);
    // The service classes are ordered: one beyond them is the nearest, never a milder default.
    within(r, L("nkl"), d.nkl, SERVICE_CLASS_FIRST, SERVICE_CLASS_LAST);
    one_of(r, L("typ_durchbruch"), d.typ_durchbruch, {OPENING_RECTANGULAR, OPENING_CIRCULAR}, defaults.typ_durchbruch);
    one_of(r, L("verst_typ"), d.verst_typ, {REINFORCEMENT_PLATES, REINFORCEMENT_RODS, REINFORCEMENT_SCREWS}, defaults.verst_typ);
    one_of(r, L("unten_gs"), d.unten_gs, {0, 1}, defaults.unten_gs);
    one_of(r, L("unten_sc"), d.unten_sc, {0, 1}, defaults.unten_sc);
    one_of(r, L("unterleg_art"), d.unterleg_art, {WASHER_PRESSED, WASHER_TURNED}, defaults.unterleg_art);
    choices_into_lists(r);
    numbers_into_fields(r);
    loads_into_table(r);
    // What the values read so far derive, once for this pass. A value moved before it was derived is
    // judged in the next pass, against what it derives then.
    if (r.moved()) return;
    const DerivedInputs x = derive_inputs(d);
    circle_length(r, x);
    rod_length_into_range(r, x);
    // The diameter first: the lengths admitted are those of the row it names. A diameter it moves had
    // no row, so this pass derived no screw row and the length waits for the next pass.
    screw_diameter_into_range(r);
    screw_length_into_range(r, x);
    count_across_width(r, x);
}

} // namespace

const std::vector<ListItem>& plate_materials()
{
    static const std::vector<ListItem> items = {
        {MAT_SOFTWOOD, "Nadelholz"},        {MAT_HARDWOOD, "Laubholz"}, {MAT_GLULAM_DIN, "Brettschichtholz DIN"},
        {MAT_GLULAM_EC, "Brettschichtholz EC"}, {MAT_PLYWOOD, "Sperrholz"}, {MAT_FREE, "freies Material"}};
    return items;
}

std::vector<std::string> plate_grade_names(int material)
{
    if (material != MAT_PLYWOOD) return material == MAT_FREE ? std::vector<std::string>() : beam_grade_names(material);
    std::vector<std::string> names;
    for (int g = 0; g < board_grade_count(MAT_PLYWOOD); ++g) names.push_back(utf8(material_short_name(MAT_PLYWOOD, g)));
    return names;
}

const std::vector<ListItem>& rod_diameters()
{
    static const std::vector<ListItem> items = {{6, " 6"},  {8, " 8"},  {10, "10"}, {12, "12"},
                                                {14, "14"}, {16, "16"}, {20, "20"}};
    return items;
}

const std::vector<ListItem>& rod_steels()
{
    // Property classes of ISO 898-1 (the steel table's codes) and reinforcing steel.
    static const std::vector<ListItem> items = {{22, "FK  3.6"}, {23, "FK  4.6"}, {24, "FK  4.8"}, {25, "FK  5.6"},
                                                {26, "FK  5.8"}, {27, "FK  8.8"}, {1044, "B500A/B"}};
    return items;
}

std::vector<ListItem> screw_types()
{
    std::vector<ListItem> items;
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    for (int i = 0; i < count; ++i)
        if (products[i].listed && products[i].window_label)
            items.push_back({double(products[i].code), products[i].window_label});
    return items;
}

bool admitted_tenths(const BarArrangement& a, double* lo, double* hi)
{
    if (!a.fits) return false;
    const double tenths = std::pow(10.0, LENGTH_DECIMALS);
    // The rule judges to RULE_RESOLUTION: a tenth that far below l_min is admitted.
    *lo = std::ceil((a.l_min - RULE_RESOLUTION) * tenths) / tenths;
    *hi = std::floor((a.l_max + RULE_RESOLUTION) * tenths) / tenths;
    return *lo <= *hi;
}

double free_kmod_taken(double kmod, double bound)
{
    if (!(kmod > 0.0)) return kmod;
    // The bound first: a k_mod of any size above it is the bound, which the cell holds exactly.
    if (kmod > bound) return bound;
    // Finer than the cell's decimals it is taken down, to the smaller resistance: the nearest decimal of
    // three places, one step lower where that lies above the value itself.
    const double scale = std::pow(10.0, LOAD_KMOD_DECIMALS);
    double steps = std::round(kmod * scale);
    if (steps / scale > kmod) steps -= 1.0;
    return std::max(steps / scale, LOAD_KMOD_LEAST);
}

std::string free_kmod_rule_text(double kmod, int holzart, int nkl)
{
    if (kmod > free_kmod_max(holzart, nkl)) return free_kmod_max_text(holzart, nkl);
    // Below the least value the k_mod is raised to it, not taken down.
    if (kmod < LOAD_KMOD_LEAST) return "auf den kleinsten Wert " + number_text(LOAD_KMOD_LEAST) + " angehoben";
    return "auf " + std::to_string(LOAD_KMOD_DECIMALS) + " Nachkommastellen abgerundet, mindestens " +
           number_text(LOAD_KMOD_LEAST);
}

std::string free_kmod_allowed_text(int holzart, int nkl)
{
    const std::string bound = number_text(free_kmod_max(holzart, nkl));
    return u8"positive Zahlen; ein k_mod frei über " + bound + u8" wird als " + bound + u8" übernommen (" +
           free_kmod_max_text(holzart, nkl) + "), einer mit mehr als " + std::to_string(LOAD_KMOD_DECIMALS) +
           " Nachkommastellen auf " + std::to_string(LOAD_KMOD_DECIMALS) + " abgerundet, mindestens " +
           number_text(LOAD_KMOD_LEAST);
}

void name_out_of_range_values(TAVO52_DATA& d)
{
    Reading r(d);
    // A replaced value may move another's range (h a rod length's, b the count across): the values
    // are replaced until none moves. Each pass only narrows, so a few passes settle any file.
    const int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        one_pass(r);
        if (r.settled()) break;
    }
    r.finish();
}

void name_replaced_derived_values(TAVO52_DATA& d)
{
    const bool reinforced = d.verstaerkt == 1;
    // A screw's washer has the diameter of its table's series for the screw's d, as the calculation takes it.
    if (reinforced && d.verst_typ == REINFORCEMENT_SCREWS) {
        const double stored = d.d_unterleg;
        apply_screw_table(d);
        const char* const key = position_field("d_unterleg")->label;
        // Named where the print states it: with a washer.
        if (d.d_unterleg != stored && d.mit_unterleg == 1)
            d.open_report.findings.push_back({std::string(key) + " (Scheibentabelle der Schraubenbemessung)",
                                              file_text(d.open_report, key, stored), format_file_double(d.d_unterleg),
                                              true, key});
    }
    double ftk = 0.0;
    if (!plate_tensile_strength(d.mat_laschen, d.guete_laschen, d.a_r, d.t_r, &ftk) || ftk == d.ftk_laschen) return;
    if (reinforced && d.verst_typ == REINFORCEMENT_PLATES) {
        const char* const key = position_field("ftk_laschen")->label;
        d.open_report.findings.push_back(
            {"f_t,k Laschen (" + codepage::cp437_to_utf8(material_long_name(d.mat_laschen, d.guete_laschen)) + ")",
             file_text(d.open_report, key, d.ftk_laschen), format_file_double(ftk), true, key});
    }
    d.ftk_laschen = ftk;
}
