// What the tests take from the screw products' rows rather than writing it down: the listed products
// and a type code that names nothing, so that a product added as a row changes no test by itself.
#pragma once
#include "materials/fastener_type_names.h"
#include "materials/screw_catalogues.h"

#include <algorithm>
#include <string>
#include <vector>

// The first type code above the fixed kinds and every screw product's row: a code that is nothing.
inline int unknown_fastener_code()
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    int last = FT_SIMPSON_CSA;
    for (int i = 0; i < count; ++i) last = std::max(last, products[i].code);
    return last + 1;
}

// The rows of the products whose d and l a position takes from their table.
inline std::vector<const ScrewProduct*> listed_screw_products()
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    std::vector<const ScrewProduct*> listed;
    for (int i = 0; i < count; ++i)
        if (products[i].listed) listed.push_back(&products[i]);
    return listed;
}

// The type codes the print names for a product's design rules ("14/15"): every listed product of its
// maker, in the rows' order.
inline std::string maker_type_codes(int code)
{
    const ScrewProduct* product = screw_product(code);
    std::string codes;
    for (const ScrewProduct* p : listed_screw_products())
        if (product && p->maker == product->maker) codes += (codes.empty() ? "" : "/") + std::to_string(p->code);
    return codes;
}
