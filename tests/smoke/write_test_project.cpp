// Writes the projects the smoke tests need:
//   write_test_project OUT.plt slow      terms a..f, each calling the one before ten times
//                                        (f(x) takes seconds to draw), all switched off
//   write_test_project OUT.plt large MB  an animation with about MB megabytes of frames
//   write_test_project OUT.plt curves    a cubic and a line, shown, to examine
#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/project_file.h"

namespace {

zw::ProjectDocument Slow() {
  zw::ProjectDocument doc;
  doc.Functions[0].Term = "Sin(x)*Cos(x)+Sqrt(Abs(x))";
  for (int slot = 1; slot < 6; ++slot) {
    const std::string callee(1, static_cast<char>('a' + slot - 1));
    std::string term;
    for (int i = 0; i < 10; ++i)
      term += (i ? "+" : "") + callee + "(x+" + std::to_string(i) + ")";
    doc.Functions[slot].Term = term;
  }
  for (zw::FunctionSlot& slot : doc.Functions) {
    slot.EntryText = slot.Term;
    slot.Enabled = false;
  }
  return doc;
}

zw::ProjectDocument Large(long megabytes) {
  zw::ProjectDocument doc;
  doc.Functions[0].Term = doc.Functions[0].EntryText = "Sin(A*x)";
  doc.Functions[0].Enabled = true;
  zw::TAnimation anim;
  anim.Name = "Welle";
  zw::AnimationStep step;
  step.StartValue = 1;
  step.Increment = 1;
  step.EndValue = 2;
  anim.Steps = {step};
  constexpr int kColumns = 1000;
  const long frames = megabytes * 1024 * 1024 / (kColumns * sizeof(zw::GraphColumn)) + 1;
  for (long f = 0; f < frames; ++f) {
    std::array<zw::GraphColumns, zw::kSlotCount> graphs{};
    graphs[0] = zw::GraphColumns(kColumns);
    for (int c = 0; c < kColumns; ++c)
      graphs[0][c] = zw::GraphColumn{static_cast<std::int32_t>(c + f), 0, {}};
    anim.FrameGraphs.push_back(graphs);
    anim.FrameDifferences.push_back({});
    anim.FramePoints.push_back({});
    zw::ConstantTable constants{};
    constants[0] = static_cast<zw::Real>(f);
    anim.FrameConstants.push_back(constants);
  }
  doc.Animations = {anim};
  doc.FramesCollected = true;
  return doc;
}

zw::ProjectDocument Curves() {
  zw::ProjectDocument doc;
  const char* const terms[] = {"x^3/64-x", "x/2+1"};
  doc.View.WindowWidth = 1100;
  doc.View.WindowHeight = 800;
  doc.View.Midpoint = {550, 390};
  for (int slot = 0; slot < 2; ++slot) {
    doc.Functions[slot].Term = doc.Functions[slot].EntryText = terms[slot];
    doc.Functions[slot].Enabled = true;
    doc.Functions[slot].Color = doc.DefaultSlotColors[slot];
  }
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 2 ? argv[2] : "";
  if (kind != "slow" && kind != "curves" && !(kind == "large" && argc > 3)) {
    std::fputs("usage: write_test_project OUT.plt slow | large MB | curves\n", stderr);
    return 2;
  }
  try {
    zw::SaveProject(argv[1], kind == "slow"     ? Slow()
                             : kind == "curves" ? Curves()
                                                : Large(std::atol(argv[3])));
  } catch (const zw::FileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
