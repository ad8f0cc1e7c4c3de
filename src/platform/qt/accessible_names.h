#pragma once
// Names and roles as a screen reader reads them (through the accessibility bridge).
#include <QString>
#include <cstdint>

class QWidget;

namespace zw {

// A caption without its access key and its closing colon: "Pixel pro Einheit (&x):" reads
// "Pixel pro Einheit (x)", "&&" stays one "&".
QString WithoutAccessKey(const QString& caption);

// A colour (0x00BBGGRR) in words: the nearest of a few named colours, "etwa" before it when
// it is not that colour exactly ("Rot", "etwa Dunkelblau").
QString ColorInWords(std::uint32_t color);

// The accessible name and, when given, the description of a control.
void NameControl(QWidget* control, const QString& name, const QString& description = {});

// The drawing surface reads as a canvas and a colour swatch as a picture, or as a button
// where it can be chosen from the keyboard. Installed once; later calls do nothing.
void InstallAccessibleRoles();

}  // namespace zw
