// Printed calculation of a position: the output list with header, input data, view drawing,
// forces table, the check sections and the summary. The sections live in the data object's
// print members; this header holds the pieces they share and the tests reach (the closing lines and
// the summary are core/print_verdict_lines.h's).
#pragma once
#include <string>

// Drawing scale of the view drawing: the fixed-point search for the paper scale s' (cm of
// paper per mm of beam) of a drawing of K x h mm on breite x hoehe cm with its margins, then the
// first denominator N of the candidate list with s' >= 1/N. Returns 0 when no candidate fits
// (s' below 1/10000, or a drawing size that leaves no positive scale); *s_out receives s'.
double view_drawing_scale(double K, double h, double breite, double hoehe, double* s_out);

class TAVO52_DATA;
// The decimals the bending table prints f_m,d, f_t,d and f_c,d with (its utilisations may take more than two).
struct StrengthDecimals {
    int fm = 2, ft = 2, fc = 2;
};
StrengthDecimals print_bending_strength_decimals(const TAVO52_DATA& d);

// The plot file of the view drawing: "<id>01.SPF" in the folder of the output list.
std::string view_plot_path(const std::string& list_path, const std::string& id);

// Why a print file (list, plot file) may not be saved at path: "" for a regular file or none, else
// the reason in German (a folder, a device or a pipe is never replaced).
std::string print_file_refusal(const std::string& path);
