#pragma once
// Rules and actions that only the tests register: a value the test sets, a
// rule that counts how often it is asked, and actions that record or throw.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/rules/CommonRules.h"

namespace rules_test {

struct Record {
  static inline int64_t value = 0;
  static inline double real = 0;
  static inline int32_t asked = 0;
  static inline std::vector<std::string> done;
  static void Clear() {
    value = 0;
    real = 0;
    asked = 0;
    done.clear();
  }
};

class TestValue : public Vel_RuledActions::CommonRules::RangeComparisonRule<int64_t> {
 public:
  int64_t CurrentValue() override { return Record::value; }
};
class TestReal : public Vel_RuledActions::CommonRules::RangeComparisonRule<double> {
 public:
  double CurrentValue() override { return Record::real; }
};
// Met, and counts each time it is asked.
class AskedRule : public Vel_RuledActions::CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override {
    ++Record::asked;
    return true;
  }
};
class RecordAction : public Vel_RuledActions::CommonRules::OneParameterNamedValueActionRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueActionRule::Execute;
  void Execute(const std::optional<std::string>& v) override { Record::done.push_back(v.value_or("(none)")); }
};
class MarkA : public Vel_RuledActions::CommonRules::NoParametersActionRule {
 public:
  void Execute() override { Record::done.push_back("A"); }
};
class MarkB : public Vel_RuledActions::CommonRules::NoParametersActionRule {
 public:
  void Execute() override { Record::done.push_back("B"); }
};
class ThrowingAction : public Vel_RuledActions::CommonRules::NoParametersActionRule {
 public:
  void Execute() override { throw std::runtime_error("the action broke"); }
};

}  // namespace rules_test
