#pragma once
// The grid of the value table window as a table model: column 0 the x values (editable, the
// empty last row appends one), further columns the value texts; the heads are "x" and the
// expressions. The texts are computed once per refill, so 100,000 rows stay quick to show.
#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "tools/value_table.h"

namespace zw {

class ValueGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ValueGridModel(ValueTable& table, QObject* parent = nullptr);
  ~ValueGridModel() override;

  // Recomputes every value text and shows the table anew (FillValueTable). A fill that takes
  // longer than about 100 ms goes on on another thread, the texts of the last complete fill
  // shown meanwhile; a new refill drops it.
  void Refill();
  const ValueTableTexts& Texts() const { return texts_; }
  bool FillUnderWay() const { return fill_ != nullptr; }

 signals:
  void FillUnderWayChanged(bool underWay);

 public:

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  class BackgroundFill;
  void FillEnded(BackgroundFill* fill);
  void Show(ValueTableTexts texts);

  ValueTable& table_;
  ValueTableTexts texts_;
  std::unique_ptr<BackgroundFill> fill_;                  // the fill under way
  std::vector<std::unique_ptr<BackgroundFill>> stopped_;  // superseded, ending
};

}  // namespace zw
