#include "core/position_read_report.h"

#include <algorithm>

void PositionReadReport::name(const Finding& f)
{
    const auto same = std::find_if(findings.begin(), findings.end(),
                                   [&f](const Finding& n) { return n.value_key() == f.value_key(); });
    if (same == findings.end()) {
        if (f.found != f.taken) findings.push_back(f);
        return;
    }
    // The value keeps its key when a later step names it under another field text.
    if (same->key.empty()) same->key = same->field;
    same->field = f.field;
    same->taken = f.taken;
    // A text that was no number stays a value not read as it stands.
    same->adjusted = same->adjusted && f.adjusted;
    if (same->taken == same->found) findings.erase(same);
}

bool PositionReadReport::confirm(const std::string& key)
{
    bool found = false;
    for (Finding& f : findings)
        if (f.value_key() == key && !f.confirmed) {
            f.confirmed = true;
            found = true;
        }
    return found;
}
