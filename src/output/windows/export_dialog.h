#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "output/export_scale.h"
#include "output/windows/keep_choice.h"
#include "output/picture_format.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace zw {

// The formats in the order of the format list, with their save-dialog filter and extension.
struct ExportFormatEntry {
  PictureFormat Format;
  const char* Item;
  const char* Filter;
  const char* Extension;
};
inline constexpr ExportFormatEntry kExportFormats[] = {
    {PictureFormat::Bmp, "Bitmap (bmp)", "Bitmap (*.bmp)", "bmp"},
    {PictureFormat::Jpeg, "JPEG (jpg)", "JPEG-Bild (*.jpg)", "jpg"},
    {PictureFormat::Svg, "SVG-Vektorgrafik (svg)", "SVG-Vektorgrafik (*.svg)", "svg"},
    {PictureFormat::Pdf, "PDF-Dokument (pdf)", "PDF-Dokument (*.pdf)", "pdf"},
    {PictureFormat::Png, "PNG-Bild (png)", "PNG-Bild (*.png)", "png"},
};
inline constexpr int kJpegFormatIndex = 1;

inline constexpr const char* kChooseFormatText = "Wählen Sie das Ausgabeformat.";
inline constexpr const char* kChooseKeepText = "Wählen Sie die beizubehaltende Anzeigeeigenschaft.";

// TForm9, "Schaubild exportieren": the picture of the graph view saved as an image file of
// a chosen format and pixel size.
class TForm9 : public QDialog {
  Q_OBJECT

 public:
  TForm9(GraphView& view, MessageService& messages, QWidget* parent = nullptr);

  // The save dialog: filter and default extension in, the chosen path out; nullopt when it
  // was cancelled. Asks before it overwrites a file. Tests replace it.
  std::function<std::optional<std::string>(const QString& filter, const QString& extension)>
      AskFileName;

  ExportSize RememberedSize() const { return remembered_; }

  // Handlers, named after their controls and events.
  void FormShow();
  void ComboBox_FormatChange();
  void SpinEdit_WidthExit();
  void SpinEdit_HeightExit();
  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<ExportKeep> ChosenKeep() const;
  // Draws and writes the picture; false after showing why it could not be written.
  bool Export(const std::string& path, PictureFormat format, ExportKeep keep);

  GraphView& view_;
  MessageService& messages_;
  QComboBox* format_ = nullptr;
  QLabel* qualityLabel1_ = nullptr;
  QSpinBox* quality_ = nullptr;
  QLabel* qualityLabel2_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QCheckBox* keepRatio_ = nullptr;
  KeepChoice keep_;
  ExportSize remembered_;
};

}  // namespace zw
