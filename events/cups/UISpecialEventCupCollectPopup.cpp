/*
 * Shows the prizes of the stage held in the static stageDescription, then either collects them or
 * just closes. OnShow picks one of two layouts through shouldReceiveCup, and ShownPrize,
 * ShownButton and ShownButtonContainer read that flag so later steps act on the same layout. The
 * end is driven by two flags: redeemed means a collect was accepted, exiting means the popup is on
 * its way out. The close methods only start the exit; Update waits for it to end, takes the popup
 * off the stack and, if redeemed, moves on to the reward page.
 */
#include "events/cups/UISpecialEventCupCollectPopup.h"

#include <string>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/SpecialEventColletVipPrizes.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "events/panels/SpecialEventViewParts.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UISliderElement.h"

ENGINE_REGISTER_TYPE(UISpecialEventCupCollectPopup, UIScenePanel);

namespace {

// A missing manager counts as no event: a collect press is then ignored, and Update closes the
// popup.
bool HasVisibleActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr && events->HasActiveEvent();
}

}  // namespace

UISpecialEventCupCollectPopup::Hooks& UISpecialEventCupCollectPopup::hooks() {
  // Built on the first call, so it can be bound without depending on static initialisation order.
  // One set serves all instances.
  static Hooks h;
  return h;
}

int32_t UISpecialEventCupCollectPopup::pageExitId() { return UIDynamic::PopupRestingStateHash(); }

void UISpecialEventCupCollectPopup::Fields(engine::FieldVisitor& v) {
  // The base fields go first. Run-time members such as activeEvent, so and redeemed are not
  // visited; OnShow fills them.
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("prize", prize);
  v.Field("prizeWithoutCup", prizeWithoutCup);
  v.Field("userIcon", userIcon);
  v.Field("userCup", userCup);
  v.Field("title", title);
  v.Field("titleWithoutCup", titleWithoutCup);
  v.Field("collectButton", collectButton);
  v.Field("collectButtonWithoutCup", collectButtonWithoutCup);
  v.Field("collectFxPlaceholder", collectFxPlaceholder);
  v.Field("collectFxTemplate", collectFxTemplate);
  v.Field("rootWithCupGO", rootWithCupGO);
  v.Field("rootWithoutCupGO", rootWithoutCupGO);
  v.Field("collectBtContainerWithCup", collectBtContainerWithCup);
  v.Field("collectBtContainerWithoutCup", collectBtContainerWithoutCup);
  v.Field("tfClaimYourRewards", tfClaimYourRewards);
  v.Field("tfAwarded", tfAwarded);
  v.Field("tfClaimYourRewardsWithoutCup", tfClaimYourRewardsWithoutCup);
  v.Field("tfAwardedWithoutCup", tfAwardedWithoutCup);
  v.Field("ContainerVip", ContainerVip);
  v.Field("ContainerNonVip", ContainerNonVip);
  v.Field("vipPassPrizes", vipPassPrizes);
  v.Field("tfGoVip", tfGoVip);
  v.Field("goVipPrizes", goVipPrizes);
  v.Field("potentialPrizeAmount", potentialPrizeAmount);
  v.Field("prizeBgNormalColor", prizeBgNormalColor);
  v.Field("prizeBgVipColor", prizeBgVipColor);
  v.Field("commonBg", commonBg);
  v.Field("collectVipSprite", collectVipSprite);
  v.Field("collectNormalSprite", collectNormalSprite);
  v.Field("collectBtSprite", collectBtSprite);
  v.Field("bgNormalColor", bgNormalColor);
  v.Field("bgVipColor", bgVipColor);
  v.Field("bg", bg);
  v.Field("strokeNormalColor", strokeNormalColor);
  v.Field("strokeVipColor", strokeVipColor);
  v.Field("stroke", stroke);
  v.Field("outlinesNormalColor", outlinesNormalColor);
  v.Field("outlinesVipColor", outlinesVipColor);
  v.Field("outlines", outlines);
  v.Field("vipGradientGO", vipGradientGO);
}

const engine::MessageTable& UISpecialEventCupCollectPopup::Messages() const {
  // Built once and chained to the base table. OnBackButtonAction runs the collect path, so the
  // back button takes the prizes rather than dismissing them.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UISpecialEventCupCollectPopup::Signal_OnCollectRelease),
       engine::Message("Signal_OnCloseRelease", &UISpecialEventCupCollectPopup::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventCupCollectPopup::OnBackButtonAction)});
  return table;
}

void UISpecialEventCupCollectPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); });
}

void UISpecialEventCupCollectPopup::OnDestroy() {
  // The callback given to Follow captures a bare this, so the watch must let go of it before the
  // component is gone.
  popupWatch_.Release();
}

// Follows the flag OnShow computed for the current stage. The scene may leave either layout's
// panel unset, so callers check for null.
SpecialEventCupPrizeInfo* UISpecialEventCupCollectPopup::ShownPrize() const {
  return shouldReceiveCup ? prize.get() : prizeWithoutCup.get();
}

engine::Transform* UISpecialEventCupCollectPopup::ShownButtonContainer() const {
  return shouldReceiveCup ? collectBtContainerWithCup.get() : collectBtContainerWithoutCup.get();
}

engine::ui::Button* UISpecialEventCupCollectPopup::ShownButton() const {
  return shouldReceiveCup ? collectButton.get() : collectButtonWithoutCup.get();
}

void UISpecialEventCupCollectPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  // A collect in an earlier showing leaves this true, and Signal_OnCollectRelease would then
  // ignore every press.
  redeemed = false;
  // The local copy keeps the stage alive for the whole method, even if the static is set to
  // another stage meanwhile.
  const std::shared_ptr<SpecialEventStageDescription> stage = stageDescription;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEvent = event_view::ShownEvent();
  // Pushed without a stage (or with the event gone): nothing to collect.
  if (stage == nullptr || activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    if (stage == nullptr) engine::Debug::LogWarning("Cup collect popup shown without a stage");
    // With redeemed set, a collect press does nothing; with exiting cleared, Update does not take
    // its exit branch, which would lead to the reward page with nothing collected.
    redeemed = true;
    exiting = false;
    TakePopupOffStack(popupWatch_.popup());
    return;
  }
  const int32_t eventId = activeEvent->thisEventId;
  event_view::ArtInMemory(*events, eventId, so, soCup);
  const int32_t position = stage->stagePosition;
  // The cup's enum value is turned into a zero-based index: value 1 gives 0, and value 0 gives -1,
  // which the badge code below raises to 0.
  const int32_t cupIndex = static_cast<int32_t>(stage->cup) - 1;
  // Cup, rewards and VIP rewards are looked up by the stage's position, while the manager's VIP
  // questions take the event id. Mixing up the two integers would compile.
  shouldReceiveCup = activeEvent->ShouldReceiveCup(position, true);
  const ActiveEventState::Rewards stageRewards = activeEvent->GetRewards(position, true);
  // The prize panel receives the optional as it came; this member turns a missing result into an
  // empty list.
  rewards = stageRewards.value_or(std::vector<SpecialEventReward>{});
  const std::string cupTemplate = soCup ? soCup->CupUITemplate : std::string();
  const std::string logoTemplate = so ? so->cupSpriteLogoTransformTemplate : std::string();

  // Both roots are set on each show, because an earlier stage may have left the other layout
  // visible.
  event_view::Show(rootWithCupGO.get(), shouldReceiveCup);
  event_view::Show(rootWithoutCupGO.get(), !shouldReceiveCup);
  if (shouldReceiveCup) {
    // The last collect disabled this button, so it has to be enabled again here.
    if (collectButton) collectButton->SetInteractable(true);
    if (UISliderElement* badge = userCup.get()) {
      // White stands in when the event art is not loaded or lists no badge colours.
      engine::Color color{1, 1, 1, 1};
      if (so != nullptr && !so->badgeBgs.empty()) {
        // A cup past the listed colours takes the last one rather than reading past the list.
        const size_t at = cupIndex < 0 ? 0 : static_cast<size_t>(cupIndex);
        // For example, with three colours and a cup value of 5, cupIndex is 4: the warning names
        // cup 5 and the colour at index 2 is used.
        if (at >= so->badgeBgs.size()) engine::Debug::LogWarning("Cup collect popup: no badge colour for cup " + std::to_string(cupIndex + 1));
        color = so->badgeBgs[std::min(at, so->badgeBgs.size() - 1)];
      }
      badge->SetNewContent(UISliderElementContent(so ? so->Logo : nullptr, 0, color, stage->cup == SpecialEventCup::Gold), 0);
    }
    const PlayerData* player = PlayerData::Instance();
    if (userIcon && player != nullptr && player->userData.avatar != nullptr) userIcon->SetSprite(player->userData.avatar);
    event_view::Localize(title.get(), "levelup_title");
    event_view::Localize(tfAwarded.get(), "leaderboard_reward_text");
    event_view::Localize(tfClaimYourRewards.get(), "vip_pass_popup_bottom_description");
    if (SpecialEventCupPrizeInfo* panel = prize.get()) {
      panel->Setup(stageRewards, cupTemplate, logoTemplate, cupIndex, position, so, shouldReceiveCup, false, true, {});
    }
  } else {
    if (collectButtonWithoutCup) collectButtonWithoutCup->SetInteractable(true);
    event_view::Localize(titleWithoutCup.get(), "levelup_title");
    event_view::Localize(tfAwardedWithoutCup.get(), "leaderboard_reward_text");
    event_view::Localize(tfClaimYourRewardsWithoutCup.get(), "vip_pass_popup_bottom_description");
    if (SpecialEventCupPrizeInfo* panel = prizeWithoutCup.get()) {
      panel->Setup(stageRewards, cupTemplate, logoTemplate, cupIndex, position, so, shouldReceiveCup, false, false, {});
    }
  }
  // Applied on each show, before the pass is checked, so that VIP colours and sprites from an
  // earlier event do not stay on. SetGfxForVip replaces them below when the player has the pass,
  // so this order must hold.
  SetGfxForNonVip();

  // Emptied up front, so an event without VIP does not keep the previous event's prizes.
  vipRewardsShown.clear();
  if (ContainerVip && ContainerNonVip) {
    event_view::Localize(tfGoVip.get(), "vip_bonus_go_vip");
    const bool canBeVip = events->SpecialEventCanBeVip(eventId);
    // Stays false when the event cannot be VIP, even if the manager would report a pass.
    const bool hasPass = canBeVip && events->HasVipPass(eventId);
    bool vipPrizesShown = false;
    if (canBeVip) {
      vipRewardsShown = activeEvent->GetVipRewards(position, true).value_or(std::vector<SpecialEventReward>{});
      if (hasPass) {
        SetGfxForVip();
        // A pass holder whose stage has no VIP prizes still gets the VIP look, but the VIP
        // container stays hidden.
        vipPrizesShown = !vipRewardsShown.empty();
        if (vipPrizesShown && vipPassPrizes) vipPassPrizes->Setup(vipRewardsShown);
      } else {
        if (goVipPrizes) goVipPrizes->Setup(vipRewardsShown, true, false);
      }
      if (!hasPass && potentialPrizeAmount) {
        // An amount is written only for one lone coins or cash prize. One Coins reward of 12500
        // shows that number with group separators; two rewards, or one of another type, give an
        // empty text, which also wipes the amount of an earlier show.
        const bool single = vipRewardsShown.size() == 1 && (vipRewardsShown[0].type == SpecialEventReward::Type::Coins ||
                                                            vipRewardsShown[0].type == SpecialEventReward::Type::Cash);
        potentialPrizeAmount->SetText(single ? Quillon::Core::StringUtils::FormatGroupSeparator(vipRewardsShown[0].quantity)
                                             : std::string());
      }
      // Both containers go under the shown layout, the collect button staying on top of them.
      engine::GameObject* root = shouldReceiveCup ? rootWithCupGO.get() : rootWithoutCupGO.get();
      if (root != nullptr) {
        // Each move to last place passes the one before, so the order ends as VIP container,
        // non-VIP container, buttons. Moving the buttons before this loop would put them under the
        // containers.
        for (engine::GameObject* container : {ContainerVip.get(), ContainerNonVip.get()}) {
          container->transform()->SetParent(root->transform(), false);
          container->transform()->SetAsLastSibling();
        }
        if (engine::Transform* buttons = ShownButtonContainer()) buttons->SetAsLastSibling();
      }
    }
    // At most one container shows, since the two conditions need opposite values of hasPass. If
    // the event cannot be VIP, both are hidden.
    event_view::Show(ContainerNonVip.get(), canBeVip && !hasPass);
    event_view::Show(ContainerVip.get(), canBeVip && hasPass && vipPrizesShown);
  }

  if (hooks().popupOverActivePage) hooks().popupOverActivePage(true);
  event_view::PlayPopupEntrance(anim.get());
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayExultSound(true);
  // From here Update treats the popup as open and watches for the event ending.
  exiting = false;
}

void UISpecialEventCupCollectPopup::SetGfxForNonVip() {
  // Empty slots are skipped in these lists, so the scene need not fill each one.
  for (const auto& image : collectBtSprite) {
    if (image) image->SetSprite(collectNormalSprite);
  }
  for (const auto& image : commonBg) {
    if (image) image->SetColor(prizeBgNormalColor);
  }
  for (const auto& outline : outlines) {
    if (outline) outline->effectColor = outlinesNormalColor;
  }
  for (const auto& image : bg) {
    if (image) image->SetColor(bgNormalColor);
  }
  for (const auto& image : stroke) {
    if (image) image->SetColor(strokeNormalColor);
  }
  for (const auto& go : vipGradientGO) {
    if (go && go->activeSelf()) go->SetActive(false);
  }
}

void UISpecialEventCupCollectPopup::SetGfxForVip() {
  for (const auto& image : collectBtSprite) {
    if (!image) continue;
    image->SetSprite(collectVipSprite);
    engine::ui::RectTransform* rect = image->rectTransform();
    // Only the height changes: a button 180 wide and 50 high becomes 180 by 66.
    if (rect != nullptr) rect->SetSizeDelta({rect->sizeDelta().x, kVipButtonHeight});
  }
  for (const auto& image : commonBg) {
    if (image) image->SetColor(prizeBgVipColor);
  }
  for (const auto& outline : outlines) {
    if (outline) outline->effectColor = outlinesVipColor;
  }
  for (const auto& image : bg) {
    if (image) image->SetColor(bgVipColor);
  }
  for (const auto& image : stroke) {
    if (image) image->SetColor(strokeVipColor);
  }
  for (const auto& go : vipGradientGO) {
    if (go && !go->activeSelf()) go->SetActive(true);
  }
}

void UISpecialEventCupCollectPopup::Signal_OnCollectRelease() {
  // The exit starts only after a delay, so a second press can arrive while the popup is still up;
  // redeemed turns it away. A press after the event has ended is ignored too.
  if (redeemed || !HasVisibleActiveEvent()) return;
  // This flag is also what makes Update go on to the reward page once the exit has ended.
  redeemed = true;
  event_view::Sound("menu_button_collect");
  engine::Transform* container = ShownButtonContainer();
  // The effect is created on the first collect and kept, so later collects replay the same object.
  // A missing template costs only the effect: a warning is logged and the collect goes on.
  if (!collectFxParticleSystem && !collectFxTemplate.empty()) {
    if (const auto effect = engine::Template::Load(collectFxTemplate)) {
      collectFxParticleSystem = engine::Instantiate(effect, container != nullptr ? container->gameObject() : nullptr);
      if (engine::GameObject* fx = collectFxParticleSystem.get()) {
        fx->transform()->SetLocalPositionAndRotation(engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
      }
    } else {
      engine::Debug::LogWarning("Cup collect popup: no collect effect template " + collectFxTemplate);
    }
  }
  if (engine::GameObject* fx = collectFxParticleSystem.get()) {
    if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
  }
  if (engine::ui::Button* button = ShownButton()) button->SetInteractable(false);
  // The exit animation begins half a second after the press, which gives the effect time to play.
  StartRoutine(ClosePopupInternalDelayed(0.5f));
}

engine::Routine UISpecialEventCupCollectPopup::ClosePopupInternalDelayed(float delay) {
  engine::Ref<UISpecialEventCupCollectPopup> self(this);
  // Set before the wait, so a close press during the delay returns early from ClosePopupInternal
  // and Update does not begin another close for an ended event.
  self->exiting = true;
  co_await engine::WaitForSeconds{delay};
  // The popup may be destroyed during the wait. The Ref turns empty then, and no member may be
  // touched after that, which is why the code below goes through self.
  if (!self) co_return;
  if (SpecialEventCupPrizeInfo* panel = self->ShownPrize()) panel->OnClose();
  event_view::StartPopupExit(self->anim.get());
}

void UISpecialEventCupCollectPopup::Signal_OnCloseRelease() {
  event_view::Sound("click");
  ClosePopupInternal();
}

void UISpecialEventCupCollectPopup::ClosePopupInternal() {
  // Keeps the hook call and the panel's OnClose to one run per closing, for instance on a double
  // press or after a collect has begun.
  if (exiting) return;
  if (hooks().popupOverActivePage) hooks().popupOverActivePage(false);
  if (SpecialEventCupPrizeInfo* panel = ShownPrize()) panel->OnClose();
  exiting = true;
  event_view::StartPopupExit(anim.get());
}

void UISpecialEventCupCollectPopup::Update() {
  // While exiting, nothing below this branch runs, so an event that ends during the exit does not
  // trigger a second close.
  if (exiting) {
    // Without an animator there is no exit to wait for.
    if (!UIDynamic::PopupExitEnded(anim.get())) return;
    // Cleared first so that the steps below run once per exit.
    exiting = false;
    // Only a collected popup leads on. One that was closed, or whose event ended before a collect,
    // just uncovers the page below.
    if (redeemed) {
      UIManager::GoToPage("SpecialEventCupRewardPage");
      UIShopPopup::SelectedBagCategory = 1;
      if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
    }
    // Runs on both ways out, collected or not.
    Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
    TakePopupOffStack(popupWatch_.popup());
    return;
  }
  if (!HasVisibleActiveEvent()) {
    // The event ended under the popup: it goes, the page below takes its look
    // back, and the reward page can be left.
    if (hooks().popupOverActivePage) hooks().popupOverActivePage(false);
    // redeemed is left as it is, so without a collect the exit in Update skips the reward page.
    StartRoutine(ClosePopupInternalDelayed(0.0f));
    if (hooks().showRewardPageBack) hooks().showRewardPageBack();
  }
}
