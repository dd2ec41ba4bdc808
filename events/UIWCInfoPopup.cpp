/*
 * Shows an event's info popup with one tab in front, and takes it off the stack once its exit
 * animation has finished. Each show starts again on the first tab and refills the prize rows, the
 * info tab and the VIP section from the active event. Tab presses swap the visible content and
 * record the tab as the minor application state. Closing takes two steps: ClosePopupInternal
 * raises the exiting flag and starts the animation, then Update watches the animator, clears the
 * lists, restores the earlier state and removes the popup.
 */
#include "events/UIWCInfoPopup.h"

#include <any>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWcInfoTab.h"
#include "events/VipTournamentHandler.h"
#include "persistence/LocalizedText.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/PoolingScroller.h"

ENGINE_REGISTER_TYPE(UIWCInfoPopup, UIScenePanel);

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Null when either the manager or an active event is missing, so callers need a single check for
// both.
std::shared_ptr<ActiveEventState> ActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

void SetKey(LocalizedText* text, const char* key) {
  if (text != nullptr) text->SetLocalizationId(key, true, true);
}

}  // namespace

// Hash of the full state path, layer name included, because Update compares it with fullPathHash.
// It is computed on first use and then kept.
int32_t UIWCInfoPopup::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

// An index outside 0 to 2 gives null, which the caller takes as a reason to leave the application
// state alone.
const char* UIWCInfoPopup::TabState(int32_t index) {
  switch (index) {
    case 0: return "InfoTab";
    case 1: return "RulesTab";
    case 2: return "PrizesTab";
    default: return nullptr;
  }
}

void UIWCInfoPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); });
}

void UIWCInfoPopup::OnDestroy() {
  popupWatch_.Release();
}

// Resets whatever an earlier show left behind. prevActiveTab goes back to 0 together with the
// shown tab, otherwise the first press on a tab could be taken for a repeat and ignored.
void UIWCInfoPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeState(StateManagement::State::SpecialEventChampionshipInfoPopup, std::string("InfoTab"));
  prevActiveTab = 0;
  SetTabsForIndex(0);
  SetupPrizeScroller();
  if (UIWcInfoTab* tab = infoTab.get()) tab->OnShow(popupWatch_.popup());
  SetupVip();
  if (ticketImg) {
    if (const UIData* data = UIData::Get()) ticketImg->SetSprite(data->GetSpecialEventTicketIcon());
  }
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  Sound("menu_panel");
  exiting = false;
}

// Walks the whole list, so selecting one tab also deselects the others. With index 2 and three
// tabs, entries 0 and 1 are switched off and 2 is switched on. There may be fewer buttons than
// tabs; a tab without one is still switched.
void UIWCInfoPopup::SetTabsForIndex(int32_t index) {
  for (size_t i = 0; i < tabsList.size(); ++i) {
    engine::GameObject* tab = tabsList[i].get();
    ButtonStateSwapper* button = i < buttons.size() ? buttons[i].get() : nullptr;
    const bool selected = static_cast<int32_t>(i) == index;
    if (tab != nullptr && tab->activeInHierarchy() != selected) tab->SetActive(selected);
    if (button != nullptr) button->SetSelected(selected);
    // The stage prizes animate only while their tab is in front.
    if (i == 0 && infoTab) {
      if (selected) {
        infoTab->StartAnimations();
      } else {
        infoTab->StopAnimations();
      }
    }
  }
}

void UIWCInfoPopup::SetupInfo() {
  if (UIWcInfoTab* tab = infoTab.get()) tab->Show();
}

// A press on the current tab is dropped before the click sound. An index with no tab, such as 5,
// still clicks but leaves the shown tab, prevActiveTab and the application state as they were.
void UIWCInfoPopup::Signal_OnTabRelease(int32_t index) {
  if (index == prevActiveTab) return;
  Sound("click");
  if (index >= 0 && index < static_cast<int32_t>(tabsList.size())) {
    SetTabsForIndex(index);
    prevActiveTab = index;
  }
  if (const char* state = TabState(index)) {
    if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
      states->ChangeState(StateManagement::State::SpecialEventChampionshipInfoPopup, std::string(state));
  }
}

void UIWCInfoPopup::SetupPrizeScroller() {
  std::shared_ptr<ActiveEventState> active = ActiveEvent();
  PoolingScroller* list = scroller.get();
  if (active == nullptr || list == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration or prizes for this event the list is still populated, with zero rows.
  const auto prizes = config != nullptr ? config->GetSeasonalLeadeboardPrize(active->thisEventId) : std::nullopt;
  std::vector<std::any> rows;
  if (prizes) {
    for (const wcPrizeEntryData& row : *prizes) rows.emplace_back(row);
  }
  // The count is taken before the vector is moved into Populate; reading its size in the same call
  // could see an already emptied vector.
  const auto count = static_cast<int32_t>(rows.size());
  list->Populate(std::move(rows), count);
}

// Picks one of three layouts: no VIP for this event, pass already owned, or pass on offer. Only
// the offer uses vipHeight; the other two share nonVipHeight. Without an active event the section
// keeps its present look.
void UIWCInfoPopup::SetupVip() {
  std::shared_ptr<ActiveEventState> active = ActiveEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (active == nullptr || events == nullptr) return;
  const int32_t id = active->thisEventId;
  // The tag to show or hide is the parent of the text, so its other children go with it.
  engine::GameObject* newTag = tfNew ? tfNew->transform()->parent()->gameObject() : nullptr;
  const bool isNew = id == 1017 || id == 1018;
  Show(newTag, isNew);
  if (isNew) SetKey(tfNew.get(), "label_new");
  auto height = [this](float h) {
    if (root) root->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, h);
  };
  if (!events->SpecialEventCanBeVip(id)) {
    height(nonVipHeight);
    Show(vipContainer.get(), false);
  } else if (events->HasVipPass(id)) {
    height(nonVipHeight);
    Show(vipContainer.get(), true);
    // Overrides the choice made from the event id above: an owned pass shows the tag for any
    // event, with its own text in place of "label_new".
    Show(newTag, true);
    SetKey(tfNew.get(), "vip_pass_owned");
    SetKey(tfVipPassDesc.get(), "you_are_vip");
    // Full size has to be set again here because the offer layout shrinks this same text to 0.8.
    if (tfVipPassDesc) tfVipPassDesc->transform()->SetLocalScale(engine::Vector3::one());
    Show(vipBt.get(), false);
  } else {
    height(vipHeight);
    Show(vipContainer.get(), true);
    SetKey(tfVipPassLabel.get(), "vip_pass_label");
    SetKey(tfVipPassDesc.get(), "vip_pass_desc");
    if (tfVipPassDesc) tfVipPassDesc->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    Show(vipBt.get(), true);
  }
}

// Ignored while input is blocked or once the pass is owned. The origin flag and the analytics
// placement are set before the panel opens, so they already describe this popup when the purchase
// starts.
void UIWCInfoPopup::Signal_OnVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  std::shared_ptr<ActiveEventState> active = ActiveEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (active == nullptr || events == nullptr || events->HasVipPass(active->thisEventId)) return;
  VipTournamentHandler::fromRewardPage = false;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentInfo);
  }
  UIRoot::ShowBecomeVipPanel();
}

void UIWCInfoPopup::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal();
}

void UIWCInfoPopup::OnBackButtonAction() {
  if (!exiting) ClosePopupInternal();
}

// Only starts the exit; the popup stays on the stack until Update sees the animation done.
// Repeated calls do nothing while exiting is set.
void UIWCInfoPopup::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIWCInfoPopup::Update() {
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  const engine::Animator* a = anim.get();
  // Clearing "entering" leads the animator back to the state that OnShow starts from, and arriving
  // there marks the end of the exit.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  // Lowered before the cleanup so that the cleanup runs once for each close.
  exiting = false;
  if (PoolingScroller* list = scroller.get()) list->Clear();
  if (UIWcInfoTab* tab = infoTab.get()) tab->Clear();
  // Back to the state the popup was opened over: a step back would only undo the last tab.
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    // Tab changes keep the same major state and alter only the minor one, so the previous major
    // state is the one from before the popup, whichever tabs were visited.
    if (const auto previous = states->GetPreviousMajorState(false)) states->ChangeState(previous->MajorState(), previous->MinorState());
  }
  TakePopupOffStack(popupWatch_.popup());
}

void UIWCInfoPopup::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("tabsList", tabsList);
  v.Field("buttons", buttons);
  v.Field("scroller", scroller);
  v.Field("infoTab", infoTab);
  v.Field("ticketImg", ticketImg);
  v.Field("tfVipPassDesc", tfVipPassDesc);
  v.Field("tfVipPassLabel", tfVipPassLabel);
  v.Field("tfNew", tfNew);
  v.Field("vipBt", vipBt);
  v.Field("vipContainer", vipContainer);
  v.Field("root", root);
  v.Field("vipHeight", vipHeight);
  v.Field("nonVipHeight", nonVipHeight);
}

// The base class's messages come along with these. The tabs are reached through three handlers
// without arguments, each passing its fixed index to Signal_OnTabRelease.
const engine::MessageTable& UIWCInfoPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIWCInfoPopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnVipPassRelease", &UIWCInfoPopup::Signal_OnVipPassRelease),
       engine::Message("OnInfoTab", &UIWCInfoPopup::OnInfoTab),
       engine::Message("OnRulesTab", &UIWCInfoPopup::OnRulesTab),
       engine::Message("OnPrizesTab", &UIWCInfoPopup::OnPrizesTab),
       engine::Message("OnBackButtonAction", &UIWCInfoPopup::OnBackButtonAction)});
  return table;
}
