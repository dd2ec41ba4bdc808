// Friends' pictures as the social network's implementation keeps them: 128 by
// 128 pixels, decoded one at a time, in a least-recently-used cache capped at
// 100 (its default). Measured: adding to a full cache (each add evicts the
// oldest and frees its picture), adding an id already held (it moves to the
// recent end), and turning a downloaded picture into a sprite.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/Texture.h"
#include "services/facebook/FacebookUtils.h"
#include "testing/EngineFixture.h"

namespace {

using Vel_Facebook::Utils::FacebookUtil;
using Vel_Facebook::Utils::SpritesCache;

constexpr int32_t kCap = 100;
constexpr int32_t kSide = 128;

std::shared_ptr<engine::Sprite> Picture() {
  return FacebookUtil::CreateSpriteFromTexture(std::make_shared<engine::Texture2D>(kSide, kSide));
}

std::vector<std::string> Ids(int32_t count) {
  std::vector<std::string> ids;
  for (int32_t i = 0; i < count; ++i) ids.push_back(std::to_string(100000 + i));
  return ids;
}

void BM_SpritesCacheAddToAFullCache(benchmark::State& state) {
  EngineHarness harness;
  SpritesCache cache(kCap);
  const std::vector<std::string> ids = Ids(4 * kCap);
  const auto sprite = Picture();
  size_t next = 0;
  for (; next < static_cast<size_t>(kCap); ++next) cache.Add(ids[next], sprite);
  for (auto _ : state) {
    cache.Add(ids[next % ids.size()], sprite);
    ++next;
  }
}
BENCHMARK(BM_SpritesCacheAddToAFullCache);

void BM_SpritesCacheAddAnIdAlreadyHeld(benchmark::State& state) {
  EngineHarness harness;
  SpritesCache cache(kCap);
  const std::vector<std::string> ids = Ids(kCap);
  const auto sprite = Picture();
  for (const std::string& id : ids) cache.Add(id, sprite);
  size_t next = 0;
  for (auto _ : state) cache.Add(ids[(next++) % ids.size()], sprite);
}
BENCHMARK(BM_SpritesCacheAddAnIdAlreadyHeld);

void BM_DownloadedPictureToSprite(benchmark::State& state) {
  EngineHarness harness;
  const std::vector<uint8_t> png = engine::Texture2D(kSide, kSide).EncodeToPNG();
  for (auto _ : state) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->LoadImage(png);
    benchmark::DoNotOptimize(FacebookUtil::CreateSpriteFromTexture(texture));
  }
}
BENCHMARK(BM_DownloadedPictureToSprite);

}  // namespace
