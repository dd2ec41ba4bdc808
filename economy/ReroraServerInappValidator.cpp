/*
 * Sends a store purchase to the game server as a validate_transaction and turns the answer into a
 * verdict for the listener. ValidatePurchase files the full product id under a random transaction
 * id before sending; OnServerInappValidationResult uses that entry to name an answer that carries
 * no purchase id, then erases it. An answer goes to the analytics hook first, on Success to the
 * connection as well, and to the listener last.
 */
#include "economy/ReroraServerInappValidator.h"

#include <random>

#include <fmt/format.h>

#include "economy/InAppManager.h"
#include "economy/purchase_flow/AndroidZoStore.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "protocol/purchases.pb.h"

ENGINE_REGISTER_TYPE(Vel_InApps::Validation::Implementations::ReroraServerInappValidator, engine::Component);

namespace Vel_InApps::Validation::Implementations {

using InAppsFlowWrapper::InAppManager;
using InAppsFlowWrapper::Store::Implementations::AndroidZoStore;
using InAppsFlowWrapper::Utils::PurchaseValidationResult;

// The first call also registers the reset handler, once. Hooks set by anyone are dropped at an
// engine reset and have to be set again.
ReroraServerInappValidator::Hooks& ReroraServerInappValidator::hooks() {
  static Hooks h;
  static const bool registered = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)registered;
  return h;
}

uint64_t ReroraServerInappValidator::NewTransactionId() {
  // Not the shared seeded generator: ids drawn that way repeat from run to run.
  static std::random_device device;
  // Both bounds are inclusive, so each draw fills 31 bits and leaves the top bit of its half
  // clear. The halves are held in 64 bits because shifting a 32-bit value by 32 would be
  // undefined; high 1 and low 2 give 4294967298.
  std::uniform_int_distribution<uint32_t> draw(0, 0x7FFFFFFFu);
  const uint64_t high = draw(device);
  const uint64_t low = draw(device);
  return (high << 32) | low;
}

void ReroraServerInappValidator::ValidatePurchase(const std::string& productId, const std::string& payload,
                                                  Quillon::Core::GenericParameters parameters) {
  ServerConnection* connection = ServerConnection::Instance();
  // Returns before anything is recorded, since no answer would come to erase the entry. The
  // listener hears nothing from here.
  if (connection == nullptr || !connection->IsConnected()) {
    engine::Debug::LogWarning("[ReroraServerInappValidator] not connected; " + productId + " waits for its time-out");
    return;
  }
  // The id without its header serves the price lookups and the log; the full id is what gets
  // recorded and later handed to the listener.
  const std::string catalogueId = InAppManager::RemoveProductIdHeader(productId);
  const InAppManager* manager = InAppManager::instance();
  parameters.AddParameter("currencyCode", manager != nullptr ? manager->GetCurrencyCode(catalogueId) : std::string());
  // -1.0 stands for an unknown price; BuildValidateTransactionMessage leaves out negative prices.
  parameters.AddParameter("localizedPrice", manager != nullptr ? manager->GetLocalizedNumericPrice(catalogueId) : -1.0);
  parameters.AddParameter("payload", payload);

  const uint64_t transactionId = NewTransactionId();
  protocol::validate_transaction message = BuildValidateTransactionMessage(transactionId, payload, parameters);
  // Recorded before the send, so that the answer finds its entry however soon it comes.
  validatingTransactions_[transactionId] = productId;
  engine::Debug::Log("[ReroraServerInappValidator] validating " + catalogueId);
  connection->SendEventValidateTransaction(&message);
}

protocol::validate_transaction ReroraServerInappValidator::BuildValidateTransactionMessage(
    uint64_t transactionId, const std::string& payload, const Quillon::Core::GenericParameters& parameters) {
  protocol::validate_transaction message;
  message.set_payment_platform(protocol::validate_transaction::Google);
  message.set_transaction_id(transactionId);
  const auto receipt = parameters.TryGetParamterValue<std::string>(AndroidZoStore::kPurchaseData, std::string());
  const auto signature = parameters.TryGetParamterValue<std::string>(AndroidZoStore::kPurchaseSignature, std::string());
  // Empty values stay unset, so the server sees an absent field rather than an empty one.
  if (!receipt.empty()) message.set_receipt(receipt);
  if (!signature.empty()) message.set_signature(signature);
  const auto currency = parameters.TryGetParamterValue<std::string>("currencyCode", std::string());
  const double price = parameters.TryGetParamterValue<double>("localizedPrice", -1.0);
  // Currency and price go together or not at all. A price of 0 counts as known and is sent as
  // "0.000000"; 1.99 becomes "1.990000".
  if (!currency.empty() && price >= 0) {
    message.set_local_currency(currency);
    message.set_local_price(fmt::format("{:.6f}", price));
  }
  if (!payload.empty()) message.add_extra_data(payload);
  return message;
}

void ReroraServerInappValidator::OnServerInappValidationResult(const protocol::validate_transaction_result* data) {
  if (data == nullptr) return;
  std::string fullId = data->purchase_id();
  auto recorded = validatingTransactions_.find(data->transaction_id());
  // The answer's own id wins over the recorded one. The name is copied before the erase below,
  // which would destroy it; if neither source has one, the verdict goes out with an empty id.
  if (fullId.empty() && recorded != validatingTransactions_.end()) fullId = recorded->second;
  if (recorded != validatingTransactions_.end()) validatingTransactions_.erase(recorded);

  const std::vector<protocol::user_info_update> updates(data->product_updates().begin(), data->product_updates().end());
  // Runs for failed validations too, before the listener hears the verdict.
  if (hooks().inAppPurchaseEventId) {
    hooks().inAppPurchaseEventId(InAppManager::RemoveProductIdHeader(fullId), data->in_app_purchase_event_id(), updates);
  }
  using R = protocol::validate_transaction_result;
  // Duplicated passes as success, and kAlreadyPaid lets the listener tell it from a first payment.
  // Only a plain Success is announced to the connection.
  const bool success = data->result() == R::Success || data->result() == R::Duplicated;
  // What the server sends after this purchase unasked (a piggy bank's opening) is named by this answer.
  if (data->result() == R::Success)
    if (ServerConnection* connection = ServerConnection::Instance())
      connection->AnswerPaidPurchaseOf(InAppManager::RemoveProductIdHeader(fullId));
  PurchaseValidationResult result(fullId, success);
  if (success && data->product_updates_size() > 0) result.ExtraParams().AddParameter(kProductUpdates, updates);
  if (data->result() == R::Duplicated) result.ExtraParams().AddParameter(kAlreadyPaid, true);
  // Still a failure, but marked: a refusal such as InvalidReceipt carries no mark, so the flow can
  // tell "not yet" from "no".
  if (data->result() == R::TransientError) {
    result.ExtraParams().AddParameter(InAppsFlowWrapper::Utils::kValidationRetryLater, true);
  }
  engine::Debug::Log(fmt::format("[ReroraServerInappValidator] {}: {}", InAppManager::RemoveProductIdHeader(fullId),
                                 R::result_enum_Name(data->result())));
  if (listener_ != nullptr) listener_->Listener_OnValidationResult(result);
}

}  // namespace Vel_InApps::Validation::Implementations

namespace Vel_InApps::Store::Factories {

InAppsFlowWrapper::Validation::ValidatorImplementation* ZeviveDoVariValidatorFactory::CreateValidator(
    engine::GameObject* host) {
  // Validation here resolves to Vel_InApps::Validation, the enclosing namespace's own, unlike the
  // InAppsFlowWrapper::Validation of the return type. A null host gives a null validator.
  return host != nullptr ? host->AddComponent<Validation::Implementations::ReroraServerInappValidator>() : nullptr;
}

}  // namespace Vel_InApps::Store::Factories
