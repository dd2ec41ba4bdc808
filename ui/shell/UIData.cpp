/*
 * Chooses the sprite that stands for a product, an amount of currency, a bag, a flag, a skill or a
 * customisation slot. Many choices end in a sprite name that Lookup resolves in the
 * SpriteDatabase; others return sprites held as interface data, or ask a function in hooks() that
 * may be unset. GetSpriteById ties these together by sorting a product id into its kind and
 * passing it on. Awake has to run before a country's own flag can be found, because it builds the
 * dictionary from CountryFlagList. A null result is possible on many paths, so callers have to
 * expect it.
 */
#include "ui/shell/UIData.h"

#include <set>

#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(UIData, engine::Component);
ENGINE_REGISTER_ENUM(BallJsonData::BallCategory, common, premium, vip, legendary);

namespace {
// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

// The hooks are one shared set, created on first use. The second static runs its initialiser once,
// so a single reset callback is registered however often this is called. An engine reset puts an
// empty set in place, after which the hooks must be installed again.
UIData::Hooks& UIData::hooks() {
  static Hooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void UIData::Awake() {
  Manager<UIData>::Awake();
  // Starting empty makes the dictionary depend on the current list alone if Awake runs again.
  countryFlagDictionary.clear();
  for (const std::shared_ptr<engine::Sprite>& flag : CountryFlagList) {
    // Empty slots in the list are skipped, since the next step reads the flag's name.
    if (!flag) continue;
    // The data must not hold two flags of one name; the first one stays.
    if (!countryFlagDictionary.emplace(flag->name(), flag).second) {
      engine::Debug::LogWarning("UIData: a second flag named " + flag->name() + " is ignored");
    }
  }
  // This only reports the gap; GetBallCategoryData still answers, with a default record.
  if (ballsCategorysSpecs.empty()) engine::Debug::LogError("UIData: no ball category records");
}

void UIData::Start() {
  // Without a handler at this point spriteDB_ stays null, and Lookup goes on asking for the
  // database itself.
  if (!spriteDB_ && DatabaseHandler::Instance() != nullptr) {
    spriteDB_ = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  }
}

// Looks the database up on every call until it is kept, so the lookups work
// before the component first runs.
std::shared_ptr<engine::Sprite> UIData::Lookup(const std::string& name) const {
  // An empty name means no picture, and the database is not asked.
  if (name.empty()) return nullptr;
  // The method is const and works on a local copy: a database found here serves this call only.
  // Start is what keeps one.
  std::shared_ptr<SpriteDatabase> db = spriteDB_;
  if (!db && DatabaseHandler::Instance() != nullptr) db = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  return db ? db->TryGet(name) : nullptr;
}

// The bounds are inclusive and tested in rising order, so the first that fits wins: 200 gives
// icon_cash_02, 201 gives icon_cash_03, 8001 gives icon_cash_07. Only exactly 1 gets the first
// icon; 0 and negative amounts fall through to the second.
std::string UIData::HardCurrencyIconName(int32_t quantity) {
  if (quantity == 1) return "icon_cash_01";
  if (quantity <= 200) return "icon_cash_02";
  if (quantity <= 520) return "icon_cash_03";
  if (quantity <= 1100) return "icon_cash_04";
  if (quantity <= 2500) return "icon_cash_05";
  if (quantity <= 8000) return "icon_cash_06";
  return "icon_cash_07";
}

// The same scheme with larger bounds: 20000 gives icon_coins_2 and 20001 gives icon_coins_3. These
// names end in a single digit, unlike the two-digit cash names.
std::string UIData::SoftCurrencyIconName(int32_t quantity) {
  if (quantity == 1) return "icon_coins_1";
  if (quantity <= 20000) return "icon_coins_2";
  if (quantity <= 55000) return "icon_coins_3";
  if (quantity <= 115000) return "icon_coins_4";
  if (quantity <= 260000) return "icon_coins_5";
  if (quantity <= 800000) return "icon_coins_6";
  return "icon_coins_7";
}

std::shared_ptr<engine::Sprite> UIData::GetHardCurrencyIconByQuantity(int32_t quantity) const {
  return Lookup(HardCurrencyIconName(quantity));
}

std::shared_ptr<engine::Sprite> UIData::GetSoftCurrencyIconByQuantity(int32_t quantity) const {
  return Lookup(SoftCurrencyIconName(quantity));
}

std::shared_ptr<engine::Sprite> UIData::GetBagSprite(BagCategory category) const {
  switch (category) {
    case BagCategory::common: return Lookup("icon_bag_standard");
    case BagCategory::premium: return Lookup("icon_bag_premium");
    case BagCategory::vip: return Lookup("icon_bag_vip");
    // The spelling is part of the lookup key. Changing it here without renaming the sprite would
    // make the lookup return null.
    case BagCategory::timedPremium: return Lookup("bag_andvanced");
    case BagCategory::timedVip: return Lookup("bag_expert");
    default: return Lookup("bag_basic");
  }
}

// Only the start of the id counts: "bag_premium_3" is premium, while "my_bag_vip" matches no
// prefix and gets the common bag, as does an empty id.
std::shared_ptr<engine::Sprite> UIData::GetBagSprite(const std::string& productId) const {
  if (StartsWith(productId, "bag_premium") || StartsWith(productId, "promo_bag_premium")) {
    return GetBagSprite(BagCategory::premium);
  }
  if (StartsWith(productId, "bag_vip") || StartsWith(productId, "promo_bag_vip")) return GetBagSprite(BagCategory::vip);
  return GetBagSprite(BagCategory::common);
}

std::shared_ptr<engine::Sprite> UIData::GetCountryFlagSprite(const std::string& country) const {
  if (!country.empty()) {
    // "EN" is turned into "UK" for this search only. The comparison is case-sensitive, so "it"
    // does not find "IT".
    auto found = countryFlagDictionary.find(country == "EN" ? "UK" : country);
    if (found != countryFlagDictionary.end()) return found->second;
  }
  return Lookup(flagDefaultSpriteName);
}

// Tests the name as given, without the "EN" mapping: "EN" can be reported as undefined although
// GetCountryFlagSprite finds the "UK" flag for it.
bool UIData::IsCountryFlagDefined(const std::string& country) const { return countryFlagDictionary.count(country) > 0; }

// The first kind that matches decides, so the order of the tests matters wherever two of them
// accept the same id. The quantity affects only the currency piles and the knockout cup ticket.
std::shared_ptr<engine::Sprite> UIData::GetSpriteById(int32_t id, int32_t quantity) const {
  if (PlayerData::ProductIsHardCurrency(id)) return GetHardCurrencyIconByQuantity(quantity);
  if (PlayerData::ProductIsSoftCurrency(id)) return GetSoftCurrencyIconByQuantity(quantity);
  if (PlayerData::ProductIsBallQuantity(id) || PlayerData::ProductIsBall(id)) {
    return hooks().ballIcon ? hooks().ballIcon(id, PlayerData::ProductIsBallQuantity(id)) : nullptr;
  }
  if (PlayerData::ProductIsSkillQuantity(id) || PlayerData::ProductIsSkill(id)) {
    // With no hook, or no name from it, the result is null and not the fallback icon. The fallback
    // in GetSkillIcon applies only when a name was given but the database lacks it.
    const std::optional<std::string> icon =
        hooks().skillIconName ? hooks().skillIconName(id, PlayerData::ProductIsSkillQuantity(id)) : std::nullopt;
    return icon ? GetSkillIcon(*icon) : nullptr;
  }
  if (PlayerData::ProductIsBag(id)) {
    std::optional<BagCategory> category = hooks().bagCategory ? hooks().bagCategory(id) : std::nullopt;
    // A missing hook and a bag without a configured category both end up as the common bag.
    return GetBagSprite(category.value_or(BagCategory::common));
  }
  if (PlayerData::ProductIsPremiumLuckyShot(id)) return GoldenShotSprite;
  if (PlayerData::ProductIsDailySpin(id)) return DailySpinSprite;
  if (PlayerData::ProductIsPiggyBank(id)) return Lookup("sp_PiggyBank");
  if (PlayerData::ProductIsKnockoutCupTicket(id)) {
    // For several tickets the picture comes from the event, but only from a running one: quantity
    // 3 with a merely visible event still shows the single ticket.
    if (quantity > 1) {
      const std::optional<EventArt> art = hooks().eventArt ? hooks().eventArt() : std::nullopt;
      if (art && art->running) return art->multipleTicket;
    }
    return Lookup("knockout_cup_entry_ticket");
  }
  // An unknown id is logged, and the caller gets the coin icon in place of null, as long as the
  // interface data sets one.
  engine::Debug::LogError("id not recognized in UIDATA.GetSpriteById - " + std::to_string(id));
  return softCurrencyBaseIcon;
}

std::shared_ptr<engine::Sprite> UIData::GetSkillIcon(const std::string& strIconName) const {
  std::shared_ptr<engine::Sprite> icon = Lookup(strIconName);
  // The fallback goes through the same lookup, so without a database the result is still null.
  return icon ? icon : Lookup(skillNotFoundIconName);
}

std::shared_ptr<engine::Sprite> UIData::GetSpeedArrows(const std::string& color) const {
  return Lookup(speedArrowPrefix + color);
}

std::shared_ptr<engine::Sprite> UIData::GetEmoticon(const std::string& name) const { return Lookup(name); }

// Returns a copy, so the caller's record does not change with the table. If records exist but none
// matches, the first is returned with its own category, which then differs from cat. The default
// record used for an empty table carries the category asked for.
UIBallCategoryData UIData::GetBallCategoryData(BallJsonData::BallCategory cat) const {
  for (const UIBallCategoryData& spec : ballsCategorysSpecs) {
    if (spec.category == cat) return spec;
  }
  if (ballsCategorysSpecs.empty()) {
    engine::Debug::LogError("UIData: no ball category records; a default one stands in");
    UIBallCategoryData fallback;
    fallback.category = cat;
    return fallback;
  }
  return ballsCategorysSpecs.front();
}

std::shared_ptr<engine::Sprite> UIData::GetCustomizeCategoryIcon(EquipmentUICategories cat) const {
  switch (cat) {
    case EquipmentUICategories::addon: return AddonIcon;
    case EquipmentUICategories::outfit: return OutfitIcon;
    // Covers style as well as values outside the enum.
    default: return StyleIcon;
  }
}

std::shared_ptr<engine::Sprite> UIData::GetCustomizeIcons(EquipmentUIGroups group) const {
  using G = EquipmentUIGroups;
  // There is no default label, so a compiler that checks enum switches can point out a newly added
  // group. A value outside the enum, such as 42, drops out of the switch and gets AddonIcon.
  switch (group) {
    case G::skins: return SkinIcon;
    case G::hairs: return HairIcon;
    case G::beards: return BeardIcon;
    case G::shirts: return TshirtIcon;
    case G::trousers: return ShortsIcon;
    case G::shoes: return ShoesIcon;
    case G::socks: return AddonLegIcon;
    case G::gloves: return GlovesIcon;
    case G::tattoos: return AddOnsTattoosIco;
    case G::misc: return ArmsIcon;
    case G::badges: return BadgeIcon;
  }
  return AddonIcon;
}

// No event carries its extra data (ticket and cup pictures) yet: the fallbacks.
std::shared_ptr<engine::Sprite> UIData::GetSpecialEventTicketIcon() const {
  const std::optional<EventArt> art = hooks().eventArt ? hooks().eventArt() : std::nullopt;
  // The running flag is not looked at here, unlike for several tickets in GetSpriteById, so an
  // event that is only visible supplies its ticket too.
  return art ? art->ticket : Lookup(tickedDefaultIconName);
}

std::shared_ptr<engine::Sprite> UIData::GetSpecialEventCupIcon() const {
  const std::optional<EventArt> art = hooks().eventArt ? hooks().eventArt() : std::nullopt;
  // There is no default cup picture: without event art the result is null.
  return art ? art->cup : nullptr;
}

// Pairs each piece of interface data with the name the visitor knows it by, so renaming a string
// also means renaming it in the stored data. countryFlagDictionary and spriteDB_ are left out
// because Awake and Start derive them.
void UIData::Fields(engine::FieldVisitor& visitor) {
  Manager<UIData>::Fields(visitor);
  visitor.Field("hardCurrencyIcons", hardCurrencyIcons);
  visitor.Field("softCurrencyIcons", softCurrencyIcons);
  visitor.Field("softCurrencyIconGos", softCurrencyIconGos);
  visitor.Field("hardCurrencyIconGos", hardCurrencyIconGos);
  visitor.Field("hardCurrencyBaseIcon", hardCurrencyBaseIcon);
  visitor.Field("softCurrencyBaseIcon", softCurrencyBaseIcon);
  visitor.Field("hardCurrencyShopSprite", hardCurrencyShopSprite);
  visitor.Field("softCurrencyShopSprite", softCurrencyShopSprite);
  visitor.Field("hardCurrencyBaseIconGo", hardCurrencyBaseIconGo);
  visitor.Field("softCurrencyBaseIconGo", softCurrencyBaseIconGo);
  visitor.Field("ballsCategorysSpecs", ballsCategorysSpecs);
  visitor.Field("DailySpinSprite", DailySpinSprite);
  visitor.Field("GoldenShotSprite", GoldenShotSprite);
  visitor.Field("RandomSkillSprite", RandomSkillSprite);
  visitor.Field("RandomVipBallSprite", RandomVipBallSprite);
  visitor.Field("RandomPremiumBallSprite", RandomPremiumBallSprite);
  visitor.Field("RandomCommonBallSprite", RandomCommonBallSprite);
  visitor.Field("RandomVipItemSprite", RandomVipItemSprite);
  visitor.Field("RandomPremiumItemSprite", RandomPremiumItemSprite);
  visitor.Field("RandomCommonItemSprite", RandomCommonItemSprite);
  visitor.Field("infiniteLives", infiniteLives);
  visitor.Field("SkinIcon", SkinIcon);
  visitor.Field("GlovesIcon", GlovesIcon);
  visitor.Field("OutfitIcon", OutfitIcon);
  visitor.Field("ShortsIcon", ShortsIcon);
  visitor.Field("TshirtIcon", TshirtIcon);
  visitor.Field("ShoesIcon", ShoesIcon);
  visitor.Field("AddonIcon", AddonIcon);
  visitor.Field("AddonLegIcon", AddonLegIcon);
  visitor.Field("ArmsIcon", ArmsIcon);
  visitor.Field("HairIcon", HairIcon);
  visitor.Field("StyleIcon", StyleIcon);
  visitor.Field("BeardIcon", BeardIcon);
  visitor.Field("BadgeIcon", BadgeIcon);
  visitor.Field("AddOnsTattoosIco", AddOnsTattoosIco);
  visitor.Field("DefaultAvatarSprite", DefaultAvatarSprite);
  visitor.Field("shopBannerRibbonSprite", shopBannerRibbonSprite);
  visitor.Field("CountryFlagList", CountryFlagList);
  visitor.Field("speedArrowPrefix", speedArrowPrefix);
  visitor.Field("tickedDefaultIconName", tickedDefaultIconName);
  visitor.Field("skillNotFoundIconName", skillNotFoundIconName);
  visitor.Field("flagDefaultSpriteName", flagDefaultSpriteName);
}

// The pointer leads into the member table, so it is valid only until that table is resized or
// replaced. With 3 entries, indices 0 to 2 are valid, while -1 and 3 give null.
const ShopCurrencyIcon* UIData::ShopCurrencyPicture(bool hardCurrency, int32_t index) const {
  const std::vector<ShopCurrencyIcon>& table = hardCurrency ? hardCurrencyShopSprite : softCurrencyShopSprite;
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(index)];
}
