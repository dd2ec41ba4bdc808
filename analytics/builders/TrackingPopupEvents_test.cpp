// The game's pre-permission popup and the platform's tracking dialog name the
// same "no" differently; both name the flow they were shown in.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/builders/ConsentEvents.h"

namespace tracking_popup_events_test {

namespace E = Services::Analytics::Events;
using Flow = E::ConsentFlowType;

TEST(TrackingPopupEventsTest, EachPopupNamesItsFlowAndItsOwnWordForTheAnswer) {
  struct Case {
    Flow flow;
    bool agreed;
    std::string preAnswer;
    std::string nativeAnswer;
  };
  const std::vector<Case> cases = {
      {Flow::Launch, true, R"("click_result":"allow","context":"launch")",
       R"("click_result":"allow","context":"launch")"},
      {Flow::VideoRequest, false, R"("click_result":"dismiss","context":"rewarded_video_request")",
       R"("click_result":"revoke","context":"rewarded_video_request")"},
      // A flow outside the two still sets the context, empty.
      {static_cast<Flow>(7), false, R"("click_result":"dismiss","context":"")", R"("click_result":"revoke","context":"")"},
  };
  for (const Case& c : cases) {
    const int flow = static_cast<int>(c.flow);
    EXPECT_EQ(E::PreIdfaPopupEvent::BuildInteraction(c.flow, c.agreed).Serialize(), c.preAnswer) << flow;
    EXPECT_EQ(E::NativeIdfaPopupEvent::BuildInteraction(c.flow, c.agreed).Serialize(), c.nativeAnswer) << flow;
  }
  // An impression carries no answer at all.
  EXPECT_EQ(E::PreIdfaPopupEvent::BuildImpression(Flow::VideoRequest).Serialize(), R"("context":"rewarded_video_request")");
  EXPECT_EQ(E::NativeIdfaPopupEvent::BuildImpression(Flow::Launch).Serialize(), R"("context":"launch")");
}

}  // namespace tracking_popup_events_test
