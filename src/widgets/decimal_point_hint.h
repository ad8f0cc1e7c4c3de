#pragma once
class QLineEdit;
class QString;

namespace zw {

inline constexpr const char* kDecimalPointHint = "Dezimaltrennzeichen ist der Punkt: 0.5 statt 0,5";

// For a number field whose text was refused: when that text holds a comma, a tooltip below
// the field says for a few seconds that the decimal separator is the point. No box, so that
// typing goes on.
void HintDecimalPoint(QLineEdit* field, const QString& refusedText);

}  // namespace zw
