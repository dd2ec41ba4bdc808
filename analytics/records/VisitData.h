#pragma once
// A timed stay on a page: detours and the application's background time are
// left out, and a stay running when the application pauses is written into
// the user's preferences so that, should the application never return, the
// next start still reports it, ended at "Quit".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analytics/records/SocialRecords.h"

namespace ReroraAnalytics::EventsData {

class VisitData {
 public:
  struct Status {
    bool Started = false;
    bool Paused = false;
    void Reset() { Started = Paused = false; }
  };

  float visitTimeSeconds = 0.0f;
  float pauseTimeSeconds = 0.0f;
  float enterTimestamp = 0.0f;
  float pauseTimestamp = 0.0f;
  Status status;
  // Already paused by the game when the application paused: the return must
  // not resume it.
  bool KeepVisitPaused = false;

  virtual ~VisitData() = default;

  virtual void RecoverLostEvent() = 0;
  virtual void SaveState() = 0;
  virtual void ResetSavedState() = 0;
  virtual void Reset();
  virtual void StartVisit();
  virtual void PauseVisit();
  virtual void ResumeVisit();
  virtual void EndVisit();
  virtual int64_t VisitTimeSeconds();
  virtual bool IsVisitPaused() const { return status.Paused; }
  virtual bool IsVisitStarted() const { return status.Started; }
  // Runs when a user's preferences have been loaded: a stay saved by a pause
  // that was never resumed is reported now.
  virtual void OnUserDataLoaded();

  // The device's real-time clock since launch (it runs in the background).
  static float Now();

 protected:
  void UpdateVisitTime();
  // Shared by the five records: the keys are the prefix and the name.
  static std::string SavedText(const std::string& key);
  static int32_t SavedInt(const std::string& key);
  void WriteCommon(const std::string& prefix);
  static void ClearSendFlag(const std::string& prefix);
  static bool SendFlagSet(const std::string& prefix);
  int32_t SavedDuration(const std::string& prefix) const;
};

class CareerData : public VisitData {
 public:
  static constexpr const char* kPrefix = "CareerAnalytics_";
  std::string Placement;
  std::string Endpoint;
  // The single-player match details that travel with the career record.
  struct BallFacts {
    std::string id;
    int32_t power = 0;
    int32_t accuracy = 0;
    int32_t curve = 0;
  };
  BallFacts EquippedBall;
  std::vector<std::map<int32_t, std::string>> EquippedEmotes;
  std::string SkinId;
  int32_t TrailId = 0;
  std::string MatchId;
  std::string CharacterGender;

  void RecoverLostEvent() override;
  void SaveState() override;
  void ResetSavedState() override;
  void SetEquippedEmotes();
};

class ClubData : public VisitData {
 public:
  static constexpr const char* kPrefix = "ClubAnalytics_";
  std::string Placement;
  std::string Section;
  std::string EndPoint;
  ::ReroraAnalytics::EventsData::ClubCustomizationInfo ClubCustomizationInfo;
  bool ClubInfoModified = false;
  bool DescriptionChanged = false;

  void RecoverLostEvent() override;
  void SaveState() override;
  void ResetSavedState() override;
  const std::string& CurrentDescription();
  void SetCurrentDescription(const std::string& description);

 private:
  std::string currentDescription;
};

class LeaderboardData : public VisitData {
 public:
  static constexpr const char* kPrefix = "LeaderboardAnalytics_";
  std::string Section;
  std::string Placement;
  std::string Endpoint;

  void RecoverLostEvent() override;
  void SaveState() override;
  void ResetSavedState() override;
};

class LuckyShotSessionData : public VisitData {
 public:
  static constexpr const char* kPrefix = "LuckyShotAnalytics_";
  bool PreStarted = false;
  std::vector<uint64_t> InAppPurchaseEventIds;

  void RecoverLostEvent() override;
  void SaveState() override;
  void ResetSavedState() override;
  void Reset() override;
  void EndVisit() override;
  void OnUserDataLoaded() override;
  void PreStartSession() { PreStarted = true; }
  bool IsVisitPreStarted() const { return PreStarted; }
  void FillInAppPurchasesEventIds(uint64_t eventId);
};

class TrickshotPageSessionData : public VisitData {
 public:
  static constexpr const char* kPrefix = "TrickshotAnalytics_";
  int32_t PlayedTrickshots = 0;
  std::vector<uint64_t> InAppPurchaseEventIds;

  void RecoverLostEvent() override;
  void SaveState() override;
  void ResetSavedState() override;
  void Reset() override;
  void AddInAppPurchasesEventIds(uint64_t eventId);
};

}  // namespace ReroraAnalytics::EventsData
