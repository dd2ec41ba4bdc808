#pragma once
// The welcome bonus. The server credits it and tells at each session how long
// until the next one; while a bonus is due, the client holds its amount back
// from the shown balance until the player collects it from the acquisition
// popup. The hold is made once per bonus: a reconnection keeps it as it is,
// a collected bonus is not held again before its cooldown, and the hold never
// takes more than the balance has.

#include <cstdint>
#include <optional>
#include <string>

#include "config/records/WelcomeBonusData.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace protocol {
class welcome_bonus;
}
class UIAcquisitionFeedbackPopup;

class WelcomeBonusManager {
 public:
  // The single manager; its state and listeners go when the engine is torn down.
  static WelcomeBonusManager& Instance();

  // One welcome bonus of the configuration.
  using WelcomeBonusData = ::WelcomeBonusData;

  // (amount to hold back, prize type "cash" or "coins"): raised when a hold is due.
  engine::Event<int32_t, const std::string&> OnWelcomeBonusReceived;

  bool EligibleForWelcomeBonus = false;
  bool WelcomeBonusEnabled = false;
  float remainingTime = 0;
  float timeWhenReceivedData = 0;
  int32_t prizeId = 0;
  std::optional<WelcomeBonusData> currentWelcomeBonusData;

  // The session's record; null when the session carried none.
  void Initialize(const protocol::welcome_bonus* welcomeBonus);
  const std::optional<WelcomeBonusData>& GetCurrentWelcomeBonusData();
  void ShowWelcomeBonus();
  void StartLocalTimer();
  float GetRemainingTime() const;
  bool StillValuableForLevel(int32_t level);

  // The amount held back and not yet given back; 0 when none.
  int32_t PendingAmount() const { return pending_ ? pending_->held : 0; }
  // The popup paid the held amount back (collect, back key or forced removal).
  void OnPendingReleased();

  void Reset();

 private:
  struct Pending {
    int32_t bonusId = 0;
    int32_t held = 0;
    bool cash = false;
  };
  // The popup still on screen that owes the held amount back.
  bool OwedByPopup() const;
  void Hold(const WelcomeBonusData& bonus);
  static float Now();

  std::optional<Pending> pending_;
  engine::Ref<UIAcquisitionFeedbackPopup> owingPopup_;
  // The bonus last given back, until its cooldown has run out.
  std::optional<int32_t> releasedBonusId_;
};
