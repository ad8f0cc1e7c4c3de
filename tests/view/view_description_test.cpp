// The graph surface in words for a screen reader: the graphs drawn and the visible region.
#include <gtest/gtest.h>

#include "view/view_description.h"

namespace zw {
namespace {

TEST(ViewDescription, NamesTheDrawnGraphsAndTheRegion) {
  ProjectDocument doc;
  doc.View.xScale = doc.View.yScale = 50;
  doc.View.Midpoint = {300, 290};
  const SurfaceSize surface{600, 581};
  EXPECT_EQ(DescribeView(doc, surface),
            "Keine Graphen. x von \u22126 bis 6, y von \u22125,8 bis 5,8");
  doc.Functions[0].Term = "x^2";
  doc.Functions[0].Enabled = true;
  doc.Functions[2].Term = "Sin(x)";
  doc.Functions[2].Enabled = true;
  doc.Functions[3].Term = "x+1";  // switched off: not drawn, not told
  doc.Functions[4].Enabled = true;  // on, but without a term
  doc.View.Midpoint = {0, 581};  // the origin at the bottom left corner
  EXPECT_EQ(DescribeView(doc, surface),
            "Graphen: a(x) = x^2; c(x) = Sin(x). x von 0 bis 12, y von 0 bis 11,6");
}

TEST(ViewDescription, SpeaksNumbersAtThePrecisionOfTheirSpan) {
  struct Case {
    Real value, span;
    const char* spoken;
  };
  const Case cases[] = {
      {-6, 12, "\u22126"},
      {5.81L, 11.62L, "5,8"},
      {-0.04L, 12, "0"},  // no minus zero
      {0.001234L, 0.002L, "0,00123"},
      {123456.7L, 1000, "123457"},
      {-2.5e20L, 1e20L, "\u22122,5E20"},  // beyond plain digits: the general form
      {1.0L / 3, 0, "0,33333333"},        // no span: the most digits
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpokenNumber(c.value, c.span), c.spoken) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace zw
