/*
 * Turns a match into a stored record and a record into the level to show. OnMatchWithPlayer picks
 * a range and a variation, stamps the record with the match time and saves; GetVisiblePlayerLevel
 * later works out the level from that record and the clock, changing nothing. Loading needs both a
 * configuration and the shared store, which may become ready in either order, so LoadPlayerPref is
 * tried again when either arrives. Configurations must come in through SetConfiguration, because
 * the range lookup relies on its sorting.
 */
#include "rewards/LevelPerceptionManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "core/GameUtils.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

ENGINE_REGISTER_TYPE(LevelPerceptionManager, engine::Behaviour);

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Cuts towards zero for both signs, so a level step counts only once it is complete: -1.9 becomes
// -1 and 1.9 becomes 1.
int32_t Trunc(float value) { return static_cast<int32_t>(std::trunc(value)); }

// The whole text must be a number: "12x", an empty text and a value too large for int32_t all give
// nullopt.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty pieces are kept, so "a;;b" gives three and an empty text gives one. The pieces are views
// into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------- records

std::string LevelPerceptionManager::Data::Serialize(const Data& data) {
  // Gives for example "b:30,2,1800000010". Nothing is escaped, which is why OnMatchWithPlayer
  // refuses ids holding a separator.
  return data.playerId + ":" + std::to_string(data.realLevel) + "," + std::to_string(data.variation) + "," +
         std::to_string(data.utsMatch);
}

std::optional<LevelPerceptionManager::Data> LevelPerceptionManager::Data::Deserialize(
    const std::optional<std::string>& serializedData) {
  if (!serializedData) return std::nullopt;
  const size_t colon = serializedData->find(':');
  if (colon == std::string::npos) return std::nullopt;
  Data data;
  data.playerId = serializedData->substr(0, colon);
  const std::vector<std::string_view> pieces = Split(std::string_view(*serializedData).substr(colon + 1), ',');
  int32_t* fields[3] = {&data.realLevel, &data.variation, &data.utsMatch};
  // Missing or unreadable numbers become 0 and extra pieces are ignored: "bad:x,2,y" gives level
  // 0, variation 2 and time 0.
  for (size_t i = 0; i < 3 && i < pieces.size(); ++i) *fields[i] = ParseInt(pieces[i]).value_or(0);
  return data;
}

// ---------------------------------------------------------------- life

void LevelPerceptionManager::Awake() {
  Manager<LevelPerceptionManager>::Awake();
  // Initialize may already have been called directly; running it again would clear the records.
  if (!initialized_) Initialize();
}

void LevelPerceptionManager::Start() {
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback::Of(this, &LevelPerceptionManager::LoadConfigFromFile), true);
  configSubscribed_ = true;
}

void LevelPerceptionManager::OnDestroy() {
  if (configSubscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(
        ConfigurationManager::CONFIG_READY_EVENT,
        RetroactiveCallback::Of(this, &LevelPerceptionManager::LoadConfigFromFile));
    configSubscribed_ = false;
  }
  // The callback captures this object, so it must not stay subscribed after the object is gone.
  if (prefsToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(prefsToken_);
  prefsToken_ = 0;
  Manager<LevelPerceptionManager>::OnDestroy();
}

void LevelPerceptionManager::Initialize() {
  initialized_ = true;
  allLevelPerceptionData.clear();
  // A configuration set beforehand is kept. If one is read here, the stored records may be loaded
  // twice, which does no more than write the same entries again.
  if (!config.levelRanges) LoadConfigFromFile();
  LoadPlayerPref();
}

void LevelPerceptionManager::LoadConfigFromFile() {
  const ConfigurationManager* manager = ConfigurationManager::Get();
  // Without a manager the current configuration stays in use.
  if (manager == nullptr) return;
  SetConfiguration(manager->ParseLevelPerceptionConfiguration());
  // The stored records wait for a configuration that says how long they last.
  if (!prefsLoaded_) LoadPlayerPref();
}

void LevelPerceptionManager::SetConfiguration(Configuration configuration) {
  config = std::move(configuration);
  if (config.levelRanges) {
    // GetLevelRangeForLevel stops at the first range above the level, so unsorted ranges would
    // hide later ones. Ranges with equal levels keep their order, and the last of them wins.
    std::stable_sort(config.levelRanges->begin(), config.levelRanges->end(),
                     [](const LevelRange& a, const LevelRange& b) { return a.playerLevel < b.playerLevel; });
  }
}

// ---------------------------------------------------------------- stored records

void LevelPerceptionManager::LoadPlayerPref() {
  std::string stored;
  // Returns with prefsLoaded_ still false, so LoadConfigFromFile tries again once it has a
  // configuration.
  if (!config.levelRanges) return;
  if (Prefs::IsInitialized()) {
    if (prefsToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(prefsToken_);
    prefsToken_ = 0;
    stored = Prefs::GetSharedString(PP_LEVEL_PERCEPTION_ALTERED_USER_KEY, "");
    prefsLoaded_ = true;
  } else if (prefsToken_ == 0) {
    // The zero token means no subscription, so repeated calls before the store is ready add only
    // one callback.
    prefsToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] { LoadPlayerPref(); });
  }
  if (stored.empty()) return;
  const int32_t now = Now();
  for (std::string_view part : Split(stored, ';')) {
    std::optional<Data> data = Data::Deserialize(std::string(part));
    if (!data) continue;
    // A record exactly one period old is dropped here and in SavePlayerPrefs, while
    // GetVisiblePlayerLevel still shows it.
    if (now - data->utsMatch >= config.maxTimePeriod) continue;
    allLevelPerceptionData[data->playerId] = *data;
  }
}

void LevelPerceptionManager::SavePlayerPrefs() {
  // With no records in memory the stored text is left as it is.
  if (allLevelPerceptionData.empty()) return;
  const int32_t now = Now();
  std::vector<Data> ordered;
  for (const auto& [id, data] : allLevelPerceptionData) {
    if (now - data.utsMatch >= config.maxTimePeriod) continue;
    // After the last record that is newer, else at the front.
    auto at = ordered.begin();
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
      if (it->utsMatch > data.utsMatch) at = it + 1;
    // Keeps the list newest first: with a at second 0 and b at second 10, b is put before a. The
    // disk limit below therefore cuts off the oldest records.
    ordered.insert(at, data);
  }
  // A negative limit counts as 0; cast directly to size_t it would become a huge number.
  const size_t count = std::min(ordered.size(), static_cast<size_t>(std::max(0, config.maxDataOnDisk)));
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ";") + Data::Serialize(ordered[i]);
  Prefs::SaveSharedString(PP_LEVEL_PERCEPTION_ALTERED_USER_KEY, text);
  Prefs::SaveSharedData();
}

// ---------------------------------------------------------------- matches

bool LevelPerceptionManager::OnMatchWithPlayer(const std::string& playerId, int32_t playerLevel,
                                               int32_t referenceLevel) {
  if (!config.levelRanges || config.maxDataInRam == 0) return false;
  if (isFriend && isFriend(playerId)) return false;
  // The stored form separates records with ';' and the id with ':'.
  if (playerId.find_first_of(";:") != std::string::npos) {
    engine::Debug::LogError("[LevelPerceptionManager] a player id holding ';' or ':' cannot be stored; not recorded");
    return false;
  }
  auto existing = allLevelPerceptionData.find(playerId);
  if (existing != allLevelPerceptionData.end()) {
    // A negative record keeps its first match time, so meeting the same player again does not
    // restart the recovery. A positive one is made anew from the current levels.
    if (!IsExpiring(existing->second) && existing->second.variation < 1) return true;
    // The old record goes before the new one is tried, so it is gone even if the new difference
    // gives no variation.
    allLevelPerceptionData.erase(existing);
  }
  if (!GeneratePlayerData(playerId, playerLevel, referenceLevel)) return false;
  // A match adds at most one record, so one is removed: the one with the earliest match time.
  if (static_cast<int32_t>(allLevelPerceptionData.size()) > config.maxDataInRam) {
    auto oldest = allLevelPerceptionData.end();
    for (auto it = allLevelPerceptionData.begin(); it != allLevelPerceptionData.end(); ++it)
      if (oldest == allLevelPerceptionData.end() || it->second.utsMatch < oldest->second.utsMatch) oldest = it;
    allLevelPerceptionData.erase(oldest);
  }
  SavePlayerPrefs();
  return true;
}

bool LevelPerceptionManager::GeneratePlayerData(const std::string& playerId, int32_t playerLevel,
                                                int32_t referenceLevel) {
  const std::optional<LevelRange> range = GetLevelRangeForLevel(playerLevel);
  if (!range) return false;
  // The difference is the opponent's level minus the reference: 20 against 26 gives -6, and a
  // stronger opponent gives a positive number.
  const int32_t variation = GetVariation(*range, playerLevel - referenceLevel);
  if (variation == 0) return false;
  allLevelPerceptionData[playerId] =
      Data{playerId, playerLevel, variation, static_cast<int32_t>(std::trunc(UnixSeconds()))};
  return true;
}

bool LevelPerceptionManager::IsExpiring(const Data& data) const {
  // With a period of 86400 s this starts at 77760 s, or 21.6 hours. The times are subtracted as
  // integers first, because a float cannot hold present Unix times to the second.
  return 0.9f * static_cast<float>(config.maxTimePeriod) <= static_cast<float>(Now() - data.utsMatch);
}

std::optional<LevelPerceptionManager::LevelRange> LevelPerceptionManager::GetLevelRangeForLevel(int32_t level) const {
  if (!config.levelRanges) return std::nullopt;
  std::optional<LevelRange> found;
  // Finds the last range starting at or below the level: with starts 1, 5 and 10, level 7 gets 5
  // and level 0 gets none.
  for (const LevelRange& range : *config.levelRanges) {
    if (range.playerLevel > level) break;
    found = range;
  }
  return found;
}

// Both loops need the spans in ascending order of levelDifference; this method does not sort them.
int32_t LevelPerceptionManager::GetVariation(const LevelRange& levelRange, int32_t levelDifference) {
  const std::vector<LevelSpan>& spans = levelRange.levelSpans;
  if (levelDifference == 0 || spans.empty()) return 0;
  int32_t result = 0;
  if (levelDifference > 0) {
    for (const LevelSpan& span : spans) {
      if (span.levelDifference > levelDifference) break;
      if (span.levelDifference >= 1) result = span.baseVariation;
    }
  } else {
    // Walks down from the highest span and applies only thresholds strictly above the difference.
    // With spans at -10 and -5, a difference of -6 takes the -5 span, while -5 itself takes none.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
      if (it->levelDifference <= levelDifference) break;
      if (it->levelDifference <= -1) result = it->baseVariation;
    }
  }
  return result;
}

// ---------------------------------------------------------------- shown level

int32_t LevelPerceptionManager::GetVisiblePlayerLevel(const std::string& playerId, int32_t currentLevel) const {
  auto found = allLevelPerceptionData.find(playerId);
  if (found == allLevelPerceptionData.end()) return currentLevel;
  const Data& data = found->second;
  const int32_t now = Now();
  const int32_t remaining = data.utsMatch + config.maxTimePeriod - now;
  if (remaining < 0) return currentLevel;
  // The offset is added to the level recorded at the match, not to the current one: a record of 30
  // with +2 shows 32 even if the player is now 40.
  return data.realLevel +
         LevelInterpolationLogic(currentLevel, now, data.realLevel, data.variation, data.utsMatch, remaining);
}

int32_t LevelPerceptionManager::LevelInterpolationLogic(int32_t currentLevel, int32_t currentTime,
                                                        int32_t originalLevel, int32_t variation,
                                                        int32_t variationTime,
                                                        int32_t remainingTimeToExpiration) const {
  // A positive variation never recovers. Now() runs one second ahead of the recorded time, so for
  // a shown level the time test holds only if the clock has gone back.
  if (variation > 0 || currentTime <= variationTime) return variation;
  const float t = static_cast<float>(currentTime - variationTime);
  const float recovery = static_cast<float>(config.recoveryPeriod);
  // With no recovery period the variation is recovered at once.
  const int32_t recovering = recovery > 0 ? variation - Trunc(t / recovery * static_cast<float>(variation)) : 0;
  // Recovery example: -3 over 43200 s, seen 4 hours after the match, has regained one level and
  // gives -2.
  if (recovery > 0 && t <= recovery) return recovering;
  if (currentLevel <= originalLevel) return 0;
  const int32_t climb = currentLevel - originalLevel;
  // Elapsed plus remaining time is the whole period, so the climb fills what recovery leaves:
  // 86400 - 43200 = 43200 s. At 18 hours half of it has passed, and a climb of 4 gives 2.
  const float climbPeriod = t + static_cast<float>(remainingTimeToExpiration) - recovery;
  // A climb of no length has already ended at the current level.
  const int32_t climbed =
      climbPeriod > 0 ? Trunc((t - recovery) / climbPeriod * static_cast<float>(climb)) : climb;
  // Past the recovery period the recovering value goes on above zero at its old rate, so it can
  // lead a slow climb.
  const int32_t shown = std::max(climbed, recovering);
  // Caps the result at the current level. From 20 to 21 with -3, at 23 hours, recovering is 2 and
  // climbed 0; 22 would pass 21, so the climb of 1 is returned.
  return originalLevel + shown > currentLevel ? climb : shown;
}

// A match at second 1800000000 is compared with 1800000001 in that same second, so the elapsed
// time starts at 1.
int32_t LevelPerceptionManager::Now() const { return static_cast<int32_t>(std::trunc(UnixSeconds() + 1)); }

double LevelPerceptionManager::UnixSeconds() {
  return unixNow ? unixNow() : GameUtils::GetCurrentUnixTimestamp();
}
