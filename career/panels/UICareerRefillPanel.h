#pragma once
// The career lives refill: a refill of the lives bought with in-game
// currency, or infinite matches (timed or endless) from the store. After a
// purchase it waits for the server's new career status, then closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UICareerRefillPanel : public UIDynamic::UIDynamicPanel {
 public:
  struct Hooks {
    FK_HOOKS_OF("UICareerRefillPanel::Hooks", Quillon::Core::Area::kCareer);
    // Starts a store purchase of a product; the store's flow grants it later.
    FK_HOOK(purchaseStoreProduct, void(const std::string& productId));
  };
  static Hooks& hooks();

  static inline const std::string InfiniteMatchesProductId = "endlessmatch";
  static inline const std::string EndlessMatchesProductId = "endlessmatch_nc";
  // Seconds a purchase waits for the server's career status before the panel gives up waiting.
  static inline float statusWaitTimeout = 15.0f;

  bool CanShowVideoAds = false;
  engine::Ref<engine::ui::Text> tfTitle, tfRefillTitle, tfRefillTitleSingle, tfRefillCost, tfRefillCostSingle,
      tfInfiniteMatchesTitle, tfInfiniteMatchesDescr, tfInfiniteMatchesCost;
  engine::Ref<engine::GameObject> refillSingleGo, refillGo, infiniteMatchesGo, refillCostCashIco, refillCostGoldIco;
  engine::Ref<engine::ui::Button> btRefillSingle, btRefill, btInfiniteMatches;
  engine::Ref<engine::ui::Image> numOfBottles;
  std::shared_ptr<engine::Sprite> bottlesX3, bottlesX4;
  // A purchase is waiting for its status.
  bool waitingStatus = false;

  // The product the infinite-matches offer sells now.
  static const std::string& OfferedInfiniteProduct();

  void Show() override;
  void Hide(bool animate) override;
  void Update() override;
  void Signal_OnRefillRelease();
  void Signal_OnInfiniteMatchesRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void ManageBackButton() override { Signal_OnCloseRelease(); }
  void OnRefillProductPurchased();
  void OnInfiniteMatchesProductPurchased();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine WaitForStatus(engine::Ref<UICareerRefillPanel> self, bool collectSound);
  engine::RoutineHandle wait_;
};
