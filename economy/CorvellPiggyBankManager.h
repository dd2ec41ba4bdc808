#pragma once
// The piggy bank. So far only its product id and the purchase answer; the
// bank itself comes with the daily-deals area.

#include <cstdint>

#include "core/Manager.h"
#include "protocol/purchases.pb.h"

class CorvellPiggyBankManager : public Manager<CorvellPiggyBankManager> {
 public:
  static CorvellPiggyBankManager* Instance() { return Get(); }

  // The piggy bank's product id; -1 (none) until configured.
  static inline int32_t PIGGY_BANK_ID = -1;

  // Whether the piggy-bank start-up popup may show; not before the bank exists.
  virtual bool CanPiggyBankPopupBeShown() const { return false; }
  virtual void OnSoftPurchaseResponse(const protocol::purchase_product_result& data);
};
