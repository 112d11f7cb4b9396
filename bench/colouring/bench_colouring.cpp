// The colouring book's paint bucket.
//   BM_FillMostOf2048        one fill of a region covering most of a 2048 x 2048 drawing
//   BM_CopyTwice2048         the floor it is measured against: copying that many pixels twice
//                            (a read into a working array and a write back)
//   BM_AlbumReplayFrame      the frame that replays an album of eight real 1024 x 1024 drawings
//                            carrying 50 stored fills each (400 runs), through the fill service
//   BM_FillOverCopyTwice2048 the two interleaved; its counter fillOverCopyTwice is the figure of
//                            merit (goal: 1.5 or less)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "games/colouring/flood_fill.h"
#include "engine/core/game_object.h"
#include "engine/image/svg_rasterizer.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "tests/support/test_world.h"

namespace {

using Tintwell::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kOutline{0x2B, 0x1B, 0x33, 255};
constexpr Color32 kRed{255, 0, 0, 255};

void Put(engine::Bitmap& b, int x, int y, Color32 c) {
  std::uint8_t* p = b.Pixel(x, y);
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// A page like a drawing: a 24 px frame, white inside, a few outlined rings and a wavy line, so
// the region is most of the page but not a plain rectangle.
engine::Bitmap LargePage(int size) {
  engine::Bitmap b(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool frame = x < 24 || y < 24 || x >= size - 24 || y >= size - 24;
      bool ring = false;
      for (int k = 0; k < 4; ++k) {
        const int cx = size / 5 * (k + 1), cy = size / 3 + (k % 2) * size / 3;
        const int dx = x - cx, dy = y - cy, r2 = dx * dx + dy * dy;
        ring |= r2 >= 90 * 90 && r2 <= 104 * 104;
      }
      const bool wave = std::abs(y - (size * 4 / 5 + static_cast<int>(40 * std::sin(x / 60.0)))) < 7 && x > size / 4;
      Put(b, x, y, frame || ring || wave ? kOutline : kWhite);
    }
  return b;
}

void BM_FillMostOf2048(benchmark::State& state) {
  engine::Bitmap page = LargePage(2048);
  std::vector<Tintwell::FillSeed> queue;
  // Alternating colours refill the same region every iteration without a reset in between.
  Color32 from = kWhite, to = kRed;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    const Tintwell::FillBounds b = Tintwell::ScanlineFill(page, 100, 100, to, from, queue);
    benchmark::DoNotOptimize(b);
    benchmark::ClobberMemory();
    std::swap(from, to);
  }
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) pixels += page.Pixel(x, y)[1] != kOutline.g;
  state.counters["regionShare"] = static_cast<double>(pixels) / (2048.0 * 2048.0);
}
BENCHMARK(BM_FillMostOf2048)->Unit(benchmark::kMillisecond);

void BM_CopyTwice2048(benchmark::State& state) {
  engine::Bitmap page = LargePage(2048);
  std::vector<std::uint8_t> working(page.rgba.size());
  for (auto _ : state) {
    std::memcpy(working.data(), page.rgba.data(), working.size());
    benchmark::ClobberMemory();
    std::memcpy(page.rgba.data(), working.data(), working.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyTwice2048)->Unit(benchmark::kMillisecond);

// The two above interleaved, one of each an iteration, each timed on its own: on a busy machine
// both see the same load, so their ratio (the counter fillOverCopyTwice) holds where the
// separate figures swing.
void BM_FillOverCopyTwice2048(benchmark::State& state) {
  engine::Bitmap page = LargePage(2048);
  std::vector<std::uint8_t> working(page.rgba.size());
  std::vector<Tintwell::FillSeed> queue;
  Color32 from = kWhite, to = kRed;
  std::vector<double> fills, copies;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const Tintwell::FillBounds b = Tintwell::ScanlineFill(page, 100, 100, to, from, queue);
    benchmark::DoNotOptimize(b);
    benchmark::ClobberMemory();
    const auto t1 = std::chrono::steady_clock::now();
    std::memcpy(working.data(), page.rgba.data(), working.size());
    benchmark::ClobberMemory();
    std::memcpy(page.rgba.data(), working.data(), working.size());
    benchmark::ClobberMemory();
    const auto t2 = std::chrono::steady_clock::now();
    fills.push_back(std::chrono::duration<double>(t1 - t0).count());
    copies.push_back(std::chrono::duration<double>(t2 - t1).count());
    std::swap(from, to);
  }
  // Medians: a moment the machine was taken away spoils one pair, not the figure.
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double copy = median(copies);
  state.counters["fillMs"] = median(fills) * 1e3;
  state.counters["copyTwiceMs"] = copy * 1e3;
  state.counters["fillOverCopyTwice"] = copy > 0 ? median(fills) / copy : 0;
}
BENCHMARK(BM_FillOverCopyTwice2048)->Unit(benchmark::kMillisecond);

// ---- the album replay --------------------------------------------------------------------

struct Drawing {
  engine::Bitmap fresh;
  std::shared_ptr<engine::Texture> working;
  struct Step {
    engine::Vector2 seed;
    Color32 newColor, oldColor;
  };
  std::vector<Step> history;
};

const Color32 kPalette[] = {{230, 57, 70, 255},  {244, 162, 97, 255}, {233, 196, 106, 255}, {42, 157, 143, 255},
                            {38, 70, 83, 255},   {131, 56, 236, 255}, {255, 0, 110, 255},   {58, 134, 255, 255},
                            {6, 214, 160, 255},  {255, 190, 11, 255}};

// Fifty fills as a child makes them: the largest regions first, then colours changed again.
std::vector<Drawing::Step> MakeHistory(const engine::Bitmap& page) {
  engine::Bitmap scratch = page;
  std::vector<Tintwell::FillSeed> queue;
  struct Region {
    int x, y;
  };
  std::vector<Region> regions;
  const Color32 marker{1, 1, 1, 255};
  for (int y = 0; y < scratch.height; y += 2)
    for (int x = 0; x < scratch.width; x += 2) {
      const std::uint8_t* p = scratch.Pixel(x, y);
      if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) {
        Tintwell::ScanlineFill(scratch, x, y, marker, kWhite, queue);
        regions.push_back({x, y});
      }
    }
  std::vector<Drawing::Step> steps;
  std::vector<Color32> current(regions.size(), kWhite);
  for (int i = 0; i < 50 && !regions.empty(); ++i) {
    const std::size_t r = static_cast<std::size_t>(i) % regions.size();
    Color32 c = kPalette[static_cast<std::size_t>(i) % std::size(kPalette)];
    if (c == current[r]) c = kPalette[(static_cast<std::size_t>(i) + 1) % std::size(kPalette)];
    steps.push_back({{regions[r].x + 0.5f, regions[r].y + 0.25f}, c, current[r]});
    current[r] = c;
  }
  return steps;
}

void BM_AlbumReplayFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::test::TestWorld world;
  world.WriteContent("scenes/Colouring.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "FloodFill", "components": [{"type": "Tintwell.FloodFill"}]}]})");
  world.LoadScene("Colouring");
  world.Step();
  Tintwell::FloodFill* fill = Tintwell::FloodFill::Instance();
  for (const Color32& c : kPalette) fill->allowedColors.push_back(c);

  const std::filesystem::path folder = std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content/picture/colouring/A1";
  std::vector<Drawing> drawings;
  engine::SvgRasterOptions crisp;
  crisp.antialias = false;
  for (const char* name : {"01_cat", "02_dog", "03_bunny", "04_elephant", "05_lion", "06_duck", "07_fish", "08_turtle"}) {
    Drawing d;
    if (!engine::RasterizeSvgFile(folder / (std::string(name) + ".svg"), 1024, 1024, crisp, d.fresh)) {
      state.SkipWithError("a drawing did not rasterise");
      return;
    }
    d.working = std::make_shared<engine::Texture>(d.fresh);
    d.history = MakeHistory(d.fresh);
    drawings.push_back(std::move(d));
  }
  std::int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Opening the album: fresh working copies, then the replay requests (one frame before).
    for (Drawing& d : drawings) {
      d.working->SetPixels(d.fresh.rgba);
      for (const Drawing::Step& s : d.history) fill->Fill(d.working, s.seed, s.newColor, s.oldColor, false, false);
      runs += static_cast<std::int64_t>(d.history.size());
    }
    state.ResumeTiming();
    world.Step();  // the frame in which the 400 runs happen
  }
  state.counters["runsPerFrame"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AlbumReplayFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
