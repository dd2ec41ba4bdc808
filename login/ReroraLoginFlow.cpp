#include "login/ReroraLoginFlow.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "login/LoginFlow.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"

namespace {

struct Counts {
  int32_t aborts = 0;
  int32_t logins = 0;
};

Counts& Current() {
  static Counts counts;
  static const bool registered = (engine::OnEngineReset([] {
                                    Current() = Counts{};
                                    ReroraLoginFlow::TeaseFacebookInLoginPage = false;
                                  }),
                                  true);
  (void)registered;
  return counts;
}

}  // namespace

void ReroraLoginFlow::Abort() {
  ++Current().aborts;
  if (Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance()) flow->Abort();
}

void ReroraLoginFlow::ClearLoginRequestForTheNextSessionState() {}

void ReroraLoginFlow::LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) {
  UIRoot::RemovePanelsOfflineMode();
  Abort();
  const bool reachable =
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  if (reachable || (net::ServerConnectionServices::IsInPracticeGameplay() && !forceDisconnectionOnInternetNotReachable)) {
    ++Current().logins;
    if (ServerConnection* connection = ServerConnection::Instance()) connection->WrappedLoginToServer();
    return;
  }
  UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::NO_NETWORK);
  net::ServerConnectionServices::OnConnectionLost(false, false);
  TeaseFacebookInLoginPage = false;
  UIManager::GoToPage("LoginPage");
}

int32_t ReroraLoginFlow::AbortCount() { return Current().aborts; }
int32_t ReroraLoginFlow::LoginCount() { return Current().logins; }
