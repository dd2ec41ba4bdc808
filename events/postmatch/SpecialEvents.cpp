/*
 * Carries out the whole special-event step inside OnEnter, so OnExecute only reports that it is
 * done. Run waits for nothing: if neither the fee nor the match-points animation is far enough
 * along, it ends without showing anything. Otherwise it animates the progress panel, then brings
 * in a collect popup with the continue button, or the back button with a knocked-out popup for a
 * lost cup match. Flags come from the blackboard and the outcome goes back to it, with
 * specialShown keeping a second entry from showing everything again.
 */
#include "events/postmatch/SpecialEvents.h"

#include <memory>
#include <sstream>
#include <vector>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "core/behaviourtree/BlackBoard.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UIKnockoutCollectFreeUser.h"
#include "events/cups/UIKnockoutCollectFreeUserVipPrize.h"
#include "events/cups/UIKnockoutCollectGeneric.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "persistence/LocalizedText.h"
#include "rewards/steps/DisplayStats.h"
#include "rewards/steps/LevelUpPopup.h"
#include "rewards/steps/RematchAndBack.h"
#include "rewards/steps/RewardSteps.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(SpecialEvents, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::BlackBoardError;
using Quillon::BehaviourTree::NodeStatus;
using Quillon::BehaviourTree::Value;

namespace {

// Compared with the animator's normalizedTime, so 0.75 means three quarters of the way through the
// match-points state.
constexpr float kMatchPointsMoment = 0.75f;

// A value of another type, such as an int32 under "won", ends in a BlackBoardError that passes out
// of OnEnter.
bool ReadFlag(Quillon::BehaviourTree::BlackBoard* board, const char* key) { return board->Read<bool>(key); }

// Only the first '$' is replaced, and text without one comes back unchanged: "Through to $" with
// "Final" gives "Through to Final".
std::string ReplaceDollar(std::string text, const std::string& with) {
  if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, with);
  return text;
}

std::string Localized(const std::string& key) { return UIDynamic::LocalizedText(key); }

engine::GameObject* ObjectOf(engine::Component* component) { return component != nullptr ? component->gameObject() : nullptr; }

// The stage the player stood on before the match: its key in the stage table, or none.
std::shared_ptr<SpecialEventStageDescription> PreviousStage(const ActiveEventState& active) {
  // Null here means that the stage before the match is unknown, and Run then treats it as having
  // no prize.
  if (!active.previousProgress || active.thisEvent == nullptr) return nullptr;
  return active.thisEvent->GetStageById(active.previousProgress->currentStageId);
}

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// The popups show one item per list, the first. An absent or empty list gives a default item, so
// callers use HasEntries to tell whether there is a prize at all.
KnockoutCollectItemData FirstItem(const ActiveEventState::Rewards& rewards) {
  if (!rewards || rewards->empty()) return {};
  return {rewards->front().id, rewards->front().quantity};
}

bool HasEntries(const ActiveEventState::Rewards& rewards) { return rewards && !rewards->empty(); }

}  // namespace

SpecialEvents::Hooks& SpecialEvents::hooks() {
  // Built on first use and shared by every SpecialEvents step, so a hook bound once serves them
  // all.
  static Hooks h;
  return h;
}

// The reward page's animator state, as the level-up step reads it.
int32_t SpecialEvents::matchPointsStateId() { return LevelUpPopup::pageMatchPointsAnimId; }

void SpecialEvents::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("anim", anim);
  visitor.Field("btBackStandard", btBackStandard);
  visitor.Field("BackBtnAnimation", BackBtnAnimation);
  visitor.Field("btContinue", btContinue);
  visitor.Field("btContinueStats", btContinueStats);
}

// The flags are read before isExecuting is set, so a bad flag throws before any part of the step
// has run.
void SpecialEvents::OnEnter(const Value&) {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  if (board == nullptr) throw BlackBoardError("SpecialEvents has no blackboard");
  won = ReadFlag(board, "won");
  levelUp = ReadFlag(board, "levelUp");
  isCareerSinglePlayer = ReadFlag(board, "isCareerInSinglePlayer");
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // The mode flag alone is not enough: without an active event the match counts as an ordinary one
  // and the lives are taken as 0.
  isSpecialEvent = GameManager::isInSpecialEventMode && events != nullptr && events->HasActiveEvent();
  showShareBtnsDone = false;
  isExecuting = true;
  Run();
}

// Run clears isExecuting before OnEnter returns, so the first tick after a normal entry already
// gives Success.
NodeStatus SpecialEvents::OnExecute(float) { return isExecuting ? NodeStatus::Running : NodeStatus::Success; }

// Gives null when there is no panel to animate, which the step tolerates, and throws when the
// entry holds something that is not a panel.
UISpecialEventProgressPanel* SpecialEvents::ReadPanel() {
  const Value value = Blackboard()->ReadProperty("specialEventProgress");
  const auto* ref = std::get_if<Quillon::BehaviourTree::ObjectRef>(&value);
  if (ref == nullptr) {
    // An entry holding nothing is a page without a panel; any other value that is not an object
    // reference is a type error.
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    throw BlackBoardError("BlackBoard value 'specialEventProgress' is not a progress panel");
  }
  engine::Object* object = ref->get();
  // A reference that no longer leads to an object is treated like an empty entry.
  if (object == nullptr) return nullptr;
  if (auto* panel = dynamic_cast<UISpecialEventProgressPanel*>(object)) return panel;
  // The page may store the panel's game object instead of the component, so the component is
  // looked up on it.
  if (auto* go = dynamic_cast<engine::GameObject*>(object)) {
    if (auto* panel = go->GetComponent<UISpecialEventProgressPanel>()) return panel;
  }
  throw BlackBoardError("BlackBoard value 'specialEventProgress' is not a progress panel");
}

// Decides in one pass whether the step shows and in what order its parts come. Every path that
// returns normally clears isExecuting, including the one that shows nothing.
void SpecialEvents::Run() {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  const bool shouldShowSpecial = ReadFlag(board, "shouldShowSpecial");
  const bool feeDone = ReadFlag(board, "feeDone");
  bool pointsMoment = false;
  // Without a page animator pointsMoment stays false, and only feeDone can open the step.
  if (engine::Animator* animator = anim.get()) {
    const auto state = animator->GetCurrentAnimatorStateInfo(0);
    pointsMoment = state.fullPathHash == matchPointsStateId() && state.normalizedTime >= kMatchPointsMoment;
  }
  if (pointsMoment || feeDone) {
    showShareBtnsDone = true;
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
    // Zero stands both for no lives left and for no progress to read. AnimatePanel therefore also
    // checks isPlaying before it calls the event lost.
    const uint32_t lives = isSpecialEvent && active != nullptr && active->currentProgress ? active->currentProgress->lifesRemaining : 0;
    if (shouldShowSpecial && !ReadFlag(board, "specialShown")) {
      // Cleared before the panel runs, because AnimatePanel only ever raises it; a value left from
      // an earlier match would otherwise survive a win.
      board->WriteProperty("eventJustLost", Value{false});
      bool prizeStage = false;
      // A win has already moved the current progress on, so the prize is looked up on the stage
      // held before the match. Going from stage 12 to 13, it is the prize of 12 that counts.
      if (won && active != nullptr) {
        if (const auto stage = PreviousStage(*active)) prizeStage = active->StageHasAnyPrize(stage->stagePosition, false);
      }
      if (UISpecialEventProgressPanel* panel = ReadPanel()) AnimatePanel(*panel, active.get(), prizeStage, lives);
      // Written even when there was no panel, so the buttons and popups below also come only once.
      board->WriteProperty("specialShown", Value{true});
      // Without a visible event there is nothing to collect: only the way back.
      const bool knockout = active != nullptr && events->ActiveEventIsKnockoutCup();
      // A won cup stage gives the collect popup and the continue button. A lost cup match gives
      // the back button and then the knocked-out popup; any other event gives the back button
      // alone.
      if (knockout && won) {
        ShowKnockoutCollectPopup();
        ShowContinueBtn();
      } else {
        ShowBackBtn();
      }
      if (!won && knockout) ShowLosePopup();
    }
  }
  isExecuting = false;
}

// Picks one look by priority: ended, then prize or completed, then out of lives, then normal. The
// order matters, since an ended event with no lives must say that it ended, and a won prize stage
// must not be reported as lost. specialEventIsPlayable is written only once a look has been
// chosen, so the early return leaves the old value.
void SpecialEvents::AnimatePanel(UISpecialEventProgressPanel& panel, ActiveEventState* active, bool prizeStage,
                                 uint32_t lives) {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  panel.gameObject()->SetActive(true);
  // The bar moves to the progress after the match; this needs no animator above the panel, so it
  // comes before that check.
  if (active != nullptr && active->currentProgress) panel.AnimateProgressToState(*active->currentProgress, kProgressDelay);
  panel.ToggleParticle(true);
  engine::Transform* parent = panel.transform()->parent();
  engine::Animator* above = parent != nullptr ? parent->gameObject()->GetComponent<engine::Animator>() : nullptr;
  // Without the animator above, the panel animates but says nothing of the event's state.
  if (above == nullptr || active == nullptr) return;
  // The notices take the colour of the progress text so that they match the panel; white is used
  // when that text is absent.
  const engine::Color textColour =
      panel.currentProgressText ? panel.currentProgressText->color() : engine::Color::white();
  bool playable = true;
  if (active->IsInUIEndedState()) {
    if (LocalizedText* lost = panel.lostText.get()) {
      lost->SetLocalizationId("world_cup_notice_ended", true, true);
      lost->SetColor(textColour);
    }
    above->Play("finished");
    panel.PlayPanelClip("SPProgress@Text");
    playable = false;
  } else if (prizeStage || active->IsCompleted()) {
    panel.PlayPanelClip("SPProgress@Show");
    above->Play("no_exit");
  } else if (lives == 0 && !active->isPlaying) {
    // Reached with no lives and play over. With 0 lives but isPlaying still true, the run is not
    // finished and the normal look below applies.
    board->WriteProperty("eventJustLost", Value{true});
    panel.AnimateVipBt();
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    const bool canBeVip = events != nullptr && events->SpecialEventCanBeVip(active->thisEventId);
    if (LocalizedText* lost = panel.lostText.get()) {
      // The notice names the event's full allowance, not what remains: an event with three lives
      // says "3" although the player now has 0.
      const int32_t lifes = active->thisEvent != nullptr ? active->thisEvent->numberOfLifes : 0;
      lost->SetLocalizationId(canBeVip ? "special_event_lost_all_lifes_vip" : "special_event_lost_all_lifes", "$",
                              std::to_string(lifes), false);
      lost->SetColor(textColour);
    }
    above->Play("finished");
    panel.PlayPanelClip("SPProgress@Text");
    board->WriteProperty("specialEventIsPlayable", Value{false});
    // An unbound hook counts as no offer, and the test on the hook itself keeps an empty function
    // from being called.
    const bool videoOffered = hooks().extraLifeVideoOffered && hooks().extraLifeVideoOffered();
    // All three must hold: the event permits a refill, the adverts have a video, and the event is
    // not in its last-chance state.
    if (active->CanRefillLife && videoOffered && !active->IsInLastChanceState()) {
      board->WriteProperty("extraLifeInTournament", Value{true});
      // The shown flag is reset along with a new offer, so a value from an earlier offer does not
      // carry over.
      board->WriteProperty("extraLifeInTournamentPopupShown", Value{false});
      if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<SpecialEventExtraLifePopup>();
    }
    // This branch has already written specialEventIsPlayable as false; going on would overwrite it
    // with true, because playable is still set.
    return;
  } else {
    // Canvas layout is brought up to date first, so the show clip starts from current positions.
    engine::ui::Canvas::ForceUpdateCanvases();
    panel.PlayPanelClip("SPProgress@Show");
    above->Play("normal");
  }
  board->WriteProperty("specialEventIsPlayable", Value{playable});
}

bool SpecialEvents::FooterAllowed() { return Reward::Rematch::RematchAndBackStep::StandardBackAllowed(); }

// At most one of the two continue buttons is active, chosen by the stats layout, and neither is
// when the footer is not allowed. The enter clip goes to the chosen button in either case.
void SpecialEvents::ShowContinueBtn() {
  const bool allowed = FooterAllowed();
  const bool stats = DisplayStats::StatsLayout();
  Reward::Steps::SetActive(ObjectOf(btContinue.get()), allowed && !stats);
  Reward::Steps::SetActive(ObjectOf(btContinueStats.get()), allowed && stats);
  engine::ui::Button* chosen = stats ? btContinueStats.get() : btContinue.get();
  if (chosen == nullptr) return;
  if (auto* clip = chosen->gameObject()->GetComponent<engine::Animation>()) {
    Reward::Steps::PlayClip(clip, "continue_enter", 2.0f, 0.0f);
  }
}

void SpecialEvents::ShowBackBtn() {
  Reward::Steps::SetActive(ObjectOf(btBackStandard.get()), FooterAllowed());
  Reward::Steps::PlayClip(BackBtnAnimation.get(), "reward_career_footerbar_back", 2.0f, 0.0f);
}

// Offers the prizes of the stage just won. Both the stage and its free rewards are taken from
// before the match, since the current progress already stands on the next stage.
void SpecialEvents::ShowKnockoutCollectPopup() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr || active->thisEvent == nullptr) return;
  const int32_t s = active->previousProgress ? active->previousProgress->currentStageId : 0;
  // Stays 0 when no stage carries the id, so the rewards are then looked up for the first
  // position.
  int32_t position = 0;
  for (const auto& [key, stage] : active->thisEvent->stages) {
    // Rewards are looked up by the map key while progress holds a stage id, so the id is turned
    // into its key. With stages 11 to 14 under keys 0 to 3, stage 12 gives position 1.
    if (stage != nullptr && stage->stageId == s) {
      position = key;
      break;
    }
  }
  const ActiveEventState::Rewards freeRewards = active->GetRewardsPrev(position, false);
  ActiveEventState::Rewards vipRewards = active->GetVipRewards(position, false);
  // VIP rewards are looked for under the current progress first and under the previous one only if
  // that list is empty; free rewards use the previous one directly.
  if (!HasEntries(vipRewards)) vipRewards = active->GetVipRewardsPrev(position, false);
  const KnockoutCollectItemData freeItem = FirstItem(freeRewards);
  const KnockoutCollectItemData vipItem = FirstItem(vipRewards);
  const bool hasFree = HasEntries(freeRewards);
  const bool hasVip = HasEntries(vipRewards);
  const bool vipHolder = events->HasVipPass(active->thisEventId);
  // The next stage is taken to have the following id. An empty name means there is none, so the
  // champion text replaces the qualified one below.
  const std::string nextName = events->GetStageLocalizedName(s + 1);
  const std::string qualified = ReplaceDollar(Localized(QUALIFIED_TEXT_ID), nextName);
  const std::string description = nextName.empty() ? Localized(KNOCKOUT_CUP_CHAMPION_ID) : qualified;
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  if (dynamic == nullptr) return;
  // Each case passes on just the items its popup can show, so an item left at its default by
  // FirstItem never reaches a popup.
  switch (CollectPopupFor(hasFree, hasVip, vipHolder)) {
    case CollectPopup::FreeUser:
      if (auto* popup = dynamic->Show<UIKnockoutCollectFreeUser>("", "")) popup->Setup(freeItem, vipItem, description);
      break;
    case CollectPopup::GenericFreeAndVip:
      if (auto* popup = dynamic->Show<UIKnockoutCollectGeneric>("", ""))
        popup->Setup(KnockoutCollectionPopupType::VipUserFreeAndVipPrize, description, {freeItem, vipItem});
      break;
    case CollectPopup::GenericNoVipPrize:
      if (auto* popup = dynamic->Show<UIKnockoutCollectGeneric>("", ""))
        popup->Setup(KnockoutCollectionPopupType::AnyUserNoVipPrize, description, {freeItem});
      break;
    case CollectPopup::GenericVipOnly:
      if (auto* popup = dynamic->Show<UIKnockoutCollectGeneric>("", ""))
        popup->Setup(KnockoutCollectionPopupType::VipUserVipPrizeOnly, description, {vipItem});
      break;
    case CollectPopup::FreeUserVipPrize:
      if (auto* popup = dynamic->Show<UIKnockoutCollectFreeUserVipPrize>("", "")) popup->Setup(vipItem, description);
      break;
    case CollectPopup::Feedback:
      if (auto* message = dynamic->Show<UIFeedbackMessage>("", "")) {
        message->Setup(Localized("knockout_cup_congratulations"), description, false, 0.5f, nullptr, false, false,
                       "menu_continue");
      }
      break;
  }
}

// The pass matters only when there is a VIP prize: a free prize alone gives GenericNoVipPrize with
// or without it. A VIP prize alone gives FreeUserVipPrize to a player without the pass and
// GenericVipOnly to a holder. With no prize the player just gets the feedback message.
SpecialEvents::CollectPopup SpecialEvents::CollectPopupFor(bool hasFree, bool hasVipPrize, bool vipHolder) {
  if (hasFree && hasVipPrize) return vipHolder ? CollectPopup::GenericFreeAndVip : CollectPopup::FreeUser;
  if (hasFree) return CollectPopup::GenericNoVipPrize;
  if (hasVipPrize) return vipHolder ? CollectPopup::GenericVipOnly : CollectPopup::FreeUserVipPrize;
  return CollectPopup::Feedback;
}

SpecialEvents::LoseLines SpecialEvents::SplitLoseText(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  // Empty text yields no lines at all, hence the size checks below; both messages then stay empty.
  for (std::string line; std::getline(in, line);) {
    // Text with Windows line ends leaves a carriage return on each line, which would otherwise end
    // up in the popup.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  LoseLines result;
  if (!lines.empty()) result.message = lines[0];
  // The second line is skipped as the gap between the two: "Out\n\nNext time" gives "Out" and
  // "Next time". Two lines give no lower message.
  if (lines.size() >= 3) result.lowerMessage = lines[2];
  return result;
}

void SpecialEvents::ShowLosePopup() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  std::string title;
  LoseLines lines;
  // Title and lines stay empty for any other kind of event; Run calls this only for a knockout
  // cup.
  if (events != nullptr && events->ActiveEventIsKnockoutCup()) {
    title = Localized("knockout_cup_unlucky");
    lines = SplitLoseText(Localized("knockout_cup_knocked_out_description"));
  }
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  auto* popup = dynamic != nullptr ? dynamic->Show<UIFeedbackMessageDoubleLine>() : nullptr;
  if (popup == nullptr) return;
  popup->Setup(title, lines.message, lines.lowerMessage, Localized("menu_continue"), "", 0.58f,
               [] {
                 // The callback captures nothing, so it does not depend on this step still
                 // existing when the player presses the button. The game manager is told of the
                 // page change before the change is made.
                 if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
                 UIManager::GoToPage("MainPage");
               },
               true, false, true);
}
