// The value table's operations: adding expressions, x values and ranges with their
// refusals, editing, deleting, point markers from cells, and the cell texts.
#include <functional>

#include <gtest/gtest.h>

#include "tools/value_table.h"

namespace zw {
namespace {

class ValueTableTest : public ::testing::Test {
 protected:
  ProjectDocument doc;
  ValueTable table{doc, nullptr};
  std::vector<Real>& xs = doc.ValueTable.XValues;
};

TEST_F(ValueTableTest, RangeAddsTheValuesOfRepeated80BitAdditionAndSkipsPresentOnes) {
  ASSERT_FALSE(table.AddXValue("0"));
  doc.Modified = false;
  ASSERT_FALSE(table.AddXRange("0", "1", "0.1"));
  std::vector<Real> expected;
  for (Real x = 0; x <= 1; x += 0.1L) expected.push_back(x);
  EXPECT_EQ(xs, expected);  // 0 only once
  EXPECT_TRUE(doc.Modified);
}

TEST_F(ValueTableTest, XValuesAreExpressionsWithConstantsAndStaySorted) {
  doc.Constants[0] = 3;
  ASSERT_FALSE(table.AddXValue("2*A"));
  ASSERT_FALSE(table.AddXValue("-1"));
  EXPECT_EQ(xs, (std::vector<Real>{-1, 6}));
}

TEST_F(ValueTableTest, DescendingRangeCountsDownwards) {
  ASSERT_FALSE(table.AddXRange("5", "1", "-2"));
  EXPECT_EQ(xs, (std::vector<Real>{1, 3, 5}));
}

TEST_F(ValueTableTest, RefusalsChangeNothing) {
  ASSERT_FALSE(table.AddXValue("7"));
  ASSERT_FALSE(table.AddExpression("x^2"));
  doc.Modified = false;
  struct Case {
    std::function<std::optional<TableMessage>()> add;
    std::string text, caption;
  };
  const std::string range = "Ungültige Angabe";
  const std::vector<Case> cases = {
      {[&] { return table.AddExpression(""); },
       "Geben Sie zunächst den hinzuzufügenden Ausdruck an.", "Ungültige oder unvollständige Angaben"},
      {[&] { return table.AddExpression("x^2"); },
       "Der angegebene Ausdruck befindet sich bereits in der Wertetabelle.",
       "Ungültige oder unvollständige Angaben"},
      {[&] { return table.AddXValue("1/0"); }, "Der angegebene x-Wert ist ungültig.", "Ungültiger x-Wert"},
      {[&] { return table.AddXValue("3+4"); }, "Der angegebene x-Wert ist bereits in der Liste vorhanden.",
       "x-Wert bereits vorhanden"},
      {[&] { return table.AddXRange("(", "1", "1"); }, "Der erste x-Wert ist ungültig.", range},
      {[&] { return table.AddXRange("0", "", "1"); }, "Der zweite x-Wert ist ungültig.", range},
      {[&] { return table.AddXRange("2", "1", "1"); }, "Der zweite x-Wert ist ungültig.", range},
      {[&] { return table.AddXRange("1", "2", "-1"); }, "Der zweite x-Wert ist ungültig.", range},
      {[&] { return table.AddXRange("0", "1", "0"); }, "Die Schrittweite ist ungültig.", range},
      {[&] { return table.AddXRange("0", "1", "q"); }, "Die Schrittweite ist ungültig.", range},
      // The step vanishes against the start: the loop would never end.
      {[&] { return table.AddXRange("10^20", "10^20+5", "1"); },
       "Die Schrittweite ist zu klein: sie ändert den x-Wert nicht.", range},
      {[&] { return table.AddXRange("0", "100000", "1"); },
       "Der Bereich ergibt mehr als 100000 x-Werte.", range},
  };
  for (const Case& c : cases) {
    const std::optional<TableMessage> message = c.add();
    ASSERT_TRUE(message) << c.text;
    EXPECT_EQ(message->Text, c.text);
    EXPECT_EQ(message->Caption, c.caption);
  }
  EXPECT_EQ(xs, std::vector<Real>{7});
  EXPECT_EQ(doc.ValueTable.Expressions, std::vector<std::string>{"x^2"});
  EXPECT_FALSE(doc.Modified);
  // Exactly the limit is fine.
  EXPECT_FALSE(table.AddXRange("1", "100000", "1"));
  EXPECT_EQ(xs.size(), 100000u);
}

TEST_F(ValueTableTest, HeadsDifferByEveryCharacter) {
  ASSERT_FALSE(table.AddExpression("x^2"));
  EXPECT_FALSE(table.AddExpression("x^2 "));
  EXPECT_FALSE(table.AddExpression("X^2"));
  EXPECT_EQ(table.ColumnCount(), 3u);
}

TEST_F(ValueTableTest, EditingReplacesOrAppendsAndSorts) {
  ASSERT_FALSE(table.AddXRange("1", "3", "1"));
  EXPECT_TRUE(table.EditXValue(0, "10"));
  EXPECT_EQ(xs, (std::vector<Real>{2, 3, 10}));
  EXPECT_TRUE(table.EditXValue(3, "3"));  // the empty last row; no duplicate check
  EXPECT_EQ(xs, (std::vector<Real>{2, 3, 3, 10}));
  EXPECT_FALSE(table.EditXValue(1, "1/0"));
  EXPECT_EQ(xs.size(), 4u);
}

TEST_F(ValueTableTest, DeletingAndMovingMarkTheDocumentModified) {
  ASSERT_FALSE(table.AddXRange("1", "3", "1"));
  for (const char* e : {"x", "2*x", "3*x"}) ASSERT_FALSE(table.AddExpression(e));
  const std::vector<std::function<void()>> edits = {
      [&] { table.MoveExpression(2, 0); }, [&] { table.ReplaceExpression(0, "4*x"); },
      [&] { table.DeleteExpression(1); },  [&] { table.DeleteXValue(2); },
      [&] { table.DeleteAllXValues(); }};
  for (const auto& edit : edits) {
    doc.Modified = false;
    edit();
    EXPECT_TRUE(doc.Modified);
  }
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"4*x", "2*x"}));
  EXPECT_TRUE(xs.empty());
}

TEST_F(ValueTableTest, CellTextsShowUndefinedOnlyWhereTheValueFails) {
  ASSERT_FALSE(table.AddXRange("-1", "1", "1"));
  ASSERT_FALSE(table.AddExpression("1/x"));
  ASSERT_FALSE(table.AddExpression("x/3"));
  const ValueTableTexts texts = table.CellTexts();
  EXPECT_EQ(texts, (ValueTableTexts{{"-1", "nicht definiert", "1"}, {"-0.333333", "0", "0.333333"}}));
}

TEST_F(ValueTableTest, PointTextsReadBackToTheCellsValues) {
  xs = {1.0L / 3, 0.00001L};
  ASSERT_FALSE(table.AddExpression("x^2-x"));
  for (std::size_t row = 0; row < 2; ++row) ASSERT_TRUE(table.TogglePoint(row, 0));
  ASSERT_EQ(doc.Points.size(), 2u);
  // Kept in the points dialog's order: the point at 0.00001 comes before the one at 1/3.
  for (std::size_t i = 0; i < 2; ++i) {
    const TGraphPoint& point = doc.Points[i];
    const Real expected = xs[1 - i];
    bool undefined = false;
    const Real x = zw::Evaluate(table.Environment(), point.X, undefined, doc.Constants, Real(0));
    const Real y = zw::Evaluate(table.Environment(), point.Y, undefined, doc.Constants, Real(0));
    ASSERT_FALSE(undefined) << point.X << " " << point.Y;
    EXPECT_EQ(x, expected) << point.X;
    EXPECT_EQ(y, expected * expected - expected) << point.Y;
  }
}

TEST_F(ValueTableTest, PointToggledTwiceLeavesThePointsAsBefore) {
  ASSERT_FALSE(table.AddXValue("-2"));
  ASSERT_FALSE(table.AddExpression("x^2+a(x)"));
  doc.Points.push_back(TGraphPoint{"1", "1"});
  const std::vector<TGraphPoint> before = doc.Points;
  doc.Animations.emplace_back().FrameConstants.resize(1);
  doc.FramesCollected = true;

  EXPECT_TRUE(table.TogglePoint(0, 0));
  ASSERT_EQ(doc.Points.size(), 2u);
  // Added in the points dialog's order: x = -2 before x = 1.
  const TGraphPoint& added = doc.Points.front();
  EXPECT_EQ(doc.Points.back().X, "1");
  EXPECT_EQ(added.X, "-2");
  EXPECT_EQ(added.Y, "(-2)^2+a(-2)");
  EXPECT_EQ(added.BrushStyle, kFillSolid);
  EXPECT_EQ(added.Radius, 5);
  EXPECT_TRUE(added.PenVisible);
  EXPECT_EQ(added.BrushColor, 0x0000FFu);
  EXPECT_EQ(added.PenColor, 0u);
  EXPECT_FALSE(doc.FramesCollected);  // a point changes what the frames show

  EXPECT_FALSE(table.TogglePoint(0, 0));
  ASSERT_EQ(doc.Points.size(), before.size());
  EXPECT_EQ(doc.Points[0].X, "1");
}

}  // namespace
}  // namespace zw
