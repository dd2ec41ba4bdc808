#include "protocol/purchases.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(PurchasesTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"purchase_product",
         R"pb(purchase_id: "p1" quantity: 1 use_cash_conversion: false multiplier_codes: "x2" )pb"
         R"pb(is_deal: true)pb",
         "0a 02 70 31 10 01 18 00 22 02 78 32 28 01"},
        {"purchase_product_result",
         R"pb(purchase_id: "p1" result: TransientError product_updates { type: Cash delta_amount: -20 )pb"
         R"pb(final_amount: 340 } virtual_purchase_event_id: 9000000000)pb",
         "0a 02 70 31 10 04 1a 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02"
         " 20 80 b4 c4 c3 21"},
        {"purchase_other",
         R"pb(id: "7001" quantity: 1 additional_data: "5003")pb",
         "0a 04 37 30 30 31 10 01 1a 04 35 30 30 33"},
        {"purchase_other_result",
         R"pb(purchase_id: "7001" result: Error)pb",
         "0a 04 37 30 30 31 10 05"},
        {"validate_transaction",
         R"pb(payment_platform: Google transaction_id: 18446744073709551615 receipt: "{}" )pb"
         R"pb(signature: "sig" token: "tok" user_id: "u1" multiplier_codes: "m" products_list: 8001 )pb"
         R"pb(products_list: 8002 local_price: "4.99" local_currency: "EUR" extra_data: "payload")pb",
         "08 02 10 ff ff ff ff ff ff ff ff ff 01 1a 02 7b 7d 22 03 73 69 67 2a 03 74 6f 6b"
         " 32 02 75 31 3a 01 6d 40 c1 3e 40 c2 3e 4a 04 34 2e 39 39 52 03 45 55 52"
         " 5a 07 70 61 79 6c 6f 61 64"},
        {"validate_transaction_result",
         R"pb(transaction_id: 42 result: Duplicated product_updates { type: Product delta_amount: 1 )pb"
         R"pb(final_amount: 3 product_id: 9001 } purchase_id: "" in_app_purchase_event_id: 7)pb",
         "08 2a 10 04 1a 09 08 04 10 01 18 03 20 a9 46 22 00 28 07"},
        {"shop_cards",
         R"pb(cards { id: 9001 quantity: 1 remaining: 2 max_buyable: 3 } seconds_remaining: 3600)pb",
         "0a 09 08 a9 46 10 01 28 02 30 03 10 90 1c"},
        {"shop_card",
         R"pb(id: 9001 quantity: 2 prizes: 100 prizes: 200 prizes: 300 currencies: "coins" )pb"
         R"pb(currencies: "coins" currencies: "cash" remaining: 1 max_buyable: 3)pb",
         "08 a9 46 10 02 18 64 18 c8 01 18 ac 02"
         " 22 05 63 6f 69 6e 73 22 05 63 6f 69 6e 73 22 04 63 61 73 68 28 01 30 03"},
        {"shop_deal_status",
         R"pb(cards { box_type: Big id: "deal_big" } seconds_remaining: 86400 )pb"
         R"pb(creation_timestamp: 1798000000 pattern_chunk: "abc")pb",
         "0a 0c 08 03 12 08 64 65 61 6c 5f 62 69 67 10 80 a3 05 18 80 9b ad d9 06"
         " 22 03 61 62 63"},
        {"shop_deal_card",
         R"pb(box_type: Small id: "deal_daily" items: 9001 items: 8000 quantities: 1 quantities: 500 )pb"
         R"pb(costs: 0 costs: 50 currencies: "cash" remaining: 1 max_buyable: 2)pb",
         "08 02 12 0a 64 65 61 6c 5f 64 61 69 6c 79 18 a9 46 18 c0 3e 20 01 20 f4 03"
         " 28 00 28 32 32 04 63 61 73 68 38 01 40 02"},
        {"shop_deal_request",
         R"pb(id: "deal_iap")pb",
         "0a 08 64 65 61 6c 5f 69 61 70"},
        {"shop_deal_response",
         R"pb(id: "deal_iap" transaction_id: "tx-9")pb",
         "0a 08 64 65 61 6c 5f 69 61 70 12 04 74 78 2d 39"},
        {"piggy_status_response",
         R"pb(piggy_bank { id: "3" current_progression: 10 goal: 100 cost: 499 currency: "cash" )pb"
         R"pb(rewards { product_id: 8000 amount: 5000 } product_id: "piggy_3" })pb",
         "0a 21 0a 01 33 10 0a 18 64 20 f3 03 2a 04 63 61 73 68 32 06 08 c0 3e 10 88 27 3a 07 70 69 67 67 79 5f 33"},
        {"piggy",
         R"pb(id: "12" current_progression: 150 goal: 150 cost: 0 currency: "coins" rewards { )pb"
         R"pb(product_id: 8001 amount: 20 } rewards { product_id: 9002 amount: 1 } )pb"
         R"pb(product_id: "piggy_12")pb",
         "0a 02 31 32 10 96 01 18 96 01 20 00 2a 05 63 6f 69 6e 73"
         " 32 05 08 c1 3e 10 14 32 05 08 aa 46 10 01 3a 08 70 69 67 67 79 5f 31 32"},
        {"piggy_reward",
         R"pb(product_id: 8001 amount: 300)pb",
         "08 c1 3e 10 ac 02"},
        {"claim_piggy_response",
         R"pb(status: Failure prizes { type: Cash delta_amount: -20 final_amount: 340 } )pb"
         R"pb(next_piggy_bank { id: "13" } items_won { items_id: 5001 quantity: 2 })pb",
         "08 02 12 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 1a 04 0a 02 31 33"
         " 22 05 08 89 27 10 02"},
        {"update_piggy_status",
         R"pb(current_progression: 175)pb",
         "08 af 01"},
        {"piggy_points",
         R"pb(product_id: 9001 points: 25)pb",
         "08 a9 46 10 19"},
        {"cross_promo_updates",
         R"pb(tokens { id: "o1" token: "t1" } tokens { id: "o2" token: "t2" })pb",
         "0a 08 0a 02 6f 31 12 02 74 31 0a 08 0a 02 6f 32 12 02 74 32"},
        {"cross_promo_token",
         R"pb(id: "o1" token: "abc")pb",
         "0a 02 6f 31 12 03 61 62 63"},
        {"cross_promo_rewards",
         R"pb(rewards { id: "o1" })pb",
         "0a 04 0a 02 6f 31"},
        {"cross_promo_reward",
         R"pb(id: "o1" transaction_response { transaction_id: 1 result: Success purchase_id: "p" })pb",
         "0a 02 6f 31 12 07 08 01 10 01 22 01 70"},
    };
    ExpectWireSamples(samples);
}

TEST(PurchasesTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"claim_piggy_response", "status", "Success", 1},
        {"purchase_other_result", "result", "Success", 1},
        {"purchase_product_result", "result", "Success", 1},
        {"shop_deal_card", "box_type", "None", 1},
        {"validate_transaction", "payment_platform", "Apple", 1},
        {"validate_transaction_result", "result", "Success", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
