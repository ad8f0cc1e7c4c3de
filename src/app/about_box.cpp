#include "app/about_box.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace zw {

namespace {

// A band with a colour gradient and a few graphs across it, drawn at any size.
class LogoBand : public QWidget {
 public:
  explicit LogoBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LogoBand"));
    setFixedHeight(72);
    setMinimumWidth(320);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor(0x1F, 0x3A, 0x93));
    gradient.setColorAt(1, QColor(0x3F, 0xA7, 0xD6));
    painter.fillRect(rect(), gradient);
    const QColor colours[] = {QColor(255, 255, 255, 220), QColor(255, 210, 80, 220),
                              QColor(140, 255, 160, 200)};
    for (int k = 0; k < 3; ++k) {
      QPainterPath path;
      for (int x = 0; x <= width(); x += 2) {
        const double y = height() / 2.0 + (height() / 3.0 - 6 * k) *
                                              std::sin(x / 40.0 + k * 1.3) * std::exp(-x / 900.0);
        if (x == 0) path.moveTo(x, y);
        else path.lineTo(x, y);
      }
      painter.setPen(QPen(colours[k], 2));
      painter.drawPath(path);
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zeichwerk"));
  }
};

}  // namespace

QString ProgramVersion() { return QStringLiteral(ZW_VERSION); }

TInfo::TInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TInfo"));
  setWindowTitle(QStringLiteral("Info"));
  auto* title = new QLabel(QStringLiteral("<b>Zeichwerk</b>"), this);
  title->setObjectName(QStringLiteral("Label_Title"));
  auto* version = new QLabel(QStringLiteral("Version %1").arg(ProgramVersion()), this);
  version->setObjectName(QStringLiteral("Label_Version"));
  auto* about = new QLabel(
      QString::fromUtf8("Funktionsplotter für y = f(x) mit 26 Funktionen, Konstanten, "
                        "Funktionenscharen, Wertetabellen und Animationen."),
      this);
  about->setWordWrap(true);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("Button_OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new LogoBand(this));
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(about);
  layout->addWidget(ok, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace zw
