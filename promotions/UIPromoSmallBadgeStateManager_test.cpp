/*
 * Drives the badge through promotion, kit, shop and restart events, checking its state, its stored
 * values and the elements that are switched on. A call to Start stands for one application start:
 * it replaces the component with a new one that reads the store again. The tests set the running
 * count by hand, apart from the activation calls, because the badge draws from that count but
 * remembers offers by id. Two tests initialize the store themselves so that the component wakes
 * before it has been read.
 */
#include "promotions/UIPromoSmallBadgeStateManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraPromoManager.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace small_badge_test {

using Badge = UIPromoSmallBadgeStateManager;
using State = Badge::State;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

class SmallBadgeTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    // Has to exist before the badge wakes, because Awake subscribes to the manager just once, if
    // it finds one.
    promotions = CreateWith<ReroraPromoManager>("promotions");
    Badge::hooks() = {};
    Badge::hooks().totalActiveAndWithBubbleOffers = [this] { return running; };
    Badge::hooks().balloonHideAll = [this] { ++balloonHidden; };
  }
  void TearDown() override {
    // The hooks are static and their lambdas capture this fixture, so they must not outlive it.
    Badge::hooks() = {};
    PreferenceStoreFixture::TearDown();
  }

  // The shop button's four elements, then the component: it reads the store as it wakes.
  Badge* Start() {
    // The old component goes at once, so two badges are never alive together when the new one
    // wakes.
    if (badge != nullptr) engine::Object::DestroyImmediate(badge->gameObject());
    engine::GameObject* root = CreateObject("BtnShop");
    // Kept inactive while the references are filled in. Awake must not run before they are set, or
    // Complete would fail and the store would not be read.
    root->SetActive(false);
    badge = root->AddComponent<Badge>();
    badge->bubbleNewDeal = Child(root, "BubbleNewDeal");
    // The deal label is left unset in this scene; SetText passes over it.
    badge->tfBubbleNewDealNum = Child(badge->bubbleNewDeal.get(), "Num")->AddComponent<engine::ui::Text>();
    badge->bubbleNewKit = Child(root, "BubbleNewKit");
    badge->tfBubbleNewKitLabel = Child(badge->bubbleNewKit.get(), "Label")->AddComponent<engine::ui::Text>();
    badge->miniBadge = Child(root, "MiniBadge");
    badge->tfMiniBadge = Child(badge->miniBadge.get(), "Num")->AddComponent<engine::ui::Text>();
    badge->shopIcon = Child(root, "GoldenCart");
    root->SetActive(true);
    return badge;
  }
  engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = CreateObject(name, parent);
    // Children start hidden, so anything Shown reports was switched on by the badge.
    go->SetActive(false);
    return go;
  }
  // "deal" "kit" "red" "cart" for what shows, in that order.
  std::string Shown() const {
    std::string out;
    auto add = [&out](bool on, const char* what) {
      if (on) out += out.empty() ? what : std::string(" ") + what;
    };
    // Reads each element's own flag, so the result does not depend on the parents.
    add(badge->bubbleNewDeal->activeSelf(), "deal");
    add(badge->bubbleNewKit->activeSelf(), "kit");
    add(badge->miniBadge->activeSelf(), "red");
    add(badge->shopIcon->activeSelf(), "cart");
    return out;
  }

  ReroraPromoManager* promotions = nullptr;
  Badge* badge = nullptr;
  // The number of running offers that the count hook reports; a test changes it before the event
  // that should see it.
  int32_t running = 0;
  int32_t balloonHidden = 0;
};

TEST_F(SmallBadgeTest, AFirstStartWithAnEmptyStoreShowsNothing) {
  StartShared();
  Start();
  ASSERT_EQ(Badge::Instance(), badge);
  EXPECT_EQ(badge->CurrentState(), State::Inactive);
  EXPECT_EQ(badge->RedNotificationSessionCount(), 0);
  // The default used when the store holds no maximum.
  EXPECT_EQ(badge->RedNotificationMaxNum(), 5);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SmallBadgeTest, WithoutItsCartTheComponentHasNoInstance) {
  StartShared();
  engine::GameObject* root = CreateObject("BtnShop");
  root->SetActive(false);
  Badge* lone = root->AddComponent<Badge>();
  // The bubble and the badge are there but not the cart, so Complete is false although the
  // component exists.
  lone->bubbleNewDeal = Child(root, "BubbleNewDeal");
  lone->miniBadge = Child(root, "MiniBadge");
  root->SetActive(true);
  EXPECT_EQ(Badge::Instance(), nullptr);
}

// The bubble, then the red badge for five further starts, then the cart alone;
// a new promotion starts the cycle again.
TEST_F(SmallBadgeTest, TheBadgeMovesFromNewDealToRedNotificationToJustCartOverStarts) {
  StartShared();
  Start();
  // Two offers run but one id is activated, which tells the running count apart from the known
  // ids.
  running = 2;
  badge->OnPromoActivation("spring");
  EXPECT_EQ(badge->CurrentState(), State::NewDeal);
  EXPECT_EQ(Shown(), "deal cart");
  EXPECT_EQ(badge->tfBubbleNewDealNum->text(), "2") << "the count of running promotions, not of known ids";
  EXPECT_GE(balloonHidden, 1) << "the free-rewards balloon gives way to the bubble";
  EXPECT_EQ(Prefs::GetSharedString(Badge::pprefsKey_activePromos, ""), "spring");

  badge->OnShopEnter();
  EXPECT_EQ(badge->CurrentState(), State::RedNotification);
  EXPECT_EQ(Shown(), "cart");
  // Asks for a redraw in the RedNotification state; the flag set on entering the shop still holds
  // the badge back.
  badge->RefreshUI(true);
  EXPECT_EQ(Shown(), "cart") << "the red badge waits for the next start";

  // Each start adds one to the counter, and 5 > 5 is false, so the badge survives the fifth.
  for (int32_t start = 1; start <= 5; ++start) {
    Start();
    EXPECT_EQ(badge->CurrentState(), State::RedNotification) << "start " << start;
    EXPECT_EQ(badge->RedNotificationSessionCount(), start);
    EXPECT_EQ(Shown(), "red cart");
    EXPECT_EQ(badge->tfMiniBadge->text(), "2");
  }
  // The sixth start gives 6 > 5: the counter is cleared and the badge retires.
  Start();
  EXPECT_EQ(badge->CurrentState(), State::JustCart);
  EXPECT_EQ(badge->RedNotificationSessionCount(), 0);
  EXPECT_EQ(Shown(), "cart");

  badge->OnPromoActivation("spring");
  EXPECT_EQ(badge->CurrentState(), State::JustCart) << "a promotion already told about changes nothing";
  // An id missing from the stored list starts the cycle again, while "spring" stays in the list.
  badge->OnPromoActivation("summer");
  EXPECT_EQ(badge->CurrentState(), State::NewDeal);
  EXPECT_EQ(Shown(), "deal cart");
  EXPECT_EQ(Prefs::GetSharedString(Badge::pprefsKey_activePromos, ""), "spring,summer");
}

TEST_F(SmallBadgeTest, AnOfferWithoutABubbleOrOnTheLobbyButtonChangesNothing) {
  StartShared();
  Start();
  running = 1;
  promotions->promoExtraData.Setup({{"quiet", PromoExtraData::Info(false, true, false, false, true)}});
  // "quiet" is turned away by its extra data and "lobby" by this hook, which covers both ways out
  // of IsNoNewDealPromo.
  Badge::hooks().isLobbyButtonPromo = [](const std::string& id) { return id == "lobby"; };
  // Differs from the fallbacks 5 and 10, so an activation that wrongly saved the maximum would
  // show up.
  Prefs::SaveSharedInt(Badge::pprefsKey_redNotificationsMaxNum, 7);
  for (const char* id : {"quiet", "lobby"}) {
    badge->OnPromoActivation(id);
    EXPECT_EQ(badge->CurrentState(), State::Inactive) << id;
    EXPECT_TRUE(badge->ActivePromos().empty()) << id;
    EXPECT_EQ(Prefs::GetSharedInt(Badge::pprefsKey_redNotificationsMaxNum, 0), 7) << id;
  }
}

TEST_F(SmallBadgeTest, AStoredListNamingAnIdTwiceYieldsItOnce) {
  StartShared();
  // Written before Start because the list is read as the component wakes. It has two repeats and
  // one empty piece.
  Prefs::SaveSharedString(Badge::pprefsKey_activePromos, "a,b,a,,b");
  Start();
  EXPECT_EQ(badge->ActivePromos(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SmallBadgeTest, ANewKitWaitsBehindTheDealAndShowsOnceTheLastPromotionEnds) {
  StartShared();
  Start();
  running = 1;
  badge->OnPromoActivation("spring");
  // The deal bubble is showing, so the kit's id is kept but the state does not change.
  badge->OnNewKitReceived(12);
  EXPECT_EQ(badge->CurrentState(), State::NewDeal);
  EXPECT_EQ(Shown(), "deal cart");
  // Lowered before the call because the redraw asks for the count. With none running, the pending
  // kit is what keeps the button from being hidden.
  running = 0;
  badge->OnPromoDeactivation("spring");
  EXPECT_EQ(badge->CurrentState(), State::NewKit);
  EXPECT_EQ(Prefs::GetSharedInt(Badge::pprefsKey_state, -1), 0) << "the kit's state is not stored";
  EXPECT_EQ(Shown(), "kit cart");
  // No promotion runs, but the pending kit is enough for the shop visit to count.
  badge->OnShopEnter();
  badge->RefreshUI(true);
  EXPECT_EQ(Shown(), "cart") << "entered once, the kit bubble stays away this run";
}

TEST_F(SmallBadgeTest, AnActivationBeforeTheStoreIsReadIsNotRecorded) {
  Prefs::Initialize();  // the store's files are still being read
  Start();
  ASSERT_FALSE(Prefs::IsInitialized());
  running = 1;
  // Saves the maximum but leaves the list and the state alone, as the next checks show.
  badge->OnPromoActivation("early");
  EXPECT_TRUE(badge->ActivePromos().empty());
  EXPECT_EQ(badge->CurrentState(), State::Inactive);
  ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
  EXPECT_EQ(Prefs::GetSharedInt(Badge::pprefsKey_redNotificationsMaxNum, 0), 5);
  EXPECT_TRUE(badge->ActivePromos().empty());
  // The same id counts as new now, since the first activation left no trace in the list.
  badge->OnPromoActivation("early");
  EXPECT_EQ(badge->CurrentState(), State::NewDeal);
}

// An offer that ends while the store is still being read ends once it is read:
// the other promotions the player was told about stay told about.
TEST_F(SmallBadgeTest, AnOfferEndingBeforeTheStoreIsReadKeepsTheOthersToldAbout) {
  StartShared();
  Start();
  running = 2;
  badge->OnPromoActivation("spring");
  badge->OnPromoActivation("summer");
  // Moves the stored state on to RedNotification, with both offers in the stored list.
  badge->OnShopEnter();
  ASSERT_EQ(badge->CurrentState(), State::RedNotification);

  Prefs::OnDestroy();
  Restart();
  // The restart has taken the old objects away, so Start must not try to destroy the previous
  // badge.
  badge = nullptr;
  promotions = CreateWith<ReroraPromoManager>("promotions");
  Prefs::Initialize();  // the store's files are still being read
  Start();
  ASSERT_FALSE(Prefs::IsInitialized());
  running = 1;
  // The list has not been read yet, so the id is queued and taken out during the load.
  badge->OnPromoDeactivation("spring");
  ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));

  EXPECT_EQ(badge->ActivePromos(), std::vector<std::string>{"summer"});
  EXPECT_EQ(Prefs::GetSharedString(Badge::pprefsKey_activePromos, ""), "summer");
  // "summer" is still known, so forgetting "spring" does not reset the state, and this load counts
  // as the first start.
  EXPECT_EQ(badge->CurrentState(), State::RedNotification);
  EXPECT_EQ(badge->RedNotificationSessionCount(), 1);
  badge->OnPromoActivation("summer");
  EXPECT_EQ(badge->CurrentState(), State::RedNotification) << "summer raises no new bubble";
  EXPECT_EQ(Shown(), "red cart");

  // With the last known offer gone and no kit pending, the state falls back to Inactive.
  badge->OnPromoDeactivation("summer");
  EXPECT_EQ(badge->CurrentState(), State::Inactive);
}

TEST_F(SmallBadgeTest, ANewUserStartsFromAnEmptyState) {
  StartShared();
  Start();
  running = 1;
  badge->OnPromoActivation("spring");
  badge->OnNewKitReceived(3);
  // Called directly, without the manager's event and its check for another user.
  badge->OnPromoSystemReset();
  EXPECT_EQ(badge->CurrentState(), State::Inactive);
  EXPECT_TRUE(badge->ActivePromos().empty());
  EXPECT_EQ(badge->NewOfficialKitId(), -1);
  // Getting the fallback back proves that the key was deleted and not just emptied.
  EXPECT_EQ(Prefs::GetSharedString(Badge::pprefsKey_activePromos, "none"), "none");
  // One offer is still running, so it is the Inactive state that hides everything here, not the
  // count.
  EXPECT_EQ(Shown(), "");
}

}  // namespace small_badge_test
