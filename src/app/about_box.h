#pragma once
#include <QDialog>
#include <QString>

namespace zw {

// The program's version, set once in the build (CMake's project version).
QString ProgramVersion();

// TInfo, the about box: title, version and a painted logo band.
class TInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TInfo(QWidget* parent = nullptr);
};

}  // namespace zw
