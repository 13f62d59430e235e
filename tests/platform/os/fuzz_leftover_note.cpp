// Any bytes as a note of a step that may leave something: the reading must return, and a text it takes must be
// exactly the note it reads (so that the path it names is the one the note was written with). Any kind word and
// path written come back whole.
#include "platform/os/leftover_notes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string kind, path;
    if (read_leftover_note(bytes, &kind, &path) && leftover_note_text(kind, path) != bytes) std::abort();
    // The input split at its first line break into a kind word and a path, written and read back.
    const size_t cut = bytes.find('\n');
    const std::string word = bytes.substr(0, cut), written = cut == std::string::npos ? "" : bytes.substr(cut + 1);
    if (!word.empty() && written.find('\0') == std::string::npos) {
        std::string k, p;
        if (!read_leftover_note(leftover_note_text(word, written), &k, &p) || k != word || p != written) std::abort();
    }
    return 0;
}
