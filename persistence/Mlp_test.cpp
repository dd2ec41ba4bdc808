/*
 * Runs Mlp::Load against a real preference store, restarted for each case.
 */
#include "persistence/Mlp.h"

#include <gtest/gtest.h>

#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

class MlpTest : public PreferenceStoreFixture {};

TEST_F(MlpTest, AStored60BecomesAHundredOncePerDevice) {
  struct Case {
    float stored;
    int32_t flag;
    float loaded;
  };
  // An unflagged 60 becomes 100, a flagged 60 stays, and 75 is left alone; the flag ends as 1 in
  // all three.
  for (const Case& c : {Case{60, 0, 100}, Case{60, 1, 60}, Case{75, 0, 75}}) {
    SCOPED_TRACE(c.stored);
    StartShared();
    P::SaveSharedFloat(Mlp::pprefsKey_mlp, c.stored);
    P::SaveSharedInt(Mlp::pprefsKey_fixTier60, c.flag);
    Mlp::Load();
    EXPECT_EQ(Mlp::Value, c.loaded);
    EXPECT_EQ(P::GetSharedFloat(Mlp::pprefsKey_mlp, 0), c.loaded);
    EXPECT_EQ(P::GetSharedInt(Mlp::pprefsKey_fixTier60, 0), 1);
    // A later 60 stays.
    Mlp::SetNewValue(60);
    Mlp::Load();
    EXPECT_EQ(Mlp::Value, 60);
    P::OnDestroy();
    Restart();
  }
}

}  // namespace
