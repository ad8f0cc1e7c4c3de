#pragma once
// Reading a recorded picture back: line segments and texts with the state they used.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace zw::testing {

struct Segment {
  CanvasPoint From, To;
  PenState Pen;
  friend bool operator==(const Segment& a, const Segment& b) {
    return a.From == b.From && a.To == b.To;
  }
};

inline std::vector<Segment> Segments(const RecordingCanvas& canvas) {
  std::vector<Segment> out;
  for (const CanvasCall& call : canvas.CallsOf(CallKind::LineTo))
    out.push_back({call.Points[0], call.Points[1], call.Pen});
  return out;
}

inline bool HasSegment(const RecordingCanvas& canvas, CanvasPoint from, CanvasPoint to) {
  const std::vector<Segment> all = Segments(canvas);
  return std::find(all.begin(), all.end(), Segment{from, to, {}}) != all.end();
}

struct PlacedText {
  CanvasPoint At;
  std::string Text;
};

inline std::vector<PlacedText> Texts(const RecordingCanvas& canvas) {
  std::vector<PlacedText> out;
  for (const CanvasCall& call : canvas.CallsOf(CallKind::Text)) out.push_back({call.Points[0], call.Text});
  return out;
}

inline std::vector<std::string> TextStrings(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const PlacedText& t : Texts(canvas)) out.push_back(t.Text);
  return out;
}

}  // namespace zw::testing
