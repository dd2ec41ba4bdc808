/*
 * Joins the newsfeed to the pages, popups, music and connection by filling hook tables in both
 * directions: the newsfeed gets hooks into the client, while the main page, the back button and
 * the input-blocking popup get hooks into the newsfeed. The hooks look up their singletons when
 * called, so binding needs none of them to exist yet. Both directions share the connection
 * time-out, which is held before a board is asked for. Session state and language changes come in
 * through two plain functions instead.
 */
#include "app/NewsfeedBindings.h"

#include <string>

#include "ads/ReroraVideoAds.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "engine/GameObject.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/session_state.pb.h"
#include "services/ReroraNewsfeed.h"
#include "ui/ReroraBackButton.h"
#include "ui/panels/UIInputBlockingPopup.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "engine/Messages.h"
#include "lobby/UIMainPage.h"

namespace freekick::app {

namespace {

constexpr const char* kBlocker = "InputBlockingPopup";

void DisableTimeout() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
}

void EnableTimeout() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
}

// The counts the main page shows, once per run in the journey.
std::optional<std::pair<int32_t, int32_t>> NewsCounts() {
  ReroraNewsfeed* news = ReroraNewsfeed::Instance();
  if (news == nullptr) return std::nullopt;
  const std::pair<int32_t, int32_t> counts{news->TotalNews(), news->UnreadNews()};
  static bool recorded = false;
  // The static initialiser registers the callback on the first call only; the comma expression
  // just gives it a value to store. After an engine reset the next run records its counts again.
  static const bool reset = (engine::OnEngineReset([] { recorded = false; }), true);
  (void)reset;
  if (!recorded) {
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) {
      // Set only once a log is found, so a call that comes before the log exists leaves the
      // recording to a later one.
      recorded = true;
      journey->Record("newsfeed: " + std::to_string(counts.first) + " messages, " + std::to_string(counts.second) +
                      " unread");
    }
  }
  return counts;
}

}  // namespace

void BindNewsfeed(UnwiredList& /*waiting*/) {
  ReroraNewsfeed::Hooks& h = ReroraNewsfeed::hooks();
  h.mainPageActive = [] { return UIManager::ActivePageName() == "MainPage"; };
  // Reports whether the blocker really is in front after the push, not merely that a push was
  // made; another popup still in front gives false.
  h.pushInputBlocker = [] {
    UIManager* pages = UIManager::Instance();
    if (pages == nullptr) return false;
    pages->PushPopup(kBlocker);
    const UIPopup* front = pages->FrontPopup();
    return front != nullptr && front->gameObject()->name() == kBlocker;
  };
  h.popInputBlocker = [] {
    UIManager* pages = UIManager::Instance();
    const UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    // Pops only when the blocker is the front popup, since PopPopup takes no name and could
    // otherwise close some other popup.
    if (front != nullptr && front->gameObject()->name() == kBlocker) pages->PopPopup();
  };
  h.musicVolume = [] {
    const GameAudioManager* audio = GameAudioManager::Instance();
    return audio != nullptr ? audio->GetMusicVolume() : 1.0f;
  };
  h.setMusicVolume = [](float volume) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->SetMusicVolume(volume);
  };
  h.disableConnectionTimeout = DisableTimeout;
  h.enableConnectionTimeout = EnableTimeout;
  h.updateNewsfeedButton = [] {
    UIManager* pages = UIManager::Instance();
    UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
    // Whichever page is active gets the message; DontRequireReceiver lets pages without a handler
    // ignore it.
    if (page != nullptr) page->gameObject()->SendMessage("UpdateNewsfeedButton", {}, engine::SendMessageOptions::DontRequireReceiver);
  };
  h.currentLanguageId = [] {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts != nullptr ? texts->CurrentLangId() : std::string();
  };

  UIMainPage::hooks().newsCounts = NewsCounts;
  // The page suspended the time-out before asking.
  UIMainPage::hooks().showNewsfeedBoard = [] {
    if (ReroraNewsfeed* news = ReroraNewsfeed::Instance()) {
      news->ShowBoardFromMenu();
    } else {
      // With no newsfeed there is no board whose closing could end the hold, so the time-out is
      // given back here.
      EnableTimeout();
    }
  };
  // Returns true once an urgent board has been asked for. Every refusal comes before
  // DisableTimeout, so a false result leaves the time-out as it was.
  UIMainPage::hooks().checkNewsfeedUrgent = [] {
    // A player who just sat through an interstitial gets no urgent board on top until the next session state.
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (ads != nullptr && ads->InterstitialWasShownAfterLastSessionState()) return false;
    ReroraNewsfeed* news = ReroraNewsfeed::Instance();
    // The throttle is the last of the page's conditions, before the counts are read.
    if (news == nullptr || news->IsShowingNewsfeed() || !news->ParametersCheckIsAllowed()) return false;
    if (!news->AreThereShowableUrgents()) return false;
    DisableTimeout();
    news->ShowUrgentBoard();
    return true;
  };
  ReroraBackButton::hooks().isNewsfeedShowing = [] {
    const ReroraNewsfeed* news = ReroraNewsfeed::Instance();
    return news != nullptr && news->IsShowingNewsfeed();
  };
  ReroraBackButton::hooks().dismissNewsfeed = [] {
    if (ReroraNewsfeed* news = ReroraNewsfeed::Instance()) news->DismissBoard();
  };
  UIInputBlockingPopup::dismissNewsfeedBoard = [] {
    if (ReroraNewsfeed* news = ReroraNewsfeed::Instance()) news->DismissBoard();
  };
}

void NewsfeedOnSessionState(const protocol::session_state& data) {
  // With no newsfeed instance the paying flag is dropped, not kept for later.
  if (ReroraNewsfeed* news = ReroraNewsfeed::Instance()) news->SetPayingUser(data.is_paying_customer());
}

void GameControllerServices::NewsfeedOnChangeLanguage() {
  if (ReroraNewsfeed* news = ReroraNewsfeed::Instance()) news->OnChangeLanguage();
}

}  // namespace freekick::app
