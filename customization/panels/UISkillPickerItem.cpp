/*
 * Fills one stat's cell in the reward picker from the skills manager's record for itemId: icon,
 * title, level, card count and bar. SetupById switches the cell on and leaves the rest to the base
 * class. Redraw, AtMax and the info button each look the record up again when called, so no record
 * pointer is held between calls.
 */
#include "customization/panels/UISkillPickerItem.h"

#include <algorithm>
#include <string>

#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UISkillPickerItem, engine::Component);

// A stat with no record, or a record without data, counts as not being at the maximum.
bool UISkillPickerItem::AtMax() const {
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(itemId);
  return skill != nullptr && skill->data && skill->Level >= Rerora::SkillsManager::MaxLevel(*skill->data);
}

void UISkillPickerItem::SetupById(int32_t id, bool selected, int32_t reward) {
  if (state) state->SetActive(true);
  UICardPickerItem::SetupById(id, selected, reward);
}

void UISkillPickerItem::Redraw() {
  StopAllRoutines();
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(itemId);
  // Without a record the cell keeps what it last showed, though its routines have already been
  // stopped.
  if (skill == nullptr || !skill->data) return;
  quantity = skill->getQuantity(false);
  nextQuantity = skill->getQuantityForTheNextLevel();
  // Selecting the cell previews the reward: 7 cards held and a reward of 5 show as 12, and as 7
  // again once deselected.
  currentQuantity = quantity + (isSelected ? rewardAmount : 0);
  const bool atMax = AtMax();
  if (icoImage) {
    if (const UIData* ui = UIData::Get()) icoImage->SetSprite(ui->GetSpriteByName(skill->data->Icon));
  }
  if (tfName) tfName->SetText(UIDynamic::LocalizedText(skill->data->SkillTitle()));
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(currentQuantity) + "/" + std::to_string(nextQuantity));
  }
  if (tfLevel) tfLevel->SetText(std::to_string(skill->Level));
  SetBarColor(nextQuantity < currentQuantity || atMax ? kPickerReady : skill->data->SkillColor);
  if (titleBG) {
    engine::Color c = skill->data->SkillColor;
    c.a = 0.8f;
    titleBG->SetColor(c);
  }
  // A maxed stat, or one whose next level needs no cards, gets a full bar, which also keeps zero
  // out of the division. Otherwise 6 cards of 10 give 0.6.
  FillBar(expBar.get(), atMax || nextQuantity <= 0 ? 1.0f
                                                   : static_cast<float>(currentQuantity) / static_cast<float>(nextQuantity));
}

void UISkillPickerItem::Signal_OnInfoStatRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(itemId);
  if (skill != nullptr) UIRoot::ShowInfoSingleStatPanel(static_cast<int32_t>(skill->Skilltype));
}

void UISkillPickerItem::Fields(engine::FieldVisitor& v) {
  UICardPickerItem::Fields(v);
  v.Field("state", state);
  v.Field("titleBG", titleBG);
}

const engine::MessageTable& UISkillPickerItem::Messages() const {
  static const engine::MessageTable table(
      UICardPickerItem::Messages(),
      {engine::Message("Signal_OnInfoStatRelease", &UISkillPickerItem::Signal_OnInfoStatRelease)});
  return table;
}
