#pragma once
// The dev server's counts of what each player holds beside the wallet: every
// product total an answer carries (a user_info_update of a product, wherever
// it sits in the answer: a ticket, a bag, an item, a spin, a lucky shot, a
// ball's or stat's cards) is the player's count of it from then on, as is a
// level an upgrade bought (kept by the server's upgrades, which name no
// total), and every later session state of the
// player carries the counts so kept, as it carries the wallet. A client that
// counted a pay-out or a charge the server never did then reads another count
// at its next sign-in than it held before it.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protocol/player.pb.h"
#include "protocol/req.pb.h"

namespace freekick::testing {

class PlayerHoldings {
 public:
  struct Change {
    int32_t productId = 0;
    int32_t quantity = 0;
  };

  // Keeps the product totals `replies` carry for `userId`; the counts changed.
  std::vector<Change> Observe(const std::string& userId, const std::vector<protocol::req>& replies) {
    std::vector<Change> changed;
    if (userId.empty()) return changed;
    std::lock_guard lock(mutex_);
    std::map<int32_t, int32_t>& held = players_[userId];
    for (const protocol::req& reply : replies)
      Visit(reply, [&](const protocol::user_info_update& update) {
        if (update.type() != protocol::user_info_update::Product || !update.has_product_id()) return;
        const auto [at, added] = held.try_emplace(update.product_id(), update.final_amount());
        if (!added && at->second == update.final_amount()) return;
        at->second = update.final_amount();
        changed.push_back({update.product_id(), update.final_amount()});
      });
    return changed;
  }

  // Keeps a total no answer carries (a ball's or stat's level, which an
  // upgrade's answer does not name); true when the count changed.
  bool Keep(const std::string& userId, int32_t productId, int32_t quantity) {
    if (userId.empty()) return false;
    std::lock_guard lock(mutex_);
    const auto [at, added] = players_[userId].try_emplace(productId, quantity);
    if (!added && at->second == quantity) return false;
    at->second = quantity;
    return true;
  }

  // The session's products as the server counts them: a product it holds a
  // total for at that total (none at zero), the others as the session has them.
  void IntoSession(protocol::session_state& session) const {
    std::lock_guard lock(mutex_);
    const auto found = players_.find(session.user_id());
    if (found == players_.end()) return;
    std::map<int32_t, int32_t> left = found->second;
    auto& products = *session.mutable_products();
    for (int32_t i = 0; i < products.size();) {
      const auto held = left.find(products[i].id());
      if (held == left.end()) {
        ++i;
        continue;
      }
      if (held->second > 0) {
        products[i].set_quantity(held->second);
        ++i;
      } else {
        products.DeleteSubrange(i, 1);
      }
      left.erase(held);
    }
    for (const auto& [id, quantity] : left) {
      if (quantity <= 0) continue;
      protocol::product_info* product = session.add_products();
      product->set_id(id);
      product->set_quantity(quantity);
    }
  }

  // The count kept for a product, or -1 when the server holds no total for it.
  int32_t Of(const std::string& userId, int32_t productId) const {
    std::lock_guard lock(mutex_);
    const auto player = players_.find(userId);
    if (player == players_.end()) return -1;
    const auto held = player->second.find(productId);
    return held != player->second.end() ? held->second : -1;
  }

 private:
  template <class Found>
  static void Visit(const google::protobuf::Message& message, const Found& found) {
    if (const auto* update = dynamic_cast<const protocol::user_info_update*>(&message)) {
      found(*update);
      return;
    }
    const google::protobuf::Descriptor* type = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int32_t f = 0; f < type->field_count(); ++f) {
      const google::protobuf::FieldDescriptor* field = type->field(f);
      if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
      if (field->is_repeated()) {
        for (int32_t i = 0; i < reflection->FieldSize(message, field); ++i)
          Visit(reflection->GetRepeatedMessage(message, field, i), found);
      } else if (reflection->HasField(message, field)) {
        Visit(reflection->GetMessage(message, field), found);
      }
    }
  }

  mutable std::mutex mutex_;
  std::map<std::string, std::map<int32_t, int32_t>> players_;
};

}  // namespace freekick::testing
