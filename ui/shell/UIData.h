#pragma once
// The interface's one place for choosing pictures: currency piles by amount,
// bag pictures, country flags, product icons by id, skill, customisation and
// event icons. Most come from the sprite database by name; a few are held here
// as interface data.

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "config/records/BallJsonData.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "config/records/BagData.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class Sprite;
}  // namespace engine

class SpriteDatabase;

class UIData : public Manager<UIData> {
 public:
  using BagCategory = BagData::BagCategory;
  struct EventArt {
    std::shared_ptr<engine::Sprite> ticket, cup, multipleTicket;
    bool running = false;  // from the running event, not only the visible one
  };
  struct Hooks {
    FK_HOOKS_OF("UIData::Hooks", Quillon::Core::Area::kEquipment);
    // The bag's configured category (bags, then timed bags); none when no
    // configuration has it.
    FK_HOOK(bagCategory, std::optional<BagCategory>(int32_t productId));
    // The interface icon of a ball by ball id or card id.
    FK_HOOK(ballIcon, std::shared_ptr<engine::Sprite>(int32_t id, bool isQuantityId));
    // The icon name of a skill by skill id or card id; none for an unknown skill.
    FK_HOOK(skillIconName, std::optional<std::string>(int32_t id, bool isQuantityId));
    // The pictures of the special event's extra data: the running event's,
    // else the visible one's; none without such an event or extra data.
    FK_HOOK(eventArt, std::optional<EventArt>());
  };
  static Hooks& hooks();

  using EquipmentUIGroups = ::EquipmentUIGroups;
  using EquipmentUICategories = ::EquipmentUICategories;

  std::vector<std::shared_ptr<engine::Sprite>> hardCurrencyIcons, softCurrencyIcons;
  std::vector<engine::Ref<engine::GameObject>> softCurrencyIconGos, hardCurrencyIconGos;
  std::shared_ptr<engine::Sprite> hardCurrencyBaseIcon, softCurrencyBaseIcon;
  // Shop pack pictures by pack index.
  std::vector<ShopCurrencyIcon> hardCurrencyShopSprite, softCurrencyShopSprite;
  // The entry of a pack index; null outside the table.
  const ShopCurrencyIcon* ShopCurrencyPicture(bool hardCurrency, int32_t index) const;
  engine::Ref<engine::GameObject> hardCurrencyBaseIconGo, softCurrencyBaseIconGo;
  std::vector<UIBallCategoryData> ballsCategorysSpecs;
  std::shared_ptr<engine::Sprite> DailySpinSprite, GoldenShotSprite, RandomSkillSprite, infiniteLives;
  // Placeholders of a random card of a kind and rarity.
  std::shared_ptr<engine::Sprite> RandomVipBallSprite, RandomPremiumBallSprite, RandomCommonBallSprite,
      RandomVipItemSprite, RandomPremiumItemSprite, RandomCommonItemSprite;
  std::shared_ptr<engine::Sprite> SkinIcon, GlovesIcon, OutfitIcon, ShortsIcon, TshirtIcon, ShoesIcon, AddonIcon,
      AddonLegIcon, ArmsIcon, HairIcon, StyleIcon, BeardIcon, BadgeIcon, AddOnsTattoosIco;
  std::shared_ptr<engine::Sprite> DefaultAvatarSprite;
  std::shared_ptr<engine::Sprite> shopBannerRibbonSprite;
  std::vector<std::shared_ptr<engine::Sprite>> CountryFlagList;
  std::map<std::string, std::shared_ptr<engine::Sprite>> countryFlagDictionary;
  std::string speedArrowPrefix = "Speed_bar_arrow_";
  std::string tickedDefaultIconName = "ticket_default";
  std::string skillNotFoundIconName = "skill_icon_01";
  std::string flagDefaultSpriteName = "DEFAULT";

  static std::string HardCurrencyIconName(int32_t quantity);
  static std::string SoftCurrencyIconName(int32_t quantity);
  std::shared_ptr<engine::Sprite> GetHardCurrencyIconByQuantity(int32_t quantity) const;
  std::shared_ptr<engine::Sprite> GetSoftCurrencyIconByQuantity(int32_t quantity) const;
  std::shared_ptr<engine::Sprite> GetBagSprite(BagCategory category) const;
  std::shared_ptr<engine::Sprite> GetBagSprite(const std::string& productId) const;
  std::shared_ptr<engine::Sprite> GetCountryFlagSprite(const std::string& country) const;
  bool IsCountryFlagDefined(const std::string& country) const;
  std::shared_ptr<engine::Sprite> GetSpriteById(int32_t id, int32_t quantity) const;
  std::shared_ptr<engine::Sprite> GetSkillIcon(const std::string& strIconName) const;
  std::shared_ptr<engine::Sprite> GetSpeedArrows(const std::string& color) const;
  std::shared_ptr<engine::Sprite> GetEmoticon(const std::string& name) const;
  // With no record of the category the first record; with none at all a
  // default record (logged).
  UIBallCategoryData GetBallCategoryData(BallJsonData::BallCategory cat) const;
  std::shared_ptr<engine::Sprite> GetCustomizeCategoryIcon(EquipmentUICategories cat) const;
  std::shared_ptr<engine::Sprite> GetCustomizeIcons(EquipmentUIGroups group) const;
  std::shared_ptr<engine::Sprite> GetSpecialEventTicketIcon() const;
  std::shared_ptr<engine::Sprite> GetSpecialEventCupIcon() const;
  // A sprite of the sprite database by its name; null when it has none.
  std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& name) const { return Lookup(name); }

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::shared_ptr<engine::Sprite> Lookup(const std::string& name) const;
  std::shared_ptr<SpriteDatabase> spriteDB_;
};
