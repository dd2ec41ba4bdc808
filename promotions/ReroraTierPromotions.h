#pragma once
// Tier promotions: offers the game starts itself when the player wins in a
// tier not yet served. A start request remembers the tier and the offer; the
// tier counts as served once the engine reports that offer active. Kept in
// the shared preference store, so it survives restarts.

#include <cstdint>
#include <map>
#include <string>

#include "core/Manager.h"
#include "engine/Event.h"

class ReroraTierPromotions : public Manager<ReroraTierPromotions> {
 public:
  static constexpr const char* pprefsKey_triggeredPromosByTierNum = "ppk_tierpromos_triggered";
  static constexpr const char* pprefsKey_lastRequestedTierPromo = "ppk_tierpromos_lastTier";
  static constexpr const char* pprefsKey_promoIdWaitingToBeActivated = "ppk_tierpromos_waiting";

  static ReroraTierPromotions* Instance() { return Get(); }

  void TriggerPromoForTier(const std::string& promoId, int32_t tierNumber);
  bool HasEverTriggeredPromoForTier(int32_t tierNumber) const;
  void OnPromoActivated(const std::string& promoId);
  void OnPomActivation();
  // Another user signed in: the tiers are that user's to earn again.
  void OnPromoSystemReset() { ClearData(); }
  std::map<int32_t, bool> GetTriggeredPromosByTierNumber() const { return triggeredPromosByTierNumber; }
  std::string GetPossiblePendingPromoIdFromOldLookup() const { return OldLookup(lastRequestedTierPromotion); }
  // The promotion the old game started for a tier.
  static std::string OldLookup(int32_t tierNumber);

  int32_t LastRequestedTierPromotion() const { return lastRequestedTierPromotion; }
  bool IsLoaded() const { return loaded_; }

  void LoadData();
  // The stored served tiers: an object of booleans named by tiers from 0 up; bad entries are skipped.
  static std::map<int32_t, bool> ParseTriggeredPromosByTierNumber(const std::string& text);
  void ClearData();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SaveTriggered();

  std::map<int32_t, bool> triggeredPromosByTierNumber;
  int32_t lastRequestedTierPromotion = -1;
  std::string promoIdWaitingToBeActivated;
  bool loaded_ = false;
  engine::EventToken waitToken_{};
};
