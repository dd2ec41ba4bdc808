#include "core/Hook.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/StandIn.h"

namespace {

// Declared at namespace scope because the macros add static members, which a class local to a test
// may not have.
struct HookHolder {
  struct Hooks {
    FK_HOOKS_OF("HookHolder::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(answer, int32_t(int32_t));
    // The outer parentheses keep a comma inside the fallback from splitting the macro argument.
    FK_HOOK_OR(seconds, ([] { return 5.0f; }), float());
    FK_HOOK_WAITING(openPage, Quillon::Core::Area::kCareer, "the tiers page", void(const std::string& page));
    FK_STATIC_HOOK(reset, void());
  };
};

FK_STAND_IN("HolderStandIn", Quillon::Core::Area::kKick, "the rest of the level");

// Compares text, as owner and name are C strings. An unknown name throws, so a typing slip fails
// the test with a message.
const Quillon::Core::HookSite& HookSiteOf(const char* name) {
  for (const Quillon::Core::HookSite* site : Quillon::Core::HookSites()) {
    if (std::string(site->owner) == "HookHolder::Hooks" && std::string(site->name) == name) return *site;
  }
  throw std::runtime_error(std::string("no site ") + name);
}

TEST(HookTest, BehavesAsTheFunctionItReplaces) {
  HookHolder::Hooks hooks;
  EXPECT_FALSE(hooks.answer);
  EXPECT_TRUE(hooks.answer == nullptr);
  hooks.answer = [](int32_t x) { return x * 2; };
  ASSERT_TRUE(hooks.answer);
  EXPECT_EQ(hooks.answer(21), 42);
  // Handed on where a plain std::function is asked for.
  const std::function<int32_t(int32_t)>& plain = hooks.answer;
  EXPECT_EQ(plain(2), 4);
  hooks.answer = nullptr;
  EXPECT_FALSE(hooks.answer);
  EXPECT_EQ(hooks.seconds(), 5.0f);
}

TEST(HookTest, KnowsWhetherItIsBoundAndTheDeclarationCountsItsLiveHooks) {
  const Quillon::Core::HookSite& answer = HookSiteOf("answer");
  const Quillon::Core::HookSite& seconds = HookSiteOf("seconds");
  {
    auto hooks = std::make_unique<HookHolder::Hooks>();
    // The member hook counts only while a holder lives, so the holder from the previous test has
    // already been subtracted.
    EXPECT_EQ(answer.instances.load(), 1);
    EXPECT_FALSE(answer.Bound());
    // A default of the declaration's own is not a binding.
    EXPECT_TRUE(hooks->seconds);
    EXPECT_FALSE(hooks->seconds.bound());
    EXPECT_FALSE(seconds.Bound());

    hooks->answer = [](int32_t x) { return x; };
    EXPECT_TRUE(hooks->answer.bound());
    EXPECT_TRUE(answer.Bound());

    // A copy of a bound holder is bound too; resetting the holder unbinds it.
    HookHolder::Hooks copy = *hooks;
    EXPECT_TRUE(copy.answer.bound());
    // Two holders are alive and each has its answer bound.
    EXPECT_EQ(answer.bound.load(), 2);
    // The temporary's hooks are unbound, and assigning from them clears the flag in copy, taking
    // the count from 2 to 1.
    copy = HookHolder::Hooks{};
    EXPECT_FALSE(copy.answer.bound());
    EXPECT_EQ(answer.bound.load(), 1);

    // Braces assign from a default hook that has no site; the target keeps its own site, so the
    // count still goes down.
    hooks->answer = {};
    EXPECT_FALSE(answer.Bound());
    // Bound again so that the end of the scope tests the destructor's unbinding.
    hooks->answer = [](int32_t x) { return x; };
  }
  // The holder torn down (as the engine does at reset) takes its binding along.
  EXPECT_EQ(answer.instances.load(), 0);
  EXPECT_FALSE(answer.Bound());
}

TEST(HookTest, EveryDeclarationIsRegisteredWithItsOwnerAreaAndPlace) {
  // Registered at start-up, before any holder exists.
  const Quillon::Core::HookSite& open = HookSiteOf("openPage");
  EXPECT_STREQ(open.area, Quillon::Core::Area::kCareer);
  EXPECT_STREQ(open.missing, "the tiers page");
  EXPECT_NE(std::string(open.file).find("Hook_test.cpp"), std::string::npos);
  EXPECT_GT(open.line, 0);
  EXPECT_STREQ(HookSiteOf("answer").area, Quillon::Core::Area::kLobby);

  const Quillon::Core::HookSite& reset = HookSiteOf("reset");
  // A static hook is made once for the program, so it counts as 1 with no holder alive.
  EXPECT_EQ(reset.instances.load(), 1);
  EXPECT_FALSE(reset.Bound());
  HookHolder::Hooks::reset = [] {};
  EXPECT_TRUE(reset.Bound());
  // Takes the callable overload, which sees an empty function and unbinds.
  HookHolder::Hooks::reset = nullptr;
  EXPECT_FALSE(reset.Bound());
}

TEST(HookTest, AStandInIsListedWhereItIsMarked) {
  const auto marks = Quillon::Core::StandInMarks();
  const auto mark = std::find_if(marks.begin(), marks.end(),
                                 [](const Quillon::Core::StandInMark* m) { return std::string(m->name) == "HolderStandIn"; });
  ASSERT_NE(mark, marks.end());
  EXPECT_STREQ((*mark)->area, Quillon::Core::Area::kKick);
  EXPECT_STREQ((*mark)->missing, "the rest of the level");
}

}  // namespace
