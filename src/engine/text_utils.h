#pragma once
// Inspecting and rewriting expression texts: stand-alone letters, substitution, and the
// call dependencies between the user's functions. Nothing here evaluates.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/real.h"

namespace zw {

using TFunctionArray = std::vector<std::uint32_t>;  // slot numbers 0..25, no repetitions

// Position (from 1) of the first stand-alone lower-case occurrence, else of the first
// upper-case one, else -1.
int FindStandaloneLetter(std::string_view text, char letter);
// Every stand-alone occurrence (lower case first, then upper case) replaced by value.
std::string SubstituteLetter(std::string_view text, char letter, bool allowBare, Real value);
// Appends the slots that function f's text calls, directly or indirectly; cycle is set when
// one of the entries the list held at the start is reached. texts are the 26 row texts.
void CollectDependencies(const std::array<std::string, 26>& texts, int f, TFunctionArray& list,
                         bool& cycle);
bool HasCycle(const std::array<std::string, 26>& texts, int f);
bool Contains(std::uint32_t slot, const TFunctionArray& list);

}  // namespace zw
