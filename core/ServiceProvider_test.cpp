/*
 * Checks how a provider and its holder choose the current implementation, using a small greeting
 * service. Greeter writes each hook call to a shared list, so the tests can compare both the calls
 * and their order, while PlainGreeter has no hooks at all. The holder keeps plain pointers to
 * objects that live on a test's stack, so tests that install one put the default back, or restart
 * the engine, before it goes out of scope.
 */
#include "core/ServiceProvider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceImplementationsContainer.h"
#include "core/ServicesRegistererComponent.h"
#include "core/user/UserService.h"
#include "testing/EngineFixture.h"

namespace servicetest {

// Points at the running fixture's list; while it is null the hooks record nothing.
std::vector<std::string>* g_calls = nullptr;

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};

class Greeter : public engine::Object, public IGreeter, public Quillon::Core::IServiceImplementation {
 public:
  explicit Greeter(std::string word = "default") : engine::Object(word), word_(std::move(word)) {}
  std::string Greet() override { return word_; }
  // Defined further down, since it needs GreeterProvider, which is itself named in terms of
  // Greeter.
  void SetSelfAsImplementation() override;
  void OnSetAsImplementation(Quillon::Core::IServiceImplementation* previous) override {
    if (g_calls) {
      // A null previous, as on the first installation, casts to null and is written as "none".
      auto* p = dynamic_cast<Greeter*>(previous);
      g_calls->push_back("set " + word_ + " after " + (p ? p->word_ : std::string("none")));
    }
  }
  void OnRemovedAsImplementation() override {
    if (g_calls) g_calls->push_back("removed " + word_);
  }

 private:
  std::string word_;
};

// Implements the service without the hooks.
class PlainGreeter : public engine::Object, public IGreeter {
 public:
  std::string Greet() override { return "plain"; }
};

using GreeterProvider = Quillon::Core::ServiceProvider<IGreeter, Greeter>;

void Greeter::SetSelfAsImplementation() { GreeterProvider::SetImplementation(this); }

}  // namespace servicetest

namespace {

using servicetest::Greeter;
using servicetest::GreeterProvider;
using servicetest::PlainGreeter;

class ServiceProviderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    servicetest::g_calls = &calls_;
  }
  void TearDown() override {
    // The list stays connected while the engine is torn down, and is disconnected before the
    // fixture that owns it is destroyed.
    EngineFixture::TearDown();
    servicetest::g_calls = nullptr;
  }
  std::vector<std::string> calls_;
};

TEST_F(ServiceProviderTest, FirstUseInstallsTheDefaultAndNullRestoresIt) {
  ASSERT_NE(GreeterProvider::Implementation(), nullptr);
  EXPECT_EQ(GreeterProvider::Implementation()->Greet(), "default");
  EXPECT_EQ(calls_, std::vector<std::string>{"set default after none"});

  Greeter other("hello");
  GreeterProvider::SetImplementation(&other);
  EXPECT_EQ(GreeterProvider::Implementation(), &other);
  GreeterProvider::SetImplementation(nullptr);
  EXPECT_EQ(GreeterProvider::Implementation(), GreeterProvider::DefaultImplementation());
  // Each swap calls the outgoing implementation first, then the incoming one with the outgoing as
  // its argument.
  EXPECT_EQ(calls_, (std::vector<std::string>{"set default after none", "removed default", "set hello after default",
                                              "removed hello", "set default after hello"}));
}

TEST_F(ServiceProviderTest, SettingTheCurrentImplementationAgainCallsNoHooks) {
  Greeter other("hello");
  GreeterProvider::SetImplementation(&other);
  // Drops the entries from the default's creation and the first swap, so only the repeated call is
  // measured.
  calls_.clear();
  GreeterProvider::SetImplementation(&other);
  EXPECT_TRUE(calls_.empty());
  GreeterProvider::SetImplementation(nullptr);  // before teardown: `other` dies first
}

TEST_F(ServiceProviderTest, ImplementationInstalledBeforeFirstUseKeepsNoDefault) {
  PlainGreeter plain;
  // Going straight to the holder leaves the provider uninitialized; its first use then finds an
  // implementation, logs the warning and makes no default.
  Quillon::Core::ServiceImplementationHolder<servicetest::IGreeter>::SetImplementation(&plain);
  EXPECT_EQ(GreeterProvider::Implementation(), &plain);
  EXPECT_EQ(GreeterProvider::DefaultImplementation(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                             "ServiceProvider - Duplicate initialization of the service servicetest::IGreeter!"));
  Restart();  // a fresh engine initialises the provider again
  // The restart cleared the holder as well as the provider's state, so this first use finds
  // nothing installed and creates the default.
  EXPECT_NE(GreeterProvider::DefaultImplementation(), nullptr);
}

TEST_F(ServiceProviderTest, ContainerRegistersOnlyServiceImplementationsInOrder) {
  Greeter first("first");
  Greeter second("second");
  PlainGreeter plain;
  Quillon::Core::ServiceImplementationsContainer container;
  container.services = {&first, &plain, &second};
  container.RegisterServices();
  // Both greeters were installed in turn, so the last one in the list remains; the plain one was
  // skipped.
  EXPECT_EQ(GreeterProvider::Implementation(), &second);

  container.OnValidate();
  // The unfit entry becomes null but keeps its slot.
  EXPECT_EQ(container.services, (std::vector<engine::Object*>{&first, nullptr, &second}));
  GreeterProvider::SetImplementation(nullptr);
}

TEST_F(ServiceProviderTest, RegistererComponentRegistersWhenItStartsIfAsked) {
  Greeter mine("mine");
  engine::GameObject* go = CreateObject("registerer");
  // Kept inactive so that the flag and the list are filled in before the component starts.
  go->SetActive(false);
  auto* registerer = go->AddComponent<Quillon::Core::ServicesRegistererComponent>();
  registerer->registerOnStart = true;
  registerer->services.services = {&mine};
  go->SetActive(true);
  EXPECT_EQ(GreeterProvider::Implementation(), &mine);
  GreeterProvider::SetImplementation(nullptr);
}

TEST_F(ServiceProviderTest, DefaultUserServiceHasNoUser) {
  EXPECT_NE(Quillon::User::UserService::Implementation(), nullptr);
  EXPECT_EQ(Quillon::User::UserService::User(), nullptr);
  // Null stands for the default here too, so the provider returns to its own instance.
  Quillon::User::UserService::SetImplementation(nullptr);
  EXPECT_EQ(Quillon::User::UserService::Implementation(), Quillon::User::UserServiceProvider::DefaultImplementation());
}

}  // namespace
