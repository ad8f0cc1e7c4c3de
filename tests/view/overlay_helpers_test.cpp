// Helpers of the overlay dialogs: shortened texts and the order of the point markers.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "view/point_order.h"
#include "platform/shorten_text.h"

namespace zw {
namespace {

TEST(ShortenText, CutsAtTheEndSoThatTheDotsFit) {
  // The recording canvas measures 6 pixels per character at height 8.
  struct Case {
    const char* text;
    int maxWidth;
    const char* shortened;
  };
  const Case cases[] = {
      {"abc", 18, "abc"},                                 // exactly as wide as allowed
      {"abcdef", 47, "abcdef"}, {"abcdef", 35, "ab..."},  // "abc..." would be 36
      {"abcdef", 30, "ab..."},  {"abcd", 23, "..."},      // no prefix fits together with the dots
      {"abcd", 2, "..."},       {"", 0, ""},
      {"äöüßxy", 30, "äö..."},  // characters, not bytes
  };
  RecordingCanvas canvas;
  canvas.SetFont("Sans", 8, 0);
  for (const Case& c : cases)
    EXPECT_EQ(ShortenText(c.text, c.maxWidth, canvas), c.shortened) << c.text << " " << c.maxWidth;
}

TEST(PointOrder, UndefinedFirstThenByXThenByY) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> points;  // X, Y
    std::vector<std::size_t> order;                           // old index at each position
  };
  const Case cases[] = {
      {{{"2", "0"}, {"1", "0"}, {"", "0"}}, {2, 1, 0}},
      {{{"1", "3"}, {"1", "2"}, {"1", "x+"}}, {2, 1, 0}},
      // Both X undefined: equal, Y is not compared.
      {{{"(", "3"}, {"", "2"}}, {0, 1}},
      {{{"-1", "0"}, {"2/2", "0"}, {"1", "-1"}}, {0, 2, 1}},
      {{{"A", "0"}, {"0", "0"}}, {0, 1}},  // A is 0: equal, kept in order
  };
  const EvalEnvironment env;
  const ConstantTable constants{};
  for (const Case& c : cases) {
    std::vector<TGraphPoint> points;
    for (const auto& [x, y] : c.points) {
      TGraphPoint point;
      point.X = x;
      point.Y = y;
      points.push_back(point);
    }
    const std::vector<TGraphPoint> before = points;
    const std::vector<std::size_t> order = SortPoints(points, env, constants);
    EXPECT_EQ(order, c.order) << c.points.front().first;
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(points[i].X, before[order[i]].X);
    bool moved = false;
    for (std::size_t i = 0; i < c.order.size(); ++i) moved |= c.order[i] != i;
    EXPECT_EQ(OrderChanged(order), moved);
  }
}

}  // namespace
}  // namespace zw
