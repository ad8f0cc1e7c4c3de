#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QRadioButton;
class QSpinBox;

namespace zw {

class StoredValueEdit;

// TForm5, "Achsenunterteilung": per axis the division mode (average count, fixed spacing,
// none) and the unit in which ticks are chosen and labelled (1, pi, or a given value).
class TForm5 : public QDialog {
  Q_OBJECT

 public:
  TForm5(ProjectDocument& doc, GraphView& view, MessageService& messages,
         QWidget* parent = nullptr);

  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct AxisControls {
    QRadioButton* average = nullptr;
    QSpinBox* averageCount = nullptr;
    QRadioButton* fixed = nullptr;
    StoredValueEdit* fixedField = nullptr;
    QRadioButton* none = nullptr;
    QRadioButton* subUnit1 = nullptr;
    QRadioButton* subUnitPi = nullptr;
    QRadioButton* subUnitValue = nullptr;
    StoredValueEdit* subUnitField = nullptr;
  };
  // The division fields of one axis of a ViewSettings.
  struct AxisFields {
    std::int32_t* divisions;
    Real* fixedDivision;
    Real* subUnit;
    bool* piMode;
  };
  static AxisFields FieldsOf(ViewSettings& view, int axis);

  QWidget* BuildAxis(char prefix, AxisControls& axis);
  void ShowAxis(const AxisControls& axis, const AxisFields& stored);
  // Checks the sub-unit choice of an axis into `out`; false when a given value is refused.
  bool ReadSubUnit(const AxisControls& axis, const AxisFields& out);
  // Checks the division choice into `out`, whose sub-unit is already the new one.
  bool ReadDivisions(const AxisControls& axis, const AxisFields& stored, const AxisFields& out);
  std::optional<Real> FieldValue(const StoredValueEdit* field) const;

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  std::array<AxisControls, 2> axes_;
};

}  // namespace zw
