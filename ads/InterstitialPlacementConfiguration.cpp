/*
 * Decides from limits and counters whether an interstitial may be shown or preloaded. The limits
 * come with the session state; the matches since the last interstitial come from the user's
 * preferences and are saved at each change, while the seen count and the two flags live only in
 * this object. None of the permission tests looks at isEnabled, so callers check IsEnabled first.
 */
#include "ads/InterstitialPlacementConfiguration.h"

#include "economy/ZeviveDoVari.h"
#include "persistence/PlayerPrefWrapper.h"

using RYPlayerPref::PlayerPrefWrapper;

InterstitialPlacementConfiguration::InterstitialPlacementConfiguration() {
  if (PlayerPrefWrapper::IsUserDataInitialized()) OnUserDataLoaded();
  // Every later sign-in brings that user's count.
  userDataLoaded_ = PlayerPrefWrapper::OnUserDataLoaded().Subscribe([this] { OnUserDataLoaded(); });
}

InterstitialPlacementConfiguration::~InterstitialPlacementConfiguration() {
  // The subscription captures this, so a sign-in after destruction would otherwise call into a
  // dead object.
  if (userDataLoaded_ != 0) PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(userDataLoaded_);
}

void InterstitialPlacementConfiguration::OnDataFromSessionStateReceived(const protocol::video_interstitial* data) {
  interstitialWasShownAfterLastSessionState = false;
  isEnabled = data != nullptr;
  if (data == nullptr) return;
  matchRate = data->match_rate();
  maxPerSession = data->max_per_session();
  sessionsToSkip = data->num_sessions_to_skip();
}

bool InterstitialPlacementConfiguration::PlayerIsPurchaser() {
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  return store != nullptr && store->UserIsPurchaser();
}

bool InterstitialPlacementConfiguration::CanShowInterstitial(int32_t sessionsCounter, int32_t matchesThisSession) const {
  // With a match rate of 5, 4 matches refuse and 5 allow. A maximum of 0 refuses from the start.
  return sessionsCounter >= sessionsToSkip && matchesThisSession >= kMatchesThisSessionNeeded &&
         matchesPlayed >= matchRate && numberOfVideoAdsSeen < maxPerSession && !PlayerIsPurchaser();
}

bool InterstitialPlacementConfiguration::CanBePreloadedInterstitialOnSessionState(int32_t sessionsCounter) const {
  // With 2 sessions to skip, session number 2 may show but only 3 may preload.
  return sessionsToSkip < sessionsCounter;
}

bool InterstitialPlacementConfiguration::CanBePreloadedInterstitialOnVideoEnd() const {
  return numberOfVideoAdsSeen < maxPerSession;
}

void InterstitialPlacementConfiguration::OnInterstitialShown() {
  interstitialWasShownAfterLastMatch = true;
  interstitialWasShownAfterLastSessionState = true;
  ++numberOfVideoAdsSeen;
  matchesPlayed = 0;
  SaveMatchesPlayed();
}

void InterstitialPlacementConfiguration::OnNewGameStarted() { interstitialWasShownAfterLastMatch = false; }

void InterstitialPlacementConfiguration::OnMatchPlayed() {
  interstitialWasShownAfterLastMatch = false;
  ++matchesPlayed;
  SaveMatchesPlayed();
}

void InterstitialPlacementConfiguration::OnUserDataLoaded() {
  matchesPlayed = PlayerPrefWrapper::GetInt(pprefsKey_videoAdsMatchesPlayed, 0);
}

void InterstitialPlacementConfiguration::SaveMatchesPlayed() const {
  PlayerPrefWrapper::SaveInt(pprefsKey_videoAdsMatchesPlayed, matchesPlayed);
  PlayerPrefWrapper::SaveUserData();
}
