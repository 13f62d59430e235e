// What each kind of noted step leaves where it is killed, and the sentence that names such a thing.
#pragma once
#include "platform/os/killed_markings.h"

#include <string>

// The word a note of kind holds.
const char* leftover_kind_word(LeftoverKind kind);
// What stands at path (absolute) in the shape the step of the kind a note's word names leaves, as a sentence in
// German that names it and says why it was left; empty where nothing such is there or the word names no kind.
std::string left_thing_of_word(const std::string& word, const std::string& path);
