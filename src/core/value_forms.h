// How the position's values are held and written, shared by reading, deriving and judging: the
// file's form of a number, the precision a value is held to, the service classes and the beam's grade names.
#pragma once
#include <functional>
#include <string>
#include <vector>

// A double in the shortest form that reads back to the same value, with a decimal point in any
// locale; equal to "%g" for values of up to six significant digits.
std::string format_file_double(double v);

// A computed value as a reader writes it: at most `decimals` decimals, trailing zeros dropped, a decimal
// point ("476.05" for the double 476.04999999999995).
std::string plain_decimal(double v, int decimals = 6);

// A value written in the file's text held to `decimals` decimals by its decimal digits, halves away from
// zero ("32.7495" is 32.750, though its double lies below the half); `value` where the text is no decimal
// number that reads as it.
double held_to_text(const std::string& text, double value, int decimals);

// The service classes of EN 1995-1-1, 2.3.1.3, in their order.
constexpr int SERVICE_CLASS_FIRST = 1, SERVICE_CLASS_LAST = 3;

// Lengths are held to a tenth of a millimetre.
constexpr int LENGTH_DECIMALS = 1;

// A value held to `decimals` decimals (halves away from zero); non-finite values as they are.
double held_to(double v, int decimals);

// The fewest decimals, from `least` up to `most`, that show a value held to `most` decimals whole. The
// digits are counted on the decimal the value stands for, as a whole number of its last unit: 25.001 needs
// three, though its binary value is 25.000999... . `least` for a value that is no finite number.
int decimals_needed(double v, int least, int most);

// The fewest decimals, from `least` up to `most`, with which v as printed (plain_decimal) still stands where
// the relation printed beside it says: `holds(printed)` is that relation, judged on the printed number
// ("2.5003 > 2.5", never "2.5 > 2.5"). `most` where none does.
int decimals_on_side(double v, int least, int most, const std::function<bool(double)>& holds);

// The beam's wood kinds, in the order of the window's buttons' codes (their grade lists exist).
bool beam_wood_kind(int holzart);
// The grades of a beam of this wood kind, in the order of its grade table; empty for none.
std::vector<std::string> beam_grade_names(int holzart);
