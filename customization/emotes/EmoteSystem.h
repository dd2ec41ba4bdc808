#pragma once
// The emotes each player shows next. So far only the victory emotes the
// reward sequence plays and the default one kept as data; choosing and
// equipping emotes comes with the emotes area.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"

class EmoteScriptableVictory;
struct EmoteConfigData;

class EmoteSystem {
 public:
  enum class EmotePlayer : int32_t { Local = 0, Opponent = 1 };
  enum class EmoteType : int32_t { MatchMaking = 0, Victory = 1 };

  static constexpr const char* kDefaultVictoryEmote = "emotes/DefaultVictory";
  static constexpr int32_t kDefaultVictoryEmoteId = 35000;
  static constexpr int32_t kDefaultMatchMakingEmoteId = 35001;

  // The single emote system; reset when the engine is torn down.
  static EmoteSystem& Instance();

  // Loaded from data on first use; null (logged) when the file is missing.
  std::shared_ptr<EmoteScriptableVictory> defaultVictoryEmoteBundle();

  // What each player has equipped; null means the default emote.
  std::array<std::shared_ptr<EmoteScriptableVictory>, 2> equippedVictoryEmotes{};

  // The emote the player shows after the coming match; null when none is set.
  std::shared_ptr<EmoteScriptableVictory> GetNextEmotesToBePlayedBundle(EmotePlayer player, EmoteType type) const;
  void SetNextEmote(EmotePlayer player, std::shared_ptr<EmoteScriptableVictory> emote);
  bool IsDefaultEquipped(EmotePlayer player, EmoteType type) const;
  // The local player's next emotes become the equipped ones.
  void SetPlayerNextEmotes();

  // The id of the type's default emote.
  static int32_t GetDefaultEmote(EmoteType type);
  // The catalogue's emotes in catalogue order; with a type, only that type's.
  std::vector<EmoteConfigData> GetEmotesAsList(std::optional<EmoteType> type) const;
  // The emote catalogue; empty until the emotes area fills it.
  std::vector<EmoteConfigData> emotesCatalogue;

 private:
  std::shared_ptr<EmoteScriptableVictory> defaultVictory_;
  std::array<std::shared_ptr<EmoteScriptableVictory>, 2> nextVictory_{};
};

// One emote of the catalogue as the configuration describes it. Least form:
// the fields the bot looks read.
struct EmoteConfigData {
  int32_t id = 0;
  std::string tag;
  EmoteSystem::EmoteType type = EmoteSystem::EmoteType::MatchMaking;
  bool foundInBags = false;
  CustomizationItemRarity rarity = CustomizationItemRarity::common;
  float botEquipChanceMultiplier = 1.0f;
};
