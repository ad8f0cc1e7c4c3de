// Any byte string either loads (and then writes and reads back to the same bytes) or is
// refused with a FileError; the document is unchanged on refusal.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "persistence/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zw::ProjectDocument doc;
  const std::vector<std::uint8_t> before = zw::SaveProjectBytes(doc);
  try {
    zw::LoadProjectBytes(data, size, doc, "");
  } catch (const zw::FileError&) {
    if (zw::SaveProjectBytes(doc) != before) std::abort();
    return 0;
  }
  const std::vector<std::uint8_t> first = zw::SaveProjectBytes(doc);
  zw::ProjectDocument again;
  zw::LoadProjectBytes(first.data(), first.size(), again, "");
  if (zw::SaveProjectBytes(again) != first) std::abort();
  return 0;
}
