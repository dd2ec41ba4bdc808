#include "testing/UpgradeAnswers.h"

#include <gtest/gtest.h>

namespace upgrade_answers_test {

using freekick::testing::UpgradeAnswers;

TEST(UpgradeAnswersTest, TheAnswerNamesTheBallOrTheStatOfTheCardsAndOnlyUpgradesAreAnswered) {
  struct Case {
    const char* id;
    const char* extra;
    const char* named;
  };
  for (const Case& c : {Case{"100", "5000", "5000"}, Case{"9501", nullptr, "9001"}, Case{"9504", nullptr, "9004"},
                        Case{"9001", nullptr, "9001"}, Case{"12345", nullptr, "12345"}}) {
    protocol::req request;
    request.set_type(protocol::req::PurchaseOtherRequest);
    protocol::purchase_other* asked = request.mutable_purchase_other_request_data();
    asked->set_id(c.id);
    asked->set_quantity(1);
    if (c.extra != nullptr) asked->add_additional_data(c.extra);
    std::vector<protocol::req> replies;
    ASSERT_TRUE(UpgradeAnswers::Answer(request, replies)) << c.id;
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].type(), protocol::req::PurchaseOtherResponse);
    EXPECT_EQ(replies[0].purchase_other_response_data().purchase_id(), c.named) << c.id;
    EXPECT_EQ(replies[0].purchase_other_response_data().result(), protocol::purchase_other_result::Success);
  }
  protocol::req other;
  other.set_type(protocol::req::UserInfoRequest);
  std::vector<protocol::req> replies;
  EXPECT_FALSE(UpgradeAnswers::Answer(other, replies));
  EXPECT_TRUE(replies.empty());
}

}  // namespace upgrade_answers_test
