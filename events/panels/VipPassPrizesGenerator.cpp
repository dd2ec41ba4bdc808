/*
 * Builds the prize list by cloning a row template into the scroller's content, first for the
 * unlimited attempts and then for the events that share the active VIP pass. Each clone fills
 * itself through VipPassPrizesEventData::Setup, whose answer decides whether the row counts
 * towards the height. The section grows until it reaches its share of the screen, and from there
 * scrolling is switched on. SetupPrizes adds to what is already there, so ClearPrizes has to run
 * between two fillings; OnDisable does this for the panel's own list.
 */
#include "events/panels/VipPassPrizesGenerator.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/VipPassPrizesEventData.h"

ENGINE_REGISTER_TYPE(VipPassPrizesGenerator, UIScenePanel);

namespace {

using SetupData = VipPassPrizesEventData::SetupData;

// The preferred height of the row template's layout element, when it has one.
float TemplateRowHeight(const std::shared_ptr<engine::Template>& rowTemplate) {
  if (rowTemplate == nullptr) return VipPassPrizesGenerator::kDefaultRowHeight;
  const nlohmann::json& root = rowTemplate->data();
  if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) {
    return VipPassPrizesGenerator::kDefaultRowHeight;
  }
  // The first LayoutElement decides: if it has no numeric preferredHeight, the search ends and the
  // default height is used.
  for (const nlohmann::json& component : root["components"]) {
    if (!component.is_object() || component.value("type", std::string()) != "LayoutElement") continue;
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) break;
    const auto height = fields->find("preferredHeight");
    if (height != fields->end() && height->is_number()) return height->get<float>();
    break;
  }
  return VipPassPrizesGenerator::kDefaultRowHeight;
}

void SetHeight(engine::ui::RectTransform* section, float height) {
  if (section != nullptr) section->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

// Switches the scrollbar's object together with the scrolling, so no bar shows while the rows fit.
void SetScrolling(engine::ui::ScrollRect* scroll, bool on) {
  if (scroll == nullptr) return;
  scroll->vertical = on;
  if (engine::ui::Scrollbar* bar = scroll->verticalScrollbar()) bar->gameObject()->SetActive(on);
}

// A copy of the row template under the list, named by its place; false when it is no row.
bool CreateNewRow(VipPassPrizesGenerator::PrizeList& list, const SetupData& data) {
  const std::shared_ptr<engine::Template> rowTemplate = engine::Template::Load(list.prizesTemplate);
  engine::Transform* content = list.scrollerContent.get();
  if (rowTemplate == nullptr || content == nullptr) return false;
  engine::GameObject* row = engine::Instantiate(rowTemplate, content->gameObject());
  if (row == nullptr) return false;
  std::string name = row->name();
  const size_t clone = name.find("(Clone)");
  const std::string index = "_" + std::to_string(row->transform()->GetSiblingIndex());
  if (clone != std::string::npos) {
    // The marker "(Clone)" is 7 characters long; "Row(Clone)" as the first child becomes "Row_0".
    // A name without the marker is left alone.
    name.replace(clone, 7, index);
    row->SetName(name);
  }
  auto* prizes = row->GetComponent<VipPassPrizesEventData>();
  return prizes != nullptr && prizes->Setup(data);
}

}  // namespace

void VipPassPrizesGenerator::PrizeList::Fields(engine::FieldVisitor& v) {
  v.Field("prizesTemplate", prizesTemplate);
  v.Field("scrollerContent", scrollerContent);
  v.Field("scrollRect", scrollRect);
  v.Field("scrollSection", scrollSection);
  v.Field("maxSizeRelative", maxSizeRelative);
}

void VipPassPrizesGenerator::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  // Passes the same visitor on, so the list's fields sit beside the panel's own instead of in a
  // nested group.
  prizeList.Fields(v);
}

void VipPassPrizesGenerator::OnDisable() { ClearPrizes(prizeList); }

void VipPassPrizesGenerator::ClearPrizes(PrizeList& list) {
  if (engine::Transform* content = list.scrollerContent.get()) GameUtils::DestroyChildrenRecursive(content, true);
}

// Leaves the list untouched when there is no manager or no event id, since both checks come before
// the first row is made.
void VipPassPrizesGenerator::SetupPrizes(PrizeList& list, bool vipPassAlreadyBought) {
  const float rowHeight = TemplateRowHeight(engine::Template::Load(list.prizesTemplate));
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  const std::optional<std::vector<int32_t>> ids = events->GetAllEventIdsWithSameVipPassAsActive();
  if (!ids || ids->empty()) return;
  SetScrolling(list.scrollRect.get(), false);
  CreateNewRow(list, SetupData(SetupData::Type::UnlimitedAttempts));
  // The first row counts with its fixed height whether or not its creation succeeded.
  SetHeight(list.scrollSection.get(), kFirstRowHeight);
  // With a share of 0.29 and a screen 2000 high the limit is 580. Rows of 230 take the total from
  // 170 to 400 and then to 630, which is cut to 580 and turns scrolling on.
  const float limit = list.maxSizeRelative * static_cast<float>(engine::Screen::height());
  float total = kFirstRowHeight;
  for (const int32_t id : *ids) {
    std::vector<VipTournamentHandler::SpecialEventVipReward> rewards = events->GetVipRewardForEvent(id);
    // Must be tested before the rewards are moved into the row's data below.
    if (rewards.empty()) continue;
    const bool created = CreateNewRow(list, SetupData(SetupData::Type::Prizes, vipPassAlreadyBought, std::move(rewards), id));
    // Once the total has reached the limit, further rows are still created but the section keeps
    // its size.
    if (total < limit && created) {
      total += rowHeight;
      if (total > limit) {
        SetScrolling(list.scrollRect.get(), true);
        total = limit;
      }
      SetHeight(list.scrollSection.get(), total);
    }
  }
}
