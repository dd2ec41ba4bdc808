// The profile's strip of cups and season badges put in display order: a
// profile with 200 products against one with 4. Only four items load their
// pictures at first, so the ordering is what grows with the count.

#include <vector>

#include <benchmark/benchmark.h>

#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace {

std::vector<protocol::product_info> Products(int32_t count, int32_t firstId) {
  std::vector<protocol::product_info> out;
  for (int32_t i = 0; i < count; ++i) {
    protocol::product_info p;
    p.set_id(firstId + i);
    p.set_quantity(1 + i % 3);
    out.push_back(p);
  }
  return out;
}

void BM_ProfileStripOrder(benchmark::State& state) {
  EngineHarness harness;
  UIUserDataHeader::hooks().eventOfCup = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
    if (id >= 10000) return std::nullopt;
    return UIUserDataHeader::Known{id, 1000 - id, false};
  };
  UIUserDataHeader::hooks().seasonBadge = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
    return UIUserDataHeader::Known{id, 2000 - id, false};
  };
  const int32_t count = static_cast<int32_t>(state.range(0));
  const auto cups = Products(count - count / 4, 1);
  const auto badges = Products(count / 4, 10000);
  for (auto _ : state) benchmark::DoNotOptimize(UIUserDataHeader::OrderStrip(cups, badges));
}
BENCHMARK(BM_ProfileStripOrder)->Arg(4)->Arg(200);

}  // namespace
