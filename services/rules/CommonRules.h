/*
 * Parses rule parameters strictly and supplies base classes that derived rules complete with one
 * virtual method. The value parsers turn a parameter into a C++ type or throw, and the one-value
 * and range classes build on them. A range rule parses its limits once in Initialize, then on each
 * check reads the current value from its subclass and hands it to an equality or range test.
 * Composite rules own their children, and Not and the A/B-tested rule own the rules they wrap.
 */
#pragma once
// The engine's base rules and actions: logic rules, rules without parameters,
// one-value rules and actions, range comparisons and the A/B-tested rule.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/rules/RuleContracts.h"

namespace Vel_RuledActions::Utils {

// Left undefined on purpose of the type system: using a T without a specialization below fails to
// compile.
template <class T>
struct BaseValueParser;

template <>
struct BaseValueParser<int64_t> {
  static int64_t Parse(const ParameterValue& v) {
    // A 32-bit value widens without loss. A double is refused even when it is whole, such as 3.0.
    if (const auto* i = v.TryAs<int32_t>()) return *i;
    if (const auto* l = v.TryAs<int64_t>()) return *l;
    throw RuleTypeError("Type error: expected an integer number");
  }
};

template <>
struct BaseValueParser<double> {
  static double Parse(const ParameterValue& v) {
    // Integers are not converted: a value held as the integer 5 throws, while 5.0 held as a double
    // is accepted.
    if (const auto* d = v.TryAs<double>()) return *d;
    throw RuleTypeError("Type error: expected a number with a decimal point");
  }
};

template <>
struct BaseValueParser<bool> {
  static bool Parse(const ParameterValue& v) {
    // Numbers and texts do not count as bools, so 1 or "true" throws.
    if (const auto* b = v.TryAs<bool>()) return *b;
    throw RuleTypeError("Type error: expected a bool");
  }
};

// A text parameter; JSON null stays none.
template <>
struct BaseValueParser<std::optional<std::string>> {
  static std::optional<std::string> Parse(const ParameterValue& v) {
    if (v.IsNull()) return std::nullopt;
    if (const auto* s = v.TryAs<std::string>()) return *s;
    throw RuleTypeError("Type error: expected a text");
  }
};

template <>
struct BaseValueParser<std::vector<std::string>> {
  static std::vector<std::string> Parse(const ParameterValue& v) {
    const auto* list = v.TryAs<Quillon::Core::Json::List>();
    // Null is not treated as an empty list: it throws, while a list with no elements gives an
    // empty vector.
    if (list == nullptr) throw RuleTypeError("Type error: expected a list of texts");
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const ParameterValue& e : *list) {
      const auto* s = e.TryAs<std::string>();
      // One element that is not a text rejects the whole list, rather than being dropped.
      if (s == nullptr) throw RuleTypeError("Type error: expected a list of texts");
      out.push_back(*s);
    }
    return out;
  }
};

template <class T>
struct OneParameterNamedValueParser {
  // For an integer T, {"value": 5} gives 5. {"value": 5, "x": 1} fails on the count, and {"x": 5}
  // passes the count but fails on the key.
  static T Parse(const Parameters* parameters) {
    if (parameters == nullptr) throw RuleTypeError("Type error: a parameter object is required");
    Asserter::Assert(parameters->size() == 1, "Expected one value. No less, no more");
    const ParameterValue* value = parameters->Find("value");
    Asserter::Assert(value != nullptr, "Expected Key 'value'");
    return BaseValueParser<T>::Parse(*value);
  }
};

// For the two infinite kinds the endpoint's Value carries no meaning and CompareTo does not read
// it.
enum class EndpointType { VALUE = 0, MINUS_INFINITE = 1, PLUS_INFINITE = 2 };

template <class T>
struct Endpoint {
  T Value{};
  bool IsIncluded = false;
  EndpointType Type = EndpointType::VALUE;

  static const Endpoint& MINUS_INFINITE() {
    static const Endpoint e{T{}, false, EndpointType::MINUS_INFINITE};
    return e;
  }
  static const Endpoint& PLUS_INFINITE() {
    static const Endpoint e{T{}, false, EndpointType::PLUS_INFINITE};
    return e;
  }

  // Orders endpoints by position alone; IsIncluded plays no part, so an open and a closed 5
  // compare as 0 and the caller must look at the flags. The infinite kinds are settled first, and
  // T needs just operator<.
  int CompareTo(const Endpoint& other) const {
    if (other.Type == EndpointType::MINUS_INFINITE) return Type == EndpointType::MINUS_INFINITE ? 0 : 1;
    if (other.Type == EndpointType::PLUS_INFINITE) return Type == EndpointType::PLUS_INFINITE ? 0 : -1;
    if (Type == EndpointType::MINUS_INFINITE) return -1;
    if (Type == EndpointType::PLUS_INFINITE) return 1;
    return Value < other.Value ? -1 : (other.Value < Value ? 1 : 0);
  }
};

template <class T>
class Range {
 public:
  Range(Endpoint<T> lower, Endpoint<T> upper) : lower_(lower), upper_(upper) {
    // Two equal infinities compare as 0 and would pass the order test below, although no value
    // lies between them.
    const bool sameInfinite = lower.Type != EndpointType::VALUE && lower.Type == upper.Type;
    // Limits of 7 and 3 are invalid. Equal limits are valid even when open, but then Contains
    // finds nothing in them.
    isValid_ = !sameInfinite && lower_.CompareTo(upper_) <= 0;
  }
  // The flag belongs to the finite end: 5 with true accepts 5 and above, with false just what is
  // greater than 5.
  static Range CreateRightUnbounded(T min, bool isIncluded) {
    return Range({min, isIncluded, EndpointType::VALUE}, Endpoint<T>::PLUS_INFINITE());
  }
  static Range CreateLeftUnbounded(T max, bool isIncluded) {
    return Range(Endpoint<T>::MINUS_INFINITE(), {max, isIncluded, EndpointType::VALUE});
  }
  bool IsValid() const { return isValid_; }
  bool Contains(T value) const {
    // An invalid range contains nothing and raises no error.
    if (!isValid_) return false;
    // The point's own included flag has no effect, because CompareTo ignores it.
    const Endpoint<T> p{value, true, EndpointType::VALUE};
    const int low = lower_.CompareTo(p);
    // With 2 included and 5 excluded, the value 2 gives low 0 and passes. The value 5 passes here
    // too but gives high 0 below and is refused.
    if (low > 0 || (low == 0 && !lower_.IsIncluded)) return false;
    const int high = p.CompareTo(upper_);
    return high < 0 || (high == 0 && upper_.IsIncluded);
  }

 private:
  Endpoint<T> lower_;
  Endpoint<T> upper_;
  bool isValid_ = false;
};

}  // namespace Vel_RuledActions::Utils

namespace Vel_RuledActions::Core {

class CompositeRule : public Rule {
 public:
  void Initialize(RuleInstantiator& instantiator, const Parameters* values) override;
  // Takes ownership of the child and puts it last; the order of adding is the order of evaluation.
  void AddRule(std::unique_ptr<Rule> rule) { childRules.push_back(std::move(rule)); }

 protected:
  std::vector<std::unique_ptr<Rule>> childRules;
};

}  // namespace Vel_RuledActions::Core

namespace Vel_RuledActions::CommonRules {

class And : public Core::CompositeRule {
 public:
  bool ConditionIsMet() override;
};

class Or : public Core::CompositeRule {
 public:
  bool ConditionIsMet() override;
};

// Negates exactly one wrapped rule, which must be set by Initialize before the condition is asked.
class Not : public Core::Rule {
 public:
  void Initialize(Core::RuleInstantiator& instantiator, const Parameters* values) override;
  bool ConditionIsMet() override { return !ruleToNegate->ConditionIsMet(); }

 private:
  std::unique_ptr<Core::Rule> ruleToNegate;
};

class NoParametersRule : public Core::Rule {
 public:
  void Initialize(Core::RuleInstantiator& instantiator, const Parameters* values) override;
};

// Met whatever the state; its parameters must be null or empty.
class PassRule : public NoParametersRule {
 public:
  bool ConditionIsMet() override { return true; }
};

// The A/B-tested rule also uses this directly, without Initialize, for a group that has no rule.
class FailRule : public NoParametersRule {
 public:
  bool ConditionIsMet() override { return false; }
};

class NoParametersActionRule : public RuleAction {
 public:
  void Initialize(const Parameters* parameters) override;
};

// Parses the parameter once and passes the stored value to the subclass at each check, so the
// subclass does no parsing of its own.
template <class T>
class OneParameterNamedValueRule : public Core::Rule {
 public:
  void Initialize(Core::RuleInstantiator&, const Parameters* values) override {
    Initialize(Utils::OneParameterNamedValueParser<T>::Parse(values));
  }
  // Sets the value directly, without a parameter object and its checks.
  void Initialize(T v) { value = std::move(v); }
  bool ConditionIsMet() override { return ConditionIsMet(value); }
  // An override of this in a subclass hides the form without arguments by name; calls through
  // Core::Rule still reach it.
  virtual bool ConditionIsMet(const T& v) = 0;

 protected:
  T value{};
};

template <class T>
class OneParameterNamedValueActionRule : public RuleAction {
 public:
  // Reads the value when the action is set up, so a malformed parameter throws here and not in
  // Execute.
  void Initialize(const Parameters* parameters) override {
    value = Utils::OneParameterNamedValueParser<T>::Parse(parameters);
  }
  void Execute() override { Execute(value); }
  virtual void Execute(const T& v) = 0;

 protected:
  T value{};
};

namespace Comparisons {

// A test on a value supplied from outside: the owner must assign CurrentValue before it asks the
// condition.
template <class T>
class SettableValueRule : public Core::Rule {
 public:
  // Made only by the range rules, never from configuration.
  void Initialize(Core::RuleInstantiator&, const Parameters*) override {
    throw RuleError("Not implemented");
  }
  T CurrentValue{};
};

template <class T>
class IsEqualToValue : public SettableValueRule<T> {
 public:
  explicit IsEqualToValue(T term) : comparisonTerm(term) {}
  // Compares with ==, so a double must match exactly, with no tolerance.
  bool ConditionIsMet() override { return this->CurrentValue == comparisonTerm; }

 private:
  T comparisonTerm;
};

template <class T>
class BelongsToRange : public SettableValueRule<T> {
 public:
  explicit BelongsToRange(Utils::Range<T> r) : range(r) {}
  // A range that is not valid makes the condition false for every value.
  bool ConditionIsMet() override { return range.Contains(this->CurrentValue); }

 private:
  Utils::Range<T> range;
};

}  // namespace Comparisons

// Compares a live value with either one fixed value or a range; the single key "value" or "range"
// picks which.
template <class T>
class RangeComparisonRule : public Core::Rule {
 public:
  void Initialize(Core::RuleInstantiator&, const Parameters* values) override {
    using Utils::Asserter;
    if (values == nullptr) throw RuleTypeError("Type error: a parameter object is required");
    Asserter::Assert(values->size() == 1, "Expected only one value");
    const std::string& key = values->keys().front();
    const ParameterValue& member = values->values().front();
    if (key == "value") {
      Initialize(Utils::BaseValueParser<T>::Parse(member));
    } else if (key == "range") {
      const Parameters* range = member.TryAs<Parameters>();
      if (range == nullptr) throw RuleTypeError("Type error: a range is an object");
      const ParameterValue* inferior = range->Find("inferior");
      const ParameterValue* superior = range->Find("superior");
      Asserter::Assert(inferior != nullptr || superior != nullptr,
                       "Expected at least one key among 'inferior' and 'superior'");
      // Counts the ends that were found: "inferior" alone expects size 1, so "inferior" with an
      // unknown key has size 2 and fails.
      Asserter::Assert(range->size() == (inferior ? 1u : 0u) + (superior ? 1u : 0u),
                       "Found other keys different from 'inferior' and 'superior");
      if (inferior && superior)
        Initialize(Utils::Range<T>(ReadEndpoint(*inferior), ReadEndpoint(*superior)));
      else if (inferior) {
        // A missing end means no limit on that side: just "inferior" 10, included, accepts 10 and
        // everything above.
        const Utils::Endpoint<T> e = ReadEndpoint(*inferior);
        Initialize(Utils::Range<T>::CreateRightUnbounded(e.Value, e.IsIncluded));
      } else {
        const Utils::Endpoint<T> e = ReadEndpoint(*superior);
        Initialize(Utils::Range<T>::CreateLeftUnbounded(e.Value, e.IsIncluded));
      }
    } else {
      throw RuleError("Unexpected key:" + key);
    }
  }
  // Each Initialize replaces the earlier test, so the last one called counts.
  void Initialize(T v) { comparisonRule = std::make_unique<Comparisons::IsEqualToValue<T>>(v); }
  void Initialize(Utils::Range<T> range) { comparisonRule = std::make_unique<Comparisons::BelongsToRange<T>>(range); }

  bool ConditionIsMet() override {
    // Fetches the value once per check, so both ends of a range judge the same reading. Initialize
    // must have run, because comparisonRule is null until then.
    comparisonRule->CurrentValue = CurrentValue();
    return comparisonRule->ConditionIsMet();
  }
  // Supplied by the subclass and called at each check; the result is copied into the test's field
  // of the same name.
  virtual T CurrentValue() = 0;

 private:
  static Utils::Endpoint<T> ReadEndpoint(const ParameterValue& v) {
    using Utils::Asserter;
    const Parameters* e = v.TryAs<Parameters>();
    if (e == nullptr) throw RuleTypeError("Type error: an endpoint is an object");
    const ParameterValue* value = e->Find("value");
    Asserter::Assert(value != nullptr, "Expected key 'value'");
    const ParameterValue* included = e->Find("included");
    Asserter::Assert(included != nullptr, "Expected key 'included'");
    Asserter::Assert(e->size() == 2, "Found other values that are not 'value' or 'included'");
    // Endpoints read from parameters are finite; an infinite side comes from leaving its key out.
    return {Utils::BaseValueParser<T>::Parse(*value), Utils::BaseValueParser<bool>::Parse(*included),
            Utils::EndpointType::VALUE};
  }

  std::unique_ptr<Comparisons::SettableValueRule<T>> comparisonRule;
};

class AbstractAbTestedRule : public Core::Rule {
 public:
  void Initialize(Core::RuleInstantiator& instantiator, const Parameters* values) override;
  bool ConditionIsMet() override;
  // Returning no group selects the rule under "default"; returning a group without a rule makes
  // the condition false.
  virtual std::optional<std::string> GetAbTestGroup(const std::string& testName) = 0;

 private:
  std::string abTestName;
  // Owns one rule per group name, filled by Initialize; it is searched with find, so a check adds
  // no entries.
  std::map<std::string, std::unique_ptr<Core::Rule>> rulesByAbTestGroup;
};

}  // namespace Vel_RuledActions::CommonRules
