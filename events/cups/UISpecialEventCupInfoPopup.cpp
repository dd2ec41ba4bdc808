/*
 * Lists the prizes of the shown event's stages, one panel per listed stage, and offers the VIP
 * pass when the event can have one and the player lacks it. OnShow rebuilds everything: ClearPool
 * destroys the old panels, and SetupPrizes asks ListedPositions which stages to show and adds a
 * panel for each to prizesPool. Closing takes two steps: ClosePopupInternal starts the exit and
 * sets exiting, then Update waits for the animation, steps the app state back and takes the popup
 * off the stack. The VIP pass button skips that exit and opens the VIP panel directly.
 */
#include "events/cups/UISpecialEventCupInfoPopup.h"

#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/SpecialEventDescription.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/VipTournamentHandler.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/panels/SpecialEventViewParts.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UISliderElement.h"

ENGINE_REGISTER_TYPE(UISpecialEventCupInfoPopup, UIScenePanel);

int32_t UISpecialEventCupInfoPopup::pageExitId() { return UIDynamic::PopupRestingStateHash(); }

void UISpecialEventCupInfoPopup::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("userIcon", userIcon);
  v.Field("userCup", userCup);
  v.Field("coinsInfo", coinsInfo);
  v.Field("title", title);
  v.Field("cupPrizeInfoContainer", cupPrizeInfoContainer);
  v.Field("cupPrizeInfoTemplate", cupPrizeInfoTemplate);
  v.Field("cupPrizeInfoVipTemplate", cupPrizeInfoVipTemplate);
  v.Field("cupPrizeInfoOnlyVipTemplate", cupPrizeInfoOnlyVipTemplate);
  v.Field("tfVipBonusLabel", tfVipBonusLabel);
  v.Field("tfVipPassLabel", tfVipPassLabel);
  v.Field("tfPurchaseVipPass", tfPurchaseVipPass);
  v.Field("tfGetVipPass", tfGetVipPass);
  v.Field("goVipGo", goVipGo);
}

const engine::MessageTable& UISpecialEventCupInfoPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UISpecialEventCupInfoPopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnVipPassRelease", &UISpecialEventCupInfoPopup::Signal_OnVipPassRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventCupInfoPopup::OnBackButtonAction)});
  return table;
}

void UISpecialEventCupInfoPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); });
}

void UISpecialEventCupInfoPopup::OnDestroy() {
  // Drops the callback, which holds a bare this, before the component goes.
  popupWatch_.Release();
}

// Destroys the panels as well as forgetting them. Entries whose panel is already gone are skipped,
// and OnClose is called only on panels active in the hierarchy.
void UISpecialEventCupInfoPopup::ClearPool() {
  for (const auto& panel : prizesPool) {
    SpecialEventCupPrizeInfo* info = panel.get();
    if (info == nullptr) continue;
    if (info->gameObject()->activeInHierarchy()) info->OnClose();
    engine::Destroy(info->gameObject());
  }
  prizesPool.clear();
}

void UISpecialEventCupInfoPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  // The Back call in Update steps out of this state at the end of the exit, including when there
  // was nothing to list.
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->ChangeMinorState(std::string("CupInfoPopup"));
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEvent = event_view::ShownEvent();
  // Has to be cleared before the check below, because ClosePopupInternal returns at once while
  // exiting is set and an empty popup would stay up.
  exiting = false;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    // Nothing to list: the popup goes again.
    ClosePopupInternal();
    return;
  }
  const int32_t eventId = activeEvent->thisEventId;
  event_view::ArtInMemory(*events, eventId, so, soCup);
  ShowCupBadge();
  const PlayerData* player = PlayerData::Instance();
  if (userIcon && player != nullptr && player->userData.avatar != nullptr) userIcon->SetSprite(player->userData.avatar);
  ShowTitles();
  ShowVipOffer(*events, eventId);
  // Must come before SetupPrizes, which only appends: otherwise a second show would list each
  // stage's panel twice.
  ClearPool();
  SetupPrizes();
  event_view::PlayPopupEntrance(anim.get());
  exiting = false;
}

void UISpecialEventCupInfoPopup::ShowCupBadge() {
  if (UISliderElement* badge = userCup.get()) {
    // This popup is not tied to a single cup, so the badge takes the last listed colour, or white
    // when there is no art or no colours.
    const engine::Color color = so != nullptr && !so->badgeBgs.empty() ? so->badgeBgs.back() : engine::Color{1, 1, 1, 1};
    badge->SetNewContent(UISliderElementContent(so ? so->Logo : nullptr, 0, color, true), 0);
  }
}

void UISpecialEventCupInfoPopup::ShowTitles() {
  event_view::Localize(coinsInfo.get(), "special_event_coins_leaderboard");
  event_view::Localize(title.get(), "special_event_display_cups_profile");
  if (tfVipBonusLabel) {
    event_view::Localize(tfVipBonusLabel.get(), "vip_bonus_label");
    // Hidden at first; SetupPrizes shows it again at the first listed stage with a VIP prize.
    // ShowTitles must therefore run before SetupPrizes.
    event_view::Show(tfVipBonusLabel->gameObject(), false);
  }
}

void UISpecialEventCupInfoPopup::ShowVipOffer(SpecialEventsManager& events, int32_t eventId) {
  if (!events.SpecialEventCanBeVip(eventId) || events.HasVipPass(eventId)) {
    event_view::Show(goVipGo.get(), false);
    // The label sits inside the button, so its parent is what gets hidden or shown.
    event_view::Show(event_view::ParentOf(tfPurchaseVipPass.get()), false);
    return;
  }
  event_view::Localize(tfGetVipPass.get(), "vip_pass_panel_bottom_description");
  event_view::Localize(tfVipPassLabel.get(), "vip_pass_label");
  event_view::Localize(tfPurchaseVipPass.get(), "purchase_vip_pass");
  event_view::Show(goVipGo.get(), true);
  // An earlier showing without the offer hid the button; the popup lives the whole run.
  event_view::Show(event_view::ParentOf(tfPurchaseVipPass.get()), true);
}

// Returns null when the template is missing or has no prize panel component; an object already
// created is then destroyed, so nothing stray stays in the list. Without a container, panels go
// under the popup itself. The owner text is used only in the log.
SpecialEventCupPrizeInfo* UISpecialEventCupInfoPopup::AddPrizePanel(const std::string& templateName, const char* owner) {
  const auto panelTemplate = engine::Template::Load(templateName);
  engine::GameObject* parent = cupPrizeInfoContainer ? cupPrizeInfoContainer->gameObject() : gameObject();
  engine::GameObject* go = panelTemplate ? engine::Instantiate(panelTemplate, parent) : nullptr;
  SpecialEventCupPrizeInfo* panel = go != nullptr ? go->GetComponent<SpecialEventCupPrizeInfo>() : nullptr;
  if (panel == nullptr) {
    engine::Debug::LogError(std::string(owner) + ": no prize panel template " + templateName);
    if (go != nullptr) engine::Destroy(go);
    return nullptr;
  }
  // Only panels held here are destroyed by ClearPool.
  prizesPool.emplace_back(panel);
  return panel;
}

// Keeps a position if it has a VIP prize, or if it has a normal prize and is not before the
// current one. With current 3, positions 1 to 4, normal prizes at 1 and 3 and a VIP prize at 2,
// the result is 2 and 3: position 1 is already passed, and 4 has no prize. Input order is kept,
// which SetupPrizes relies on.
std::vector<int32_t> UISpecialEventCupInfoPopup::ListedPositions(int32_t current, const std::vector<int32_t>& positions,
                                                                 const std::vector<bool>& prize,
                                                                 const std::vector<bool>& vipPrize) {
  std::vector<int32_t> listed;
  for (size_t i = 0; i < positions.size(); ++i) {
    // A flag list shorter than positions counts as false for the rest instead of being read past
    // its end.
    const bool paying = i < prize.size() && prize[i];
    const bool vip = i < vipPrize.size() && vipPrize[i];
    if ((positions[i] >= current && paying) || vip) listed.push_back(positions[i]);
  }
  return listed;
}

void UISpecialEventCupInfoPopup::SetupPrizes() {
  stagesWithPrize.clear();
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  // No current stage (id 0) lists from the first position.
  int32_t current = 0;
  if (activeEvent->currentProgress) {
    // An id the event does not know leaves current at 0 as well.
    if (const auto stage = description.GetStageById(activeEvent->currentProgress->currentStageId)) current = stage->stagePosition;
  }
  std::vector<std::shared_ptr<SpecialEventStageDescription>> table;
  std::vector<int32_t> positions;
  std::vector<bool> prize, vipPrize;
  for (const auto& [key, stage] : description.stages) {
    // Skipped for all four lists at once, so index i means the same stage in each of them.
    if (stage == nullptr) continue;
    table.push_back(stage);
    positions.push_back(stage->stagePosition);
    prize.push_back(activeEvent->StageHasAnyPrize(stage->stagePosition, false));
    vipPrize.push_back(activeEvent->StageHasAnyVipPrize(stage->stagePosition, false));
  }
  const std::vector<int32_t> listed = ListedPositions(current, positions, prize, vipPrize);
  size_t next = 0;
  // Both lists run in the same order, so one pass with a cursor is enough. With positions 1, 2, 3,
  // 4 and listed 2, 3, the first is skipped, the next two match, and the loop stops before 4
  // because next has reached the end.
  for (size_t i = 0; i < table.size() && next < listed.size(); ++i) {
    if (positions[i] != listed[next]) continue;
    ++next;
    // Recorded before the panel is made, so a stage whose template fails to load is still counted
    // here.
    stagesWithPrize.push_back(table[i]);
    const int32_t position = positions[i];
    std::string templateName = cupPrizeInfoTemplate;
    if (vipPrize[i]) {
      // A stage with only a normal prize keeps the plain template, one with both kinds takes the
      // VIP template, and one with just a VIP prize takes the VIP-only one.
      templateName = prize[i] ? cupPrizeInfoVipTemplate : cupPrizeInfoOnlyVipTemplate;
      if (tfVipBonusLabel) event_view::Show(tfVipBonusLabel->gameObject(), true);
    }
    SpecialEventCupPrizeInfo* panel = AddPrizePanel(templateName, "Cup info popup");
    // One failed template loses only its own panel; the remaining stages are still listed.
    if (panel == nullptr) continue;
    panel->Setup(activeEvent->GetRewards(position, false), soCup ? soCup->CupUITemplate : std::string(),
                 so ? so->cupSpriteLogoTransformTemplate : std::string(), static_cast<int32_t>(table[i]->cup) - 1,
                 position, so, activeEvent->ShouldReceiveCup(position, false), true, false,
                 activeEvent->GetVipRewards(position, false).value_or(std::vector<SpecialEventReward>{}));
  }
}

void UISpecialEventCupInfoPopup::Signal_OnCloseRelease() {
  event_view::Sound("click");
  ClosePopupInternal();
}

void UISpecialEventCupInfoPopup::ClosePopupInternal() {
  // A repeated close press would otherwise tell the progress page twice and restart the exit.
  if (exiting) return;
  // The panels go before the exit animation starts, so the popup leaves without them.
  ClearPool();
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  // Only a progress page is told; any other active page, or none, is passed over.
  if (auto* progress = page != nullptr ? page->GetComponent<UISpecialEventProgressPage>() : nullptr) progress->OnPopupClosed();
  exiting = true;
  event_view::StartPopupExit(anim.get());
}

void UISpecialEventCupInfoPopup::Update() {
  // The animator is asked only while exiting, so an open popup costs one flag test per frame.
  if (!exiting || !UIDynamic::PopupExitEnded(anim.get())) return;
  exiting = false;
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->Back(false, false, false);
  TakePopupOffStack(popupWatch_.popup());
}

void UISpecialEventCupInfoPopup::Signal_OnVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // The pass may have been obtained since the offer was shown, so ownership is asked again at the
  // press.
  if (events == nullptr || activeEvent == nullptr || events->HasVipPass(activeEvent->thisEventId)) return;
  VipTournamentHandler::fromRewardPage = false;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentInfo);
  }
  // The popup leaves the stack at once, with no exit animation for Update to wait on, and only
  // then does the VIP panel open.
  TakePopupOffStack(popupWatch_.popup());
  UIRoot::ShowBecomeVipPanel();
}
