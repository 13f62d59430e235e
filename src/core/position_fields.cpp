/*
 * Builds the one table of position fields and hands it out to the file's writer, its reader and
 * the window. Small builders each fill or refine a PositionField taken and returned by value, so
 * they nest: length() is real() wrapped in ranged() and then shown(). position_fields() gives a
 * table handed in by a test while one is set, and otherwise a static table built from declared()
 * on first use. position_field() looks fields up by member in whichever table is in effect at each
 * call. length_range() caches its list on its first call, so a table handed in after that call
 * does not change its ranges.
 */
#include "core/position_fields.h"
#include "core/value_forms.h"
#include "core/tavo52_data.h"

#include <cstring>

namespace {

using D = TAVO52_DATA;

// Sets only the int member pointer and leaves d null, so the writer and the reader treat the field
// as an int. The widget stays null unless one is given.
PositionField whole(const char* member, const char* label, int line, int D::*m, const char* widget = nullptr)
{
    PositionField f{member, label, line};
    f.i = m;
    f.widget = widget;
    return f;
}

// The reader stores a switch only when the file holds 0 or 1; any other text keeps the member's
// value.
PositionField toggle(const char* member, const char* label, int line, int D::*m, const char* widget = nullptr)
{
    PositionField f = whole(member, label, line, m, widget);
    f.is_switch = true;
    return f;
}

PositionField real(const char* member, const char* label, int line, double D::*m)
{
    PositionField f{member, label, line};
    f.d = m;
    return f;
}

// A template so that integer counts and double lengths share one builder; lo and hi are stored as
// doubles either way, and decimals -1 leaves a count not held to decimals.
template <class T>
PositionField ranged(PositionField f, T lo, T hi, int decimals = -1)
{
    f.ranged = true;
    f.lo = lo, f.hi = hi;
    f.decimals = decimals;
    return f;
}

// Replaces any widget an inner builder set.
PositionField shown(PositionField f, const char* widget, const char* screen_name)
{
    f.widget = widget;
    f.screen_name = screen_name;
    return f;
}

// A radio group's field, named by its first button.
PositionField radio_first(PositionField f, const char* widget)
{
    f.widget = widget;
    return f;
}

// A print option, shown in the options dialog's widget.
PositionField option(PositionField f, const char* widget)
{
    f.option_widget = widget;
    return f;
}

// The reader counts only the run of optional fields at a line's end, so this has effect only on a
// field declared after every required field of its line.
PositionField optional(PositionField f)
{
    f.optional = true;
    return f;
}

// position_format_version() takes the largest from_version of all fields. nk_sni's 2 stays below
// POSITION_FORMAT_VERSION (3), so the written version is not raised.
PositionField from_version(PositionField f, int version)
{
    f.from_version = version;
    return f;
}

// A length (mm) held to a tenth; its label is its member's name.
PositionField length(const char* member, int line, double D::*m, double lo, double hi, const char* widget,
                     const char* screen_name)
{
    // For example, length("b", 3, &D::b, 40, 999, ...) gives member and label "b", range 40 to
    // 999, LENGTH_DECIMALS, and widget ed_Balken_b. Those decimals are what length_range() selects
    // by.
    return shown(ranged(real(member, member, line, m), lo, hi, LENGTH_DECIMALS), widget, screen_name);
}

std::vector<PositionField> declared()
{
    // The fields' ranges (mm): a beam of at least 40 x 60, chords of at least 20, plates of at least
    // 10 beside and above the opening and 1 thick.
    std::vector<PositionField> f = {
        radio_first(whole("holzart", "Holzart", 2, &D::holzart), "rb_holzart_NH"),
        whole("holzguete", u8"Holzgüte", 2, &D::holzguete, "cb_holzguete"),
        radio_first(whole("nkl", "Nutzungsklasse", 2, &D::nkl), "rb_Balken_NKL1"),
        radio_first(whole("typ_durchbruch", "Durchbruchform", 2, &D::typ_durchbruch), "rb_typ_durchbruch_recht"),
        length("b", 3, &D::b, 40, 999, "ed_Balken_b", "b [mm]"),
        length("h", 3, &D::h, 60, 9999, "ed_Balken_h", "h [mm]"),
        length("h_ro", 3, &D::h_ro, 20, 9999, "ed_Balken_hro", "h_ro [mm]"),
        length("h_ru", 3, &D::h_ru, 20, 9999, "ed_Balken_hru", "h_ru [mm]"),
        length("a", 3, &D::a, 0, 9999, "ed_Balken_a", "a [mm]"),
        option(ranged(real("graf_breite", "Grafikbreite", 5, &D::graf_breite), PLOT_SIZE_MIN, PLOT_SIZE_MAX, PLOT_SIZE_DECIMALS),
               "sb_graf_breite"),
        option(ranged(real("graf_hoehe", u8"Grafikhöhe", 5, &D::graf_hoehe), PLOT_SIZE_MIN, PLOT_SIZE_MAX, PLOT_SIZE_DECIMALS),
               "sb_graf_hoehe"),
        option(toggle("masstab_optimal", u8"Maßstab optimal", 5, &D::masstab_optimal), "cb_masstab_optimal"),
        option(toggle("ausfuehrlich", u8"ausführlich", 6, &D::ausfuehrlich), "cb_ausfuehrlich"),
        option(toggle("grafik_drucken", "Grafik drucken", 6, &D::grafik_drucken), "gb_grafik"),
        toggle("biegung", "Biegung", 7, &D::biegung, "cb_Biegung"),
        toggle("schub", "Schub", 7, &D::schub, "cb_Schub"),
        toggle("cal_auto", "automatisch rechnen", 7, &D::cal_auto, "action_cal_auto"),
        // Older files end this line before the circular-opening shear option, which is then off.
        optional(toggle("schub_kappa_kreis", "Schub kappa Kreis", 7, &D::schub_kappa_kreis, "cb_Schub_kappa_kreis")),
        toggle("mit_kh", "k_h", 8, &D::mit_kh, "cb_kh"),
        radio_first(toggle("unten_gs", "Gewindestangen unten", 8, &D::unten_gs), "rb_oben_gs"),
        radio_first(toggle("unten_sc", "Schrauben unten", 8, &D::unten_sc), "rb_oben_sc"),
        toggle("verstaerkt", u8"verstärkt", 9, &D::verstaerkt, "gb_Verstaerkung"),
        radio_first(whole("verst_typ", u8"Verstärkungsart", 9, &D::verst_typ), "rb_verst_laschen"),
        whole("mat_laschen", "Material Laschen", 9, &D::mat_laschen, "cob_mat_laschen"),
        whole("guete_laschen", u8"Güte Laschen", 9, &D::guete_laschen, "cob_guete_laschen"),
        length("a_r", 10, &D::a_r, 10, 9999, "ed_Verst_ar", "Rand a_r [mm]"),
        length("h_1", 10, &D::h_1, 10, 9999, "ed_Verst_h1", "Rand h_1 [mm]"),
        length("t_r", 10, &D::t_r, 1, 900, "ed_Verst_tr", "Dicke t_r [mm]"),
        shown(ranged(real("ftk_laschen", "f_t,k Laschen", 10, &D::ftk_laschen), PLATE_FTK_MIN, PLATE_FTK_MAX,
                     PLATE_FTK_DECIMALS),
              "sb_laschen_ftk", u8"f_t,k [N/mm²]"),
        whole("fest_gs", u8"Stahlgüte Gewindestangen", 10, &D::fest_gs, "cob_fest_GS"),
        toggle("rostfrei", "rostfrei", 10, &D::rostfrei, "cb_rostfrei"),
        toggle("vorgebohrt", "vorgebohrt", 10, &D::vorgebohrt, "cb_vorgebohrt"),
        length("l_e", 11, &D::l_e, 0, 9999, "ed_GS_le", "l_e [mm]"),
        shown(real("d_r", "d_r", 11, &D::d_r), "cob_dr_GS", nullptr),
        shown(ranged(whole("n_gs", "Anzahl Gewindestangen", 11, &D::n_gs), BAR_COUNT_MIN, BAR_COUNT_MAX),
              "ed_Verst_n_GS", "Anzahl Gewindestangen je Seite"),
        shown(ranged(whole("n_sc", "Anzahl Schrauben", 11, &D::n_sc), BAR_COUNT_MIN, BAR_COUNT_MAX),
              "ed_Verst_n_SC", "Anzahl Schrauben je Seite"),
        whole("typ_schraube", "Schraubentyp", 11, &D::typ_schraube, "cob_typ_schraube"),
        whole("d_schraube", "Schraubendurchmesser", 11, &D::d_schraube, "cob_d_schraube"),
        whole("l_schraube", u8"Schraubenlänge", 11, &D::l_schraube, "cob_l_schraube"),
        toggle("mit_unterleg", "Unterlegscheibe", 12, &D::mit_unterleg, "cb_mit_unterleg"),
        whole("unterleg_reserve", "Reserve Unterlegscheibe", 12, &D::unterleg_reserve),
        real("d_unterleg", "d Unterlegscheibe", 12, &D::d_unterleg),
        radio_first(whole("unterleg_art", "Art Unterlegscheibe", 12, &D::unterleg_art), "rb_gedreht"),
        toggle("import_sni", u8"Import Schnittgrößen", 13, &D::import_sni, "cb_import_sni"),
        toggle("import_mat", "Import Material", 13, &D::import_mat, "cb_import_mat"),
        toggle("import_geo", "Import Geometrie", 13, &D::import_geo, "cb_import_geo"),
        option(from_version(ranged(whole("nk_sni", u8"Nachkommastellen Schnittgrößen", 14, &D::nk_sni), 0, FORCE_DECIMALS_MAX), 2),
               "sb_nk_sni"),
    };
    return f;
}

} // namespace

namespace {
// Null means the built-in table. The pointer is not owned.
const std::vector<PositionField>* handed_fields = nullptr;
}

const std::vector<PositionField>& position_fields()
{
    // The static is built on the first call even while a handed table is in effect. Its
    // initialisation happens once, as C++ guarantees for a function-local static.
    static const std::vector<PositionField> fields = declared();
    return handed_fields ? *handed_fields : fields;
}

// The caller must keep the vector alive until it hands null again, since only its address is kept.
void hand_position_fields(const std::vector<PositionField>* declared_fields)
{
    handed_fields = declared_fields;
}

const PositionField* position_field(const char* member)
{
    // A linear search in which the first match wins. The returned pointer points into whichever
    // table is in effect, and member must not be null.
    for (const PositionField& f : position_fields())
        if (std::strcmp(f.member, member) == 0) return &f;
    return nullptr;
}

const LengthRange* length_range(const char* member)
{
    // Built once, from the table in effect at the first call. A field counts as a length only if
    // it is a ranged double with LENGTH_DECIMALS, as length() makes every field it builds.
    static const std::vector<LengthRange> ranges = [] {
        std::vector<LengthRange> r;
        for (const PositionField& f : position_fields())
            if (f.d && f.ranged && f.decimals == LENGTH_DECIMALS) r.push_back({f.member, f.lo, f.hi});
        return r;
    }();
    // The returned pointer points into the static list and so stays valid for the whole run.
    for (const LengthRange& l : ranges)
        if (std::strcmp(l.member, member) == 0) return &l;
    return nullptr;
}
