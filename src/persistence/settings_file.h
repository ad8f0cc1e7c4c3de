#pragma once
// Settings.ini: the user's default display settings.
#include <string>

#include "document/project_document.h"
#include "persistence/file_error.h"

namespace zw {

// What the default window position needs: the screen size and how much the window's frame
// adds to its client size.
struct ScreenMetrics {
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  int FrameExtraWidth = 0;
  int FrameExtraHeight = 0;
};

// Resets the display part of doc from the settings file at settingsPath (a missing file, key
// or unreadable value gives the built-in default; an empty path means no file): client size,
// with withPosition also the window position, origin, scales, slot default colours and the
// slots' colour, pen style and width, both line lists, no point markers, all difference
// fills unused, the axis settings, the colours and the fineness.
// Returns true when the file held no origin and it was centred on the drawing surface (the
// document is then marked modified with its frames dropped); the caller then clears the
// sample caches and redraws.
bool LoadSettings(ProjectDocument& doc, bool withPosition, const std::string& settingsPath,
                  const ScreenMetrics& screen = {});

// Writes the current display settings into the file; the slots' current colours become their
// default colours. Throws FileError "In <path> kann nicht geschrieben werden" when the file
// cannot be written; it then stays as it was.
void SaveSettings(ProjectDocument& doc, const std::string& settingsPath);

// The program's own switches of the "&Ansicht" menu: graphs not joined across poles and
// jumps, and the preview of a term being typed.
enum class ProgramOption { BreakAtPoles, PreviewWhileTyping };
// Writes one such option alone (its menu item keeps it at once). Throws FileError as
// SaveSettings does.
void SaveProgramOption(ProgramOption option, bool on, const std::string& settingsPath);

// The texts of the confirmation that follows a successful SaveSettings.
inline constexpr const char* kSettingsSavedCaption = "Einstellungen gespeichert";
inline constexpr const char* kSettingsSavedText =
    "Die aktuellen Einstellungen wurden als Standardeinstellungen gespeichert.";

}  // namespace zw
