// Playing an effect by name from a pool of 16 sources, against a bare lookup
// of the same name in the manager's clip map. Each played source is stopped
// again so the pool never fills. "allocs/call" counts heap allocations made
// inside the measured calls (the aim is none). The engine's record of plays
// copies the clip's name, so a name longer than the string's inline buffer
// ("menu_button_collect") costs that record one allocation; "click" does not.

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "core/TimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Counting replacement of the global allocator; malloc and free pair up here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

GameAudioManager* MakeManager() {
  TimeManager::Instance();
  engine::GameObject* go = engine::GameObject::Create("Audio");
  go->SetActive(false);
  auto* audio = go->AddComponent<GameAudioManager>();
  audio->AUDIO_SOURCES = 16;
  for (const char* name : {"click", "menu_panel", "menu_button_collect", "kick", "goal_sound", "swish", "oooh",
                           "uuuh", "menu_money_in", "menu_money_out", "single_whistle", "final_whistle"}) {
    audio->GenericAudioClips.push_back(engine::AudioClip::WithLength(name, 0.5f));
  }
  go->SetActive(true);
  return audio;
}

void Count(benchmark::State& state, long allocations) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

const std::string& NameFor(benchmark::State& state) {
  static const std::string names[] = {"click", "menu_button_collect"};
  state.SetLabel(names[state.range(0)]);
  return names[state.range(0)];
}

void BM_PlaySoundKnownName(benchmark::State& state) {
  EngineHarness harness;
  GameAudioManager* audio = MakeManager();
  harness.Step();
  audio->EnableSounds();
  const std::string& name = NameFor(state);
  int64_t n = 0;
  gAllocations = 0;
  for (auto _ : state) {
    gCounting = true;
    engine::AudioSource* source = audio->PlaySound(name, false);
    gCounting = false;
    benchmark::DoNotOptimize(source);
    source->Stop();
    // The engine keeps a record of every play for tests; keep it short.
    if ((++n & 1023) == 0) engine::AudioListener::ClearPlayed();
  }
  Count(state, gAllocations.load());
}
BENCHMARK(BM_PlaySoundKnownName)->Arg(0)->Arg(1);

void BM_ClipLookupSameMap(benchmark::State& state) {
  EngineHarness harness;
  GameAudioManager* audio = MakeManager();
  harness.Step();
  const std::string& name = NameFor(state);
  gAllocations = 0;
  for (auto _ : state) {
    gCounting = true;
    auto clip = audio->GetSoundClip(name);
    gCounting = false;
    benchmark::DoNotOptimize(clip);
  }
  Count(state, gAllocations.load());
}
BENCHMARK(BM_ClipLookupSameMap)->Arg(0)->Arg(1);

}  // namespace
