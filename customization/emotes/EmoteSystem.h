#pragma once
// The emote catalogue ("emotesList"), the equipped emotes (equipment slot 10)
// and the emotes each player shows in the coming match: the matchmaking emote
// while the opponent is shown, the victory emote after the match. Assets of
// emotes with a package load through the emote bundle manager.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/BundleListeners.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class EmoteScriptableBase;
class EmoteScriptableVictory;
class ConfigurationArchive;

namespace engine {
class BundleAsset;
class GameObject;
}  // namespace engine

struct EmoteConfigData;

class EmoteSystem : public Quillon::RYAssetBundles::IBundleRequestor {
 public:
  enum class EmotePlayer : int32_t { Local = 0, Opponent = 1 };
  enum class EmoteType : int32_t { MatchMaking = 0, Victory = 1 };

  static constexpr const char* SHEET_CONFIGURATION = "emotesList";
  static constexpr int32_t DEFAULT_MM_EMOTE = 35001;
  static constexpr int32_t DEFAULT_VICTORY_EMOTE = 35000;
  static constexpr int32_t EMOTES_SLOT_ID = 10;
  static constexpr const char* kDefaultVictoryEmote = "emotes/DefaultVictory";
  static constexpr const char* kDefaultMatchMakingEmote = "emotes/DefaultMatchmaking";
  static constexpr const char* kShadowTemplate = "EmotePreviewShadow";
  static constexpr int32_t kDefaultVictoryEmoteId = DEFAULT_VICTORY_EMOTE;
  static constexpr int32_t kDefaultMatchMakingEmoteId = DEFAULT_MM_EMOTE;

  // Something waiting for the assets of an emote package (cells, previews).
  class IEmoteRequestor {
   public:
    virtual ~IEmoteRequestor() = default;
    virtual void OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& emoteData) = 0;
  };

  // One catalogue row and its loaded asset (null while not loaded).
  class Emote {
   public:
    std::shared_ptr<EmoteConfigData> ConfigData;
    std::shared_ptr<EmoteScriptableBase> bundle;
    std::string ToString() const;
  };

  // The coming match's emote of each type; 0 while none is chosen.
  struct EmotesToPlay {
    std::array<int32_t, 2> nextEmotesToPlay{};
    int32_t GetNextEmote(EmoteType type) const { return nextEmotesToPlay[static_cast<size_t>(type)]; }
    void SetNextEmote(int32_t emoteToPlay, EmoteType type) { nextEmotesToPlay[static_cast<size_t>(type)] = emoteToPlay; }
    std::vector<int32_t> GetNextEmotesAsList() const { return {nextEmotesToPlay[0], nextEmotesToPlay[1]}; }
  };

  // What the emotes reach outside their area; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("EmoteSystem::Hooks", Quillon::Core::Area::kEmotes);
    // The mission event of an equipped emote.
    FK_HOOK(itemEquipped, void(int32_t emoteId, int32_t rarity));
    // Slot 10 rewritten from the equipped set, then the whole equipment sent and saved.
    FK_HOOK(updateEmoteSlot, void());
    FK_HOOK(sendEquipment, void());
    FK_HOOK(showWarningToast, void(const std::string& textId));
  };
  static Hooks& hooks();

  // The single emote system; reset when the engine is torn down.
  static EmoteSystem& Instance();

  // Builds the catalogue at every "OnConfigReady" (at once when it has fired).
  void SubscribeToConfiguration();
  // Rebuilds the catalogue from the configuration's "emotesList".
  void ParseEmotes();
  void ParseEmotesFrom(const ConfigurationArchive& config, int32_t clientVersionId);

  // ---- built-in assets ----
  std::shared_ptr<EmoteScriptableVictory> defaultVictoryEmoteBundle();
  std::shared_ptr<EmoteScriptableBase> defaultMatchMakingEmoteBundle();

  // ---- catalogue ----
  std::optional<EmoteConfigData> GetEmoteConfigData(int32_t emoteId) const;
  std::shared_ptr<Emote> GetEmote(int32_t emoteId) const;
  // The type's value, or -1 for an id that is not in the catalogue.
  int32_t GetEmoteType(int32_t emoteId) const;
  // The catalogue's emotes in catalogue order; with a type, only that type's.
  std::vector<EmoteConfigData> GetEmotesAsList(std::optional<EmoteType> type) const;
  std::shared_ptr<Emote> GetDefaultEmote(EmoteType type) const;
  static int32_t DefaultEmoteId(EmoteType type);
  // Adds (or replaces) one emote; the parse and tests use it.
  void AddEmote(const EmoteConfigData& data, std::shared_ptr<EmoteScriptableBase> bundle = nullptr);
  bool IsEmoteBundleLoaded(int32_t emoteId) const;
  // The loaded asset, or null after starting its package's load.
  std::shared_ptr<EmoteScriptableBase> GetEmoteAssetBundle(int32_t emoteId, IEmoteRequestor* listener);
  // Listeners are held weakly: one whose object went is dropped.
  void RegisterListener(const std::string& bundleName, IEmoteRequestor* listener);
  void DeregisterListener(const std::string& bundleName, IEmoteRequestor* listener);
  int32_t GetNumberOfNewEmotes(std::optional<EmoteType> type) const;

  // ---- equipped set ----
  std::vector<int32_t> GetEquippedEmotes(EmoteType type) const;
  bool IsEquipped(int32_t emoteId) const;
  void EquipEmote(int32_t emoteId);
  void UnequipEmote(int32_t emoteId);
  void ToggleEmote(int32_t emoteId);
  std::string GetAllEquippedEmotesAsCsv() const;
  void SetEquippedEmotes(const std::optional<std::vector<int32_t>>& receivedEquippedEmotes);
  void UnloadUnequippedEmoteAssetBundle();
  const std::vector<int32_t>& EquippedEmotes() const { return equippedEmotes; }

  // ---- the coming match ----
  void SetPlayerNextEmotes();
  std::vector<int32_t> GetNextPlayerEmotesAsList() const { return playerEmotes.GetNextEmotesAsList(); }
  void SetOpponentNextEmotes(const std::vector<int32_t>& opponentEmotesList);
  int32_t GetNextEmotesToBePlayedID(EmotePlayer player, EmoteType type);
  std::shared_ptr<EmoteScriptableBase> GetNextEmotesToBePlayedBundle(EmotePlayer player, EmoteType type);
  // The next victory emote's asset, or null when it is missing or not a victory emote.
  std::shared_ptr<EmoteScriptableVictory> GetNextVictoryEmote(EmotePlayer player);
  // Sets one next emote outright (the matchmaking page's fallback, tests).
  void SetNextEmote(EmotePlayer player, EmoteType type, int32_t emoteId);
  bool IsDefaultEquipped(EmotePlayer player, EmoteType type);
  bool AreOpponentBundleReady() const;

  // ---- preview shadows ----
  std::vector<engine::GameObject*> RequestPreviewShadow(size_t n);
  void HideAllShadows();

  // ---- bundle callbacks ----
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& bundleName) override;
  // One asset of a loaded package: bound to every emote of that package and
  // tag, then told to the package's listeners.
  void BindPackageAsset(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& asset);

 private:
  EmotesToPlay& Side(EmotePlayer player) { return player == EmotePlayer::Local ? playerEmotes : opponentEmotes; }
  void DownloadEmoteBundle(const std::string& packageName);
  bool IsLoaded(const Emote& emote) const;

  std::shared_ptr<EmoteScriptableVictory> defaultVictory_;
  std::shared_ptr<EmoteScriptableBase> defaultMatchMaking_;
  // Catalogue order is the sheet's order.
  std::vector<int32_t> order_;
  std::map<int32_t, std::shared_ptr<Emote>> emotesDict;
  std::vector<int32_t> equippedEmotes;
  EmotesToPlay playerEmotes;
  EmotesToPlay opponentEmotes;
  BundleListeners<IEmoteRequestor> allListeners;
  std::vector<std::string> heldPackages_;
  std::vector<engine::Ref<engine::GameObject>> shadowPreviewObjects;
  bool subscribed_ = false;
};

// One emote of the catalogue as the configuration describes it.
struct EmoteConfigData {
  int32_t id = 0;
  std::string tag{};
  std::string nameId{};
  EmoteSystem::EmoteType type = EmoteSystem::EmoteType::MatchMaking;
  int32_t defaultItemCfg = 0;
  bool foundInBags = false;
  CustomizationItemRarity rarity = CustomizationItemRarity::common;
  float botEquipChanceMultiplier = 1.0f;
  std::string packageName{};
  bool isDefault = false;
  int32_t minLevel = 0;
};
