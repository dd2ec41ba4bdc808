// The box blur on the processor: its cost must not grow with the radius.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "presentation/effects/LinearBlur.h"
#include "testing/EngineFixture.h"

namespace {

void BM_LinearBlur512(benchmark::State& state) {
  EngineHarness harness;
  const int32_t side = 512;
  auto source = std::make_shared<engine::Texture2D>(side, side, engine::TextureFormat::RGB24, false);
  std::vector<engine::Color32> pixels(static_cast<size_t>(side * side));
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = engine::Color32(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 31), 255);
  }
  source->SetPixels32(pixels);
  source->Apply();
  const auto radius = static_cast<int32_t>(state.range(0));
  LinearBlur blur;
  for (auto _ : state) {
    benchmark::DoNotOptimize(blur.Blur(source, radius, 2));
  }
  // Megapixels blurred per second of wall time (2 iterations each).
  state.counters["MPix"] =
      benchmark::Counter(static_cast<double>(side) * side / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LinearBlur512)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
