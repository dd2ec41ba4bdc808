/*
 * Draws a list of rewards into a scene layout chosen by their number, then sets the lock and link
 * signs. Setup picks the layout, collects its active images and gives image j the sprite of reward
 * j. Currency sprites come from UIData by quantity. For an extra item ArtTagOf tells how it is
 * drawn: a tag is looked up through HandleExtraDataSprite, and an empty tag means a sprite by id
 * from UIData.
 */
#include "events/panels/SpecialEventProgressVipPrizeUI.h"

#include <string>

#include "config/records/SpecialEventDescription.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(SpecialEventProgressVipPrizeUI, SpecialEventProgressUI);

namespace {

void Show(engine::GameObject* go, bool shown) {
  // SetActive is called only on a change, so a repeated set-up leaves objects already in the right
  // state alone.
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// The active images under `root`, in hierarchy order.
void ActiveImages(engine::Transform* root, std::vector<engine::ui::Image*>& out) {
  // Only activeSelf is tested, from the root downwards: an inactive child drops out with its whole
  // subtree, while an inactive object above the root makes no difference.
  if (root == nullptr || !root->gameObject()->activeSelf()) return;
  if (auto* image = root->gameObject()->GetComponent<engine::ui::Image>()) out.push_back(image);
  for (int32_t i = 0; i < root->childCount(); ++i) ActiveImages(root->GetChild(i), out);
}

}  // namespace

void SpecialEventProgressVipPrizeUI::Fields(engine::FieldVisitor& v) {
  SpecialEventProgressUI::Fields(v);
  v.Field("containerByNumber", containerByNumber);
  v.Field("lockedGo", lockedGo);
  v.Field("linkRt", linkRt);
}

std::shared_ptr<engine::Sprite> SpecialEventProgressVipPrizeUI::HandleExtraDataSprite(const std::string& spriteTag) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return nullptr;
  std::string package;
  // An active event with a description decides even when it names no package; the announced event
  // is asked only when there is no such active event.
  if (const auto active = events->GetActiveEvent(false); active != nullptr && active->thisEvent != nullptr) {
    package = active->thisEvent->extraDataPackageName.value_or("");
  } else if (const auto visible = events->GetVisibleEvent(); events->HasVisibleEvent() && visible->thisEvent != nullptr) {
    package = visible->thisEvent->extraDataPackageName.value_or("");
  }
  std::shared_ptr<SpecialEventExtraDataSO> extra;
  if (package.empty() || !events->GetExtraDataIfPresent(package, extra) || extra == nullptr) return nullptr;
  return extra->GetSpriteById(spriteTag);
}

// The two results without a tag differ for Setup: nullopt ends it, while an empty string sends it
// to UIData. Sticker id 1234 gives the tag "1234".
std::optional<std::string> SpecialEventProgressVipPrizeUI::ArtTagOf(int32_t id) {
  if (PlayerData::ProductIsCustomizationItem(id)) {
    const auto* catalogue = CharacterCustomizationManager::Get();
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(id) : nullptr;
    if (item == nullptr) return std::nullopt;
    return item->tag;
  }
  if (PlayerData::ProductIsBallCustomization(id)) {
    const auto* balls = BallsCustomizationDataManager::Get();
    if (balls == nullptr || !balls->IsIdInItemList(id)) return std::nullopt;
    return balls->GetBallCustomizationItemById(id).tag;
  }
  if (PlayerData::ProductIsEmote(id)) {
    const std::optional<EmoteConfigData> emote = EmoteSystem::Instance().GetEmoteConfigData(id);
    if (!emote) return std::nullopt;
    return emote->tag;
  }
  if (PlayerData::ProductIsSticker(id)) return std::to_string(id);
  return std::string();
}

void SpecialEventProgressVipPrizeUI::Setup(const std::vector<SpecialEventReward>& rewards, bool locked, bool showLink) {
  const int32_t n = static_cast<int32_t>(rewards.size());
  engine::GameObject* layout = containerByNumber.empty() ? nullptr : containerByNumber.front().get();
  // Three prizes take entry 2. With no prizes, or more than there are layouts, the first layout
  // stays chosen and no layout is switched on or off.
  if (n >= 1 && n <= static_cast<int32_t>(containerByNumber.size())) {
    layout = containerByNumber[static_cast<size_t>(n - 1)].get();
    // One layout shows: an item set up again for another count hides the one it had.
    for (const auto& other : containerByNumber) Show(other.get(), other.get() == layout);
  }
  std::vector<engine::ui::Image*> images;
  // This has to follow the switch of layouts, because inactive images are not collected. The
  // layout's own image counts too, and every active image takes a place in the order, so the prize
  // images must come before any decoration.
  ActiveImages(layout != nullptr ? layout->transform() : nullptr, images);
  // Spare images are allowed and keep their sprites. With too few, the set-up ends before any
  // sprite, the lock or the link is changed.
  if (static_cast<int32_t>(images.size()) < n) {
    engine::Debug::LogError("Error at setup of SpecialEventProgressVipPrizeUI - rewardCount is " + std::to_string(n));
    return;
  }
  const UIData* data = UIData::Get();
  for (int32_t j = 0; j < n; ++j) {
    const SpecialEventReward& reward = rewards[static_cast<size_t>(j)];
    engine::ui::Image* image = images[static_cast<size_t>(j)];
    switch (reward.type) {
      case SpecialEventReward::Type::Cash:
        if (data != nullptr) image->SetSprite(data->GetHardCurrencyIconByQuantity(reward.quantity));
        break;
      case SpecialEventReward::Type::Coins:
        if (data != nullptr) image->SetSprite(data->GetSoftCurrencyIconByQuantity(reward.quantity));
        break;
      case SpecialEventReward::Type::ExtraItem: {
        const std::optional<std::string> tag = ArtTagOf(reward.id);
        if (!tag) return;  // an item the catalogue does not know ends the set-up
        // When the art for a tag is not at hand, the image keeps the sprite it had and the loop
        // goes on.
        if (tag->empty()) {
          if (data != nullptr) image->SetSprite(data->GetSpriteById(reward.id, 0));
        } else if (auto sprite = HandleExtraDataSprite(*tag)) {
          image->SetSprite(sprite);
        }
        break;
      }
      default:
        engine::Debug::LogError("Error at setup of SpecialEventProgressVipPrizeUI - type " +
                                SpecialEventReward::TypeName(reward.type) + " not handled");
        break;
    }
  }
  Show(lockedGo.get(), locked);
  if (engine::ui::RectTransform* link = linkRt.get()) Show(link->gameObject(), showLink);
}

void SpecialEventProgressVipPrizeUI::UnlockAnim() {
  // Normalised time 0 starts the state from its beginning, even if it is already playing.
  if (engine::Animator* a = anim.get()) a->Play("unlock", 0, 0.0f);
}

void SpecialEventProgressVipPrizeUI::UnlockCollectAnim() {
  if (engine::Animator* a = anim.get()) a->Play("unlock_collect", 0, 0.0f);
}
