#include "tools/qt/value_grid_model.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "document/numbers.h"

namespace zw {

// The texts computed on a thread of its own from copies of what they depend on.
class ValueGridModel::BackgroundFill {
 public:
  BackgroundFill(const ValueTable& table, ValueGridModel* model)
      : contents_(table.Contents()), functions_(*table.Environment().Functions),
        constants_(table.Constants()), libraries_(table.Environment().Libraries) {
    thread_ = std::thread([this, model] {
      const std::function<bool()> stop = [this] { return stop_.load(); };
      try {
        texts_ = CellTextsOf(contents_, {&functions_, libraries_}, constants_, &stop);
      } catch (...) {
        // Out of memory: nothing is shown; the next refill tries again.
      }
      QMetaObject::invokeMethod(model, [model, this] { model->FillEnded(this); },
                                Qt::QueuedConnection);
    });
  }
  ~BackgroundFill() {
    stop_ = true;
    thread_.join();
  }
  BackgroundFill(const BackgroundFill&) = delete;
  BackgroundFill& operator=(const BackgroundFill&) = delete;

  void Stop() { stop_ = true; }
  std::optional<ValueTableTexts>& Texts() { return texts_; }

 private:
  ValueTableContents contents_;
  std::array<FunctionSlot, kSlotCount> functions_;
  ConstantTable constants_;
  const FunctionLibraries* libraries_;
  std::optional<ValueTableTexts> texts_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

namespace {
constexpr auto kFillBudget = std::chrono::milliseconds(100);
}

ValueGridModel::ValueGridModel(ValueTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

ValueGridModel::~ValueGridModel() {
  fill_.reset();
  stopped_.clear();
}

void ValueGridModel::Show(ValueTableTexts texts) {
  beginResetModel();
  texts_ = std::move(texts);
  endResetModel();
}

void ValueGridModel::Refill() {
  const bool wasUnderWay = FillUnderWay();
  if (fill_) {
    fill_->Stop();
    stopped_.push_back(std::move(fill_));
  }
  const auto deadline = std::chrono::steady_clock::now() + kFillBudget;
  const std::function<bool()> late = [deadline] {
    return std::chrono::steady_clock::now() >= deadline;
  };
  if (std::optional<ValueTableTexts> texts =
          CellTextsOf(table_.Contents(), table_.Environment(), table_.Constants(), &late)) {
    Show(std::move(*texts));
    if (wasUnderWay) emit FillUnderWayChanged(false);
    return;
  }
  // The rows and heads follow the document at once; the value cells keep their last texts.
  beginResetModel();
  endResetModel();
  fill_ = std::make_unique<BackgroundFill>(table_, this);
  if (!wasUnderWay) emit FillUnderWayChanged(true);
}

void ValueGridModel::FillEnded(BackgroundFill* fill) {
  if (fill != fill_.get()) {
    std::erase_if(stopped_, [fill](const auto& f) { return f.get() == fill; });
    return;
  }
  std::optional<ValueTableTexts> texts = std::move(fill_->Texts());
  fill_.reset();
  if (texts) Show(std::move(*texts));
  emit FillUnderWayChanged(false);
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
