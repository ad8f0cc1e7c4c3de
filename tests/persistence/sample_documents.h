#pragma once
// Documents and byte helpers shared by the persistence tests.
#include <cstdint>
#include <string>
#include <vector>

#include "document/project_document.h"

namespace zw::test {

using Bytes = std::vector<std::uint8_t>;

// The fresh project of the first worked example: x^2 in slot a, A = 2, window at (100, 50),
// origin (300, 300), client 600 x 600.
ProjectDocument WorkedExample();
// A document that uses every section: terms, display properties, constants, a family, value
// table, lines, markers, fills, an animation with frames, comments with an open editor.
ProjectDocument EverySection();

Bytes Hex(const std::string& text);  // "01 02 0a" -> bytes
std::string TempDir();               // a fresh empty directory
void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

}  // namespace zw::test
