/*
 * Gates the rating prompt at start-up and leaves showing it to the rate service. The bag tutorial,
 * a recent interstitial and the service's own conditions are checked before the base class.
 */
#include "lobby/UIRateGameStartup.h"

#include "ads/ReroraVideoAds.h"
#include "controller/TutorialManager.h"
#include "engine/TypeRegistry.h"
#include "services/rate/ReroraRateIt.h"

bool UIRateGameStartup::EvaluateShow() {
  if (!TutorialManager::GetStateDone(ReroraRateIt::kTimedBagsTutorial)) return false;
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  // A missing ads object lets the prompt through, whereas a missing rate service refuses it.
  if (ads != nullptr && ads->InterstitialWasShownAfterLastMatch()) return false;
  ReroraRateIt* rate = ReroraRateIt::Instance();
  if (rate == nullptr || !rate->CheckConditionsAreMetForStartup()) return false;
  return UIStartupElement::EvaluateShow();
}

void UIRateGameStartup::Show() {
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->ShowPopupOnConditions();
}

ENGINE_REGISTER_TYPE(UIRateGameStartup, UIStartupElement);
