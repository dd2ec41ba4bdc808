// The headless player after a finished week: the lobby's leaderboard flow
// shows the prize panel, last week's league board and the move to the new
// league, one after the other. Each is looked at, then left by its continue
// button as a finger would; the prize's collection logs itself.

#include <string>

#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "ranks/UICompetitionPrizePanel.h"
#include "ranks/UILeaderboardLastResults.h"
#include "ranks/UILeagueWeeklyResultsPopup.h"

namespace freekick::app {

namespace {

// Seconds a view is looked at before its continue button; the new league's
// marker takes its move first.
constexpr float kWeeklyLookSeconds = 1.5f;
constexpr float kNewLeagueLookSeconds = 4.0f;
// A tapped view plays its exit; one that never goes is left to itself.
constexpr float kWeeklyGiveUpSeconds = 15.0f;

template <class T>
T* ShownView() {
  T* view = engine::FindObjectOfType<T>();
  return view != nullptr && view->gameObject()->activeInHierarchy() ? view : nullptr;
}

}  // namespace

bool HeadlessPlayer::MatchBeingPlayed() const {
  if (!started_ || done_) return false;
  const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return gm != nullptr && gm->IsGameStarted();
}

bool HeadlessPlayer::CollectWeeklyPrizes() {
  // The flow's views and the main page that runs it are the lobby's.
  if (MatchBeingPlayed()) {
    weeklyLook_ = ViewLook{};
    weeklyGap_ = 0;
    return false;
  }
  engine::GameObject* view = nullptr;
  const char* button = nullptr;
  std::string what, left;
  float look = kWeeklyLookSeconds;
  // Latest first: a view left may keep its object a while after the next one shows.
  if (auto* league = ShownView<UILeagueWeeklyResultsPopup>()) {
    view = league->gameObject();
    button = "Panel/ContinueButton";
    what = "continue on the new league";
    left = "new league shown: from league " + std::to_string(league->previousLeagueIndex) + " to league " +
           std::to_string(league->newLeagueIndex);
    look = kNewLeagueLookSeconds;
  } else if (auto* board = ShownView<UILeaderboardLastResults>()) {
    // Its rows fill over a few frames.
    if (board->fillingScroller) return true;
    view = board->gameObject();
    button = "Content/ContinueButton";
    what = "continue on last week's league board";
    left = "last week's league board left (" + std::to_string(board->scrollerEntries.size()) + " rows)";
  } else if (auto* prize = ShownView<UICompetitionPrizePanel>()) {
    view = prize->gameObject();
    button = "Content/ContinueButton";
    what = "continue on the weekly prize panel";
  }
  if (view == nullptr) {
    weeklyLook_ = ViewLook{};
    // Between two views the flow still runs: the next one comes.
    const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
    if (page == nullptr || !page->LeaderboardFlowRunning()) {
      weeklyGap_ = 0;
      return false;
    }
    weeklyGap_ += engine::Time::unscaledDeltaTime();
    return weeklyGap_ < kWeeklyGiveUpSeconds;
  }
  weeklyGap_ = 0;
  return LookThenTap(weeklyLook_, view, button, what, left, look, kWeeklyGiveUpSeconds);
}

}  // namespace freekick::app
