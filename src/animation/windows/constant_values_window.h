#pragma once
#include <QWidget>

#include "document/records.h"

class QTableWidget;

namespace zw {

// TForm24, "Konstantenwerte": the values of the constants in the frame being played.
class TForm24 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm24(QWidget* parent = nullptr);

  // Row r shows constant r - 1 for r <= 23 and r from there on (no x).
  void RefreshValueList(const ConstantTable& constants);
  QTableWidget* ValueList() const { return list_; }

 signals:
  // The user closed the window by its close box.
  void ClosedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTableWidget* list_ = nullptr;
};

}  // namespace zw
