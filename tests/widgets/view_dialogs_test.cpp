// The view dialogs: region, divisions, colours and fineness.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "dialog_test_support.h"
#include "widgets/color_swatch.h"
#include "view/windows/colors_dialog.h"
#include "view/windows/divisions_dialog.h"
#include "view/windows/fineness_dialog.h"
#include "view/windows/region_dialog.h"

namespace zw {
namespace {

class RegionDialogTest : public DialogTest {
 protected:
  QLineEdit* Field(const char* rc) {
    return Find<QLineEdit>(form4_, QStringLiteral("Edit_Value") + rc);
  }
  QCheckBox* Box(const char* rc) {
    return Find<QCheckBox>(form4_, QStringLiteral("CheckBox_Value") + rc);
  }
  void Ok() { Find<QPushButton>(form4_, QStringLiteral("Button_OK"))->click(); }

  TForm4 form4_{doc_, view_, messages_};
};

TEST_F(RegionDialogTest, ShowsTheVisibleRegionAndSetsTheCheckedBounds) {
  view_.SetSurfaceSize(600, 500);
  doc_.View.Midpoint = {300, 250};
  form4_.show();
  EXPECT_EQ(form4_.windowTitle(), QStringLiteral("Bereich festlegen"));
  const char* rows[] = {"00", "01", "10", "11"};
  const char* shown[] = {"-6", "6", "-5", "5"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Field(rows[i])->text(), QString::fromUtf8(shown[i]));
    EXPECT_FALSE(Box(rows[i])->isChecked());
  }
  // Typing checks the row's box.
  const char* typed[] = {"-5", "10/2", "-2", "8"};
  for (int i = 0; i < 4; ++i) {
    Type(Field(rows[i]), QString::fromUtf8(typed[i]));
    EXPECT_TRUE(Box(rows[i])->isChecked());
  }
  Ok();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(doc_.View.xScale, 60);
  EXPECT_EQ(doc_.View.yScale, 50);
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300, 400}));
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(redraws_, 1);
  EXPECT_FALSE(form4_.isVisible());
}

TEST_F(RegionDialogTest, ConfirmedUntouchedKeepsTheView) {
  form4_.show();
  Box("10")->setChecked(true);  // checked but not typed into: the unrounded bound stays
  Ok();
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300, 290}));
  EXPECT_NEAR(static_cast<double>(doc_.View.xScale), 50, 1e-12);
  EXPECT_NEAR(static_cast<double>(doc_.View.yScale), 50, 1e-12);
}

TEST_F(RegionDialogTest, RefusesTheFirstFailingCheckAndChangesNothing) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;  // row, text
    const char* text;
    const char* caption;
  };
  // Every refusal of this dialog has its one caption.
  const Case cases[] = {
      {{{"00", "1/0"}, {"01", "-9"}},
       "Mindestens einer der angegebenen Werte ist ungültig.",
       "Ungültige Werte"},
      {{{"11", "("}}, "Mindestens einer der angegebenen Werte ist ungültig.", "Ungültige Werte"},
      // Only "Bis:" of x, below the x from the view shows.
      {{{"01", "-7"}}, "Der erste x-Wert muss kleiner sein als der zweite.", "Ungültige Werte"},
      {{{"00", "3"}, {"01", "3"}, {"10", "9"}},
       "Der erste x-Wert muss kleiner sein als der zweite.",
       "Ungültige Werte"},
      {{{"10", "6"}}, "Der erste y-Wert muss kleiner sein als der zweite.", "Ungültige Werte"},
      // The origin would leave the 32-bit range.
      {{{"00", "10^9"}, {"01", "10^9+1"}},
       "Der angegebene Bereich ist zu groß oder zu klein, um dargestellt zu werden.",
       "Ungültige Werte"},
      {{{"10", "-10^9-1"}, {"11", "-10^9"}},
       "Der angegebene Bereich ist zu groß oder zu klein, um dargestellt zu werden.",
       "Ungültige Werte"},
      // The scale would not be finite.
      {{{"00", "0"}, {"01", "10^-4930"}},
       "Der angegebene Bereich ist zu groß oder zu klein, um dargestellt zu werden.",
       "Ungültige Werte"},
      {{{"10", "-6*10^4931"}, {"11", "6*10^4931"}},
       "Der angegebene Bereich ist zu groß oder zu klein, um dargestellt zu werden.",
       "Ungültige Werte"},
  };
  const std::vector<std::uint8_t> before = Bytes();
  for (const Case& c : cases) {
    form4_.show();
    for (const auto& [row, text] : c.typed) Type(Field(row), QString::fromUtf8(text));
    Ok();
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    EXPECT_EQ(message.Text, c.text) << c.typed.front().second;
    EXPECT_EQ(message.Caption, c.caption);
    EXPECT_TRUE(form4_.isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc_.Modified);
    form4_.hide();
  }
  EXPECT_EQ(redraws_, 0);
}

class DivisionsDialogTest : public DialogTest {
 protected:
  template <typename T>
  T* Control(const char* role, char axis, const char* rest) {
    return Find<T>(form5_, QString::fromUtf8(role) + QChar(axis) + QString::fromUtf8(rest));
  }
  QRadioButton* Radio(char axis, const char* rest) {
    return Control<QRadioButton>("RadioButton_", axis, rest);
  }
  QLineEdit* Edit(char axis, const char* rest) { return Control<QLineEdit>("Edit_", axis, rest); }
  void Ok() { Find<QPushButton>(form5_, QStringLiteral("Button_OK"))->click(); }

  TForm5 form5_{doc_, view_, messages_};
};

TEST_F(DivisionsDialogTest, ShowsTheStoredChoices) {
  doc_.View.xAxisDivisions = 0;
  doc_.View.yAxisDivisions = 40;
  doc_.View.ySubUnit = 0.5;
  form5_.show();
  EXPECT_EQ(form5_.windowTitle(), QStringLiteral("Achsenunterteilung"));
  EXPECT_EQ(Control<QSpinBox>("SpinEdit_", 'x', "AverageDivisions")->value(), 25);
  EXPECT_TRUE(Radio('x', "NoDivisions")->isChecked());
  EXPECT_TRUE(Edit('x', "FixedDivision")->text().isEmpty());
  EXPECT_TRUE(Radio('x', "SubUnit1")->isChecked());
  EXPECT_EQ(Edit('x', "SubUnit")->text(), QStringLiteral("1"));
  EXPECT_EQ(Control<QSpinBox>("SpinEdit_", 'y', "AverageDivisions")->value(), 40);
  EXPECT_TRUE(Radio('y', "AverageDivisions")->isChecked());
  EXPECT_TRUE(Radio('y', "SubUnit3")->isChecked());
  EXPECT_EQ(Edit('y', "SubUnit")->text(), QStringLiteral("0.5"));
  EXPECT_EQ(Radio('x', "SubUnit2")->text(), QString(QChar(0x03C0)));
}

TEST_F(DivisionsDialogTest, FixedDivisionCountsSubUnitsOfPi) {
  form5_.show();
  Radio('x', "FixedDivision")->setChecked(true);
  Type(Edit('x', "FixedDivision"), QStringLiteral("2"));
  Radio('x', "SubUnit2")->setChecked(true);
  Radio('y', "NoDivisions")->setChecked(true);
  Ok();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(doc_.View.xFixedDivision, 2 * kPi);
  EXPECT_EQ(doc_.View.xSubUnit, kPi);
  EXPECT_TRUE(doc_.View.xPiMode);
  EXPECT_EQ(doc_.View.xAxisDivisions, 25);
  EXPECT_EQ(doc_.View.yAxisDivisions, 0);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(redraws_, 1);
  EXPECT_FALSE(form5_.isVisible());

  form5_.show();
  EXPECT_TRUE(Radio('x', "FixedDivision")->isChecked());
  EXPECT_EQ(Edit('x', "FixedDivision")->text(), QStringLiteral("2"));
  EXPECT_TRUE(Radio('x', "SubUnit2")->isChecked());
  EXPECT_TRUE(Radio('y', "NoDivisions")->isChecked());
}

TEST_F(DivisionsDialogTest, UntouchedFieldsKeepTheStoredValuesExactly) {
  // The general format keeps 15 digits, and "1E-5" would read as E - 5.
  doc_.View.xFixedDivision = 0.1L;
  doc_.View.xSubUnit = 3;
  doc_.View.ySubUnit = 1.0L / 3;
  doc_.View.yFixedDivision = 1e-5L * doc_.View.ySubUnit;
  const std::vector<std::uint8_t> before = Bytes();
  form5_.show();
  EXPECT_TRUE(Radio('x', "SubUnit3")->isChecked());
  EXPECT_EQ(Edit('y', "FixedDivision")->text(), QStringLiteral("1E-5"));
  Ok();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(Bytes(), before);
  // The count of sub-units shown is kept when only the sub-unit changes.
  form5_.show();
  Radio('y', "SubUnit1")->setChecked(true);
  Ok();
  EXPECT_EQ(doc_.View.yFixedDivision, 1e-5L * doc_.View.ySubUnit / doc_.View.ySubUnit);
  EXPECT_EQ(doc_.View.ySubUnit, 1);
}

TEST_F(DivisionsDialogTest, RefusesTheFirstFailingGroupAndStoresNothing) {
  struct Case {
    const char* xSubUnit;  // typed with "... echte Einheiten:", or nullptr for the pi button
    const char* ySubUnit;
    const char* xFixed;  // typed with "Unterteilung nach ..." or nullptr for the average
    const char* yFixed;
    const char* text;
    const char* caption;
  };
  const char* xUnit = "Die Angabe zur Unterteilungseinheit in x-Richtung ist ungültig.";
  const char* yUnit = "Die Angabe zur Unterteilungseinheit in y-Richtung ist ungültig.";
  const char* xDiv = "Der Wert für die Unterteilung der x-Achse ist ungültig.";
  const char* yDiv = "Der Wert für die Unterteilung der y-Achse ist ungültig.";
  const Case cases[] = {
      {"0", "1", nullptr, nullptr, xUnit, "Ungültige Angabe"},
      {"1/0", "1", nullptr, nullptr, xUnit, "Ungültige Angabe"},
      {"2", "-1", nullptr, nullptr, yUnit, "Ungültige Angabe"},
      // The sub-units are checked before the divisions.
      {"1", "-1", "0", nullptr, yUnit, "Ungültige Angabe"},
      // The pi sub-unit is not stored when the fixed division is refused.
      {nullptr, "1", "0", nullptr, xDiv, "Ungültiger Wert"},
      {"1", "1", "2", "(", yDiv, "Ungültiger Wert"},
      // The spacing in world units would not be finite.
      {"10^4000", "1", "10^4000", nullptr, xDiv, "Ungültiger Wert"},
  };
  const std::vector<std::uint8_t> before = Bytes();
  for (const Case& c : cases) {
    form5_.show();
    const char* subUnits[2] = {c.xSubUnit, c.ySubUnit};
    const char* fixed[2] = {c.xFixed, c.yFixed};
    for (int a = 0; a < 2; ++a) {
      const char axis = a == 0 ? 'x' : 'y';
      if (subUnits[a]) {
        Radio(axis, "SubUnit3")->setChecked(true);
        Type(Edit(axis, "SubUnit"), QString::fromUtf8(subUnits[a]));
      } else {
        Radio(axis, "SubUnit2")->setChecked(true);
      }
      if (fixed[a]) {
        Radio(axis, "FixedDivision")->setChecked(true);
        Type(Edit(axis, "FixedDivision"), QString::fromUtf8(fixed[a]));
      }
    }
    Ok();
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    EXPECT_EQ(message.Text, c.text) << c.xSubUnit << " " << c.ySubUnit;
    EXPECT_EQ(message.Caption, c.caption);
    EXPECT_TRUE(form5_.isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc_.View.xSubUnit, 1);
    EXPECT_FALSE(doc_.View.xPiMode);
    EXPECT_FALSE(doc_.Modified);
    form5_.hide();
  }
  EXPECT_EQ(redraws_, 0);
}

class ColorsDialogTest : public DialogTest {
 protected:
  // The functions window shows the slots' colours again when it hears of new colours.
  ColorsDialogTest()
      : colorsTold_(doc_.Changes.Subscribe({.Stage = ChangeStage::Windows,
                                            .Kinds = {ChangeKind::Colors},
                                            .Changed =
                                                [this](const DocumentChange&) {
                                                  ++functionColorsShown_;
                                                },
                                            .StepClosed = {},
                                            .Saved = {}})) {}
  void Change(int tag, Color chosen) {
    colors_.Answers.push_back(chosen);
    Find<QPushButton>(form6_, QStringLiteral("Button_ChangeColor%1").arg(tag))->click();
  }
  void Ok() { Find<QPushButton>(form6_, QStringLiteral("Button_OK"))->click(); }

  TForm6 form6_{doc_, view_, colors_};
  int functionColorsShown_ = 0;
  ChangeSubscription colorsTold_;
};

TEST_F(ColorsDialogTest, SetsTheColoursAndKeepsFunctionAVisible) {
  struct Case {
    Color background;
    Color aBefore;
    Color aAfter;
  };
  const Case cases[] = {
      {0x000000, 0x000000, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF, 0x000000},
      {0x000000, 0x0000FF, 0x0000FF}, {0x808080, 0x000000, 0x000000},
      {0xFFFFFF, 0x000000, 0x000000},
  };
  for (const Case& c : cases) {
    doc_.Functions[0].Color = c.aBefore;
    doc_.Functions[1].Color = c.background;  // another function in the background's colour
    doc_.View.BackgroundColor = c.background == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
    form6_.show();
    Change(1, c.background);
    Change(2, 0x00FF00);
    Change(3, 0x123456);
    EXPECT_EQ(colors_.Presets.back(), 0xC0C0C0u);  // preset with the swatch's colour
    Ok();
    EXPECT_EQ(doc_.View.BackgroundColor, c.background);
    EXPECT_EQ(doc_.View.AxisColor, 0x00FF00u);
    EXPECT_EQ(doc_.View.GridColor, 0x123456u);
    EXPECT_EQ(doc_.Functions[0].Color, c.aAfter) << c.background << " " << c.aBefore;
    EXPECT_EQ(doc_.Functions[1].Color, c.background);
    EXPECT_FALSE(form6_.isVisible());
    doc_.View.AxisColor = 0x000000;
    doc_.View.GridColor = 0xC0C0C0;
  }
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(redraws_, 5);
  EXPECT_EQ(functionColorsShown_, 5);
}

TEST_F(ColorsDialogTest, ACancelledColourChoiceKeepsTheSwatch) {
  form6_.show();
  colors_.Answers.push_back(std::nullopt);
  Find<QPushButton>(form6_, QStringLiteral("Button_ChangeColor1"))->click();
  EXPECT_EQ(Find<ColorSwatch>(form6_, QStringLiteral("Shape1"))->Color(), 0xFFFFFFu);
}

TEST(FinenessDialog, SliderShowsItsPositionAndOkStoresIt) {
  ProjectDocument doc;
  GraphView view(doc, nullptr);
  int redraws = 0;
  view.Hooks.Redraw = [&] { ++redraws; };
  doc.View.Intricacy = 40;
  TForm7 form7(doc, view);
  form7.show();
  auto* slider = form7.findChild<QSlider*>(QStringLiteral("TrackBar_Value"));
  auto* label = form7.findChild<QLabel*>(QStringLiteral("Label_Value"));
  ASSERT_TRUE(slider && label);
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 100);
  EXPECT_EQ(slider->tickInterval(), 10);
  EXPECT_EQ(slider->value(), 40);
  EXPECT_EQ(label->text(), QStringLiteral("40 %"));
  slider->setValue(1);
  EXPECT_EQ(label->text(), QStringLiteral("1 %"));
  form7.findChild<QPushButton*>(QStringLiteral("Button_OK"))->click();
  EXPECT_EQ(doc.View.Intricacy, 1);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(redraws, 1);
}

// Each view dialog, its controls changed and then cancelled or closed, leaves the document
// as it was.
TEST_F(DialogTest, CancelledViewDialogsChangeNothing) {
  TForm4 form4(doc_, view_, messages_);
  TForm5 form5(doc_, view_, messages_);
  TForm6 form6(doc_, view_, colors_);
  TForm7 form7(doc_, view_);
  const std::vector<std::uint8_t> before = Bytes();
  form4.show();
  Type(Find<QLineEdit>(form4, QStringLiteral("Edit_Value00")), QStringLiteral("-1"));
  form5.show();
  Find<QRadioButton>(form5, QStringLiteral("RadioButton_xSubUnit2"))->setChecked(true);
  Find<QRadioButton>(form5, QStringLiteral("RadioButton_yNoDivisions"))->setChecked(true);
  form6.show();
  doc_.Functions[0].Color = 0x000000;
  colors_.Answers.push_back(0x000000);
  Find<QPushButton>(form6, QStringLiteral("Button_ChangeColor1"))->click();
  form7.show();
  Find<QSlider>(form7, QStringLiteral("TrackBar_Value"))->setValue(3);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&form4, &form5, &form6, &form7}) {
    auto* cancel = Find<QPushButton>(*dialog, QStringLiteral("Button_Cancel"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Ab&brechen"));
    cancel->click();
    EXPECT_FALSE(dialog->isVisible());
  }
  form4.show();
  form4.close();  // the close box
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(doc_.View.Intricacy, 100);
  EXPECT_FALSE(doc_.Modified);
  EXPECT_EQ(redraws_, 0);
}

}  // namespace
}  // namespace zw
