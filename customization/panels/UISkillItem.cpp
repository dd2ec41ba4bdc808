#include "customization/panels/UISkillItem.h"

#include <algorithm>
#include <string>

#include "customization/SkillsManager.h"
#include "customization/panels/UISkillsPanel.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "economy/UIShopScrollerPage.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UISkillItem, engine::Component);

namespace {

const engine::Color kReady{0.41568628f, 0.9098039f, 0.3764706f, 1};

void PlayCardSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void SetActive(engine::GameObject* go, bool on) {
  if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}

void Fill(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

int32_t MaxLevelOf(const Rerora::Skill& skill) {
  return skill.data ? Rerora::SkillsManager::MaxLevel(*skill.data) : 1;
}

}  // namespace

void UISkillItem::SetBarColor(engine::Color color) {
  if (expBar) expBar->SetColor(color);
  if (expCircle) expCircle->SetColor(color);
}

bool UISkillItem::IsAnimating() const { return addingExp || UISkillsPanel::upgradingStat; }

void UISkillItem::Setup(UISkillItemData itemData, bool usePrevExp) {
  itemData_ = itemData;
  const Rerora::Skill* selected = UISkillsPanel::selectedSkill;
  const bool isSelected = !itemData.isWantMore && selected != nullptr && selected->Type == itemData.skillType;
  SetActive(SelectedFeedback.get(), isSelected);
  SetActive(UpgradeButton.get(), isSelected);
  if (tfUpgradeButtonLabel) tfUpgradeButtonLabel->SetText(LocalizationManager::Localized("stat_upgrade"));
  currSkill_ = Rerora::SkillsManager::Instance().GetSkillByType(itemData.skillType);
  SetActive(expBg.get(), true);
  SetActive(circle.get(), true);
  if (tfExp) SetActive(tfExp->gameObject(), true);
  SetActive(state.get(), true);
  SetupStatus(usePrevExp);
}

void UISkillItem::SetupStatus(bool usePrev) {
  const Rerora::Skill* skill = currSkill_;
  if (skill == nullptr || !skill->data) return;
  const int32_t held = skill->getQuantity(usePrev);
  const int32_t needed = skill->getQuantityForTheNextLevel();
  const bool atMax = skill->Level >= MaxLevelOf(*skill);
  if (tfName) tfName->SetText(LocalizationManager::Localized(skill->data->TitleTag));
  if (icoImage) {
    if (const UIData* ui = UIData::Get()) icoImage->SetSprite(ui->GetSpriteByName(skill->data->Icon));
  }
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(held) + "/" + std::to_string(needed));
  }
  if (tfLevel) tfLevel->SetText(std::to_string(skill->Level));
  SetBarColor(needed < held || atMax ? kReady : skill->data->SkillColor);
  if (titleBG) {
    engine::Color c = skill->data->SkillColor;
    c.a = 0.8f;
    titleBG->SetColor(c);
  }
  Fill(expBar.get(), atMax ? 1.0f : (needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f));
  ToggleUpgradeUi(held >= needed && !atMax && !usePrev);
}

void UISkillItem::ToggleUpgradeUi(bool canUpgrade) {
  const Rerora::Skill* skill = currSkill_;
  if (canUpgrade && skill != nullptr) {
    SetBarColor(kReady);
    const bool hard = skill->CostType() == CostData::CurrencyType::HardCurrency;
    if (currencyIcon) {
      if (const UIData* ui = UIData::Get()) {
        currencyIcon->SetSprite(hard ? ui->GetHardCurrencyIconByQuantity(0) : ui->GetSoftCurrencyIconByQuantity(0));
      }
    }
    if (tfUpgradeButtonCost) tfUpgradeButtonCost->SetText(std::to_string(skill->UpgradeCost()));
    PlayCardSound("menu_stats_upgrade_ready");
    if (SelectedFeedback) {
      SetActive(expBg.get(), false);
      SetActive(circle.get(), false);
      if (tfExp) SetActive(tfExp->gameObject(), false);
    }
  }
  SetActive(barLightFX.get(), false);
  if (SelectedFeedback) {
    SetActive(SelectedFeedback.get(), canUpgrade);
    SetActive(UpgradeButton.get(), canUpgrade);
    SetActive(upgradeArrow.get(), canUpgrade);
  }
  if (canUpgrade && UpgradeButton) canUpgradeButton = true;
}

void UISkillItem::Signal_OnSkillUpgradeRelease() {
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  Rerora::Skill* skill = currSkill_;
  if (skill == nullptr || !skill->data || !canUpgradeButton || skill->IsUpgrading) return;
  if (skill->Level >= MaxLevelOf(*skill)) return;
  // Answers name no request: a second purchase while one waits would be
  // paid on the server and never levelled here.
  if (skills.waitingUpdateData) return;
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  const bool shopInFront = front != nullptr && front->gameObject()->name() == "ShopScrollerPage";
  if (IsToken && shopInFront) return;
  if (front != nullptr && !shopInFront) return;
  PlayCardSound("click");
  const bool hard = skill->CostType() == CostData::CurrencyType::HardCurrency;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || !player->CanAfford(static_cast<PlayerData::CurrencyType>(skill->CostType()), skill->UpgradeCost())) {
    if (shopInFront) return;
    UIShopScrollerPage::areaToBeShownAtStartup = hard ? "Cash" : "Coins";
    UIShopScrollerPage::shopOpenedFromFooter = false;
    if (pages != nullptr) pages->PushPopup("ShopScrollerPage");
    return;
  }
  canUpgradeButton = false;
  PlayCardSound("menu_stats_upgrade_pressed");
  if (skill->getQuantity(false) >= skill->getQuantityForTheNextLevel()) {
    skill->IsUpgrading = true;
    skills.SendUpgradeSkill(skill->data->QuantityId);
  }
  StartRoutine(UpgradingStat(this));
  OnUpgrade.Invoke(skill->ID);
}

void UISkillItem::AnimateUpgrade() { StartRoutine(UpgradingStat(this)); }

engine::Routine UISkillItem::UpgradingStat(UISkillItem* self) {
  engine::Ref<UISkillItem> host(self);
  const int32_t levelBefore = self->currSkill_ != nullptr ? self->currSkill_->Level : 0;
  self->upgradingStat = true;
  UISkillsPanel::upgradingStat = true;
  SetActive(self->barLightFX.get(), false);
  SetActive(self->SelectedFeedback.get(), false);
  SetActive(self->UpgradeButton.get(), false);
  SetActive(self->expBg.get(), true);
  SetActive(self->circle.get(), true);
  if (self->tfExp) SetActive(self->tfExp->gameObject(), true);
  Fill(self->expBar.get(), 0.0f);
  if (UISkillsPanel* panel = UISkillsPanel::Active(); panel != nullptr && self->currSkill_ != nullptr) {
    panel->ShowPerkFeedback(self->transform()->position(), static_cast<int32_t>(self->currSkill_->Type));
  }
  // The stats manager ends the wait itself: an answer, its time-out or a lost connection.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  bool shown = false;
  while (Rerora::SkillsManager::Instance().waitingUpdateData) {
    if (!shown && dynamic != nullptr) {
      if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>()) {
        panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
      }
      shown = true;
    }
    co_await engine::NextFrame{};
    if (!host) {
      UISkillsPanel::upgradingStat = false;
      co_return;
    }
  }
  if (shown && (dynamic = UIDynamic::UIDynamicManager::Instance()) != nullptr) dynamic->HideNow<UIWaitingPanel>();
  self->SetupStatus(false);
  self->upgradingStat = false;
  UISkillsPanel::upgradingStat = false;
  self->canUpgradeButton = true;
  const Rerora::Skill* skill = self->currSkill_;
  if (skill != nullptr && skill->Level > levelBefore && UISkillsPanel::Hooks::statUpgraded) {
    UISkillsPanel::Hooks::statUpgraded(*skill);
  }
}

void UISkillItem::Fields(engine::FieldVisitor& v) {
  v.Field("state", state);
  v.Field("tfName", tfName);
  v.Field("tfExp", tfExp);
  v.Field("icoImage", icoImage);
  v.Field("titleBG", titleBG);
  v.Field("expCircle", expCircle);
  v.Field("expBar", expBar);
  v.Field("currencyIcon", currencyIcon);
  v.Field("tfLevel", tfLevel);
  v.Field("tfUpgradeButtonLabel", tfUpgradeButtonLabel);
  v.Field("tfUpgradeButtonCost", tfUpgradeButtonCost);
  v.Field("IsToken", IsToken);
  v.Field("barLightFX", barLightFX);
  v.Field("SelectedFeedback", SelectedFeedback);
  v.Field("UpgradeButton", UpgradeButton);
  v.Field("upgradeArrow", upgradeArrow);
  v.Field("expBg", expBg);
  v.Field("circle", circle);
}

const engine::MessageTable& UISkillItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnSkillUpgradeRelease", &UISkillItem::Signal_OnSkillUpgradeRelease)});
  return table;
}
