/*
 * Connects the profile popup, its content and its header to the server connection, the career map
 * and the level manager by filling their static hooks. A request goes out through requestUserInfo;
 * its answer comes back through the wrapped onUserInfo handler, which passes it to the popup if
 * that is open. Managers are looked up at each call, so they need not exist when the hooks are
 * set.
 */
#include "app/UserProfilesBindings.h"

#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "engine/GameObject.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/player.pb.h"
#include "rewards/LevelPerceptionManager.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "ui/UIRoot.h"

#include <memory>

namespace freekick::app {

namespace {

UIUserDataPanel* OpenPopup() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->userDataPanel.get() : nullptr;
  // An inactive parent also counts as closed, so an answer arriving once the popup is hidden fills
  // nothing.
  if (go == nullptr || !go->activeInHierarchy()) return nullptr;
  return go->GetComponent<UIUserDataPanel>();
}

}  // namespace

void BindUserProfiles(UnwiredList& /*waiting*/) {
  UIUserDataPanel::Hooks& h = UIUserDataPanel::hooks();
  h.requestUserInfo = [](const std::string& userId) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->GetOpponentInfo(userId, true);
  };
  h.filled = [](const UIUserDataPanel& panel, bool madeUp) {
    JourneyLog* journey = engine::FindObjectOfType<JourneyLog>();
    if (journey == nullptr) return;
    const protocol::user_data& data = panel.userData;
    // An empty userId marks an opponent: Eve at level 7 from the server gives "opponent profile:
    // Eve, level 7, from the server".
    journey->Record(std::string(panel.userId.empty() ? "opponent profile: " : "profile: ") + data.display_name() + ", level " +
                    std::to_string(data.level()) + (madeUp ? ", made up on the device" : ", from the server"));
  };
  // The map takes taps again as it did before the popup came.
  h.lockCareerMap = [tappable = std::make_shared<bool>(true)](bool locked) {
    if (Career3DManager* map = Career3DManager::Instance()) map->SetUserDragEnabled(!locked);
    // The saved flag sits behind a shared_ptr so copies of this hook share it. Locks and unlocks
    // must alternate: a second lock would save the false set by the first, and the unlock would
    // leave taps off.
    if (locked) {
      *tappable = UICareer3DPage::canTap;
      UICareer3DPage::canTap = false;
    } else {
      UICareer3DPage::canTap = *tappable;
    }
  };
  UIUserDataContent::hooks().careerEnabled = [] {
    const CareerManager* career = CareerManager::Instance();
    return career != nullptr && career->IsEnabled();
  };
  UIUserDataContent::hooks().careerMaxStage = [] {
    const CareerManager* career = CareerManager::Instance();
    return career != nullptr ? career->GetCareerMaxStageID() : 0;
  };
  UIUserDataHeader::hooks().visibleLevel = [](const std::string& userId, int32_t level) {
    const LevelPerceptionManager* levels = LevelPerceptionManager::Instance();
    return levels != nullptr ? levels->GetVisiblePlayerLevel(userId, level) : level;
  };

  // Every successful answer also reaches an open profile popup.
  using S = net::ServerConnectionServices;
  auto userInfo = std::move(S::onUserInfo);
  // The handler set before runs first, for failures too; a later plain assignment to onUserInfo
  // would drop both.
  S::onUserInfo = [userInfo](const protocol::user_info_result& result, bool own) {
    if (userInfo) userInfo(result, own);
    if (result.result() != protocol::user_info_result::Success || !result.has_user_data()) return;
    if (UIUserDataPanel* popup = OpenPopup()) popup->OnDataReceived(result.user_data());
  };

}

}  // namespace freekick::app
