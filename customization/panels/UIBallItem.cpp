#include "customization/panels/UIBallItem.h"

#include <algorithm>
#include <string>

#include "config/records/BallJsonData.h"
#include "config/records/CostData.h"
#include "customization/BallsManager.h"
#include "customization/panels/UIBallsPanel.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIBallItem, engine::Component);

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kClear{1, 1, 1, 0};

void PlaySound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void Toggle(engine::ui::CanvasGroup* group, bool on) {
  if (group == nullptr) return;
  group->SetAlpha(on ? 1.0f : 0.0f);
  group->SetInteractable(on);
  group->SetBlocksRaycasts(on);
}

void SetText(engine::ui::Text* field, const std::string& text) {
  if (field != nullptr) field->SetText(text);
}

void SetColor(engine::ui::Graphic* g, engine::Color c) {
  if (g != nullptr) g->SetColor(c);
}

void Show(engine::ui::Graphic* g, bool on) {
  if (g != nullptr) g->gameObject()->SetActive(on);
}

void FillBar(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

void SetStat(UIBallItem::UIStats& stat, int32_t value) {
  const float fill = std::clamp(static_cast<float>(value) * 0.2f, 0.0f, 1.0f);
  if (stat.stats_active) stat.stats_active->SetFillAmount(fill);
  if (stat.stats_background) stat.stats_background->SetFillAmount(1.0f - fill);
}

bool AtLastLevel(const BallObj& ball) { return ball.BallData && ball.level >= ball.BallData->MaxLevel(); }

UIBallsPanel* ActiveBallsPanel() {
  UIRoot* root = UIRoot::Instance();
  UIBallsPanel* panel = root != nullptr && root->ballsPanel ? root->ballsPanel->GetComponent<UIBallsPanel>() : nullptr;
  return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

void UIBallItem::UIStats::Fields(engine::FieldVisitor& v) {
  v.Field("stats_active", stats_active);
  v.Field("stats_background", stats_background);
  v.Field("stats_label", stats_label);
}

void UIBallItem::SetBarColor(engine::Color color) {
  SetColor(expBar.get(), color);
  SetColor(expCircle.get(), color);
}

void UIBallItem::Setup(BallObj* ball, bool usePrevExp, bool forceUnlocked) {
  ballObj_ = ball;
  if (ball != nullptr && ball->BallData) {
    if (const UIData* data = UIData::Get()) ballCategoryData_ = data->GetBallCategoryData(ball->BallData->category);
  }
  hasUpdated = !usePrevExp;
  SetColor(Stat1.stats_background.get(), ballCategoryData_.skillBarItemColor);
  SetColor(Stat2.stats_background.get(), ballCategoryData_.skillBarItemColor);
  SetColor(Stat3.stats_background.get(), ballCategoryData_.skillBarItemColor);
  SetText(tfUpgradeButtonLabel.get(), LocalizationManager::Localized("stat_upgrade"));
  addingExp = false;
  upgradingBall = false;
  SetupStatus(usePrevExp, forceUnlocked, false);
}

void UIBallItem::SetupStatus(bool usePrevExp, bool forceUnlocked, bool forceShowAnim) {
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  canUpgradeButton = true;
  BallObj* ball = ballObj_;
  if (ball == nullptr || !ball->BallData) return;
  currentQ = ball->getQuantity(false);
  const int32_t count = ball->getQuantity(usePrevExp);
  int32_t need = ball->getQuantityForTheNextLevel(0);
  if (newGo) newGo->SetActive(ball->level == 0);
  if (tfNew) SetText(tfNew.get(), LocalizationManager::Localized("label_new"));
  if (ball->level == 0 && forceUnlocked) need = ball->getQuantityForTheNextLevel(1);
  Toggle(upgradeGO.get(), false);

  SetText(tfName.get(), LocalizationManager::Localized(ball->BallData->Tag));
  SetColor(tfName.get(), ballCategoryData_.nameColor);
  const bool last = AtLastLevel(*ball);
  if (last) {
    Show(tfMaxLvl.get(), true);
    SetText(tfMaxLvl.get(), LocalizationManager::Localized("stats_max"));
    Show(tfExp.get(), false);
  } else {
    Show(tfMaxLvl.get(), false);
    Show(tfExp.get(), true);
    SetText(tfExp.get(), std::to_string(std::max(count, 0)) + "/" + std::to_string(need));
  }
  SetText(tfLevel.get(), ball->level == 0 && forceUnlocked ? "1" : std::to_string(ball->level));
  SetText(Stat1.stats_label.get(), LocalizationManager::Localized("ball_power"));
  SetText(Stat2.stats_label.get(), LocalizationManager::Localized("ball_accuracy"));
  SetText(Stat3.stats_label.get(), LocalizationManager::Localized("ball_curve"));
  const bool levelOne = ball->level == 0 && forceUnlocked;
  SetStat(Stat1, levelOne ? ball->NextUpgradePower(0) : ball->SkillPower);
  SetStat(Stat2, levelOne ? ball->NextUpgradeAccuracy(0) : ball->SkillAccuracy);
  SetStat(Stat3, levelOne ? ball->NextUpgradeCurve(0) : ball->SkillCurve);
  SetBarColor(count > need || last ? engine::Color(kFullBar) : ballCategoryData_.barsColor);
  if (iconBackground) iconBackground->SetSprite(ballCategoryData_.backgroundIcon);
  SetColor(background.get(), ballCategoryData_.backgroundColor);
  SetColor(statsBG.get(), ballCategoryData_.skillBarColor);
  FillBar(expBar.get(), last ? 1.0f : (need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 1.0f));
  ToggleUpgradeUi(!last && ball->CanLevelUp() && !usePrevExp, forceShowAnim);
  ShowEquippedLabel(ball == BallsManager::Get()->CurrentBall());
  SetText(tfEquippedLabel.get(), LocalizationManager::Localized("ball_equipped"));

  const bool unlocked = forceUnlocked || ball->level > 0;
  if (unlocked) {
    if (icoImage) icoImage->SetSprite(ball->GetBallIconForUi());
  } else {
    Toggle(upgradeGO.get(), false);
    Toggle(upgradeButton.get(), false);
    if (icoImage) icoImage->SetSprite(ballCategoryData_.disabledIcon);
    SetText(tfName.get(), LocalizationManager::Localized("menu_locked"));
    std::string unlock = LocalizationManager::Localized("unlock_ball_level");
    if (const size_t at = unlock.find('$'); at != std::string::npos) {
      unlock.replace(at, 1, std::to_string(ball->BallData->MinTier));
    }
    SetText(tfUnlockLabel.get(), unlock);
    SetBarColor(kLockedBar);
  }
  Toggle(LockedObj.get(), !unlocked);
  SetColor(tfLevel.get(), unlocked ? kWhite : kClear);
  SetColor(tfExp.get(), unlocked ? kWhite : kClear);
}

void UIBallItem::ToggleUpgradeUi(bool canUpgrade, bool showAnim) {
  BallObj* ball = ballObj_;
  if (canUpgrade && ball != nullptr) {
    SetBarColor(kFullBar);
    const bool hard = ball->CostType() == CostData::CurrencyType::HardCurrency;
    if (currencyIcon) {
      if (const UIData* data = UIData::Get()) {
        currencyIcon->SetSprite(hard ? data->GetHardCurrencyIconByQuantity(0) : data->GetSoftCurrencyIconByQuantity(0));
      }
    }
    SetText(tfUpgradeButtonCost.get(), std::to_string(ball->UpgradeCost()));
    if (showAnim) PlaySound("menu_stats_upgrade_ready");
    hasUpdated = true;
  }
  Toggle(upgradeButton.get(), canUpgrade);
  Toggle(upgradeGO.get(), canUpgrade);
  Toggle(upgradeArrow.get(), canUpgrade);
}

void UIBallItem::ShowEquippedLabel(bool value) {
  if (EquippedObj) EquippedObj->SetAlpha(value ? 1.0f : 0.0f);
}

void UIBallItem::Signal_OnBallUpgradeRelease() {
  BallObj* ball = ballObj_;
  BallsManager* balls = BallsManager::Get();
  if (ball == nullptr || !ball->BallData || balls == nullptr || !canUpgradeButton || AtLastLevel(*ball)) return;
  // Answers name no request: a second purchase while one waits would be paid
  // on the server and never levelled here.
  if (balls->waitingUpdateData) return;
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  if (IsToken && front != nullptr && front->gameObject()->name() == "ShopScrollerPage") return;
  if (front != nullptr && front->gameObject()->name() != "ShopScrollerPage" && !IsInShop) return;
  PlaySound("click");
  const bool hard = ball->CostType() == CostData::CurrencyType::HardCurrency;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || !player->CanAfford(static_cast<PlayerData::CurrencyType>(ball->CostType()), ball->UpgradeCost())) {
    UIShopScrollerPage::areaToBeShownAtStartup = hard ? "Cash" : "Coins";
    if (front == nullptr || front->gameObject()->name() != "ShopScrollerPage") {
      UIShopScrollerPage::shopOpenedFromFooter = false;
      if (pages != nullptr) pages->PushPopup("ShopScrollerPage");
    }
    return;
  }
  PlaySound("menu_stats_upgrade_pressed");
  canUpgradeButton = false;
  if (ActiveBallsPanel() != nullptr) {
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->EnableLerpingForType(hard);
  }
  balls->SendUpgradeBall(*ball);
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  StartRoutine(UpgradingBall(this));
  OnUpgrade.Invoke(ball->ID);
}

engine::Routine UIBallItem::UpgradingBall(UIBallItem* self) {
  engine::Ref<UIBallItem> host(self);
  const int32_t levelBefore = self->ballObj_ != nullptr ? self->ballObj_->level : 0;
  self->upgradingBall = true;
  Toggle(self->upgradeButton.get(), false);
  Toggle(self->upgradeGO.get(), false);
  Toggle(self->upgradeArrow.get(), false);
  FillBar(self->expBar.get(), 0.0f);
  // The managers end the wait themselves: an answer, their time-out or a lost connection.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  bool shown = false;
  while (BallsManager::Get() != nullptr && BallsManager::Get()->waitingUpdateData) {
    if (!shown && dynamic != nullptr) {
      if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>()) {
        panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
      }
      shown = true;
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  if (shown && (dynamic = UIDynamic::UIDynamicManager::Instance()) != nullptr) dynamic->HideNow<UIWaitingPanel>();
  self->upgradingBall = false;
  self->canUpgradeButton = true;
  self->SetupStatus(false, false, true);
  BallObj* ball = self->ballObj_;
  if (ball != nullptr && ball->level > levelBefore && UIBallsPanel::Hooks::ballUpgraded) {
    UIBallsPanel::Hooks::ballUpgraded(ball->ID, ball->level);
  }
}

void UIBallItem::Signal_OnEquipRelease() {
  BallObj* ball = ballObj_;
  BallsManager* balls = BallsManager::Get();
  if (ball == nullptr || balls == nullptr || !ball->IsUnLoked() || IsUpgrading() || !hasUpdated) return;
  if (!UIRoot::IsInputValid()) return;
  if (balls->CurrentBall() == ball) return;
  PlaySound("click");
  balls->onEquipBall(ball, true);
  SetupStatus(false, false, false);
  if (UIBallsPanel* panel = ActiveBallsPanel()) panel->OnEquipBall();
}

void UIBallItem::Fields(engine::FieldVisitor& v) {
  v.Field("icoImage", icoImage);
  v.Field("expBar", expBar);
  v.Field("expCircle", expCircle);
  v.Field("currencyIcon", currencyIcon);
  v.Field("background", background);
  v.Field("iconBackground", iconBackground);
  v.Field("statsBG", statsBG);
  v.Field("tfLevel", tfLevel);
  v.Field("tfName", tfName);
  v.Field("tfExp", tfExp);
  v.Field("tfMaxLvl", tfMaxLvl);
  v.Field("tfNew", tfNew);
  v.Field("tfUpgradeButtonLabel", tfUpgradeButtonLabel);
  v.Field("tfUpgradeButtonCost", tfUpgradeButtonCost);
  v.Field("tfUnlockLabel", tfUnlockLabel);
  v.Field("tfEquippedLabel", tfEquippedLabel);
  v.Field("Stat1", Stat1);
  v.Field("Stat2", Stat2);
  v.Field("Stat3", Stat3);
  v.Field("upgradeGO", upgradeGO);
  v.Field("upgradeButton", upgradeButton);
  v.Field("LockedObj", LockedObj);
  v.Field("EquippedObj", EquippedObj);
  v.Field("upgradeArrow", upgradeArrow);
  v.Field("newGo", newGo);
  v.Field("IsInShop", IsInShop);
  v.Field("IsToken", IsToken);
}

const engine::MessageTable& UIBallItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBallUpgradeRelease", &UIBallItem::Signal_OnBallUpgradeRelease),
       engine::Message("Signal_OnEquipRelease", &UIBallItem::Signal_OnEquipRelease)});
  return table;
}
