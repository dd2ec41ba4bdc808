#pragma once
// A ball card of the shop's deals: the ball, its level and card progress
// towards the next level, the price of the next card, and the new, equipped
// and sold-out marks; after a purchase it counts the cards gained up one by one.

#include <cstdint>
#include <string>
#include <vector>

#include "customization/BallById.h"
#include "economy/shop/UIShopPurchaseItem.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
class BallObj;

class UIShopBallItem : public UIShopPurchaseItem {
 public:
  static constexpr float kStepSeconds = 0.42f;
  static constexpr engine::Color kFullBar{106.0f / 255.0f, 232.0f / 255.0f, 96.0f / 255.0f, 1.0f};

  engine::Ref<engine::ui::Text> tfProductName, tfProductPrice, tfNew, tfBallExp, tfLevel, tfSoldOut, equippedText;
  engine::Ref<engine::ui::Image> productCurrencyIcon, ballBackgroundIcon, ballIcon, barExpIcon, expCircle;
  engine::Ref<engine::GameObject> soldOutPanel, equippedGO, statusGO, starParticle, oldGFXExtraGO, newGFXExtraGO;
  engine::Ref<engine::Animator> animator;
  bool isPromoDailyDeal = false;
  std::vector<std::shared_ptr<engine::Sprite>> ballBGs;

  int32_t dealIdx = -1;
  // The ball shown, by id: a new session rebuilds the balls' table.
  BallById ball;
  bool buyable = false;
  bool updateBuyableGfx = false;
  bool iconReady = false;
  bool isNewDeal = false;
  std::string newDealId;
  bool waitingForUpdate = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // A ball card never shows a plain product.
  void Setup(const ProductData& /*purchase*/) override {}
  void AnimateEntrance(float delay) override;
  void GetReadyForAnimation() override {}
  void AssertNoAnimation() override;

  void SetupDeal(int32_t idx, const ProductData& purchase, bool canBuy, int32_t price, const std::string& currency,
                 bool usePrevValue, bool applyBuyableGfx);
  void Setup(const BallObj& shown, bool usePrevValue, bool applyBuyableGfx);
  void UpdateDeal(int32_t idx, const ProductData& purchase, bool canBuy, int32_t price, const std::string& currency);
  void UpdateBuyableGfx(bool canBuy);
  engine::Routine AddExp(const BallObj* obj, int32_t amount, bool usePrevExp);
  // Counts the cards up from the count on show to the ball's own, as a purchase's cards arrive.
  void AnimateExpFromCurrentToActual();
  void SetForNewDeal(const std::string& dealId) {
    newDealId = dealId;
    isNewDeal = true;
  }
  bool IsSameObj(const BallObj* other) const { return other != nullptr && other == ball; }
  void UpdateIcon();
  void UpdateIcon(const BallObj* shown);
  void SetAsExpired() { ShowRibbon("offer_expired"); }
  void SetAsSoldOut() { ShowRibbon("sold_out"); }
  void Idle();
  void AnimateEntranceWithAnimator();
  void AnimateExitWithAnimator();
  void Signal_OnBuyRelease();

  // Shown so far: the count text and the bar's fill.
  float BarFill() const;

 private:
  void Fill(const BallObj* shown, bool forDeal, bool usePrevValue, bool applyBuyableGfx, int32_t price,
            const std::string& currency);
  void SetBar(float fill, engine::Color colour);
  void ShowRibbon(const char* key);
  engine::ui::CanvasGroup* Group();
  bool AtMaxLevel() const;
  static bool AtMaxLevel(const BallObj& shown);
  engine::Routine CountCards(const BallObj* obj, int32_t from, int32_t amount);
  engine::RoutineHandle addExp_{};
  // Cards since the level, as the card shows them.
  int32_t shownCards_ = 0;
};
