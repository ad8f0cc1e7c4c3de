#include "persistence/settings_file.h"

#include <algorithm>
#include <string_view>

#include "document/numbers.h"
#include "document/value_limits.h"
#include "platform/ini_file.h"
#include "platform/user_paths.h"

namespace zw {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kMidpoint = "Midpoint";
constexpr const char* kColors = "Colors";
constexpr const char* kHorizontalLines = "Horizontal Lines";
constexpr const char* kVerticalLines = "Vertical Lines";
constexpr const char* kAxial = "Axial";
constexpr const char* kOptions = "Zeichwerk";  // program options beyond the default view
constexpr const char* kBreakAtPoles = "BreakAtPoles";
constexpr const char* kPreviewWhileTyping = "PreviewWhileTyping";

constexpr int kDefaultWindowSize = 600;
constexpr int kDefaultDivisions = 25;

int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

Real ReadPositive(const IniFile& ini, const char* section, const char* key, Real fallback) {
  Real v = ini.ReadFloat(section, key, static_cast<double>(fallback));
  return limits::PositiveFinite(v) ? v : fallback;
}

std::int32_t ReadDivisions(const IniFile& ini, const char* key) {
  std::int32_t v = ini.ReadInteger(kAxial, key, kDefaultDivisions);
  return limits::InRange(v, 0, limits::kMaxDivisions) ? v : kDefaultDivisions;
}

Real ReadFixedDivision(const IniFile& ini, const char* key) {
  double v = ini.ReadFloat(kAxial, key, 0);
  return v >= 0 ? v : 0;
}

// Lines i = 0, 1, ... while "At"i exists. Values outside the model are bounded.
void ReadLines(const IniFile& ini, const char* section, std::vector<LineMark>& lines) {
  lines.clear();
  for (int i = 0;; ++i) {
    std::string n = std::to_string(i);
    if (!ini.ValueExists(section, "At" + n)) break;
    LineMark line;
    double at = ini.ReadFloat(section, "At" + n, 0);
    line.At = at;
    line.Color = static_cast<Color>(ini.ReadInteger(section, "Color" + n, 0));
    line.Width = std::clamp(ini.ReadInteger(section, "Width" + n, 0), 0, limits::kMaxWidth);
    // An iterative line needs a positive spacing.
    line.Iterative = ini.ReadBool(section, "Iterative" + n, false) && at > 0;
    std::int32_t pen = ini.ReadInteger(section, "PenStyle" + n, 0);
    line.PenStyle = static_cast<std::uint8_t>(
        limits::InRange(pen, 0, limits::kMaxLinePenStyle) ? pen : 0);
    lines.push_back(line);
  }
}

// Gathers the keys and stores the file once, on Commit.
class SettingsWriter {
 public:
  explicit SettingsWriter(const std::string& path) : path_(path), ini_(path) {
    if (!EnsureParentDirectory(path)) Fail();
    ini_.DeferWrites();
  }
  void Commit() {
    if (!ini_.Commit()) Fail();
  }
  void Integer(const char* section, const std::string& key, std::int64_t v) {
    if (!ini_.WriteInteger(section, key, v)) Fail();
  }
  void Bool(const char* section, const std::string& key, bool v) { Integer(section, key, v ? 1 : 0); }
  void Float(const char* section, const std::string& key, Real v) {
    if (!ini_.WriteString(section, key, FormatGeneral(v))) Fail();
  }
  void Lines(const char* section, const std::vector<LineMark>& lines) {
    if (!ini_.EraseSection(section)) Fail();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string n = std::to_string(i);
      Float(section, "At" + n, lines[i].At);
      Integer(section, "Color" + n, static_cast<std::int32_t>(lines[i].Color));
      Integer(section, "Width" + n, lines[i].Width);
      Bool(section, "Iterative" + n, lines[i].Iterative != 0);
      Integer(section, "PenStyle" + n, lines[i].PenStyle);
    }
  }

 private:
  [[noreturn]] void Fail() { throw FileError("In " + path_ + " kann nicht geschrieben werden"); }
  std::string path_;
  IniFile ini_;
};

}  // namespace

bool LoadSettings(ProjectDocument& doc, bool withPosition, const std::string& settingsPath,
                  const ScreenMetrics& screen) {
  const IniFile ini(settingsPath);  // an empty path reads as an empty file
  ViewSettings& v = doc.View;

  v.WindowWidth = ini.ReadInteger(kGeneral, "WindowWidth", kDefaultWindowSize);
  v.WindowHeight = ini.ReadInteger(kGeneral, "WindowHeight", kDefaultWindowSize);
  if (!limits::ValidWindowSize(v.WindowWidth, v.WindowHeight))
    v.WindowWidth = v.WindowHeight = kDefaultWindowSize;
  if (withPosition) {
    int outerWidth = v.WindowWidth + screen.FrameExtraWidth;
    int outerHeight = v.WindowHeight + screen.FrameExtraHeight;
    v.WindowLeft =
        ini.ReadInteger(kGeneral, "WindowLeft", FloorHalf(screen.ScreenWidth - outerWidth));
    v.WindowTop =
        ini.ReadInteger(kGeneral, "WindowTop", FloorHalf(screen.ScreenHeight - outerHeight));
  }

  const int surfaceWidth = v.WindowWidth;
  const int surfaceHeight = v.WindowHeight - kStatusBarHeight;
  bool centred = false;
  if (ini.SectionExists(kMidpoint)) {
    v.Midpoint.X = ini.ReadInteger(kMidpoint, "X", surfaceWidth / 2);
    v.Midpoint.Y = ini.ReadInteger(kMidpoint, "Y", surfaceHeight / 2);
  } else if (!withPosition) {
    v.Midpoint = PixelPoint{surfaceWidth / 2, surfaceHeight / 2};
    centred = true;
  }

  v.xScale = ReadPositive(ini, kGeneral, "xScale", 50);
  v.yScale = ReadPositive(ini, kGeneral, "yScale", 50);

  for (int n = 0; n < kSlotCount; ++n) {
    doc.DefaultSlotColors[n] = static_cast<Color>(ini.ReadInteger(
        kColors, std::to_string(n), static_cast<std::int32_t>(kBuiltinSlotColors[n])));
    FunctionSlot& slot = doc.Functions[n];
    slot.Color = doc.DefaultSlotColors[n];
    slot.PenStyle = 0;
    slot.Width = 1;
  }

  ReadLines(ini, kHorizontalLines, doc.HorizontalLines);
  ReadLines(ini, kVerticalLines, doc.VerticalLines);
  doc.Points.clear();
  doc.ResetDifferences();

  v.xAxisDivisions = ReadDivisions(ini, "xAxisDivisions");
  v.yAxisDivisions = ReadDivisions(ini, "yAxisDivisions");
  v.xFixedDivision = ReadFixedDivision(ini, "xFixedDivision");
  v.yFixedDivision = ReadFixedDivision(ini, "yFixedDivision");
  v.xSubUnit = ReadPositive(ini, kAxial, "xSubUnit", 1);
  v.ySubUnit = ReadPositive(ini, kAxial, "ySubUnit", 1);
  v.xPiMode = ini.ReadBool(kAxial, "xPiMode", false);
  v.yPiMode = ini.ReadBool(kAxial, "yPiMode", false);

  v.BackgroundColor = static_cast<Color>(ini.ReadInteger(kGeneral, "BackgroundColor", 0xFFFFFF));
  v.AxisColor = static_cast<Color>(ini.ReadInteger(kGeneral, "AxisColor", 0));
  v.GridColor = static_cast<Color>(ini.ReadInteger(kGeneral, "GridColor", 0xC0C0C0));
  v.Intricacy = std::clamp(ini.ReadInteger(kGeneral, "Intricacy", limits::kMaxIntricacy),
                           limits::kMinIntricacy, limits::kMaxIntricacy);

  v.ShowXAxis = ini.ReadBool(kAxial, "ShowXAxis", true);
  v.ShowYAxis = ini.ReadBool(kAxial, "ShowYAxis", true);
  v.AxisLabeling = ini.ReadBool(kAxial, "AxisLabeling", true);
  v.ShowGrid = ini.ReadBool(kAxial, "ShowGrid", false);
  v.BreakAtPoles = ini.ReadBool(kOptions, kBreakAtPoles, false);
  v.PreviewWhileTyping = ini.ReadBool(kOptions, kPreviewWhileTyping, false);
  // Reported once everything is read: the caches go, and the picture shows the whole of it.
  if (centred) doc.Report({ChangeKind::ViewPlaced});
  return centred;
}

void SaveSettings(ProjectDocument& doc, const std::string& settingsPath) {
  const ViewSettings& v = doc.View;
  SettingsWriter out(settingsPath);
  out.Integer(kGeneral, "WindowLeft", v.WindowLeft);
  out.Integer(kGeneral, "WindowTop", v.WindowTop);
  out.Integer(kGeneral, "WindowWidth", v.WindowWidth);
  out.Integer(kGeneral, "WindowHeight", v.WindowHeight);
  out.Integer(kMidpoint, "X", v.Midpoint.X);
  out.Integer(kMidpoint, "Y", v.Midpoint.Y);
  out.Float(kGeneral, "xScale", v.xScale);
  out.Float(kGeneral, "yScale", v.yScale);
  for (int n = 0; n < kSlotCount; ++n) {
    doc.DefaultSlotColors[n] = doc.Functions[n].Color;
    out.Integer(kColors, std::to_string(n), static_cast<std::int32_t>(doc.DefaultSlotColors[n]));
  }
  out.Lines(kHorizontalLines, doc.HorizontalLines);
  out.Lines(kVerticalLines, doc.VerticalLines);
  out.Integer(kAxial, "xAxisDivisions", v.xAxisDivisions);
  out.Integer(kAxial, "yAxisDivisions", v.yAxisDivisions);
  out.Float(kAxial, "xFixedDivision", v.xFixedDivision);
  out.Float(kAxial, "yFixedDivision", v.yFixedDivision);
  out.Float(kAxial, "xSubUnit", v.xSubUnit);
  out.Float(kAxial, "ySubUnit", v.ySubUnit);
  out.Bool(kAxial, "xPiMode", v.xPiMode);
  out.Bool(kAxial, "yPiMode", v.yPiMode);
  out.Integer(kGeneral, "AxisColor", static_cast<std::int32_t>(v.AxisColor));
  out.Integer(kGeneral, "GridColor", static_cast<std::int32_t>(v.GridColor));
  out.Integer(kGeneral, "BackgroundColor", static_cast<std::int32_t>(v.BackgroundColor));
  out.Integer(kGeneral, "Intricacy", v.Intricacy);
  out.Bool(kAxial, "ShowXAxis", v.ShowXAxis);
  out.Bool(kAxial, "ShowYAxis", v.ShowYAxis);
  out.Bool(kAxial, "AxisLabeling", v.AxisLabeling);
  out.Bool(kAxial, "ShowGrid", v.ShowGrid);
  out.Bool(kOptions, kBreakAtPoles, v.BreakAtPoles);
  out.Bool(kOptions, kPreviewWhileTyping, v.PreviewWhileTyping);
  out.Commit();
}

void SaveProgramOption(ProgramOption option, bool on, const std::string& settingsPath) {
  SettingsWriter out(settingsPath);
  out.Bool(kOptions, option == ProgramOption::BreakAtPoles ? kBreakAtPoles : kPreviewWhileTyping,
           on);
  out.Commit();
}

}  // namespace zw
