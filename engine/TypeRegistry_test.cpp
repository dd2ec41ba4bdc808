/*
 * Checks the registry against a small class family that the macros register during static
 * initialisation. All tests work on the one registry returned by Instance(), so whatever a test
 * registers itself stays there for later tests. Lookups, creation, enum parsing and setters are
 * driven by plain strings, as data would drive them. Refusals are checked twice: by the empty or
 * false result, and by the error text collected through a temporary log sink.
 */
#include "engine/TypeRegistry.h"
#include "engine/FieldsJson.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/Debug.h"

namespace regtest {

class Action {
 public:
  virtual ~Action() = default;
  virtual std::string Describe() const { return "action"; }
  int32_t amount = 0;
  std::string label;
};

// The pure virtual Run makes RegisterType leave `create` null. The type still has a name and a
// base link, so it counts in the IsA walk.
class AbstractStep : public Action {
 public:
  virtual void Run() = 0;
};

class GrantCoins : public AbstractStep {
 public:
  std::string Describe() const override { return "coins"; }
  void Run() override {}
  // Registered below as a plain member function pointer, which takes a different CallableTraits
  // specialisation from the lambdas; std::invoke then calls it on the object.
  void SetBonus(int32_t b) { bonus = b; }
  int32_t bonus = 0;
};

// A second base ahead of Action so an upcast must move the pointer.
struct Padding {
  virtual ~Padding() = default;
  char bytes[24] = {};
};
class ShowBanner : public Padding, public Action {
 public:
  std::string Describe() const override { return "banner"; }
};

class Unrelated {};

// Two names share the value 7, so name to value is unique but value to name has to choose.
enum class Side { Left, Right, Centre = 7, Middle = 7 };

}  // namespace regtest

ENGINE_REGISTER_TYPE(regtest::Action);
ENGINE_REGISTER_TYPE(regtest::AbstractStep, regtest::Action);
ENGINE_REGISTER_TYPE(regtest::GrantCoins, regtest::AbstractStep);
// A type has a single base link in the registry, so Padding is not mentioned and remains unknown
// there.
ENGINE_REGISTER_TYPE(regtest::ShowBanner, regtest::Action);
ENGINE_REGISTER_TYPE(regtest::Unrelated);
ENGINE_REGISTER_ENUM(regtest::Side, Left, Right, Centre, Middle);
ENGINE_REGISTER_SETTER(regtest::Action, "amount", [](regtest::Action& a, int32_t v) { a.amount = v; });
// The parameter type is decayed to std::string, so the JSON value is read into a local string
// before the lambda sees it.
ENGINE_REGISTER_SETTER(regtest::Action, "label", [](regtest::Action& a, const std::string& v) { a.label = v; });
ENGINE_REGISTER_SETTER(regtest::GrantCoins, "bonus", &regtest::GrantCoins::SetBonus);
// A subclass may take over a property of its base.
ENGINE_REGISTER_SETTER(regtest::GrantCoins, "amount", [](regtest::GrantCoins& a, int32_t v) { a.amount = v * 10; });

namespace engine {
namespace {

using namespace regtest;

// Collects error messages for as long as it lives. Keep it in the smallest scope that covers the
// calls under test, since it replaces the sink for the whole process.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Debug::SetSink([this](LogLevel level, const std::string& m) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (level == LogLevel::Error) errors.push_back(m);
    });
  }
  // The sink's lambda holds `this`, so the old sink must be back before this object is gone.
  ~LogCapture() { Debug::SetSink(previous_); }
  std::vector<std::string> errors;

 private:
  std::mutex mutex_;
  Debug::Sink previous_;
};

TEST(TypeRegistry, RegistersShortNamesAndCreatesByName) {
  auto& reg = TypeRegistry::Instance();
  ASSERT_NE(reg.FindType("GrantCoins"), nullptr);
  // The qualification is dropped by the macro at registration, not by the lookup, which compares
  // the name as given.
  EXPECT_EQ(reg.FindType("regtest::GrantCoins"), nullptr);
  EXPECT_EQ(reg.NameOf(typeid(GrantCoins)), "GrantCoins");

  auto coins = reg.Create<Action>("GrantCoins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Describe(), "coins");
  EXPECT_NE(dynamic_cast<GrantCoins*>(coins.get()), nullptr);

  // Through a base that does not sit at offset zero.
  auto banner = reg.Create<Action>("ShowBanner");
  // The created pointer starts as a ShowBanner* and must be moved past Padding. Without that step
  // the virtual call below would go through the wrong part of the object.
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Describe(), "banner");
  EXPECT_NE(dynamic_cast<ShowBanner*>(banner.get()), nullptr);
}

TEST(TypeRegistry, RefusesWhatDataMayNotPick) {
  auto& reg = TypeRegistry::Instance();
  struct Case {
    const char* name;
    const char* logged;
  };
  // Each name gets one check further in Create: the first fails the lookup, the second the IsA
  // test, and the third passes both but has no `create` function.
  const Case cases[] = {
      {"NoSuchAction", "unknown type name 'NoSuchAction'"},
      {"Unrelated", "'Unrelated' is not a Action"},
      {"AbstractStep", "'AbstractStep' cannot be created"},
  };
  for (const auto& c : cases) {
    // A new capture for each case makes the count of one error belong to that case alone.
    LogCapture log;
    EXPECT_EQ(reg.Create<Action>(c.name), nullptr) << c.name;
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
  }
}

TEST(TypeRegistry, SubclassTests) {
  auto& reg = TypeRegistry::Instance();
  EXPECT_TRUE(reg.IsA("GrantCoins", "Action"));
  EXPECT_TRUE(reg.IsA("GrantCoins", "GrantCoins"));
  EXPECT_TRUE(reg.IsSubclassOf("GrantCoins", "Action"));
  EXPECT_TRUE(reg.IsSubclassOf("GrantCoins", "AbstractStep"));
  EXPECT_FALSE(reg.IsSubclassOf("GrantCoins", "GrantCoins"));
  EXPECT_FALSE(reg.IsSubclassOf("Action", "GrantCoins"));
  EXPECT_FALSE(reg.IsA("ShowBanner", "AbstractStep"));
  EXPECT_FALSE(reg.IsA("Nobody", "Action"));
  EXPECT_TRUE(reg.IsA<AbstractStep>("GrantCoins"));

  // Registrations within one source file run from top to bottom, which fixes this order; the
  // abstract type is listed too.
  auto names = reg.NamesOf<AbstractStep>();
  EXPECT_EQ(names, (std::vector<std::string>{"AbstractStep", "GrantCoins"}));
}

// Registrars run in no fixed order: a type registered before its base learns it once the base comes.
TEST(TypeRegistry, ATypeRegisteredBeforeItsBaseFindsItLater) {
  struct EarlyBase {
    virtual ~EarlyBase() = default;
  };
  struct Middle : EarlyBase {};
  struct Late : Middle {};
  auto& reg = TypeRegistry::Instance();
  reg.RegisterType<Late, Middle>("RegistryOrderLate");
  // Late has stored only the type index of Middle, which leads nowhere until Middle is registered,
  // so the walk ends at Late itself.
  EXPECT_FALSE(reg.IsA("RegistryOrderLate", "RegistryOrderMiddle"));
  EXPECT_EQ(reg.Create<EarlyBase>("RegistryOrderLate"), nullptr);
  reg.RegisterType<EarlyBase>("RegistryOrderBase");
  reg.RegisterType<Middle, EarlyBase>("RegistryOrderMiddle");
  EXPECT_TRUE(reg.IsA("RegistryOrderLate", "RegistryOrderMiddle"));
  EXPECT_TRUE(reg.IsSubclassOf("RegistryOrderLate", "RegistryOrderBase"));
  EXPECT_TRUE(reg.IsA<EarlyBase>("RegistryOrderLate"));
  EXPECT_NE(reg.Create<EarlyBase>("RegistryOrderLate"), nullptr);
}

TEST(TypeRegistry, DuplicateNamesAreRecordedNotReplaced) {
  auto& reg = TypeRegistry::Instance();
  struct Impostor {};
  // Errors pile up in the shared registry, so the test compares with the count at its start
  // instead of with zero.
  const size_t before = reg.registrationErrors().size();
  reg.RegisterType<Impostor>("GrantCoins");
  EXPECT_EQ(reg.registrationErrors().size(), before + 1);
  EXPECT_EQ(reg.FindType("GrantCoins")->type, std::type_index(typeid(GrantCoins)));
  // The same registration again (a registrar in a header) is not a conflict.
  reg.RegisterType<GrantCoins, AbstractStep>("GrantCoins");
  EXPECT_EQ(reg.registrationErrors().size(), before + 1);
}

TEST(TypeRegistry, EnumsByNameInDeclarationOrder) {
  auto& reg = TypeRegistry::Instance();
  const auto* info = reg.FindEnum("Side");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->entries.size(), 4u);
  EXPECT_EQ(info->entries[0], (std::pair<std::string, int64_t>{"Left", 0}));
  EXPECT_EQ(info->entries[3], (std::pair<std::string, int64_t>{"Middle", 7}));

  EXPECT_EQ(reg.ParseEnum<Side>("Right"), Side::Right);
  // "Middle" parses to 7, and Side::Centre is the same value.
  EXPECT_EQ(reg.ParseEnum<Side>("Middle"), Side::Centre);
  // An alias prints as the first name declared for its value.
  EXPECT_EQ(reg.EnumName(Side::Middle), "Centre");
  EXPECT_EQ(reg.EnumName(static_cast<Side>(42)), "42");

  LogCapture log;
  // Entry names are matched with case.
  EXPECT_EQ(reg.ParseEnum<Side>("right"), std::nullopt);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("unknown Side value 'right'"), std::string::npos);
}

TEST(TypeRegistry, NamedSettersFromData) {
  auto& reg = TypeRegistry::Instance();
  GrantCoins coins;
  Action& asAction = coins;
  EXPECT_TRUE(reg.SetProperty(asAction, "label", nlohmann::json("gold")));  // found on the base
  EXPECT_TRUE(reg.SetProperty(asAction, "bonus", nlohmann::json(5)));       // found on the dynamic type
  // The walk starts at GrantCoins although the reference is an Action&, so its own setter runs: 3
  // * 10 = 30.
  EXPECT_TRUE(reg.SetProperty(asAction, "amount", nlohmann::json(3)));      // the subclass's setter wins
  EXPECT_EQ(coins.label, "gold");
  EXPECT_EQ(coins.bonus, 5);
  EXPECT_EQ(coins.amount, 30);

  Action plain;
  EXPECT_TRUE(reg.SetProperty(plain, "amount", nlohmann::json(3)));
  EXPECT_EQ(plain.amount, 3);
  EXPECT_TRUE(reg.HasProperty("GrantCoins", "label"));
  // The search goes from a type up to its bases, never down to subclasses.
  EXPECT_FALSE(reg.HasProperty("Action", "bonus"));

  ShowBanner banner;  // base at a non-zero offset
  // The setter belongs to Action and casts its void* straight to Action*, so the object pointer
  // must be converted on the way up or the write would land elsewhere in the banner.
  EXPECT_TRUE(reg.SetProperty(banner, "amount", nlohmann::json(4)));
  EXPECT_EQ(banner.amount, 4);

  struct Case {
    const char* property;
    nlohmann::json value;
    const char* logged;
  };
  // 1e12 is held by JSON as a floating-point number and is refused for its kind, while 4294967296
  // is an integer but does not fit int32_t.
  const Case cases[] = {
      {"bonsu", 1, "unknown property 'bonsu' of GrantCoins"},
      {"bonus", "many", "expected an integer, found a string"},
      {"bonus", 1e12, "expected an integer, found a number"},
      {"amount", 4294967296LL, "out of range"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(reg.SetProperty(asAction, c.property, c.value)) << c.property;
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
  }
  // A setter reads the value first and returns on error before calling the function, so refused
  // values leave the fields as they were.
  EXPECT_EQ(coins.bonus, 5);
  EXPECT_EQ(coins.amount, 30);
}

}  // namespace
}  // namespace engine
