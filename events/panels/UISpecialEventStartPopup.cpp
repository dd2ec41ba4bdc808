/*
 * Drives the popup from show to exit. The popup watch calls OnShow, which takes up the event, asks
 * for its art, fills the texts and picks the locked, VIP or plain layout from the player's level
 * and the event. The art may come later through OnArtArrived, so SetupUi can run on either path,
 * and setupedUi records that the painting is done. Closing takes two steps: ClosePopupInternal
 * sets exiting and starts the exit animation, then Update polls and takes the popup off the stack
 * once that animation has ended.
 */
#include "events/panels/UISpecialEventStartPopup.h"

#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/SpecialEventDescription.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/VipTournamentHandler.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/SpecialEventViewParts.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventStartPopup, UIScenePanel);

int32_t UISpecialEventStartPopup::pageExitId() { return UIDynamic::PopupRestingStateHash(); }

// Binds the scene references by name after the base class has bound its own. The run-time members,
// such as activeEvent, so and uiParticleEffect, are left out because the code fills them on each
// show.
void UISpecialEventStartPopup::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("eventName", eventName);
  v.Field("desc", desc);
  v.Field("endLabel", endLabel);
  v.Field("requiresLabel", requiresLabel);
  v.Field("requiresValue", requiresValue);
  v.Field("customLabel", customLabel);
  v.Field("endTimmer", endTimmer);
  v.Field("uiParticlePlaceHolder", uiParticlePlaceHolder);
  v.Field("logo", logo);
  v.Field("vipSectionContainer", vipSectionContainer);
  v.Field("tfVipPassDesc", tfVipPassDesc);
  v.Field("tfVipPassLabel", tfVipPassLabel);
  v.Field("tfNew", tfNew);
  v.Field("vipBt", vipBt);
  v.Field("lockedSectionContainer", lockedSectionContainer);
  v.Field("bottomExtension", bottomExtension);
}

// The table is built on the first call and then shared by all instances. It extends the base's
// table, so the base's messages stay reachable.
const engine::MessageTable& UISpecialEventStartPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UISpecialEventStartPopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnVipPassRelease", &UISpecialEventStartPopup::Signal_OnVipPassRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventStartPopup::OnBackButtonAction)});
  return table;
}

void UISpecialEventStartPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); }, [this](UIPopup*) { art_.Release(); });
}

// The watch's callbacks capture this, so the watch has to be released before the object goes.
void UISpecialEventStartPopup::OnDestroy() {
  art_.Release();
  popupWatch_.Release();
}

void UISpecialEventStartPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventComingSoonPopup, std::string());
  }
  // Must be cleared before the event check: ClosePopupInternal returns at once while exiting is
  // set, so a flag left from an earlier exit would block the close below.
  exiting = false;
  const SpecialEventDescription* shown = event_view::TakeUpShownEvent(activeEvent, so, setupedUi);
  if (shown == nullptr) {
    ClosePopupInternal();
    return;
  }
  // When the art is not at hand, so stays null here and SetupUi leaves setupedUi false.
  // OnArtArrived later stores the data and repeats the effect and the painting.
  so = art_.Hold(activeEvent->thisEventId,
                 [this](std::shared_ptr<SpecialEventDataSO> data) { OnArtArrived(std::move(data)); });
  ShowEventEffect();

  const SpecialEventDescription& description = *shown;
  event_view::ShowEventTexts(description, eventName.get(), desc.get(), customLabel.get());
  event_view::Localize(endLabel.get(), "special_event_starts_in");
  event_view::ShowLevelRequired(requiresLabel.get(), requiresValue.get(), description.minEntryLevel);
  if (endTimmer) endTimmer->SetRemainigTime(activeEvent->secsToStart, "");

  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  // Without player data the level counts as 0, so an event that needs level 1 or more shows as
  // locked. The comparison is strict: with a minimum of 10, level 9 is locked and level 10 is not.
  if (level < description.minEntryLevel) {
    event_view::Show(lockedSectionContainer.get(), true);
    event_view::Show(vipSectionContainer.get(), false);
  } else {
    event_view::Show(lockedSectionContainer.get(), false);
    const int32_t id = activeEvent->thisEventId;
    if (events->SpecialEventCanBeVip(id) && vipSectionContainer) {
      event_view::Show(vipSectionContainer.get(), true);
      event_view::Show(bottomExtension.get(), false);
      const bool isNew = id == 1017 || id == 1018;
      // This first choice holds only while the pass is not owned. The owned branch below reuses
      // the same tag and shows it again, so an owner sees "vip_pass_owned" whether or not isNew
      // was true, and the order of the two steps matters.
      event_view::Show(event_view::ParentOf(tfNew.get()), isNew);
      if (isNew && tfNew) tfNew->SetLocalizationId("label_new", true, true);
      if (events->HasVipPass(id)) {
        event_view::Show(event_view::ParentOf(tfNew.get()), true);
        if (tfNew) tfNew->SetLocalizationId("vip_pass_owned", true, true);
        if (tfVipPassDesc) {
          tfVipPassDesc->SetLocalizationId("you_are_vip", true, true);
          // Restores full size, since an earlier show without the pass leaves this same text
          // scaled to 0.8.
          tfVipPassDesc->transform()->SetLocalScale({1, 1, 1});
        }
        event_view::Show(vipBt.get(), false);
      } else {
        if (tfVipPassLabel) tfVipPassLabel->SetLocalizationId("vip_pass_label", true, true);
        if (tfVipPassDesc) {
          tfVipPassDesc->SetLocalizationId("vip_pass_desc", true, true);
          tfVipPassDesc->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        }
        event_view::Show(vipBt.get(), true);
      }
    } else {
      event_view::Show(vipSectionContainer.get(), false);
      event_view::Show(bottomExtension.get(), true);
    }
  }
  // A repeated show with setupedUi still true skips the painting.
  if (!setupedUi) SetupUi();
  event_view::PlayPopupEntrance(anim.get());
}

void UISpecialEventStartPopup::ShowEventEffect() {
  event_view::Show(event_view::MakeEventEffect(uiParticleEffect, so.get(), uiParticlePlaceHolder.get()), true);
}

// The member is set first because both calls below read it.
void UISpecialEventStartPopup::OnArtArrived(std::shared_ptr<SpecialEventDataSO> data) {
  so = std::move(data);
  ShowEventEffect();
  SetupUi();
}

void UISpecialEventStartPopup::SetupUi() {
  // Without the art the popup keeps the template's look until the art arrives.
  if (so == nullptr) return;
  event_view::PaintArt(*so, logo.get(), {eventName.get(), desc.get(), endLabel.get(), requiresLabel.get()},
                       {eventName.get()}, endTimmer.get());
  // This value takes the art's second text colour and is therefore kept out of the label list
  // passed to PaintArt.
  if (requiresValue) requiresValue->SetColor(so->Text2Color);
  setupedUi = true;
}

// Can be called repeatedly: once exiting is set, further calls neither restart the animation nor
// touch the effect. The popup stays on the stack until Update sees the exit end.
void UISpecialEventStartPopup::ClosePopupInternal() {
  if (exiting) return;
  if (engine::GameObject* effect = uiParticleEffect.get()) effect->SetActive(false);
  exiting = true;
  event_view::StartPopupExit(anim.get());
}

void UISpecialEventStartPopup::Signal_OnCloseRelease() {
  event_view::Sound("click");
  ClosePopupInternal();
}

void UISpecialEventStartPopup::Signal_OnVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // With no event, or with the pass already owned, the tap does nothing and makes no sound.
  if (events == nullptr || activeEvent == nullptr || events->HasVipPass(activeEvent->thisEventId)) return;
  event_view::Sound("click");
  VipTournamentHandler::fromRewardPage = false;
  // A pass bought from here counts as bought from the event's teaser.
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentTeaser);
  }
  UIRoot::ShowBecomeVipPanel();
}

void UISpecialEventStartPopup::Update() {
  // Checked on each update, so the popup closes by itself when the event leaves its coming-soon
  // state while the popup is open. The exiting test keeps this from starting a second close.
  if (!exiting && (activeEvent == nullptr || !activeEvent->IsInComingSoonState())) ClosePopupInternal();
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  if (!UIDynamic::PopupExitEnded(anim.get())) return;
  exiting = false;
  TakePopupOffStack(popupWatch_.popup());
}
