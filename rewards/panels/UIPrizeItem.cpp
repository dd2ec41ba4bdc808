/*
 * Chooses an icon and a label for one product by walking a fixed order of checks: currencies
 * first, then ids with their own look, then the configured product type, and last
 * HandleGenericItem for whatever is left. Both FillProduct overloads remember their source and
 * start listening before they draw, so FillAgain can repeat the same fill when late art arrives.
 * Art that is not loaded leaves the icon hidden or unchanged until a callback comes. Branches that
 * recognise nothing return early and leave the label as it was. Free ends all waiting, and a later
 * fill starts it again.
 */
#include "rewards/panels/UIPrizeItem.h"

#include <charconv>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/FakeProductData.h"
#include "config/records/ProductData.h"
#include "config/records/SkillData.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "rewards/BoostsHandler.h"
#include "rewards/PrizeEventServices.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

namespace {

using Quillon::Core::ReplacedAll;

// A missing part is skipped, so callers can pass optional scene parts without checking them.
// SetActive is called only when the state really changes, which keeps repeated fills from toggling
// objects that are already right.
void SetShown(engine::Component* part, bool shown) {
  if (part != nullptr && part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Accepts a text only when the whole of it is one int32 number: "250" gives 250, while "", "lots",
// "12a", " 5", "+5" and a number too large for int32 give nullopt. A leading minus is accepted.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// Grouping applies only to labels made here: 1500 gives "x1,500". The card and ticket labels use
// std::to_string and stay ungrouped.
std::string UIPrizeItem::AmountLabel(int32_t amount) {
  return "x" + Quillon::Core::StringUtils::FormatGroupSeparator(amount);
}

// Registers at most once however often the widget is filled. Without a downloads manager the flag
// stays false, so the next fill tries again.
void UIPrizeItem::Listen() {
  if (listening_) return;
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) {
    downloads->AddListener(this);
    listening_ = true;
  }
}

// May be called repeatedly, and OnDestroy calls it too: each step first checks whether there is
// something to let go of. The manager is looked up again because it may be gone by now; the flag
// is cleared either way.
void UIPrizeItem::Free() {
  StopWaitingForEmote();
  StopWaitingForSticker();
  // Drops the widget's reference to the drawn icon, so the next drawn item starts with a new
  // render texture.
  if (rawIcon && rawIcon->texture()) rawIcon->SetTexture(nullptr);
  if (listening_) {
    if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
    listening_ = false;
  }
}

void UIPrizeItem::OnDestroy() { Free(); }

void UIPrizeItem::SetLabel(const std::string& text) {
  if (tfLabel) tfLabel->SetText(text);
}

// Without UIData the previous sprite stays. A name that UIData does not know is passed on as
// whatever GetSpriteByName returns.
void UIPrizeItem::SetIconSprite(const std::string& spriteName) {
  const UIData* data = UIData::Get();
  if (icon && data != nullptr) icon->SetSprite(data->GetSpriteByName(spriteName));
}

// Brings the parts back to a plain icon, since a widget is filled many times and each kind of
// product switches on different parts. With keepPlacement the icon's height and the random-item
// shadow are left alone.
void UIPrizeItem::ResetIcon(bool keepPlacement) {
  SetShown(icon.get(), true);
  if (!keepPlacement && icon) {
    if (auto* rect = icon->GetComponent<engine::ui::RectTransform>()) {
      // Only the height is reset, which undoes the -5 a cash record sets; x stays where the
      // template put it.
      rect->SetAnchoredPosition({rect->anchoredPosition().x, 0.0f});
    }
  }
  SetShown(rawIcon.get(), false);
  SetShown(bgGrey.get(), false);
  SetShown(iconOutline.get(), false);
  SetShown(iconTint.get(), false);
  if (!keepPlacement) SetShown(shadowForRandomItems.get(), false);
}

// The source is stored before anything is drawn, because the branches below return early and a
// later bundle must still find it in FillAgain. Clearing the two texts keeps a single source
// remembered.
void UIPrizeItem::FillProduct(const protocol::user_info_update& record) {
  product = record;
  bundleProductID.reset();
  bundleProductAmount.reset();
  Listen();
  ResetIcon(false);
  const UIData* data = UIData::Get();
  const int32_t amount = record.delta_amount();
  if (record.type() == protocol::user_info_update::Coins) {
    // The size is checked before the fixed index is used: a list with three or fewer sprites
    // leaves the old picture, but the label is still set.
    if (icon && data != nullptr && data->softCurrencyIcons.size() > 3) icon->SetSprite(data->softCurrencyIcons[3]);
    SetLabel(AmountLabel(amount));
    return;
  }
  if (record.type() == protocol::user_info_update::Cash) {
    if (icon && data != nullptr && data->hardCurrencyIcons.size() > 2) icon->SetSprite(data->hardCurrencyIcons[2]);
    if (icon) {
      if (auto* rect = icon->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -5.0f});
    }
    SetLabel(AmountLabel(amount));
    return;
  }
  const int32_t id = record.product_id();
  if (PlayerData::ProductIsSticker(id)) {
    // Until its package is in, the sticker manager calls back (OnStickerReady).
    if (StickersManager* stickers = StickersManager::Get()) {
      if (std::shared_ptr<engine::Sprite> sticker = stickers->GetStickerFromID(id, this)) {
        if (icon) icon->SetSprite(std::move(sticker));
      } else if (const StickerConfigData* config = stickers->Sticker(id)) {
        // The package name is kept only while the picture is missing, so that
        // StopWaitingForSticker knows what to deregister from. A sticker without configuration
        // leaves nothing to wait for.
        stickerPackage_ = config->bundlePackage;
      }
    }
    SetLabel(std::string());
    return;
  }
  if (PlayerData::ProductIsTrickshotTicket(id)) {
    SetIconSprite("trickshot_entry_ticket");
    SetLabel(AmountLabel(amount));
    return;
  }
  // The sticker and trickshot checks above go by id alone, whatever the record's type. From here
  // on only Product records count; another type, such as Xp, ends with the icon shown and the
  // sprite and label unchanged.
  if (record.type() != protocol::user_info_update::Product) return;

  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> info = config != nullptr ? config->GetProductInfo(id) : nullptr;
  // An id without product data, or a cross promotion, may stand for a random prize described by a
  // placeholder. When there is no placeholder either, the id is tried against the generic kinds.
  if (!info || info->productType == "type_cross_promo") {
    const std::shared_ptr<FakeProductData> placeholder = config != nullptr ? config->GetProductPlaceholderInfo(id) : nullptr;
    if (!placeholder) {
      HandleGenericItem(id, amount);
      return;
    }
    SetShown(shadowForRandomItems.get(), true);
    using Type = FakeProductData::FakeProductType;
    using Filter = FakeProductData::FakeProductFilter;
    if (placeholder->type == Type::skill) {
      if (icon && data != nullptr) icon->SetSprite(data->RandomSkillSprite);
      SetLabel("x" + std::to_string(amount) + " " + UIDynamic::LocalizedText("skills_info_title"));
      return;
    }
    // Balls and items share the rest of this block. A placeholder of another type stops here with
    // the shadow on and the sprite and label untouched.
    if (placeholder->type != Type::ball && placeholder->type != Type::item) return;
    const bool ball = placeholder->type == Type::ball;
    // Any filter other than vip or premium counts as common, both here and in the choice of sprite
    // below, so tag and picture agree.
    const std::string tag = placeholder->filter == Filter::vip       ? "items_vip_tag"
                            : placeholder->filter == Filter::premium ? "items_premium_tag"
                                                                     : "items_common_tag";
    if (icon && data != nullptr) {
      if (placeholder->filter == Filter::vip) {
        icon->SetSprite(ball ? data->RandomVipBallSprite : data->RandomVipItemSprite);
      } else if (placeholder->filter == Filter::premium) {
        icon->SetSprite(ball ? data->RandomPremiumBallSprite : data->RandomPremiumItemSprite);
      } else {
        icon->SetSprite(ball ? data->RandomCommonBallSprite : data->RandomCommonItemSprite);
      }
    }
    const std::string key = ball ? "confirm_random_ball" : "confirm_random_item";
    // The localized text carries a "$" where the rarity goes. One premium ball gives "x1 "
    // followed by the text of confirm_random_ball, with "$" replaced by the text of
    // items_premium_tag.
    SetLabel("x" + std::to_string(amount) + " " +
             ReplacedAll(UIDynamic::LocalizedText(key), "$", UIDynamic::LocalizedText(tag)));
    return;
  }
  const std::string& type = info->productType;
  if (type == "type_daily_spin") {
    if (icon && data != nullptr) icon->SetSprite(data->DailySpinSprite);
    SetLabel(AmountLabel(amount));
    // Nothing below shows anything further for the spin's id.
    HandleGenericItem(id, amount);
  } else if (type == "type_golden_shot") {
    if (icon && data != nullptr) icon->SetSprite(data->GoldenShotSprite);
    SetLabel(AmountLabel(amount));
  } else if (type == "type_bag") {
    // config can be used without a check because info is set, and info can only have come from
    // config.
    const std::shared_ptr<BagData> bag = config->GetBagInfo(info->productId);
    if (!bag) return;
    if (icon && data != nullptr) icon->SetSprite(data->GetBagSprite(bag->category));
    SetLabel(AmountLabel(amount));
  } else if (type == "type_cup_event_ticket") {
    SetupTicket(id, amount);
  } else if (PlayerData::ProductIsKnockoutCupTicket(id)) {
    SetupKnockoutTicket(id, amount);
  } else {
    HandleGenericItem(id, amount);
  }
}

// Handles ids that are words ("cash", "coins", "none") as well as numeric ones. The parts are
// reset by hand instead of through ResetIcon, so the icon's position and the random-item shadow
// are not reset on this path.
void UIPrizeItem::FillProduct(const std::string& productId, const std::string& productAmount) {
  product.reset();
  bundleProductID = productId;
  bundleProductAmount = productAmount;
  Listen();
  SetShown(icon.get(), true);
  SetShown(rawIcon.get(), false);
  SetShown(iconTint.get(), false);
  SetShown(bgGrey.get(), false);
  SetShown(iconOutline.get(), false);
  const UIData* data = UIData::Get();
  // An amount that is not a number does not stop the fill: the currency, spin, golden shot and bag
  // branches still set their sprite and only skip the label.
  const std::optional<int32_t> amount = ParseInt(productAmount);
  if (productId == "cash") {
    if (icon && data != nullptr && data->hardCurrencyIcons.size() > 2) icon->SetSprite(data->hardCurrencyIcons[2]);
    if (icon) {
      if (auto* rect = icon->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({70.0f, -5.0f});
    }
    if (amount) SetLabel(AmountLabel(*amount));
    return;
  }
  if (productId == "coins") {
    if (icon && data != nullptr && data->softCurrencyIcons.size() > 3) icon->SetSprite(data->softCurrencyIcons[3]);
    if (amount) SetLabel(AmountLabel(*amount));
    return;
  }
  if (productId.empty() || productId == "none") return;
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::optional<int32_t> numeric = ParseInt(productId);
  // A numeric id is looked up as a number, any other id as text. With a text id n is -1, and that
  // is the id the ticket and generic branches then receive.
  const int32_t n = numeric.value_or(-1);
  std::shared_ptr<ProductData> info;
  if (config != nullptr) info = numeric ? config->GetProductInfo(n) : config->GetProductInfo(productId);
  // An unknown product gives an empty type, which matches none of the names below and goes to
  // HandleGenericItem when the amount is valid. For example "35077" with "1" and no product data
  // becomes HandleGenericItem(35077, 1), where an emote id is recognised.
  const std::string type = info ? info->productType : std::string();
  if (type == "type_daily_spin") {
    if (icon && data != nullptr) icon->SetSprite(data->DailySpinSprite);
    if (amount) SetLabel(AmountLabel(*amount));
  }
  if (type == "type_golden_shot") {
    if (icon && data != nullptr) icon->SetSprite(data->GoldenShotSprite);
    if (amount) SetLabel(AmountLabel(*amount));
  } else if (type == "type_bag") {
    const std::shared_ptr<BagData> bag = config->GetBagInfo(info->productId);
    if (!bag) return;
    if (icon && data != nullptr) icon->SetSprite(data->GetBagSprite(bag->category));
    if (amount) SetLabel(AmountLabel(*amount));
  } else if (type == "type_cup_event_ticket") {
    if (amount) SetupTicket(n, *amount);
  } else if (amount) {
    HandleGenericItem(n, *amount);
  }
}

// Tries the kinds in order and the first match wins, so the order matters for an id that satisfies
// several checks. An id that matches nothing leaves the icon and label as the caller left them.
void UIPrizeItem::HandleGenericItem(int32_t productId, int32_t productAmount) {
  if (PlayerData::ProductIsBallQuantity(productId)) {
    Setup(productId, productAmount);
    return;
  }
  // Event items show as tickets only while an event is active; otherwise the id goes on to the
  // checks below.
  if (PlayerData::ProductIsSpecialEventItem(productId) && PrizeEventServices::HasActiveEvent()) {
    SetupTicket(productId, productAmount);
    return;
  }
  if (PlayerData::ProductIsBallCustomization(productId)) {
    const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    if (cosmetics == nullptr) return;
    const auto cosmetic = cosmetics->GetBallCustomizationItemById(productId);
    // An id of -1 marks a cosmetic that was not found.
    if (cosmetic.id == -1) return;
    Setup(cosmetic);
    // The name is set even while Setup has hidden the icon, so the cell is labelled before its art
    // has loaded.
    SetLabel(UIDynamic::LocalizedText(cosmetic.nameId));
    return;
  }
  if (PlayerData::ProductIsEmote(productId)) {
    const std::optional<EmoteConfigData> emote = EmoteSystem::Instance().GetEmoteConfigData(productId);
    if (!emote) return;
    Setup(*emote);
    SetLabel(UIDynamic::LocalizedText(emote->nameId));
    return;
  }
  // A booster's label is its name alone, so the amount is not passed on.
  if (const BoostsHandler* boosts = BoostsHandler::Instance(); boosts != nullptr && boosts->ProductIsBoost(productId)) {
    SetupBooster(productId);
    return;
  }
  if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get()) {
    if (const CustomizationItemData* item = catalogue->GetCustomizationItem(productId)) {
      Setup(*item);
      SetLabel("x" + std::to_string(productAmount));
      return;
    }
  }
  if (PlayerData::ProductIsSkillQuantity(productId)) {
    if (Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(productId); skill != nullptr && skill->data)
      Setup(*skill->data, productAmount);
  }
}

// ballId is the id of the ball's quantity product, not of the ball itself. An unknown one changes
// nothing; a ball without data still shows its picture, with an empty name before " x" and the
// quantity.
void UIPrizeItem::Setup(int32_t ballId, int32_t quantity) {
  BallsManager* balls = BallsManager::Get();
  BallObj* ball = balls != nullptr ? balls->GetBallByQuantityId(ballId) : nullptr;
  if (ball == nullptr) return;
  std::shared_ptr<engine::Sprite> picture = ball->GetBallIconForUi();
  if (icon) icon->SetSprite(picture);
  FitOutline(picture.get());
  SetShown(tfLabel.get(), true);
  const std::string tag = ball->BallData ? ball->BallData->Tag : std::string();
  SetLabel(UIDynamic::LocalizedText(tag) + " x" + std::to_string(quantity));
}

// A card's outline frames its picture at the picture's own proportions, a
// unit past it on every side, whatever size the template gave it.
void UIPrizeItem::FitOutline(const engine::Sprite* picture) {
  engine::ui::Image* outline = iconOutline.get();
  if (outline == nullptr) return;
  // The outline is shown before the measurements are checked, so without a picture or a rect it
  // still appears, at the size it already had.
  SetShown(outline, true);
  const auto* iconRect = icon ? icon->GetComponent<engine::ui::RectTransform>() : nullptr;
  auto* outlineRect = outline->GetComponent<engine::ui::RectTransform>();
  if (picture == nullptr || iconRect == nullptr || outlineRect == nullptr) return;
  const engine::Rect frame = picture->rect();
  // The height is the divisor below, so a picture without height leaves the outline's size alone.
  if (frame.height <= 0.0f) return;
  const float h = iconRect->rect().height;
  // The width follows the picture's ratio at the icon's height, and 2 adds one unit on each side.
  // An icon 50 high with an 8 by 4 picture gives 50 * 8 / 4 + 2 = 102 by 52.
  outlineRect->SetSizeDelta({h * frame.width / frame.height + 2.0f, h + 2.0f});
}

// Without UIData the icon keeps its sprite and the outline its size, but the title and quantity
// are still written.
void UIPrizeItem::Setup(const Rerora::SkillData& skillData, int32_t quantity) {
  const UIData* data = UIData::Get();
  std::shared_ptr<engine::Sprite> picture = data != nullptr ? data->GetSkillIcon(skillData.Icon) : nullptr;
  if (icon && data != nullptr) icon->SetSprite(picture);
  FitOutline(picture.get());
  SetShown(tfLabel.get(), true);
  SetLabel(UIDynamic::LocalizedText(skillData.SkillTitle()) + " x" + std::to_string(quantity));
}

// Shows the art at once when the model has an icon. Otherwise it asks for the package, if there is
// one, and hides the icon; the refill comes through OnManagedContentBundleLoaded.
void UIPrizeItem::Setup(const BallsCustomizationDataManager::BallCustomizationData& ballData) {
  const BallCustomizationItemModelSO* model = ballData.ballCustomizationItemModelSO.get();
  if (model != nullptr && model->EquipIcon) {
    ShowArt(model->EquipIcon, model->EquipIconTintColor);
    return;
  }
  // Filled again when the bundle has loaded.
  if (ballData.package)
    if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get())
      downloads->SetBundleAsDownloadableAndLoadable(*ballData.package);
  HideArt();
}

void UIPrizeItem::Setup(const EmoteConfigData& emoteConfigData) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  if (emotes.IsEmoteBundleLoaded(emoteConfigData.id)) {
    // No requestor is passed, since the asset is expected at once. If it is null all the same, the
    // code goes on to the request below.
    if (const std::shared_ptr<EmoteScriptableBase> asset = emotes.GetEmoteAssetBundle(emoteConfigData.id, nullptr)) {
      ShowArt(asset->icon, asset->equipIconTintColor);
      return;
    }
  }
  // One emote package is tracked at a time, so the widget deregisters from the previous one before
  // it remembers the new name. Asking again for the same package keeps the registration.
  if (!emoteConfigData.packageName.empty() && emotePackage_ != emoteConfigData.packageName) {
    StopWaitingForEmote();
    emotePackage_ = emoteConfigData.packageName;
  }
  emotes.GetEmoteAssetBundle(emoteConfigData.id, this);
  HideArt();
}

void UIPrizeItem::ShowArt(const std::shared_ptr<engine::Sprite>& sprite, engine::Color tint) {
  if (icon) icon->SetSprite(sprite);
  SetShown(icon.get(), true);
  SetShown(rawIcon.get(), false);
  if (iconTint) iconTint->SetColor(tint);
  SetShown(iconTint.get(), true);
  SetShown(iconOutline.get(), true);
}

// The outline is not touched here; both fills have already hidden it before they reach this point.
void UIPrizeItem::HideArt() {
  SetShown(icon.get(), false);
  SetShown(rawIcon.get(), false);
  SetShown(iconTint.get(), false);
}

// There are three outcomes: a ready sprite on the grey background, an icon drawn from texture,
// mask and material into rawIcon, or neither image. Nothing is requested here when the model is
// missing.
void UIPrizeItem::Setup(const CustomizationItemData& customizationItemData) {
  const CharacterCustomizationModelSO* model = customizationItemData.model.get();
  if (model != nullptr && !model->blitIcon && model->EquipIcon) {
    if (icon) icon->SetSprite(model->EquipIcon);
    SetShown(icon.get(), true);
    SetShown(rawIcon.get(), false);
    SetShown(bgGrey.get(), true);
  } else if (model != nullptr && model->blitIcon && model->EquipIconTexture && model->EquipIconMask &&
             model->EquipIconBlitMaterial && rawIcon) {
    SetShown(icon.get(), false);
    SetShown(rawIcon.get(), true);
    // The drawing is the widget's own: kept while its size fits the icon, else made anew.
    auto drawn = std::dynamic_pointer_cast<engine::RenderTexture>(rawIcon->texture());
    if (!drawn || drawn->width() != model->EquipIconTexture->width() || drawn->height() != model->EquipIconTexture->height()) {
      drawn = model->GenerateRenderTextureForIcon();
      rawIcon->SetTexture(drawn);
    }
    // Drawn on every call, even into a texture that was kept, because the kept one may still hold
    // another item's picture of the same size.
    model->BlitIconOnRenderTexture(drawn);
  } else {
    SetShown(icon.get(), false);
    SetShown(rawIcon.get(), false);
  }
  // The tint is a sprite of its own here, not a colour as in ShowArt, and it is hidden for an item
  // without one so that an earlier tint does not remain.
  const bool tinted = model != nullptr && model->EquipIconTint;
  if (tinted && iconTint) iconTint->SetSprite(model->EquipIconTint);
  SetShown(iconTint.get(), tinted);
}

void UIPrizeItem::OnEmoteReady(const std::string& /*bundleName*/, const std::shared_ptr<EmoteScriptableBase>& /*emoteData*/) {
  // Deregisters before the refill, because the refill may register for a package again. The asset
  // itself is not taken from the argument; Setup gets it from EmoteSystem.
  StopWaitingForEmote();
  FillAgain();
}

void UIPrizeItem::OnStickerReady(const std::string& bundleName) {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return;
  stickers->DeregisterListener(bundleName, this);
  if (bundleName == stickerPackage_) stickerPackage_.clear();
  // Only a record fill remembers a product id here, so after a text fill there is no sticker to
  // look up.
  if (!product) return;
  // Only the sprite is replaced; the label stays empty as the fill left it. No requestor is
  // passed, so this lookup does not offer the widget for another callback.
  if (std::shared_ptr<engine::Sprite> sticker = stickers->GetStickerFromID(product->product_id(), nullptr); sticker && icon)
    icon->SetSprite(std::move(sticker));
}

void UIPrizeItem::StopWaitingForSticker() {
  if (stickerPackage_.empty()) return;
  if (StickersManager* stickers = StickersManager::Get()) stickers->DeregisterListener(stickerPackage_, this);
  stickerPackage_.clear();
}

void UIPrizeItem::StopWaitingForEmote() {
  if (emotePackage_.empty()) return;
  EmoteSystem::Instance().DeregisterListener(emotePackage_, this);
  emotePackage_.clear();
}

// All event tickets share one icon, so the id is unused. The label has a space and no grouping:
// 1500 gives "x 1500".
void UIPrizeItem::SetupTicket(int32_t /*id*/, int32_t amount) {
  const UIData* data = UIData::Get();
  if (icon && data != nullptr) icon->SetSprite(data->GetSpecialEventTicketIcon());
  SetShown(iconOutline.get(), false);
  SetShown(tfLabel.get(), true);
  SetLabel("x " + std::to_string(amount));
}

void UIPrizeItem::SetupKnockoutTicket(int32_t id, int32_t amount) {
  const UIData* data = UIData::Get();
  if (icon && data != nullptr) icon->SetSprite(data->GetSpriteById(id, 0));
  SetShown(iconOutline.get(), false);
  SetShown(tfLabel.get(), true);
  SetLabel("x " + std::to_string(amount));
}

// The boost's name serves both as the key of its text and as the name of its sprite.
void UIPrizeItem::SetupBooster(int32_t id) {
  const BoostsHandler* boosts = BoostsHandler::Instance();
  const std::optional<std::string> name = boosts != nullptr ? boosts->GetBoostNameFromID(id) : std::nullopt;
  if (!name) return;
  SetLabel(UIDynamic::LocalizedText(*name));
  SetIconSprite(*name);
}

void UIPrizeItem::FillAgain() {
  if (product) {
    // Copied first, because FillProduct takes references and writes to the very members they would
    // point into.
    const protocol::user_info_update record = *product;
    FillProduct(record);
  } else if (bundleProductID && bundleProductAmount && !bundleProductID->empty() && !bundleProductAmount->empty()) {
    const std::string id = *bundleProductID;
    const std::string amount = *bundleProductAmount;
    FillProduct(id, amount);
  }
}

void UIPrizeItem::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                               const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  // The bundle's name is not compared, so any bundle repeats the fill. The flag stops a
  // notification that comes after Free from filling the widget again.
  if (listening_) FillAgain();
}

// Only the scene parts are visited. The remembered source, the awaited packages and the listening
// flag are running state and are not part of the scene data.
void UIPrizeItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("bgGrey", bgGrey);
  visitor.Field("icon", icon);
  visitor.Field("rawIcon", rawIcon);
  visitor.Field("iconTint", iconTint);
  visitor.Field("tfLabel", tfLabel);
  visitor.Field("iconOutline", iconOutline);
  visitor.Field("shadowForRandomItems", shadowForRandomItems);
}

ENGINE_REGISTER_TYPE(UIPrizeItem, engine::MonoBehaviour);
