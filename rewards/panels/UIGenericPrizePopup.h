#pragma once
// The popup that announces one prize given by product id: the product's own
// view or a single icon, a title, a description and a quantity. On collect it
// hands control back to the feature that opened it, which hides it after the
// wait it is given; a popup opened without that callback closes itself after
// the same wait, so its button is never left dead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class ParticleSystem;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIGenericPrizePopup : public UIDynamic::UIDynamicPopup,
                            public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  // The season-pass badges live with the special events.
  struct Hooks {
    FK_HOOKS_OF("UIGenericPrizePopup::Hooks", Quillon::Core::Area::kEvents);
    // The badge's sprite when loaded, else none; the popup holds the badge until it frees it
    // and hears of its arrival through OnBadgeLoaded.
    FK_HOOK(holdBadgeSprite, std::shared_ptr<engine::Sprite>(UIGenericPrizePopup& popup, int32_t badgeId));
    FK_HOOK(freeBadgeSprite, void(UIGenericPrizePopup& popup, int32_t badgeId));
  };
  static Hooks& hooks();

  // What the popup shows for a product id, first match wins.
  enum class ItemKind {
    nothing,
    ballCards,
    statCards,
    customizationItem,
    ballCustomization,
    emote,
    bag,
    coins,
    cash,
    passBadge,
    premiumLuckyShot,
    tricksTicket,
  };
  static ItemKind KindOf(int32_t id);
  // Icons a currency burst flies for the prize's quantity.
  static int32_t BurstSize(int32_t quantity);
  static constexpr int32_t kMaxBurst = 10;
  // Seconds the opener waits after collect before it hides the popup.
  static float CollectWait(int32_t id);

  // ---- the next showing, filled by the opener ----
  static inline int32_t itemId = 0;
  static inline std::string titleText;
  static inline std::string descText;
  static inline int32_t quantity = 0;
  static inline std::string quantityDescText;
  // Run when the popup's exit has ended.
  static inline std::function<void()> cachedCallback;
  // Run on collect with the wait and the product id.
  static inline std::function<void(float, int32_t)> onCollectReleaseCallback;

  static void FeedData(int32_t id, const std::string& title, const std::string& desc, const std::string& quantityDesc,
                       std::function<void()> callback, std::function<void(float, int32_t)> collectReleaseCallback,
                       int32_t itemQuantity);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDesc, tfQuantity;
  engine::Ref<engine::GameObject> raysGO;
  engine::Ref<engine::ui::Image> singleImg;
  engine::Ref<engine::GameObject> itemGO, skillGO, ballGO, ballCustomizationItemGO, emoteItemGO;
  engine::Ref<engine::ui::Button> collectBt;
  engine::Ref<engine::ParticleSystem> collectFx;

  void Show() override;
  void FillItem();
  void OnCollectRelease();
  void ManageBackButton() override { OnCollectRelease(); }
  void OnExitAnimationEnded() override;
  // A customisation bundle arrived: the item view shows its art's state for it.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  // A season-pass badge's art arrived.
  void OnBadgeLoaded(int32_t badgeId, std::shared_ptr<engine::Sprite> sprite);
  void Awake() override;
  void OnDestroy() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowSingle(const std::string& spriteName);
  engine::Routine HideAfter(float seconds);

  ItemKind shownKind_ = ItemKind::nothing;
  engine::RoutineHandle closing_{};
};
