#include "project/windows/new_project_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace zw {
namespace {

class NewProjectDialogTest : public ::testing::Test {
 protected:
  NewProjectDialogTest() { form8_.show(); }
  ~NewProjectDialogTest() override { form8_.hide(); }

  QCheckBox* Box(const char* name) const {
    auto* box = form8_.findChild<QCheckBox*>(QString::fromUtf8(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
  }
  QPushButton* Button(const char* name) const {
    return form8_.findChild<QPushButton*>(QString::fromUtf8(name));
  }
  // On the indicator: a box in a layout is wider than the part that takes clicks.
  void Click(const char* name) {
    QCheckBox* box = Box(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }

  TForm8 form8_;
};

TEST_F(NewProjectDialogTest, ShowsItsBoxesAllClearedEachTime) {
  EXPECT_EQ(form8_.windowTitle(), QStringLiteral("Neues Projekt"));
  auto* group = form8_.findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), QStringLiteral("Welche Elemente möchten Sie beibehalten?"));
  struct Entry {
    const char* name;
    const char* caption;
    bool click;  // the two children are checked by their parent
  };
  const Entry boxes[] = {
      {"CheckBox_View", "&Anzeigeeigenschaften", true},
      {"CheckBox_Constants", "&Konstanten", true},
      {"CheckBox_Functions", "&Funktionen", true},
      {"CheckBox_ValueTable", "Werte&tabelle:", true},
      {"CheckBox_ValueTableExpressions", "Aus&drücke", false},
      {"CheckBox_ValueTableXValues", "&x-Werte", false},
      {"CheckBox_Animations", "A&nimationen", true},
      {"CheckBox_Comments", "K&ommentare", true},
  };
  for (const Entry& box : boxes) {
    EXPECT_EQ(Box(box.name)->text(), QString::fromUtf8(box.caption));
    if (box.click) Click(box.name);
  }
  for (const Entry& box : boxes) EXPECT_EQ(Box(box.name)->checkState(), Qt::Checked) << box.name;
  EXPECT_EQ(Button("Button_OK")->text(), QStringLiteral("&OK"));
  EXPECT_EQ(Button("Button_Cancel")->text(), QStringLiteral("Ab&brechen"));

  QTest::mouseClick(Button("Button_Cancel"), Qt::LeftButton);
  EXPECT_EQ(form8_.result(), QDialog::Rejected);
  form8_.show();
  for (const Entry& box : boxes) EXPECT_EQ(Box(box.name)->checkState(), Qt::Unchecked) << box.name;
  EXPECT_TRUE(Button("Button_OK")->isEnabled());
  const NewProjectChoices keep = form8_.Choices();
  EXPECT_FALSE(keep.View || keep.Constants || keep.Functions || keep.Expressions ||
               keep.XValues || keep.Animations || keep.Comments);
}

TEST_F(NewProjectDialogTest, OkIsDisabledExactlyWhenViewConstantsAndFunctionsAreAllKept) {
  struct Case {
    bool view, constants, functions, others;
  };
  const Case cases[] = {
      {false, false, false, false}, {true, true, false, true}, {true, false, true, false},
      {false, true, true, true},    {true, true, true, false}, {true, true, true, true},
  };
  for (const Case& k : cases) {
    form8_.show();
    if (k.others) {
      for (const char* name : {"CheckBox_ValueTable", "CheckBox_Animations", "CheckBox_Comments"})
        Click(name);
    }
    const std::pair<const char*, bool> keeps[] = {
        {"CheckBox_View", k.view}, {"CheckBox_Constants", k.constants},
        {"CheckBox_Functions", k.functions}};
    for (const auto& [name, on] : keeps)
      if (on) Click(name);
    EXPECT_EQ(Button("Button_OK")->isEnabled(), !(k.view && k.constants && k.functions))
        << k.view << k.constants << k.functions << k.others;
    form8_.hide();
  }
  // Clearing one of the three enables it again.
  form8_.show();
  for (const char* name : {"CheckBox_View", "CheckBox_Constants", "CheckBox_Functions"})
    Click(name);
  Click("CheckBox_Constants");
  EXPECT_TRUE(Button("Button_OK")->isEnabled());
}

TEST_F(NewProjectDialogTest, ValueTableParentAndChildrenFollowEachOther) {
  QCheckBox* parent = Box("CheckBox_ValueTable");
  QCheckBox* expressions = Box("CheckBox_ValueTableExpressions");
  QCheckBox* xValues = Box("CheckBox_ValueTableXValues");
  // Child clicks: the parent shows how many children are checked.
  Click("CheckBox_ValueTableExpressions");
  EXPECT_EQ(parent->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(expressions->isChecked());
  EXPECT_FALSE(xValues->isChecked());  // a grey parent changes nothing
  Click("CheckBox_ValueTableXValues");
  EXPECT_EQ(parent->checkState(), Qt::Checked);
  Click("CheckBox_ValueTableExpressions");
  EXPECT_EQ(parent->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(xValues->isChecked());
  Click("CheckBox_ValueTableXValues");
  EXPECT_EQ(parent->checkState(), Qt::Unchecked);

  // Parent clicks: checked and cleared carry over to both children.
  Click("CheckBox_ValueTable");
  EXPECT_EQ(parent->checkState(), Qt::Checked);
  EXPECT_TRUE(expressions->isChecked() && xValues->isChecked());
  Click("CheckBox_ValueTable");
  EXPECT_EQ(parent->checkState(), Qt::Unchecked);
  EXPECT_FALSE(expressions->isChecked() || xValues->isChecked());
  // From grey a click checks the parent and with it both children.
  Click("CheckBox_ValueTableXValues");
  Click("CheckBox_ValueTable");
  EXPECT_EQ(parent->checkState(), Qt::Checked);
  EXPECT_TRUE(expressions->isChecked() && xValues->isChecked());

  Click("CheckBox_ValueTableExpressions");
  const NewProjectChoices keep = form8_.Choices();
  EXPECT_FALSE(keep.Expressions);
  EXPECT_TRUE(keep.XValues);
}

}  // namespace
}  // namespace zw
