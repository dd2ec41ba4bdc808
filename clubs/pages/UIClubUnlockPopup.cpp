/*
 * Closes the unlock popup through the dynamic manager and, once its exit animation has ended, runs
 * the tutorial callback unless a result is pending.
 */
#include "clubs/pages/UIClubUnlockPopup.h"

#include "clubs/pages/ClubPageTexts.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"

void UIClubUnlockPopup::Signal_OnButtonClose() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIClubUnlockPopup::OnExitAnimationEnded() {
  // An unbound check counts as nothing pending, so the tutorial can still start.
  const bool pending = competitionResultPending && competitionResultPending();
  if (!pending && startClubsSoftTutorial) startClubsSoftTutorial();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

ENGINE_REGISTER_TYPE(UIClubUnlockPopup, UIDynamic::UIDynamicPopup);
