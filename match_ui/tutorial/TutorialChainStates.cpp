/*
 * Carries the guided chain from the bot matches to the timed bags, with the "sr_removal" group
 * choosing the route. MatchWithBotShootingRace leads to FreeKicksUnlocked, whose exit goes on to
 * state 2. MatchWithBotFreeKicks sends group A to WaitForSecondMatchTutorial and other groups
 * straight to LeaveForTimedBags, which the waiting state also uses on its exit. The states hold no
 * data of their own: they look up the managers when called and allow for a null one.
 */
#include "match_ui/tutorial/TutorialChainStates.h"

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(FreeKicksTutorialMain, TutorialState);
ENGINE_REGISTER_TYPE(FreeKicksUnlocked, TutorialState);
ENGINE_REGISTER_TYPE(WaitForSecondMatchTutorial, TutorialState);
ENGINE_REGISTER_TYPE(MatchWithBotShootingRace, TutorialState);
ENGINE_REGISTER_TYPE(MatchWithBotFreeKicks, TutorialState);

std::string SrRemovalGroup() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr ? tests->GetGroupForAbTest("sr_removal") : std::string();
}

bool StartTierBotMatch(int32_t tierKey, const std::string& caller) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::shared_ptr<Rerora::TierData> tier = config != nullptr ? config->GetTierData(tierKey) : nullptr;
  GameManager* game = GameManager::Instance();
  if (tier == nullptr || game == nullptr) {
    engine::Debug::LogError("[" + caller + "] no tier keyed " + std::to_string(tierKey) +
                            " in the configuration: its bot match does not start");
    return false;
  }
  // The tier's own id becomes current, not the lookup key, and the static stage fields are set
  // before gameplay starts.
  game->CurrentTierId = tier->id;
  UIMatchMakingPage::StageToLoad = tier->stageName;
  UIMatchMakingPage::StageIsExternal = false;
  game->StartGameplay(*tier, tier->id);
  return true;
}

namespace {

void ReportDone(const TutorialState& state) {
  if (TutorialManager::onTutorialStateDone) TutorialManager::onTutorialStateDone(state);
}

// The timed bags come next unless the player has been through them already.
void LeaveForTimedBags() {
  if (TutorialManager::GetStateDone("TimedBagsTutorial")) {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
  } else {
    TutorialManager::GoToState("BeforeTimedBagsTutorial");
  }
}

// A page counts as showing when it is the named active page or when its object is active in the
// hierarchy. Without a UIManager only the name is compared.
bool PageShowing(const UIManager* pages, const char* name) {
  if (UIManager::ActivePageName() == name) return true;
  const UIPage* page = pages != nullptr ? pages->GetPage(name) : nullptr;
  return page != nullptr && page->gameObject()->activeInHierarchy();
}

}  // namespace

void FreeKicksTutorialMain::OnEnter() {
  UIManager* pages = UIManager::Instance();
  // A player opening a bag stays on that page; the main page picks the chain up later.
  if (PageShowing(pages, "MainPage") || PageShowing(pages, "OpenBagPage")) return;
  UIManager::GoToPage("MainPage");
}

void FreeKicksUnlocked::OnEnter() {
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->StartUIAnimation("PointMain", 1, 0);
}

void FreeKicksUnlocked::OnStep(int32_t step) {
  if (step != kPopupStep) return;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // A popup that cannot be shown only leaves a warning; the state still waits for its next step.
  if (dynamic == nullptr || dynamic->ShowElement("UIFreeKicksUnlockedPopup") == nullptr) {
    engine::Debug::LogWarning("[FreeKicksUnlocked] the free-kicks popup could not be shown");
  }
}

void FreeKicksUnlocked::OnExit() {
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->FadeOutAllUIAnimations();
  // This move goes by state id, while the other exits here go by name.
  TutorialManager::GoToState(2);
}

void FreeKicksUnlocked::OnInterrupt() {
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndAllUIAnimations();
}

void WaitForSecondMatchTutorial::OnStep(int32_t step) {
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  if (step == 0) {
    tutorial->EndAllUIAnimations();
  } else if (step == 1) {
    // Step 0 has cleared earlier animations, so the pointer starts alone.
    tutorial->StartUIAnimation("PointMain", 1, 0);
  } else {
    // This branch takes every step other than 0 and 1, so the popup is pushed again if the state
    // is given more than one such step.
    tutorial->FadeOutAllUIAnimations();
    if (SrRemovalGroup() == "A") {
      UIManager* pages = UIManager::Instance();
      if (pages != nullptr && pages->GetPopup("ShootingRaceUnlockedPopup") != nullptr) {
        pages->PushPopup("ShootingRaceUnlockedPopup");
      } else {
        engine::Debug::LogWarning("[WaitForSecondMatchTutorial] the shooting-race popup could not be shown");
      }
    }
  }
}

void WaitForSecondMatchTutorial::OnExit() { LeaveForTimedBags(); }

void MatchWithBotShootingRace::OnExit() {
  // Reported before the move, so the callback hears of this state before the next one is
  // requested.
  ReportDone(*this);
  TutorialManager::GoToState("FreeKicksUnlocked");
}

void MatchWithBotFreeKicks::OnExit() {
  ReportDone(*this);
  // Group B, group C and the empty group have no second match to wait for and drop to the last
  // line.
  if (SrRemovalGroup() == "A") {
    // Without that state the chain stays here: stepping the exited state would exit it again.
    if (TutorialManager::GoToState("WaitForSecondMatchTutorial")) {
      if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
    }
    return;
  }
  LeaveForTimedBags();
}
