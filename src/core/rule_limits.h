// How every rule of the method and of the arrangement judges a value against its limit, in one place:
// both sides are taken to a millionth of a millimetre, finer than any decimal an input carries, so a
// value equal to its limit holds it however its sum was formed (h - h_ro - h_ru, l - h_ro - h_d).
#pragma once
#include <cmath>

// Finer than the decimals of any input (mm, and the ratios of the method's rules).
constexpr double RULE_RESOLUTION = 1e-6;

inline double rule_side(double v) { return std::round(v / RULE_RESOLUTION); }

// value ≥ limit; a value that is no number breaks the rule.
inline bool rule_at_least(double value, double limit) { return rule_side(value) >= rule_side(limit); }
// value ≤ limit.
inline bool rule_at_most(double value, double limit) { return rule_side(value) <= rule_side(limit); }
// value > limit.
inline bool rule_above(double value, double limit) { return rule_side(value) > rule_side(limit); }
