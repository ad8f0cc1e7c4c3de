#include "platform/qt/german_file_details.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace zw {

namespace {

// The columns of the dialog's file system model.
enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

class GermanFileDetails : public QIdentityProxyModel {
 public:
  GermanFileDetails(QString suffix, QString typeName, QObject* parent)
      : QIdentityProxyModel(parent), suffix_(std::move(suffix)), typeName_(std::move(typeName)) {}

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
      case kSize:
        if (!folder) return german_.formattedDataSize(files->size(source));
        break;
      case kType:
        if (!folder && !suffix_.isEmpty() &&
            files->fileName(source.siblingAtColumn(kName)).endsWith(suffix_, Qt::CaseInsensitive))
          return typeName_;
        break;
      case kDate:
        return german_.toString(files->lastModified(source), QLocale::ShortFormat);
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  QLocale german_{QLocale::German, QLocale::Germany};
  QString suffix_;
  QString typeName_;
};

}  // namespace

void UseGermanFileDetails(QFileDialog& dialog, const QString& extension,
                          const QString& typeName) {
  // Only Qt's own dialog takes a model; a desktop's native dialog speaks its user's language.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
  dialog.setProxyModel(new GermanFileDetails(suffix, typeName, &dialog));
}

}  // namespace zw
