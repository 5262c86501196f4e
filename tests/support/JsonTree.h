// Compares two JSON texts as trees: script objects list their members in slot order, which depends
// on the names other code made first, so a text's member order is not part of what tests pin.
#pragma once

#include <string>

// Both texts parse, and their trees are equal with members matched by name.
bool SameJsonTree(const std::string& a, const std::string& b);
