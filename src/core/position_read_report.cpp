#include "core/position_read_report.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>

namespace {

// Takes the new value into a finding named before; false where it is back at what the file held.
bool rename(PositionReadReport::Finding& same, const PositionReadReport::Finding& f)
{
    // The value keeps its key when a later step names it under another field text.
    if (same.key.empty()) same.key = same.field;
    same.field = f.field;
    same.taken = f.taken;
    // A text that was no number stays a value not read as it stands.
    same.adjusted = same.adjusted && f.adjusted;
    return same.taken != same.found;
}

}  // namespace

void PositionReadReport::name(const Finding& f)
{
    const auto same = std::find_if(findings.begin(), findings.end(),
                                   [&f](const Finding& n) { return n.value_key() == f.value_key(); });
    if (same == findings.end()) {
        if (f.found != f.taken) findings.push_back(f);
        return;
    }
    if (!rename(*same, f)) findings.erase(same);
}

void PositionReadReport::name_all(const std::vector<Finding>& named)
{
    // Per key the findings that bear it, first first (a file may name a key twice); a finding named away
    // is marked and the rest closed up once at the end, in their order.
    std::unordered_map<std::string, std::deque<std::size_t>> at;
    for (std::size_t i = 0; i < findings.size(); ++i) at[findings[i].value_key()].push_back(i);
    std::vector<bool> gone(findings.size(), false);
    for (const Finding& f : named) {
        std::deque<std::size_t>& same = at[f.value_key()];
        if (same.empty()) {
            if (f.found == f.taken) continue;
            same.push_back(findings.size());
            findings.push_back(f);
            gone.push_back(false);
            continue;
        }
        if (rename(findings[same.front()], f)) continue;
        gone[same.front()] = true;
        same.pop_front();
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < findings.size(); ++i)
        if (!gone[i]) {
            if (kept != i) findings[kept] = std::move(findings[i]);
            ++kept;
        }
    findings.resize(kept);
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
