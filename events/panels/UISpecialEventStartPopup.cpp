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
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventStartPopup, UIScenePanel);

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// Switched only when it differs, so nothing is re-enabled for nothing.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

engine::GameObject* ParentOf(LocalizedText* text) {
  if (text == nullptr) return nullptr;
  engine::Transform* parent = text->transform()->parent();
  return parent != nullptr ? parent->gameObject() : nullptr;
}

void SetOutline(LocalizedText* text, const engine::Color& color) {
  if (text == nullptr) return;
  if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>()) outline->effectColor = color;
}

}  // namespace

int32_t UISpecialEventStartPopup::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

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

void UISpecialEventStartPopup::OnDestroy() {
  art_.Release();
  popupWatch_.Release();
}

void UISpecialEventStartPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active != activeEvent) {
    so.reset();
    setupedUi = false;
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventComingSoonPopup, std::string());
  }
  activeEvent = active;
  exiting = false;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    ClosePopupInternal();
    return;
  }
  so = art_.Hold(activeEvent->thisEventId,
                 [this](std::shared_ptr<SpecialEventDataSO> data) { OnArtArrived(std::move(data)); });
  ShowEventEffect();

  const SpecialEventDescription& description = *activeEvent->thisEvent;
  if (eventName) eventName->SetLocalizationId(description.nameId.value_or(""), true, true);
  if (desc) desc->SetLocalizationId(description.enterPopupDescription.value_or(""), true, true);
  const std::string label = description.customEnterLabel.value_or("");
  if (customLabel) {
    Show(customLabel->gameObject(), !label.empty());
    if (!label.empty()) customLabel->SetLocalizationId(label, true, true);
  }
  if (endLabel) endLabel->SetLocalizationId("special_event_starts_in", true, true);
  if (requiresLabel) requiresLabel->SetLocalizationId("menu_requires", true, true);
  if (requiresValue) {
    requiresValue->SetText(LocalizationManager::Localized("level_label") + " " + std::to_string(description.minEntryLevel));
  }
  if (endTimmer) endTimmer->SetRemainigTime(activeEvent->secsToStart, "");

  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  if (level < description.minEntryLevel) {
    Show(lockedSectionContainer.get(), true);
    Show(vipSectionContainer.get(), false);
  } else {
    Show(lockedSectionContainer.get(), false);
    const int32_t id = activeEvent->thisEventId;
    if (events->SpecialEventCanBeVip(id) && vipSectionContainer) {
      Show(vipSectionContainer.get(), true);
      Show(bottomExtension.get(), false);
      const bool isNew = id == 1017 || id == 1018;
      Show(ParentOf(tfNew.get()), isNew);
      if (isNew && tfNew) tfNew->SetLocalizationId("label_new", true, true);
      if (events->HasVipPass(id)) {
        Show(ParentOf(tfNew.get()), true);
        if (tfNew) tfNew->SetLocalizationId("vip_pass_owned", true, true);
        if (tfVipPassDesc) {
          tfVipPassDesc->SetLocalizationId("you_are_vip", true, true);
          tfVipPassDesc->transform()->SetLocalScale({1, 1, 1});
        }
        Show(vipBt.get(), false);
      } else {
        if (tfVipPassLabel) tfVipPassLabel->SetLocalizationId("vip_pass_label", true, true);
        if (tfVipPassDesc) {
          tfVipPassDesc->SetLocalizationId("vip_pass_desc", true, true);
          tfVipPassDesc->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        }
        Show(vipBt.get(), true);
      }
    } else {
      Show(vipSectionContainer.get(), false);
      Show(bottomExtension.get(), true);
    }
  }
  if (!setupedUi) SetupUi();
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  Sound("menu_panel");
}

void UISpecialEventStartPopup::ShowEventEffect() {
  if (!uiParticleEffect && so != nullptr && !so->eventUIEffect.empty() && uiParticlePlaceHolder) {
    if (const auto effect = engine::Template::Load(so->eventUIEffect)) {
      uiParticleEffect = engine::Instantiate(effect, uiParticlePlaceHolder.get());
    }
  }
  Show(uiParticleEffect.get(), true);
}

void UISpecialEventStartPopup::OnArtArrived(std::shared_ptr<SpecialEventDataSO> data) {
  so = std::move(data);
  ShowEventEffect();
  SetupUi();
}

void UISpecialEventStartPopup::SetupUi() {
  // Without the art the popup keeps the template's look until the art arrives.
  if (so == nullptr) return;
  if (logo) logo->SetSprite(so->Logo);
  for (LocalizedText* text : {eventName.get(), desc.get(), endLabel.get(), requiresLabel.get()}) {
    if (text != nullptr) text->SetColor(so->Text1Color);
  }
  SetOutline(eventName.get(), so->TextOutline);
  if (requiresValue) requiresValue->SetColor(so->Text2Color);
  if (endTimmer) {
    if (auto* text = endTimmer->gameObject()->GetComponent<engine::ui::Text>()) text->SetColor(so->Text2Color);
  }
  setupedUi = true;
}

void UISpecialEventStartPopup::ClosePopupInternal() {
  if (exiting) return;
  if (engine::GameObject* effect = uiParticleEffect.get()) effect->SetActive(false);
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UISpecialEventStartPopup::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal();
}

void UISpecialEventStartPopup::Signal_OnVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || activeEvent == nullptr || events->HasVipPass(activeEvent->thisEventId)) return;
  Sound("click");
  VipTournamentHandler::fromRewardPage = false;
  // A pass bought from here counts as bought from the event's teaser.
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentTeaser);
  }
  UIRoot::ShowBecomeVipPanel();
}

void UISpecialEventStartPopup::Update() {
  if (!exiting && (activeEvent == nullptr || !activeEvent->IsInComingSoonState())) ClosePopupInternal();
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  const engine::Animator* a = anim.get();
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  exiting = false;
  TakePopupOffStack(popupWatch_.popup());
}
