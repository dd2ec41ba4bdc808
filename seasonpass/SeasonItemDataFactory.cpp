/*
 * Turns a product id, an amount and a rank into the record that a prize slot displays. Both Create
 * methods go through GetItemProductData, which sorts the id into a kind and finds its icon in one
 * of several places: the season's art bundle, the sprite database, the UI data or the badge
 * manager. The season version then asks SeasonManager for the status and the rank row's tag, while
 * the career version is handed its status. A source that is absent costs the record its icon, not
 * its kind.
 */
#include "seasonpass/SeasonItemDataFactory.h"

#include "config/ConfigurationManager.h"
#include "core/StringUtils.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "events/BadgesManager.h"
#include "persistence/PlayerData.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonConfigData.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

namespace {

// Null without a manager, without loaded art, or when the art is of another type. Asking has a
// side effect: if the package is not loaded yet, the manager's bundle holder starts loading it. A
// record made before then has no bundle icon and does not gain one later by itself.
std::shared_ptr<CorvellSeasonBundleData> SeasonBundle() {
  RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  if (season == nullptr) return nullptr;
  return std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData());
}

// The bundle keys its sprites by the id as decimal text, so 1205 is looked up as "1205".
std::shared_ptr<engine::Sprite> BundleSprite(int32_t id) {
  std::shared_ptr<CorvellSeasonBundleData> bundle = SeasonBundle();
  return bundle ? bundle->GetSpriteById(std::to_string(id)) : nullptr;
}

// Tries the ordinary bags before the timed ones, so an id known to both takes its category, and
// with it the sprite, from the ordinary bag.
std::shared_ptr<engine::Sprite> BagSprite(int32_t id) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const UIData* ui = UIData::Get();
  if (config == nullptr || ui == nullptr) return nullptr;
  if (std::shared_ptr<BagData> bag = config->GetBagInfo(id)) return ui->GetBagSprite(bag->category);
  if (std::shared_ptr<TimedBagData> timed = config->GetTimedBagInfo(id)) return ui->GetBagSprite(timed->Category);
  return nullptr;
}

}  // namespace

const char* ToString(UISeasonItemData::UISeasonItemType type) {
  using T = UISeasonItemData::UISeasonItemType;
  switch (type) {
    case T::BALL: return "BALL";
    case T::ITEM: return "ITEM";
    case T::CURRENCY: return "CURRENCY";
    case T::BAG: return "BAG";
    case T::LUCKYSHOT: return "LUCKYSHOT";
    case T::BADGE: return "BADGE";
    case T::STICKER: return "STICKER";
    case T::TRICKSHOT_TICKET: return "TRICKSHOT_TICKET";
  }
  // Reached by a value that matches none of the cases, such as a number cast to the enum.
  return "?";
}

std::shared_ptr<engine::Sprite> SeasonItemDataFactory::DatabaseSprite(const std::string& name) {
  // Tested first because the lookup below is a static call that does not show whether a handler
  // exists.
  if (DatabaseHandler::Instance() == nullptr) return nullptr;
  std::shared_ptr<SpriteDatabase> sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  return sprites ? sprites->TryGet(name) : nullptr;
}

// The tests run from top to bottom and the first match decides, so a product that fits two of them
// gets the earlier kind. Both outputs are overwritten on entry, whatever the caller had in them.
void SeasonItemDataFactory::GetItemProductData(int32_t id, std::shared_ptr<engine::Sprite>& icon, Type& type) const {
  icon = nullptr;
  // Also the result for an id that no test recognises: BAG with a null icon.
  type = Type::BAG;
  if (PlayerData::ProductIsBag(id)) {
    icon = BagSprite(id);
  } else if (PlayerData::ProductIsCustomizationItem(id) || PlayerData::ProductIsBallCustomization(id) ||
             PlayerData::ProductIsBall(id) || PlayerData::ProductIsBallQuantity(id) || PlayerData::ProductIsEmote(id)) {
    // Balls and emotes share this kind with the other customization items; the branch does not use
    // BALL.
    type = Type::ITEM;
    icon = BundleSprite(id);
  } else if (PlayerData::ProductIsHardCurrency(id)) {
    type = Type::CURRENCY;
    // Currency icons are fixed by kind, so 100 and 5000 of the same currency look alike apart from
    // the quantity text.
    icon = DatabaseSprite("icon_cash_03");
  } else if (PlayerData::ProductIsSoftCurrency(id)) {
    type = Type::CURRENCY;
    icon = DatabaseSprite("icon_coins_3");
  } else if (PlayerData::ProductIsPremiumLuckyShot(id)) {
    type = Type::LUCKYSHOT;
    icon = DatabaseSprite("sp_LuckyShot_icon");
  } else if (PlayerData::ProductIsDailySpin(id)) {
    type = Type::LUCKYSHOT;
    if (const UIData* ui = UIData::Get()) icon = ui->GetSpriteById(id, 0);
  } else if (PlayerData::ProductIsSeasonPassBadge(id)) {
    // Set before the badge is looked up, so a badge whose data is not there still gets the badge
    // view, without an icon.
    type = Type::BADGE;
    if (BadgesManager* badges = BadgesManager::Get())
      if (std::shared_ptr<BadgeBundleData> badge = badges->GetBadgeBundleData(id, nullptr, true))
        icon = badge->sprite;
  } else if (PlayerData::ProductIsSticker(id)) {
    type = Type::STICKER;
    icon = BundleSprite(id);
  } else if (PlayerData::ProductIsTrickshotTicket(id)) {
    type = Type::TRICKSHOT_TICKET;
    icon = BundleSprite(id);
  }
}

std::optional<std::string> SeasonItemDataFactory::GetQuantity(int32_t amount) const {
  // Zero and negative amounts give no text at all, while an amount of 1 does give its text.
  if (amount < 1) return std::nullopt;
  return Quillon::Core::StringUtils::FormatGroupSeparator(amount);
}

std::optional<std::string> SeasonItemDataFactory::GetExclusiveText(int32_t rank, PrizeType prizeType) const {
  const RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  const RYSeasonPass::RankTable* ranks = season != nullptr ? season->Ranks() : nullptr;
  const RYSeasonPass::SeasonProgressionConfigData* row = ranks != nullptr ? ranks->Find(rank) : nullptr;
  if (row == nullptr) return std::nullopt;
  // Both premium prizes of a rank share the one premium tag.
  const std::string& key = prizeType == PrizeType::FREE ? row->freeExclusiveTag : row->premiumExclusiveTag;
  if (key.empty()) return std::nullopt;
  return UIDynamic::LocalizedText(key);
}

std::string SeasonItemDataFactory::GetGoldText() const { return UIDynamic::LocalizedText("lucky_shot_golden"); }

UISeasonItemData SeasonItemDataFactory::CreateSeasonItemData(int32_t itemId, int32_t itemQuantity, PrizeType prizeType,
                                                             int32_t itemRank, engine::ui::Button* button) const {
  std::shared_ptr<engine::Sprite> icon;
  Type type = Type::BAG;
  GetItemProductData(itemId, icon, type);
  const RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  // Without a manager a prize shows as LOCKED, the free one included.
  const UISeasonItemData::Status status =
      season != nullptr ? season->GetItemStatus(itemRank, prizeType) : UISeasonItemData::Status::LOCKED;
  // The icon is moved into the record, so the local pointer is spent after this.
  return UISeasonItemData(std::move(icon), status, type, GetQuantity(itemQuantity), prizeType,
                          GetExclusiveText(itemRank, prizeType), itemId, button);
}

UISeasonItemData SeasonItemDataFactory::CreateCareerItemData(int32_t itemId, int32_t itemQuantity, PrizeType prizeType,
                                                             int32_t /*itemRank*/, engine::ui::Button* button,
                                                             UISeasonItemData::Status status) const {
  std::shared_ptr<engine::Sprite> icon;
  Type type = Type::BAG;
  GetItemProductData(itemId, icon, type);
  return UISeasonItemData(std::move(icon), status, type, GetQuantity(itemQuantity), prizeType, std::nullopt, itemId,
                          button);
}
