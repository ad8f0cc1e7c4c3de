#include "platform/qt/accessible_names.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <array>

namespace zw {

QString WithoutAccessKey(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') plain += u'&', ++i;
      continue;
    }
    plain += caption[i];
  }
  plain = plain.trimmed();
  while (plain.endsWith(u':')) plain.chop(1);
  return plain.trimmed();
}

namespace {

struct NamedColor {
  const char* name;
  int r, g, b;
};
constexpr std::array<NamedColor, 21> kNamedColors = {{
    {"Schwarz", 0, 0, 0},          {"Weiß", 255, 255, 255},      {"Grau", 128, 128, 128},
    {"Hellgrau", 192, 192, 192},   {"Dunkelgrau", 64, 64, 64},   {"Rot", 255, 0, 0},
    {"Dunkelrot", 128, 0, 0},      {"Grün", 0, 255, 0},          {"Dunkelgrün", 0, 128, 0},
    {"Blau", 0, 0, 255},           {"Dunkelblau", 0, 0, 128},    {"Hellblau", 128, 192, 255},
    {"Gelb", 255, 255, 0},         {"Oliv", 128, 128, 0},        {"Türkis", 0, 255, 255},
    {"Blaugrün", 0, 128, 128},     {"Magenta", 255, 0, 255},     {"Violett", 128, 0, 128},
    {"Orange", 255, 128, 0},       {"Rosa", 255, 192, 203},      {"Braun", 128, 64, 0},
}};

}  // namespace

QString ColorInWords(std::uint32_t color) {
  const int r = static_cast<int>(color & 0xFF);
  const int g = static_cast<int>((color >> 8) & 0xFF);
  const int b = static_cast<int>((color >> 16) & 0xFF);
  const NamedColor* best = &kNamedColors[0];
  long bestDistance = -1;
  for (const NamedColor& named : kNamedColors) {
    const long d = (named.r - r) * (named.r - r) + (named.g - g) * (named.g - g) +
                   (named.b - b) * (named.b - b);
    if (bestDistance < 0 || d < bestDistance) best = &named, bestDistance = d;
  }
  const QString name = QString::fromUtf8(best->name);
  return bestDistance == 0 ? name : QStringLiteral("etwa ") + name;
}

void NameControl(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
}

namespace {

// A swatch reads as a picture, or as a button while it takes the focus.
class SwatchAccessible : public QAccessibleWidget {
 public:
  explicit SwatchAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
  QAccessible::Role role() const override {
    return widget()->focusPolicy() == Qt::NoFocus ? QAccessible::Graphic : QAccessible::Button;
  }
};

QAccessibleInterface* RoleFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (className == QLatin1String("zw::DrawingSurface"))
    return new QAccessibleWidget(widget, QAccessible::Canvas);
  if (className == QLatin1String("zw::ColorSwatch")) return new SwatchAccessible(widget);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(RoleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace zw
