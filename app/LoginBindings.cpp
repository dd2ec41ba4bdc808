#include "app/LoginBindings.h"

#include <memory>

#include "app/Subsystems.h"
#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "login/AppleSignInBindingsC.h"
#include "login/AppleSignInWrapper.h"
#include "login/IosAppleSignInImplementation.h"
#include "login/LoginDateManager.h"
#include "login/ReroraLoginFlow.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "login/UserInfoUpdateHelper.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "platform/AppleSignIn.h"
#include "promotions/ReroraDataAccessDelegate.h"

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

void BindUserAccount(UnwiredList& /*waiting*/) {
  // The listeners hear it first; a record naming a skill brings one more card of it.
  S::onUserInfoUpdate = [](const protocol::user_info_update& update) {
    UserInfoUpdateHelper::OnUserInfoUpdateReceived(update);
    const auto id = static_cast<int32_t>(update.skill_id());
    if (id == 0 || !PlayerData::ProductIsSkill(id)) return;
    Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
    if (const Rerora::Skill* skill = skills.GetSkill(id)) skills.UpdateSkillQuantity(id, skill->Quantity + 1);
  };
  // Step 72: the days of play, once the session is applied.
  S::OnSession(net::SessionArea::Login) = [](const net::SessionStep& step) {
    if (step.step != 72) return;
    if (LoginDateManager* dates = LoginDateManager::GetOrCreate(true)) dates->OnLogin();
  };
  // Campaigns read the sign-in kind only once the login flow is there.
  ReroraDataAccessDelegate::hooks().loginFlowPresent = [] { return ReroraLoginFlow::Instance() != nullptr; };
}

}  // namespace freekick::app
