// The pictures of the career's prizes, chosen from the interface's shared
// icons by the prize's kind.

#include "career/core/CareerManager.h"

#include "config/ConfigurationManager.h"
#include "customization/SkillsManager.h"
#include "config/records/ProductData.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "config/records/BagData.h"
#include "ui/shell/UIData.h"

namespace {

// The currency piles' sixth picture is the one prizes show.
constexpr size_t kPrizePile = 5;

// A list of five pictures or fewer gives null, since index 5 needs at least six entries.
std::shared_ptr<engine::Sprite> Pile(const std::vector<std::shared_ptr<engine::Sprite>>& icons) {
  return icons.size() > kPrizePile ? icons[kPrizePile] : nullptr;
}

std::shared_ptr<engine::Sprite> SkillIcon(int32_t id) {
  const UIData* ui = UIData::Get();
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(id);
  // A skill can be found and still carry no data, so both are checked before Icon is read.
  if (ui == nullptr || skill == nullptr || !skill->data) return nullptr;
  return ui->GetSkillIcon(skill->data->Icon);
}

std::shared_ptr<engine::Sprite> BagSprite(int32_t productId) {
  const UIData* ui = UIData::Get();
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Without a configuration the bag stays null, so the check below covers that case and an unknown
  // product alike.
  const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(productId) : nullptr;
  if (ui == nullptr || !bag) return nullptr;
  return ui->GetBagSprite(bag->category);
}

}  // namespace

std::shared_ptr<engine::Sprite> CareerManager::GetPrizeSprite(const CareerPrizeData& prizeData) {
  if (prizeData.purchaseType == "bag") return BagSprite(prizeData.purchaseID);
  if (prizeData.purchaseType == "skill") {
    std::shared_ptr<engine::Sprite> icon = SkillIcon(prizeData.purchaseID);
    // The icon can also be null because there is no UIData. The skill is looked up again so that
    // the error is logged just for an id that is no skill.
    if (!icon && Rerora::SkillsManager::Instance().GetSkill(prizeData.purchaseID) == nullptr) {
      engine::Debug::LogError("THIS DUNK REWARD IS NOT A SKILL!");
    }
    return icon;
  }
  return nullptr;
}

// A null update takes the coin branch and shows the coin pile. The null test has to stay first,
// because the later lines read through the pointer.
std::shared_ptr<engine::Sprite> CareerManager::GetPrizeSprite(const protocol::user_info_update* userInfoUpdateData) {
  const UIData* ui = UIData::Get();
  using Type = protocol::user_info_update;
  // Coins show the coin pile and cash the cash pile.
  if (userInfoUpdateData == nullptr || userInfoUpdateData->type() == Type::Coins) {
    return ui != nullptr ? Pile(ui->softCurrencyIcons) : nullptr;
  }
  if (userInfoUpdateData->type() == Type::Cash) return ui != nullptr ? Pile(ui->hardCurrencyIcons) : nullptr;
  if (userInfoUpdateData->type() != Type::Product) return nullptr;
  const int32_t id = userInfoUpdateData->product_id();
  // Skills are tested before the product lookup, so a skill's icon does not depend on the
  // configuration being there.
  if (PlayerData::ProductIsSkill(id)) return SkillIcon(id);
  const ConfigurationManager* config = ConfigurationManager::Get();
  const auto product = config != nullptr ? config->GetProductInfo(id) : nullptr;
  // Any other product type, or an id without a product, ends in null.
  if (product && product->productType == "type_bag") return BagSprite(id);
  return nullptr;
}
