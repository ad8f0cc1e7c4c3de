// The printed graph page: scales of the three modes, the room of the equation list, and the
// equations and file name on the page (0.1 mm, y up).
#include "output/print_page.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace zw {
namespace {

TEST(PrintPage, ScalesOfTheThreeModes) {
  ViewSettings view;
  view.xScale = 40;
  view.yScale = 60;
  const struct {
    SurfaceSize surface;
    std::int32_t width, height;
    PrintScaleMode mode;
    Real xScale, yScale;
  } cases[] = {
      // One factor: width-limited f = 1900 / 600, height-limited f = 2000 / 600.
      {{600, 400}, 1900, 2770, PrintScaleMode::AxisRatio, 40 * (Real(1900) / 600),
       60 * (Real(1900) / 600)},
      {{400, 600}, 1900, 2000, PrintScaleMode::AxisRatio, 40 * (Real(2000) / 600),
       60 * (Real(2000) / 600)},
      // The region: each axis on its own.
      {{600, 400}, 1900, 2770, PrintScaleMode::Region, 1900 * Real(40) / 600,
       2770 * Real(60) / 400},
      // Millimetres per unit: 25 mm and 12.5 mm are 250 and 125 tenths.
      {{600, 400}, 1900, 2770, PrintScaleMode::UnitSize, 250, 125},
  };
  for (const auto& c : cases) {
    PrintChoices choices;
    choices.Mode = c.mode;
    choices.xUnitMm = 25;
    choices.yUnitMm = 12.5;
    const RenderRequest r = PrintRenderRequest(view, c.surface, c.width, c.height, choices, 42);
    EXPECT_EQ(r.xScale, c.xScale) << static_cast<int>(c.mode);
    EXPECT_EQ(r.yScale, c.yScale) << static_cast<int>(c.mode);
    EXPECT_TRUE(r.PrinterMode);
    EXPECT_FALSE(r.DirectEvaluation);
    EXPECT_EQ(r.Intricacy, 100);
    EXPECT_EQ(r.PrinterOffsetY, 42);
    EXPECT_EQ(r.Width, c.width);
    EXPECT_EQ(r.Height, c.height);
  }
}

TEST(PrintPage, EquationListTakesSixMillimetresALinePlusTwo) {
  EXPECT_EQ(PictureHeight(2770, std::nullopt), 2770);
  EXPECT_EQ(PictureHeight(2770, 0), 2750);
  EXPECT_EQ(PictureHeight(2770, 3), 2570);  // 20 mm shorter
  EXPECT_EQ(PictureHeight(2770, 26), 1190);
  // A list that leaves no room (or less than a centimetre) for the picture is refused.
  EXPECT_EQ(PictureHeight(400, 5), std::nullopt);
  EXPECT_EQ(PictureHeight(100 + 79, 1), std::nullopt);
  EXPECT_EQ(PictureHeight(100 + 80, 1), 100);
  EXPECT_EQ(PictureHeight(100 + 80, 0), 160);
  EXPECT_EQ(PictureHeight(0, std::nullopt), std::nullopt);
}

class PrintedPage : public ::testing::Test {
 protected:
  PrintedPage() {
    Set(0, "x^2", true, 1, 0x0000FF);
    Set(2, "", true, 1, 0);       // enabled but empty: not listed
    Set(3, "2x", false, 1, 0);    // not enabled
    Set(4, "Sin(x)", true, 5, 0x00FF00);
    Set(25, "-x", true, 2, 0);
    doc_.FileName = "/home/nutzer/schaubild.plt";
  }
  void Set(int slot, const std::string& term, bool enabled, int width, Color color) {
    FunctionSlot& f = doc_.Functions[slot];
    f.Term = f.EntryText = term;
    f.Enabled = enabled;
    f.Width = width;
    f.Color = color;
  }
  // The calls drawn after the picture (from the white cover on).
  std::vector<CanvasCall> Overlay(const PrintChoices& choices) {
    EXPECT_TRUE(DrawPrintPage(canvas_, page_, doc_, env_, {600, 400}, choices, "Sans"));
    const std::vector<CanvasCall>& calls = canvas_.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].Kind == CallKind::FillRect && calls[i].Points[0] == CanvasPoint{0, -2570})
        return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
    if (choices.Equations) ADD_FAILURE() << "no cover below the picture";
    return {};
  }

  ProjectDocument doc_;
  EvalEnvironment env_{&doc_.Functions, nullptr};
  RecordingCanvas canvas_;
  const PrintPageSize page_{1900, 2770, 30};
};

TEST_F(PrintedPage, EquationsSixMillimetresApartBelowTheSeparator) {
  EXPECT_EQ(EquationSlots(doc_), (std::vector<int>{0, 4, 25}));
  PrintChoices choices;
  choices.FileName = false;
  const std::vector<CanvasCall> overlay = Overlay(choices);
  ASSERT_FALSE(overlay.empty());
  // Cover from the picture's bottom (2770 - 3 * 60 - 20) to the page's, then the separator.
  EXPECT_EQ(overlay[0].Points[1], (CanvasPoint{1900, -2770}));
  EXPECT_EQ(overlay[0].Brush.Color, 0xFFFFFFu);
  ASSERT_EQ(overlay[2].Kind, CallKind::LineTo);
  EXPECT_EQ(overlay[2].Points[0], (CanvasPoint{0, -2570}));
  EXPECT_EQ(overlay[2].Points[1], (CanvasPoint{1900, -2570}));
  EXPECT_EQ(overlay[2].Pen.Width, 5);
  EXPECT_EQ(overlay[2].Pen.Color, 0u);

  std::vector<CanvasCall> texts;
  for (const CanvasCall& c : overlay)
    if (c.Kind == CallKind::Text) texts.push_back(c);
  ASSERT_EQ(texts.size(), 6u);
  const struct {
    std::string name, term;
    Color color;
    bool bold;
  } lines[] = {{"a(x) =", " x^2", 0x0000FF, false},
               {"e(x) =", " Sin(x)", 0x00FF00, true},
               {"z(x) =", " -x", 0, false}};
  for (int i = 0; i < 3; ++i) {
    const CanvasCall& name = texts[2 * i];
    const CanvasCall& term = texts[2 * i + 1];
    const std::int32_t top = -2570 - 10 - i * 60;
    EXPECT_EQ(name.Text, lines[i].name);
    EXPECT_EQ(term.Text, lines[i].term);
    // The name ends at 16 mm (the recording canvas measures 30 per character at height 40).
    EXPECT_EQ(name.Points[0], (CanvasPoint{160 - 6 * 30, top}));
    EXPECT_EQ(term.Points[0], (CanvasPoint{160, top}));
    for (const CanvasCall* c : {&name, &term}) {
      EXPECT_EQ(c->Font.Height, 40);
      EXPECT_EQ(c->Font.Color, lines[i].color);
      EXPECT_EQ(c->Font.Bold, lines[i].bold);
    }
  }
}

TEST_F(PrintedPage, FileNameInAFramedBoxAtTheTopRight) {
  PrintChoices choices;
  choices.Equations = false;
  choices.FileName = true;
  EXPECT_TRUE(DrawPrintPage(canvas_, page_, doc_, env_, {600, 400}, choices, "Sans"));
  const CanvasCall& text = canvas_.Calls().back();
  ASSERT_EQ(text.Kind, CallKind::Text);
  EXPECT_EQ(text.Text, doc_.FileName);
  const std::int32_t w = static_cast<std::int32_t>(doc_.FileName.size()) * 22;  // height 30
  EXPECT_EQ(text.Points[0], (CanvasPoint{1900 - w - 30, 30 / 2 - 35}));
  EXPECT_EQ(text.Font.Height, -30);
  EXPECT_FALSE(text.Font.Bold);
  const CanvasCall& box = canvas_.Calls()[canvas_.Calls().size() - 2];
  ASSERT_EQ(box.Kind, CallKind::Rectangle);
  EXPECT_EQ(box.Points[0], (CanvasPoint{1900 - w - 50, -10}));
  EXPECT_EQ(box.Points[1], (CanvasPoint{1890, -60}));
  EXPECT_EQ(box.Brush.Color, 0xFFFFFFu);
  EXPECT_EQ(box.Pen.Width, 0);

  // An unsaved project has no name to print.
  doc_.FileName.clear();
  RecordingCanvas unsaved;
  EXPECT_TRUE(DrawPrintPage(unsaved, page_, doc_, env_, {600, 400}, choices, "Sans"));
  for (const CanvasCall& c : unsaved.Calls()) EXPECT_NE(c.Kind, CallKind::Rectangle);
}

TEST_F(PrintedPage, NoRoomForThePictureDrawsNothing) {
  PrintChoices choices;
  EXPECT_FALSE(DrawPrintPage(canvas_, {1900, 250, 0}, doc_, env_, {600, 400}, choices, "Sans"));
  EXPECT_TRUE(canvas_.Calls().empty());
}

}  // namespace
}  // namespace zw
