#pragma once
// The loopback game server's answer to a ball or stat upgrade (purchase
// other): success, naming the ball (the request's extra data) or the stat
// (its card id less 500, as the packaged stats sheet numbers them).

#include <string>
#include <vector>

#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"

namespace freekick::testing {

struct UpgradeAnswers {
  // The id the answer names: the ball's, else the stat's for a stat's card id.
  static std::string AnsweredId(const protocol::purchase_other& asked) {
    if (asked.additional_data_size() > 0) return asked.additional_data(0);
    const std::string& id = asked.id();
    if (id.size() == 4 && id >= "9500" && id <= "9999") return std::to_string(std::stoi(id) - 500);
    return id;
  }

  // False for any other request.
  static bool Answer(const protocol::req& request, std::vector<protocol::req>& replies,
                     protocol::purchase_other_result::result_enum result = protocol::purchase_other_result::Success) {
    if (request.type() != protocol::req::PurchaseOtherRequest) return false;
    protocol::req reply;
    reply.set_type(protocol::req::PurchaseOtherResponse);
    protocol::purchase_other_result* answer = reply.mutable_purchase_other_response_data();
    answer->set_purchase_id(AnsweredId(request.purchase_other_request_data()));
    answer->set_result(result);
    replies.push_back(reply);
    return true;
  }
};

}  // namespace freekick::testing
