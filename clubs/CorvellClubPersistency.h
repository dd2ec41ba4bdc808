#pragma once
// The club preferences kept in the signed-in player's own store, read only
// once that store has loaded.

#include "clubs/ClubPersistency.h"
#include "engine/Event.h"

class CorvellClubPersistency : public RYClubs::ClubPersistency {
 public:
  using ClubPersistency::ClubPersistency;
  ~CorvellClubPersistency() override;

  void ReadInformation() override;
  std::vector<std::string> GetMessageIds() override;
  void SaveIntoPlayerPref(const std::string& key, int32_t value) override;
  void SaveIntoPlayerPref(const std::string& key, const std::string& value) override;
  int32_t ReadFromPlayerPref(const std::string& key, int32_t defaultValue) override;
  std::string ReadFromPlayerPref(const std::string& key, const std::string& defaultValue) override;
  void RemoveFromPlayerPref(const std::string& key) override;

  static bool StoreReady();

 private:
  bool waitingForStore_ = false;
  engine::EventToken storeToken_{};
};
