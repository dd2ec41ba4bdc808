#pragma once
// One item card of the daily-deal panel. It holds a view of each kind and
// shows the one that fits the product; after a purchase it reveals what the
// player actually received in place of a random placeholder.

#include <cstdint>
#include <memory>
#include <string>

#include "config/records/FakeProductData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "economy/DailyDealsManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"

class UIBallItem;
class UISkillItem;
class UIDailyItemRandom;
class UIDailyItemCustomization;
class UIDailyItemCurrencies;
class UIDailyItemBag;
class UIDailyDealDescriptionPanel;
namespace engine {
class Animation;
}
namespace engine::ui {
class Text;
}

class UIDailyItemDescriptionContainer : public engine::MonoBehaviour,
                                        public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  enum class card_type : int32_t { none = 0, ball = 1, skill = 2, randomItem = 3, customizationItem = 4, currency = 5, bag = 6 };

  // ---- scene data ----
  // The balls page's ball card and the stats page's stat card: a bought card counts its bar up.
  engine::Ref<UIBallItem> ballCard;
  engine::Ref<UISkillItem> skillCard;
  engine::Ref<UIDailyItemRandom> randomItemCard;
  engine::Ref<UIDailyItemCustomization> customizeItemCard;
  engine::Ref<UIDailyItemCurrencies> currencyItemCard;
  engine::Ref<UIDailyItemBag> bagItemCard;
  engine::Ref<engine::GameObject> cardCountGO;
  engine::Ref<engine::ui::Text> tfCardCount;
  // Seconds from a reveal's start to its peak (the reveal clips' timing).
  // The card's clips: "DailyItemRandom@Idle" and the two reveals, whose peak calls OnRevealAnimationPeak.
  engine::Ref<engine::Animation> anim;
  // The reveal's peak when the card has no reveal clip to call it.
  float revealPeakSeconds = 0.5f;

  // ---- state ----
  card_type currentType = card_type::none;
  std::string ballName;
  int32_t cachedProductId = 0;
  DailyDeals::OfferItemData cachedOfferItemData;
  bool isSetupAfterAnim = false;
  bool switched = false;
  bool animating = false;
  bool alreadyAnimated = false;
  bool bought = false;
  engine::Vector2 mySize;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  // A ball or customisation item is set up again once a bundle may have brought its art.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;

  // False when the card cannot show the product (the panel then closes).
  bool SetupById(int32_t productId, const DailyDeals::OfferItemData& item);
  bool UpdateAndAnimate(int32_t productId, const DailyDeals::OfferItemData& item, bool animate);
  bool IsRandomCard(FakeProductData* placeholder) const;
  std::string GetCustomTitle() const;
  void OnRevealAnimationPeak();
  const engine::MessageTable& Messages() const override;
  void SetBought(bool value);
  card_type GetCurrentType() const { return currentType; }
  void SetDescriptionPanelRef(UIDailyDealDescriptionPanel* panel);
  engine::Vector2 GetSize() const { return mySize; }
  // The text of a reveal's line, for a placeholder and the product received.
  static std::string FoundLine(const FakeProductData& placeholder, int32_t receivedId);

 private:
  bool HandleBall(const DailyDeals::OfferItemData& item, bool animate);
  bool HandleSkill(const DailyDeals::OfferItemData& item, bool animate);
  bool HandleRandomItem(const DailyDeals::OfferItemData& item, bool animate);
  bool HandleCustomizationItem(const DailyDeals::OfferItemData& item, bool animate);
  bool HandleCurrencyItem(const DailyDeals::OfferItemData& item, bool animate);
  bool HandleBagItem(const DailyDeals::OfferItemData& item);
  void ShowOnly(card_type type);
  bool AwaitsConfirmation() const;
  engine::Routine RevealAfter(float seconds);
  // Plays the clip when the card has it; false when it has none.
  bool PlayClip(const char* clip);

  engine::Ref<UIDailyDealDescriptionPanel> descriptionPanelRef_;
};
