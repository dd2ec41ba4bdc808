/*
 * Fills and runs the phase popup: title and phase line, the art package's text and cup, the pass
 * offer and an optional particle effect. OnShow sets up what is known at once and, if the package
 * is not loaded yet, waits for it through a subscription that ends with the first matching package
 * or with the popup. Closing happens in two steps: ClosePopupInternal starts the exit animation,
 * then Update watches for its end and notifies the progress page, which owns the popup and takes
 * it away.
 */
#include "events/UIWCprogressInfo.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCProgressPage.h"
#include "events/VipTournamentHandler.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/LocalizedText.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIWCprogressInfo, engine::Component);

namespace {

// Accepts null, and leaves an object alone that is already in the wanted state, so it is not
// activated a second time.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void SetKey(LocalizedText* text, const char* key) {
  if (text != nullptr) text->SetLocalizationId(key, true, true);
}

// Null both without a manager and without a running event, so callers need only one check for the
// event.
std::shared_ptr<ActiveEventState> ActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

}  // namespace

// Hashed once, with the layer name included because it is compared with fullPathHash. It is the
// same state OnShow starts from: the exit ends where the entrance began.
int32_t UIWCprogressInfo::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UIWCprogressInfo::OnShow(const std::string& nameId, const std::string& tag) {
  if (titleTf) titleTf->SetLocalizationId(nameId, true, false);
  if (groupPhaseTf) {
    // These two tags double as localization keys. With other tags the line stays blank until the
    // package supplies a text.
    if (tag == "world_group_phase" || tag == "world_final_phase") {
      groupPhaseTf->SetLocalizationId(tag, true, true);
    } else {
      groupPhaseTf->SetText("");
    }
  }
  if (engine::Animator* a = anim.get()) {
    // Restarts from the first frame of the start state; the bool then leads the animator into the
    // entrance.
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  Sound("menu_panel");

  const std::string package = UIWCProgressPage::ExtraDataPackage();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events != nullptr && !package.empty()) {
    if (events->GetExtraDataIfPresent(package, data) && data != nullptr) {
      extraDataSo = data;
      ApplyExtraData();
    } else {
      // The flag keeps a repeated OnShow from subscribing twice, which would lose the first token
      // and leave that handler behind.
      if (!extraSubscribed_) {
        extraToken_ = events->OnExtraDataLoaded.Subscribe(
            [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
        extraSubscribed_ = true;
      }
      // Requested only after subscribing, so an answer that comes quickly is not missed.
      SpecialEventsDownloadsManager::RequestPackage(package);
    }
  }
  SetupVip();
  ShowEventEffect();
}

// The signal reports every package, so others are ignored and the wait goes on. The wanted name is
// asked for again on arrival, since the running event may have changed in the meantime.
void UIWCprogressInfo::OnExtraDataLoaded(const std::string& pckName,
                                         const std::shared_ptr<SpecialEventExtraDataSO>& dataSo) {
  if (dataSo == nullptr || pckName != UIWCProgressPage::ExtraDataPackage()) return;
  UnsubscribeExtraData();
  extraDataSo = dataSo;
  ApplyExtraData();
}

// The package's phase text replaces the tag's.
void UIWCprogressInfo::ApplyExtraData() {
  if (extraDataSo == nullptr) return;
  if (groupPhaseTf) {
    const std::string key = extraDataSo->GetLocalizationById("phase_text").value_or("");
    // A package without the text clears the line, even if the tag had filled it:
    // "world_final_phase" is shown first and then becomes blank.
    if (key.empty()) {
      groupPhaseTf->SetText("");
    } else {
      groupPhaseTf->SetLocalizationId(key, true, true);
    }
  }
  if (hasCup && cup) cup->SetSprite(extraDataSo->cupSprite);
}

// Chooses between three looks: no pass for this event, pass already owned, or pass on offer.
// Without an active event it returns early and the objects stay as they were.
void UIWCprogressInfo::SetupVip() {
  const std::shared_ptr<ActiveEventState> active = ActiveEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (active == nullptr || events == nullptr) return;
  const int32_t id = active->thisEventId;
  if (!events->SpecialEventCanBeVip(id) || !vipSectionContainer) {
    Show(vipSectionContainer.get(), false);
    Show(bottomExtension.get(), true);
    return;
  }
  Show(vipSectionContainer.get(), true);
  Show(bottomExtension.get(), false);
  // The label's parent is switched, not the label alone, so whatever surrounds the text appears
  // and disappears with it.
  engine::GameObject* marker = tfNew && tfNew->transform()->parent() ? tfNew->transform()->parent()->gameObject() : nullptr;
  const bool isNew = id == 1017 || id == 1018;
  Show(marker, isNew);
  if (isNew) SetKey(tfNew.get(), "label_new");
  // Ownership comes after the new mark and overrides it: for event 1017 with a pass, "label_new"
  // is set first and then replaced by "vip_pass_owned".
  if (events->HasVipPass(id)) {
    Show(marker, true);
    SetKey(tfNew.get(), "vip_pass_owned");
    SetKey(tfVipPassDesc.get(), "you_are_vip");
    // Undoes the 0.8 scale of the offer branch, in case the same text was shown that way before.
    if (tfVipPassDesc) tfVipPassDesc->transform()->SetLocalScale(engine::Vector3::one());
    Show(vipBt.get(), false);
  } else {
    SetKey(tfVipPassLabel.get(), "vip_pass_label");
    SetKey(tfVipPassDesc.get(), "vip_pass_desc");
    if (tfVipPassDesc) tfVipPassDesc->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    Show(vipBt.get(), true);
  }
}

// Creates the effect at most once, since an existing one ends the call. Missing art, an empty
// effect name or a template that fails to load just leaves the placeholder empty.
void UIWCprogressInfo::ShowEventEffect() {
  if (eventParticleEffect || !uiParticlePlaceholder) return;
  const std::shared_ptr<ActiveEventState> active = ActiveEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (active == nullptr || events == nullptr) return;
  const auto art = events->GetEventRamData(active->thisEventId, nullptr);
  if (!art || art->data == nullptr || art->data->eventUIEffect.empty()) return;
  const auto effect = engine::Template::Load(art->data->eventUIEffect);
  if (effect == nullptr) return;
  if (engine::GameObject* made = engine::Instantiate(effect, uiParticlePlaceholder.get())) {
    eventParticleEffect = made;
    if (auto* particles = made->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  }
}

// Runs on closing and again on destruction; resetting the reference makes the second call
// harmless.
void UIWCprogressInfo::DestroyEventParticles() {
  engine::GameObject* effect = eventParticleEffect.get();
  if (effect != nullptr) {
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) {
      particles->Stop();
      particles->Clear();
    }
    engine::Destroy(effect);
  }
  eventParticleEffect.Reset();
}

void UIWCprogressInfo::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal();
}

// A second close while the exit plays is ignored. The effect goes first, so it does not linger
// over the shrinking or fading panel.
void UIWCprogressInfo::ClosePopupInternal() {
  if (exiting) return;
  DestroyEventParticles();
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

// Does nothing while input is blocked, without an event or once the pass is owned. The purchase
// placement is set before the panel opens, so a purchase made there is attributed to this popup.
void UIWCprogressInfo::Signal_OnVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  const std::shared_ptr<ActiveEventState> active = ActiveEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (active == nullptr || events == nullptr || events->HasVipPass(active->thisEventId)) return;
  Sound("click");
  VipTournamentHandler::fromRewardPage = false;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentTutorial);
  }
  UIRoot::ShowBecomeVipPanel();
}

// The exiting check is essential, because the entrance also starts in the state that marks the end
// of the exit. If another page is active, nobody is notified and the check repeats next frame.
void UIWCprogressInfo::Update() {
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  const engine::Animator* a = anim.get();
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  UIManager* pages = UIManager::Instance();
  UIPage* active = pages != nullptr ? pages->ActivePage() : nullptr;
  if (auto* page = active != nullptr ? active->GetComponent<UIWCProgressPage>() : nullptr) {
    page->Signal_OnAutoInfoPopupClose();
  }
}

// The token means something only while the flag is set. The flag is cleared even when the manager
// is already gone.
void UIWCprogressInfo::UnsubscribeExtraData() {
  if (!extraSubscribed_) return;
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  extraSubscribed_ = false;
}

// The subscribed handler captures this, so it must be removed before the object goes away.
void UIWCprogressInfo::OnDestroy() {
  UnsubscribeExtraData();
  DestroyEventParticles();
}

// Lists the references and the cup switch that come from scene data; run-time state such as
// exiting and the loaded package is left out.
void UIWCprogressInfo::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("groupPhaseTf", groupPhaseTf);
  v.Field("titleTf", titleTf);
  v.Field("vipSectionContainer", vipSectionContainer);
  v.Field("tfVipPassDesc", tfVipPassDesc);
  v.Field("tfVipPassLabel", tfVipPassLabel);
  v.Field("tfNew", tfNew);
  v.Field("vipBt", vipBt);
  v.Field("bottomExtension", bottomExtension);
  v.Field("hasCup", hasCup);
  v.Field("cup", cup);
  v.Field("uiParticlePlaceholder", uiParticlePlaceholder);
}

// Extends the base class's table with the two button handlers that can be called by name. A
// handler renamed here must be renamed in the scene data as well.
const engine::MessageTable& UIWCprogressInfo::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIWCprogressInfo::Signal_OnCloseRelease),
       engine::Message("Signal_OnVipPassRelease", &UIWCprogressInfo::Signal_OnVipPassRelease)});
  return table;
}
