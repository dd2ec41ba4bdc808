// The dev server's session state is one the client can read whole: every
// required field is there, and the free-coins bonus falls due soon after the
// player signs in, so a run by hand reaches it.

#include <string>

#include <gtest/gtest.h>

#include "testing/devserver/DevServerSession.h"

namespace {

using freekick::testing::DevServerSessionState;
using freekick::testing::TutorialProgress;

TEST(DevServerSessionStateTest, ANewGuestAndAKnownTokenGetAWholeStateWithTheFreeBonusDueSoon) {
  TutorialProgress tutorials;
  protocol::create_session guest;
  guest.set_realm(protocol::create_session::Guest);
  bool newGuest = false;
  const protocol::req first = DevServerSessionState(guest, tutorials, newGuest);
  ASSERT_TRUE(newGuest);
  const std::string token = first.session_state_data().authentication_token();
  ASSERT_FALSE(token.empty());

  protocol::create_session known = guest;
  known.set_authentication_token(token);
  const protocol::req again = DevServerSessionState(known, tutorials, newGuest);
  EXPECT_FALSE(newGuest);
  EXPECT_EQ(again.session_state_data().user_id(), first.session_state_data().user_id());

  for (const protocol::req* reply : {&first, &again}) {
    EXPECT_EQ(reply->type(), protocol::req::SessionState);
    const protocol::session_state& session = reply->session_state_data();
    EXPECT_TRUE(session.IsInitialized()) << session.InitializationErrorString();
    // A new player starts the guided tutorial at its first state.
    EXPECT_EQ(session.tutorial_data().index(), 0);
    const protocol::free_coins_bonus& bonus = session.free_coins_bonus();
    const int32_t dueIn = bonus.interval_in_secs() - bonus.secs_since_last();
    EXPECT_GT(dueIn, 0);
    EXPECT_LE(dueIn, 5 * 60);
    EXPECT_GT(bonus.delta_amount(), 0);
  }
}

}  // namespace
