/*
 * Builds the output list's colour codes and verdict texts in static buffers. Each colour function
 * formats its code into its own buffer. Each verdict text copies its colour, its words and the
 * reset into a buffer of its own, so the text stays valid after later colour calls.
 */
#include "core/print_words.h"

#include <cstddef>
#include <cstdio>

namespace {

// Fills buf from format and n, cut to size bytes by snprintf, and returns buf itself.
const char* colour_code(char* buf, std::size_t size, const char* format, int n)
{
    std::snprintf(buf, size, format, n);
    return buf;
}

}  // namespace

const char* print_color_green()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d 0 160 0}", 1);
}

const char* print_color_red()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d 230 0 0}", 1);
}

const char* print_color_reset()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d}", 768);
}

namespace {

// The four verdict texts, each between its colour code and the colour reset. Each keeps its own
// buffer, so a caller may hold all four at once.
enum VerdictText { kOkText, kNotOkText, kFulfilledText, kFailedText, kVerdictTexts };

const char* verdict_text(VerdictText which)
{
    static const struct {
        bool green;
        const char* text;
    } kTexts[kVerdictTexts] = {
        {true, "\xCEHok."},
        {false, "\xCEHnicht ok. !!"},
        {true, "Nachweis erf\x81llt"},
        {false, "Nachweis nicht erf\x81llt !!"},
    };
    static char bufs[kVerdictTexts][80];
    const char* colour = kTexts[which].green ? print_color_green() : print_color_red();
    // The colour and reset buffers change at the next call of their function, so their bytes are
    // copied here at once.
    std::snprintf(bufs[which], sizeof bufs[which], "%s%s%s", colour, kTexts[which].text, print_color_reset());
    return bufs[which];
}

}  // namespace

const char* print_ok_text() { return verdict_text(kOkText); }
const char* print_not_ok_text() { return verdict_text(kNotOkText); }
const char* print_check_fulfilled_text() { return verdict_text(kFulfilledText); }
const char* print_check_failed_text() { return verdict_text(kFailedText); }
