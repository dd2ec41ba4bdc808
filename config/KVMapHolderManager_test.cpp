/*
 * Checks that each registration replaces the earlier pairs, that unlisted keys give the default
 * group, and that RuntimeConfigurationHolderManager returns nothing of what it was given.
 */
#include "config/KVMapHolderManager.h"

#include <gtest/gtest.h>

#include "config/RuntimeConfigurationHolderManager.h"
#include "testing/EngineFixture.h"

namespace {

class KVMapHolderManagerTest : public EngineFixture {};

TEST_F(KVMapHolderManagerTest, GroupsFollowTheLatestSession) {
  auto* holder = CreateWith<KVMapHolderManager>("kv");
  EXPECT_EQ(holder->GetValueForKey("k"), "default");
  // The map is filled in list order, so the second pair for k overwrites a with b.
  holder->RegisterKeyValues({{"k", "a"}, {"j", "x"}, {"k", "b"}});
  EXPECT_EQ(holder->GetValueForKey("k"), "b");
  EXPECT_EQ(holder->GetValueForKey("j"), "x");
  holder->RegisterKeyValues({{"k", "c"}});
  // The second session left j out, so its earlier x must be gone.
  EXPECT_EQ(holder->GetValueForKey("j"), "default");
  EXPECT_EQ(KVMapHolderManager::Get(), holder);
}

TEST_F(KVMapHolderManagerTest, RuntimeHolderDefinesNothing) {
  auto* holder = CreateWith<RuntimeConfigurationHolderManager>("rt");
  holder->Define("RTT");
  holder->SetString("a", "b");
  EXPECT_FALSE(holder->GetDefinition("RTT"));
  EXPECT_FALSE(holder->GetString("a").has_value());
}

}  // namespace
