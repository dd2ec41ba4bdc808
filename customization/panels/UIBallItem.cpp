/*
 * Draws one ball card and runs its counting, upgrade and equip steps. Setup binds a ball, and
 * SetupStatus repaints the card from the ball's state; the AddExp and UpgradingBall routines
 * animate a change and then end in SetupStatus, so the final picture comes from the data and not
 * from the animation. The flags addingExp, upgradingBall, canUpgradeButton and hasUpdated tell
 * presses and routines what is under way. The perks balloon is driven apart from that, by Update
 * and by the manager's upgrade event.
 */
#include "customization/panels/UIBallItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/BallJsonData.h"
#include "config/records/CostData.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "customization/BallsManager.h"
#include "config/ReroraABTests.h"
#include "core/qrt/QRTEasing.h"
#include "customization/panels/CardAnimations.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/UIBallPerksBalloon.h"
#include "customization/panels/UIBallsPanel.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "ui/widgets/UIAnimatedIconFeedback.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/control/Rerora.h"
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
// White at zero alpha hides a text while its object stays active.
const engine::Color kClear{1, 1, 1, 0};

void PlaySound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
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

// The bar is filled by its x scale, with y and z kept. The clamp matters because counts may exceed
// the need: 7 of 5 cards would otherwise draw a bar 1.4 times its width.
void FillBar(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

// One point is a fifth of the bar, so 3 fills 0.6 and leaves 0.4 to the background. Values over 5
// draw as 5, in line with the five pips ToggleUpgradeUi handles.
void SetStat(UIBallItem::UIStats& stat, int32_t value) {
  const float fill = std::clamp(static_cast<float>(value) * 0.2f, 0.0f, 1.0f);
  if (stat.stats_active) stat.stats_active->SetFillAmount(fill);
  if (stat.stats_background) stat.stats_background->SetFillAmount(1.0f - fill);
}

// A ball without data isn't at its last level, so callers test BallData separately before they use
// it.
bool AtLastLevel(const BallObj& ball) { return ball.BallData && ball.level >= ball.BallData->MaxLevel(); }

// Returns the panel when it is really on show. Callers take null to mean that the card is being
// used somewhere else and skip the panel's part.
UIBallsPanel* ActiveBallsPanel() {
  UIRoot* root = UIRoot::Instance();
  UIBallsPanel* panel = root != nullptr && root->ballsPanel ? root->ballsPanel->GetComponent<UIBallsPanel>() : nullptr;
  return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

namespace {

void SetOutline(engine::ui::Text* text, engine::Color color) {
  if (text == nullptr) return;
  if (auto* outline = text->GetComponent<engine::ui::Outline>()) outline->effectColor = color;
}

void SetScale(engine::ui::CanvasGroup* group, float scale) {
  if (group != nullptr) group->transform()->SetLocalScale(engine::Vector3{scale, scale, 1});
}

void SetFill(engine::ui::Image* bar, float fill) { FillBar(bar, fill); }

// The cast cuts the fraction off: 2.5 of 5 reads "2/5" while the bar moves.
std::string Count(float value, int32_t need) {
  return std::to_string(static_cast<int32_t>(value)) + "/" + std::to_string(need);
}

// Row 0 is power, 1 is accuracy and the rest is curve. StatNext and the array of stats in
// ToggleUpgradeUi use the same order, and the three must stay in step.
int32_t StatNow(const BallObj& ball, int32_t row) {
  return row == 0 ? ball.SkillPower : row == 1 ? ball.SkillAccuracy : ball.SkillCurve;
}

int32_t StatNext(const BallObj& ball, int32_t row) {
  return row == 0 ? ball.NextUpgradePower(0) : row == 1 ? ball.NextUpgradeAccuracy(0) : ball.NextUpgradeCurve(0);
}

bool InRevamp() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(UIBallItem::BALL_PERKS_REVAMP_AB_TEST, {"A"});
}

}  // namespace

void UIBallItem::UIStats::Fields(engine::FieldVisitor& v) {
  v.Field("stats_active", stats_active);
  v.Field("stats_background", stats_background);
  v.Field("stats_upgrade", stats_upgrade);
  v.Field("stats_label", stats_label);
}

void UIBallItem::SetBarColor(engine::Color color) {
  SetColor(expBar.get(), color);
  SetColor(expCircle.get(), color);
}

void UIBallItem::Awake() { FetchReferences(); }

void UIBallItem::OnDestroy() { Unsubscribe(); }

// Token 0 means not subscribed. It is cleared even when the manager is already gone, so calling
// this twice does no harm.
void UIBallItem::Unsubscribe() {
  if (balloonToken_ == 0) return;
  if (BallsManager* balls = BallsManager::Get()) balls->onUpgradeBallSuccess.Unsubscribe(balloonToken_);
  balloonToken_ = 0;
}

// Looks again on each call until both parts are found, so an upgrade button that wasn't there at
// Awake is still picked up before ToggleUpgradeUi or UpgradingBall needs it.
void UIBallItem::FetchReferences() {
  if (enterCanvas_ && enterAnim_) return;
  engine::Transform* enter = upgradeButton ? upgradeButton->transform()->Find("enter_anim") : nullptr;
  if (enter == nullptr) return;
  enterCanvas_ = enter->gameObject()->GetComponent<engine::ui::CanvasGroup>();
  enterAnim_ = enter->gameObject()->GetComponent<engine::Animation>();
}

void UIBallItem::SetupUiParticles() {
  if (ball() != nullptr && ball()->BallData && ball()->BallData->category == BallJsonData::BallCategory::common &&
      starParticle && starParticle->gameObject()->activeSelf()) {
    starParticle->gameObject()->SetActive(false);
  }
}

void UIBallItem::SetFontSize() {
  const LocalizationManager* texts = LocalizationManager::Instance();
  // rfind from position 0 tests the start of the string, so "de" and "de-AT" both count as German.
  const bool german = texts != nullptr && texts->CurrentLangId().rfind("de", 0) == 0;
  for (UIStats* stat : {&Stat1, &Stat2, &Stat3})
    if (stat->stats_label) stat->stats_label->SetFontSize(german ? 22 : 24);
}

// The light and the mask on its parent go on and off together, so the mask clips nothing while the
// light is off.
void UIBallItem::SetBarLight(bool on) {
  if (!barLightFX) return;
  if (engine::Transform* parent = barLightFX->transform()->parent()) {
    if (auto* mask = parent->gameObject()->GetComponent<engine::ui::RectMask2D>()) mask->SetEnabled(on);
  }
  Rerora::Rerora::ToggleCanvasGroup(barLightFX.get(), on, false);
}

void UIBallItem::Setup(BallObj* ball, bool usePrevExp, bool forceUnlocked) {
  isInPerksRevampABTest = InRevamp();
  ball_ = ball;
  if (ball != nullptr && ball->BallData) {
    // Fetched before anything is painted: the stat backgrounds below and nearly all colours in
    // SetupStatus come from this record. Without UIData the card keeps the one it had.
    if (const UIData* data = UIData::Get()) ballCategoryData_ = data->GetBallCategoryData(ball->BallData->category);
  }
  UIBallsPanel* panel = ActiveBallsPanel();
  if (panel != nullptr && panel->newScroller) {
    // The scroller's bottom edge, where the balloon closes as the list scrolls down.
    if (auto* rect = panel->newScroller->gameObject()->GetComponent<engine::ui::RectTransform>()) {
      engine::Vector3 corners[4];
      rect->GetWorldCorners(corners);
      scrollerBottomYPos = corners[0].y;
    }
  }
  // A card drawn with the previous count isn't up to date yet, and Signal_OnEquipRelease refuses
  // it until the counting routine or ToggleUpgradeUi raises this flag.
  hasUpdated = !usePrevExp;
  SetColor(Stat1.stats_background.get(), ballCategoryData_.skillBarItemColor);
  SetColor(Stat2.stats_background.get(), ballCategoryData_.skillBarItemColor);
  SetColor(Stat3.stats_background.get(), ballCategoryData_.skillBarItemColor);
  if (upgradeFX) {
    upgradeFX->Stop();
    upgradeFX->Clear();
  }
  SetText(tfUpgradeButtonLabel.get(), LocalizationManager::Localized("stat_upgrade"));
  if (levelAnim) {
    levelAnim->Rewind();
    levelAnim->Stop();
  }
  addingExp = false;
  upgradingBall = false;
  SetupUiParticles();
  SetupStatus(usePrevExp, forceUnlocked, false);
  // Together with topRectYPos this is the range IsOnScreen tests. It is renewed on each Setup with
  // the panel on show, as the scroller's height enters into it.
  if (panel != nullptr) bottomRectYPos = topRectYPos - panel->BallScrollerHeight();
  if (UIBallPerksBalloon* balloon = ballPerksBalloon.get()) {
    if (isInPerksRevampABTest && ball != nullptr && ball->BallData && ball->CanLevelUp()) {
      // Setup can run many times on one card, so the earlier subscription goes first. Without this
      // each run would add another call per upgrade.
      Unsubscribe();
      if (BallsManager* balls = BallsManager::Get()) {
        engine::Ref<UIBallItem> self(this);
        balloonToken_ = balls->onUpgradeBallSuccess.Subscribe([self] {
          if (self) self->UpdateBalloonValues();
        });
      }
      if (balloon->GetBalloonState() == UIBallPerksBalloon::BalloonState::Hidden) balloon->Setup(ball->BallData->category);
    } else if (balloon->GetBalloonState() != UIBallPerksBalloon::BalloonState::Hidden) {
      balloon->ForceResetAnimation();
    }
  }
}

// Repaints the card from the ball and drops whatever was being animated. usePrevExp shows the
// count from before the last gain, forceUnlocked draws a ball of level 0 as if it were level 1,
// and forceShowAnim lets the upgrade button make its entrance.
void UIBallItem::SetupStatus(bool usePrevExp, bool forceUnlocked, bool forceShowAnim) {
  addingExp = false;
  upgradingBall = false;
  // This also covers the routine that is calling. AddExp and UpgradingBall therefore call
  // SetupStatus when they have nothing left to wait for.
  StopAllRoutines();
  canUpgradeButton = true;
  BallObj* ball = this->ball();
  // currentQ is the count the card stands at, and it takes the real one even when the previous
  // count is drawn. AddExp starts from it when statQType is 0.
  if (ball != nullptr) currentQ = ball->getQuantity(false);
  const int32_t count = ball != nullptr ? ball->getQuantity(usePrevExp) : 0;
  int32_t need = ball != nullptr ? ball->getQuantityForTheNextLevel(0) : 0;
  if (ball != nullptr && tfNew && newGo) {
    newGo->SetActive(ball->level == 0);
    std::string label = LocalizationManager::Localized("label_new");
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::toupper(c); });
    SetText(tfNew.get(), label);
  }
  // A level 0 ball drawn as level 1 needs the count for one level further on, to match the "1" and
  // the first-level stats shown below.
  if (ball != nullptr && ball->level == 0 && forceUnlocked) need = ball->getQuantityForTheNextLevel(1);
  SetScale(upgradeArrow.get(), 1.0f);
  if (upgradeGO) upgradeGO->SetAlpha(0.0f);
  SetColor(tfLevel.get(), kWhite);
  SetColor(tfExp.get(), kWhite);
  if (tfExp) {
    if (engine::Transform* parent = tfExp->transform()->parent()) {
      if (auto* group = parent->gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.0f);
    }
  }
  if (engine::Transform* parent = transform()->parent()) {
    if (auto* group = parent->gameObject()->GetComponent<engine::ui::CanvasGroup>()) Rerora::Rerora::ToggleCanvasGroup(group, true, false);
  }
  // An empty card gets the resets above and nothing more, since from here on each step reads
  // BallData.
  if (ball == nullptr || !ball->BallData) return;

  // Both texts are kept clear until it is known whether the ball is unlocked; the end of the
  // method then colours them.
  SetColor(tfExp.get(), kClear);
  SetColor(tfLevel.get(), kClear);
  SetText(tfName.get(), ball->BallData->BallName());
  SetColor(tfName.get(), ballCategoryData_.nameColor);
  SetOutline(tfName.get(), ballCategoryData_.outlineColor);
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
  // The ball's own stats still belong to level 0 here, so the values of its next upgrade are
  // shown, which are those of level 1.
  const bool levelOne = ball->level == 0 && forceUnlocked;
  SetStat(Stat1, levelOne ? ball->NextUpgradePower(0) : ball->SkillPower);
  SetStat(Stat2, levelOne ? ball->NextUpgradeAccuracy(0) : ball->SkillAccuracy);
  SetStat(Stat3, levelOne ? ball->NextUpgradeCurve(0) : ball->SkillCurve);
  // A count above the need is full at once. A count equal to it gets the full colour from
  // ToggleUpgradeUi below if the ball can level up.
  SetBarColor(count > need || last ? engine::Color(kFullBar) : ballCategoryData_.barsColor);
  if (iconBackground) iconBackground->SetSprite(ballCategoryData_.backgroundIcon);
  SetColor(background.get(), ballCategoryData_.backgroundColor);
  for (auto& added : backgroundAdded)
    if (added) added->SetSprite(ballCategoryData_.addedBgSprite);
  SetColor(titleGradient.get(), ballCategoryData_.gradientColor);
  SetColor(statsBG.get(), ballCategoryData_.skillBarColor);
  SetOutline(tfExp.get(), ballCategoryData_.expOutlineColor);
  SetOutline(tfLevel.get(), ballCategoryData_.expOutlineColor);
  // 4 cards of 10 fill 0.4 of the bar. A need of 0 is drawn full, which also avoids dividing by
  // it.
  FillBar(expBar.get(), last ? 1.0f : (need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 1.0f));
  // Has to come after the bar colour, which it overrides for a ball ready to upgrade. It must also
  // come before the locked branch, which hides the button again and sets the locked colour.
  ToggleUpgradeUi(!last && ball->CanLevelUp() && !usePrevExp, forceShowAnim);
  ShowEquippedLabel(BallsManager::Get()->IsCurrentBall(ball));
  SetText(tfEquippedLabel.get(), LocalizationManager::Localized("ball_equipped"));

  const bool unlocked = forceUnlocked || ball->level > 0;
  if (unlocked) {
    if (icoImage) icoImage->SetSprite(ball->GetBallIconForUi());
  } else {
    if (upgradeGO) upgradeGO->SetAlpha(0.0f);
    Rerora::Rerora::ToggleCanvasGroup(upgradeButton.get(), false, false);
    if (icoImage) icoImage->SetSprite(ballCategoryData_.disabledIcon);
    SetText(tfName.get(), LocalizationManager::Localized("menu_locked"));
    std::string unlock = LocalizationManager::Localized("unlock_ball_level");
    // The first "$" is replaced by the lowest tier: with MinTier 4, "Tier $" would read "Tier 4".
    // A text without the sign stays whole.
    if (const size_t at = unlock.find('$'); at != std::string::npos) {
      unlock.replace(at, 1, std::to_string(ball->BallData->MinTier));
    }
    SetText(tfUnlockLabel.get(), unlock);
    SetBarColor(kLockedBar);
  }
  Rerora::Rerora::ToggleCanvasGroup(LockedObj.get(), !unlocked, false);
  SetColor(tfLevel.get(), unlocked ? kWhite : kClear);
  SetColor(tfExp.get(), unlocked ? kWhite : kClear);
  if (tfDebugId) {
    tfDebugId->SetText(std::to_string(ball->ID));
    tfDebugId->gameObject()->SetActive(false);
  }
  SetFontSize();
}

// Puts the upgrade button, its price and the pips on or off in one go. Price, icons and the clip's
// start are prepared while switching on; pips, light and visibility are handled both ways, so a
// call with false clears what an earlier one showed.
void UIBallItem::ToggleUpgradeUi(bool canUpgrade, bool showAnim) {
  BallObj* ball = this->ball();
  FetchReferences();
  if (canUpgrade && ball != nullptr) {
    SetBarColor(kFullBar);
    const bool hard = ball->CostType() == CostData::CurrencyType::HardCurrency;
    const UIData* data = UIData::Get();
    auto picture = [&] {
      return data == nullptr ? nullptr
                             : hard ? data->GetHardCurrencyIconByQuantity(0) : data->GetSoftCurrencyIconByQuantity(0);
    };
    // Outside the shop, hard currency has an icon object of its own if the card has one. Exactly
    // one of the two is then active, and in the shop the common icon serves both currencies.
    const bool cashApart = hard && currencyIconCash && !IsInShop;
    if (currencyIcon) {
      currencyIcon->gameObject()->SetActive(!cashApart);
      if (!cashApart) currencyIcon->SetSprite(picture());
    }
    if (currencyIconCash) {
      currencyIconCash->gameObject()->SetActive(cashApart);
      if (cashApart) currencyIconCash->SetSprite(picture());
    }
    SetText(tfUpgradeButtonCost.get(), std::to_string(ball->UpgradeCost()));
    if (IsInShop) {
      for (engine::ui::Image* icon : {currencyIcon.get(), currencyIconCash.get()}) {
        if (icon == nullptr) continue;
        if (auto* rect = icon->gameObject()->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, -25});
      }
    }
    // The button is put into the first frame of its entrance clip. Sampling applies that pose now,
    // so it doesn't flash in its final place for a frame before the clip runs.
    if (enterCanvas_) enterCanvas_->SetAlpha(0.0f);
    if (enterAnim_) {
      if (engine::AnimationState* show = enterAnim_->GetState("token_upgrade_show")) {
        show->SetNormalizedTime(0.0f);
        enterAnim_->Sample();
      }
    }
    if (showAnim) PlaySound("menu_stats_upgrade_ready");
    hasUpdated = true;
  }
  // The pips the next level adds.
  UIStats* stats[3] = {&Stat1, &Stat2, &Stat3};
  for (int32_t r = 0; r < 3; ++r) {
    engine::Transform* pips = stats[r]->stats_upgrade.get();
    if (pips == nullptr) continue;
    if (auto* clip = pips->gameObject()->GetComponent<engine::Animation>()) {
      clip->SetEnabled(canUpgrade);
      if (canUpgrade) clip->Play();
    }
    const int32_t now = ball != nullptr ? StatNow(*ball, r) : 0;
    const int32_t next = ball != nullptr ? StatNext(*ball, r) : 0;
    // Lights the pips between the present value and the next. Going from 2 to 4 enables indexes 2
    // and 3, and with no gain none is lit. Children past the fifth are left as they are.
    for (int32_t i = 0; i < pips->childCount() && i < 5; ++i) {
      if (auto* pip = pips->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>()) {
        pip->SetEnabled(canUpgrade && now <= i && i < next);
      }
    }
  }
  SetBarLight(false);
  Rerora::Rerora::ToggleCanvasGroup(upgradeButton.get(), canUpgrade, false);
  if (canUpgrade && upgradeButton) upgradeButton->transform()->SetLocalRotation(engine::Quaternion::identity());
  Rerora::Rerora::ToggleCanvasGroup(upgradeGO.get(), canUpgrade, false);
  if (canUpgrade && showAnim && enterAnim_ && enterAnim_->GetState("token_upgrade_show") != nullptr) {
    // UpgradingBall sets this clip's speed to 0 partway through. If it was stopped there the clip
    // would stay frozen, so the speed is restored before the restart.
    enterAnim_->GetState("token_upgrade_show")->speed = 1.0f;
    CardAnimations::Restart(enterAnim_.get(), "token_upgrade_show");
  }
  Rerora::Rerora::ToggleCanvasGroup(upgradeArrow.get(), canUpgrade, false);
}

void UIBallItem::ShowEquippedLabel(bool value) {
  if (EquippedObj) EquippedObj->SetAlpha(value ? 1.0f : 0.0f);
}

// ---------------------------------------------------------------- card count

void UIBallItem::AnimateExpFromPrevToCurrent() {
  if (newGo) newGo->SetActive(false);
  // The flags are lowered by hand because a stopped routine can't lower its own, and a flag left
  // up would make the card seem busy.
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  // With -1, AddExp starts from the previous quantity. From 3 to 5 cards it counts two, showing 4
  // and then 5.
  if (ball() != nullptr) StartRoutine(AddExp(this, ball()->Quantity - ball()->PrevQuantity, -1));
}

void UIBallItem::AnimateExpFromCurrentToActual() {
  if (newGo) newGo->SetActive(false);
  // A running animation isn't cut short: the request goes to a routine that watches the two flags.
  if (upgradingBall || addingExp) {
    StartRoutine(AnimateExpFromCurrentToActualDelayed(this));
    return;
  }
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  // The amount is what the card still lacks. If it stands at 6 and the ball has 9, three cards are
  // counted from currentQ. currentQ has to be read before anything repaints the card, as
  // SetupStatus would set it to the real count.
  if (ball() != nullptr) StartRoutine(AddExp(this, ball()->getQuantity(false) - currentQ, 0));
}

engine::Routine UIBallItem::AnimateExpFromCurrentToActualDelayed(UIBallItem* self) {
  // The routine works on a bare pointer, and the card may be destroyed during any wait. The Ref
  // then turns false, so it is tested after each co_await and before self is touched again. The
  // other routines follow the same rule.
  engine::Ref<UIBallItem> host(self);
  while (self->upgradingBall || self->addingExp) {
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  self->addingExp = false;
  self->upgradingBall = false;
  if (self->ball() != nullptr) self->StartRoutine(AddExp(self, self->ball()->getQuantity(false) - self->currentQ, 0));
}

// One card per 0.42 s on the game clock; reaching the need sweeps the bar's light.
engine::Routine UIBallItem::AddExp(UIBallItem* self, int32_t amount, int32_t statQType) {
  engine::Ref<UIBallItem> host(self);
  BallObj* ball = self->ball();
  if (ball == nullptr || !ball->BallData) co_return;
  // At the last level there is nothing to count towards, so the card is just repainted with its
  // maximum text.
  if (AtLastLevel(*ball)) {
    self->addingExp = false;
    self->hasUpdated = true;
    self->SetupStatus(false, false, false);
    co_return;
  }
  self->addingExp = true;
  constexpr float kStep = 0.42f;
  float t = kStep;
  // 0 goes on from the count the card shows, -1 takes the ball's previous quantity, and other
  // values take the real one.
  const int32_t start = statQType == 0 ? self->currentQ : ball->getQuantity(statQType == -1);
  const int32_t need = ball->getQuantityForTheNextLevel(0);
  SetColor(self->tfExp.get(), kWhite);
  SetColor(self->tfLevel.get(), kWhite);
  self->currentQ = start;
  if (start >= need) self->SetBarColor(kFullBar);
  engine::Animation* textClip = self->tfExp ? self->tfExp->GetComponent<engine::Animation>() : nullptr;
  engine::Animation* barClip = self->expBar ? CardAnimations::ParentAnimation(self->expBar.get()) : nullptr;
  float inStep = 0.0f;
  // An amount of 0 or less doesn't enter the loop, and the card goes straight to the repaint at
  // the end.
  while (self->currentQ < start + amount && t > 0.0f && self->currentQ + amount > 0) {
    // The exact comparison is sound because t is set to kStep itself at the start of each card. It
    // marks the first frame of a card, when the clips are restarted.
    if (t == kStep) {
      inStep = 0.0f;
      CardAnimations::Restart(textClip);
      if (self->currentQ + 1 >= need) CardAnimations::Restart(barClip);
    }
    const float dt = CardAnimations::GameDelta();
    t -= dt;
    inStep += dt;
    if (t > 0.2f && need > 0) {
      // The bar moves during the first 0.12 s and then rests. At t = 0.36, k is 1 - 0.06 / 0.12 =
      // 0.5, so with 4 cards of 10 the fill stands at 0.45, halfway to 0.5.
      const float k = std::clamp(1.0f - (t - 0.3f) / (kStep - 0.3f), 0.0f, 1.0f);
      const float from = static_cast<float>(self->currentQ) / need;
      const float to = static_cast<float>(self->currentQ + 1) / need;
      FillBar(self->expBar.get(), from + (to - from) * k);
    }
    if (CardAnimations::Reached(textClip, "token_increase_exp_text", 0.12f, inStep, kStep)) {
      // currentQ goes up when the card ends, but the text changes earlier, in the middle of its
      // clip, so it shows one more.
      const int32_t shown = self->currentQ + 1;
      if (shown >= need) {
        self->SetBarColor(kFullBar);
        SetOutline(self->tfExp.get(), kReachedOutline);
      }
      SetText(self->tfExp.get(), std::to_string(shown) + "/" + std::to_string(need));
    }
    // A frame that lands exactly on the end still ends the card, else the
    // count would stop a card short.
    if (t <= 0.0f) {
      ++self->currentQ;
      t = kStep;
      if (self->currentQ == need || (need < start && self->currentQ == start)) {
        self->SetBarColor(kFullBar);
        SetOutline(self->tfExp.get(), kReachedOutline);
        // The light sweeps when the count meets the need, and not again for cards beyond it. The
        // waits hold the counting back until the sweep is over.
        self->SetBarLight(true);
        engine::Animation* light = self->barLightFX ? self->barLightFX->GetComponent<engine::Animation>() : nullptr;
        if (light != nullptr && light->GetState("lightEffectMovingOnX") != nullptr) {
          light->GetState("lightEffectMovingOnX")->speed = 1.2f;
          CardAnimations::Restart(light, "lightEffectMovingOnX");
        }
        co_await engine::WaitForSeconds{0.45f};
        if (!host) co_return;
        if (light != nullptr) light->Stop();
        self->SetBarLight(false);
        co_await engine::WaitForSeconds{0.1f};
        if (!host) co_return;
        co_await engine::NextFrame{};
        if (!host) co_return;
      }
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  if (start + amount >= need) {
    co_await engine::WaitForSeconds{0.45f};
    if (!host) co_return;
    // The button makes its entrance here. The SetupStatus below is told not to animate, so the
    // entrance sound isn't played twice.
    self->ToggleUpgradeUi(true, true);
  }
  self->addingExp = false;
  // The count on show is now the real one, so the card may be equipped.
  self->hasUpdated = true;
  self->SetupStatus(false, false, false);
}

// ---------------------------------------------------------------- buying

void UIBallItem::Signal_OnBallUpgradeRelease() {
  BallObj* ball = this->ball();
  BallsManager* balls = BallsManager::Get();
  // canUpgradeButton is down from an accepted press until the card is next repainted by
  // SetupStatus, which stops a double press from buying twice.
  if (ball == nullptr || !ball->BallData || balls == nullptr || !canUpgradeButton || AtLastLevel(*ball)) return;
  // Answers name no request: a second purchase while one waits would be paid
  // on the server and never levelled here.
  if (balls->waitingUpdateData) return;
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  // A token card doesn't react while the shop page is in front. Any other popup in front blocks
  // the press as well, unless the card is itself part of the shop.
  if (IsToken && front != nullptr && front->gameObject()->name() == "ShopScrollerPage") return;
  if (front != nullptr && front->gameObject()->name() != "ShopScrollerPage" && !IsInShop) return;
  PlaySound("click");
  const bool hard = ball->CostType() == CostData::CurrencyType::HardCurrency;
  const PlayerData* player = PlayerData::Instance();
  // The ball's currency is cast straight to the player's enum, so the two must keep the same
  // numbering. Missing player data counts as not being able to pay.
  if (player == nullptr || !player->CanAfford(static_cast<PlayerData::CurrencyType>(ball->CostType()), ball->UpgradeCost())) {
    GameManager::Services().SetShopStartArea(hard ? "Cash" : "Coins");
    if (front != nullptr && front->gameObject()->name() == "ShopScrollerPage") {
      // Already in the shop: its list goes to the currency, the descriptions over it go.
      GameManager::Services().ScrollFrontShopPageTo(hard ? "Cash" : "Coins", 0.3f);
      const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      if (dynamic != nullptr && dynamic->IsElementInitialised("UIShopBallsDescriptionPanel")) {
        UIRoot::RemoveShopBallsDescriptionPanel();
      }
      UIRoot::RemoveDailyDealDescriptionPanel();
    } else {
      GameManager::Services().SetShopOpenedFromFooter(false);
      if (pages != nullptr) pages->PushPopup("ShopScrollerPage");
      if (UIBallsPanel::Hooks::bagPageTapListeners) UIBallsPanel::Hooks::bagPageTapListeners(false);
    }
    // Left before any flag changes or request is sent, so the button still works when the player
    // comes back with enough.
    return;
  }
  PlaySound("menu_stats_upgrade_pressed");
  UIBallsPanel* panel = ActiveBallsPanel();
  if (isInPerksRevampABTest && ballPerksBalloon && panel != nullptr) {
    // The perk icons fly from the balloon to the panel's figure of the category.
    if (UIAnimatedIconFeedback* icons = UIAnimatedIconFeedback::Get()) {
      const engine::Vector3 from =
          ballPerksBalloon->icon ? ballPerksBalloon->icon->transform()->position() : ballPerksBalloon->transform()->position();
      icons->SpawnBallPerkIcons(static_cast<int32_t>(ball->BallData->category), from,
                                panel->PerkTargetOf(ball->BallData->category), 5);
    }
    ballPerksBalloon->PlayCloseAnimation();
  }
  canUpgradeButton = false;
  if (upgradeFX) upgradeFX->Play();
  // The countdown belongs to whichever page shows the card: the currency bar with the balls panel
  // open, the cards page otherwise.
  if (panel != nullptr) {
    if (UIBallsPanel::Hooks::currencyBarCountsDown) UIBallsPanel::Hooks::currencyBarCountsDown(hard);
  } else if (UIBallsPanel::Hooks::cardsPageCountsDown) {
    UIBallsPanel::Hooks::cardsPageCountsDown(hard);
  }
  // Sent before the routine starts, because UpgradingBall later waits on the manager's
  // waitingUpdateData. If nothing is pending by then, it goes straight on to the refill.
  balls->SendUpgradeBall(*ball);
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->OnUpgradeBall(ball->ID, hard, ball->UpgradeCost());
  }
  // A counting routine may be running and is about to be stopped, so its flags are cleared for it.
  // UpgradingBall raises its own again.
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  if (UIBallsPanel::Hooks::refreshFooter) UIBallsPanel::Hooks::refreshFooter();
  StartRoutine(UpgradingBall(this));
  OnUpgrade.Invoke(ball->ID);
}

// Plays the upgrade without sending a purchase, and so runs through the wait for an answer if none
// is pending.
void UIBallItem::AnimateUpgrade() {
  addingExp = false;
  upgradingBall = false;
  StopAllRoutines();
  StartRoutine(UpgradingBall(this));
}

// The press, the arrow out, the bar drained, the level badge, the server's
// answer awaited, then the bar refilled with what is left over.
engine::Routine UIBallItem::UpgradingBall(UIBallItem* self) {
  engine::Ref<UIBallItem> host(self);
  // Kept for the comparison at the very end: the wait may also end without a new level, and then
  // ballUpgraded must not be reported.
  const int32_t levelBefore = self->ball() != nullptr ? self->ball()->level : 0;
  self->upgradingBall = true;
  self->FetchReferences();
  engine::AnimationState* show =
      self->enterAnim_ ? self->enterAnim_->GetState("token_upgrade_show") : nullptr;
  if (self->upgradeFX) {
    if (show != nullptr) {
      show->speed = 1.0f;
      self->enterAnim_->Play("token_upgrade_show");
    }
    co_await engine::WaitForSeconds{0.05f};
    if (!host) co_return;
    // Speed 0 holds the button in its pressed pose while the effect starts and the button fades.
    // The speed is put back afterwards so that the next entrance can play.
    if (show != nullptr) show->speed = 0.0f;
    co_await engine::WaitForSeconds{0.08f};
    if (!host) co_return;
    if (self->upgradeFX) self->upgradeFX->Play();
    for (float left = 0.2f; left > 0.0f; left -= CardAnimations::GameDelta()) {
      // The factor 5 turns the 0.2 s left into an alpha from 1 to 0: with 0.1 s left the button is
      // half faded.
      const float alpha = std::clamp(left * 5.0f, 0.0f, 1.0f);
      if (self->upgradeButton) self->upgradeButton->SetAlpha(alpha);
      if (self->upgradeGO) self->upgradeGO->SetAlpha(alpha);
      co_await engine::NextFrame{};
      if (!host) co_return;
    }
    if (show != nullptr) show->speed = 1.0f;
  }
  SetOutline(self->tfExp.get(), kReachedOutline);
  if (self->upgradeButton) self->upgradeButton->SetInteractable(false);
  SetColor(self->tfExp.get(), kWhite);
  SetColor(self->tfLevel.get(), kWhite);
  self->SetBarLight(false);
  Rerora::Rerora::ToggleCanvasGroup(self->upgradeButton.get(), false, false);
  Rerora::Rerora::ToggleCanvasGroup(self->upgradeGO.get(), false, false);
  Rerora::Rerora::ToggleCanvasGroup(self->upgradeArrow.get(), true, false);
  SetScale(self->upgradeArrow.get(), 1.0f);
  BallObj* ball = self->ball();
  // The old need is noted once, so that the draining text counts down against one number. With 10
  // it runs from "10/10" towards "0/10", even if the ball changes meanwhile.
  const int32_t old = ball != nullptr ? ball->getQuantityForTheNextLevel(0) : 0;

  // The arrow falls away with a bounce.
  constexpr float kArrow = 0.15f;
  for (float t = 0.0f; t < kArrow; t += CardAnimations::UIDelta()) {
    // The scale starts at 1 and changes by -1, so it ends near 0. Once the arrow is hidden it is
    // set back to 1, ready to be shown again.
    SetScale(self->upgradeArrow.get(), QRT::Math::QRTEasing::EaseInBounce(t, 1.0f, -1.0f, kArrow));
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  Rerora::Rerora::ToggleCanvasGroup(self->upgradeArrow.get(), false, false);
  SetScale(self->upgradeArrow.get(), 1.0f);

  // The bar drains.
  constexpr float kDrain = 0.45f;
  for (float t = 0.0f; t < kDrain; t += CardAnimations::UIDelta()) {
    const float fill = std::clamp(1.0f - t / kDrain, 0.0f, 1.0f);
    SetFill(self->expBar.get(), fill);
    // Asked on every frame, because the ball may reach its last level while the bar is draining,
    // and then the maximum text replaces the count.
    const bool last = self->ball() != nullptr && AtLastLevel(*self->ball());
    SetText(self->tfExp.get(), last ? LocalizationManager::Localized("stats_max") : Count(fill * old, old));
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  // The loop ends on the first frame past its time, so the last fill it drew can be a little above
  // 0.
  SetFill(self->expBar.get(), 0.0f);

  // The level badge.
  float clipLength = 0.0f;
  if (self->levelAnim) {
    clipLength = self->levelAnim->clip() ? self->levelAnim->clip()->length : 0.0f;
    self->levelAnim->SetEnabled(true);
    CardAnimations::Restart(self->levelAnim.get());
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_number_stats", 0.2f);
  UIBallsPanel* panel = ActiveBallsPanel();
  ball = self->ball();
  if (!self->isInPerksRevampABTest && panel != nullptr && self->efcPerkStartPos && ball != nullptr && ball->BallData) {
    panel->ShowPerkFeedback(self->efcPerkStartPos->position(), ball->BallData->category);
  }
  bool levelShown = false;
  // Runs until half a second of the clip is left: a clip of 1.2 s gives 0.7 s. The level text
  // changes at 0.2 s, together with the delayed sound. Without a clip the loop is skipped, and
  // SetupStatus writes the level at the end.
  for (float t = 0.0f; clipLength - t > 0.5f; t += CardAnimations::UIDelta()) {
    if (!levelShown && t >= 0.2f) {
      levelShown = true;
      if (self->ball() != nullptr) SetText(self->tfLevel.get(), std::to_string(self->ball()->level));
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  if ((panel = ActiveBallsPanel()) != nullptr && !self->isInPerksRevampABTest) panel->SetupCategoryDescription();

  // The managers end the wait themselves: an answer, their time-out or a lost connection.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  bool shown = false;
  while (BallsManager::Get() != nullptr && BallsManager::Get()->waitingUpdateData) {
    // The waiting panel goes up once, and just if the answer is still due after the animations, so
    // a quick answer shows no panel.
    if (!shown && dynamic != nullptr) {
      if (UIWaitingPanel* waiting = dynamic->Show<UIWaitingPanel>()) {
        waiting->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
      }
      shown = true;
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  // The manager is looked up again after the wait, since the pointer from before may no longer
  // hold.
  if (shown && (dynamic = UIDynamic::UIDynamicManager::Instance()) != nullptr) dynamic->Hide<UIWaitingPanel>(true);

  // The refill with the cards left over.
  ball = self->ball();
  SetFill(self->expBar.get(), 0.0f);
  const bool last = ball != nullptr && AtLastLevel(*ball);
  // At the last level 1 of 1 stands in for the counts, so the bar fills right up, and the branch
  // below for a further upgrade is barred by last.
  const int32_t count = ball == nullptr ? 0 : last ? 1 : ball->getQuantity(false);
  const int32_t need = ball == nullptr ? 1 : last ? 1 : ball->getQuantityForTheNextLevel(0);
  if (count > 0 && need > 0) {
    Rerora::Rerora::ToggleCanvasGroup(self->upgradeArrow.get(), false, false);
    self->SetBarColor(last ? engine::Color(kFullBar) : self->ballCategoryData_.barsColor);
    if (self->upgradeGO) self->upgradeGO->SetAlpha(0.0f);
    Rerora::Rerora::ToggleCanvasGroup(self->upgradeButton.get(), false, false);
    // Each card left over takes 0.05 s, so 8 cards take 0.4 s. The count is above 0 here, so the
    // division by duration below is sound.
    const float duration = last ? 0.2f : 0.05f * static_cast<float>(count);
    for (float t = 0.0f;; t += CardAnimations::UIDelta()) {
      const float k = std::clamp(t / duration, 0.0f, 1.0f);
      // The value may pass 1: 15 cards with a need of 10 end at 1.5. The bar is clamped to full,
      // but the text still counts beyond the need.
      const float v = k * static_cast<float>(count) / static_cast<float>(need);
      SetFill(self->expBar.get(), v);
      SetText(self->tfExp.get(), last ? LocalizationManager::Localized("stats_max") : Count(v * need, need));
      // Left after drawing and not before, so the last frame shows the full count even if the time
      // overshot.
      if (k >= 1.0f) break;
      co_await engine::NextFrame{};
      if (!host) co_return;
    }
  }
  // Enough cards are left for yet another level, so the balloon and the button come straight back.
  if (ball != nullptr && count >= need && !last) {
    self->SetBarColor(kFullBar);
    co_await engine::WaitForSeconds{0.35f};
    if (!host) co_return;
    if (self->ballPerksBalloon && ball->BallData) self->ballPerksBalloon->Setup(ball->BallData->category);
    self->ToggleUpgradeUi(true, true);
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  // From here on nothing waits any more, as SetupStatus stops the card's routines. The ball is
  // read again after it, and the hook is told only of a level higher than at the start.
  self->upgradingBall = false;
  self->canUpgradeButton = true;
  self->SetupStatus(false, false, true);
  ball = self->ball();
  if (ball != nullptr && ball->level > levelBefore && UIBallsPanel::Hooks::ballUpgraded) {
    UIBallsPanel::Hooks::ballUpgraded(ball->ID, ball->level);
  }
}

// ---------------------------------------------------------------- equipping

void UIBallItem::Signal_OnEquipRelease() {
  BallObj* ball = this->ball();
  BallsManager* balls = BallsManager::Get();
  // A card that is locked, in the middle of an upgrade or still showing an old count can't be
  // equipped.
  if (ball == nullptr || balls == nullptr || !ball->IsUnLoked() || IsUpgrading() || !hasUpdated) return;
  if (!UIRoot::IsInputValid()) return;
  if (balls->IsCurrentBall(ball)) return;
  PlaySound("click");
  // The manager changes the current ball first, since SetupStatus asks it which ball is equipped
  // to show the label.
  balls->onEquipBall(ball, true);
  SetupStatus(false, false, false);
  if (UIBallsPanel* panel = ActiveBallsPanel()) panel->OnEquipBall();
}

// ---------------------------------------------------------------- the balloon

bool UIBallItem::IsOnScreen() const {
  // The position is taken from the row, two parents up, not from the card. If topRectYPos were 0
  // and the scroller 800 high, a row at -300 would be on screen and one at -900 not. A card
  // without such parents counts as off screen.
  engine::Transform* column = transform()->parent();
  engine::Transform* row = column != nullptr ? column->parent() : nullptr;
  auto* rect = row != nullptr ? row->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  const float y = rect->anchoredPosition().y;
  return y > bottomRectYPos && y < topRectYPos;
}

// Runs on any ball's upgrade, as the event carries no ball. A balloon that is opening or closing
// is left to finish its animation.
void UIBallItem::UpdateBalloonValues() {
  UIBallPerksBalloon* balloon = ballPerksBalloon.get();
  BallObj* ball = this->ball();
  if (balloon == nullptr || ball == nullptr || !ball->BallData || !ball->CanLevelUp()) return;
  const auto state = balloon->GetBalloonState();
  if (state == UIBallPerksBalloon::BalloonState::Hidden || state == UIBallPerksBalloon::BalloonState::Open) {
    balloon->Setup(ball->BallData->category);
  }
}

void UIBallItem::Update() {
  UIBallPerksBalloon* balloon = ballPerksBalloon.get();
  if (!isInPerksRevampABTest || balloon == nullptr || ball() == nullptr || !ball()->CanLevelUp()) return;
  const float currentY = transform()->position().y;
  const bool scrollingDown = currentY < lastY_;
  // Stored before the early return below, so the direction always compares two neighbouring
  // frames, also right after the balloon has opened or closed.
  lastY_ = currentY;
  using State = UIBallPerksBalloon::BalloonState;
  const State state = balloon->GetBalloonState();
  if (state == State::Opening || state == State::Closing) return;
  const bool nearBottom = balloon->IsWithinDisappearingDistance(scrollerBottomYPos);
  // Near the scroller's bottom edge the balloon closes while its card is still on screen. The
  // opening branch below tests nearBottom too, or the balloon would open again as soon as it was
  // hidden.
  if (scrollingDown && state != State::Hidden && nearBottom) {
    balloon->PlayCloseAnimation();
    return;
  }
  const bool onScreen = IsOnScreen();
  if (onScreen && state == State::Hidden && !nearBottom) {
    balloon->PlayEnterAnimation();
  } else if (!onScreen && state == State::Open) {
    balloon->PlayCloseAnimation();
  }
}

// The names pair each field with the card's template data, so a field renamed here alone would
// lose its value.
void UIBallItem::Fields(engine::FieldVisitor& v) {
  v.Field("starParticle", starParticle);
  v.Field("upgradeFX", upgradeFX);
  v.Field("levelAnim", levelAnim);
  v.Field("icoImage", icoImage);
  v.Field("expBar", expBar);
  v.Field("expCircle", expCircle);
  v.Field("currencyIcon", currencyIcon);
  v.Field("currencyIconCash", currencyIconCash);
  v.Field("background", background);
  v.Field("iconBackground", iconBackground);
  v.Field("statsBG", statsBG);
  v.Field("titleGradient", titleGradient);
  v.Field("backgroundAdded", backgroundAdded);
  v.Field("tfLevel", tfLevel);
  v.Field("tfName", tfName);
  v.Field("tfExp", tfExp);
  v.Field("tfMaxLvl", tfMaxLvl);
  v.Field("tfNew", tfNew);
  v.Field("tfUpgradeButtonLabel", tfUpgradeButtonLabel);
  v.Field("tfUpgradeButtonCost", tfUpgradeButtonCost);
  v.Field("tfUnlockLabel", tfUnlockLabel);
  v.Field("tfEquippedLabel", tfEquippedLabel);
  v.Field("tfDebugId", tfDebugId);
  v.Field("Stat1", Stat1);
  v.Field("Stat2", Stat2);
  v.Field("Stat3", Stat3);
  v.Field("efcPerkStartPos", efcPerkStartPos);
  v.Field("barLightFX", barLightFX);
  v.Field("upgradeGO", upgradeGO);
  v.Field("upgradeButton", upgradeButton);
  v.Field("LockedObj", LockedObj);
  v.Field("EquippedObj", EquippedObj);
  v.Field("upgradeArrow", upgradeArrow);
  v.Field("newGo", newGo);
  v.Field("ballPerksBalloon", ballPerksBalloon);
  v.Field("IsInShop", IsInShop);
  v.Field("IsToken", IsToken);
}

const engine::MessageTable& UIBallItem::Messages() const {
  // Built on first use and shared by all cards. The strings are the names under which the two
  // press handlers are reached, so they must match whatever sends them.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBallUpgradeRelease", &UIBallItem::Signal_OnBallUpgradeRelease),
       engine::Message("Signal_OnEquipRelease", &UIBallItem::Signal_OnEquipRelease)});
  return table;
}
