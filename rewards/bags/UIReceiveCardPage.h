#pragma once
// The base of every page on which prizes arrive as reward cards (EquipToken):
// it keeps the cards and the received contents, fills one card for one
// entry, asks for the art the contents need, turns the next card when a tap
// lands outside every card, keeps the equipment changes made on shown item
// cards (sent to the server once), runs the watch-ad card and posts the
// game events of an opened bag. Everything visible lives in the derived
// page's scene data and in the cards.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "config/records/BagsProduct.h"
#include "config/records/CostData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
struct RaycastHit;
}  // namespace engine
class BallObj;
class CustomizationItemData;
class EquipToken;

class UIReceiveCardPage : public engine::MonoBehaviour {
 public:
  enum class TokenSpawnSetups : int32_t { Invalid = -1, _2Tokens = 2, _3Tokens = 3, _4Tokens = 4 };

  // What the cards need of the equipment and the adverts; bound by the root.
  struct Hooks {
    FK_HOOKS_OF("UIReceiveCardPage::Hooks", Quillon::Core::Area::kPrizes);
    // The best active slot for an item's characters; negative: none takes it.
    FK_HOOK(bestFitSlot, int32_t(int32_t availableForCharacters));
    FK_HOOK(isEquipped, bool(int32_t slot, int32_t itemId));
    FK_HOOK(isEquippable, bool(int32_t slot, int32_t itemId));
    FK_HOOK(equip, bool(int32_t slot, int32_t itemId));
    FK_HOOK(unequip, void(int32_t slot, int32_t itemId));
    FK_HOOK(saveTmpState, void(int32_t slot));
    FK_HOOK(restoreTmpState, void(int32_t slot));
    FK_HOOK(equippedItems, std::vector<int32_t>(int32_t slot));
    FK_HOOK(slotActiveForPlayer, bool(int32_t slot));
    FK_HOOK(blockedByOfficialKit, bool(int32_t slot, int32_t itemId));
    FK_HOOK(sendPlayerDataToServer, void());
    FK_HOOK(sendEquippedItems, void());
    // The rewarded video of a placement; false when adverts are off.
    FK_HOOK(requestVideoAds, bool(const std::string& placement));
    FK_HOOK(preloadAd, void(const std::string& placement));
    // The bag page's or the piggy page's back button: the page it leads to is
    // not where the player chose to go.
    FK_HOOK(backPressed, void());
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  // The card template's name under data/templates.
  std::string equipTokenTemplate = "ui/rewards/EquipToken";

  // ---- state ----
  int32_t currentSpawnSetup = static_cast<int32_t>(TokenSpawnSetups::Invalid);
  std::vector<engine::Ref<EquipToken>> tokens;
  // Per equipment slot, the (item id, equip) changes made on shown cards, in tap order.
  std::map<int32_t, std::vector<std::pair<int32_t, bool>>> slotChanges;
  std::vector<std::string> requiredPackageNames;
  std::vector<std::string> requiredEmotesPackageNames;
  bool equippedItemsUpdated = false;
  std::vector<BagsProduct> receivedProductItem;
  bool receivedEventTicket = false;
  bool tokenWithVideoAdsClicked = false;
  engine::Ref<EquipToken> tokenWithVideoAds;
  int32_t equipTokensCount = 0;

  // ---- the derived page's slots ----
  virtual void TapCards() = 0;
  virtual void OnEquipTokenShown(EquipToken* equipToken) = 0;
  virtual void CheckTapOutsideCards();

  // ---- cards ----
  std::vector<EquipToken*> EquipTokens() const;
  EquipToken* SpawnEquipToken(engine::Vector3 position);
  // Fills the card for one entry; null for an entry that makes no card.
  EquipToken* SetupToken(EquipToken* token, const BagsProduct& product, int32_t productIndex,
                         std::vector<int32_t>& itemsThatMustWaitForBundles, const std::vector<int32_t>* onlyFor);
  // Asks for the art the entries need; returns how many make no card.
  int32_t HandleAssetBundleRequests(const std::vector<BagsProduct>& receivedList);
  bool CanTurnNextCard(const engine::RaycastHit* hit) const;
  bool IsBagCardOpen() const;
  void UpdateTokens(int32_t itemId);
  void UpdateTokensForUpgrade(int32_t itemId);

  // ---- equipment ----
  void OnEquipItem(EquipToken* equipToken);
  void ApplyEquipmentsChanges(int32_t slot);
  void UpdateEquippedItems();

  // ---- the watch-ad card ----
  void RequestCardVideo();
  void OnVideoAdResponseSuccess(const BagsProduct& product);
  void OnVideoAdResponseFail();

  // ---- game events ----
  void SendOpenBagAchievementEvent(int32_t bagCategory);
  void SendOpenBagAchievementEventOpenBag(int32_t bagCategory);
  static void SendBallCollectedAchievementEvent(const BallObj* ball);

  // ---- what the cards ask ----
  static bool ActivePageIsCupReward();
  static void ReportCanTapCards();
  static bool ItemWorn(const CustomizationItemData* item);
  static bool ItemEquippable(const CustomizationItemData* item);

  void OnPlayerDataReceived();
  void OnShopPopupAppearing();
  virtual void OnShopPopupRemoved();
  // A card's purchase on this page: the bar counts that currency down to the new balance.
  void EnableCurrencyBar(CostData::CurrencyType costType);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  // Destroys every card.
  void DestroyTokens();
  // Where new cards are made, and the camera that sees them.
  virtual engine::GameObject* CardParent() { return gameObject(); }
  virtual engine::Camera* CardCamera() const;
  static bool AllCustomizationBundlesInMemory(const std::vector<std::string>& packages);
  static bool AllEmoteBundlesInMemory(const std::vector<std::string>& packages);
  // The cards' bundles are in memory, or they were waited for since
  // `waitingSince` (unscaled clock) for bundleWaitSeconds: the cards then
  // show without them rather than hold the page.
  static bool CardBundlesWaitOver(const std::vector<std::string>& packages, double waitingSince);
  // Waits, in steps of 0.1 s, for the cards' item bundles and then their
  // emote bundles, both within one bundleWaitSeconds from now: a card filled
  // again before its emote is in memory turns without it.
  engine::Routine WaitForCardBundles();
  // Once that wait is over, a filled card still without its model turns all
  // the same: otherwise it could never be turned and the page never let go.
  void LetCardsTurnWithoutTheirModels();

 public:
  static inline float bundleWaitSeconds = 15.0f;

 private:
  engine::Routine VideoCardRoutine(BagsProduct product);
  bool SetupVideoAdToken(const BagsProduct& product);
};
