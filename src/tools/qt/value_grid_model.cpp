#include "tools/qt/value_grid_model.h"

#include "document/numbers.h"

namespace zw {

ValueGridModel::ValueGridModel(ValueTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

void ValueGridModel::Refill() {
  beginResetModel();
  texts_ = table_.CellTexts();
  endResetModel();
}

int ValueGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.RowCount() + 1);
}

int ValueGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.ColumnCount() + 1);
}

QVariant ValueGridModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  if (!index.isValid() || row >= table_.RowCount()) return {};
  if (column == 0) {
    const Real x = table_.Contents().XValues[row];
    // The editor starts with the text that reads back to the very value.
    if (role == Qt::EditRole) return QString::fromStdString(FormatReadBack(x));
    if (role == Qt::DisplayRole) return QString::fromStdString(ShownTableText(TableNumberText(x)));
    if (role == Qt::ToolTipRole) return QString::fromStdString(TableNumberText(x));
    return {};
  }
  if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || column - 1 >= texts_.size())
    return {};
  const std::vector<std::string>& cells = texts_[column - 1];
  if (row >= cells.size()) return {};
  // The exact text stays in the tooltip and goes to the export.
  return QString::fromStdString(role == Qt::DisplayRole ? ShownTableText(cells[row]) : cells[row]);
}

bool ValueGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != 0) return false;
  if (!table_.EditXValue(static_cast<std::size_t>(index.row()), value.toString().toStdString()))
    return false;
  Refill();
  return true;
}

QVariant ValueGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section == 0) return QStringLiteral("x");
  const auto column = static_cast<std::size_t>(section - 1);
  if (column >= table_.ColumnCount()) return {};
  return QString::fromStdString(table_.Contents().Expressions[column]);
}

Qt::ItemFlags ValueGridModel::flags(const QModelIndex& index) const {
  // Only the x column can be selected and edited; the value cells are shown only.
  if (!index.isValid() || index.column() != 0) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace zw
