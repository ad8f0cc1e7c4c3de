#pragma once
// The project file (.plt): a tagged binary stream of 24 sections.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "persistence/file_error.h"

namespace zw {

// Writes the document to path. The old file is replaced only once the new one is complete
// (temporary file in the same directory, flushed, then renamed over it). Throws FileError;
// on failure the old file stays as it was. FileName and Modified are not used.
void SaveProject(const std::string& path, const ProjectDocument& doc);
// The same, with withFrames false leaving every animation's collected frames out.
void SaveProject(const std::string& path, const ProjectDocument& doc, bool withFrames);

// The size in bytes of the file SaveProject would write, found without keeping the bytes.
std::uint64_t ProjectFileSize(const ProjectDocument& doc, bool withFrames);

// Resets a fresh copy of the display part from the settings file, reads the file into it and
// takes it over only when the whole file has been read. Throws FileError; doc is unchanged on
// failure. FileName and Modified are kept. The first form reads the usual Settings.ini; an
// empty settingsPath means no settings file (built-in defaults).
void LoadProject(const std::string& path, ProjectDocument& doc);
void LoadProject(const std::string& path, ProjectDocument& doc, const std::string& settingsPath);

// In-memory forms of the same two operations.
std::vector<std::uint8_t> SaveProjectBytes(const ProjectDocument& doc);
std::vector<std::uint8_t> SaveProjectBytes(const ProjectDocument& doc, bool withFrames);
void LoadProjectBytes(const std::uint8_t* data, std::size_t size, ProjectDocument& doc,
                      const std::string& settingsPath);

}  // namespace zw
