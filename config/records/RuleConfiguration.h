#pragma once
// One rule of the ruled-actions engine as the configuration gives it ("ruledActions").

#include <string>

namespace Vel_RuledActions::Utils {

struct RuleConfiguration {
  std::string EventName;
  std::string RuleAction;
  std::string RuleJson;
  std::string SuppressionRuleJson;
  bool IsEnabled = true;
};

}  // namespace Vel_RuledActions::Utils
