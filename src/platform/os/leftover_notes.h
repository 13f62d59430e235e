// A note's text: a head line, the word of its kind, and the one path its step may leave a thing at (any bytes
// but NUL, a line break among them), ended by a line break.
#pragma once
#include <string>

std::string leftover_note_text(const std::string& kind_word, const std::string& path);
// The kind's word and the path of a note's text; false where the text is no whole note (cut short, too long, no
// kind, a NUL in its path).
bool read_leftover_note(const std::string& text, std::string* kind_word, std::string* path);
