// The request the bag page sends for a bag's contents, by its category and
// origin, through a connection signed in to the loopback game server.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/UIShopPopup.h"
#include "engine/Template.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using Category = BagData::BagCategory;
using protocol::req;

// Runs the page against the fixture's signed-in session. The page's modes are static and outlive a
// page, so they are reset both before and after a test.
class UIOpenBagPageRequestsTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    UIOpenBagPage::ResetModes();
    slots = CreateWith<TimedBagManager>("TimedBags");
  }
  void TearDown() override {
    UIOpenBagPage::ResetModes();
    OpenSessionFixture::TearDown();
  }
  // The category is set before the page is created and shown, the promotion's fields after OnShow
  // and before OpenBag, which sends the request. The promotion id is filled in for every bag;
  // fromPOM decides whether it counts.
  UIOpenBagPage* Open(Category category, bool fromPom) {
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(category);
    engine::GameObject* object = engine::Instantiate(engine::Template::Load("ui/pages/OpenBagPage"));
    object->SetActive(true);
    UIOpenBagPage* page = object->GetComponent<UIOpenBagPage>();
    page->OnShow(nullptr);
    page->fromPOM = fromPom;
    page->pomId = "pom-7";
    page->OpenBag();
    return page;
  }
  TimedBagManager* slots = nullptr;
};

TEST_F(UIOpenBagPageRequestsTest, EachBagAsksForItsContentsTheWayItsKindIsOpened) {
  struct Case {
    const char* name;
    Category category;
    bool fromTimedBags;
    bool fromPom;
    req::type_enum request;  // Unknown: none
    int32_t detail;          // bag type, slot or -1
    int32_t page;            // bag page or -1
  };
  // The bag type on the wire is the category's number: 0, 1 and 2 for common, premium and vip. The
  // page field is 0 for a bag from a timed slot and 1 for one from the shop.
  const std::vector<Case> cases = {
      {"a standard bag from the shop", Category::common, false, false, req::BagRequest, 0, 1},
      {"a premium bag from a timed slot", Category::premium, true, false, req::BagRequest, 1, 0},
      {"a VIP bag", Category::vip, false, false, req::BagRequest, 2, 1},
      {"a timed VIP bag in the third slot", Category::timedVip, false, false, req::OpenTimedBagForSlotRequest, 3, -1},
      {"the tutorial bag in the third slot", Category::tutorial, false, false, req::OpenTimedBagForSlotRequest, 3, -1},
      {"a promotion's bag", Category::legendary, false, true, req::PomPrizeRequest, -1, -1},
  };
  auto selected = std::make_shared<TimedBag>();
  // Slots count from 0 here and from 1 in the request, so slot 2 is sent as 3. Both the timed and
  // the tutorial case rely on it.
  selected->slotId = 2;
  slots->currentSelectedBag = selected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIOpenBagPage::FromTimedBags = c.fromTimedBags;
    // The sent requests pile up over the cases, three of them of the same kind, so each case waits
    // for one more than it found.
    const size_t before = CountOf(c.request);
    UIOpenBagPage* page = Open(c.category, c.fromPom);
    ASSERT_TRUE(Reaches(c.request, before + 1));
    const req sent = SentOf(c.request).back();
    if (c.request == req::BagRequest) {
      EXPECT_EQ(static_cast<int32_t>(sent.bag_request_data().type()), c.detail);
      EXPECT_EQ(static_cast<int32_t>(sent.bag_request_data().page()), c.page);
    } else if (c.request == req::OpenTimedBagForSlotRequest) {
      EXPECT_EQ(sent.open_timed_bag_for_slot_request_field().slot(), c.detail);
    } else {
      EXPECT_EQ(sent.pom_id(), "pom-7");
    }
    EXPECT_TRUE(page->contentsRequested);
    engine::Object::DestroyImmediate(page->gameObject());
  }
}

// Legendary is the telling case: with fromPom the test above sees it send a request, and here
// without it nothing may go out.
TEST_F(UIOpenBagPageRequestsTest, ABagNoRequestOpensSendsNothing) {
  const size_t sent = peer_->Received().size();
  for (Category category : {Category::legendary, Category::commonPromo, Category::premiumPromo, Category::vipPromo}) {
    UIOpenBagPage* page = Open(category, false);
    EXPECT_FALSE(page->contentsRequested);
    engine::Object::DestroyImmediate(page->gameObject());
  }
  // Silence can be checked only after a wait: a request sent late gets 30 frames to reach the
  // server before the count.
  StepFrames(30);
  size_t bagRequests = 0;
  for (size_t i = sent; i < peer_->Received().size(); ++i) {
    const req::type_enum type = peer_->Received()[i].type();
    // The three kinds of bag request are counted, so other traffic of the session does not disturb
    // the check.
    bagRequests += type == req::BagRequest || type == req::OpenTimedBagForSlotRequest || type == req::PomPrizeRequest;
  }
  EXPECT_EQ(bagRequests, 0u);
}

}  // namespace
