#pragma once
// The emotes each player shows next. So far only the victory emotes the
// reward sequence plays and the default one kept as data; choosing and
// equipping emotes comes with the emotes area.

#include <array>
#include <cstdint>
#include <memory>

class EmoteScriptableVictory;

class EmoteSystem {
 public:
  enum class EmotePlayer : int32_t { Local = 0, Opponent = 1 };
  enum class EmoteType : int32_t { Victory = 1 };

  static constexpr const char* kDefaultVictoryEmote = "emotes/DefaultVictory";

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

 private:
  std::shared_ptr<EmoteScriptableVictory> defaultVictory_;
  std::array<std::shared_ptr<EmoteScriptableVictory>, 2> nextVictory_{};
};
