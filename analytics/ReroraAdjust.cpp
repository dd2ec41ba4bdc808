/*
 * Turns game milestones into attribution events and keeps what was already handled in the shared
 * preferences, so a restart on the same device does not repeat them. Milestones take their token
 * straight from the inherited GetEventToken(), while TrackEvent() asks the configuration's map
 * first. Attribution travels the other way: the SDK's data is converted, stored and announced
 * through a callback.
 */
#include "analytics/ReroraAdjust.h"

#include <algorithm>

#include "engine/Engine.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;
}

ReroraAdjust& ReroraAdjust::Instance() {
  static ReroraAdjust instance;
  // The comma expression registers the callback once, on the first call. A reset assigns a fresh
  // object into the same static, so references stay valid while tokens, attribution and listener
  // return to their defaults.
  static const bool reset = (engine::OnEngineReset([] { instance = ReroraAdjust(); }), true);
  (void)reset;
  return instance;
}

ReroraAdjust* ReroraAdjust::Started() {
  ReroraAdjust& adjust = Instance();
  return adjust.IsStarted() ? &adjust : nullptr;
}

void ReroraAdjust::TrackEvent(const std::string& eventId) {
  std::string token;
  // An id mapped to an empty token falls through to the editor's table just as an unknown id does.
  if (auto found = tokens_.find(eventId); found != tokens_.end()) token = found->second;
  if (token.empty()) token = GetEventToken(eventId);
  if (token.empty() || implementation == nullptr) return;
  implementation->TrackEvent(token);
}

void ReroraAdjust::OnceOnly(const char* flagKey, const std::string& name) {
  const int32_t sent = Prefs::GetSharedInt(flagKey, 0);
  Prefs::SaveSharedInt(flagKey, 1);
  Prefs::SaveSharedData();
  if (sent != 1 && implementation != nullptr) implementation->TrackEvent(GetEventToken(name));
}

void ReroraAdjust::OnTutorialCompleted() { OnceOnly(pprefsKey_hasSentTutorial, "tutorial_completed"); }
void ReroraAdjust::OnConnectedToFacebook() { OnceOnly(pprefsKey_hasSentFBLogin, "connected_to_facebook"); }
void ReroraAdjust::OnPlayWithFriendChallengeSent() {
  OnceOnly(pprefsKey_hasSentChallenge, "sent_first_friend_challenge");
}

bool ReroraAdjust::CanTrackLevel(int32_t level) const {
  return std::find(trackableLevels.begin(), trackableLevels.end(), level) != trackableLevels.end();
}

void ReroraAdjust::OnLevelUpdate(int32_t level) {
  // Untracked levels return before the save and so never move the mark: after 3, level 6 leaves it
  // at 3 and level 10 still passes.
  if (Prefs::GetSharedInt(pprefsKey_lastTrackedLevel, 0) >= level || !CanTrackLevel(level)) return;
  if (implementation != nullptr) implementation->TrackEvent(GetEventToken("reached_level_" + std::to_string(level)));
  Prefs::SaveSharedInt(pprefsKey_lastTrackedLevel, level);
  Prefs::SaveSharedData();
}

bool ReroraAdjust::CanTrackNumMatchesPlayed(int32_t totalMatchesPlayed) const {
  return std::find(trackablePlayedMatches.begin(), trackablePlayedMatches.end(), totalMatchesPlayed) !=
         trackablePlayedMatches.end();
}

void ReroraAdjust::OnMatchPlayed() {
  // Thresholds are matched exactly, which works because the count rises by one per match: a stored
  // 9 becomes 10 and sends "played_matches_10", the next match sends nothing.
  const int32_t count = Prefs::GetSharedInt(pprefsKey_numPlayedMatched, 0) + 1;
  Prefs::SaveSharedInt(pprefsKey_numPlayedMatched, count);
  Prefs::SaveSharedData();
  if (CanTrackNumMatchesPlayed(count) && implementation != nullptr)
    implementation->TrackEvent(GetEventToken("played_matches_" + std::to_string(count)));
}

void ReroraAdjust::OnAttributionReceived(Vel_AdJust::Implementations::AttributionData a) {
  OnAttributionChanged({a.TrackerToken, a.TrackerName, a.Network, a.Campaign, a.AdGroup, a.Creative, a.ClickLabel, a.AdId});
}

void ReroraAdjust::OnAttributionChanged(AdjustAttribution attribution) {
  // Stored before the callback runs, so a listener can already read Attribution().
  attribution_ = std::move(attribution);
  if (onAttributionReceived) onAttributionReceived();
}
