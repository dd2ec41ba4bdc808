#pragma once
// The loopback servers' answers to bag openings: a plain bag (96) and a
// ready timed bag of a slot (131) give as many cards as the packaged bag
// sheets say, and starting a slot's unlock (129) makes it ready at once or,
// once set, after a countdown of a few seconds.
// The cards are coins first, then cash, then more coins, so the client
// needs no catalogue to show them. A plain bag's answer lists the bags the
// server counts the player holding after it (`HoldBags`), one fewer of the
// opened category's bag when one was held, as the client's counts follow it. Slots the answers hand out are kept per
// answerer, so an opened slot is empty afterwards.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class BagAnswers {
 public:
  static constexpr int32_t kCoinsId = 8000;
  static constexpr int32_t kCashId = 8001;
  static constexpr int32_t kFirstCoins = 150;

  // Reads "bagsList" and "timedBagsList" of the packaged configuration file.
  explicit BagAnswers(const std::string& configurationFile) {
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("gameConfig")) return;
    auto number = [](const nlohmann::json& row, const char* key) -> int32_t {
      if (!row.contains(key)) return 0;
      const nlohmann::json& v = row[key].is_object() && row[key].contains("_value") ? row[key]["_value"] : row[key];
      return v.is_number() ? v.get<int32_t>() : 0;
    };
    auto text = [](const nlohmann::json& row, const char* key) -> std::string {
      if (!row.contains(key)) return {};
      const nlohmann::json& v = row[key].is_object() && row[key].contains("_value") ? row[key]["_value"] : row[key];
      return v.is_string() ? v.get<std::string>() : std::string();
    };
    const nlohmann::json& config = root["gameConfig"];
    if (config.contains("bagsList"))
      for (const nlohmann::json& row : config["bagsList"]) {
        plainItems_[text(row, "itemsType")] = number(row, "itemsNumber");
        plainBags_[text(row, "itemsType")] = number(row, "id");
      }
    if (config.contains("timedBagsList"))
      for (const nlohmann::json& row : config["timedBagsList"]) timedItems_[number(row, "id")] = number(row, "itemsNumber");
  }

  // The bag a match's reward put in a slot (1 to 4), as the server records it.
  void RecordSlot(int32_t slot, uint32_t bagId) {
    std::lock_guard lock(mutex_);
    slots_[slot] = bagId;
  }

  // The count of a bag the server holds for the player; 0 forgets it.
  void HoldBags(int32_t bagId, int32_t count) {
    std::lock_guard lock(mutex_);
    if (count > 0)
      heldBags_[bagId] = count;
    else
      heldBags_.erase(bagId);
  }
  int32_t HeldBags(int32_t bagId) const {
    std::lock_guard lock(mutex_);
    const auto it = heldBags_.find(bagId);
    return it != heldBags_.end() ? it->second : 0;
  }

  // The server's wallet as the cards it handed out left it.
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // Seconds the answer to an unlock counts down; 0 makes the bag ready at once.
  void SetUnlockSeconds(uint32_t seconds) { unlockSeconds_ = seconds; }
  // An opened slot bag offers a rewarded-video card from now on.
  void SetVideoCardAvailable(bool available) { videoCard_ = available; }

  // Number of cards a plain bag of the category name ("common", "premium", "vip") holds; 0 when none.
  int32_t PlainItems(const std::string& category) const {
    const auto it = plainItems_.find(category);
    return it != plainItems_.end() ? it->second : 0;
  }
  int32_t TimedItems(int32_t bagId) const {
    const auto it = timedItems_.find(bagId);
    return it != timedItems_.end() ? it->second : 0;
  }

  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    if (request.type() == req::BagRequest) {
      static const char* names[] = {"common", "premium", "vip"};
      const int32_t type = static_cast<int32_t>(request.bag_request_data().type());
      req reply;
      reply.set_type(req::BagResponse);
      Fill(reply.mutable_bag_response_data()->mutable_items_won(), PlainItems(names[type]));
      {
        std::lock_guard lock(mutex_);
        const auto bag = plainBags_.find(names[type]);
        if (bag != plainBags_.end())
          if (auto held = heldBags_.find(bag->second); held != heldBags_.end() && --held->second <= 0) heldBags_.erase(held);
        for (const auto& [id, count] : heldBags_) {
          protocol::product_info* product = reply.mutable_bag_response_data()->add_products();
          product->set_id(id);
          product->set_quantity(count);
        }
      }
      replies.push_back(reply);
      return true;
    }
    if (request.type() == req::StartTimedBagForSlotRequest) {
      const int32_t slot = request.start_timed_bag_for_slot_request_field().slot();
      req reply;
      reply.set_type(req::StartTimedBagForSlotResponse);
      protocol::start_timed_bag_for_slot_response* answer = reply.mutable_start_timed_bag_for_slot_response_field();
      answer->set_result(protocol::start_timed_bag_for_slot_response::Success);
      protocol::user_timed_bag* bag = answer->add_user_timed_bags();
      bag->set_slot(slot);
      bag->set_status(protocol::user_timed_bag::Waiting);
      bag->set_id(SlotBag(slot));
      bag->set_expiration_time(0);
      bag->set_category("common");
      bag->set_tier_id(1);
      bag->set_seconds_remaining(unlockSeconds_);
      replies.push_back(reply);
      return true;
    }
    if (request.type() == req::OpenTimedBagForSlotRequest) {
      const int32_t slot = request.open_timed_bag_for_slot_request_field().slot();
      const uint32_t bagId = SlotBag(slot);
      req reply;
      reply.set_type(req::OpenTimedBagForSlotResponse);
      protocol::open_timed_bag_for_slot_response* answer = reply.mutable_open_timed_bag_for_slot_response_field();
      if (bagId == 0) {
        answer->set_result(protocol::open_timed_bag_for_slot_response::TimedBagNotReady);
      } else {
        answer->set_result(protocol::open_timed_bag_for_slot_response::Success);
        Fill(answer->mutable_items_won(), TimedItems(static_cast<int32_t>(bagId)));
        if (videoCard_) answer->set_video_card_available(true);
        std::lock_guard lock(mutex_);
        slots_.erase(slot);
      }
      replies.push_back(reply);
      return true;
    }
    return false;
  }

  // The bag the server holds in a slot; 0 when the slot is empty.
  uint32_t SlotBag(int32_t slot) const {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(slot);
    return it != slots_.end() ? it->second : 0;
  }

 private:
  // The cards are the player's once handed out: the wallet counts them.
  void Fill(google::protobuf::RepeatedPtrField<protocol::item_won>* items, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      protocol::item_won* won = items->Add();
      won->set_items_id(i == 1 ? kCashId : kCoinsId);
      won->set_quantity(i == 0 ? kFirstCoins : i == 1 ? 5 : 50);
      wallet_().Add(i == 1 ? Wallet::Currency::Cash : Wallet::Currency::Coins, won->quantity());
    }
  }

  std::map<std::string, int32_t> plainItems_;
  std::map<std::string, int32_t> plainBags_;
  std::map<int32_t, int32_t> heldBags_;
  std::map<int32_t, int32_t> timedItems_;
  mutable std::mutex mutex_;
  std::map<int32_t, uint32_t> slots_;
  std::atomic<uint32_t> unlockSeconds_{0};
  std::atomic<bool> videoCard_{false};
  WalletSlot wallet_;
};

}  // namespace freekick::testing
