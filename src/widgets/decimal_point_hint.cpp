#include "widgets/decimal_point_hint.h"

#include <QLineEdit>
#include <QToolTip>

namespace zw {

namespace {
constexpr int kShownMs = 4000;
}

void HintDecimalPoint(QLineEdit* field, const QString& refusedText) {
  if (!refusedText.contains(QLatin1Char(','))) return;
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                     QString::fromUtf8(kDecimalPointHint), field, QRect(), kShownMs);
}

}  // namespace zw
