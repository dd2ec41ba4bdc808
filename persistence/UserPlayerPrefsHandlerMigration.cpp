// The one-time copy of an older version's preferences from the engine's
// key-value store (the legacy store) into the preference store.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/extensions/StringExtensions.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Legacy = engine::PlayerPrefs;

// -1 and "" are what a missing legacy value reads as, so they are never copied.
void CopySharedInt(const std::string& legacyKey, const std::string& key) {
  // A missing legacy value leaves the destination key untouched, while a real one, 0 included,
  // overwrites what is there.
  const int32_t value = Legacy::GetInt(legacyKey, -1);
  if (value != -1) Prefs::SaveSharedInt(key, value);
}
void CopySharedString(const std::string& legacyKey, const std::string& key) {
  const std::string value = Legacy::GetString(legacyKey, "");
  if (!value.empty()) Prefs::SaveSharedString(key, value);
}
void CopyUserInt(const std::string& legacyKey, const std::string& key) {
  const int32_t value = Legacy::GetInt(legacyKey, -1);
  if (value != -1) Prefs::SaveInt(key, value);
}
void CopyUserString(const std::string& legacyKey, const std::string& key) {
  const std::string value = Legacy::GetString(legacyKey, "");
  if (!value.empty()) Prefs::SaveString(key, value);
}

// A sign-in secret goes to the protected store only, and leaves the legacy
// store once the protected store has it.
void MoveSecret(const std::string& key) {
  // The deletion comes last, after keep has returned true, so a missing or refusing protected
  // store never costs the player the value.
  const std::string value = Legacy::GetString(key, "");
  if (value.empty()) return;
  const auto& keep = UserPlayerPrefsHandler::hooks().keepSecret;
  if (!keep) {
    engine::Debug::LogWarning("UserPlayerPrefsHandler: no protected store; the legacy sign-in value " + key +
                              " stays where it is");
    return;
  }
  if (!keep(key, value)) {
    engine::Debug::LogError("UserPlayerPrefsHandler: the protected store refused the legacy sign-in value " + key +
                            "; it stays where it is");
    return;
  }
  Legacy::DeleteKey(key);
}

// Same name on both sides. The list includes lv, lccn and sc, which ReadSessionCounts reads right
// after the copy.
constexpr std::array kSharedInts = {
    "SoundsEnabled", "MusicsEnabled", "ABTestButtonOrder", "leaderboard_compid", "havetocleanbundlecache",
    "k_lstvrs_cnf", "k_frcclrbnds_cnf", "k_lstclt_cnf", "first_session", "last_competition_match_played",
    "ReceiveFriendsOnlineStatus", "SendMyOnlineStatus", "StadiumNumber", "PowerBarOnRight", "ShootAndMove",
    "shot_pos", "device_perf_group", "ppk_adj_purchase_order", "ppk_adj_has_sent_tutorial",
    "ppk_adj_has_sent_fb_login", "ppk_adj_last_level", "ppk_adj_num_played_matches", "ppk_adj_has_sent_challenge",
    "ppk_tierpromos_mlp", "ppk_tierpromos_lastTier", "_ppk_mbdgactv", "_ppk_mbdgactvmax", "_ppk_smbstate", "lv",
    "lccn", "sc", "rate_ever_seen_one"};
// The application version is appended on both sides, so just the running version's entries are
// found.
constexpr std::array kSharedIntsOfVersion = {"first_time_guest_", "first_time_fb_", "rate_num_shown_version_"};
// The user id stands in front in the legacy store and is dropped in the new one: for user u7,
// "u7_career_show_friends" becomes "_career_show_friends".
constexpr std::array kSharedIntsOfUser = {"_friends_invited_year", "_friends_invited_month", "_friends_invited_day",
                                          "_career_show_friends"};
// The sign-in keys are listed here too, but the copy loop diverts those named in LegacySecretKeys
// to MoveSecret. A new secret must be added there as well, or it would be copied as a plain shared
// string.
constexpr std::array kSharedStrings = {
    "leaderboard_country", "leaderboard_league", "last_user_id", "pp_level_perception_auk", "language",
    "last_upgrade_info_shown", "token_id", "realm_id", "token_guest_id", "token_fb_id", "crnt_hst_id",
    "bt_mt_dt_id", "mg_dt_id", "alternate_token_id", "runtime_config_defines", "runtime_config_strings",
    "ppk_tierpromos_pendingRequest", "ppk_tierpromos_triggered", "_ppk_smbactive"};
constexpr std::array kLeaderboardTypes = {"CountryT", "FriendsT", "LeagueT", "WorldT"};
constexpr std::array kUserInts = {"LastSelectedUICategory", "LastCareerWeatherUpdateTimestamp", "_ppk_vamp",
                                  "ppk_ppc_", "SkipGooglePlayLogin", "ppk_scwcp", "_ppk_vasc", "iic", "lsrt",
                                  "lfkt"};
constexpr std::array kUserIntsOfVersion = {"rate_victories_counters", "rate_can_skip_intermediate",
                                           "rate_day_of_game_last_popup"};
// Legacy key U + first → second.
constexpr std::array<std::pair<const char*, const char*>, 5> kUserIntsAfterUser = {{{"_ls_id", "ls_id"},
                                                                                    {"_ls_weather", "ls_weather"},
                                                                                    {"_ls_tutorial", "ls_tutorial"},
                                                                                    {"_day_of_game", "_day_of_game"},
                                                                                    {"_current_league", "_current_league"}}};
// The legacy key has the user id and an underscore in front: "u7_gpc" becomes "gpc".
constexpr std::array kUserIntsAfterUserAndSeparator = {"gpc", "gpclud", "wcaoip"};
// Legacy key name + U → name.
constexpr std::array kUserIntsBeforeUser = {"ppk_adsnotrelevant_", "ppk_pppsessionssincelast_", "ppk_ppptimesseen_",
                                            "ppk_pppvisible_", "ppk_adconsentpopupneverseen_",
                                            "ppk_numvideorequestssincechoise_"};
// Appended to an achievement id, with no separator between them.
constexpr std::array kAchievementSuffixes = {"LClt", "LCmpl", "LStp"};
constexpr std::array kUserStrings = {"zoppd_Pom", "zoppd_Promotion", "ppidscsv", "noki"};
// Placed after "pa_" and a purchase id taken from the ppidscsv list.
constexpr std::array kPurchaseSuffixes = {"_apid_", "_at_", "_ap_", "_ase_", "_afe_"};
constexpr std::array kUserStringsAfterUser = {"_first_play", "_days_from_first_session", "_last_day_of_game"};
constexpr std::array kUserStringsAfterUserAndSeparator = {"pp_pcdh_fallback", "pp_pcdh_slots", "pp_pcdh_equipment",
                                                          "pp_pcdh_writing"};

}  // namespace

const std::vector<std::string>& UserPlayerPrefsHandler::LegacySecretKeys() {
  static const std::vector<std::string> keys = {"token_id", "token_guest_id", "token_fb_id", "alternate_token_id"};
  return keys;
}

void UserPlayerPrefsHandler::DecideMigration() {
  const std::string user = Legacy::GetString(kLegacyLastUserId, "");
  if (user.empty()) return;
  // Skipping needs both marks. A missing shared mark reads as 1 and a missing legacy mark as 0, so
  // losing either one makes the copy run again.
  if (Prefs::GetSharedInt(user + kCopyDataSuffix, 1) != 1 && Legacy::GetInt(user + kMigratedSuffix, 0) != 0) return;
  CopyLegacyData();
}

void UserPlayerPrefsHandler::CopyLegacyData() {
  const std::string u = Legacy::GetString(kLegacyLastUserId, "");
  engine::Debug::Log("UserPlayerPrefsHandler: copying the preferences of an older version for " + u);
  // The copy runs before any sign-in, so the user is set up here, ahead of the user keys saved
  // further down.
  Prefs::InitializeUser(u);
  const std::string v = engine::Application::version();

  for (const char* key : kSharedInts) CopySharedInt(key, key);
  for (const char* key : kSharedIntsOfVersion) CopySharedInt(key + v, key + v);
  for (const char* key : kSharedIntsOfUser) CopySharedInt(u + key, key);
  CopySharedInt("runtime_config_initialized", "runtime_config_initialize");
  const std::vector<std::string>& secrets = LegacySecretKeys();
  bool movedSecret = false;
  for (const char* key : kSharedStrings) {
    if (std::find(secrets.begin(), secrets.end(), key) != secrets.end()) {
      // MoveSecret returns nothing, so a move is recognised by the key being present before and
      // absent after. A refused or empty value stays and does not count as moved.
      const bool held = Legacy::HasKey(key);
      MoveSecret(key);
      movedSecret = movedSecret || (held && !Legacy::HasKey(key));
      continue;
    }
    CopySharedString(key, key);
  }
  // Once, at a migration: waiting for the disk tells whether the moved values left it.
  if (movedSecret) {
    Legacy::Save();
    if (!Legacy::Flush())
      engine::Debug::LogError("UserPlayerPrefsHandler: the legacy store could not drop the moved sign-in values yet");
  }
  for (const char* type : kLeaderboardTypes) {
    const std::string key = std::string("leaderboard_tp_") + type;
    CopySharedString(key, key);
  }

  for (const char* key : kUserInts) CopyUserInt(key, key);
  for (const char* key : kUserIntsOfVersion) CopyUserInt(key + v, key + v);
  CopyUserInt("clntrg_" + u + "_uidcnt", "clntrg__uidcnt");
  CopyUserInt("user_data_" + u + "_slv", "user_data__slv");
  // Here the second name is the destination: "u7_ls_id" becomes "ls_id", whereas "u7_day_of_game"
  // keeps its underscore.
  for (const auto& [legacyKey, key] : kUserIntsAfterUser) CopyUserInt(u + legacyKey, key);
  for (const char* key : kUserIntsAfterUserAndSeparator) CopyUserInt(u + "_" + key, key);
  for (const char* key : kUserIntsBeforeUser) CopyUserInt(key + u, key);
  // Any earlier wait is cleared first. If the achievement list is not known yet, the user id is
  // kept for Update to retry, and OnMigrationSaved holds back the marks meanwhile.
  achievementsToCopy_.reset();
  if (!CopyLegacyAchievements(u)) achievementsToCopy_ = u;
  // Keyed by the signed-in player; the copy runs before any sign-in, and the
  // older version's player was the legacy user.
  const PlayerData* profile = PlayerData::Instance();
  const std::string p = profile != nullptr && !profile->userData.id.empty() ? profile->userData.id : u;
  CopyUserInt(p + "_se_sessions_won_cup", "_se_sessions_won_cup");

  for (const char* key : kUserStrings) CopyUserString(key, key);
  // Each purchase id is tried with five suffixes, so "a,b" leads to ten lookups, from "pa_a_apid_"
  // to "pa_b_afe_"; absent ones are passed over.
  for (const std::string& part : StringExtensions::Split(Legacy::GetString("ppidscsv", ""), ',')) {
    for (const char* suffix : kPurchaseSuffixes) {
      const std::string key = "pa_" + part + suffix;
      CopyUserString(key, key);
    }
  }
  CopyUserString("clntrg_" + u + "_sntsngids", "clntrg__sntsngids");
  CopyUserString("clntrg_" + u + "_pndtrgs", "clntrg__pndtrgs");
  for (const char* key : kUserStringsAfterUser) CopyUserString(u + key, key);
  for (const char* key : kUserStringsAfterUserAndSeparator) CopyUserString(u + "_" + key, key);
  CopyUserString(u + "LatestAchievements", "LatestAchievements");

  // Subscribed before the save is requested, so its end cannot be missed. The token check prevents
  // a second subscription if the copy runs again on this object.
  if (migrationSavedToken_ == 0) {
    migrationSavedToken_ = Prefs::OnUserDataSaved().Subscribe([this] { OnMigrationSaved(); });
  }
  // Must be read before SaveUserData. If four saves had begun, the end of number 4 proves nothing
  // about the copy, and number 5 is the first that can complete it.
  savesBeforeCopy_ = Prefs::UserSavesBegun();
  Prefs::SaveUserData();
  Prefs::SaveSharedData();
}

bool UserPlayerPrefsHandler::CopyLegacyAchievements(const std::string& legacyUser) {
  // An unbound hook counts as done, with nothing copied; otherwise the migration would wait for
  // ever.
  if (!hooks().achievementIds) return true;
  const std::optional<std::vector<std::string>> ids = hooks().achievementIds();
  // No list yet is different from an empty list: the first asks for a retry, the second finishes
  // with nothing to copy.
  if (!ids) return false;
  for (const std::string& achievement : *ids) {
    for (const char* suffix : kAchievementSuffixes)
      CopyUserInt(legacyUser + "_" + achievement + suffix, achievement + suffix);
  }
  return true;
}

void UserPlayerPrefsHandler::Update() {
  // Tried on each update while a user is waiting. With none waiting, the first test ends the call
  // before the hook is asked.
  if (!achievementsToCopy_ || !CopyLegacyAchievements(*achievementsToCopy_)) return;
  achievementsToCopy_.reset();
  // The baseline moves forward because a save begun before this point lacks the achievement keys.
  // The subscription made in CopyLegacyData is still held and judges the new save.
  savesBeforeCopy_ = Prefs::UserSavesBegun();
  Prefs::SaveUserData();
}

void UserPlayerPrefsHandler::OnMigrationSaved() {
  // A save already under way holds none of the copy, and a failed one kept
  // its changes for the next: wait for a later save that is written.
  if (achievementsToCopy_) return;
  // Both tests are needed: the number shows that the save began after the copy, and the flag that
  // it reached its file. On failure the subscription stays, so the end of the next save is judged
  // in turn.
  if (Prefs::LastUserSaveEnded() <= savesBeforeCopy_ || !Prefs::LastUserSaveWritten()) return;
  Prefs::OnUserDataSaved().Unsubscribe(migrationSavedToken_);
  migrationSavedToken_ = 0;
  const std::string u = Legacy::GetString(kLegacyLastUserId, "");
  // The marks are set after the user data is written, the shared one before the legacy one.
  // Stopping between them leaves the legacy mark at 0, and DecideMigration then copies again.
  Prefs::SaveSharedInt(u + kCopyDataSuffix, 0);
  Prefs::SaveSharedData();
  Legacy::SetInt(u + kMigratedSuffix, 1);
  Legacy::Save();
  // A failed flush is logged without a retry here. If the legacy mark does not survive, the next
  // launch repeats the copy.
  if (!Legacy::Flush()) engine::Debug::LogError("UserPlayerPrefsHandler: the legacy store's copy mark was not written");
  engine::Debug::Log("UserPlayerPrefsHandler: the older version's preferences of " + u + " are copied");
}
