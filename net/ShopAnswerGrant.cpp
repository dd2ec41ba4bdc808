/*
 * Builds one Payout from a shop answer and its updates, labels it with the key that identifies the
 * answer, and passes it to GrantApplier, which refuses a key it remembers. Currency updates go in
 * as the server's totals. Product updates become deltas for a card deal, are left out for a pack,
 * and otherwise set a count. A successful purchase may then add one line for the catalogue
 * product.
 */
#include "net/ShopAnswerGrant.h"

#include <set>
#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "net/RequestLedger.h"
#include "persistence/GrantAnswers.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"

namespace net {

namespace {

using protocol::user_info_update;
using Target = GrantLine::Target;

Payout ShopAnswerPayout(const protocol::purchase_product_result& answer, const std::vector<user_info_update>& updates,
                        bool cardDeal) {
  Payout payout;
  payout.kind = "shop";
  payout.source = answer.purchase_id();
  payout.key = ShopAnswerKey("shop", answer);
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(answer.purchase_id()) : nullptr;
  // A pack's contents are paid by the pack path.
  const bool pack = config != nullptr && config->IsPackPurchase(answer.purchase_id());
  std::set<int32_t> counted;  // products whose count the server sent
  for (const user_info_update& u : updates) {
    if (u.type() != user_info_update::Product) {
      payout.AddUpdate(u);
      continue;
    }
    if (cardDeal) {
      payout.lines.push_back(GrantLine::Delta(Target::Product, u.delta_amount(), u.product_id()));
      continue;
    }
    if (pack) continue;
    // The server's count of the bought product; an update naming no product
    // is the catalogue product's.
    const int32_t id = u.has_product_id() && u.product_id() > 0 ? u.product_id() : product ? product->productId : 0;
    if (id <= 0) continue;
    // A currency sold as a product moves a balance, not a count, so FromUpdate turns the id the
    // update names into a coins or cash total.
    if (PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id)) {
      payout.AddUpdate(u);
      continue;
    }
    payout.lines.push_back(GrantLine::Total(Target::Product, u.final_amount(), id));
    counted.insert(id);
  }
  if (cardDeal || pack || !product || answer.result() != protocol::purchase_product_result::Success) return payout;
  // What the catalogue product holds, when the answer does not count it itself.
  const std::string& type = product->productType;
  // A bag the server has counted gets no extra line: a total of 3 followed by a delta of 1 would
  // leave 4.
  if (type == "type_bag" && counted.count(product->productId) == 0) {
    payout.lines.push_back(GrantLine::Delta(Target::Bag, 1, product->productId));
  } else if (type == "type_daily_spin" && counted.count(99990) == 0 && counted.count(product->productId) == 0) {
    // A count under 99990, the id ApplyLines uses for spins, or under the catalogue id rules this
    // delta out.
    payout.lines.push_back(GrantLine::Delta(Target::DailySpin, product->amount));
  } else if (type == "type_golden_shot" && counted.count(99991) == 0 && counted.count(product->productId) == 0) {
    payout.lines.push_back(GrantLine::Delta(Target::LuckyShot, product->amount));
  }
  return payout;
}

}  // namespace

std::string ShopAnswerKey(std::string_view kind, const protocol::purchase_product_result& answer) {
  if (answer.has_virtual_purchase_event_id())
    return GrantApplier::Key(kind, std::to_string(answer.virtual_purchase_event_id()));
  return RequestLedger::KeyOfAnswer(kind);
}

bool PayShopAnswer(const protocol::purchase_product_result& answer, const std::vector<user_info_update>& updates,
                   bool cardDeal) {
  const Payout payout = ShopAnswerPayout(answer, updates, cardDeal);
  GrantApplier& applier = GrantApplier::Instance();
  // Without lines Apply is not called and the key is not stored; the result only tells whether
  // that key was paid earlier.
  if (payout.lines.empty()) return !applier.WasApplied(payout.key);
  // NoPlayer also gives true: nothing was paid, but the answer is no copy and its key stays free.
  return applier.Apply(payout) != GrantApplier::Outcome::AlreadyApplied;
}

}  // namespace net
