#pragma once
// The running POM promotion as a section of the shop: the bundle's header
// with the countdown, one card per product, and below them the final prize
// with its claim button, or the owned mark once it is claimed. It exists only
// while a POM promotion runs and its bundle view is held for the shop.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class CountdownShower;
class POMBundleContainer;
class UIPOMItem;
class UIShopScrollerPage;

class UIPOMSection : public UIScrollableArea {
 public:
  static constexpr const char* kSectionName = "Pom";
  static constexpr float kUnlockSoundDelay = 1.4f;

  struct Hooks {
    FK_HOOKS_OF("UIPOMSection::Hooks", Quillon::Core::Area::kShop);
    // The footer's shop button is set up again after a purchase.
    FK_HOOK(refreshFooterShopButton, void());
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> headerTransform, contentTransform, prizeContainerTransform,
      childContainerTransform;
  engine::Ref<engine::ui::Image> divider1, divider2;
  // The card, kept inactive in the section.
  engine::Ref<engine::GameObject> pomItemTemplate;
  engine::Ref<engine::ui::Text> redeemText, tfCongratulations, tfAllCollected;
  engine::Ref<engine::GameObject> redeemGO, ownedFlagObj;
  engine::Ref<engine::Animator> ContentAnimator;

  // ---- state ----
  engine::Ref<engine::GameObject> headerBackground, contentBackground;
  std::vector<engine::Ref<UIPOMItem>> allPOMItems;
  engine::Vector2 elementSize{0, 0};
  engine::Vector2 spacing{10, 10};
  int32_t numberOfPromo = 0;
  engine::Ref<POMBundleContainer> pomBundleDataTemplate;
  engine::Ref<CountdownShower> countDown;
  bool sectionIsVisible = false;
  int32_t itemsToWaitFor = 0;

  bool ShouldExist() override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnRefreshData(const std::any& data) override;
  void OnHide() override;
  void OnDestroy() override;
  void OnScroll(float /*from*/, float /*to*/) override {}

  void Signal_OnRedeemButtonClick();
  void Signal_OnPurchaseButtonRelease(int32_t /*index*/) {}
  void OnPurchaseFinished();
  void OnAcquisitionShown();
  void OnPromoDeactivated();
  void PomItemInstance_OnAnimationEnded(UIPOMItem* item);
  void SetupRedeemButton(bool completeAnimation);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  UIShopScrollerPage* ShopPage() const;
  void SetOwnHeight(float height);
  engine::Routine PlayLater(const char* sound, float seconds);

  engine::EventToken deactivatedToken_ = 0;
  std::vector<engine::EventToken> itemTokens_;
};
