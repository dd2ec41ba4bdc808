#pragma once
// The one pay-out of a coin or cash shop answer: its balances, its products
// and what the bought catalogue product holds (a bag, spins, golden shots),
// under the server's key for the answer, so a late answer pays and a repeat
// does not.

#include <string>
#include <string_view>
#include <vector>

namespace protocol {
class purchase_product_result;
class user_info_update;
}  // namespace protocol

namespace net {

// "<kind>:<the server's purchase event id>"; without that id, the request it
// answers (two purchases of one product may be answered byte for byte alike).
std::string ShopAnswerKey(std::string_view kind, const protocol::purchase_product_result& answer);

// Builds and applies it. A refused purchase's answer carries only the
// balances as they stand; the catalogue product is paid on a success only.
// False for a copy of an answer paid before: the purchase is not counted again.
bool PayShopAnswer(const protocol::purchase_product_result& answer,
                   const std::vector<protocol::user_info_update>& updates, bool cardDeal);

}  // namespace net
