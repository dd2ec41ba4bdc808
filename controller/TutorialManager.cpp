/*
 * Walks a chain of TutorialState children: SessionStart restores the done flags and enters the
 * given id, Step advances the current state, and running out of steps exits it, normally into id +
 * 1 or the end of the chain. Entering a state that asks for it and ending the chain both report
 * progress to the server, and subscribed items are told of their locks as states and steps change.
 * Separately, Update moves the pointing overlay's alpha towards a target set by the animation
 * methods. The static queries go through Live, which lets them answer without a manager.
 */
#include "controller/TutorialManager.h"

#include <algorithm>
#include <limits>

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "controller/ITutorialAffectedItem.h"
#include "controller/TutorialState.h"
#include "controller/TutorialUITexts.h"
#include "net/ServerConnection.h"

namespace {

// What answers when no manager is in the scene (tools, other areas' tests).
struct StandIn {
  std::string state;
};

StandIn& Stand() {
  static StandIn value;
  // The comma expression makes registration part of a static's initialisation, so the reset
  // callback is added once however often Stand is called. The callback restores TUTORIAL as well,
  // because a static switched off in one run would otherwise stay off in the next.
  static const bool registered = (engine::OnEngineReset([] {
                                    Stand() = StandIn{};
                                    TutorialManager::TUTORIAL = true;
                                  }),
                                  true);
  (void)registered;
  return value;
}

TutorialManager* Live() {
  // Called for its side effect: the first query, even one that finds a manager, installs the reset
  // callback.
  Stand();
  return TutorialManager::Get();
}

// Returns the first entry for the group, so a second entry with the same itemId has no effect. The
// pointer leads into the state's own vector and holds only while that vector is unchanged.
const TutorialState::LockedAffectedItems* FindLock(const TutorialState* state, int32_t groupId) {
  if (state == nullptr) return nullptr;
  for (const auto& lock : state->lockedAffectedItemsGroups) {
    if (lock.itemId == groupId) return &lock;
  }
  return nullptr;
}

}  // namespace

void TutorialManager::Fields(engine::FieldVisitor& v) {
  Manager<TutorialManager>::Fields(v);
  v.Field("hardTutorialsIds", hardTutorialsIds);
  v.Field("tutorialUIItems", tutorialUIItems);
  v.Field("tutorialUIAnimations", tutorialUIAnimations);
  v.Field("uiAlphaChangeSpeed", uiAlphaChangeSpeed);
}

const engine::MessageTable& TutorialManager::Messages() const {
  // Built on the first call and shared afterwards. Senders use the quoted names, so renaming a
  // method must leave its string alone.
  static const engine::MessageTable table(
      Manager<TutorialManager>::Messages(),
      {engine::Message("SkipTutorials", &TutorialManager::SkipTutorials),
       engine::Message("ResetTutorialOnServer", &TutorialManager::ResetTutorialOnServer)});
  return table;
}

void TutorialManager::Awake() {
  Manager<TutorialManager>::Awake();
  // Installs the reset callback even if no query is ever made, so that TUTORIAL is restored.
  Stand();
  animateItems = true;
  if (!TUTORIAL) {
    engine::Transform* root = gameObject()->transform();
    // Counts down so that removing a child cannot shift one that is still to be visited. With the
    // tutorial off the states are not needed, and Initialize is not run from here.
    for (int32_t i = root->childCount(); i-- > 0;) engine::Object::Destroy(root->GetChild(i)->gameObject());
    return;
  }
  EnsureInitialized();
}

void TutorialManager::OnDestroy() {
  if (listening_) {
    // The connection was given this object as a raw pointer, so it is withdrawn before the manager
    // goes. The connection may already be gone, in which case only the flag is cleared.
    if (ServerConnection* connection = ServerConnection::Instance()) connection->Unsubscribe(this);
    listening_ = false;
  }
  Manager<TutorialManager>::OnDestroy();
}

void TutorialManager::EnsureInitialized() {
  if (!initialized_) Initialize();
}

void TutorialManager::SubscribeToConnection() {
  // Both Initialize and SessionStart come here, since the connection may not exist yet when the
  // manager wakes. The flag keeps the manager from subscribing twice.
  if (listening_) return;
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->Subscribe(this);
    listening_ = true;
  }
}

void TutorialManager::Initialize() {
  // Set first, so that a call to EnsureInitialized made during the work below returns at once
  // instead of starting over.
  initialized_ = true;
  SubscribeToConnection();
  tutorialStarted = false;
  allTutorials.clear();
  registered_.clear();
  allAffectedItems.clear();
  uiCanvasGroup = tutorialUIItems ? tutorialUIItems->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  // Starting with the target at the fader's present alpha keeps Update from moving the overlay
  // before an animation is asked for.
  if (engine::ui::CanvasGroup* fader = uiCanvasGroup.get()) desiredUiAlpha = fader->alpha();
  for (TutorialState* state : GetComponentsInChildren<TutorialState>(true)) {
    // Both containers hold plain pointers to components owned by the scene. With ids 1, 2, 1 the
    // map ends up with the second 1, and the list is cut to 2 and that same 1.
    allTutorials[state->id] = state;
    registered_.push_back(state);
    state->gameObject()->SetActive(false);
  }
  // A later state with the same id replaced an earlier one.
  std::erase_if(registered_, [this](TutorialState* s) { return allTutorials[s->id] != s; });
}

// Needs a current state. OnInterrupt runs while the state's object is still active, and done is
// left alone, so the state still counts as unfinished. The local copy keeps the right object in
// hand if the handler changes tutorialState.
void TutorialManager::InterruptCurrent() {
  TutorialState* state = tutorialState;
  state->OnInterrupt();
  state->gameObject()->SetActive(false);
}

void TutorialManager::ClearCurrent() {
  tutorialState = nullptr;
  exitedGracefully = false;
  tutorialStep = 0;
  EndAllUIAnimations();
}

void TutorialManager::SessionStart(int32_t tutorialStateId, const std::vector<int32_t>& completedStates) {
  if (!TUTORIAL) return;
  EnsureInitialized();
  SubscribeToConnection();
  if (tutorialState != nullptr) {
    InterruptCurrent();
    ClearCurrent();
  }
  // The server's list replaces local progress instead of adding to it, so all flags are cleared
  // before the listed ones are set. Ids without a state are ignored.
  for (TutorialState* state : registered_) state->done = false;
  // Must precede the IsInTutorial call below, which answers false until this is set.
  tutorialStarted = true;
  for (int32_t id : completedStates) {
    if (auto found = allTutorials.find(id); found != allTutorials.end()) found->second->done = true;
  }
  // Items receive the first state of a session with animation off, as a restored lock is not a
  // change to show. StateEnter turns it on again; if no state is entered it stays off.
  animateItems = false;
  if (IsInTutorial() && allTutorials.contains(tutorialStateId)) {
    // Walking backwards lets a dead item be erased in place: only entries already visited move
    // down.
    for (size_t i = allAffectedItems.size(); i-- > 0;) {
      if (allAffectedItems[i]->IsAlive()) {
        allAffectedItems[i]->OnTutorialSessionStart();
      } else {
        allAffectedItems.erase(allAffectedItems.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    StateEnter(tutorialStateId);
  } else {
    tutorialStarted = false;
  }
}

void TutorialManager::SynchServer(int32_t actualStateId) {
  std::vector<int32_t> completed;
  // Each report carries the ids of all done states, not just the latest change.
  for (TutorialState* state : registered_) {
    if (state->done) completed.push_back(state->id);
  }
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) {
    engine::Debug::LogWarning("TutorialManager: no server connection, tutorial progress not reported");
    return;
  }
  connection->SendTutorialShown(actualStateId, completed);
}

void TutorialManager::ResetTutorialOnServer() {
  // Only the server's record is reset. The local flags and the current state stay as they are
  // until the next SessionStart.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendTutorialShown(0, {});
}

bool TutorialManager::GoToStateId(int32_t stateId) {
  if (!TUTORIAL) return false;
  EnsureInitialized();
  if (!allTutorials.contains(stateId)) return false;
  StateEnter(stateId);
  return true;
}

bool TutorialManager::GoToNextState() {
  if (!TUTORIAL) return false;
  EnsureInitialized();
  // States follow one another by consecutive id, so a gap ends the chain. With ids 0, 1 and 3,
  // leaving 1 ends it, and 3 is marked done without having been entered.
  if (tutorialState != nullptr && allTutorials.contains(tutorialState->id + 1)) {
    StateEnter(tutorialState->id + 1);
    return true;
  }
  EndTutorials();
  return false;
}

void TutorialManager::Step() {
  if (!TUTORIAL) return;
  if (tutorialState != nullptr) StateStep();
}

// The id must be known, since at() throws std::out_of_range otherwise; the callers here look it up
// first. A current state is interrupted unless StateExit has already finished it, which lets an
// OnExit handler enter another state without a false interrupt.
void TutorialManager::StateEnter(int32_t stateId) {
  if (tutorialState != nullptr && !exitedGracefully) InterruptCurrent();
  TutorialState* state = allTutorials.at(stateId);
  tutorialState = state;
  state->gameObject()->SetActive(true);
  exitedGracefully = false;
  // Entered, but no step taken yet: the first StateStep makes this 0.
  tutorialStep = -1;
  // Reported before entering: the entered state is not yet among the done ones.
  if (state->saveStateOnServer) SynchServer(state->id);
  state->OnEnter();
  // OnEnter may have ended the chain, which clears tutorialState, so the member is read again here
  // instead of the local.
  if (tutorialState == nullptr) return;
  if (tutorialState->autoStepWhenEntered) {
    // Switched on before the step, so here the first lock update may animate. In the other branch
    // the items are updated first and animation follows.
    animateItems = true;
    StateStep();
  } else {
    UpdateAffectedItems();
    animateItems = true;
  }
}

void TutorialManager::StateStep() {
  TutorialState* state = tutorialState;
  if (state == nullptr) return;
  // With steps = 2 the calls go from -1 to 0, then to 1, and the third finds 2 >= 2 and exits. A
  // state with no steps exits on its first call.
  const int32_t next = tutorialStep + 1;
  if (next >= state->steps) {
    StateExit();
    return;
  }
  // Stored before OnStep, so a handler that asks for the step gets the new one. If the handler
  // ends the tutorials, the update below finds no state and reports everything unlocked.
  tutorialStep = next;
  state->OnStep(next);
  UpdateAffectedItems();
}

void TutorialManager::StateExit() {
  TutorialState* state = tutorialState;
  if (state == nullptr) return;
  // Both flags are set before OnExit: the first spares a state entered from the handler an
  // interrupt of this one, the second puts this id in the report that such an entry may send.
  exitedGracefully = true;
  state->done = true;
  state->OnExit();
  state->gameObject()->SetActive(false);
  // Counts from whichever state is current by now. A state whose OnExit moves on by itself
  // therefore needs this flag off, or the chain would advance again from the state just entered.
  if (state->autoNextStateWhenExited) GoToNextState();
}

void TutorialManager::EndTutorials() {
  if (!TUTORIAL) return;
  EnsureInitialized();
  // A running state gets neither OnInterrupt nor OnExit, and its object stays active if it was.
  EndChain(true);
}

void TutorialManager::EndChain(bool completed) {
  // Cleared before the items are told, so that IsUsable already answers true inside their
  // callbacks.
  tutorialState = nullptr;
  for (size_t i = allAffectedItems.size(); i-- > 0;) {
    if (allAffectedItems[i]->IsAlive()) {
      allAffectedItems[i]->OnTutorialsEnded();
    } else {
      allAffectedItems.erase(allAffectedItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // For ids 0 to 2 the largest is 2 and the index reported is 3.
  int32_t largest = 0;
  for (TutorialState* state : registered_) {
    state->done = true;
    largest = std::max(largest, state->id);
  }
  tutorialStarted = false;
  // An index past the last state: the next session treats the tutorial as over.
  SynchServer(largest + 1);
  EndAllUIAnimations();
  animateItems = true;
  // A skipped chain was not completed: attribution and rules hear only of a real end.
  if (completed && onTutorialsEnded) onTutorialsEnded();
}

void TutorialManager::SkipTutorials() {
  if (!TUTORIAL) return;
  EnsureInitialized();
  // Unlike EndTutorials, a skip lets the running state clean up through OnInterrupt before the
  // chain is closed.
  if (tutorialState != nullptr) InterruptCurrent();
  EndChain(false);
}

// Items are not owned, and IsAlive is called through the stored pointer, so an item must be
// unsubscribed before its memory is freed. A second subscription is ignored. A new item hears of
// the current state only at the next update.
void TutorialManager::Subscribe(ITutorialAffectedItem* item) {
  if (item == nullptr || !TUTORIAL) return;
  EnsureInitialized();
  if (std::find(allAffectedItems.begin(), allAffectedItems.end(), item) == allAffectedItems.end()) {
    allAffectedItems.push_back(item);
  }
}

void TutorialManager::Unsubscribe(ITutorialAffectedItem* item) {
  std::erase(allAffectedItems, item);
}

bool TutorialManager::IsUsable(ITutorialAffectedItem* item) {
  if (!TUTORIAL || tutorialState == nullptr || item == nullptr) return true;
  const auto* lock = FindLock(tutorialState, item->GetGroupId());
  return lock == nullptr || !lock->ABTestLockable();
}

bool TutorialManager::IsLockedVisible(ITutorialAffectedItem* item) {
  if (!TUTORIAL || tutorialState == nullptr || item == nullptr) return false;
  const auto* lock = FindLock(tutorialState, item->GetGroupId());
  // A lock lifted by the A/B test is not visible here, although UpdateAffectedItems still passes
  // gfxLocked as true for it.
  return lock != nullptr && lock->ABTestLockable() && !lock->dontShowLockedGfx;
}

void TutorialManager::UpdateAffectedItems() {
  for (size_t i = allAffectedItems.size(); i-- > 0;) {
    ITutorialAffectedItem* item = allAffectedItems[i];
    if (!item->IsAlive()) {
      allAffectedItems.erase(allAffectedItems.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (tutorialState == nullptr) {
      // Without a state everything is unlocked, and -1 stands for both state and step.
      item->OnTutorialStateChanged(false, true, -1, -1);
      continue;
    }
    const auto* lock = FindLock(tutorialState, item->GetGroupId());
    // The locked look follows the scene flag alone; items turn a lock that
    // the A/B test lifts into their unlock animation.
    const bool usable = lock == nullptr || !lock->ABTestLockable();
    const bool gfxLocked = lock != nullptr && !lock->dontShowLockedGfx;
    item->OnTutorialStateChanged(gfxLocked, usable, tutorialState->id, tutorialStep);
  }
}

void TutorialManager::StartUIAnimation(const std::string& name, float alpha, float normalizedTime) {
  // Starting an animation directly drops one that was waiting for a fade out.
  pendingUIAnimation.clear();
  desiredUiAlpha = alpha;
  engine::GameObject* overlay = tutorialUIItems.get();
  engine::Animator* animations = tutorialUIAnimations.get();
  if (overlay == nullptr || animations == nullptr) return;
  overlay->SetActive(true);
  if (engine::ui::CanvasGroup* fader = uiCanvasGroup.get()) fader->SetAlpha(alpha);
  animations->SetEnabled(true);
  animations->Play(name, 0, normalizedTime);
}

void TutorialManager::FadeIntoUIAnimation(const std::string& name) {
  engine::ui::CanvasGroup* fader = uiCanvasGroup.get();
  // The limit is the smallest positive float, so in effect this asks whether the overlay is at 0.
  // Update does nothing when alpha already equals its target, so a waiting name would not start
  // from there.
  if (fader != nullptr && fader->alpha() <= std::numeric_limits<float>::denorm_min()) {
    StartUIAnimation(name, 0.0f, 0.0f);
    // Must follow the call, which sets the target to its own alpha argument of 0.
    desiredUiAlpha = 1.0f;
    return;
  }
  // The overlay fades out first; the frame that reaches 0 starts `name`.
  pendingUIAnimation = name;
  desiredUiAlpha = 0.0f;
}

void TutorialManager::FadeOutAllUIAnimations() {
  engine::ui::CanvasGroup* fader = uiCanvasGroup.get();
  if (fader != nullptr && fader->alpha() <= 0.0f) {
    // Only a call that finds the overlay already at 0 puts it away; otherwise it fades to 0 and
    // stays active.
    EndAllUIAnimations();
    return;
  }
  pendingUIAnimation.clear();
  desiredUiAlpha = 0.0f;
}

void TutorialManager::EndAllUIAnimations() {
  pendingUIAnimation.clear();
  desiredUiAlpha = 0.0f;
  if (engine::ui::CanvasGroup* fader = uiCanvasGroup.get()) fader->SetAlpha(0.0f);
  if (engine::GameObject* overlay = tutorialUIItems.get()) overlay->SetActive(false);
  if (engine::Animator* animations = tutorialUIAnimations.get()) animations->SetEnabled(false);
}

// The lobby's text box shows the text; without one loaded only the record remains.
void TutorialManager::ShowTutorialText(const std::string& text) {
  tutorialText = text;
  tutorialTextShown = true;
  if (TutorialUITexts* box = TutorialUITexts::Instance()) box->ShowText(text);
}

void TutorialManager::HideTutorialText() {
  // The text itself is kept, so TutorialText still returns the last one shown.
  tutorialTextShown = false;
  if (TutorialUITexts* box = TutorialUITexts::Instance()) box->HideText();
}

void TutorialManager::Update() {
  engine::ui::CanvasGroup* fader = uiCanvasGroup.get();
  if (fader == nullptr) return;
  const float alpha = fader->alpha();
  // At speed 4 a frame of 0.05 seconds moves alpha by 0.2. From 0.1 towards 0 that would give
  // -0.1, so alpha is set to the target exactly, and that frame starts a waiting animation.
  const float step = uiAlphaChangeSpeed * TimeManager::deltaTime();
  if (alpha < desiredUiAlpha) {
    fader->SetAlpha(std::min(alpha + step, desiredUiAlpha));
  } else if (alpha > desiredUiAlpha) {
    const float next = alpha - step;
    if (next > desiredUiAlpha) {
      fader->SetAlpha(next);
      return;
    }
    fader->SetAlpha(desiredUiAlpha);
    if (!pendingUIAnimation.empty() && desiredUiAlpha <= 0.0f) {
      // The copy is needed: StartUIAnimation takes its name by reference and clears
      // pendingUIAnimation first, which would empty the name before it is played.
      const std::string name = pendingUIAnimation;
      StartUIAnimation(name, 0.0f, 0.0f);
      desiredUiAlpha = 1.0f;
    }
  }
}

void TutorialManager::OnConnectionLost(bool /*requested*/) {
  // The done flags and tutorialStarted survive, so IsInTutorial can stay true with no current
  // state until the next SessionStart.
  if (tutorialState == nullptr) return;
  InterruptCurrent();
  ClearCurrent();
}

// ---- queries ----

bool TutorialManager::IsInTutorial() {
  TutorialManager* m = Live();
  if (m == nullptr) return false;
  if (!TUTORIAL || !m->tutorialStarted) return false;
  return std::any_of(m->registered_.begin(), m->registered_.end(), [](TutorialState* s) { return !s->done; });
}

bool TutorialManager::IsInHardTutorial() {
  TutorialManager* m = Live();
  if (m == nullptr) return false;
  if (!TUTORIAL || !m->tutorialStarted || m->tutorialState == nullptr) return false;
  const auto& ids = m->hardTutorialsIds;
  return std::find(ids.begin(), ids.end(), m->tutorialState->id) != ids.end();
}

bool TutorialManager::IsInState(int32_t stateId) {
  TutorialManager* m = Live();
  return m != nullptr && TUTORIAL && m->tutorialState != nullptr && m->tutorialState->id == stateId;
}

bool TutorialManager::IsInState(const std::string& stateType) {
  // An empty name is refused because GetTutorialStateType returns an empty string when there is no
  // state.
  return !stateType.empty() && GetTutorialStateType() == stateType;
}

bool TutorialManager::IsInStep(int32_t step) {
  TutorialManager* m = Live();
  return m != nullptr && TUTORIAL && m->tutorialState != nullptr && m->tutorialStep == step;
}

int32_t TutorialManager::GetTutorialStateId() {
  TutorialManager* m = Live();
  return m != nullptr && TUTORIAL && m->tutorialState != nullptr ? m->tutorialState->id : -1;
}

int32_t TutorialManager::GetTutorialStep() {
  TutorialManager* m = Live();
  return m != nullptr && TUTORIAL && m->tutorialState != nullptr ? m->tutorialStep : -1;
}

std::string TutorialManager::GetTutorialStateType() {
  TutorialManager* m = Live();
  if (m == nullptr) return Stand().state;
  return TUTORIAL && m->tutorialState != nullptr ? m->tutorialState->TypeName() : std::string();
}

bool TutorialManager::GetStateDone(int32_t stateId) {
  TutorialManager* m = Live();
  // With no manager or with tutorials off, any id counts as done; with a running manager an
  // unknown id does not.
  if (m == nullptr || !TUTORIAL) return true;
  m->EnsureInitialized();
  auto found = m->allTutorials.find(stateId);
  return found != m->allTutorials.end() && found->second->done;
}

bool TutorialManager::GetStateDone(const std::string& stateType) {
  TutorialManager* m = Live();
  if (m == nullptr) return Stand().state != stateType;
  if (!TUTORIAL) return true;
  m->EnsureInitialized();
  const TutorialState* state = m->FirstOfType(stateType);
  return state != nullptr && state->done;
}

// Completion rests on this one state class, not on the whole chain.
bool TutorialManager::IsCompleted() { return GetStateDone("OpenTimedBagsTutorial"); }

TutorialState* TutorialManager::FirstOfType(const std::string& stateType) const {
  for (TutorialState* state : registered_) {
    if (state->TypeName() == stateType) return state;
  }
  return nullptr;
}

bool TutorialManager::GoToState(const std::string& stateType) {
  TutorialManager* m = Live();
  if (m == nullptr) {
    // The name is taken without a check, and this works even while TUTORIAL is false.
    Stand().state = stateType;
    return true;
  }
  if (!TUTORIAL) return false;
  m->EnsureInitialized();
  TutorialState* state = m->FirstOfType(stateType);
  if (state == nullptr) return false;
  m->StateEnter(state->id);
  return true;
}

bool TutorialManager::GoToState(int32_t stateId) {
  TutorialManager* m = Live();
  return m != nullptr && m->GoToStateId(stateId);
}

ENGINE_REGISTER_TYPE(TutorialManager, engine::MonoBehaviour);
