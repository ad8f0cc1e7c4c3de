#pragma once
// Qt's own file dialog writes dates and sizes in the system's locale ("25 Dec", "4.88 KiB")
// and knows no type for the program's files. This gives a dialog German dates and sizes and
// names the file types the program writes.
#include <QString>

class QFileDialog;

namespace zw {

// Files ending in "." + extension (any case) show typeName in the type column.
void UseGermanFileDetails(QFileDialog& dialog, const QString& extension,
                          const QString& typeName);

}  // namespace zw
