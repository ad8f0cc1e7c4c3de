#pragma once
// Every file the program writes (projects, exported pictures, ...) is written this way: an
// existing file is replaced only once the new content is complete (a temporary file in the
// same directory, flushed, then renamed over it; a link is followed, so the file it names
// is replaced and the link stays).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "persistence/file_error.h"
#include "persistence/tagged_writer.h"

namespace zw {

// write fills the new file through the sink. Throws FileError ("Datei ... kann nicht
// erstellt werden. ...") or lets through what write throws; on failure the old file stays as it
// was and no temporary file is left behind.
void ReplaceFile(const std::string& path, const std::function<void(ByteSink&)>& write);
void ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace zw
