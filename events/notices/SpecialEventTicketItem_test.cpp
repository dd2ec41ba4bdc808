/*
 * Flies one ticket through its whole course in simulated time and checks each stage: the refused
 * early tap, the wait at its place, the accepted tap and the single end report. The fixture builds
 * a place and a ticket with a body; the test reuses that one ticket for two starts, so each pass
 * first puts back the position, the turns, the counter and the callback.
 */
#include "events/notices/SpecialEventTicketItem.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "testing/EngineFixture.h"

namespace {

class TicketItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    place = CreateObject("TicketPlace")->transform();
    place->SetPosition({2, 1, 0});
    item = CreateWith<SpecialEventTicketItem>("Ticket");
    // The ticket's body only spins: it does not fall.
    item->rigid = item->gameObject()->AddComponent<engine::Rigidbody>();
    item->rigid->SetUseGravity(false);
    item->onAnimationFinish = [this] { ++finishes; };
  }

  engine::Transform* place = nullptr;
  SpecialEventTicketItem* item = nullptr;
  int32_t finishes = 0;
};

// Floats up, flies in within a second, waits for the tap, flies off and reports its end once.
TEST_F(TicketItemTest, TheTicketFliesToItsPlaceWaitsForTheTapAndEndsOnce) {
  struct Case {
    const char* name;
    engine::Vector3 startDir;
    engine::Quaternion placeTurn;
  };
  // The first start has to rise 0.8 and turn 90 degrees. The second has 0.01 to rise and no turn
  // to make, so stages with almost nothing to do must still lead to arrival.
  const Case cases[] = {
      {"a float up and a turn", {0, 0.8f, 0}, engine::Quaternion::Euler(0, 90, 0)},
      {"already at the first point and turned like its place", {0, 0.01f, 0}, engine::Quaternion::identity()},
  };
  for (const Case& c : cases) {
    finishes = 0;
    item->onAnimationFinish = [this] { ++finishes; };
    item->transform()->SetPosition({0, 0, 0});
    item->transform()->SetRotation(engine::Quaternion::identity());
    place->SetRotation(c.placeTurn);
    item->InitPos(place, c.startDir);
    EXPECT_TRUE(item->canHide) << c.name;
    item->Release({1, 0, 0});  // a tap before arrival is not taken
    item->OnShow();
    StepSeconds(3.0);
    ASSERT_TRUE(item->Arrived()) << c.name;
    EXPECT_LT(engine::Vector3::Distance(item->transform()->position(), place->position()), 0.01f) << c.name;
    EXPECT_TRUE(item->rigid->isKinematic()) << c.name;
    EXPECT_FALSE(item->canHide) << c.name << ": waits for the tap";
    EXPECT_EQ(finishes, 0) << c.name;
    item->Release({1, 0, 0});
    item->Release({0, 1, 0});  // a second tap changes nothing
    StepSeconds(5.0);
    EXPECT_EQ(finishes, 1) << c.name;
    EXPECT_TRUE(item->finished) << c.name;
    EXPECT_FALSE(item->rigid->isKinematic()) << c.name;
    // Released towards {1, 0, 0} from its place at {2, 1, 0}, the ticket should end near {2.7, 1,
    // 0}. An end that close also shows that the second tap, which pointed up, did not bend the
    // flight.
    const engine::Vector3 end{place->position().x + 0.7f, place->position().y, place->position().z};
    EXPECT_LT(engine::Vector3::Distance(item->transform()->position(), end), 0.1f) << c.name << ": towards the counter";
  }
}

}  // namespace
