#include "app/LoginBindings.h"

#include <memory>

#include "app/Subsystems.h"
#include "login/AppleSignInBindingsC.h"
#include "login/AppleSignInWrapper.h"
#include "login/IosAppleSignInImplementation.h"
#include "login/LoginDateManager.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "login/UserInfoUpdateHelper.h"
#include "net/ServerConnectionServices.h"
#include "platform/AppleSignIn.h"

namespace freekick::app {

namespace {
using S = net::ServerConnectionServices;
}  // namespace

// The desktop takes the phone's path: the native implementation, with its
// cache and the device store, over the plug-in's desktop stand-in. A fresh
// stand-in per start-up, so nothing of an earlier run's consent is kept.
void BindAppleSignIn(UnwiredList& /*waiting*/) {
  platform::AppleSignIn::RegisterLibrary(
      ::AppleSignIn::AppleSignInBindingsC::dll::name,
      std::make_shared<platform::DesktopAppleSignIn>(Quillon::AppleSignInFlowWrapper::MainThreadPoster()));
  using Quillon::AppleSignInFlowWrapper::AppleSignInWrapper;
  AppleSignInWrapper::createImplementation = [](std::function<void()> onCredentialsRevoked) {
    using namespace Quillon::AppleSignInFlowWrapper;
    return std::unique_ptr<AppleSignInImplementation>(std::make_unique<Implementations::IosAppleSignInImplementation>(
        std::make_shared<Persistence::RYPlayerPrefAppleSignInPersistence>(), std::move(onCredentialsRevoked)));
  };
}

void BindUserAccount(UnwiredList& waiting) {
  S::onUserInfoUpdate = [](const protocol::user_info_update& update) {
    UserInfoUpdateHelper::OnUserInfoUpdateReceived(update);
  };
  waiting.Hook("ServerConnectionServices::onUserInfoUpdate",
               Needs(by::kBalls, "skill cards (the user-info listeners are bound, season points go to the "
                                 "season pass and reward-link grants to the rewarded links; the rest stands in as nothing)"));
  // Step 72: the days of play, once the session is applied.
  S::OnSession(net::SessionArea::Login) = [](const net::SessionStep& step) {
    if (step.step != 72) return;
    if (LoginDateManager* dates = LoginDateManager::GetOrCreate(true)) dates->OnLogin();
  };
}

}  // namespace freekick::app
