// The verdict words and colours of the output list: the rules, the frame and the sections all print
// them, so they stand below all three.
#pragma once

// Verdict texts of the output list (code page 437), each in a static buffer that the next call
// of the same function overwrites.
const char* print_color_green();
const char* print_color_red();
const char* print_color_reset();
const char* print_ok_text();
const char* print_not_ok_text();
const char* print_check_fulfilled_text();
const char* print_check_failed_text();
