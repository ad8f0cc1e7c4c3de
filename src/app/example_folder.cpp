#include "app/example_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zw {

QString ExampleProjectsFolder() {
  const QDir program(QCoreApplication::applicationDirPath());
  for (const char* relative : {"../share/zeichwerk/examples", "../../share/zeichwerk/examples"}) {
    const QString folder = QDir::cleanPath(program.filePath(QString::fromLatin1(relative)));
    if (QFileInfo(folder).isDir()) return folder;
  }
  return {};
}

}  // namespace zw
