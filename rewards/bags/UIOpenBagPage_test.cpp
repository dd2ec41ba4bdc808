// The bag opening page from its packaged template, on the manual clock: the
// opening gestures, the cut-scene's timing, the cards dealt for what arrived,
// the bags no request opens, and the cards' reveal and what they credit.

#include "rewards/bags/UIOpenBagPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "ads/UIFreeCashPopup.h"
#include "app/LayerRewardsBindings.h"
#include "config/records/PomPromotion.h"
#include "config/records/SkillData.h"
#include "core/TimeManager.h"
#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventsSystem.h"
#include "missions/open_bag.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/UIEmoteItem.h"
#include "protocol/player.pb.h"
#include "customization/panels/UISkillItem.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "events/notices/SpecialEventTicketItem.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/animation/Animator.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Random.h"
#include "persistence/PlayerData.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenPiggyPage.h"
#include "presentation/LightingManager.h"
#include "engine/render/Light.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using Category = BagData::BagCategory;
using BagKind = BagsProduct::BagsProductType;
using engine::Vector2;

// The constructor takes no kind, so it is set afterwards; the third argument stays 0 for these
// plain prizes.
BagsProduct Entry(int32_t id, int32_t quantity, BagKind kind) {
  BagsProduct p(id, quantity, 0);
  p.type = kind;
  return p;
}

// The first card is worth 150 coins and the others 10, so Coins(3) gives 150, 10 and 10. A count
// of 0 gives an empty list.
std::vector<BagsProduct> Coins(int32_t cards) {
  std::vector<BagsProduct> list;
  for (int32_t i = 0; i < cards; ++i) list.push_back(Entry(8000, i == 0 ? 150 : 10, BagKind::softCurr));
  return list;
}

// Holds one page at a time and a player with empty balances, so any coin credited during a test
// shows up as a value other than 0. The page's static modes are reset on both sides of a test.
class UIOpenBagPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The page plays the events' ticket as the composition root binds it.
    freekick::app::UnwiredList waiting;
    freekick::app::BindLayerRewards(waiting);
    UIOpenBagPage::ResetModes();
    UIRewardPage::justReturned = false;
    player = CreateWith<PlayerData>("PlayerData");
    player->userData.softCurrency = 0;
    player->userData.hardCurrency = 0;
  }
  void TearDown() override {
    UIOpenBagPage::ResetModes();
    EngineFixture::TearDown();
  }
  // A page shown for a bag of the category.
  UIOpenBagPage* Show(Category category) {
    // Tests call this in loops, so the page of the last round is removed first and no two bag
    // pages react to the same touch.
    if (page) engine::Object::DestroyImmediate(page->gameObject());
    // The page takes its category from this static field when shown, so it has to be set before
    // OnShow.
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(category);
    engine::GameObject* object = engine::Instantiate(engine::Template::Load("ui/pages/OpenBagPage"));
    object->SetActive(true);
    page = object->GetComponent<UIOpenBagPage>();
    page->OnShow(nullptr);
    Step();
    shownAt = TimeManager::time();
    return page;
  }
  float Since() const { return TimeManager::time() - shownAt; }
  void Seconds(double s) { StepSeconds(s); }
  void Down(Vector2 at) {
    engine::Input::InjectTouchBegin(0, at);
    Step();
  }
  void Move(Vector2 at) {
    engine::Input::InjectTouchMove(0, at);
    Step();
  }
  void Up(Vector2 at) {
    // Two frames follow the release, so the page's reaction to it is over before the test looks.
    engine::Input::InjectTouchEnd(0, at);
    Step();
    Step();
  }
  // Runs until every card is in place and ready.
  bool Dealt(double limit = 6.0) {
    // The limit is in seconds of the manual clock, counted a frame at a time. All three conditions
    // must hold in the same frame; a bag without cards can pass too, as the ticket-only test
    // shows.
    for (double t = 0; t < limit; t += kFrame) {
      if (page->tokensInstantiated && !page->CutSceneRunning() && page->AreBagCardsReady()) return true;
      Step();
    }
    // On a time-out the message tells which condition was missing and lists the state of each
    // card, since a bare false would not show where the deal stopped.
    std::string why = "instantiated " + std::to_string(page->tokensInstantiated) + " cut-scene " +
                      std::to_string(page->CutSceneRunning());
    for (EquipToken* card : page->EquipTokens())
      why += " card(place " + std::to_string(card->IsInPosition()) + " ready " + std::to_string(card->IsReady()) + ")";
    ADD_FAILURE() << why;
    return false;
  }
  // Taps on frames 0, 20, 40 and so on, which leaves time for a reveal between taps. It gives up
  // silently after 600 frames, so callers that depend on the result check allTokenShown
  // themselves.
  void TurnAll() {
    for (int32_t i = 0; i < 600 && !page->allTokenShown; ++i) {
      if (i % 20 == 0) page->TapCards();
      Step();
    }
  }
  static float Width() { return static_cast<float>(engine::Screen::width()); }
  // A plain bag opened with one coins card, dealt and ready; null when it is not.
  EquipToken* DealOne() {
    Show(Category::common);
    // Just past the first second, during which a tap does not yet open the bag; the other tests
    // wait the same 1.1 seconds.
    Seconds(1.1);
    page->OpenBag();
    page->ReceivedItems(Coins(1));
    return Dealt() ? page->EquipTokens()[0] : nullptr;
  }

  PlayerData* player = nullptr;
  UIOpenBagPage* page = nullptr;
  float shownAt = 0;
};

// The bag and the piggy bank are each lit the way their page stages them.
TEST_F(UIOpenBagPageTest, TheBagAndThePiggyPagesLightTheirScenesTheirOwnWay) {
  TimeManager::Instance();
  engine::GameObject* sun = CreateObject("Lights");
  // The object stays off while its parts are added, so the manager starts with a directional light
  // already beside it.
  sun->SetActive(false);
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  auto* lights = sun->AddComponent<Rerora::Lighting::LightingManager>();
  sun->SetActive(true);
  // A known starting state, so the change to Bags below can come only from showing the page.
  ASSERT_EQ(lights->state(), Rerora::Lighting::LightStates::None);

  Show(Category::common);
  EXPECT_EQ(lights->state(), Rerora::Lighting::LightStates::Bags);
  EXPECT_FLOAT_EQ(light->intensity(), 1.2f);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.75f);

  // The bag page is still there when the piggy page is shown: the page shown last sets the light,
  // here from 1.2 to 1.44 in intensity and from 0.75 to 0.5 in shadow strength.
  engine::GameObject* piggyObject = engine::Instantiate(engine::Template::Load("ui/pages/OpenPiggyPage"));
  piggyObject->SetActive(true);
  auto* piggy = piggyObject->GetComponent<UIOpenPiggyPage>();
  ASSERT_NE(piggy, nullptr);
  piggy->OnShow(nullptr);
  EXPECT_EQ(lights->state(), Rerora::Lighting::LightStates::Piggy);
  EXPECT_FLOAT_EQ(light->intensity(), 1.44f);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.5f);
}

// Each row is played as real touches: down, a straight move in even steps, up. The test separates
// two ways to open, during the move and at the release, because a drag must open the bag before
// the finger lifts.
TEST_F(UIOpenBagPageTest, GesturesOpenTheBagOnlyAsThePageAllows) {
  struct Case {
    const char* name;
    float startAfter;  // seconds after the set-up
    Vector2 move;      // in screen widths
    float seconds;
    bool opensDuringMove;
    bool opened;
  };
  // The 0.2 drag crosses 0.13 widths after about two thirds of its way and opens there. The long
  // swipe moves just 0.1 sideways but about 0.41 in all, so it waits for the release: 0.3 seconds
  // opens the bag, 0.7 does not. The swipe to the left covers about 0.11 and opens nothing.
  const std::vector<Case> cases = {
      {"a tap before a second", 0.5f, {0, 0}, 0.05f, false, false},
      {"a tap after a second", 1.2f, {0, 0}, 0.05f, false, true},
      {"a drag past 0.13 widths", 0.2f, {0.2f, 0}, 0.2f, true, true},
      {"a quick long swipe to the right", 0.2f, {0.1f, 0.4f}, 0.3f, false, true},
      {"a slow long swipe", 0.2f, {0.1f, 0.4f}, 0.7f, false, false},
      {"a short swipe to the left", 0.2f, {-0.1f, 0.05f}, 0.2f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(Category::common);
    Seconds(c.startAfter);
    const Vector2 start{Width() * 0.5f, 400};
    Down(start);
    const bool swipe = c.move.x != 0 || c.move.y != 0;
    // The swipe's start is reported by hand, since the injected touch alone does not stand for the
    // page's own swipe callback here.
    if (swipe) page->OnSwipeBagBegin();
    // At least one step, so that even a very short swipe moves the finger once.
    const int32_t steps = std::max(1, static_cast<int32_t>(c.seconds / kFrame));
    bool openedDuringMove = false;
    Vector2 at = start;
    for (int32_t i = 1; i <= steps && swipe; ++i) {
      // The point is computed from the start each time, not added up, so the last step lands
      // exactly on the full distance.
      at = start + Vector2{c.move.x * Width(), c.move.y * Width()} * (static_cast<float>(i) / static_cast<float>(steps));
      Move(at);
      openedDuringMove = openedDuringMove || page->IsBagOpened();
    }
    if (!swipe) Seconds(c.seconds);
    EXPECT_EQ(openedDuringMove, c.opensDuringMove);
    Up(at);
    EXPECT_EQ(page->IsBagOpened(), c.opened);
  }
}

// The contents arrive in the same moment the bag is opened, so the wait measured here is the
// opening animation's and not the answer's.
TEST_F(UIOpenBagPageTest, ContentsBeforeTheHoldAreDealtAfterTheUnzipAndFillTheirCards) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  const float opened = TimeManager::time();
  page->ReceivedItems(Coins(3));
  // Minus one means not dealt yet. The loop stops at the first frame in which a card is marked as
  // showed, and 200 frames bound it.
  float dealtAt = -1;
  for (int32_t i = 0; i < 200 && dealtAt < 0; ++i) {
    Step();
    for (EquipToken* card : page->EquipTokens())
      if (card->showed) dealtAt = TimeManager::time() - opened;
  }
  // The deal is due 1.48 seconds after opening. It can be noticed up to a frame late on a stepped
  // clock, so the upper bound allows one and a half frames.
  EXPECT_GE(dealtAt, 1.48f - 1e-4f);
  EXPECT_LE(dealtAt, 1.48f + 1.5f * static_cast<float>(kFrame));
  ASSERT_TRUE(Dealt());
  EXPECT_EQ(page->EquipTokens().size(), 3u);
  // A repeated answer changes nothing.
  page->ReceivedItems(Coins(4));
  // A second deal would need time to appear, so a second passes before the count is checked: still
  // three cards, not four or seven.
  Seconds(1.0);
  EXPECT_EQ(page->EquipTokens().size(), 3u);
  EXPECT_EQ(page->receivedProductItem.size(), 3u);
}

TEST_F(UIOpenBagPageTest, LateContentsHoldTheCutSceneAndTheErrorShowsOnce) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  // Three seconds is well past the 1.48 at which ready contents would be dealt, so the cut-scene
  // is now held by the missing answer alone.
  Seconds(3.0);
  EXPECT_FALSE(page->tokensInstantiated);
  EXPECT_TRUE(page->CutSceneRunning());
  // Together with the three seconds above this makes 10.5, just past the ten-second wait for
  // contents.
  Seconds(7.5);
  EXPECT_TRUE(page->errorShown);
  // After the time-out the player may leave.
  EXPECT_TRUE(page->inputsEnabled);
  EXPECT_TRUE(page->backButton->activeSelf());
  page->errorShown = true;
  // An answer that comes after the error still counts: the held cut-scene goes on and deals both
  // cards.
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  EXPECT_EQ(page->EquipTokens().size(), 2u);
}

// Each bag of a series waits its own ten seconds: the second bag's contents
// that never come still show the error and let the player leave.
TEST_F(UIOpenBagPageTest, EveryBagOfASeriesTimesOutOnItsOwn) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  // The first bag is made to time out on purpose, so that a timer or an error flag left over from
  // it would spoil the second bag's checks below.
  Seconds(10.5);
  ASSERT_TRUE(page->errorShown);
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  TurnAll();
  ASSERT_TRUE(page->allTokenShown);

  page->Signal_OpenAnotherBag();
  Seconds(1.1);
  // Back was given to the player by the first bag's time-out, and the set-up has to take it away
  // again.
  EXPECT_FALSE(page->backButton->activeSelf());
  page->OpenBag();
  // Five seconds into the second wait the inputs must still be locked. If the clock ran on from
  // the first bag, they would be free by now.
  Seconds(5.0);
  EXPECT_FALSE(page->inputsEnabled) << "still within the wait";
  // Now 10.5 seconds after the second opening, so the second bag's own wait has run out.
  Seconds(5.5);
  EXPECT_TRUE(page->errorShown);
  EXPECT_TRUE(page->inputsEnabled);
  EXPECT_TRUE(page->backButton->activeSelf());
}

TEST_F(UIOpenBagPageTest, CardsBeyondTheContentsGoAndEveryPrizeGetsAPlace) {
  // Four cards wait in the bag; two prizes arrive.
  Show(Category::common);
  page->fromPOM = true;
  // With fromPOM set, the promotion's count decides how many cards wait before the contents are
  // known, which is why four exist half a second after opening.
  page->customCardCount = 4;
  Seconds(1.1);
  page->OpenBag();
  Seconds(0.5);
  EXPECT_EQ(page->EquipTokens().size(), 4u);
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  EXPECT_EQ(page->EquipTokens().size(), 2u);
  TurnAll();
  EXPECT_TRUE(page->allTokenShown);

  // One card, and six: no layout holds them, yet each has a place of its own.
  for (int32_t cards : {1, 6}) {
    SCOPED_TRACE(cards);
    Show(Category::common);
    Seconds(1.1);
    page->OpenBag();
    page->ReceivedItems(Coins(cards));
    ASSERT_TRUE(Dealt());
    const std::vector<engine::Vector3> places = page->DealtPlaces();
    ASSERT_EQ(static_cast<int32_t>(places.size()), cards);
    for (size_t i = 0; i < places.size(); ++i)
      for (size_t j = i + 1; j < places.size(); ++j) EXPECT_GT(engine::Vector3::Distance(places[i], places[j]), 0.3f);
  }
}

TEST_F(UIOpenBagPageTest, ABagNoRequestOpensIsRefusedAtOnceAndBackWorks) {
  for (Category category : {Category::legendary, Category::commonPromo, Category::vipPromo}) {
    SCOPED_TRACE(static_cast<int32_t>(category));
    Show(category);
    Seconds(1.1);
    page->OpenBag();
    // One frame is enough: the refusal does not go through the wait for contents.
    Step();
    EXPECT_TRUE(page->inputsEnabled);
    EXPECT_TRUE(page->backButton->activeSelf());
    EXPECT_TRUE(page->EquipTokens().empty());
    // Eleven seconds is past the ten-second wait. No error may follow, because a bag that asked
    // for nothing has nothing to wait for.
    Seconds(11.0);
    EXPECT_FALSE(page->errorShown);
  }
}

// A promotion's bag is set up from the running promotion: its category by
// name (legendary when the name is missing or names none), its card count,
// and it is opened as the only bag; with no promotion nothing changes.
TEST_F(UIOpenBagPageTest, APromotionsBagTakesItsCategoryByNameItsCardCountAndComesAlone) {
  struct Case {
    const char* what;
    std::optional<std::string> bagCategory;
    Category expected;
  };
  const std::vector<Case> cases = {
      {"named", std::string("vip"), Category::vip},
      {"promotional", std::string("premiumPromo"), Category::premiumPromo},
      {"missing", std::nullopt, Category::legendary},
      {"unknown", std::string("golden"), Category::legendary},
  };
  Show(Category::common);
  std::shared_ptr<Vel_Pom::PomPromotion> promo;
  // The hook captures promo by reference, so each new promotion below is seen without setting the
  // hook again, and a reset pointer means that none is running.
  UIOpenBagPage::hooks().activePromotion = [&promo] { return promo; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    promo = std::make_shared<Vel_Pom::PomPromotion>("pom_bag", 3002, c.bagCategory, 3, std::string("OpenBagPage"),
                                                    std::string("table"));
    // Series mode is switched on before each case, so that finding it off afterwards shows
    // ParseData did it. The card count is set to 4 for the same reason, against the promotion's 3.
    UIOpenBagPage::SetOpenMultipleBagMode(OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, std::nullopt));
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(Category::common);
    page->customCardCount = 4;
    page->ParseData("table");
    EXPECT_EQ(page->bagCategory, c.expected);
    EXPECT_EQ(UIShopPopup::SelectedBagCategory, static_cast<int32_t>(c.expected));
    EXPECT_EQ(page->customCardCount, 3);
    EXPECT_FALSE(UIOpenBagPage::openBagSetupData) << "single-bag mode";
  }
  // The same call without a promotion: the count of 4 and the series mode set just below must both
  // survive it.
  promo.reset();
  UIOpenBagPage::SetOpenMultipleBagMode(OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, std::nullopt));
  page->customCardCount = 4;
  page->ParseData("table");
  EXPECT_EQ(page->customCardCount, 4) << "no promotion, nothing set";
  EXPECT_TRUE(UIOpenBagPage::openBagSetupData);
  // The hook refers to a local variable, so it must not outlive this test.
  UIOpenBagPage::hooks().activePromotion = nullptr;
}

TEST_F(UIOpenBagPageTest, ThePreOpenedRewardShowsWithoutARequestAndTheSameSeedDealsTheSamePlaces) {
  std::vector<std::vector<engine::Vector3>> runs;
  for (int32_t run = 0; run < 2; ++run) {
    TimedBagReward reward;
    reward.IsTimed = true;
    reward.products = Coins(4);
    // A reward already paid out is handed over through this static field, and OpenBag takes it:
    // afterwards the field is empty and no request has gone out.
    UIOpenBagPage::PreOpenedBagReward = reward;
    Show(Category::common);
    Seconds(1.1);
    // Seeded after the wait and right before the bag is opened, so random draws made while waiting
    // cannot shift the sequence between the two runs.
    engine::Random::InitState(17);
    page->OpenBag();
    EXPECT_FALSE(UIOpenBagPage::PreOpenedBagReward);
    EXPECT_FALSE(page->contentsRequested);
    ASSERT_TRUE(Dealt());
    runs.push_back(page->DealtPlaces());
  }
  // The places are compared exactly, without a tolerance: the same draws have to give the same
  // numbers.
  EXPECT_EQ(runs[0], runs[1]);
}

// The answer that dealt the cards paid them: a card, turned or left, only shows its coins.
TEST_F(UIOpenBagPageTest, TurnedOrLeftACoinsCardCreditsItsCoinsOnce) {
  for (bool turned : {true, false}) {
    SCOPED_TRACE(turned);
    // No server answers here, so a balance other than 0 could come only from the page or its card
    // adding the 150 coins itself.
    player->userData.softCurrency = 0;
    Show(Category::common);
    Seconds(1.1);
    page->OpenBag();
    page->ReceivedItems({Entry(8000, 150, BagKind::softCurr)});
    ASSERT_TRUE(Dealt());
    EquipToken* card = page->EquipTokens()[0];
    if (turned) {
      TurnAll();
      // Two seconds let the coins fly to the bar. HasAddedCurrencies marks the flight as done,
      // while the balance stays at 0.
      Seconds(2.0);
      EXPECT_TRUE(card->HasAddedCurrencies) << "its coins flew to the bar";
      EXPECT_EQ(player->userData.softCurrency, 0u);
    }
    // Leaving clears the cards, which is the last moment at which one left unturned could still
    // add its coins.
    page->Hide();
    Step();
    EXPECT_EQ(player->userData.softCurrency, 0u);
  }
}

TEST_F(UIOpenBagPageTest, ADuplicateLeftUnturnedCreditsItsReplacement) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems(Coins(1));
  ASSERT_TRUE(Dealt());
  EquipToken* card = page->EquipTokens()[0];
  BagsProduct replacement(8001, 7, 150);
  replacement.type = BagKind::hardCurr;
  // The dealt coins card is made over into a duplicate's card: its own currency and its paid mark
  // are removed, then it is filled with no item and a replacement of 7.
  card->currency.reset();
  card->HasAddedCurrencies = false;
  card->InitEquip(nullptr, replacement);
  // Destroying the card stands for leaving it unturned.
  engine::Object::DestroyImmediate(card->gameObject());
  // The bag's answer paid the replacement; the card adds nothing of its own.
  EXPECT_EQ(player->userData.hardCurrency, 0u);
  EXPECT_EQ(player->userData.softCurrency, 0u);
}

TEST_F(UIOpenBagPageTest, ACardTapsOnlyAtItsPlaceAndOnceWhileRevealing) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  EquipToken* card = page->EquipTokens()[0];
  const engine::Vector3 place = card->destinationPosition;
  // With showed cleared, the page no longer moves the card, so the position set next stays as the
  // test wants it.
  card->showed = false;  // held where it is put
  // An offset of 0.06 is already too far from the card's place, so this tap must not count.
  card->transform()->SetPosition(place + engine::Vector3{0.06f, 0, 0});
  card->OnTokenClick();
  EXPECT_EQ(card->tapCount, 0);
  card->transform()->SetPosition(place);
  card->OnTokenClick();
  // In a common bag one tap is enough for the reveal, and the count goes straight to 2. A vip card
  // in a timed bag stops at 1 first, as the emote rarity test shows.
  EXPECT_EQ(card->tapCount, 2);
  EXPECT_TRUE(card->m_bShowing);
  // This tap falls into the running reveal. If it counted, the card would be reported twice and
  // tokenShownCount would be 2.
  card->OnTokenClick();
  Seconds(3.0);
  EXPECT_TRUE(card->IsShow());
  EXPECT_EQ(page->tokenShownCount, 1);
}

TEST_F(UIOpenBagPageTest, StatCardsTakeTheirRevealEffectFromTheCardsGained) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems(Coins(1));
  ASSERT_TRUE(Dealt());
  EquipToken* card = page->EquipTokens()[0];
  struct Case {
    int32_t gained;
    EquipToken::RevealEffectsTypes effect;
  };
  // The cases sit on the borders between the effects: 1 card gained gives none, 2 and 5 give
  // premium, 6 gives vip.
  for (const Case& c : {Case{1, EquipToken::RevealEffectsTypes::None}, Case{2, EquipToken::RevealEffectsTypes::Premium},
                        Case{5, EquipToken::RevealEffectsTypes::Premium}, Case{6, EquipToken::RevealEffectsTypes::Vip}}) {
    SCOPED_TRACE(c.gained);
    // The gain is the new quantity less the previous one: with 12 now and 10 before, the card
    // shows x2.
    Rerora::Skill skill(nullptr, 10 + c.gained, 1);
    skill.PrevQuantity = 10;
    card->InitSkill(&skill);
    EXPECT_EQ(card->EffectType(), c.effect);
    EXPECT_EQ(card->CountText(), "x" + std::to_string(c.gained));
  }
}

// The after-glow of a revealed card fades as the card's curve says: the
// straight default leaves it gone, a curve held at 0 leaves it whole.
TEST_F(UIOpenBagPageTest, TheAfterGlowFadesAlongTheCardsCurve) {
  struct Case {
    const char* curve;
    engine::AnimationCurve fade;
    float alpha;
  };
  // The glow's final alpha is 1 less the curve's last value: the straight curve ends at 1 and
  // leaves 0, the held one ends at 0 and leaves 1.
  const Case cases[] = {{"straight", engine::AnimationCurve::Linear(0, 0, 1, 1), 0.0f},
                        {"held", engine::AnimationCurve::Linear(0, 0, 1, 0), 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    EquipToken* card = DealOne();
    ASSERT_NE(card, nullptr);
    // From 10 to 12 is a gain of two, the smallest that gives the premium effect; without an
    // effect there would be no glow to measure.
    Rerora::Skill skill(nullptr, 12, 1);
    skill.PrevQuantity = 10;
    card->InitSkill(&skill);
    ASSERT_EQ(card->EffectType(), EquipToken::RevealEffectsTypes::Premium);
    card->revealEffectsAfterAnim = c.fade;
    // As its approach shows a premium card's glow.
    ASSERT_TRUE(card->CheckRevealEffectBefore(false, true, false));
    card->OnTokenClick();
    // The after-glow is checked once the card counts as shown; 300 frames bound the wait, and the
    // check below catches a card that did not get there.
    for (int32_t i = 0; i < 300 && !card->IsShow(); ++i) Step();
    ASSERT_TRUE(card->IsShow());
    ASSERT_TRUE(card->revealEffectsAfter);
    // The glow is found by its position among the effect's children, so reordering them in the
    // template breaks this line.
    auto* glow = card->revealEffectsAfter->GetChild(2)->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(glow->color().a, c.alpha, 0.05f);
  }
}

// A stat card shows its stat on the panel's stat view; when a card is shown
// the page counts up the cards of that stat only, and an upgrade plays on
// every card of the stat.
TEST_F(UIOpenBagPageTest, StatCardsShowTheirStatAndOnlyThatStatsCardsCountUp) {
  // Builds a stat at level 1 that went from 1 card to 3, so its view has a gain of two to count
  // up.
  auto stat = [](int32_t id, Rerora::SkillTypes type) {
    auto product = std::make_shared<OtherProductData>();
    product->priceList = {200, 400, 800};
    product->currencyList = {"coins", "coins", "coins"};
    auto data = std::make_shared<Rerora::SkillData>(id, type, "1,4,8,12", "icon", "stat_title", "stat_desc",
                                                    engine::Color{0.2f, 0.4f, 0.6f, 1}, product);
    auto skill = std::make_shared<Rerora::Skill>(data, 3, 1);
    skill->PrevQuantity = 1;
    return skill;
  };
  const auto power = stat(9001, Rerora::SkillTypes::POWER);
  const auto accuracy = stat(9002, Rerora::SkillTypes::ACCURACY);
  // Both stats are registered before the page is shown, so the manager knows the ids that the
  // cards and the upgrade below refer to.
  Rerora::SkillsManager::Instance().Initialize({power, accuracy});
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems(Coins(3));
  ASSERT_TRUE(Dealt());
  const std::vector<EquipToken*> cards = page->EquipTokens();
  ASSERT_EQ(cards.size(), 3u);
  // Cards 0 and 2 share the power stat and card 1 holds accuracy: the smallest set that can show
  // both spreading to the same stat and sparing another.
  cards[0]->InitSkill(power.get());
  cards[1]->InitSkill(accuracy.get());
  cards[2]->InitSkill(power.get());
  // Before any card is turned each view shows level 1 and stands still, so the animation seen
  // later was started by the reveal.
  for (EquipToken* card : cards) {
    UISkillItem* view = card->SkillView();
    ASSERT_NE(view, nullptr) << "the card template carries the stat view";
    ASSERT_TRUE(view->tfLevel);
    EXPECT_EQ(view->tfLevel->text(), "1");
    EXPECT_FALSE(view->IsAnimatingWithLocalChecks());
  }
  ASSERT_NE(cards[0]->SkillView()->currSkill(), nullptr);
  EXPECT_EQ(cards[0]->SkillView()->currSkill()->ID, 9001);
  EXPECT_EQ(cards[1]->SkillView()->currSkill()->ID, 9002);

  // The shown power card counts its cards up; the accuracy card does not.
  bool powerCounted = false, accuracyCounted = false;
  // Runs until the power card is counting and stops there, before the accuracy card's own turn
  // would start its count. The accuracy flag is collected over all frames, so a brief count is
  // caught as well.
  for (int32_t i = 0; i < 300 && !powerCounted; ++i) {
    if (i % 20 == 0) page->TapCards();
    Step();
    powerCounted = cards[0]->SkillView()->addingExp;
    accuracyCounted = accuracyCounted || cards[1]->SkillView()->addingExp;
  }
  EXPECT_TRUE(powerCounted);
  EXPECT_FALSE(accuracyCounted) << "another stat's card stays";

  // With every card shown, an upgrade tapped on one card plays on each card of its stat.
  TurnAll();
  ASSERT_TRUE(page->allTokenShown);
  // Lets the count-ups finish, so the upgrade is not mixed up with them.
  StepSeconds(3.0);
  // Fired on card 0 with the power stat's id. Card 2 has to follow through the page, and card 1
  // must not.
  cards[0]->SkillView()->OnUpgrade.Invoke(9001);
  EXPECT_TRUE(cards[0]->SkillView()->upgradingStat);
  EXPECT_TRUE(cards[2]->SkillView()->upgradingStat);
  EXPECT_FALSE(cards[1]->SkillView()->upgradingStat);
  // This flag is static, so it is put back by hand and the next test does not start in the middle
  // of an upgrade.
  UISkillsPanel::upgradingStat = false;
}

// An item card shows its model's icon on its back: a sprite, or a picture
// drawn into the card's own texture that its quad takes the proportions of.
TEST_F(UIOpenBagPageTest, AnItemCardShowsItsModelsSpriteOrDrawnIcon) {
  EquipToken* card = DealOne();
  ASSERT_NE(card, nullptr);
  // The template must carry all three icon parts, since the checks below switch between them.
  ASSERT_TRUE(card->EquipIconBackSprite);
  ASSERT_TRUE(card->EquipIconBackTexture);
  ASSERT_TRUE(card->EquipIconBackSpriteTint);

  auto model = std::make_shared<CharacterCustomizationModelSO>();
  model->EquipIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  CustomizationItemData item;
  item.id = 100;
  item.availableForCharacters = 15;
  item.model = model;
  // The model has just a sprite, so the sprite part is on, scaled to 0.82, and both the picture
  // and the tint are off.
  card->InitEquip(&item, BagsProduct(100, 1, 0));
  EXPECT_TRUE(card->EquipIconBackSprite->gameObject()->activeSelf());
  EXPECT_EQ(card->EquipIconBackSprite->sprite(), model->EquipIcon);
  EXPECT_FLOAT_EQ(card->EquipIconBackSprite->transform()->localScale().x, 0.82f);
  EXPECT_FALSE(card->EquipIconBackTexture->gameObject()->activeSelf());
  EXPECT_FALSE(card->EquipIconBackSpriteTint->gameObject()->activeSelf()) << "no tint on this model";

  // The same model is changed to a drawn icon. The 64 by 32 picture is chosen so that its
  // proportions show: 64 / 32 gives the width of 2.0 checked below.
  model->blitIcon = true;
  model->EquipIconTexture = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconMask = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconBlitMaterial = engine::Material::Create();
  model->EquipIconTint = model->EquipIcon;
  // The card is filled a second time without being rebuilt, so it also has to switch off the
  // sprite from the first filling.
  card->InitEquip(&item, BagsProduct(100, 1, 0));
  EXPECT_FALSE(card->EquipIconBackSprite->gameObject()->activeSelf());
  ASSERT_TRUE(card->EquipIconBackTexture->gameObject()->activeSelf());
  ASSERT_NE(card->iconBlitTex, nullptr);
  // The quad must show the very texture the card drew into, not the model's source picture.
  EXPECT_EQ(card->EquipIconBackTexture->material()->mainTexture(), card->iconBlitTex);
  EXPECT_FLOAT_EQ(card->EquipIconBackTexture->transform()->localScale().x, 2.0f) << "twice as wide as tall";
  EXPECT_TRUE(card->EquipIconBackSpriteTint->gameObject()->activeSelf());
}

// A shown emote card's tap wears the emote, a second tap takes it off; a
// tap while the card is still closed turns it instead.
TEST_F(UIOpenBagPageTest, TappingAShownEmoteCardWearsTheEmoteAndTakesItOff) {
  EmoteConfigData config;
  config.id = 35044;
  config.type = EmoteSystem::EmoteType::Victory;
  // Its art in memory, as the page waits for it before dealing.
  EmoteSystem::Instance().AddEmote(config, std::make_shared<EmoteScriptableVictory>());
  // One victory emote always stays worn: another one is worn already.
  EmoteConfigData worn = config;
  worn.id = 35045;
  EmoteSystem::Instance().AddEmote(worn);
  if (!EmoteSystem::Instance().IsEquipped(worn.id)) EmoteSystem::Instance().ToggleEmote(worn.id);
  // The bag's answer made the won emote the player's.
  player->UpdateProduct(std::to_string(config.id), protocol::user_info_update::Product, 1);
  EquipToken* card = DealOne();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->InitEmote(config.id));
  ASSERT_NE(card->EmoteView(), nullptr) << "the card shows the emote's own cell";
  card->OnTokenClick();
  EXPECT_FALSE(EmoteSystem::Instance().IsEquipped(config.id)) << "the first tap turns the card";
  // Until the reveal is over a tap belongs to the turning, so the wearing tap has to wait for
  // IsShow.
  for (int32_t i = 0; i < 300 && !card->IsShow(); ++i) Step();
  ASSERT_TRUE(card->IsShow());
  card->OnTokenClick();
  EXPECT_TRUE(EmoteSystem::Instance().IsEquipped(config.id));
  EXPECT_TRUE(card->EmoteView()->equippedGo->activeSelf()) << "the cell shows it worn";
  // A frame passes between the two taps, so the second counts as a press of its own.
  Step();
  card->OnTokenClick();
  EXPECT_FALSE(EmoteSystem::Instance().IsEquipped(config.id));
  EXPECT_FALSE(card->EmoteView()->equippedGo->activeSelf());
}

// An emote card reveals with its rarity's effect, as the other prizes do: in a
// timed bag a rare emote takes two taps. An emote the configuration does not
// know leaves the card as it was, and the page shows it by its id.
TEST_F(UIOpenBagPageTest, AnEmoteCardTakesItsRaritysEffectAndAnUnknownOneShowsByItsId) {
  EquipToken* card = DealOne();
  ASSERT_NE(card, nullptr);
  struct Case {
    int32_t id;
    CustomizationItemRarity rarity;
    EquipToken::RevealEffectsTypes effect;
  };
  for (const Case& c : {Case{35101, CustomizationItemRarity::common, EquipToken::RevealEffectsTypes::None},
                        Case{35102, CustomizationItemRarity::premium, EquipToken::RevealEffectsTypes::Premium},
                        Case{35103, CustomizationItemRarity::vip, EquipToken::RevealEffectsTypes::Vip}}) {
    SCOPED_TRACE(c.id);
    EmoteConfigData config;
    config.id = c.id;
    config.rarity = c.rarity;
    // Registered before InitEmote, because the card takes the rarity from the emote's
    // configuration and refuses an id it cannot find there.
    EmoteSystem::Instance().AddEmote(config);
    ASSERT_TRUE(card->InitEmote(c.id));
    EXPECT_EQ(card->CurrentContentType(), EquipToken::ContentType::Emote);
    EXPECT_EQ(card->EffectType(), c.effect);
  }
  // The last case left the card as a vip emote, so a failed call that had cleared anything would
  // show in the next two checks. The timed bag part below also relies on the card still being vip.
  EXPECT_FALSE(card->InitEmote(35999));
  EXPECT_EQ(card->EffectType(), EquipToken::RevealEffectsTypes::Vip) << "left as it was";
  EXPECT_EQ(card->CurrentContentType(), EquipToken::ContentType::Emote);

  // The vip emote in a timed bag: the first tap only shakes the card.
  card->SetupBagCategory(Category::timedVip);
  card->OnTokenClick();
  EXPECT_EQ(card->tapCount, 1);
  EXPECT_FALSE(card->m_bShowing);
  card->OnTokenClick();
  EXPECT_TRUE(card->m_bShowing);

  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  // The same unknown id, this time through the page: the card's refusal does not lose the prize,
  // which is dealt as a generic one.
  page->ReceivedItems({Entry(35999, 1, BagKind::emote)});
  ASSERT_TRUE(Dealt());
  EXPECT_EQ(page->EquipTokens()[0]->CurrentContentType(), EquipToken::ContentType::GenericPrize);
}

// A shown ball cosmetic card marks the cosmetic worn, or offers to wear it,
// and follows what is worn afterwards.
TEST_F(UIOpenBagPageTest, AShownBallCosmeticCardMarksItWornOrOffersToWearIt) {
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  BallsCustomizationDataManager::BallCustomizationData row;
  row.id = 30040;
  row.tag = "goal_effect_gold";
  row.type = BallsCustomizationDataManager::BallCustomizationItemType::GoalEffect;
  row.rarity = CustomizationItemRarity::premium;
  row.ballCustomizationItemModelSO = std::make_shared<BallCustomizationItemModelSO>();
  // The row goes straight into the manager's list, so the later call to wear it finds the id
  // without any configuration being loaded.
  cosmetics->ballCustomizationItemsById.push_back(row);
  EquipToken* card = DealOne();
  ASSERT_NE(card, nullptr);
  card->InitCustomizationBallItem(row);
  ASSERT_TRUE(card->IsReady());
  card->OnTokenClick();
  for (int32_t i = 0; i < 300 && !card->IsShow(); ++i) Step();
  ASSERT_TRUE(card->IsShow());
  // Half a second after the reveal the hint to wear it has to be up.
  Seconds(0.5);
  ASSERT_TRUE(card->EquipIconButton && card->EquippedIcon);
  EXPECT_TRUE(card->EquipIconButton->activeSelf()) << "the hint to wear it";
  EXPECT_FALSE(card->EquippedIcon->activeSelf());

  // Worn through the manager and not by tapping the card, so the card must notice the change by
  // itself; one frame is allowed for that.
  ASSERT_TRUE(cosmetics->EquipCustomizationItem(row.id));
  Step();
  EXPECT_TRUE(card->IsEquipped());
  EXPECT_TRUE(card->EquippedIcon->activeSelf());
  EXPECT_FALSE(card->EquipIconButton->activeSelf());
}

// The bag takes the look of its category: the normal model a texture per
// category, the timed model one of three (the tutorial bag the standard one).
TEST_F(UIOpenBagPageTest, TheBagTakesTheTextureOfItsCategory) {
  struct Case {
    Category category;
    bool timed;
    size_t look;
  };
  // The number is the index of the expected texture. The normal model is checked up to its last
  // look, 6, while the timed model has looks 0 to 2 and the tutorial bag shares look 0.
  for (const Case& c : {Case{Category::premium, false, 1}, Case{Category::vipPromo, false, 6},
                        Case{Category::timedVip, true, 2}, Case{Category::tutorial, true, 0}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.category));
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(c.category);
    // Show is not used here: the textures have to be in place before the object is switched on and
    // shown, because that is when the bag picks its look.
    engine::GameObject* object = engine::Instantiate(engine::Template::Load("ui/pages/OpenBagPage"));
    UIOpenBagPage* shown = object->GetComponent<UIOpenBagPage>();
    std::vector<std::shared_ptr<engine::Texture>> looks;
    // Seven separate textures of the same size: the final check compares the objects themselves,
    // so a wrong index cannot pass.
    for (int32_t i = 0; i < 7; ++i) looks.push_back(std::make_shared<engine::Texture2D>(4, 4));
    shown->bagTextures = looks;
    shown->timedBagTextures = {looks[0], looks[1], looks[2]};
    object->SetActive(true);
    shown->OnShow(nullptr);
    Step();
    engine::Animator* model = (c.timed ? shown->BagAnimCheap : shown->BagAnimNormal).get();
    ASSERT_NE(model, nullptr);
    // The search includes inactive children, so the skin is found even where the model is not
    // switched on.
    auto* skin = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->material(), nullptr);
    EXPECT_EQ(skin->material()->mainTexture(), looks[c.look]);
    engine::Object::DestroyImmediate(object);
  }
}

// The contents event of an opened bag is posted once, whether the bag's
// last card was shown or the bag held no card to turn and was left.
TEST_F(UIOpenBagPageTest, AnOpenedBagsContentsArePostedOnce) {
  std::vector<int32_t> posted;  // "bagOpen" of every open_bag event
  // Listens for open_bag events the way a configured game event would: the binding names the event
  // type, and its delegate stores the "bagOpen" value, or -1 when the event carries none.
  auto item = std::make_shared<RYGameEvents::GameEventItem>();
  auto binding = std::make_shared<RYGameEvents::GameEventFunctionToDelegate>();
  binding->gameEventFunctionType = std::type_index(typeid(RYGameEvents::open_bag));
  binding->delegatesAndActions.emplace();
  binding->delegatesAndActions->push_back(
      {[&posted](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* data, const std::string&) {
         const auto open = data->GetData("bagOpen");
         posted.push_back(open ? std::stoi(RYGameEvents::GameEventValueText(*open)) : -1);
       },
       ""});
  item->AddEventFunctionToDelegate(binding);
  // Registered under this test as requestor, the same key that removes it at the end.
  RYGameEvents::GameEventsSystem::AddGameEventItem(item, this);

  struct Case {
    const char* name;
    std::vector<BagsProduct> contents;
    bool turn;
  };
  // The rows reach the end of a bag in different ways: through its last card, by leaving cards
  // unturned, and with a watch-ad card alone, which leaves nothing to turn.
  const std::vector<Case> cases = {
      {"turned", Coins(2), true},
      {"dealt, left unturned", Coins(2), false},
      {"only a watch-ad card", {Entry(0, 1, BagKind::videoAdsCard)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied before the page is shown, so events from closing the last round's page do not count
    // for this one.
    posted.clear();
    Show(Category::common);
    Seconds(1.1);
    page->OpenBag();
    page->ReceivedItems(c.contents);
    ASSERT_TRUE(Dealt());
    if (c.turn) TurnAll();
    page->Hide();
    // The value 1 is posted when the bag opens and 0 with its contents. The turned case would show
    // a third entry if Hide posted the contents again.
    EXPECT_EQ(posted, (std::vector<int32_t>{1, 0})) << "opened, then its contents once";
  }
  // The delegate holds a reference to the local list, so the item must be gone before the test
  // returns.
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(this);
}

TEST_F(UIOpenBagPageTest, AFailedThenASuccessfulVideoGrantsOnePrize) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems({Entry(8000, 40, BagKind::softCurr), Entry(0, 1, BagKind::videoAdsCard)});
  ASSERT_TRUE(Dealt());
  // Two entries arrived but the watch-ad card is not counted: it holds no prize until the video
  // has been watched.
  EXPECT_EQ(page->equipTokensCount, 1);
  EquipToken* video = page->tokenWithVideoAds.get();
  ASSERT_NE(video, nullptr);
  video->OnTokenClick();
  // While the video runs the card has no content, so there is no offer on it to take a second
  // time.
  EXPECT_EQ(video->CurrentContentType(), EquipToken::ContentType::None);
  // A failed video puts the offer back and adds nothing to the count.
  page->OnVideoAdResponseFail();
  EXPECT_EQ(video->CurrentContentType(), EquipToken::ContentType::VideoAds);
  EXPECT_EQ(page->equipTokensCount, 1);
  page->OnVideoAdResponseSuccess(Entry(8000, 30, BagKind::softCurr));
  // The answer is repeated on purpose. The count goes from 1 to 2 and not to 3, and the card holds
  // 30 coins, not 60.
  page->OnVideoAdResponseSuccess(Entry(8000, 30, BagKind::softCurr));
  EXPECT_EQ(page->equipTokensCount, 2);
  Seconds(4.0);
  EXPECT_TRUE(video->IsShow());
  EXPECT_EQ(video->GetCoinsAmount(), 30);
  EXPECT_EQ(player->userData.softCurrency, 0u) << "the advert's answer pays the card, not the page";
}

}  // namespace

namespace {

// Where back leads, by the bag's origin; the page's journey line names it.
TEST_F(UIOpenBagPageTest, BackLeadsWhereTheBagCameFrom) {
  struct Case {
    const char* name;
    Category category;
    // Sets the static flags as the opener of the bag would. It runs after ResetModes and before
    // the page is shown.
    std::function<void()> origin;
    const char* to;
    const char* shopSection;  // null: the shop is not opened
  };
  // Two rows hold rules that are easy to miss: a timed bag goes to the main page even though it
  // came from the reward page, and the career row sets FromReward too, to show that the career
  // page still wins.
  const std::vector<Case> cases = {
      {"a timed bag from the reward page", Category::timedCommon, [] { UIOpenBagPage::FromReward = true; }, "MainPage",
       nullptr},
      {"a career stage's prize", Category::common, [] { UIOpenBagPage::isInCareer = true; UIOpenBagPage::FromReward = true; },
       "Career3DPage", nullptr},
      {"a bag bought in the shop", Category::premium, [] {}, "ShopScrollerPage", "Bags"},
      {"a daily deal", Category::vip, [] { UIOpenBagPage::FromDailyDeal = true; }, "ShopScrollerPage", "DailyDeals"},
      {"a wheel prize", Category::common, [] { UIOpenBagPage::FromSpinAndWin = true; }, "MainPage", nullptr},
      {"a knockout cup", Category::common, [] { UIOpenBagPage::FromKnockoutCup = true; }, "MainPage", nullptr},
      {"a running season pass", Category::common,
       [] {
         UIOpenBagPage::FromSeasonPass = true;
         UIOpenBagPage::hooks().seasonPassRunning = [] { return true; };
       },
       "UISeasonMenu", nullptr},
      {"a season pass that ended", Category::common,
       [] {
         UIOpenBagPage::FromSeasonPass = true;
         UIOpenBagPage::hooks().seasonPassRunning = [] { return false; };
       },
       "MainPage", nullptr},
      {"a video of the free cash popup opened from the shop", Category::common,
       [] {
         UIOpenBagPage::FromVideoAds = true;
         UIFreeCashPopup::FromShop = true;
       },
       "ShopScrollerPage", "DailyDeals"},
      {"a video of the free cash popup", Category::common,
       [] {
         UIOpenBagPage::FromVideoAds = true;
         UIFreeCashPopup::FromShop = false;
       },
       "MainPage", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIOpenBagPage::ResetModes();
    UIRewardPage::justReturned = false;
    // Cleared so that a row without a shop section can expect an empty text; a section left from
    // the row before would look like a visit to the shop.
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    c.origin();
    // Paid out beforehand, so any category can be opened here without a server, including the
    // timed one.
    TimedBagReward reward;
    reward.IsTimed = true;
    reward.products = Coins(2);
    UIOpenBagPage::PreOpenedBagReward = reward;
    Show(c.category);
    Seconds(1.1);
    page->OpenBag();
    ASSERT_TRUE(Dealt());
    TurnAll();
    ASSERT_TRUE(page->inputsEnabled);
    // The log is emptied before the press, so the line found below was written by this one.
    log().Clear();
    Seconds(0.1);
    page->Signal_OnBackRelease();
    // The 2 shows that the cards were counted before leaving cleared them.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, std::string(", 2 cards, back to ") + c.to));
    // Stays false in every row, the first included: a timed bag does not continue the reward
    // page's sequence.
    EXPECT_FALSE(UIRewardPage::justReturned);
    EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, c.shopSection != nullptr ? c.shopSection : "");
    EXPECT_FALSE(UIOpenBagPage::FromVideoAds);
    // A second press does nothing.
    log().Clear();
    // The first press has locked the inputs, so this one stops at the guard and neither changes
    // page nor writes another line.
    page->Signal_OnBackRelease();
    EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "back to"));
  }
  UIOpenBagPage::hooks().seasonPassRunning = nullptr;
}

}  // namespace

namespace {

TEST_F(UIOpenBagPageTest, TheBackKeyOpensTheBagTurnsItsCardsAndThenLeaves) {
  TimedBagReward reward;
  reward.IsTimed = true;
  reward.products = Coins(2);
  UIOpenBagPage::PreOpenedBagReward = reward;
  // The wheel origin makes back lead to the main page, which the journey line at the end names.
  UIOpenBagPage::FromSpinAndWin = true;
  Show(Category::common);
  Seconds(1.1);
  // First press: the bag is closed and its invitation is showing, so the key opens it.
  page->OnBackKey();
  EXPECT_TRUE(page->IsBagOpened());
  ASSERT_TRUE(Dealt());
  // Second press: the cards are ready but not all turned. It reveals the first card, whose count
  // goes to 2, and the page stays, since the inputs are still locked.
  page->OnBackKey();
  EXPECT_EQ(page->EquipTokens()[0]->tapCount, 2);
  EXPECT_FALSE(page->inputsEnabled);
  TurnAll();
  Seconds(0.1);
  // Third press: with every card turned the back button is showing, and the same key now leaves.
  page->OnBackKey();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] bag opened: common, 2 cards, back to MainPage"));
}

}  // namespace

namespace {

// The bag's event ticket makes no card: it flies to its place once dealing
// begins, and back first sends it to its counter; its landing runs back again.
TEST_F(UIOpenBagPageTest, AWonTicketFliesToItsCounterBeforeBackLeaves) {
  UIOpenBagPage::FromSpinAndWin = true;
  Show(Category::common);
  // The counter is the parent of the ticket's logo, and it stays hidden until a bag with a ticket
  // is dealt.
  engine::GameObject* counter = page->ticketLogo->transform()->parent()->gameObject();
  EXPECT_FALSE(counter->activeSelf());
  Seconds(1.1);
  page->OpenBag();
  // Three entries but two cards: the ticket is kept out of the count.
  page->ReceivedItems({Entry(8000, 150, BagKind::softCurr), Entry(8000, 10, BagKind::softCurr), Entry(50001, 1, BagKind::eventTicket)});
  EXPECT_EQ(page->equipTokensCount, 2);
  ASSERT_TRUE(Dealt());
  ASSERT_NE(page->ticket.get(), nullptr);
  SpecialEventTicketItem* ticket = page->ticket.get();
  EXPECT_TRUE(ticket->gameObject()->activeSelf()) << "shown as dealing began";
  EXPECT_TRUE(counter->activeSelf());
  ASSERT_NE(page->ticketPosition.get(), nullptr);
  // The ticket's place belongs to the layout picked by the number of cards, here the one for two.
  EXPECT_EQ(page->ticketPosition->parent()->name(), "_2Tokens");
  // Three seconds cover the flight; the ticket must then stand within 0.05 of its place.
  Seconds(3.0);
  ASSERT_TRUE(ticket->Arrived());
  EXPECT_LT(engine::Vector3::Distance(ticket->transform()->position(), page->ticketPosition->position()), 0.05f);

  TurnAll();
  ASSERT_TRUE(page->inputsEnabled);
  Seconds(0.1);
  log().Clear();
  page->Signal_OnBackRelease();
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "back to")) << "the ticket goes first";
  // The press has only released the ticket. A direction of nearly length 1 shows that a target was
  // found, as a missing one would leave it at zero.
  EXPECT_TRUE(ticket->canHide);
  EXPECT_GT(ticket->dir.magnitude(), 0.99f) << "a direction towards the counter";
  // The inputs must stay open, because the landing calls back again and that call checks them.
  EXPECT_TRUE(page->inputsEnabled);
  // No second press is made: the ticket's landing alone finishes the leaving and writes the
  // journey line.
  Seconds(3.0);
  EXPECT_TRUE(ticket->finished);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] bag opened: common, 2 cards, back to MainPage"));
}

TEST_F(UIOpenBagPageTest, ARefreshDuringTheCutSceneStopsItAndTheNextBagIsDealtOnce) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  // No contents have been sent, so the cut-scene is sure to be still running when the page is set
  // up again.
  Seconds(0.5);  // the cut-scene waits for the contents
  ASSERT_TRUE(page->CutSceneRunning());
  page->SetupOpenBagPage();
  Step();
  EXPECT_FALSE(page->CutSceneRunning()) << "the first bag's cut-scene ends with its page";
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  // An old cut-scene that had survived would deal a second time; this second gives it the chance
  // to show itself as four cards.
  Seconds(1.0);
  EXPECT_EQ(page->EquipTokens().size(), 2u) << "one deal for the bag opened";
  EXPECT_EQ(page->tokenToShow, 2);
}

// A series of bags: the button for another bag shows while one is left to
// open and the switch is on, with the count the server's answers leave and
// the icon of one category or of several bags.
TEST_F(UIOpenBagPageTest, TheButtonForAnotherBagFollowsTheSeriesAndItsSwitch) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    engine::GameObject* holder = CreateObject("configuration");
    ConfigurationManager* config = config_test::AddSheetsConfigurationManager(*holder);
    // Three bags are known and ranked from the top down, and the button's switch takes its value
    // from the loop, so both settings run through the same steps.
    const std::string sheets = std::string(R"({"bagsList": [
        {"id": 3000, "tag": "bag_common", "itemsType": "common"},
        {"id": 3001, "tag": "bag_premium", "itemsType": "premium"},
        {"id": 3002, "tag": "bag_vip", "itemsType": "vip"}],
      "generalList": [{"allBagsPriorityOrderCriteria": "TopDown", "openAnotherBagButtonIsEnabled": ")") +
                               (enabled ? "true" : "false") + R"("}]})";
    ConfigValue parsed = QRT::JSON::Json::Deserialize(sheets);
    ASSERT_NE(parsed.AsObject(), nullptr);
    // The parsed text is turned into the form the manager keeps its sheets in, and the two parse
    // calls then read the bags and the switch from it.
    config->latestConfiguration = config_test::SheetsToCells(*parsed.AsObject());
    config->ParseBagsList();
    config->ParseGeneralList();
    // Two common and two vip bags are owned, four in all, and no premium one. They are set anew
    // for each pass, because the steps below use them up.
    player->bagsOwned[3000] = {3000, 2, false, false};
    player->bagsOwned[3002] = {3002, 2, false, false};
    // Opens the page's bag and answers it as the server does: one bag fewer.
    const auto openAndTurn = [this](int32_t bagId) {
      Seconds(1.1);
      page->OpenBag();
      page->ReceivedItems(Coins(2));
      // Lowered by hand, since no server answers here, and before the last card is turned, so the
      // button shows the count that is left.
      --player->bagsOwned[bagId].quantity;
      ASSERT_TRUE(Dealt());
      TurnAll();
      ASSERT_TRUE(page->allTokenShown);
    };
    // The series names two vip bags. It wins over the common category passed to Show, which
    // therefore must not appear on the page.
    UIOpenBagPage::SetOpenMultipleBagMode(
        OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, {Category::vip, Category::vip}));
    Show(Category::common);
    EXPECT_EQ(page->bagCategory, Category::vip) << "the series' first bag";
    openAndTurn(3002);
    EXPECT_EQ(page->openOtherBags->activeSelf(), enabled);
    if (enabled) {
      // One vip and two common bags are left, three in all, while the list names just one more.
      // That calls for the icon of several bags.
      EXPECT_EQ(page->bagsQuantity->text(), "3");
      EXPECT_TRUE(page->multipleBagsImage->gameObject()->activeSelf()) << "more owned than the list names";
      EXPECT_FALSE(page->bagImage->gameObject()->activeSelf());

      page->Signal_OpenAnotherBag();
      EXPECT_FALSE(page->openOtherBags->activeSelf());
      EXPECT_EQ(page->bagCategory, Category::vip);
      EXPECT_EQ(UIShopPopup::SelectedBagCategory, static_cast<int32_t>(Category::vip));
      openAndTurn(3002);
      EXPECT_TRUE(page->openOtherBags->activeSelf()) << "two standard bags remain";
      // Both vip bags are gone and the two common ones remain, so the count is 2 and one
      // category's icon is enough.
      EXPECT_EQ(page->bagsQuantity->text(), "2");
      EXPECT_TRUE(page->bagImage->gameObject()->activeSelf()) << "no more than the list: its one category";
      EXPECT_FALSE(page->multipleBagsImage->gameObject()->activeSelf());

      page->Signal_OpenAnotherBag();
      // The list is used up, so the next bag is taken from what the player owns.
      EXPECT_EQ(page->bagCategory, Category::common) << "then the owned bags by priority";
      openAndTurn(3000);
      page->Signal_OpenAnotherBag();
      openAndTurn(3000);
      EXPECT_FALSE(page->openOtherBags->activeSelf()) << "nothing owned is left";
    }
    // The mode is static and the configuration belongs to this pass, so both go before the
    // switch's other value is tried.
    UIOpenBagPage::SetOpenSingleBagMode();
    engine::Object::DestroyImmediate(holder);
  }
}

// Another bag of a series is opened on the same showing of the page: the
// ticket the first bag held is not made again for a bag that holds none.
TEST_F(UIOpenBagPageTest, AnotherBagOfTheSeriesShowsOnlyATicketItHolds) {
  Show(Category::common);
  engine::GameObject* counter = page->ticketLogo->transform()->parent()->gameObject();
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems({Entry(8000, 150, BagKind::softCurr), Entry(8000, 10, BagKind::softCurr), Entry(50001, 1, BagKind::eventTicket)});
  ASSERT_TRUE(Dealt());
  ASSERT_NE(page->ticket.get(), nullptr);
  Seconds(3.0);
  TurnAll();
  ASSERT_TRUE(page->allTokenShown);
  EXPECT_TRUE(counter->activeSelf());

  page->Signal_OpenAnotherBag();
  Seconds(1.1);
  // Checked before the next bag is opened, so it is the set-up that hides the counter and not the
  // new contents.
  EXPECT_FALSE(counter->activeSelf()) << "the counter goes with the ticket it counted";
  page->OpenBag();
  page->ReceivedItems(Coins(2));
  ASSERT_TRUE(Dealt());
  Seconds(1.0);
  // The third assertion group covers the ticket itself, the record that one was received, and the
  // counter: any of them left over would bring the first bag's ticket back.
  EXPECT_EQ(page->ticket.get(), nullptr);
  EXPECT_FALSE(page->receivedEventTicket);
  EXPECT_FALSE(counter->activeSelf());
  TurnAll();
  Seconds(0.1);
  page->Signal_OnBackRelease();
  // Locked inputs tell the two ways of back apart: with a ticket still to fly they would have
  // stayed open.
  EXPECT_FALSE(page->inputsEnabled) << "back leaves at once: no ticket to fly first";
}

TEST_F(UIOpenBagPageTest, ABagOfATicketAloneShowsTheTicketAndLetsThePlayerLeave) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems({Entry(50001, 1, BagKind::eventTicket)});
  // With no cards at all the deal still counts as finished; otherwise such a bag would hold the
  // player on the page.
  ASSERT_TRUE(Dealt());
  Seconds(0.5);
  EXPECT_TRUE(page->EquipTokens().empty());
  ASSERT_NE(page->ticket.get(), nullptr);
  EXPECT_TRUE(page->ticket->gameObject()->activeSelf());
  EXPECT_TRUE(page->ticketLogo->transform()->parent()->gameObject()->activeSelf());
  // Leaving is normally allowed once the cards are turned; here there are none, so the inputs must
  // open without a single tap.
  EXPECT_TRUE(page->inputsEnabled);
  Seconds(3.0);
  page->Signal_OnBackRelease();
  EXPECT_TRUE(page->ticket->canHide) << "the ticket flies to its counter first";
  Seconds(3.0);
  // The ticket is not counted as a card in the journey either, so the line says 0.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] bag opened: common, 0 cards"));
}

TEST_F(UIOpenBagPageTest, ATicketGoesWithItsBagAndAMissingTemplateLeavesBackAsItIs) {
  Show(Category::common);
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems({Entry(8000, 150, BagKind::softCurr), Entry(8000, 10, BagKind::softCurr), Entry(50001, 1, BagKind::eventTicket)});
  ASSERT_TRUE(Dealt());
  ASSERT_NE(page->ticket.get(), nullptr);
  // The next bag of the series starts without the last one's ticket.
  page->SetupOpenBagPage();
  Step();
  EXPECT_EQ(page->ticket.get(), nullptr);
  EXPECT_FALSE(page->toLateForTicket);

  UIOpenBagPage::FromSpinAndWin = true;
  Show(Category::common);
  // Changed after the page is shown and before the contents arrive, so the ticket fails at the
  // moment it is to be made.
  page->ticketTemplate = "ui/events/NoSuchTicket";
  Seconds(1.1);
  page->OpenBag();
  page->ReceivedItems({Entry(8000, 150, BagKind::softCurr), Entry(8000, 10, BagKind::softCurr), Entry(50001, 1, BagKind::eventTicket)});
  ASSERT_TRUE(Dealt());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no event ticket template"));
  EXPECT_EQ(page->ticket.get(), nullptr);
  TurnAll();
  Seconds(0.1);
  // No ticket was made, so back finds none to send ahead and leaves at the first press.
  page->Signal_OnBackRelease();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "back to MainPage"));
}

}  // namespace
