#pragma once
// Which level the game shows for another player. A match against a real
// opponent may record a variation for that opponent, chosen from the
// configuration by the opponent's level and the level difference; while the
// record lasts, the shown level holds the variation, recovers towards zero,
// then climbs to the opponent's current level. Records are kept in the shared
// preference store and expire after a configured period.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/records/LevelPerceptionConfiguration.h"
#include "core/Manager.h"
#include "engine/Event.h"

class LevelPerceptionManager : public Manager<LevelPerceptionManager> {
 public:
  static constexpr const char* PP_LEVEL_PERCEPTION_ALTERED_USER_KEY = "pp_level_perception_auk";

  using LevelSpan = LevelPerceptionConfiguration::LevelSpan;
  using LevelRange = LevelPerceptionConfiguration::LevelRange;
  using Configuration = LevelPerceptionConfiguration;
  struct Data {
    std::string playerId;
    int32_t realLevel = 0;
    int32_t variation = 0;
    // Whole Unix seconds (UTC) of the match.
    int32_t utsMatch = 0;

    static std::string Serialize(const Data& data);
    static std::optional<Data> Deserialize(const std::optional<std::string>& serializedData);
    bool IsMoreRecent(const Data& other) const { return utsMatch >= other.utsMatch; }
  };

  // Whether a player is on the friend list; unset: nobody is.
  static inline std::function<bool(const std::string& playerId)> isFriend;
  // The UTC Unix time in seconds; unset: the device's clock.
  static inline std::function<double()> unixNow;

  static LevelPerceptionManager* Instance() { return Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  // Reads the configuration again from the configuration sheets; the records stay.
  void LoadConfigFromFile();
  // Waits for the shared store and for a configuration.
  void LoadPlayerPref();
  void SavePlayerPrefs();

  int32_t GetVisiblePlayerLevel(const std::string& playerId, int32_t currentLevel) const;
  bool OnMatchWithPlayer(const std::string& playerId, int32_t playerLevel, int32_t referenceLevel);
  void RemovePlayer(const std::string& playerId) { allLevelPerceptionData.erase(playerId); }

  const Configuration& configuration() const { return config; }
  void SetConfiguration(Configuration configuration);
  const std::map<std::string, Data>& Records() const { return allLevelPerceptionData; }

  // Steps of the calculation, public for the pages that explain a shown level.
  bool IsExpiring(const Data& data) const;
  std::optional<LevelRange> GetLevelRangeForLevel(int32_t level) const;
  static int32_t GetVariation(const LevelRange& levelRange, int32_t levelDifference);
  int32_t LevelInterpolationLogic(int32_t currentLevel, int32_t currentTime, int32_t originalLevel, int32_t variation,
                                  int32_t variationTime, int32_t remainingTimeToExpiration) const;

 private:
  bool GeneratePlayerData(const std::string& playerId, int32_t playerLevel, int32_t referenceLevel);
  // Now as the records compare it: the Unix time plus one, truncated.
  int32_t Now() const;
  static double UnixSeconds();

  Configuration config;
  std::map<std::string, Data> allLevelPerceptionData;
  bool initialized_ = false;
  bool prefsLoaded_ = false;
  bool configSubscribed_ = false;
  engine::EventToken prefsToken_ = 0;
};
