/*
 * Joins the rating service to the rest of the client in both directions: its hooks are filled with
 * calls into the tutorial, the connection and the popups, and the login, match, reward and
 * connection code gets callbacks that report to it. The singletons are looked up when a callback
 * runs, not when it is bound, so BindRate may run before they exist. A report made while there is
 * no ReroraRateIt instance is dropped, not kept for later.
 */
#include "app/RateBindings.h"

#include "app/GameControllerServices.h"
#include "controller/TutorialManager.h"
#include "engine/Debug.h"
#include "lobby/UIRateIntermediatePopup.h"
#include "lobby/UIUserRatePopup.h"
#include "login/LoginDateManager.h"
#include "match_ui/UIIngamePage.h"
#include "net/ServerConnection.h"
#include "protocol/session_state.pb.h"
#include "match_ui/UIRewardPage.h"
#include "services/rate/ReroraRateIt.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

// Takes the callbacks by value and moves them into Setup, so the popup gets them without another
// copy. Their order must be the one Setup expects: the accepting action first, then the refusing
// one.
template <class Popup, class... Actions>
void ShowPopup(Actions... actions) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  Popup* popup = dynamic != nullptr ? dynamic->Show<Popup>() : nullptr;
  // A missing manager and a Show that returns null end the same way: one log line, and neither
  // callback is run.
  if (popup == nullptr) {
    engine::Debug::LogError("[rate] the rate popup could not be shown");
    return;
  }
  popup->Setup(std::move(actions)...);
}

}  // namespace

// Puts nothing on the waiting list. Each assignment replaces the earlier callback, so a second
// call leaves the same wiring and doubles no report.
void BindRate(UnwiredList& /*waiting*/) {
  ReroraRateIt::Hooks& h = ReroraRateIt::hooks();
  h.tutorialStateDone = [](const std::string& state) { return TutorialManager::GetStateDone(state); };
  h.disableConnectionTimeout = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  };
  h.enableConnectionTimeout = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
  };
  h.showUserRatePopup = [](std::function<void()> rate, std::function<void()> cancel) {
    ShowPopup<UIUserRatePopup>(std::move(rate), std::move(cancel));
  };
  h.showIntermediatePopup = [](std::function<void()> approve, std::function<void()> deny) {
    ShowPopup<UIRateIntermediatePopup>(std::move(approve), std::move(deny));
  };

  LoginDateManager::setRateItDayOfGameToday = [](int32_t day) {
    if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->SetDaysSinceFirstSession(day);
  };
  UIIngamePage::hooks().rateItOnNewMatchStarted = [] {
    if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnNewMatchStarted();
  };
  UIRewardPage::hooks().rateItMatchFinished = [](bool wonWithoutDisconnection) {
    if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnMatchFinished(wonWithoutDisconnection);
  };
  UIWaitConnectionPanel::rateItConnected = [] {
    if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnConnectedToServer();
  };
  UIWaitConnectionPanel::rateItDataReady = [] {
    if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnDataReady();
  };
}

// The switch goes to the instance that exists at this moment; without one the value is not stored
// here for a later instance.
void RateItOnSessionState(const protocol::session_state& data) {
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->SetRateIsEnabledOnServer(data.rate_it_enabled());
}

bool GameControllerServices::RateManagerExists() { return ReroraRateIt::Instance() != nullptr; }

void GameControllerServices::RateShowPopupOnConditions() {
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->ShowPopupOnConditions();
}

}  // namespace freekick::app
