#pragma once
// The game server judges every real-money purchase: the validator sends the
// store's receipt as a validate_transaction and turns the server's answer
// into the flow's verdict, with the granted product updates. A verdict the
// server could not give yet (a transient error) is marked so the flow leaves
// the purchase unconsumed. Receipts, signatures and tokens are never logged.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "economy/purchase_flow/PurchaseFlowContracts.h"
#include "engine/Behaviour.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class GameObject;
}

namespace Vel_InApps::Validation::Implementations {

class ReroraServerInappValidator : public engine::MonoBehaviour,
                                   public InAppsFlowWrapper::Validation::ValidatorImplementation {
 public:
  static constexpr const char* kProductUpdates = "validation_product_updates";
  // Set on a "Duplicated" verdict: the server paid this purchase before; its
  // updates hold the totals as they stand, and nothing more is owed.
  static constexpr const char* kAlreadyPaid = "validation_already_paid";

  struct Hooks {
    FK_HOOKS_OF("ReroraServerInappValidator::Hooks", Quillon::Core::Area::kShop);
    // The purchase's analytics event id, for every answer: catalogue id, event id (0 when none), grants.
    FK_HOOK(inAppPurchaseEventId, void(const std::string& productId, uint64_t eventId, const std::vector<protocol::user_info_update>& productUpdates));
  };
  static Hooks& hooks();

  void SetValidatorListener(InAppsFlowWrapper::Validation::ValidatorListener* listener) override { listener_ = listener; }
  void ValidatePurchase(const std::string& productId, const std::string& payload,
                        Quillon::Core::GenericParameters parameters) override;
  void OnServerInappValidationResult(const protocol::validate_transaction_result* data);

  size_t ValidatingCount() const { return validatingTransactions_.size(); }
  // Two 31-bit draws of the system's random source: high and low halves.
  static uint64_t NewTransactionId();

 private:
  // The receipt, signature and payload as the store gave them; the local price only with its currency.
  static protocol::validate_transaction BuildValidateTransactionMessage(uint64_t transactionId, const std::string& payload,
                                                                        const Quillon::Core::GenericParameters& parameters);

  InAppsFlowWrapper::Validation::ValidatorListener* listener_ = nullptr;
  std::map<uint64_t, std::string> validatingTransactions_;
};

}  // namespace Vel_InApps::Validation::Implementations

namespace Vel_InApps::Store::Factories {

class ZeviveDoVariValidatorFactory {
 public:
  static InAppsFlowWrapper::Validation::ValidatorImplementation* CreateValidator(engine::GameObject* host);
};

}  // namespace Vel_InApps::Store::Factories
