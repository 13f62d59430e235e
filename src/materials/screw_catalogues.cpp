#include "materials/screw_catalogues.h"

#include "platform/screen/screen.h"

#include <cmath>

namespace {

// Texts of the lists, kept in arrays of our own since the entries carry writable pointers.
char heads_a[SCREW_HEADS_A][28] = {
    "Senkkopf", "Senkfr\x84staschenkopf", "Senkfr\x84srippenkopf", "Linsenkopf", "Scheibenkopf",
    "Scheibenkopf II", "Zylinderkopf", "Panhead Kopf", "Kombi-/Sechskantkopf", "Balkenschuhschraubenkopf",
    "Top Head Kopf",
};
char threads_a[SCREW_THREADS_A][20] = {"Teilgewinde", "Unterkopfgewinde", "Vollgewinde", "Doppelgewinde"};
char tips_a[SCREW_TIPS_A][32] = {"Spitzengewinde", "Ring- / Gegengewinde", "Plus Bohrspitze Pyramidenform",
                                 "Plus Bohrspitze Spitzenform"};
char diameters_a[SCREW_DIAMETERS_A][8] = {"3.0", "3.5", "4.0", "4.5", "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"};

char heads_b[SCREW_HEADS_B][16] = {"Tellerkopf", "Zylinderkopf", "Senkkopf", "Halbrundkopf",
                                   "Linsenkopf", "R\201ckwandkopf", "Zierkopf"};
char threads_b[SCREW_THREADS_B][16] = {"Teilgewinde", "Doppelgewinde", "Vollgewinde"};
char tips_b[SCREW_TIPS_B][16] = {"Normalspitze", "CUT-Spitze", "4CUT-Spitze"};
char diameters_b[SCREW_DIAMETERS_B][8] = {"2.0", "2.5", "3.0", "3.5", "4.0", "4.5",
                                          "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"};

// Head values for 3.0 and 3.5 mm by head index; -1: no value for that head.
const double kSmallHeadValues[SCREW_HEADS_A] = {5.9, 5.9, 5.9, 4.9, 7.8, -1, -1, 5.8, -1, -1, 5.25};

template <int N, int W>
void fill(ChoiceEntry* list, char (&texts)[N][W], int value)
{
    for (int i = 0; i < N; ++i)
        list[i] = {value, texts[i]};
}

ChoiceEntry head_list_a[SCREW_HEADS_A], thread_list_a[SCREW_THREADS_A], tip_list_a[SCREW_TIPS_A],
    diameter_list_a[SCREW_DIAMETERS_A];
ChoiceEntry head_list_b[SCREW_HEADS_B], thread_list_b[SCREW_THREADS_B], tip_list_b[SCREW_TIPS_B],
    diameter_list_b[SCREW_DIAMETERS_B];
bool built_a = false, built_b = false;

// Builds a catalogue's four lists once. Forms carry the value 0; diameters the palette index of
// black.
template <class Heads, class Threads, class Tips, class Diameters>
void build_lists(bool& built, ChoiceEntry* head_list, Heads& heads, ChoiceEntry* thread_list, Threads& threads,
                 ChoiceEntry* tip_list, Tips& tips, ChoiceEntry* diameter_list, Diameters& diameters)
{
    if (built) return;
    fill(head_list, heads, 0);
    fill(thread_list, threads, 0);
    fill(tip_list, tips, 0);
    fill(diameter_list, diameters, BLACK_CI);
    built = true;
}

void build_a()
{
    build_lists(built_a, head_list_a, heads_a, thread_list_a, threads_a, tip_list_a, tips_a, diameter_list_a,
                diameters_a);
}

void build_b()
{
    build_lists(built_b, head_list_b, heads_b, thread_list_b, threads_b, tip_list_b, tips_b, diameter_list_b,
                diameters_b);
}

template <int N, int W>
const char* text_at(char (&texts)[N][W], int index)
{
    return (index >= 0 && index < N) ? texts[index] : nullptr;
}

} // namespace

const char* screw_head_name_a(int index) { return text_at(heads_a, index); }
const char* screw_thread_name_a(int index) { return text_at(threads_a, index); }
const char* screw_tip_name_a(int index) { return text_at(tips_a, index); }
const char* screw_head_name_b(int index) { return text_at(heads_b, index); }
const char* screw_thread_name_b(int index) { return text_at(threads_b, index); }
const char* screw_tip_name_b(int index) { return text_at(tips_b, index); }

ChoiceEntry* screw_name_lists(void) { return build_a(), head_list_a; }
ChoiceEntry* screw_thread_list_a(void) { return build_a(), thread_list_a; }
ChoiceEntry* screw_tip_list_a(void) { return build_a(), tip_list_a; }
ChoiceEntry* screw_diameter_list_a(void) { return build_a(), diameter_list_a; }
ChoiceEntry* screw_head_list_b(void) { return build_b(), head_list_b; }
ChoiceEntry* screw_thread_list_b(void) { return build_b(), thread_list_b; }
ChoiceEntry* screw_tip_list_b(void) { return build_b(), tip_list_b; }
ChoiceEntry* screw_diameter_list_b(void) { return build_b(), diameter_list_b; }

void screw_catalogue_lists_build(void)
{
    build_a();
    build_b();
}

double small_screw_head_value(int head, double diameter)
{
    const double tolerance = 0.1;   // mm
    if (std::fabs(diameter - 3.0) >= tolerance && std::fabs(diameter - 3.5) >= tolerance)
        return -20;
    if (head < 0 || head >= SCREW_HEADS_A)
        return -10;
    return kSmallHeadValues[head];
}

namespace {

// Columns after the deep head's factor: user-defined, fully threaded, countersunk, disc head.
const ScrewProduct kScrewProducts[] = {
    {FT_SPAX_S_TG, SCREW_MAKER_SPAX, FAMILY_SPAX_S_TG, false, "SPAX Senkkopf Teilgewinde", WASHER_NONE,
     ", ABZ-9.1-449", ", ABZ-9.1-449", "SPAX_Teil_Senk.bmp", 0, nullptr, HEAD_THREAD_NONE, HEAD_RULE_OWN,
     kDeepHeadFactor, false, false, true, false},
    {FT_SPAX_T_TG, SCREW_MAKER_SPAX, FAMILY_SPAX_T_TG, false, "SPAX Tellerkopf Teilgewinde", WASHER_NONE,
     ", ABZ-9.1-449", ", ABZ-9.1-449", "SPAX_Teil_Teller.bmp", 1, nullptr, HEAD_THREAD_NONE, HEAD_RULE_OWN,
     kDeepHeadFactor, false, false, false, true},
    {FT_SPAX_S_VG, SCREW_MAKER_SPAX, FAMILY_SPAX_S_VG, true, "SPAX Senkkopf Vollgewinde", 3,
     ", ABZ-9.1-519", ", ETA-12/0114", "SPAX_Voll.bmp", 2, "SPAX Senkkopf", HEAD_THREAD_REST, HEAD_RULE_ANNEX_ONLY,
     kDeepHeadFactor, false, true, true, false},
    {FT_ASSY_VG_Z, SCREW_MAKER_ASSY, FAMILY_ASSY_PLUS_VG_Z, true, "ASSY-plus VG Zylinderkopf", 0,
     ", Z-9.1-614", ", ETA-11/0190", "SPAX_Voll.bmp", 3, "ASSY-plus Zylinderkopf", HEAD_THREAD_ALLOWANCE,
     HEAD_RULE_HEAD_SIZE, 1.0, false, true, false, false},
    {FT_ASSY_VG_S, SCREW_MAKER_ASSY, FAMILY_ASSY_PLUS_VG_S, true, "ASSY-plus VG Senkfr$st.kopf", WASHER_CHOSEN,
     ", Z-9.1-614", ", ETA-11/0190", "SPAX_Voll.bmp", 4, u8"ASSY-plus Senkfräskopf", HEAD_THREAD_ALLOWANCE,
     HEAD_RULE_HEAD_SIZE, 1.0, false, true, true, false},
    {FT_ASSY_USER, SCREW_MAKER_ASSY, FAMILY_COUNT, false, "ASSY benutzerdefiniert", WASHER_NONE, nullptr, nullptr,
     nullptr, -1, nullptr, HEAD_THREAD_NONE, HEAD_RULE_OWN, 1.0, true, false, false, false},
    {FT_SPAX_USER, SCREW_MAKER_SPAX, FAMILY_COUNT, false, "SPAX benutzerdefiniert", WASHER_NONE, nullptr, nullptr,
     nullptr, -1, nullptr, HEAD_THREAD_NONE, HEAD_RULE_OWN, kDeepHeadFactor, true, false, false, false},
};

} // namespace

const ScrewProduct* screw_products(int* count)
{
    if (count) *count = static_cast<int>(sizeof kScrewProducts / sizeof kScrewProducts[0]);
    return kScrewProducts;
}

const ScrewProduct* screw_product(int code)
{
    for (const ScrewProduct& p : kScrewProducts)
        if (p.code == code) return &p;
    return nullptr;
}

int screw_washer_series(int code, int chosen)
{
    const ScrewProduct* product = screw_product(code);
    return product && product->washer_series >= 0 ? product->washer_series : chosen;
}
