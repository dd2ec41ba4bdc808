#pragma once
// A loopback game server's player-of-the-match promotion, read from the
// packaged configuration: the products its final prize needs (a player who
// bought them all while it ran holds each at its count) and the rows of its
// reward picker. The picker's prize request (142, the picked product ids in
// pick order) is answered as a bag of the picked products' cards: a ball's
// cards by its row's card count, another product by its row's product count.
// A pick the rows do not offer, or a request of another promotion, is answered
// with an empty bag.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/bags.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"

namespace freekick::testing {

class PomPrizeAnswers {
 public:
  struct Count {
    int32_t productId = 0;
    int32_t quantity = 0;
    bool operator==(const Count&) const = default;
  };

  // The configuration's first promotion with products, or `promoId`'s.
  explicit PomPrizeAnswers(const std::string& configurationFile, const std::string& promoId = {}) {
    std::ifstream in(configurationFile);
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) return;
    if (root.contains("gameConfig")) root = root["gameConfig"];
    const auto value = [](const nlohmann::json& row, const char* name) -> nlohmann::json {
      if (!row.contains(name)) return {};
      const nlohmann::json& field = row[name];
      return field.is_object() && field.contains("_value") ? field["_value"] : field;
    };
    for (const nlohmann::json& row : root.value("pomProductsList", nlohmann::json::array())) {
      const std::string promo = value(row, "promoId").is_string() ? value(row, "promoId").get<std::string>() : "";
      if (promo.empty() || (!promoId.empty() && promo != promoId) || (!promoId_.empty() && promo != promoId_)) continue;
      promoId_ = promo;
      needed_.push_back({value(row, "productId").get<int32_t>(), value(row, "productNeededQuantity").get<int32_t>()});
    }
    for (const nlohmann::json& row : root.value("ballsList", nlohmann::json::array()))
      ballCards_[value(row, "id").get<int32_t>()] = value(row, "quantityId").get<int32_t>();
    for (const nlohmann::json& row : root.value("pomPickerRewards", nlohmann::json::array())) {
      if (!value(row, "promoId").is_string() || value(row, "promoId").get<std::string>() != promoId_) continue;
      const bool ball = value(row, "productType") == "ball";
      const int32_t quantity = value(row, ball ? "cardQuantity" : "productQuantity").get<int32_t>();
      std::stringstream list(value(row, "productList").get<std::string>());
      for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) offered_[std::stoi(id)] = quantity;
    }
  }

  const std::string& PromoId() const { return promoId_; }
  // What the final prize needs, each at the count it needs: what a player who bought it all holds.
  const std::vector<Count>& Needed() const { return needed_; }

  // Answers the promotion's prize request: the picked products' cards, each
  // count on top of `held(product)` (what the player holds now). `totals` gets
  // the counts they leave. False for another request.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies,
              const std::function<int32_t(int32_t)>& held, std::vector<Count>& totals) const {
    if (request.type() != protocol::req::PomPrizeRequest) return false;
    protocol::req reply;
    reply.set_type(protocol::req::BagResponse);
    protocol::bag_response* bag = reply.mutable_bag_response_data();
    if (request.pom_id() == promoId_) {
      std::map<int32_t, int32_t> after;
      for (int32_t picked : request.pom_products_list()) {
        const auto offered = offered_.find(picked);
        if (offered == offered_.end()) continue;
        const auto cards = ballCards_.find(picked);
        const int32_t product = cards != ballCards_.end() ? cards->second : picked;
        protocol::item_won* won = bag->add_items_won();
        won->set_items_id(product);
        won->set_quantity(offered->second);
        const auto [at, added] = after.try_emplace(product, held(product));
        at->second += offered->second;
      }
      for (const auto& [product, quantity] : after) totals.push_back({product, quantity});
    }
    replies.push_back(std::move(reply));
    return true;
  }

  // A ball whose cards a prize paid is listed in the session even when not
  // held (at level 0), so that the cards are read back with it.
  void IntoSession(protocol::session_state& session, const std::vector<int32_t>& paidCards) const {
    for (const auto& [ball, cards] : ballCards_) {
      if (std::find(paidCards.begin(), paidCards.end(), cards) == paidCards.end()) continue;
      bool listed = false;
      for (const protocol::product_info& p : session.products()) listed = listed || p.id() == ball;
      if (listed) continue;
      protocol::product_info* product = session.add_products();
      product->set_id(ball);
      product->set_quantity(0);
    }
  }

 private:
  std::string promoId_;
  std::vector<Count> needed_;
  std::map<int32_t, int32_t> offered_;    // product id -> count paid when picked
  std::map<int32_t, int32_t> ballCards_;  // ball id -> its cards' product id
};

}  // namespace freekick::testing
