/*
 * Derives one prize view per kind from UISeasonItemBase, so a pool or a row can hold a base
 * pointer and let the virtual Setup draw the kind at hand. Bag, sticker and generic prizes use the
 * base as it is, currency adds quantity labels that the lucky shot inherits, and equipment, badges
 * and balls add a tag, rays or a loading object. Badges and balls also override SetupIconSprite
 * and OnDisableStep, since their loading has to be tied to the time the view is shown.
 */
#pragma once
// The prize view of each kind: what a kind adds to the common view (rays,
// exclusive tag, quantity labels, a badge's late sprite).

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "events/BadgesManager.h"
#include "seasonpass/UISeasonItemBase.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
class BadgeBundleData;
class UISeasonItemExclusiveText;
class UISeasonItemRays;

// These three add no members. As separate types they let a view template carry its own component
// class, while a lookup of UISeasonItemBase still finds it.
class UISeasonItemBag : public UISeasonItemBase {};
class UISeasonItemSticker : public UISeasonItemBase {};
class UISeasonItemGeneric : public UISeasonItemBase {};

class UISeasonItemCurrency : public UISeasonItemBase {
 public:
  engine::Ref<engine::ui::Text> tfQuantity, tfQuantityTwoItems;
  void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
             bool thereIsPremiumLabel, const std::string& localizationId) override;
  void Fields(engine::FieldVisitor& visitor) override;
};

// Adds no fields, so it inherits the currency view's Fields and replaces Setup alone.
class UISeasonItemLuckyShot : public UISeasonItemCurrency {
 public:
  void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
             bool thereIsPremiumLabel, const std::string& localizationId) override;
};

class UISeasonItemEquip : public UISeasonItemBase {
 public:
  std::string exclusiveTextTemplate;
  // An equip view has a rect for the rays but holds no UISeasonItemRays instance, unlike the badge
  // and ball views.
  engine::Ref<engine::ui::RectTransform> exclusiveTextRect, raysRect;
  engine::Ref<UISeasonItemExclusiveText> exclusiveTextInstance;
  void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
             bool thereIsPremiumLabel, const std::string& localizationId) override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreate() override;
};

// A badge not in memory yet shows the loading indicator until the badge
// manager brings it; the view holds the badge while it shows it.
class UISeasonItemBadge : public UISeasonItemBase, public BadgesManager::IBadgeBundleListener {
 public:
  std::string raysTemplate;
  engine::Ref<engine::GameObject> loadinGO;
  engine::Ref<UISeasonItemRays> raysInstance;
  int32_t ID = -1;
  void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
             bool thereIsPremiumLabel, const std::string& localizationId) override;
  bool SetupIconSprite(std::shared_ptr<engine::Sprite> sprite) override;
  // Takes the bundle by reference, without a share in its ownership. The overload below is the
  // listener callback, whose shared pointer can keep the bundle alive.
  void OnBadgeLoaded(const BadgeBundleData& bundleData);
  void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreate() override;
  void OnDisableStep() override;

 private:
  // The view itself is the listener, so a registration must not outlive it, nor follow a reused
  // view to its next prize.
  void StopListening();
  int32_t listeningTo_ = -1;
};

class UISeasonItemBall : public UISeasonItemBase {
 public:
  std::string exclusiveTextTemplate, raysTemplate;
  engine::Ref<engine::ui::RectTransform> exclusiveTextRect;
  engine::Ref<engine::GameObject> loadinGO;
  engine::Ref<UISeasonItemExclusiveText> exclusiveTextInstance;
  engine::Ref<UISeasonItemRays> raysInstance;
  void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
             bool thereIsPremiumLabel, const std::string& localizationId) override;
  bool SetupIconSprite(std::shared_ptr<engine::Sprite> sprite) override;
  void UnsubscribeDownloadListener();
  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

 protected:
  void OnCreate() override;
  void OnDisableStep() override;
};
