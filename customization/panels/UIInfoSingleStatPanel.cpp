/*
 * Fills a panel about one stat and closes it again on a button or back action. Setup by number
 * looks the stat up in SkillsManager and passes it to the Setup that does the drawing, which
 * callers holding a Skill can use directly. The texts are a snapshot: later changes to the stat
 * need another Setup.
 */
#include "customization/panels/UIInfoSingleStatPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/records/SkillData.h"
#include "core/TextPlaceholders.h"
#include "customization/SkillsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

using Quillon::Core::ReplacedAll;

// The result is the tail of a localization key, so it must match the key names exactly.
// TOTAL_SKILLS and values outside the enum fall back to "power".
const char* KindName(Rerora::SkillTypes type) {
  switch (type) {
    case Rerora::SkillTypes::POWER:
      return "power";
    case Rerora::SkillTypes::ACCURACY:
      return "accuracy";
    case Rerora::SkillTypes::CURVE:
      return "curve";
    case Rerora::SkillTypes::GLOVES:
      return "gloves";
    case Rerora::SkillTypes::TOTAL_SKILLS:
      break;
  }
  return "power";
}

}  // namespace

void UIInfoSingleStatPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfLevel", tfLevel);
  v.Field("tfLevelUpDescr", tfLevelUpDescr);
  v.Field("bgTitle", bgTitle);
}

const engine::MessageTable& UIInfoSingleStatPanel::Messages() const {
  using P = UIInfoSingleStatPanel;
  // The close button and the back action share one handler, so both pass the same input checks.
  static const engine::MessageTable table(UIDynamic::UIDynamicPanel::Messages(),
                                          {engine::Message("Signal_OnCloseRelease", &P::Signal_OnCloseRelease),
                                           engine::Message("OnBackButtonAction", &P::Signal_OnCloseRelease)});
  return table;
}

void UIInfoSingleStatPanel::Setup(int32_t skill) {
  // The number is stored before it is checked, so currSkill also records a value that is then
  // refused.
  currSkill = skill;
  if (skill < 0 || skill > 3) return;
  if (const Rerora::Skill* stat = Rerora::SkillsManager::Instance().GetSkillByType(static_cast<Rerora::SkillTypes>(skill))) {
    Setup(*stat);
  }
}

void UIInfoSingleStatPanel::Setup(const Rerora::Skill& stat) {
  const Rerora::SkillData* data = stat.data.get();
  if (data == nullptr) return;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(data->SkillTitle()));
  if (tfDescr) tfDescr->SetText(LocalizationManager::Localized(data->DescTag));
  // At or above the maximum, the level text uses its own key and the level-up line is hidden.
  const bool atMax = stat.Level >= Rerora::SkillsManager::MaxLevel(*data);
  if (tfLevel) {
    tfLevel->SetText(ReplacedAll(LocalizationManager::Localized(atMax ? "current_level_max" : "current_level"), "$",
                                std::to_string(stat.Level)));
  }
  if (tfLevelUpDescr) {
    tfLevelUpDescr->gameObject()->SetActive(!atMax);
    // With a need of 10, holding 6 leaves 4 and picks the plural key, holding 9 leaves 1 and picks
    // the single one. Holding 10 or more picks the text made for the stat, such as
    // "stats_levelup_description_curve".
    const int32_t missing = stat.getQuantityForTheNextLevel() - stat.getQuantity(false);
    std::string key;
    if (missing < 1) {
      key = std::string("stats_levelup_description_") + KindName(stat.Skilltype);
    } else {
      key = missing == 1 ? "stat_levelup_description_single" : "stat_levelup_description";
    }
    tfLevelUpDescr->SetText(ReplacedAll(LocalizationManager::Localized(key), "$", std::to_string(missing)));
  }
  if (bgTitle) bgTitle->SetColor(data->SkillColor);
}

void UIInfoSingleStatPanel::Signal_OnCloseRelease() {
  // A release is dropped while input is blocked, which leaves the panel open.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Get()) dynamic->Hide(this, true);
}

ENGINE_REGISTER_TYPE(UIInfoSingleStatPanel, UIDynamic::UIDynamicPanel);
