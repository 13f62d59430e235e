#include "core/import_loads.h"
#include "core/import_forces.h"
#include "core/derived_inputs.h"
#include "core/position_reading.h"
#include "core/position_fields.h"
#include "core/value_forms.h"
#include "environment/vykexport.h"
#include "environment/vykexputil.h"
#include "materials/timber_grade_codes.h"
#include "platform/os/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The member's normal force, shear force and moment of an edge's six values (see ImportedForceRow).
constexpr int FORCE_N = 0, FORCE_V = 2, FORCE_M = 4;

LoadRow load_of(const ImportedForceRow& left, const ImportedForceRow& right)
{
    LoadRow load;
    load.name = dos_to_latin1_qstring(left.name.c_str());
    load.n_l = left.left[FORCE_N];
    load.v_l = left.left[FORCE_V];
    load.m_l = left.left[FORCE_M];
    load.n_r = right.right[FORCE_N];
    load.v_r = right.right[FORCE_V];
    load.m_r = right.right[FORCE_M];
    load.kled = left.accidental ? IMPORT_CLASS_ACCIDENTAL : IMPORT_CLASS_OTHER;
    load.kmod = imported_kmod_decimal(left.kmod);
    return load;
}

// The forces held to the loads table's 0.001 kN (kNm), as a file's reading holds them: the window and a
// reading of the saved position take the same numbers.
LoadRow held_forces(LoadRow load)
{
    for (const LoadForce& force : LOAD_FORCES) load.*force.member = held_to(load.*force.member, FORCE_DECIMALS_HELD);
    return load;
}

} // namespace

ImportedLoads import_loads(const std::vector<ImportedForceRow>& rows, const std::vector<int>& set_rows)
{
    std::vector<const ImportedForceRow*> edges[2];
    size_t first = 0;
    for (size_t set = 0; set < set_rows.size() && set < 2; ++set) {
        const size_t count = set_rows[set] > 0 ? size_t(set_rows[set]) : 0;
        for (size_t r = first; r < first + count && r < rows.size(); ++r) edges[set].push_back(&rows[r]);
        first += count;
    }
    ImportedLoads out;
    out.left_rows = int(edges[0].size());
    out.right_rows = int(edges[1].size());
    if (!out.edges_match()) return out;
    for (size_t k = 0; k < edges[0].size(); ++k) {
        const LoadRow load = load_of(*edges[0][k], *edges[1][k]);
        // Imported numbers pass the checks of typed ones; a load that fails is named, not taken.
        const QString why = imported_load_refusal(int(k) + 1, load);
        if (why.isEmpty())
            out.loads.push_back({int(k) + 1, held_forces(load)});
        else
            out.refused += why;
    }
    return out;
}

std::string bound_imported_kmod(int number, LoadRow& load, int holzart, int grade, int nkl)
{
    const ClassKmods kmods = class_kmods(holzart, grade, nkl);
    const bool free = load.kled == LOAD_CLASS_FREE;
    const double taken = free ? free_kmod_taken(load.kmod, kmods.free_max) : kmods.load(load.kled, load.kmod);
    if (taken == load.kmod) return std::string();
    const std::string rule = free ? "k_mod frei " + free_kmod_rule_text(load.kmod, holzart, nkl)
                                  : "k_mod der Klasse " + TAVO52_DATA::kled_text_from_index(load.kled, 1).toStdString() +
                                        " in NKL " + std::to_string(nkl);
    const std::string line = "Kombination " + std::to_string(number) + " \"" + load.name.toStdString() + "\": k_mod " +
                             format_file_double(load.kmod) + u8" übernommen als " + format_file_double(taken) + " (" + rule +
                             ")\n";
    load.kmod = taken;
    return line;
}

ImportedRows imported_force_rows(const ImportedForces& table)
{
    ImportedRows out;
    if (table.valid != 1 || table.row_count <= 0) return out;
    VYKExportObject* cuts[2] = {table.headers[0], table.headers[1]};
    if (table.set_count < 2 || !cuts[0] || !cuts[1]) {
        out.status = ImportedRows::NO_HEADER;
        return out;
    }
    // Both edges go into the first cut's system (the pair's system B).
    const int selectors[2] = {1, 1};
    RelativeAxes relation;
    CutTransformList* transforms = nullptr;
    if (!vyk_export_relative_axes(cuts[0], cuts[1], &relation) ||
        !vyk_export_build_transforms(&relation, cuts, selectors, 2, &transforms)) {
        vyk_transform_list_free(&transforms);
        out.status = ImportedRows::NO_TRANSFORM;
        return out;
    }
    for (int set = 0; set < table.set_count && set < IMPORT_MAX_SETS; ++set) out.set_rows.push_back(table.rows_per_set[set]);
    out.rows.resize(size_t(table.row_count));
    for (int r = 0; r < table.row_count; ++r) {
        const ImportedCutRow& in = table.rows[r];
        // Six values for each edge: force along x, y, z, then moment about x, y, z, in its cut's axes.
        double v[12] = {};
        if (in.values)
            for (int k = 0; k < std::min(12, table.values_per_row); ++k) v[k] = in.values[k];
        vyk_export_transform_forces(transforms, v, v);
        ImportedForceRow& row = out.rows[size_t(r)];
        std::copy(v, v + 6, row.left);
        std::copy(v + 6, v + 12, row.right);
        row.kmod = double(in.kmod);
        row.accidental = in.accidental != 0;
        if (in.texts[1]) row.name = in.texts[1];
    }
    vyk_transform_list_free(&transforms);
    return out;
}

ImportedLoads import_loads(const ImportedRows& rows) { return import_loads(rows.rows, rows.set_rows); }

namespace {

// cm × 10 as the decimal the tool wrote, shifted by one place: 14.355 cm is 143.55 mm as a file's
// "143.55" reads, not the binary product 143.54999..., whose tenth would differ.
double decimal_mm(double cm)
{
    const std::string text = format_file_double(cm);
    if (text.find_first_of("eEn") != std::string::npos) return 10.0 * cm;   // no plain decimal
    const std::string shifted = text + "e1";
    double mm = 0;
    const auto r = std::from_chars(shifted.data(), shifted.data() + shifted.size(), mm);
    return r.ec == std::errc() ? mm : 10.0 * cm;
}

} // namespace

ImportedLength imported_length(double cm, const char* member)
{
    ImportedLength out;
    if (!(cm > 0.0) && !std::isnan(cm)) {
        out.named = std::string(member) + " = " + format_file_double(cm) + u8" cm in der Exportdatei: kein Maß, nicht übernommen";
        return out;
    }
    const double mm = decimal_mm(cm);
    const double held = held_to(mm, LENGTH_DECIMALS);
    const LengthRange* range = length_range(member);
    const std::string cm_text = format_file_double(cm);
    if (!range || !(held >= range->lo && held <= range->hi)) {
        out.outcome = ImportedLength::REFUSED;
        out.named = std::string(member) + " = " + cm_text + u8" cm nicht übernommen (erlaubt sind " +
                    (range ? format_file_double(range->lo) + " bis " + format_file_double(range->hi) : std::string("keine")) +
                    " mm)";
        return out;
    }
    out.outcome = ImportedLength::TAKEN;
    out.mm = held;
    if (held != mm)
        out.named = std::string(member) + ": importiert " + cm_text + u8" cm, übernommen " + format_file_double(out.mm) + " mm";
    return out;
}

namespace {

// The codes of the class that the thousands of `code` begin, as "1000 bis 1011"; "" where no class
// begins there.
std::string class_codes(int code)
{
    const int first = code - code % 1000;
    const int grade_class = code >= 1000 ? timber_material_of_grade(first) : -1;
    if (grade_class < 0) return std::string();
    int last = first;
    while (timber_material_of_grade(last + 1) == grade_class) ++last;
    return std::to_string(first) + " bis " + std::to_string(last);
}

// The class of the older grade names without values (timber_material_of_grade): each name is of softwood
// (S7 to S13, MS7 to MS17), glued-laminated timber (BS11 to BS18), hardwood (LH A to C) or veneer lumber.
constexpr int kOlderNamesClass = 3;

const char* older_grade_kind(int code)
{
    if (code >= 0 && code <= 6) return "Nadelholz";
    if (code >= 7 && code <= 10) return "Brettschichtholz";
    if (code >= 11 && code <= 13) return "Laubholz";
    if (code == 14) return "Furnierschichtholz";
    return nullptr;
}

}  // namespace

ImportedGrade imported_cut_grade(const VYKExportObject* cut)
{
    // The cut's section data hold the grade code as their fourth whole number.
    constexpr int kGradeInt = 3;
    const VYKExportData* data = cut && cut->ops == vyk_export_default_ops() ? static_cast<const VYKExportData*>(cut->data) : nullptr;
    if (!data || !(data->flags & 1) || data->params.int_count <= kGradeInt) {
        ImportedGrade g;
        g.refused = u8"die Exportdatei enthält für den Schnitt keinen Gütecode";
        return g;
    }
    BeamCutInfo info;
    vyk_export_get_cut_info(cut, &info);
    return imported_grade(info.ints[kGradeInt]);
}

ImportedGrade imported_grade(int code)
{
    ImportedGrade g;
    const std::string what = u8"Gütecode " + std::to_string(code);
    if (timber_material_of_grade(code) < 0) {
        const std::string codes = class_codes(code);
        g.refused = what + (codes.empty() ? u8": gehört zu keiner Güteklasse des Programms"
                                          : u8": liegt außerhalb seiner Güteklasse (Codes " + codes + ")");
        return g;
    }
    g.name = codepage::cp437_to_utf8(timber_grade_name(code));
    const std::string named = what + " (" + g.name + ")";
    // An older name is named by its own kind of timber, not by the list it is looked for in.
    if (timber_material_of_grade(code) == kOlderNamesClass && older_grade_kind(code)) {
        g.refused = named + u8": ältere Gütebezeichnung für " + older_grade_kind(code) + ", ohne Festigkeitswerte";
        return g;
    }
    const int kind = wood_kind_of_grade_code(code);
    if (kind < 0) {
        g.refused = named + u8": Furnierschichtholz, für den Balken ohne Güteliste";
        return g;
    }
    // The grade shown must be the code's own: its name in the list of its wood kind, wherever it stands.
    const std::vector<std::string> names = beam_grade_names(kind);
    const auto at = std::find(names.begin(), names.end(), g.name);
    if (at == names.end()) {
        std::string kind_name;
        for (const ListItem& i : plate_materials())
            if (int(i.value) == kind) kind_name = i.text;
        g.refused = named + u8": nicht in der Güteliste " + kind_name;
        return g;
    }
    g.taken = true;
    g.holzart = kind;
    g.holzguete = int(at - names.begin());
    return g;
}
