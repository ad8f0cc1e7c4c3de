#pragma once
// The names of the fill styles in the lists of the points and differences dialogs, in the
// order of the fill style index.
namespace zw {

inline constexpr const char* kFillStyleNames[] = {
    "Ganzflächig", "Diagonal nach rechts", "Diagonal nach links", "Kariert",
    "Diagonal kariert", "Horizontal", "Vertikal", "Ungefüllt"};
// Difference fills use all but the last ("Ungefüllt").
inline constexpr int kAreaFillStyleCount = 7;

}  // namespace zw
