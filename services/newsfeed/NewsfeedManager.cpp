/*
 * Creates the native bridge when the component wakes and passes the game's calls on to it, with
 * false or 0 as the answer while there is no bridge. Board events come back through the delegate
 * methods, where the did-appear and did-disappear handlers also keep the showing flag up to date.
 * One static reference holds the live manager, and instance() reads it.
 */
#include "services/newsfeed/NewsfeedManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "services/newsfeed/CApiNewsfeedImplementation.h"

namespace Vel_ZoServices::Newsfeed {

namespace {

engine::Ref<NewsfeedManager>& Live() {
  static engine::Ref<NewsfeedManager> live;
  // The static initialiser runs once, on the first call, so the reset hook is registered a single
  // time however often the reference is read.
  static const bool registered = (engine::OnEngineReset([] { live.Reset(); }), true);
  (void)registered;
  return live;
}

}  // namespace

NewsfeedManager* NewsfeedManager::instance() { return Live().get(); }

void NewsfeedManager::Awake() {
  // Set before StartNewsfeed, so a callback made during the start already finds this manager
  // through instance().
  Live() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  implementation = gameObject()->AddComponent<Implementations::CApiNewsfeedImplementation>();
  implementation->StartNewsfeed(this);
}

void NewsfeedManager::OnDestroy() {
  // If a newer manager has woken and taken the reference, the older one must not clear it as it
  // goes.
  if (Live().get() == this) Live().Reset();
}

void NewsfeedManager::OnBoardDidAppear() {
  // The flag changes before the hook runs, so game code that asks IsShowingNewsfeed() inside the
  // hook gets the new state.
  isShowingNewsfeed = true;
  Game_OnBoardDidAppear();
}

void NewsfeedManager::OnBoardDidDisappear() {
  isShowingNewsfeed = false;
  Game_OnBoardDidDisappear();
}

bool NewsfeedManager::ShowBoard() { return implementation != nullptr && implementation->ShowBoard(); }
bool NewsfeedManager::ShowUrgentBoard() { return implementation != nullptr && implementation->ShowUrgentBoard(); }
void NewsfeedManager::DismissBoard() {
  if (implementation != nullptr) implementation->DismissBoard();
}
void NewsfeedManager::SetPayingUser(bool isPayingUser) {
  if (implementation != nullptr) implementation->SetPayingUser(isPayingUser ? 1u : 0u);
}
void NewsfeedManager::SetVideoTimeout(uint32_t seconds) {
  if (implementation != nullptr) implementation->SetVideoTimeout(seconds);
}
void NewsfeedManager::SetVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch) {
  if (implementation != nullptr) implementation->SetVideoMinimumOS(os, major, minor, patch);
}
void NewsfeedManager::SetVideoMinimumMemory(uint32_t minMemory) {
  if (implementation != nullptr) implementation->SetVideoMinimumMemory(minMemory);
}
int32_t NewsfeedManager::GetUnreadMessagesCount() { return implementation != nullptr ? implementation->GetUnreadMessagesCount() : 0; }
int32_t NewsfeedManager::GetUnreadUrgentMessagesCount() {
  return implementation != nullptr ? implementation->GetUnreadUrgentMessagesCount() : 0;
}
int32_t NewsfeedManager::GetMessagesCount() { return implementation != nullptr ? implementation->GetMessagesCount() : 0; }
bool NewsfeedManager::CanShowUrgentBoard() { return implementation != nullptr && implementation->CanShowUrgentBoard(); }
void NewsfeedManager::SetLanguage(const std::string& currentLangId) {
  if (implementation != nullptr) implementation->SetLanguage(currentLangId);
}

}  // namespace Vel_ZoServices::Newsfeed

ENGINE_REGISTER_TYPE(Vel_ZoServices::Newsfeed::NewsfeedManager, engine::Component);
