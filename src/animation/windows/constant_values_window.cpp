#include "animation/windows/constant_values_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "animation/animation_steps.h"
#include "document/numbers.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {
constexpr int kRows = 25;
constexpr int kNameColumnWidth = 80;
}  // namespace

TForm24::TForm24(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form24"));
  setWindowTitle(QStringLiteral("Konstantenwerte"));
  list_ = new QTableWidget(kRows, 2, this);
  NameControl(list_, QStringLiteral("Werte der Konstanten"));
  list_->setObjectName(QStringLiteral("ValueListEditor"));
  list_->setHorizontalHeaderLabels({QStringLiteral("Konstanten"), QStringLiteral("Werte")});
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setColumnWidth(0, kNameColumnWidth);
  list_->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < kRows; ++r) {
    list_->setItem(r, 0, new QTableWidgetItem(QString(QChar(ParameterLetter(ConstantOfParameterIndex(r))))));
    list_->setItem(r, 1, new QTableWidgetItem);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // All 25 rows in sight.
  resize(200, list_->horizontalHeader()->sizeHint().height() +
                  kRows * list_->verticalHeader()->defaultSectionSize() + 4);
}

void TForm24::RefreshValueList(const ConstantTable& constants) {
  for (int r = 0; r < kRows; ++r)
    list_->item(r, 1)->setText(
        QString::fromStdString(FormatGeneral(constants[ConstantOfParameterIndex(r)])));
}

void TForm24::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit ClosedByUser();
}

}  // namespace zw
