#pragma once
// The collector's replies: each "content" entry becomes a small record that is
// published on the named-event dispatcher ("cms", "tessel", "optimove",
// "feature"), always on the main thread, in reply order. A reply to a start-up
// event also publishes the A/B groups and content values together under that
// event's name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "platform/DateTime.h"

namespace Quillon {

class HalvardEvents {
 public:
  struct ContentManagement {
    std::optional<std::string> Key;
    Core::Json::Value Value;
  };
  struct Tessel {
    std::string Trial;
    std::optional<std::string> Group;
  };
  struct Optimove {
    int64_t TemplateId = 0;
    platform::DateTime EndDate;
  };
  struct Feature {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
  };
  struct HalvardResponseContent {
    std::string Key;
    Core::Json::Value Value;
  };
  using ResponseList = std::vector<HalvardResponseContent>;

  // Never throws: a reply it cannot read is logged and left.
  static void send(const Core::Json::Value& obj, const std::optional<std::string>& vipEventName);

  static ContentManagement ParseContentManagementContent(const Core::Json::Dictionary& dict);
  static std::optional<Tessel> ParseTesselContent(const Core::Json::Dictionary& dict);
  static std::vector<HalvardResponseContent> CreateHalvardResponseContent(
      const std::vector<Tessel>& halvardTesselResponses,
      const std::vector<ContentManagement>& halvardContentManagementResponses);

 private:
  // Each publishes one entry of a reply on the main thread, in reply order.
  static void SendContentManagement(const ContentManagement& record);
  static void SendTessel(const Tessel& record);
  static void SendOptimove(const Core::Json::Dictionary& entry);
  static void SendFeature(const Core::Json::Dictionary& entry);
};

}  // namespace Quillon
