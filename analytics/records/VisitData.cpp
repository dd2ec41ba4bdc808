/*
 * Visit time is the clock now, less the entry time and the finished pauses. SaveState writes a
 * copy to the preferences and raises its SendEvent flag after the fields; it stores
 * visitTimeSeconds as it stands, so PauseVisit or VisitTimeSeconds has to bring that up to date
 * first. RecoverLostEvent acts only on a raised flag: it restores the fields, sends the event,
 * resets the record and lowers the flag, so that one saved stay is not reported again at the next
 * load.
 */
#include "analytics/records/VisitData.h"

#include <algorithm>

#include "analytics/builders/Seconds.h"
#include "analytics/builders/VisitEvents.h"
#include "analytics/records/RecordFacts.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"

namespace ReroraAnalytics::EventsData {

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
namespace Events = Services::Analytics::Events;

constexpr const char* kQuit = "Quit";

std::string UserIdNow() {
  const RecordFacts& f = facts();
  return f.userId ? f.userId() : std::string();
}

void AddOnce(std::vector<uint64_t>& ids, uint64_t id) {
  // The linear search keeps ids in order of arrival and ignores a repeated one.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

// A float is fine enough for durations reported in whole seconds: at 100000 seconds its steps are
// about 0.008.
float VisitData::Now() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

// The timestamps are left alone because StartVisit and PauseVisit write them before they are used.
// KeepVisitPaused is not touched either.
void VisitData::Reset() {
  visitTimeSeconds = 0.0f;
  pauseTimeSeconds = 0.0f;
  status.Reset();
}

void VisitData::StartVisit() {
  // Reset is virtual, so a new start also empties what a derived record counts, such as
  // PlayedTrickshots. Starting over a running visit discards it without a report.
  Reset();
  enterTimestamp = Now();
  status.Started = true;
}

void VisitData::PauseVisit() {
  // A second pause would move pauseTimestamp forward and count the time between the two pauses as
  // part of the visit.
  if (!status.Started || status.Paused) return;
  pauseTimestamp = Now();
  status.Paused = true;
  UpdateVisitTime();
}

void VisitData::ResumeVisit() {
  if (!status.Paused) return;
  status.Paused = false;
  // Entering at 100, pausing at 130 and resuming at 150 adds 20 here; ending at 160 then gives 160
  // - 100 - 20 = 40 seconds.
  pauseTimeSeconds += Now() - pauseTimestamp;
}

void VisitData::EndVisit() {
  if (!status.Started) return;
  // An open pause has to be closed first, or its length would be missing from pauseTimeSeconds and
  // end up in the visit time.
  if (status.Paused) ResumeVisit();
  status.Started = false;
  UpdateVisitTime();
}

void VisitData::UpdateVisitTime() { visitTimeSeconds = Now() - enterTimestamp - pauseTimeSeconds; }

int64_t VisitData::VisitTimeSeconds() {
  // During a pause the value taken at its start must stand, since the open pause is not yet in
  // pauseTimeSeconds and an update would count it. After EndVisit the final value stays fixed.
  if (status.Started && !status.Paused) UpdateVisitTime();
  return Events::WholeSeconds(visitTimeSeconds);
}

void VisitData::OnUserDataLoaded() {
  // Recovery overwrites the record's own fields, so it must not run over a live visit.
  if (!IsVisitStarted()) RecoverLostEvent();
}

std::string VisitData::SavedText(const std::string& key) { return Prefs::GetString(key, std::string()); }
int32_t VisitData::SavedInt(const std::string& key) { return Prefs::GetInt(key, 0); }

bool VisitData::SendFlagSet(const std::string& prefix) { return SavedInt(prefix + "SendEvent") > 0; }

int32_t VisitData::SavedDuration(const std::string& prefix) const { return SavedInt(prefix + "Duration"); }

// Duration, user id and the send flag close every record's saved copy.
void VisitData::WriteCommon(const std::string& prefix) {
  Prefs::SaveInt(prefix + "Duration", static_cast<int32_t>(Events::WholeSeconds(visitTimeSeconds)));
  Prefs::SaveString(prefix + "UserID", UserIdNow());
  // Raised after the other keys, so the flag does not announce a copy whose fields are still
  // unwritten.
  Prefs::SaveInt(prefix + "SendEvent", 1);
  Prefs::SaveUserData();
}

void VisitData::ClearSendFlag(const std::string& prefix) {
  // Only the flag is lowered; the other keys keep their old values until the next SaveState
  // overwrites them.
  Prefs::SaveInt(prefix + "SendEvent", 0);
  Prefs::SaveUserData();
}

// ---- career ----

void CareerData::SaveState() {
  Prefs::SaveString(std::string(kPrefix) + "Placement", Placement);
  WriteCommon(kPrefix);
}

void CareerData::ResetSavedState() { ClearSendFlag(kPrefix); }

void CareerData::RecoverLostEvent() {
  if (!SendFlagSet(kPrefix)) return;
  Placement = SavedText(std::string(kPrefix) + "Placement");
  Endpoint = kQuit;
  visitTimeSeconds = static_cast<float>(SavedDuration(kPrefix));
  // With Started false, VisitTimeSeconds returns the restored duration; otherwise it would
  // recompute it from timestamps that do not belong to the saved stay.
  status.Started = false;
  Events::CareerVisitEvent::Send(*this);
  // Has to follow Send, which is handed this record and would otherwise find the duration already
  // zeroed.
  Reset();
  ResetSavedState();
}

void CareerData::SetEquippedEmotes() {
  EquippedEmotes.clear();
  const RecordFacts& f = facts();
  if (!f.equippedEmotes) return;
  // Each emote gets a map of its own, so one equipped for both moments appears twice instead of
  // the second label replacing the first.
  for (int32_t id : f.equippedEmotes(0)) EquippedEmotes.push_back({{id, "MatchMaking"}});
  for (int32_t id : f.equippedEmotes(1)) EquippedEmotes.push_back({{id, "Victory"}});
}

// ---- clubs ----

void ClubData::SaveState() {
  Prefs::SaveString(std::string(kPrefix) + "Placement", Placement);
  Prefs::SaveString(std::string(kPrefix) + "Section", Section);
  WriteCommon(kPrefix);
}

void ClubData::ResetSavedState() { ClearSendFlag(kPrefix); }

void ClubData::RecoverLostEvent() {
  if (!SendFlagSet(kPrefix)) return;
  Placement = SavedText(std::string(kPrefix) + "Placement");
  Section = SavedText(std::string(kPrefix) + "Section");
  EndPoint = kQuit;
  visitTimeSeconds = static_cast<float>(SavedDuration(kPrefix));
  status.Started = false;
  Events::ClubVisitEvent::Send(*this);
  Reset();
  ResetSavedState();
}

const std::string& ClubData::CurrentDescription() {
  // Loaded on first use; while the text is empty, each call looks in the preferences again.
  if (currentDescription.empty()) currentDescription = SavedText(std::string(kPrefix) + "Description");
  return currentDescription;
}

void ClubData::SetCurrentDescription(const std::string& description) {
  currentDescription = description;
  // Saved at once and outside SaveState, so the description does not depend on the SendEvent flag.
  Prefs::SaveString(std::string(kPrefix) + "Description", description);
  Prefs::SaveUserData();
}

// ---- leaderboard ----

void LeaderboardData::SaveState() {
  Prefs::SaveString(std::string(kPrefix) + "Placement", Placement);
  Prefs::SaveString(std::string(kPrefix) + "Section", Section);
  WriteCommon(kPrefix);
}

void LeaderboardData::ResetSavedState() { ClearSendFlag(kPrefix); }

void LeaderboardData::RecoverLostEvent() {
  if (!SendFlagSet(kPrefix)) return;
  Placement = SavedText(std::string(kPrefix) + "Placement");
  Section = SavedText(std::string(kPrefix) + "Section");
  Endpoint = kQuit;
  visitTimeSeconds = static_cast<float>(SavedDuration(kPrefix));
  status.Started = false;
  Events::LeaderboardVisitEvent::Send(*this);
  Reset();
  ResetSavedState();
}

// ---- lucky shot ----

void LuckyShotSessionData::SaveState() { WriteCommon(kPrefix); }
void LuckyShotSessionData::ResetSavedState() { ClearSendFlag(kPrefix); }

void LuckyShotSessionData::Reset() {
  VisitData::Reset();
  InAppPurchaseEventIds.clear();
}

void LuckyShotSessionData::EndVisit() {
  // Checked before the base call, which lowers Started; the other way round PreStarted would never
  // be cleared here. Ending a session that was only pre-started leaves it pre-started.
  if (IsVisitStarted()) PreStarted = false;
  VisitData::EndVisit();
}

void LuckyShotSessionData::OnUserDataLoaded() {
  // A pre-started session also holds recovery back, since RecoverLostEvent would reset the record
  // it is about to use.
  if (!IsVisitStarted() && !IsVisitPreStarted()) RecoverLostEvent();
}

void LuckyShotSessionData::RecoverLostEvent() {
  if (!SendFlagSet(kPrefix)) return;
  visitTimeSeconds = static_cast<float>(SavedDuration(kPrefix));
  status.Started = false;
  Events::LuckyShotSessionEvent::Send(*this);
  Reset();
  ResetSavedState();
}

void LuckyShotSessionData::FillInAppPurchasesEventIds(uint64_t eventId) { AddOnce(InAppPurchaseEventIds, eventId); }

// ---- street tricks page ----

void TrickshotPageSessionData::SaveState() {
  Prefs::SaveInt(std::string(kPrefix) + "Duration", static_cast<int32_t>(Events::WholeSeconds(visitTimeSeconds)));
  // The count is saved before the flag is raised, which is why the keys of WriteCommon are written
  // out here.
  Prefs::SaveInt(std::string(kPrefix) + "PlayedMinigames", PlayedTrickshots);
  Prefs::SaveString(std::string(kPrefix) + "UserID", UserIdNow());
  Prefs::SaveInt(std::string(kPrefix) + "SendEvent", 1);
  Prefs::SaveUserData();
}

void TrickshotPageSessionData::ResetSavedState() { ClearSendFlag(kPrefix); }

void TrickshotPageSessionData::Reset() {
  VisitData::Reset();
  PlayedTrickshots = 0;
  InAppPurchaseEventIds.clear();
}

void TrickshotPageSessionData::RecoverLostEvent() {
  if (!SendFlagSet(kPrefix)) return;
  visitTimeSeconds = static_cast<float>(SavedDuration(kPrefix));
  PlayedTrickshots = SavedInt(std::string(kPrefix) + "PlayedMinigames");
  status.Started = false;
  Events::TrickshotVisitEvent::Send(*this);
  Reset();
  ResetSavedState();
}

void TrickshotPageSessionData::AddInAppPurchasesEventIds(uint64_t eventId) { AddOnce(InAppPurchaseEventIds, eventId); }

}  // namespace ReroraAnalytics::EventsData
