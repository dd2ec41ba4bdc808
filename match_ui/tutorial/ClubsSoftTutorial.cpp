/*
 * Drives the clubs introduction step by step: the soft tutorial manager holds the step number, and
 * each step sets the overlay's text and, for most steps, a hole in its dark background. Entering
 * the phase first works out the hole positions for the screen's shape, then switches the tap
 * target on and asks the manager for step 0. Taps come back as a message and ask the manager for
 * the next step, except while the player has to open the club page. Hiding and leaving share one
 * clean-up, which also ends the pointing animation run by the tutorial manager.
 */
#include "match_ui/tutorial/ClubsSoftTutorial.h"

#include "controller/TutorialManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/UISoftTutorial.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

namespace {

// Gives null both for a missing target and for a target without a child named "Tap", so callers
// need a single check.
engine::GameObject* TapOf(engine::GameObject* target) {
  if (target == nullptr) return nullptr;
  engine::Transform* tap = target->transform()->Find("Tap");
  return tap != nullptr ? tap->gameObject() : nullptr;
}

}  // namespace

// The overlay and the aspect ratio are not listed: Awake and OnEnter work them out at run time.
void ClubsSoftTutorial::Fields(engine::FieldVisitor& v) {
  SoftTutorialPhase::Fields(v);
  v.Field("inputTarget", inputTarget);
  v.Field("holePos1", holePos1);
  v.Field("holePos2", holePos2);
  v.Field("holePos2_alt", holePos2_alt);
  v.Field("holePos3", holePos3);
  v.Field("holePos4", holePos4);
}

const engine::MessageTable& ClubsSoftTutorial::Messages() const {
  static const engine::MessageTable table(SoftTutorialPhase::Messages(),
                                          {engine::Message("OnTap", &ClubsSoftTutorial::OnTap)});
  return table;
}

// Needs the scene's fields in place. It keeps the hole positions before OnEnter can shift them.
void ClubsSoftTutorial::Awake() {
  initial_[0] = holePos1;
  initial_[1] = holePos2;
  initial_[2] = holePos2_alt;
  initial_[3] = holePos3;
  initial_[4] = holePos4;
  if (engine::GameObject* target = inputTarget.get()) {
    if (target->activeSelf()) target->SetActive(false);
    // The target has just been switched off, so the search has to include inactive objects to find
    // the overlay.
    uiSoftTutorial = target->GetComponentInChildren<UISoftTutorial>(true);
  }
}

void ClubsSoftTutorial::OnEnter(bool fromSessionStart) {
  const int32_t height = engine::Screen::height();
  // The casts avoid whole-number division, where 1080 / 1920 would be 0. A height of 0 gives a
  // ratio of 0, which counts as tall below.
  aspectRatio = height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 0.0f;
  // From the scene's values on every entry: a second entry must not shift them again.
  holePos1 = initial_[0];
  holePos2 = initial_[1];
  holePos2_alt = initial_[2];
  holePos3 = initial_[3];
  holePos4 = initial_[4];
  // For example, 1080 by 2400 gives 0.45, at or below 0.47: the first hole goes from 0.12 to 0.095
  // and the second from 0.83 to 0.855. At 1080 by 1920 the ratio is 0.5625 and nothing moves.
  if (aspectRatio <= kTallScreen) {
    holePos1.y -= yOffset;
    holePos2.y += yOffset2;
    holePos2_alt.y += yOffset2;
    holePos3.y += yOffset2;
    holePos4.y += yOffset2;
  }
  SoftTutorialPhase::OnEnter(fromSessionStart);
  if (engine::GameObject* target = inputTarget.get()) target->SetActive(true);
  // Comes last, because the first step reads the shifted positions and needs the target active.
  if (SoftTutorialManager* manager = SoftTutorialManager::Get()) manager->GoToStep(0);
}

void ClubsSoftTutorial::OnStep(int32_t currentStep) {
  SoftTutorialPhase::OnStep(currentStep);
  switch (static_cast<ClubStep>(currentStep)) {
    case ClubStep::intro_club: StartIntroClub(); break;
    case ClubStep::social_new_place: SocialNewPlace(); break;
    case ClubStep::open_club: OpenClub(); break;
    case ClubStep::info_club_page: InfoClubPage(); break;
    case ClubStep::recommend_club: InfoRecommended(); break;
    case ClubStep::create_club: InfoCreate(); break;
    // A step number outside the enum changes nothing in the overlay.
    default: break;
  }
}

void ClubsSoftTutorial::SetTapsTaken(bool taken) {
  if (engine::GameObject* tap = TapOf(inputTarget.get()); tap != nullptr && tap->activeSelf() != taken) tap->SetActive(taken);
}

// Callers cut their hole after this call, once the overlay has been set up for the step's text.
void ClubsSoftTutorial::ShowStep(const char* key, bool blackBg) {
  SetTapsTaken(true);
  if (UISoftTutorial* overlay = uiSoftTutorial.get()) overlay->Setup(UIDynamic::LocalizedText(key), true, blackBg, false);
}

void ClubsSoftTutorial::StartIntroClub() {
  ShowStep("clubs_tutorial_intro", true);
  if (UISoftTutorial* overlay = uiSoftTutorial.get()) overlay->SetBlackBgHole(holePos1.x, holePos1.y, true);
}

void ClubsSoftTutorial::SocialNewPlace() {
  ShowStep("clubs_tutorial_friends", true);
  // 1080 by 1920 gives 0.5625 and keeps 0.5; 1920 by 1080 gives about 1.78 and takes 0.6. The
  // height comes from holePos2 in both cases.
  const float x = aspectRatio > kWideScreen ? holePos2_alt.x : holePos2.x;
  if (UISoftTutorial* overlay = uiSoftTutorial.get()) overlay->SetBlackBgHole(x, holePos2.y, true);
}

void ClubsSoftTutorial::OpenClub() {
  // The step ends when the club page shows: the footer's clubs button must
  // stay within reach, so neither the tap target nor a blocker covers it.
  SetTapsTaken(false);
  if (UISoftTutorial* overlay = uiSoftTutorial.get())
    overlay->Setup(UIDynamic::LocalizedText("clubs_tutorial_open"), false, false, false);
  // Runs until InfoClubPage or Clear ends it.
  if (TutorialManager* tutorials = TutorialManager::Get()) tutorials->StartUIAnimation("PointClubs", 1.0f, 0.0f);
}

void ClubsSoftTutorial::InfoClubPage() {
  // HideUI switches the target off through Clear, and a step shown after that needs it on again.
  if (engine::GameObject* target = inputTarget.get()) target->SetActive(true);
  if (TutorialManager* tutorials = TutorialManager::Get()) {
    tutorials->EndAllUIAnimations();
    tutorials->HideTutorialText();
  }
  ShowStep("clubs_tutorial_page", true);
}

void ClubsSoftTutorial::InfoRecommended() {
  ShowStep("clubs_tutorial_join", true);
  if (UISoftTutorial* overlay = uiSoftTutorial.get()) overlay->SetBlackBgHole(holePos3.x, holePos3.y, false);
}

void ClubsSoftTutorial::InfoCreate() {
  ShowStep("clubs_tutorial_create", true);
  if (UISoftTutorial* overlay = uiSoftTutorial.get()) overlay->SetBlackBgHole(holePos4.x, holePos4.y, false);
}

void ClubsSoftTutorial::OnTap() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || !IsInProgress()) return;
  // A tap message that still arrives in this step is dropped; otherwise the tutorial would go on
  // to explain a page that is not open.
  if (CurrentStep() == static_cast<int32_t>(ClubStep::open_club)) return;
  if (SoftTutorialManager* manager = SoftTutorialManager::Get()) manager->GoToNextStep();
}

// Can run twice in a row, as when HideUI is followed by OnExit: the target is switched off only if
// it is still on.
void ClubsSoftTutorial::Clear() {
  if (engine::GameObject* target = inputTarget.get(); target != nullptr && target->activeSelf()) target->SetActive(false);
  if (TutorialManager* tutorials = TutorialManager::Get()) {
    tutorials->EndAllUIAnimations();
    tutorials->HideTutorialText();
  }
}

void ClubsSoftTutorial::HideUI() {
  Clear();
  SoftTutorialPhase::HideUI();
}

void ClubsSoftTutorial::OnExit() {
  Clear();
  SoftTutorialPhase::OnExit();
}

ENGINE_REGISTER_TYPE(ClubsSoftTutorial, SoftTutorialPhase);
