/*
 * Turns a product id and an amount into an icon, a label and a tag on one popup item. Setup
 * classifies the id once, stores the result, and the sprite, text and tag steps all choose by that
 * content type. A sticker may not be loaded yet; the item then registers as a listener and
 * OnStickerReady fills the picture in later. OnEnable reuses the stored type and amount to write
 * the label again, and OnDestroy ends a wait that is still open.
 */
#include "promotions/visuals/PromoDynamicItem.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(PromoDynamicItem, engine::Behaviour);

namespace {

using ContentType = PromoDynamicItem::ContentType;

// A list shorter than expected gives null, which Setup takes as "keep the present picture".
std::shared_ptr<engine::Sprite> Entry(const std::vector<std::shared_ptr<engine::Sprite>>& icons, size_t index) {
  return index < icons.size() ? icons[index] : nullptr;
}

}  // namespace

PromoDynamicItem::Hooks& PromoDynamicItem::hooks() {
  static Hooks h;
  // The static initializer registers the reset callback just once, on the first call. After an
  // engine reset the hooks are empty again, so they have to be installed anew.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void PromoDynamicItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("rect", rect);
  v.Field("text", text);
  v.Field("image", image);
  v.Field("offset", offset);
  v.Field("tagComponent", tagComponent);
}

// The first matching test wins, so the order decides for an id that more than one test would
// accept. An id that matches none becomes None, which has no icon and no label.
PromoDynamicItem::ContentType PromoDynamicItem::ParseProductId(int32_t productId) {
  if (PlayerData::ProductIsSoftCurrency(productId)) return ContentType::SoftCurrency;
  if (PlayerData::ProductIsHardCurrency(productId)) return ContentType::HardCurrency;
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) return ContentType::LuckyShot;
  if (PlayerData::ProductIsPremiumBag(productId)) return ContentType::PremiumBag;
  if (PlayerData::ProductIsChampionBag(productId)) return ContentType::ChampionBag;
  if (PlayerData::ProductIsVIPBag(productId)) return ContentType::VipBag;
  if (PlayerData::ProductIsDailySpin(productId)) return ContentType::SpinAndWin;
  if (productId == kStatCardId) return ContentType::StatCard;
  if (PlayerData::ProductIsSticker(productId)) return ContentType::Sticker;
  if (PlayerData::ProductIsKnockoutCupTicket(productId)) return ContentType::KnockoutCupTicket;
  return ContentType::None;
}

void PromoDynamicItem::Setup(int32_t productId, int32_t amount) {
  content = ParseProductId(productId);
  quantity = amount;
  initialized = true;
  // Stored before the sprite is requested, because OnStickerReady looks the sticker up by this id.
  itemId = productId;
  if (std::shared_ptr<engine::Sprite> icon = GetItemSprite(content, quantity, productId); icon && image)
    image->SetSprite(std::move(icon));
  // The offset is added to the current position, not set as one: from (10, 0) an offset of (5, 0)
  // gives (15, 0), and each Setup call adds it again.
  if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
  SetLocalizationId(content, quantity);
  SetupTagComponent(content, quantity);
}

std::shared_ptr<engine::Sprite> PromoDynamicItem::GetItemSprite(ContentType type, int32_t amount, int32_t id) {
  const UIData* data = UIData::Get();
  switch (type) {
    case ContentType::PremiumBag:
    case ContentType::ChampionBag:
    case ContentType::VipBag:
    case ContentType::KnockoutCupTicket:
      return data != nullptr ? data->GetSpriteById(id, 0) : nullptr;
    case ContentType::SoftCurrency:
      // An amount below the threshold takes entry 3; the threshold itself and above take entry 4.
      // The list therefore needs five entries for the large picture to appear.
      return data != nullptr ? Entry(data->softCurrencyIcons, amount < kLargeCoinsFrom ? 3 : 4) : nullptr;
    case ContentType::HardCurrency:
      return data != nullptr ? Entry(data->hardCurrencyIcons, amount < kLargeCashFrom ? 3 : 4) : nullptr;
    case ContentType::LuckyShot:
      return data != nullptr ? data->GoldenShotSprite : nullptr;
    case ContentType::SpinAndWin:
      return data != nullptr ? data->DailySpinSprite : nullptr;
    case ContentType::Sticker: {
      StickersManager* stickers = StickersManager::Get();
      if (stickers == nullptr) return nullptr;
      // Passing this lets the manager call OnStickerReady when the sticker is not available yet.
      std::shared_ptr<engine::Sprite> sticker = stickers->GetStickerFromID(id, this);
      // Still loading: remember the bundle, so a view that goes away first stops listening.
      if (!sticker) {
        if (const StickerConfigData* config = stickers->Sticker(id)) waitingStickerBundle_ = config->bundlePackage;
      }
      return sticker;
    }
    // No picture of their own: the null makes Setup keep the image already on the item.
    case ContentType::StatCard:
    case ContentType::None:
      return nullptr;
  }
  return nullptr;
}

std::string PromoDynamicItem::LocalizationKey(ContentType type, int32_t amount) {
  // Singular applies to exactly 1, so 0 takes the plural key as well. Coins, cash, random stats
  // and the daily spin use one key for all amounts.
  const bool one = amount == 1;
  switch (type) {
    case ContentType::PremiumBag: return one ? "promo_switcher_premium_bag" : "promo_switcher_premium_bags";
    case ContentType::ChampionBag: return one ? "promo_switcher_champion_bag" : "promo_switcher_champion_bags";
    case ContentType::VipBag: return one ? "promo_switcher_VIP_bag" : "promo_switcher_VIP_bags";
    case ContentType::SoftCurrency: return "promo_switcher_coin";
    case ContentType::HardCurrency: return "promo_switcher_cash";
    case ContentType::LuckyShot: return one ? "promo_switcher_lucky_shot" : "promo_switcher_lucky_shots";
    case ContentType::StatCard: return "promo_switcher_random_stats";
    case ContentType::SpinAndWin: return "promo_switcher_spin_win";
    case ContentType::KnockoutCupTicket:
      return one ? "promo_switcher_knockout_ticket" : "promo_switcher_knockout_tickets";
    // The empty key tells SetLocalizationId to leave the label as it is.
    case ContentType::Sticker:
    case ContentType::None:
      return {};
  }
  return {};
}

void PromoDynamicItem::SetLocalizationId(ContentType type, int32_t amount) {
  const std::string key = LocalizationKey(type, amount);
  if (key.empty() || !text) return;
  // As a replacement, so the quantity stays when the text is localized again.
  text->SetLocalizationId(key, "$", Quillon::Core::StringUtils::FormatGroupSeparator(amount), false);
}

PromoDynamicItem::DevTag PromoDynamicItem::SetTagType(ContentType type) {
  switch (type) {
    case ContentType::SoftCurrency: return DevTag::PromoCoins;
    case ContentType::HardCurrency: return DevTag::PromoCash;
    case ContentType::LuckyShot:
    case ContentType::StatCard:
    case ContentType::Sticker:
    case ContentType::KnockoutCupTicket:
      return DevTag::PromoProduct;
    // The three bag types end here, and so do SpinAndWin and None.
    default:
      return DevTag::PromoBags;
  }
}

// Builds the detail that goes with the tag type. Currencies give the bare amount, so 500 coins
// become "500", while counted products get a prefix, so 3 VIP bags become "vipx3".
std::string PromoDynamicItem::SetTagExtraData(ContentType type, int32_t amount) {
  const std::string n = std::to_string(amount);
  switch (type) {
    case ContentType::ChampionBag: return "championx" + n;
    case ContentType::VipBag: return "vipx" + n;
    case ContentType::SoftCurrency:
    case ContentType::HardCurrency:
      return n;
    case ContentType::LuckyShot: return "goldenshotx" + n;
    case ContentType::StatCard: return "random_stat_x" + n;
    case ContentType::KnockoutCupTicket: return "knockout_cup_ticket_x" + n;
    default:
      return "premiumx" + n;
  }
}

void PromoDynamicItem::SetupTagComponent(ContentType type, int32_t amount) {
  // Tagging is optional: it needs both a tag component on the item and an installed hook.
  if (tagComponent && hooks().setupTag) hooks().setupTag(*tagComponent, SetTagType(type), SetTagExtraData(type, amount));
}

void PromoDynamicItem::OnEnable() {
  // A language change while hidden shows once the item is back.
  if (initialized) SetLocalizationId(content, quantity);
}

void PromoDynamicItem::OnStickerReady(const std::string& bundleName) {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return;
  // The null listener makes this a plain lookup, since the notification being handled is the one
  // the item waited for.
  if (std::shared_ptr<engine::Sprite> sticker = stickers->GetStickerFromID(itemId, nullptr); sticker && image)
    image->SetSprite(std::move(sticker));
  stickers->DeregisterListener(bundleName, this);
  // Compared by name, so a notice for one bundle does not erase the wait for a different one.
  if (bundleName == waitingStickerBundle_) waitingStickerBundle_.clear();
}

void PromoDynamicItem::StopWaitingForSticker() {
  // An empty name means that no wait is open, so calling this again does nothing.
  if (waitingStickerBundle_.empty()) return;
  if (StickersManager* stickers = StickersManager::Get()) stickers->DeregisterListener(waitingStickerBundle_, this);
  // Cleared even when the manager is already gone, so the item no longer counts as waiting.
  waitingStickerBundle_.clear();
}

// Without this the manager would keep a destroyed item registered as a listener.
void PromoDynamicItem::OnDestroy() { StopWaitingForSticker(); }
