#pragma once
// How many separate times each promotion was activated, so rules can ask
// whether one ever ran. An activation lasts until the offer is deactivated:
// its visuals becoming ready again in that time count nothing. Kept in the
// device's key-value store; a user change keeps it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ActivatedPromosRecords {
 public:
  static constexpr const char* pprefsKey_activatedPromos = "ppk_activated_promos";
  static constexpr const char* pprefsKey_promosWaitingForDeactivation = "ppk_promos_waiting_for_deactivation";
  static constexpr const char* pprefsKey_hasFixedOldPromos = "ppk_fixed_oldpromos";

  // At each session state; carries the old tier data over once per device.
  void Load();
  void OnPromoActivation(const std::string& promoId);
  void OnPromoDeactivation(const std::string& promoId);
  bool HasEverTriggeredPromo(const std::string& promoId) const;
  void Save() const;
  void ClearData();

  // The stored forms; what does not read is left out.
  static std::map<std::string, int32_t> ParseActivations(const std::string& text);
  static std::vector<std::string> ParseWaitingForDeactivation(const std::string& text);

  const std::map<std::string, int32_t>& NumPromoActivationsByPromoId() const { return numPromoActivationsByPromoId; }

 private:
  void FixOldPromos();

  std::map<std::string, int32_t> numPromoActivationsByPromoId;
  std::vector<std::string> promosWaitingForDeactivation;
};
