#pragma once
// The ball cosmetics (trails and goal effects): their catalogue from the
// configuration, what the player and the current opponent have equipped, the
// player's previous choice per type, and the ball models and trails shown on
// the scene's balls (BallAssetReferences). A goal effect needs no showing: the
// match's ball effects read the equipped one when a match starts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"
#include "engine/Event.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"

namespace engine {
class FieldVisitor;
}
class ConfigurationManager;
class CustomizationBotConfiguration;
class BallAssetReferences;
class BallCustomizationModelSO;
class BallJsonData;
namespace engine {
class GameObject;
}
namespace Rerora::Ball {
class BallGraphics;
}

class BallsCustomizationDataManager : public Manager<BallsCustomizationDataManager>,
                                      public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  static constexpr int32_t DEFAULT_TRAIL_ID = 30000;
  static constexpr int32_t DEFAULT_GOAL_EFFECT_ID = 30034;
  static constexpr const char* SHEET_CONFIGURATION = "ballCustomizationItemList";

  enum class BallCustomizationItemType : int32_t { Trail = 0, GoalEffect = 1 };
  enum class GoalEffectOverrideType : int32_t { AlwaysFinalGoal = 0, AlwaysStandardGoal = 1, NoOverride = 2 };

  // One row of the cosmetic sheet; handed out as copies.
  struct BallCustomizationData {
    int32_t id = -1;
    std::string tag;
    BallCustomizationItemType type = BallCustomizationItemType::Trail;
    int32_t defaultItemId = 0;
    bool foundInBags = false;
    CustomizationItemRarity rarity = CustomizationItemRarity::common;
    bool isDefault = false;
    float botEquipChanceMultiplier = 1;
    std::optional<std::string> package;
    std::optional<std::string> associationTags;
    int32_t minTier = 1;
    std::string nameId = "trail_standard";
    std::shared_ptr<BallCustomizationItemModelSO> ballCustomizationItemModelSO;
  };

  // Told when a cosmetic asset arrives (the cosmetic cells).
  class IBallCustomizationItemSOListener {
   public:
    virtual ~IBallCustomizationItemSOListener() = default;
    virtual void OnBallCustomizationItemSOLoaded(const std::optional<std::string>& package,
                                                 const BallCustomizationData& data) = 0;
  };

  // ---- scene data ----
  // The cosmetic assets that come with the game, as resource paths.
  std::vector<std::string> AllBallCustomizationItemModels;
  GoalEffectOverrideType goalEffectOverrideType = GoalEffectOverrideType::NoOverride;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

  // ---- catalogue ----
  void OnConfigFileReady();
  void ParseBallCustomizationItemsList(const ConfigurationManager& config);
  BallCustomizationData GetBallCustomizationItemById(int32_t id) const;
  BallCustomizationItemType GetCustomizationItemTypeById(int32_t id) const;
  bool IsIdInItemList(int32_t id) const { return Find(id) != nullptr; }
  std::vector<int32_t> GetAllIdsOfType(BallCustomizationItemType ofType) const;
  std::vector<BallCustomizationData> GetAllBallCustomizations() const;
  std::vector<int32_t> GetAllBallCustomizationsIds() const;
  // A cosmetic asset from a bundle or the game's own list: the first record of its tag takes it.
  void AddBallCustomizationItemModel(std::shared_ptr<BallCustomizationItemModelSO> model);
  void RegisterListener(IBallCustomizationItemSOListener* newListener);
  void DeregisterListener(IBallCustomizationItemSOListener* newListener);
  // Registers with the item bundle manager (the catalogue manager calls it).
  void RegisterListener();
  // A bundle arrived: pending balls ask for their models again.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  // Asks for a cosmetic's art package (the cells of a loading item).
  void RequestBundle(const std::string& package);
  // Lets go of the cosmetic bundles nobody wears.
  void UnloadUnusedBundle();

  // ---- the player's cosmetics ----
  // False for an id outside the catalogue (the ball id heading the ball slot).
  bool EquipCustomizationItem(int32_t id);
  void EquipDefaultItem(BallCustomizationItemType ofType);
  void EquipPreviousCustomizationItem(BallCustomizationItemType ofType);
  // Equips the type's default when nothing of it is; -1 when the id is no catalogue cosmetic.
  int32_t GetEquippedCustomizationItem(BallCustomizationItemType ofType);
  bool GetEquipedTypeExists(BallCustomizationItemType ofType) const;
  bool IsEquipped(int32_t itemId) const;
  // The asset of the equipped cosmetic, else its stand-in record's.
  std::shared_ptr<BallCustomizationItemModelSO> GetSOOfEquippedCustomizationItem(BallCustomizationItemType ofType);
  // The player's cosmetic ids as the ball slot stores them after the ball id.
  std::string GetPlayerEquippedItemsCsv() const;
  // The cosmetic ids of the ball slot; a type left empty gets its default.
  void OnServerDataReceived(const std::vector<int32_t>& equippedItems);
  // The server reset the ball: back to the default trail and goal effect.
  void OnBallTweakReceived();

  // ---- the opponent's cosmetics ----
  bool EquipOpponentCustomizationItem(int32_t id);
  std::shared_ptr<BallCustomizationItemModelSO> GetSOOfEquippedOpponentCustomizationItem(
      BallCustomizationItemType ofType) const;
  // A missing trail becomes the default one; a missing goal effect stays missing.
  void OnServerDataOpponentReceived(const std::vector<int32_t>& equippedItems);
  bool AreAllOpponentItemsLoaded() const;
  std::optional<int32_t> GetEquippedOpponentCustomizationItemId(BallCustomizationItemType ofType) const;
  void UnequipAllOpponentItem();
  bool IsPackageUsed(const std::string& package) const;
  // The bundles of the cosmetics, for the download priorities: those the
  // player has on (foreground), then those the player owns (background).
  std::pair<std::vector<std::string>, std::vector<std::string>> GetBundlesPriorities() const;
  // A bot's trail id as decimal text, drawn by the configuration's rarity shares.
  std::string ChooseCustomizationItemForBot(int32_t botLevel, const CustomizationBotConfiguration& botConfig,
                                            int32_t skillLevel) const;

  // Shows the ball on the player's balls and writes its numbers into the
  // shot; the asked id is kept even when a fallback record stands in. False
  // when the ball's own model is not there yet (it is then pending).
  bool EquipPlayerBall(int32_t ballId);
  int32_t GetPlayerEquippedBall() const { return equippedPlayerBall; }
  // The same on the opponent's balls, without the shot numbers.
  bool EquipOpponentBall(int32_t ballId);
  engine::GameObject* GetPlayerBall() const;
  engine::GameObject* GetOpponentBall() const;
  static void UpdateBallGfx(const std::shared_ptr<BallCustomizationModelSO>& ballcustomizationmodel,
                            const std::vector<engine::Ref<Rerora::Ball::BallGraphics>>& allBallsToUpdate);
  // Finds the scene's references when none are held.
  void FillReferenceIfNull();

  bool listenerRegistered = false;
  int32_t equippedPlayerBall = -1;
  int32_t equippedOpponentBall = -1;
  // Balls whose own model is being downloaded; shown again at each bundle arrival.
  std::optional<int32_t> pendingPlayerBall, pendingOpponentBall;
  engine::Ref<BallAssetReferences> ballAssetReferences;
  // The catalogue, in row order.
  std::vector<BallCustomizationData> ballCustomizationItemsById;

 private:
  using TypeMap = std::vector<std::pair<BallCustomizationItemType, int32_t>>;
  const BallCustomizationData* Find(int32_t id) const;
  static const int32_t* Lookup(const TypeMap& map, BallCustomizationItemType type);
  static void Set(TypeMap& map, BallCustomizationItemType type, int32_t id);
  std::shared_ptr<BallCustomizationItemModelSO> AssetOrStandIn(int32_t id) const;
  void SetupTrails(bool opponent);
  void ShowEquippedOnNewBalls();
  void ShowBallModel(int32_t ballId, bool opponent);
  bool ShowModelOrWait(const BallJsonData& data, bool opponent);

  engine::EventToken sceneLoadedToken_ = 0;

  TypeMap equippedCustomizationItemByType, prevEquippedCustomizationItemByType, equippedOpponentCustomizationItemByType;
  std::vector<IBallCustomizationItemSOListener*> allListener;
  // Assets that arrived before the catalogue; each record takes its own when it is read.
  std::vector<std::shared_ptr<BallCustomizationItemModelSO>> knownModels;
};
