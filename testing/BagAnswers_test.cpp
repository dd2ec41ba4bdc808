// The loopback servers' plain bag answers carry the bags the player holds
// after the opening, so a client that follows them keeps its other bags.

#include "testing/BagAnswers.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using freekick::testing::BagAnswers;
using protocol::req;

req OpenPlain(protocol::bag_request::bag_type type) {
  req open;
  open.set_type(req::BagRequest);
  open.mutable_bag_request_data()->set_type(type);
  return open;
}

std::map<int32_t, int32_t> Listed(const req& reply) {
  std::map<int32_t, int32_t> out;
  for (const protocol::product_info& product : reply.bag_response_data().products()) out[product.id()] = product.quantity();
  return out;
}

TEST(BagAnswersTest, APlainBagsAnswerListsTheBagsLeftWithOneFewerOfTheOpenedKind) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "bag-answers-test.json";
  std::ofstream(file) << R"({"gameConfig": {"bagsList": [
      {"id": 3000, "itemsType": "common", "itemsNumber": 3},
      {"id": 3001, "itemsType": "premium", "itemsNumber": 5}]}})";
  BagAnswers bags(file.string());
  std::filesystem::remove(file);
  bags.HoldBags(3000, 1);
  bags.HoldBags(3001, 2);

  struct Case {
    protocol::bag_request::bag_type type;
    std::map<int32_t, int32_t> left;
    size_t cards;
  };
  const Case cases[] = {
      {protocol::bag_request::Premium, {{3000, 1}, {3001, 1}}, 5},
      {protocol::bag_request::Common, {{3001, 1}}, 3},  // the last common bag goes from the list
      {protocol::bag_request::Common, {{3001, 1}}, 3},  // a bag not held (a gift) takes none of the others
      {protocol::bag_request::Vip, {{3001, 1}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<req> replies;
    ASSERT_TRUE(bags.Answer(OpenPlain(c.type), replies));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Listed(replies[0]), c.left) << "opening type " << c.type;
    EXPECT_EQ(static_cast<size_t>(replies[0].bag_response_data().items_won_size()), c.cards);
  }
  EXPECT_EQ(bags.HeldBags(3001), 1);
  EXPECT_EQ(bags.HeldBags(3000), 0);
}

}  // namespace
