#include "fasteners/fastener_types.h"

#include "annex_fixture.h"
#include "fasteners/catalogue_lookups.h"
#include "fasteners/catalogue_menus.h"
#include "fasteners/fastener_tables.h"
#include "fasteners/table_status.h"
#include "materials/fastener_records.h"
#include "materials/screw_catalogues.h"
#include "product_rows.h"

#include <gtest/gtest.h>
#include <string>

TEST(FastenerTypes, NamesInBothCodePages)
{
    struct Case { int code, family; const char* dos; };
    const Case cases[] = {
        {-2, 0, "ohne Verbund"}, {-1, 1, "Klebeverbindung"}, {0, 0, "Nagel"}, {1, 1, "Klammer"},
        {2, 0, "Schraube 1A"}, {4, 0, "Schraube 1C"}, {5, 0, "Schraube 2A"}, {10, 0, "Schraube 3C"},
        {2, 1, "Holzschraube"}, {13, 0, "SPAX Senkkopf Vollgewinde"}, {13, 1, "SPAX Senkkopf Vollgewinde"},
        {14, 0, "ASSY-plus VG Zylinderkopf"}, {15, 0, "ASSY-plus VG Senkfr\x84st.kopf"},
        {16, 0, "Sondernagel 1A"}, {24, 0, "Sondernagel 3C"}, {24, 1, "Sondernagel"},
        {34, 0, "Sondernagel 1D"}, {42, 0, "Sondernagel 3F"}, {40, 1, "Sondernagel"},
        {25, 0, "Ringd\x81""bel A1"}, {25, 1, "Ringd\x81""bel A1/B1"}, {27, 1, "Scheibend\x81""bel C5"},
        {28, 1, "Scheibend\x81""bel C10/C11"}, {29, 1, "Stabd\x81""bel"}, {30, 0, "Bolzen"},
        {33, 1, "Scheibend\x81""bel C11/C10"}, {43, 0, "ASSY benutzerdefiniert"},
        {44, 1, "SPAX benutzerdefiniert"}, {45, 0, "Simpson CNA"}, {46, 0, "Simpson CSA"},
        {-3, 0, "nicht definiert"}, {unknown_fastener_code(), 1, "nicht definiert"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(fastener_type_name(c.code, c.family), c.dos) << c.code;
        std::string latin1 = c.dos;
        for (char& ch : latin1) {
            if (ch == '\x81') ch = '\xFC';
            if (ch == '\x84') ch = '\xE4';
        }
        EXPECT_EQ(std::string(fastener_type_name_alt(c.code, c.family)), latin1) << c.code;
    }
    EXPECT_EQ(std::string(fastener_type_name(15, 0)).size(), 27u);   // the longest name
}

TEST(FastenerTypes, KeptPointerKeepsItsTextAfterCallsForOtherCodes)
{
    // Selection lists keep these pointers: a call for a related code must not rename them.
    const char* p19 = fastener_type_name(19, 0);
    const char* p14 = fastener_type_name(14, 0);
    fastener_type_name(34, 0);
    fastener_type_name(43, 0);
    EXPECT_STREQ(p19, "Sondernagel 2A");
    EXPECT_STREQ(p14, "ASSY-plus VG Zylinderkopf");
    EXPECT_EQ(fastener_type_name(19, 1), p19);          // same code, same buffer, new text
    EXPECT_STREQ(p19, "Sondernagel");
}

TEST(FastenerTypes, FamilyPredicatesOverEveryCode)
{
    // The screw products by their rows (SPAX 11, 12, 13, 44; ASSY 14, 15, 43 today), every other kind by
    // its fixed codes; the walk goes past the last product's code.
    for (int c = -5; c <= unknown_fastener_code() + 3; ++c) {
        const ScrewProduct* product = screw_product(c);
        const bool wood = c >= 2 && c <= 10;
        const bool spax = product && product->maker == SCREW_MAKER_SPAX;
        const bool assy = product && product->maker == SCREW_MAKER_ASSY;
        const bool special = (c >= 16 && c <= 24) || (c >= 34 && c <= 42) || c == 45 || c == 46;
        const bool connector = (c >= 25 && c <= 28) || (c >= 31 && c <= 33);
        const bool pin = (c >= 0 && c <= 24) || (c >= 34 && c <= 46) || product;
        EXPECT_EQ(is_wood_screw_type(c), wood) << c;
        EXPECT_EQ(is_screw_type_group1(c), spax) << c;
        EXPECT_EQ(is_screw_type_group2(c), assy) << c;
        EXPECT_EQ(is_proprietary_screw_type(c), spax || assy) << c;
        EXPECT_EQ(is_screw_type(c), wood || spax || assy) << c;
        EXPECT_EQ(is_catalogued_screw_type(c), product && product->table != FAMILY_COUNT) << c;
        EXPECT_EQ(is_special_nail_type(c), special) << c;
        EXPECT_EQ(is_nail_type(c), c == 0 || special) << c;
        EXPECT_EQ(is_connector_type(c), connector) << c;
        EXPECT_EQ(is_pin_fastener_type(c), pin) << c;
        EXPECT_EQ(is_nail_or_screw_type(c), pin && c != 1) << c;
    }
}

TEST(FastenerTypes, ThreadHeadAndLateralRules)
{
    // The catalogued products as their approvals describe them (the family table of the type codes).
    struct Product { int code; bool fully_threaded, countersunk, disc_head; };
    const Product products[] = {
        {11, false, true, false},   // SPAX countersunk head, partly threaded
        {12, false, false, true},   // SPAX disc (washer) head, partly threaded
        {13, true, true, false},    // SPAX countersunk head, fully threaded
        {14, true, false, false},   // ASSY cylinder head, fully threaded
        {15, true, true, false},    // ASSY countersunk milled head, fully threaded
    };
    for (const Product& p : products) {
        EXPECT_EQ(is_fully_threaded_screw(p.code, 0, 0), p.fully_threaded ? 1 : 0) << p.code;
        EXPECT_EQ(is_countersunk_screw(p.code, 0), p.countersunk ? 1 : 0) << p.code;
        ASSERT_NE(screw_product(p.code), nullptr);
        EXPECT_EQ(screw_product(p.code)->disc_head, p.disc_head) << p.code;
    }
    EXPECT_EQ(is_fully_threaded_screw(13, 0, 0), 1);
    EXPECT_EQ(is_fully_threaded_screw(11, 1, 1), 0);
    EXPECT_EQ(is_fully_threaded_screw(43, 0, 1), 0);
    EXPECT_EQ(is_fully_threaded_screw(43, 3, 0), 1);
    EXPECT_EQ(is_fully_threaded_screw(44, 0, 1), 1);
    EXPECT_EQ(is_fully_threaded_screw(44, 0, 3), 0);
    EXPECT_EQ(is_countersunk_screw(12, 0), 0);
    EXPECT_EQ(is_countersunk_screw(43, -1), 0);
    EXPECT_EQ(is_countersunk_screw(43, 0), 1);
    EXPECT_EQ(is_countersunk_screw(44, 4), 1);
    EXPECT_EQ(is_countersunk_screw(44, 3), 0);
    EXPECT_EQ(lateral_rule_type(5, 6.0), 0);
    EXPECT_EQ(lateral_rule_type(5, 6.001), 0);   // strict: exactly 6.001 is still thin
    EXPECT_EQ(lateral_rule_type(13, 8.0), 30);
    EXPECT_EQ(lateral_rule_type(29, 8.0), 29);
    EXPECT_EQ(lateral_rule_type(1, 10.0), 1);
    EXPECT_EQ(is_board_or_engineered_material(-13), 1);
    EXPECT_EQ(is_board_or_engineered_material(-14), 0);
    EXPECT_EQ(is_board_or_engineered_material(12), 0);
    EXPECT_EQ(is_board_or_engineered_material(19), 1);
    EXPECT_EQ(is_nonveneer_board_material(6), 0);
    EXPECT_EQ(is_nonveneer_board_material(9), 1);
    EXPECT_EQ(is_metal_plate_material(16), 1);
    EXPECT_EQ(is_metal_plate_material(13), 0);
}

namespace {

std::string dos_name(const char* composed)
{
    std::string name = composed;
    for (char& ch : name)
        if (ch == '$') ch = '\x84';
    return name;
}

} // namespace

// Every screw product walks through the family predicates, its table, its name, its approval and
// the menu: a product that one of them leaves out, or a copy of a family's codes, fails here.
TEST(FastenerTypes, EveryScrewProductWalksThroughPredicatesTablesAndMenus)
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    ASSERT_GE(count, 7);   // 11 to 15, the user-defined screws 43 and 44, and any product added since
    int values[20];
    for (int i = 0; i < 20; ++i) values[i] = i;
    for (int i = 0; i < count; ++i) {
        const ScrewProduct& p = products[i];
        SCOPED_TRACE(p.code);
        EXPECT_EQ(screw_product(p.code), &p);
        EXPECT_EQ(is_screw_type(p.code), 1);
        EXPECT_EQ(is_proprietary_screw_type(p.code), 1);
        EXPECT_EQ(is_wood_screw_type(p.code), 0);
        EXPECT_EQ(is_screw_type_group1(p.code), p.maker == SCREW_MAKER_SPAX ? 1 : 0);
        EXPECT_EQ(is_screw_type_group2(p.code), p.maker == SCREW_MAKER_ASSY ? 1 : 0);
        EXPECT_EQ(is_nail_or_screw_type(p.code), 1);
        EXPECT_EQ(is_pin_fastener_type(p.code), 1);
        EXPECT_EQ(is_nail_type(p.code) + is_connector_type(p.code), 0);
        EXPECT_EQ(lateral_rule_type(p.code, 8.0), 30);   // thicker than 6 mm: the bolt's rules
        EXPECT_EQ(lateral_rule_type(p.code, 6.0), 0);    // thinner: the nail's rules
        EXPECT_EQ(fastener_type_name(p.code, 0), dos_name(p.name));
        EXPECT_EQ(fastener_type_name(p.code, 1), dos_name(p.name));

        const bool table = p.table != FAMILY_COUNT;
        EXPECT_EQ(is_catalogued_screw_type(p.code), table ? 1 : 0);
        EXPECT_EQ(fastener_table_of(p.code) != nullptr, table);
        if (table) {
            EXPECT_STRNE(fastener_family_file(p.table), "");
        }
        EXPECT_EQ(is_listed_screw(p.code), p.listed);
        EXPECT_EQ(screw_family_of_type(p.code), p.listed ? p.table : FAMILY_COUNT);
        if (p.listed) {
            EXPECT_NE(p.washer_series, WASHER_NONE);
        }
        EXPECT_EQ(screw_washer_series(p.code, 7), p.washer_series >= 0 ? p.washer_series : 7);

        {
            CurrentAnnex din(-1);
            EXPECT_STREQ(fastener_approval_text(p.code), p.approval_din ? p.approval_din : "");
        }
        {
            CurrentAnnex ec5(1);
            EXPECT_STREQ(fastener_approval_text(p.code), p.approval_ec5 ? p.approval_ec5 : "");
        }

        const int menu = fastener_menu_of_type(p.code, nullptr, nullptr);
        if (p.menu_slot < 0) {
            EXPECT_EQ(menu, -1);
            continue;
        }
        EXPECT_EQ(menu, 5 + p.menu_slot);   // the products follow the wood screws (4) in the menu
        EXPECT_EQ(fastener_type_of_menu(menu, 0, 0, values), p.code)
            << "menu_slot " << p.menu_slot << " is no product's place in the connection-means menu";
    }
    // The washer series of the listed screws: 3 and 0 fixed, the countersunk ASSY screw's chosen.
    EXPECT_EQ(screw_washer_series(FT_SPAX_S_VG, 1), 3);
    EXPECT_EQ(screw_washer_series(FT_ASSY_VG_Z, 1), 0);
    EXPECT_EQ(screw_washer_series(FT_ASSY_VG_S, 1), 1);
    EXPECT_EQ(screw_washer_series(FT_NAIL, 2), 2);
    // Two products never share a table, a menu slot or a code.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            EXPECT_NE(products[i].code, products[j].code);
            if (products[i].table != FAMILY_COUNT) {
                EXPECT_NE(products[i].table, products[j].table);
            }
            if (products[i].menu_slot >= 0) {
                EXPECT_NE(products[i].menu_slot, products[j].menu_slot);
            }
        }
}
