// Buying through the game server: catalogue products, other items (skill and
// ball upgrades) and store receipts. The server answers by kind only; an
// answer is matched by its purchase id.

#include <charconv>

#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ShopAnswerGrant.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::purchase_product_result;
using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;

std::optional<int32_t> ServerConnection::ReadDecimal(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void ServerConnection::PurchaseProduct(const std::string& productId, int32_t quantity, bool isDeal) {
  req r;
  r.set_type(req::PurchaseProductRequest);
  protocol::purchase_product* p = r.mutable_purchase_product_request_data();
  p->set_purchase_id(productId);
  p->set_use_cash_conversion(false);
  p->set_quantity(quantity);
  p->set_is_deal(isDeal);
  SendRequest(r, false, true);
}

void ServerConnection::PurchaseOtherProduct(const std::string& productId, const std::string& data) {
  req r;
  r.set_type(req::PurchaseOtherRequest);
  protocol::purchase_other* p = r.mutable_purchase_other_request_data();
  p->set_id(productId);
  p->set_quantity(1);
  if (!data.empty()) p->add_additional_data(data);
  SendRequest(r, false, true);
}

void ServerConnection::SendEventValidateTransaction(const protocol::validate_transaction* transaction) {
  if (transaction == nullptr) return;
  req r;
  r.set_type(req::ValidateTransactionRequest);
  *r.mutable_validate_transaction_request_data() = *transaction;
  SendRequest(r, false, true);
}

void ServerConnection::PurchaseProductResponse(const purchase_product_result& answer) {
  const bool success = answer.result() == purchase_product_result::Success;
  const net::ProductUpdates updates(answer.product_updates().begin(), answer.product_updates().end());
  const std::string& id = answer.purchase_id();
  if (success) AnswerPaidPurchaseOf(id);
  if (F::isDailyDeal && F::isDailyDeal(id)) {
    if (success && F::dealPurchaseAnalytics) F::dealPurchaseAnalytics(updates);
    if (F::dailyDealResult) F::dailyDealResult(id, success, updates, net::ShopAnswerKey("deal", answer));
  } else {
    if (F::isShopCardDeal && F::isShopCardDeal(answer)) {
      // Cards of a deal arrive as a count to add; a copy of the answer adds
      // no cards and climbs no step of the deal's price ladder.
      if (net::PayShopAnswer(answer, updates, true)) {
        for (const user_info_update& u : updates)
          if (u.type() == user_info_update::Product && F::ballCardsCollected) F::ballCardsCollected(u.product_id());
        if (F::shopCardDealBought) F::shopCardDealBought(answer);
      } else {
        engine::Debug::LogWarning("[ServerConnection] the same ball card deal answer came again; counted once");
      }
    } else {
      net::PayShopAnswer(answer, updates, false);
    }
    if (F::purchaseProductResponse) F::purchaseProductResponse(answer, updates);
  }
  if (success && F::virtualPurchaseAnalytics) F::virtualPurchaseAnalytics(answer.virtual_purchase_event_id(), updates);
  // The game controller books a refused shop purchase (with its unanswered
  // ones): booked here as well, one refusal settled two waiting actions.
  const bool deal = F::isDailyDeal && F::isDailyDeal(id);
  if ((success || deal) && F::promoPurchaseComplete) F::promoPurchaseComplete(id, success);
}

void ServerConnection::PurchaseOtherResponse(const protocol::purchase_other_result& answer) {
  const std::optional<int32_t> id = ReadDecimal(answer.purchase_id());
  if (!id) {
    engine::Debug::LogError("[ServerConnection] an upgrade answer whose purchase id \"" + answer.purchase_id() +
                            "\" is no number; dropped");
    return;
  }
  if (PlayerData::ProductIsSkill(*id)) {
    if (F::upgradeSkillResult) F::upgradeSkillResult(answer);
  } else if (PlayerData::ProductIsBall(*id)) {
    if (F::upgradeBallResult) F::upgradeBallResult(answer);
  }
}

void ServerConnection::ReceiveValidateTransactionResult(const protocol::validate_transaction_result& answer) {
  if (F::validationResult) F::validationResult(answer);
}

void ServerConnection::PurchaseProductResponseEnterprise(const purchase_product_result& answer,
                                                         const std::vector<user_info_update>& updates) {
  // Counted once: a copy of the answer is no second purchase.
  if (net::PayShopAnswer(answer, updates, false) && F::shopCardDealBought) F::shopCardDealBought(answer);
  if (F::purchaseProductResponse) F::purchaseProductResponse(answer, updates);
}
