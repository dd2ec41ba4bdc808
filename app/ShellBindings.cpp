#include "app/ShellBindings.h"

#include "app/Subsystems.h"
#include "match/control/TurnManager.h"
#include "ui/shell/UI3DManagerBase.h"

namespace freekick::app {

void BindShell(UnwiredList& waiting) {
  UI3DManagerBase::hooks().matchStarted = [] {
    const TurnManager* turns = TurnManager::Instance();
    return turns != nullptr && turns->GameStarted();
  };
  waiting.Hook("UIBackgroundSpriteSwapper::Hooks::backgroundNames",
               Needs(by::kDownloads, "the seasonal background image chooser"));
  waiting.Hook("UIBackgroundController::Hooks::hubKitsRelease", Needs(by::kLobby, "the hub page's kits button"));
  waiting.StandIn("UIAcquisitionFeedbackPopup", Needs(by::kPrizes, "the acquisition popup (its texts and continue only)"));
  waiting.Hook("UIRoot::FeedbackHooks::canShareOnFacebook", Needs(by::kPlatform, "the social network sign-in"));
  waiting.Hook("UIRoot::FeedbackHooks::postToFeed", Needs(by::kPlatform, "the social network's feed post"));
  waiting.Hook("UIRoot::FeedbackHooks::sendFreeCoinsRequest", Needs(by::kConnection, "the free-coins claim without popup"));
  waiting.Hook("UIData::Hooks::ballIcon", Needs(by::kBalls, "the balls' interface icons"));
}

}  // namespace freekick::app
