#pragma once
// One item view of a promotion visual: what the offer's product grants of one
// kind, with its icon, a localized line with the quantity and a developer tag
// that names the item for the developer tools.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "customization/stickers/StickersManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class LocalizedText;

class PromoDynamicItem : public engine::MonoBehaviour, public StickersManager::IStickerRequestor {
 public:
  enum class ContentType : int32_t {
    PremiumBag = 0,
    ChampionBag = 1,
    VipBag = 2,
    SoftCurrency = 3,
    HardCurrency = 4,
    LuckyShot = 5,
    StatCard = 6,
    SpinAndWin = 7,
    Sticker = 8,
    KnockoutCupTicket = 9,
    None = 10,
  };
  // The developer tools' tag values the items use.
  enum class DevTag : int32_t { PromoCoins = 0, PromoCash = 1, PromoBags = 2, PromoItems = 3, PromoProduct = 4 };

  struct Hooks {
    FK_HOOKS_OF("PromoDynamicItem::Hooks", Quillon::Core::Area::kPromotions);
    // Hands the tag and its extra data to the developer tag component; unbound, the tag stays as it was.
    FK_HOOK(setupTag, void(engine::Component& tag, DevTag type, const std::string& extraData));
  };
  static Hooks& hooks();

  static constexpr int32_t kStatCardId = 70001;
  // Coin piles above this many use the large icon; cash from the second bound on.
  static constexpr int32_t kLargeCoinsFrom = 100000;
  static constexpr int32_t kLargeCashFrom = 1000;

  void Setup(int32_t productId, int32_t quantity);
  static ContentType ParseProductId(int32_t productId);
  std::shared_ptr<engine::Sprite> GetItemSprite(ContentType type, int32_t quantity, int32_t id);
  void SetLocalizationId(ContentType type, int32_t quantity);
  void SetupTagComponent(ContentType type, int32_t quantity);
  static DevTag SetTagType(ContentType type);
  static std::string SetTagExtraData(ContentType type, int32_t quantity);
  // The text key of a kind and quantity; empty for kinds that keep their text.
  static std::string LocalizationKey(ContentType type, int32_t quantity);
  void OnStickerReady(const std::string& bundleName) override;

  ContentType Content() const { return content; }
  int32_t Quantity() const { return quantity; }
  int32_t ItemId() const { return itemId; }
  bool Initialized() const { return initialized; }

  void OnEnable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  // Scene data.
  engine::Ref<engine::ui::RectTransform> rect;
  engine::Ref<LocalizedText> text;
  engine::Ref<engine::ui::Image> image;
  engine::Vector2 offset;
  // The developer tag component (developer tools).
  engine::Ref<engine::Component> tagComponent;

 private:
  void StopWaitingForSticker();

  int32_t itemId = 0;
  ContentType content = ContentType::None;
  int32_t quantity = 0;
  bool initialized = false;
  std::string waitingStickerBundle_;
};
