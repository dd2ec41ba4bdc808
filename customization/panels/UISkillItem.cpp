/*
 * Shows one stat as a card with its level and card count, sells its upgrade and animates both
 * gaining cards and levelling. Setup binds the card to a Skill held by SkillsManager, and
 * SetupStatus draws it and decides whether the upgrade button appears. A press checks funds and
 * open popups, sends the request and starts UpgradingStat, which plays its stages, waits for the
 * manager to finish and redraws. AddExp counts new cards up in the same way. Both coroutines raise
 * flags that IsAnimating reports, and lower them however they end.
 */
#include "customization/panels/UISkillItem.h"

#include <algorithm>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "customization/SkillsManager.h"
#include "customization/panels/UIBallsPanel.h"
#include "core/qrt/QRTEasing.h"
#include "customization/panels/CardAnimations.h"
#include "customization/panels/UISkillsPanel.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "ui/UIRoot.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/CameraShake.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UISkillItem, engine::Component);

namespace {

// Same values as UICardPickerItem::kPickerReady, so a new shade has to be set in both places to
// keep the cards alike.
const engine::Color kReady{0.41568628f, 0.9098039f, 0.3764706f, 1};

void PlayCardSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

// Leaves an object alone when its own flag already has the wanted value, so repeated redraws do
// not toggle it again.
void SetActive(engine::GameObject* go, bool on) {
  if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}

void Fill(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

// Without data the maximum is taken as 1, so a skill at level 1 or above then counts as finished.
int32_t MaxLevelOf(const Rerora::Skill& skill) {
  return skill.data ? Rerora::SkillsManager::MaxLevel(*skill.data) : 1;
}

}  // namespace

void UISkillItem::SetBarColor(engine::Color color) {
  if (expBar) expBar->SetColor(color);
  if (expCircle) expCircle->SetColor(color);
}

// addingExp belongs to this card, but the other flag is shared through UISkillsPanel: while one
// card upgrades, every card reports that it is animating.
bool UISkillItem::IsAnimating() const { return addingExp || UISkillsPanel::upgradingStat; }

void UISkillItem::Setup(UISkillItemData itemData, bool usePrevExp) {
  itemData_ = itemData;
  if (upgradeFX) SetActive(upgradeFX->gameObject(), false);
  const Rerora::Skill* selected = UISkillsPanel::selectedSkill;
  // A "want more" entry is never drawn as selected, even when its skill type equals that of the
  // selected skill.
  const bool isSelected = !itemData.isWantMore && selected != nullptr && selected->Skilltype == itemData.skillType;
  SetActive(SelectedFeedback.get(), isSelected);
  SetActive(UpgradeButton.get(), isSelected);
  if (isSelected && UpgradeButton) UpgradeButton->transform()->SetLocalRotation(engine::Quaternion::identity());
  if (tfUpgradeButtonLabel) tfUpgradeButtonLabel->SetText(LocalizationManager::Localized("stat_upgrade"));
  currSkill_ = Rerora::SkillsManager::Instance().GetSkillByType(itemData.skillType);
  // ToggleUpgradeUi hides these parts when it offers an upgrade, so they are switched back on
  // before SetupStatus decides anew.
  SetActive(expBg.get(), true);
  SetActive(circle.get(), true);
  if (tfExp) SetActive(tfExp->gameObject(), true);
  SetActive(state.get(), true);
  if (levelAnim) {
    levelAnim->Rewind();
    levelAnim->Stop();
  }
  SetupStatus(usePrevExp);
}

void UISkillItem::SetupStatus(bool usePrev) {
  const Rerora::Skill* skill = currSkill_;
  if (skill == nullptr || !skill->data) return;
  // usePrev draws the count from before the latest gain, giving AddExp a starting picture to count
  // up from.
  const int32_t held = skill->getQuantity(usePrev);
  const int32_t needed = skill->getQuantityForTheNextLevel();
  const bool atMax = skill->Level >= MaxLevelOf(*skill);
  if (tfName) tfName->SetText(LocalizationManager::Localized(skill->data->SkillTitle()));
  if (icoImage) {
    if (const UIData* ui = UIData::Get()) icoImage->SetSprite(ui->GetSpriteByName(skill->data->Icon));
  }
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(held) + "/" + std::to_string(needed));
  }
  if (tfLevel) tfLevel->SetText(std::to_string(skill->Level));
  // The test is strict, so at exactly 10 of 10 the bar gets the stat's colour here.
  // ToggleUpgradeUi then turns it to kReady if an upgrade is on offer; with usePrev it keeps the
  // stat's colour.
  SetBarColor(needed < held || atMax ? kReady : skill->data->SkillColor);
  if (titleBG) {
    engine::Color c = skill->data->SkillColor;
    c.a = 0.8f;
    titleBG->SetColor(c);
  }
  // A need of 0 gives a full bar instead of a division by zero; otherwise 7 of 10 cards fill it to
  // 0.7.
  Fill(expBar.get(), atMax ? 1.0f : (needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f));
  // The previous count never offers the upgrade, so the button waits until the count-up has
  // finished and redrawn with the present one.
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
    // The entrance object is made transparent before ShowEnterAnim activates it and starts its
    // clip.
    if (engine::Transform* enter = UpgradeButton ? UpgradeButton->transform()->Find("enter_anim") : nullptr) {
      if (auto* group = enter->gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.0f);
    }
    // The bar, circle and count make way for the selected look and the button. Setup or
    // UpgradingStat brings them back.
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
    if (canUpgrade && UpgradeButton) UpgradeButton->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  if (canUpgrade && UpgradeButton) {
    ShowEnterAnim(true);
    canUpgradeButton = true;
  }
}

// Refusals come before any change of state: no skill, a press already taken, the top level
// reached, a request still waiting, or a popup in front. After them the press leads either to the
// shop or to an upgrade.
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
  // The shop is recognised by its object's name, so renaming that page would make it count as an
  // ordinary popup and block the card. A card marked IsToken ignores presses while the shop is in
  // front; other cards still accept them there.
  const bool shopInFront = front != nullptr && front->gameObject()->name() == "ShopScrollerPage";
  if (IsToken && shopInFront) return;
  if (front != nullptr && !shopInFront) return;
  PlayCardSound("click");
  const bool hard = skill->CostType() == CostData::CurrencyType::HardCurrency;
  const PlayerData* player = PlayerData::Instance();
  // The cast passes the cost type between two separate enums by number, so their values must stay
  // in step. A missing player is treated like one who cannot pay and is led to the shop.
  if (player == nullptr || !player->CanAfford(static_cast<PlayerData::CurrencyType>(skill->CostType()), skill->UpgradeCost())) {
    if (shopInFront) {
      // Already in the shop: its list goes to the currency, the deal's description goes.
      GameManager::Services().ScrollFrontShopPageTo(hard ? "Cash" : "Coins", 0.3f);
      UIRoot::RemoveDailyDealDescriptionPanel();
      return;
    }
    // The start area is chosen before the page is pushed, so it is already set when the shop
    // opens.
    GameManager::Services().SetShopStartArea(hard ? "Cash" : "Coins");
    GameManager::Services().SetShopOpenedFromFooter(false);
    if (pages != nullptr) pages->PushPopup("ShopScrollerPage");
    // The bag page under the shop must not open on the shop's taps.
    if (UIBallsPanel::Hooks::bagPageTapListeners) UIBallsPanel::Hooks::bagPageTapListeners(false);
    return;
  }
  // Blocks a second press during the animation. The Ending guard in UpgradingStat sets it again,
  // so starting that routine must remain part of this path.
  canUpgradeButton = false;
  PlayCardSound("menu_stats_upgrade_pressed");
  if (upgradeFX) {
    SetActive(upgradeFX->gameObject(), true);
    upgradeFX->Play();
  }
  // The request goes out only when the cards suffice. IsUpgrading is raised before sending, so the
  // check at the top refuses further presses for this skill.
  if (skill->getQuantity(false) >= skill->getQuantityForTheNextLevel()) {
    skill->IsUpgrading = true;
    skills.SendUpgradeSkill(skill->data->QuantityId);
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
      analytics->OnUpgradeStat(skill->ID, hard, skill->UpgradeCost());
    }
  }
  if (UISkillsPanel::Hooks::refreshFooter) UISkillsPanel::Hooks::refreshFooter();
  StartRoutine(UpgradingStat(this));
  OnUpgrade.Invoke(skill->ID);
}

// Plays the upgrade sequence alone: it checks nothing, sends nothing and does not invoke
// OnUpgrade.
void UISkillItem::AnimateUpgrade() { StartRoutine(UpgradingStat(this)); }

void UISkillItem::AnimateExpFromPrevToCurrent() {
  // Starts at the previous count and adds the difference. With 9 cards now and 6 before, three
  // cards are counted; a difference of zero or less skips the counting and goes on to the final
  // redraw.
  if (currSkill_ != nullptr) StartRoutine(AddExp(this, currSkill_->Quantity - currSkill_->PrevQuantity, true));
}

void UISkillItem::Signal_OnInfoStatRelease() {
  PlayCardSound("click");
  UIRoot::ShowInfoSingleStatPanel(static_cast<int32_t>(itemData_.skillType));
}

void UISkillItem::ShowEnterAnim(bool play) {
  engine::Transform* enter = UpgradeButton ? UpgradeButton->transform()->Find("enter_anim") : nullptr;
  if (enter == nullptr) return;
  SetActive(enter->gameObject(), true);
  auto* clip = enter->gameObject()->GetComponent<engine::Animation>();
  engine::AnimationState* show = clip != nullptr ? clip->GetState("token_upgrade_show") : nullptr;
  if (show == nullptr) return;
  // The speed is restored because UpgradingStat sets it to 0 to hold the clip part way, and the
  // clip would otherwise stay frozen on its next start.
  show->speed = 1.0f;
  show->SetNormalizedTime(0.0f);
  if (play) clip->Play("token_upgrade_show");
}

// The press, the arrow out, the bar drained, the level badge and its feedback,
// the server's answer awaited, then the bar refilled with what is left over.
engine::Routine UISkillItem::UpgradingStat(UISkillItem* self) {
  engine::Ref<UISkillItem> host(self);
  // Kept for the end, where it shows whether the level really rose while the routine ran.
  const int32_t levelBefore = self->currSkill_ != nullptr ? self->currSkill_->Level : 0;
  self->upgradingStat = true;
  UISkillsPanel::upgradingStat = true;
  // However the routine ends (played out, stopped, or its card's page gone
  // mid-way), the flags it raised come down and its waiting panel goes: else
  // the stats panel's buttons and the other pages' cards wait for good.
  struct Ending {
    engine::Ref<UISkillItem> card;
    // True just while this routine's own waiting panel is up, so the destructor does not hide one
    // it never showed.
    bool waiting = false;
    ~Ending() {
      UISkillsPanel::upgradingStat = false;
      if (card) {
        card->upgradingStat = false;
        card->canUpgradeButton = true;
      }
      if (waiting)
        if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
    }
  } ending{host};
  self->currSkill_ = Rerora::SkillsManager::Instance().GetSkillByType(self->itemData_.skillType);
  auto* groupA = self->UpgradeButton ? self->UpgradeButton->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  auto* groupB = self->SelectedFeedback ? self->SelectedFeedback->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  engine::Ref<engine::ui::CanvasGroup> a(groupA), b(groupB);
  auto setAlpha = [&](float alpha) {
    if (a) a->SetAlpha(alpha);
    if (b) b->SetAlpha(alpha);
  };
  // A card torn down mid-way must not leave the panel's buttons waiting.
  auto gone = [&] {
    if (host) return false;
    UISkillsPanel::upgradingStat = false;
    return true;
  };
  if (self->upgradeFX) {
    self->ShowEnterAnim(true);
    engine::Transform* enter = self->UpgradeButton ? self->UpgradeButton->transform()->Find("enter_anim") : nullptr;
    auto* clip = enter != nullptr ? enter->gameObject()->GetComponent<engine::Animation>() : nullptr;
    engine::Ref<engine::Animation> held(clip);
    co_await engine::WaitForSeconds{0.05f};
    if (gone()) co_return;
    // Holds the entrance clip at the pose reached after 0.05 s while the effect starts and the
    // button fades; the speed goes back to 1 afterwards.
    if (held && held->GetState("token_upgrade_show")) held->GetState("token_upgrade_show")->speed = 0.0f;
    co_await engine::WaitForSeconds{0.08f};
    if (gone()) co_return;
    if (self->upgradeFX) {
      SetActive(self->upgradeFX->gameObject(), true);
      self->upgradeFX->Play();
    }
    for (float left = 0.2f; left > 0.0f; left -= CardAnimations::GameDelta()) {
      // The factor 5 maps the 0.2 s fade onto alpha 1 to 0: with 0.1 s left the alpha is 0.5.
      setAlpha(std::clamp(left * 5.0f, 0.0f, 1.0f));
      co_await engine::NextFrame{};
      if (gone()) co_return;
    }
    if (held && held->GetState("token_upgrade_show")) held->GetState("token_upgrade_show")->speed = 1.0f;
  }
  // The alpha goes back to full before the objects are switched off, so they are not invisible the
  // next time they are activated.
  setAlpha(1.0f);
  SetActive(self->barLightFX.get(), false);
  SetActive(self->SelectedFeedback.get(), false);
  SetActive(self->UpgradeButton.get(), false);
  SetActive(self->expBg.get(), true);
  SetActive(self->circle.get(), true);
  if (self->tfExp) SetActive(self->tfExp->gameObject(), true);
  SetActive(self->upgradeArrow.get(), true);
  if (self->upgradeArrow) self->upgradeArrow->transform()->SetLocalScale(engine::Vector3{1, 1, 1});
  Rerora::Skill* skill = self->currSkill_;
  // Taken before the drain, because the level, and with it the need, can change while the routine
  // is suspended. The draining text keeps to this one number.
  const int32_t oldNeeded = skill != nullptr ? skill->getQuantityForTheNextLevel() : 0;

  // The arrow falls away with a bounce.
  constexpr float kArrow = 0.25f;
  for (float t = kArrow; t > 0.0f;) {
    t -= CardAnimations::UIDelta();
    // A start of 1 and a change of -1 take the scale from 1 down to 0 over the 0.25 s.
    const float s = QRT::Math::QRTEasing::EaseInBounce(std::clamp(kArrow - t, 0.0f, kArrow), 1.0f, -1.0f, kArrow);
    if (self->upgradeArrow) self->upgradeArrow->transform()->SetLocalScale(engine::Vector3{s, s, 1});
    // Leaving before the wait lets the next stage begin in the same frame, without an idle frame
    // between the two.
    if (t <= 0.0f) break;
    co_await engine::NextFrame{};
    if (gone()) co_return;
  }
  SetActive(self->upgradeArrow.get(), false);
  if (self->upgradeArrow) self->upgradeArrow->transform()->SetLocalScale(engine::Vector3{1, 1, 1});
  Fill(self->expBar.get(), 1.0f);

  // The bar drains.
  constexpr float kDrain = 0.4f;
  for (float t = kDrain; t > 0.0f;) {
    t -= CardAnimations::UIDelta();
    // This is the share of time left: with 0.2 s of 0.4 s to go it is 0.5, and an old need of 10
    // reads "5/10".
    const float v = std::clamp(1.0f - (kDrain - t) / kDrain, 0.0f, 1.0f);
    Fill(self->expBar.get(), v);
    skill = self->currSkill_;
    if (self->tfExp && skill != nullptr) {
      self->tfExp->SetText(skill->Level >= MaxLevelOf(*skill)
                               ? LocalizationManager::Localized("stats_max")
                               : std::to_string(static_cast<int32_t>(v * oldNeeded)) + "/" + std::to_string(oldNeeded));
    }
    if (t <= 0.0f) break;
    co_await engine::NextFrame{};
    if (gone()) co_return;
  }
  Fill(self->expBar.get(), 0.0f);

  // The level badge, and the feedback flying to the hub's widget.
  float t = 0.0f;
  if (self->levelAnim) {
    t = self->levelAnim->clip() ? self->levelAnim->clip()->length : 0.0f;
    CardAnimations::Restart(self->levelAnim.get());
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_number_stats", 0.2f);
  skill = self->currSkill_;
  if (UISkillsPanel* panel = UISkillsPanel::Active(); panel != nullptr && skill != nullptr) {
    const engine::Vector3 from = self->expCircle ? self->expCircle->transform()->position() : self->transform()->position();
    panel->ShowPerkFeedback(from, static_cast<int32_t>(skill->Skilltype));
  }
  if (self->tfLevel && skill != nullptr) self->tfLevel->SetText(std::to_string(skill->Level));
  // Stops waiting when half a second of the badge clip remains, so what follows overlaps its end.
  // A 1.2 s clip is waited on for about 0.7 s, and one of 0.5 s or less not at all.
  while (t > 0.5f) {
    t -= CardAnimations::UIDelta();
    co_await engine::NextFrame{};
    if (gone()) co_return;
  }

  // The stats manager ends the wait itself: an answer, its time-out or a lost connection.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  bool shown = false;
  // The waiting panel appears only if the request is still open after the animations. shown is set
  // even when no panel came back, so Show is tried once and not on each frame.
  while (Rerora::SkillsManager::Instance().waitingUpdateData) {
    if (!shown && dynamic != nullptr) {
      if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>()) {
        panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
      }
      shown = true;
      ending.waiting = true;
    }
    co_await engine::NextFrame{};
    if (gone()) co_return;
  }
  // The manager is fetched again because the pointer taken before the wait may be out of date
  // after many frames.
  if (shown && (dynamic = UIDynamic::UIDynamicManager::Instance()) != nullptr) dynamic->Hide<UIWaitingPanel>(true);
  ending.waiting = false;

  // The refill with the cards left over.
  skill = self->currSkill_;
  Fill(self->expBar.get(), 0.0f);
  const bool atMax = skill != nullptr && skill->Level >= MaxLevelOf(*skill);
  // At the top level 1 of 1 is used, which makes the refill run to a full bar with the maximum
  // text.
  const int32_t held = skill == nullptr ? 0 : atMax ? 1 : skill->getQuantity(false);
  const int32_t needed = skill == nullptr ? 1 : atMax ? 1 : skill->getQuantityForTheNextLevel();
  if (held > 0 && needed > 0) {
    SetActive(self->upgradeArrow.get(), false);
    self->SetBarColor(atMax || skill == nullptr || !skill->data ? kReady : skill->data->SkillColor);
    SetActive(self->SelectedFeedback.get(), false);
    SetActive(self->UpgradeButton.get(), false);
    // Each leftover card adds 0.05 s, so 6 cards take 0.3 s; at the top level the refill takes a
    // fixed 0.2 s.
    const float d = atMax ? 0.2f : static_cast<float>(held) * 0.05f;
    for (float left = d; left > 0.0f;) {
      left -= CardAnimations::UIDelta();
      const float k = std::clamp((d - left) / d, 0.0f, 1.0f);
      // With 6 cards of 10, halfway through gives 0.3 and the text "3/10". Leftovers beyond the
      // need push this above 1: Fill clamps the bar while the text climbs on.
      const float g = static_cast<float>(held) / static_cast<float>(needed) * k;
      Fill(self->expBar.get(), g);
      if (self->tfExp) {
        self->tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                                   : std::to_string(static_cast<int32_t>(g * needed)) + "/" + std::to_string(needed));
      }
      if (left <= 0.0f) break;
      co_await engine::NextFrame{};
      if (gone()) co_return;
    }
  }
  // More cards than the next level needs mark the card ready at once, with a small camera shake
  // and a pause before the redraw.
  if (needed < held && !atMax) {
    self->SetBarColor(kReady);
    co_await engine::WaitForSeconds{0.05f};
    if (gone()) co_return;
    if (Rerora::Cameras::CameraManager* camera = Rerora::Cameras::CameraManager::Instance(); camera != nullptr && camera->shake) {
      camera->shake->RandomShake(0.002f, 5.0f, 0.25f);
    }
    co_await engine::WaitForSeconds{0.35f};
    if (gone()) co_return;
  }
  // Replaces the animated figures with the exact ones and brings the button back if the leftovers
  // already cover another level.
  self->SetupStatus(false);
  // Lowered by hand as well as in Ending, because that destructor runs only after the hook below,
  // which should find no upgrade in progress.
  self->upgradingStat = false;
  UISkillsPanel::upgradingStat = false;
  if (self->upgradeFX) SetActive(self->upgradeFX->gameObject(), false);
  self->canUpgradeButton = true;
  skill = self->currSkill_;
  // The hook fires only on a real rise in level, so a wait that ended without one reports nothing.
  if (skill != nullptr && skill->Level > levelBefore && UISkillsPanel::Hooks::statUpgraded) {
    UISkillsPanel::Hooks::statUpgraded(*skill);
  }
}

// One card per 0.42 s on the game clock; reaching the need sweeps the bar's light.
engine::Routine UISkillItem::AddExp(UISkillItem* self, int32_t amount, bool usePrev) {
  engine::Ref<UISkillItem> host(self);
  Rerora::Skill* skill = self->currSkill_;
  if (skill == nullptr || !skill->data) co_return;
  // A finished stat has nothing to count towards, so the card is simply redrawn.
  if (skill->Level >= MaxLevelOf(*skill)) {
    self->SetupStatus(false);
    self->addingExp = false;
    co_return;
  }
  self->addingExp = true;
  // A count stopped mid-way (its card's page gone) must not leave the card animating for good.
  struct Ending {
    engine::Ref<UISkillItem> card;
    ~Ending() {
      if (card) card->addingExp = false;
    }
  } ending{host};
  constexpr float kPerCard = 0.42f;
  float t = kPerCard;
  const int32_t start = skill->getQuantity(usePrev);
  const int32_t needed = skill->getQuantityForTheNextLevel();
  int32_t current = start;
  if (start >= needed) self->SetBarColor(kReady);
  engine::Animation* textClip = self->tfExp ? CardAnimations::ParentAnimation(self->tfExp.get()) : nullptr;
  engine::Animation* barClip = self->expBar ? CardAnimations::ParentAnimation(self->expBar.get()) : nullptr;
  float inCard = 0.0f;
  // Starting at 8 with 3 to add and a need of 10, the passes show 9, 10 and 11. The need is read
  // once before the loop and stays fixed for the whole count.
  while (current < start + amount && t > 0.0f) {
    // True on a card's first frame, since t is set to exactly kPerCard there; the clips restart
    // once the previous card has ended.
    if (t == kPerCard) {
      inCard = 0.0f;
      CardAnimations::Restart(textClip);
      if (current + 1 >= needed) CardAnimations::Restart(barClip);
    }
    const float dt = CardAnimations::GameDelta();
    t -= dt;
    inCard += dt;
    if (t > 0.2f && needed > 0) {
      const float k = std::clamp(1.0f - (t - 0.3f) / (kPerCard - 0.3f), 0.0f, 1.0f);
      const float from = static_cast<float>(current) / needed;
      const float to = static_cast<float>(current + 1) / needed;
      Fill(self->expBar.get(), from + (to - from) * k);
    }
    // Stays true for the rest of the card, so the text is written again on later frames with the
    // same value.
    if (CardAnimations::Reached(textClip, "token_increase_exp_text", 0.12f, inCard, kPerCard)) {
      if (self->tfExp) self->tfExp->SetText(std::to_string(current + 1) + "/" + std::to_string(needed));
      if (current + 1 >= needed) self->SetBarColor(kReady);
    }
    // A frame that lands exactly on the end still ends the card, else the
    // count would stop a card short.
    if (t <= 0.0f) {
      ++current;
      t = kPerCard;
      // Equality makes the light sweep run once, on the card that meets the need. Cards beyond it,
      // or a start already at the need, do not trigger it.
      if (current == needed) {
        self->SetBarColor(kReady);
        engine::GameObject* light = self->barLightFX.get();
        engine::Transform* maskAt = light != nullptr ? light->transform()->parent() : nullptr;
        // The mask sits on the light's parent and is enabled just for the sweep, clipping the
        // light to that parent's rectangle.
        auto* mask = maskAt != nullptr ? maskAt->gameObject()->GetComponent<engine::ui::RectMask2D>() : nullptr;
        auto* clip = light != nullptr ? light->GetComponent<engine::Animation>() : nullptr;
        if (mask != nullptr) mask->SetEnabled(true);
        if (clip != nullptr && clip->GetState("lightEffectMovingOnX") != nullptr) {
          clip->GetState("lightEffectMovingOnX")->speed = 1.2f;
          CardAnimations::Restart(clip, "lightEffectMovingOnX");
        }
        SetActive(light, true);
        co_await engine::WaitForSeconds{0.45f};
        if (!host) co_return;
        // The mask and clip were found through the light before the wait, so the light's reference
        // is tested again before they are used.
        if (mask != nullptr && self->barLightFX) mask->SetEnabled(false);
        if (clip != nullptr && self->barLightFX) clip->Stop();
        SetActive(self->barLightFX.get(), false);
        co_await engine::WaitForSeconds{0.1f};
        if (!host) co_return;
        co_await engine::NextFrame{};
        if (!host) co_return;
        // The waits above have already passed the frame, so the ordinary one at the foot of the
        // loop is skipped.
        continue;
      }
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
  // Holds the picture for a moment when the count went past the need, before the redraw can swap
  // the bar for the upgrade button.
  if (start + amount > needed) {
    co_await engine::WaitForSeconds{0.35f};
    if (!host) co_return;
  }
  // Draws the present count, which may now offer the upgrade. addingExp is still set at this
  // point, so the card counts as animating until the redraw is done.
  self->SetupStatus(false);
  self->addingExp = false;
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
  v.Field("upgradeFX", upgradeFX);
  v.Field("levelAnim", levelAnim);
}

const engine::MessageTable& UISkillItem::Messages() const {
  // Built on the first call and shared by all cards, with the base class's table as its parent.
  // The quoted names are what a sender must use to reach these handlers.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnSkillUpgradeRelease", &UISkillItem::Signal_OnSkillUpgradeRelease),
       engine::Message("Signal_OnInfoStatRelease", &UISkillItem::Signal_OnInfoStatRelease)});
  return table;
}
