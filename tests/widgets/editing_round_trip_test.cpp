// Everything the view and overlay dialogs set comes back from the saved project: the dialogs
// of a document loaded from the saved bytes show what the dialogs of the first one showed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "dialog_test_support.h"
#include "widgets/color_swatch.h"
#include "view/windows/colors_dialog.h"
#include "view/windows/differences_dialog.h"
#include "view/windows/divisions_dialog.h"
#include "functions/windows/function_properties_dialog.h"
#include "functions/windows/functions_window.h"
#include "view/windows/lines_dialog.h"
#include "functions/windows/piecewise_dialog.h"
#include "view/windows/points_dialog.h"
#include "view/windows/region_dialog.h"

namespace zw {
namespace {

// The editing dialogs of one document; the fineness is kept by the settings file, not by
// the project.
struct EditingDialogs {
  EditingDialogs(ProjectDocument& doc, GraphView& view, MessageService& messages,
                 ColorChoice& colors)
      : functions(doc, view, messages),
        properties(doc, view, messages, colors, functions),
        region(doc, view, messages),
        divisions(doc, view, messages),
        colorsDialog(doc, view, colors),
        lines(doc, view, messages, colors),
        differences(doc, view, messages, colors),
        points(doc, view, colors) {}
  std::vector<QDialog*> All() {
    return {&region, &divisions, &colorsDialog, &lines, &differences, &points};
  }
  TForm2 functions;
  TForm3 properties;
  TForm4 region;
  TForm5 divisions;
  TForm6 colorsDialog;
  TForm15 lines;
  TForm17 differences;
  TForm20 points;
};

// What every named control of a dialog shows.
std::map<QString, QString> Shown(QDialog& dialog) {
  std::map<QString, QString> shown;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty()) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w))
      shown[name] = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      shown[name] = b->isChecked() ? "1" : "0";
    else if (auto* c = qobject_cast<QComboBox*>(w))
      shown[name] = QString::number(c->currentIndex());
    else if (auto* s = qobject_cast<QSpinBox*>(w))
      shown[name] = QString::number(s->value());
    else if (auto* sw = qobject_cast<ColorSwatch*>(w))
      shown[name] = QString::number(sw->Color());
    else if (auto* l = qobject_cast<QListWidget*>(w)) {
      QStringList items;
      for (int i = 0; i < l->count(); ++i) items << l->item(i)->text();
      shown[name] = items.join('|');
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      QStringList items;
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        for (int c = 0; c < t->columnCount(); ++c) items << t->topLevelItem(i)->text(c);
      shown[name] = items.join('|');
    }
  }
  return shown;
}

TEST_F(DialogTest, WhatTheDialogsSetComesBackFromTheSavedProject) {
  EditingDialogs first(doc_, view_, messages_, colors_);
  auto click = [](QDialog& d, const char* name) {
    DialogTest::Find<QPushButton>(d, QString::fromUtf8(name))->click();
  };
  auto edit = [](QDialog& d, const char* name, const char* text) {
    Type(DialogTest::Find<QLineEdit>(d, QString::fromUtf8(name)), QString::fromUtf8(text));
  };
  auto radio = [](QDialog& d, const char* name) {
    DialogTest::Find<QRadioButton>(d, QString::fromUtf8(name))->setChecked(true);
  };

  // Function a as a family, b as a piecewise term.
  const std::pair<int, const char*> terms[] = {{0, "k*x^2"}, {1, "Sctn(x,0,0,2,1,x,-x,1)"}};
  for (const auto& [slot, term] : terms) {
    first.properties.ShowSlot(slot);
    first.properties.show();
    edit(first.properties, "Edit_FunStr", term);
    colors_.Answers.push_back(0x336699u + static_cast<Color>(slot));
    click(first.properties, "Button_ChangeColor");
    DialogTest::Find<QComboBox>(first.properties, QStringLiteral("ComboBox_PenStyle"))
        ->setCurrentIndex(3 + slot);
    DialogTest::Find<QSpinBox>(first.properties, QStringLiteral("SpinEdit"))->setValue(4 + slot);
    if (slot == 0) {
      DialogTest::Find<QCheckBox>(first.properties, QStringLiteral("CheckBox_FunGroup"))->click();
      DialogTest::Find<QComboBox>(first.properties, QStringLiteral("ComboBox_Char"))
          ->setCurrentText(QStringLiteral("k"));
      edit(first.properties, "Edit_From", "0.00001");
      edit(first.properties, "Edit_To", "2");
      edit(first.properties, "Edit_Increment", "1/3");
    }
    click(first.properties, "Button_OK");
    ASSERT_TRUE(messages_.Messages.empty()) << messages_.Messages.front().Text;
  }

  first.region.show();
  edit(first.region, "Edit_Value00", "-1/3");
  edit(first.region, "Edit_Value11", "0.00001");
  click(first.region, "Button_OK");

  first.divisions.show();
  radio(first.divisions, "RadioButton_xFixedDivision");
  edit(first.divisions, "Edit_xFixedDivision", "2");
  radio(first.divisions, "RadioButton_xSubUnit2");
  radio(first.divisions, "RadioButton_ySubUnit3");
  edit(first.divisions, "Edit_ySubUnit", "1/3");
  DialogTest::Find<QSpinBox>(first.divisions, QStringLiteral("SpinEdit_yAverageDivisions"))
      ->setValue(7);
  click(first.divisions, "Button_OK");

  first.colorsDialog.show();
  for (const auto& [tag, color] : {std::pair{1, 0x000000u}, {2, 0xFFFFFFu}, {3, 0x404040u}}) {
    colors_.Answers.push_back(color);
    click(first.colorsDialog, QStringLiteral("Button_ChangeColor%1").arg(tag).toUtf8().constData());
  }
  click(first.colorsDialog, "Button_OK");

  first.lines.show();
  for (const char* at : {"1/3", "-2"}) {
    edit(first.lines, "Edit_Equation", at);
    click(first.lines, "Button_Add");
  }
  DialogTest::Find<QTabBar>(first.lines, QStringLiteral("TabControl"))->setCurrentIndex(1);
  edit(first.lines, "Edit_Equation", "0.5");
  DialogTest::Find<QCheckBox>(first.lines, QStringLiteral("CheckBox_Iterative"))->setChecked(true);
  DialogTest::Find<QSpinBox>(first.lines, QStringLiteral("SpinEdit_Width"))->setValue(2);
  click(first.lines, "Button_Add");
  click(first.lines, "Button_Close");

  first.points.show();
  edit(first.points, "Edit_X", "1/3");
  edit(first.points, "Edit_Y", "2*A");
  DialogTest::Find<QSpinBox>(first.points, QStringLiteral("SpinEdit_Radius"))->setValue(12);
  click(first.points, "Button_Add");
  edit(first.points, "Edit_X", "-1");
  DialogTest::Find<QComboBox>(first.points, QStringLiteral("ComboBox_BrushStyle"))
      ->setCurrentIndex(7);
  DialogTest::Find<QCheckBox>(first.points, QStringLiteral("CheckBox_PenVisible"))
      ->setChecked(false);
  click(first.points, "Button_Add");
  click(first.points, "Button_Close");

  first.differences.show();
  for (const auto& [n, f1, f2, style] : {std::tuple{1, 1, 0, 2}, {3, 2, 5, 4}}) {
    DialogTest::Find<QCheckBox>(first.differences, QStringLiteral("CheckBox_Dif%1").arg(n))
        ->setChecked(true);
    DialogTest::Find<QComboBox>(first.differences, QStringLiteral("ComboBox_Dif%1F1").arg(n))
        ->setCurrentIndex(f1);
    DialogTest::Find<QComboBox>(first.differences, QStringLiteral("ComboBox_Dif%1F2").arg(n))
        ->setCurrentIndex(f2);
    DialogTest::Find<QComboBox>(first.differences, QStringLiteral("ComboBox_BrushStyle%1").arg(n))
        ->setCurrentIndex(style);
  }
  click(first.differences, "Button_OK");
  ASSERT_TRUE(messages_.Messages.empty());

  const std::vector<std::uint8_t> bytes = Bytes();
  ProjectDocument loaded;
  LoadProjectBytes(bytes.data(), bytes.size(), loaded, "");
  EXPECT_EQ(SaveProjectBytes(loaded), bytes);
  GraphView loadedView(loaded, nullptr);
  loadedView.SetSurfaceSize(600, 581);
  EditingDialogs second(loaded, loadedView, messages_, colors_);
  const std::vector<QDialog*> before = first.All();
  const std::vector<QDialog*> after = second.All();
  auto compare = [](QDialog* a, QDialog* b) {
    a->show();
    b->show();
    const auto shown = Shown(*a);
    EXPECT_EQ(Shown(*b), shown) << a->windowTitle().toStdString();
    EXPECT_GT(shown.size(), 3u);
    a->hide();
    b->hide();
  };
  DialogTest::Find<QTabBar>(first.lines, QStringLiteral("TabControl"))->setCurrentIndex(0);
  for (std::size_t i = 0; i < before.size(); ++i) compare(before[i], after[i]);
  // The selected lines and points, and the second tab of the lines dialog.
  for (TForm15* lines : {&first.lines, &second.lines}) {
    lines->show();
    DialogTest::Find<QListWidget>(*lines, QStringLiteral("ListView_Lines"))->setCurrentRow(1);
  }
  compare(&first.lines, &second.lines);
  for (TForm15* lines : {&first.lines, &second.lines}) {
    lines->show();
    DialogTest::Find<QTabBar>(*lines, QStringLiteral("TabControl"))->setCurrentIndex(1);
    DialogTest::Find<QListWidget>(*lines, QStringLiteral("ListView_Lines"))->setCurrentRow(0);
  }
  compare(&first.lines, &second.lines);
  for (TForm20* points : {&first.points, &second.points}) {
    points->show();
    DialogTest::Find<QComboBox>(*points, QStringLiteral("ComboBox_Points"))->setCurrentIndex(1);
  }
  compare(&first.points, &second.points);
  for (int slot : {0, 1}) {
    for (EditingDialogs* dialogs : {&first, &second}) {
      dialogs->properties.ShowSlot(slot);
      dialogs->properties.Piecewise().ShowTerm();
    }
    compare(&first.properties, &second.properties);
    compare(&first.properties.Piecewise(), &second.properties.Piecewise());
  }
  EXPECT_TRUE(loaded.Functions[0].Family.Active);
  EXPECT_EQ(loaded.Functions[0].Family.Increment, 1.0L / 3);
  EXPECT_EQ(loaded.Functions[0].Family.From, 0.00001L);
  EXPECT_EQ(second.properties.Piecewise().Rows().size(), 2u);
  EXPECT_EQ(loaded.Differences[1].Function2, 5);
  EXPECT_EQ(Real(loaded.VerticalLines[0].At), 0.5L);
  EXPECT_EQ(loaded.View.xFixedDivision, 2 * kPi);
  EXPECT_EQ(loaded.View.ySubUnit, 1.0L / 3);
}

}  // namespace
}  // namespace zw
