#pragma once
// The analytics collector's answers for the loopback hosts: a batch holding
// the start-up event "client_init" gets one A/B group ("tessel") and one
// content value ("cms"); any other batch an empty object. DescribeBatch names
// what a batch holds by type and count, never its ids or the keys.

#include <string>

#include <nlohmann/json.hpp>

#include "testing/HttpTestHost.h"

namespace freekick::testing {

struct CollectorAnswers {
  static constexpr const char* kTrial = "onboarding_reward";
  static constexpr const char* kGroup = "B";
  static constexpr const char* kModel = "shop_layout";
  static constexpr const char* kSegment = "compact";

  static std::string Reply(const RecordedHttpRequest& request) {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("events") || !body["events"].is_object() ||
        !body["events"].contains("client_init")) {
      return "{}";
    }
    nlohmann::json reply;
    reply["content"] = nlohmann::json::array(
        {{{"type", "tessel"}, {kTrial, kGroup}}, {{"type", "cms"}, {"model", kModel}, {"segment", kSegment}}});
    return reply.dump();
  }

  // "client_init x1", "shop_visit x3, tutorial x1", or "unreadable".
  static std::string DescribeBatch(const std::string& text) {
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("events") || !body["events"].is_object()) {
      return "unreadable";
    }
    std::string out;
    for (const auto& [type, events] : body["events"].items()) {
      if (!out.empty()) out += ", ";
      out += type + " x" + std::to_string(events.is_array() ? events.size() : 0);
    }
    return out.empty() ? "empty" : out;
  }
};

}  // namespace freekick::testing
