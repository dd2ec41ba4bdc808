// The loopback server's player-of-the-match promotion, from the packaged
// configuration: the products its prize needs, and the picker's prize request
// answered with the picked cards, counted on top of what the player holds.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/bags.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/PomPrizeAnswers.h"

namespace {

using freekick::testing::PomPrizeAnswers;
using protocol::req;
using Count = PomPrizeAnswers::Count;

// Falls back to the working directory when FREEKICK_SOURCE_DIR is unset, so the tests then have to
// run from the folder that holds data/config.
std::string PackagedConfiguration() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json";
}

req PrizeRequest(const std::string& promoId, const std::vector<int32_t>& picked) {
  req r;
  r.set_type(req::PomPrizeRequest);
  r.set_pom_id(promoId);
  for (int32_t id : picked) r.add_pom_products_list(id);
  return r;
}

TEST(PomPrizeAnswersTest, ThePackagedPromotionNeedsEachOfItsProductsAtItsCount) {
  const PomPrizeAnswers answers(PackagedConfiguration());
  EXPECT_EQ(answers.PromoId(), "pom_goalkeeper");
  EXPECT_EQ(answers.Needed(), (std::vector<Count>{{1001, 1}, {1002, 2}}));
  // A file that can't be opened parses to a discarded value and the constructor returns early,
  // leaving the list empty instead of throwing.
  EXPECT_TRUE(PomPrizeAnswers("/no/such/configuration.json").Needed().empty());
}

TEST(PomPrizeAnswersTest, ThePickedCardsAreTheBagAndCountOnWhatThePlayerHolds) {
  const PomPrizeAnswers answers(PackagedConfiguration());
  // Keyed by the cards' product id, not the ball's: 6000 is what ball 5000 pays out as. Products
  // missing here count as 0.
  const std::map<int32_t, int32_t> held = {{6000, 5}, {100, 1}};
  const auto heldOf = [&held](int32_t id) {
    const auto found = held.find(id);
    return found != held.end() ? found->second : 0;
  };
  struct Case {
    const char* what;
    std::string promoId;
    std::vector<int32_t> picked;
    std::vector<std::pair<int32_t, int32_t>> bag;  // cards product, count
    // Ascending by product id, because Answer gathers them in a std::map, while the bag keeps pick
    // order. In the first case ball 5000 pays 10 of product 6000 on top of 5 held, giving 15, and
    // item 100 goes from 1 to 2, so 100 comes first here but last in the bag.
    std::vector<Count> totals;
  };
  const Case cases[] = {
      {"a held ball's cards and a held item", "pom_goalkeeper", {5000, 100}, {{6000, 10}, {100, 1}}, {{100, 2}, {6000, 15}}},
      {"a ball never held", "pom_goalkeeper", {5011, 102}, {{6011, 10}, {102, 1}}, {{102, 1}, {6011, 10}}},
      {"a pick the picker does not offer is not paid", "pom_goalkeeper", {5001, 101}, {{101, 1}}, {{101, 1}}},
      {"another promotion's request gets an empty bag", "pom_other", {5000, 100}, {}, {}},
  };
  for (const Case& c : cases) {
    // Both vectors are fresh for each case because Answer appends to them and never clears them.
    std::vector<req> replies;
    std::vector<Count> totals;
    // True for the other promotion's case too: the request type alone decides the result, and a
    // foreign promotion id only leaves the bag and totals empty.
    ASSERT_TRUE(answers.Answer(PrizeRequest(c.promoId, c.picked), replies, heldOf, totals)) << c.what;
    ASSERT_EQ(replies.size(), 1u) << c.what;
    EXPECT_EQ(replies[0].type(), req::BagResponse) << c.what;
    std::vector<std::pair<int32_t, int32_t>> bag;
    for (const protocol::item_won& won : replies[0].bag_response_data().items_won())
      bag.emplace_back(won.items_id(), won.quantity());
    EXPECT_EQ(bag, c.bag) << c.what;
    EXPECT_EQ(totals, c.totals) << c.what;
  }
  req other;
  other.set_type(req::BagRequest);
  std::vector<req> replies;
  std::vector<Count> totals;
  EXPECT_FALSE(answers.Answer(other, replies, heldOf, totals)) << "another request is not the promotion's";
  EXPECT_TRUE(replies.empty());
}

// A ball whose cards were paid is read back with them: listed even at level 0.
TEST(PomPrizeAnswersTest, ABallWhoseCardsWerePaidIsListedInTheSession) {
  const PomPrizeAnswers answers(PackagedConfiguration());
  protocol::session_state session;
  protocol::product_info* held = session.add_products();
  held->set_id(5000);
  held->set_quantity(2);
  // 6011 belongs to ball 5011, which gets added at 0; 100 is no ball's cards and adds nothing.
  answers.IntoSession(session, {6000, 6011, 100});
  std::map<int32_t, int32_t> listed;
  // Entries added later overwrite earlier ones in this map, so a second 5000 at level 0 would show
  // up as 0 instead of 2.
  for (const protocol::product_info& p : session.products()) listed[p.id()] = p.quantity();
  EXPECT_EQ(listed, (std::map<int32_t, int32_t>{{5000, 2}, {5011, 0}}));
}

}  // namespace
