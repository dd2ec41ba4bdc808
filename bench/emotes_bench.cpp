// Starting both matchmaking emotes of a match: the two next ids, their assets
// and their clip lengths, as the matchmaking page reads them for its wait, and
// both sides' composites built from them (without the scene's characters).
//  - the first time: the built-in assets are read from data;
//  - again: the assets and lengths the first time kept.
// The figure that matters is "again" as a share of "first" (aim: a fifth or less).

#include <algorithm>

#include <benchmark/benchmark.h>

#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/Resources.h"
#include "testing/EngineFixture.h"

namespace {

using Player = EmoteSystem::EmotePlayer;
using Type = EmoteSystem::EmoteType;

// Catalogue of both built-ins; a fresh system and resource cache each time it is built.
void Catalogue() {
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes = EmoteSystem();
  emotes.AddEmote({.id = EmoteSystem::DEFAULT_VICTORY_EMOTE, .type = Type::Victory, .isDefault = true},
                  emotes.defaultVictoryEmoteBundle());
  emotes.AddEmote({.id = EmoteSystem::DEFAULT_MM_EMOTE, .type = Type::MatchMaking, .isDefault = true},
                  emotes.defaultMatchMakingEmoteBundle());
}

float StartBoth() {
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.SetPlayerNextEmotes();
  emotes.SetOpponentNextEmotes({});
  float longest = 0;
  for (Player side : {Player::Local, Player::Opponent}) {
    const auto asset = emotes.GetNextEmotesToBePlayedBundle(side, Type::MatchMaking);
    if (asset) longest = std::max(longest, asset->ClipLengthMax());
  }
  size_t events = 0;
  for (Player side : {Player::Local, Player::Opponent}) {
    const bool isPlayer = side == Player::Local;
    const auto composite = EmoteUtils::GetMatchmakingCompositeAnimation(
        emotes.GetNextEmotesToBePlayedBundle(side, Type::MatchMaking), isPlayer, false, 0.0f, false, false,
        longest + 0.2f, {});
    if (composite) events += composite->events.size();
  }
  benchmark::DoNotOptimize(events);
  return longest;
}

void BM_MatchmakingEmotesFirstStart(benchmark::State& state) {
  EngineHarness harness;
  for (auto _ : state) {
    state.PauseTiming();
    // Nothing holds the built-ins now, so the cache lets them go.
    EmoteSystem::Instance() = EmoteSystem();
    engine::Resources::UnloadUnusedAssets();
    harness.Step(1.0 / 60.0);
    state.ResumeTiming();
    Catalogue();
    benchmark::DoNotOptimize(StartBoth());
  }
}
BENCHMARK(BM_MatchmakingEmotesFirstStart);

void BM_MatchmakingEmotesAgain(benchmark::State& state) {
  EngineHarness harness;
  Catalogue();
  StartBoth();
  for (auto _ : state) benchmark::DoNotOptimize(StartBoth());
}
BENCHMARK(BM_MatchmakingEmotesAgain);

}  // namespace
