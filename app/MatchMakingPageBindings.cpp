#include "app/MatchMakingPageBindings.h"

#include "app/Subsystems.h"
#include "match_ui/tutorial/TutorialManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnectionServices.h"
#include "ui/ReroraBackButton.h"

namespace freekick::app {

void BindMatchMakingPage(UnwiredList& waiting) {
  using S = net::ServerConnectionServices;
  ReroraBackButton::hooks().isMatchMakingBackButtonActive = [] {
    const UIMatchMakingPage* page = UIMatchMakingPage::Instance();
    return page != nullptr && page->BackButtonShown();
  };
  S::matchingAborted = [] { return UIMatchMakingPage::MatchingAborted; };
  UIMatchMakingPage::Hooks& page = UIMatchMakingPage::hooks();
  page.inBotMatchTutorial = [] {
    return TutorialManager::IsInState("MatchWithBotShootingRace") || TutorialManager::IsInState("MatchWithBotFreeKicks");
  };
  waiting.Hook("UIMatchMakingPage::Hooks::opponentLooksReady",
               Needs(by::kEquipment, "the opponent's items and balls in memory; counted as ready until then"));
  waiting.Hook("UIMatchMakingPage::Hooks::opponentEmotesReady",
               Needs(by::kEmotes, "the opponent's emote bundles in memory; counted as ready until then"));
  waiting.Hook("UIMatchMakingPage::Hooks::eventVisualsWaiting", Needs(by::kEvents, "the event visuals' customisation"));
  waiting.Hook("UIMatchMakingPage::Hooks::onMatchmakingEnd", Needs(by::kAnalytics, "the end of matchmaking"));
}

}  // namespace freekick::app
