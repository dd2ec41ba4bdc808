#pragma once
// The progression and side-activity facts: an achievement, an upgrade, a
// prize-wheel spin, an opened bag, a tutorial step, a practice, a street-tricks
// run, a stay on a customisation page and one on the emote page.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace ReroraAnalytics::EventsData {

class AchievementData {
 public:
  static constexpr const char* ACTION_ACHIEVE = "completed";
  static constexpr const char* ACTION_COLLECT = "collected";
  std::string action;
  std::string achievementId;
  int32_t rewardAmount = 0;
  bool isHardCurrency = false;

  void Clear() { *this = AchievementData(); }
  void OnAchieve(const std::string& id, int32_t amount, bool hardCurrency);
  void OnCollect(const std::string& id, int32_t amount, bool hardCurrency);
};

class UpgradeData {
 public:
  int32_t id = 0;
  std::string type;
  int32_t amount = 0;
  bool isHardCurrency = false;

  void OnUpgradeStat(int32_t statId, bool hardCurrency, int32_t upgradeCost);
  void OnUpgradeBall(int32_t ballId, bool hardCurrency, int32_t upgradeCost);
};

class SpinWinData {
 public:
  int32_t prizeAmount = 0;
  std::string prizeType;
  bool spinSkipped = false;
  bool isGoldSpin = false;
  std::string placement;
  int32_t previousFreeSpin = 0;
  int32_t previousGoldSpin = 0;

  void Clear() { *this = SpinWinData(); }
  void SetPlacement(const std::string& where) { placement = where; }
  void OnSpinAndWinReceived(bool goldSpin, const std::string& type, int32_t amount);
  // After the prize is reported: the counters hold the spins before the current one.
  void OnSpinAndWinDone();
  void OnSpinAndWinDismissed();
};

class SportBagData {
 public:
  // A bag entry as the purchase answer lists it; type is a BagsProductType.
  struct BagsProduct {
    int32_t id = 0;
    int32_t quantity = 0;
    int32_t type = 0;
  };
  class SportBagItem {
   public:
    int32_t itemId = 0;
    int32_t quantity = 0;
    std::string type;
    std::string ToString() const;
  };

  std::string category;
  std::string placement;
  std::vector<SportBagItem> items;

  void Clear() { *this = SportBagData(); }
  void OnOpened(const std::string& bagCategory, const std::vector<BagsProduct>& bagList);
  void AddSportBagItem(int32_t itemId, int32_t quantity, const std::string& type);
  std::vector<int32_t> GetItemIds() const;
  // The name of a BagsProductType member; "none" for a value outside the list.
  static std::string TypeName(int32_t type);
};

class TutorialData {
 public:
  bool userPaid = false;
  int32_t wrongShots = 0;
  std::string result = "none";
  std::string State;

  void Clear() { *this = TutorialData(); }
  void OnWrongShot() { ++wrongShots; }
  void OnUserPayToOpen() { userPaid = true; }
  void OnMatchWin() { result = "win"; }
  void OnMatchLost() { result = "lost"; }
  void OnMatchDisconnected() { result = "connection_lost"; }
  void OnMatchQuit() { result = "quit"; }
  bool IsShootingRaceTutorialStep() const { return State == "ShootingRaceTutorial"; }
  bool IsBagOpenedTutorialStep() const { return State == "OpenTimedBagsTutorial"; }
};

class PracticeData {
 public:
  float duration = 0.0f;
  float entryTimeStamp = 0.0f;

  void Clear() { *this = PracticeData(); }
  void OnBegin();
  void OnEnd();
  float Duration() const { return duration; }
};

// The street-tricks game as the mini-game reports it: the trick being
// played, and the run's score and entrance at its end.
struct StreetTrickFacts {
  int32_t id = 0;
  std::string trickName;
  float difficulty = 1.0f;
};
struct StreetTricksRunFacts {
  std::string entrance;  // "free", "gold" or "premium"
  int32_t streetLevel = 0;
  int32_t streetCred = 0;
  int32_t totPoints = 0;
};

class TrickshotData {
 public:
  platform::DateTime startTime = platform::DateTime::Now();
  platform::DateTime endTime = platform::DateTime::Now();
  std::vector<int32_t> executedTrickshotsIds;

  void Clear() { *this = TrickshotData(); }
};

class CustomizationData {
 public:
  std::string placement;
  std::string category;
  // The game clock at entry, then the seconds spent.
  float duration = 0.0f;
  bool isInCustomization = false;

  void Clear() { *this = CustomizationData(); }
  void OnEnter(const std::string& origin, const std::string& pageCategory);
  void ResetTimer();
  void OnExit();
};

class EmotesData {
 public:
  std::vector<int32_t> emotesSeen;
  std::vector<int32_t> emotesEquipped;
  std::string placement;

  // The placement stays.
  void Clear();
  void OnPreviewEnter(const std::string& where);
  void OnEmotesSeen(int32_t emoteId);
  void OnPreviewExit();
};

}  // namespace ReroraAnalytics::EventsData
