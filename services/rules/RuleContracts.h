#pragma once
// The two contracts every rule and action of the ruled-actions engine follows,
// and the errors that drop a configured row.

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Json.h"

namespace Vel_RuledActions {

// A rule's or action's parameter object: an object, or none (null pointer).
using Parameters = Quillon::Core::Json::Dictionary;
using ParameterValue = Quillon::Core::Json::Value;

class RuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of the wrong JSON type where the grammar needs another one.
class RuleTypeError : public RuleError {
 public:
  using RuleError::RuleError;
};

namespace Utils {
class Asserter {
 public:
  static void Assert(bool condiction, const std::string& message) {
    if (!condiction) throw RuleError(message);
  }
};
}  // namespace Utils

namespace Core {

class RuleInstantiator;

class Rule {
 public:
  virtual ~Rule() = default;
  virtual void Initialize(RuleInstantiator& instantiator, const Parameters* values) = 0;
  virtual bool ConditionIsMet() = 0;
};

class RuleInstantiator {
 public:
  virtual ~RuleInstantiator() = default;
  virtual std::unique_ptr<Rule> Instantiate(const std::string& ruleName, const Parameters* values) = 0;
  // A member written like a rule object's member: its value is the parameter object or null.
  std::unique_ptr<Rule> InstantiateMember(const std::string& ruleName, const ParameterValue& value);
};

}  // namespace Core

class RuleAction {
 public:
  virtual ~RuleAction() = default;
  virtual void Execute() = 0;
  virtual void Initialize(const Parameters* parameters) = 0;
};

namespace Utils {
// The parameter object of a member value: the object, none for null, else a type error.
const Parameters* ParametersOf(const ParameterValue& value, const char* what);
}  // namespace Utils

}  // namespace Vel_RuledActions
