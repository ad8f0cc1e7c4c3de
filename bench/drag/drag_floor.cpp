// The floor of one redraw of the drag bench: the 26 graphs of bench/export/export_project.cpp
// on 1920 x 1080, drawn from rows computed beforehand by a plain line rasteriser into a
// 32-bit buffer that is filled first and copied once afterwards, as a presented picture is.
// Prints the CPU time per redraw (median of many), and of its three parts.
// Usage: zeichwerk-drag-floor [REDRAWS]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kGraphs = 26;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A textbook Bresenham line without its end point.
void Line(std::uint32_t* bits, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    if (x0 >= 0 && x0 < kWidth && y0 >= 0 && y0 < kHeight) bits[y0 * kWidth + x0] = colour;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int redraws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  // Rows of the graphs at every column, x = (c - 960) / 100, y row = 540 - 100 y.
  std::vector<std::vector<int>> rows(kGraphs, std::vector<int>(kWidth + 1));
  for (int k = 0; k < kGraphs; ++k)
    for (int c = 0; c <= kWidth; ++c) {
      const double x = (c - 960) / 100.0;
      const double y = std::sin(x + k / 4.0) * (1 + k / 10.0) + k / 5.0 - 2.5 + x / (k + 4);
      rows[k][c] = std::clamp(static_cast<int>(std::lround(540 - 100 * y)), -2, kHeight + 1);
    }
  std::vector<std::uint32_t> buffer(std::size_t{kWidth} * kHeight), shown(buffer.size());
  std::vector<double> fill, draw, copy, total;
  for (int r = 0; r < redraws; ++r) {
    const double t0 = CpuSeconds();
    std::fill(buffer.begin(), buffer.end(), 0xFFFFFFFFu);
    const double t1 = CpuSeconds();
    for (int k = 0; k < kGraphs; ++k)
      for (int c = 0; c < kWidth; ++c)
        Line(buffer.data(), c, rows[k][c], c + 1, rows[k][c + 1], 0xFF000000u | (k * 9973u));
    const double t2 = CpuSeconds();
    std::memcpy(shown.data(), buffer.data(), buffer.size() * sizeof(std::uint32_t));
    const double t3 = CpuSeconds();
    fill.push_back(t1 - t0), draw.push_back(t2 - t1), copy.push_back(t3 - t2);
    total.push_back(t3 - t0);
  }
  std::printf("floor per redraw %.3f ms (fill %.3f, lines %.3f, copy %.3f) [%u]\n",
              Median(total) * 1e3, Median(fill) * 1e3, Median(draw) * 1e3, Median(copy) * 1e3,
              shown[std::size_t{540} * kWidth + 960]);
  return 0;
}
