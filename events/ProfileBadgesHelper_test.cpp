/*
 * Checks how badge and cup art travels from the two sources to the views, with the tests playing
 * the download side by hand. A view asks the helper, which registers at the badge source for
 * season ids or at the events source for event ids; a test then calls OnBadgeLoaded,
 * OnEventRamDataLoaded or OnCupRamDataLoaded as an arriving bundle would, and looks at what the
 * recording listeners were told. The second concern is release: art has to stay in memory while
 * one holder is left and go with the last. Passing a null listener to a source is how the tests
 * look at its state without becoming a holder themselves.
 */
#include "events/ProfileBadgesHelper.h"

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UIBadgeItem.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"

namespace profile_badges_test {

using Type = ProfileBadgesHelper::ProfileBadgeType;
using State = SpecialEventsManager::RamDataState;

// Two season badges: the first fills the optional columns, the second has nothing but its id, so
// whatever it reads back is a default. The first also names the cup type that the fixture's events
// use, which lets an event and a season badge share one cup package.
constexpr const char* kSheets = R"({
  "seasonsPassBadges": [
    {"id": 10001, "package": "season_s1", "titleId": "badge_title", "subtitleId": "badge_rank5",
     "cupTypeName": "summer_cup", "minLevel": 7, "backgroundColor": "#FF000080", "referenceDate": "2026-06-01 00:00:00"},
    {"id": 10002}
  ]
})";

// Keeps what the helper sends, in order of arrival, so a test can tell one answer from two. Cups
// are reduced to their template name, the one part the tests compare.
struct Told : ProfileBadgesHelper::IProfileBadgeHelperListener {
  void OnProfileBadgeRamDataReady(const ProfileBadgesHelper::ProfileBadgeRamData& r) override { badges.push_back(r); }
  void OnCupRamDataReady(const ProfileBadgesHelper::CupRamData& r) override { cups.push_back(r.cupTemplate); }
  std::vector<ProfileBadgesHelper::ProfileBadgeRamData> badges;
  std::vector<std::string> cups;
};

// Registers directly at the badge source, without the helper between, and notes the id of each
// badge it is told. The id is read from the bundle data, so test badges need one set.
struct Holder : BadgesManager::IBadgeBundleListener {
  void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> data) override { told.push_back(data->Id); }
  std::vector<int32_t> told;
};

// Gives each test the same starting point: three events, one cup type, the season badges of
// kSheets, and the three managers already started. No art is in memory yet; each test delivers its
// own.
class ProfileBadgesTest : public config_test::SheetsFixture {
 protected:
  // The order matters. The sheets are loaded before the managers exist, the events are handed over
  // directly instead of being parsed, and one step runs before the configuration event so that the
  // badge manager has subscribed by the time it fires.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kSheets);
    events = CreateWith<SpecialEventsManager>("events");
    SpecialEventsManager::Events all;
    // Event 10001 shares its id with a season badge.
    for (int32_t id : {1, 2, 10001}) {
      auto event = std::make_shared<CustomSpecialEventDescription>();
      event->id = id;
      event->nameId = "event_name";
      event->otherNameId = "event_other";
      event->customEventTitle = "event_custom";
      // Each event has its own package, so event 1 is answered by a load of "event_art_1" and by
      // no other name. The cup type below lives in the separate package "cups".
      event->assetBundlePackageName = "event_art_" + std::to_string(id);
      event->cupTypeName = "summer_cup";
      all[id] = event;
    }
    auto type = std::make_shared<CupTypeDescription>();
    type->name = "summer_cup";
    type->assetBundlePackageName = "cups";
    // Filling the manager here also keeps its lazy set-up from running later, since that stops as
    // soon as it finds events present.
    events->Initialize(all, {{"summer_cup", type}});
    badges = CreateWith<BadgesManager>("badges");
    helper = CreateWith<ProfileBadgesHelper>("helper");
    Step(0.02);  // the badges subscribe to the configuration when they start
    RetroactiveEventDispatcher::Get().Invoke(ConfigurationManager::CONFIG_READY_EVENT);
    Step(0.02);
  }

  static std::shared_ptr<SpecialEventDataSO> Art(size_t colours) {
    auto art = std::make_shared<SpecialEventDataSO>();
    // Reds rise by 0.1 so that a colour tells its position: Art(3) gives 0.1, 0.2 and 0.3. Art(0)
    // gives the empty list used for the data error.
    for (size_t i = 0; i < colours; ++i) art->badgeBgs.push_back(engine::Color(0.1f * static_cast<float>(i + 1), 0, 0, 1));
    return art;
  }
  static std::shared_ptr<SpecialEventCupSO> Cups(size_t count) {
    auto cups = std::make_shared<SpecialEventCupSO>();
    cups->CupType = "summer_cup";
    // Names count from one to match quantities: Cups(3) holds cup1, cup2 and cup3, so quantity 2
    // should pick "cup2".
    for (size_t i = 0; i < count; ++i) cups->CupTemplates.push_back({static_cast<int32_t>(i + 1), "cup" + std::to_string(i + 1)});
    return cups;
  }
  static std::shared_ptr<BadgeBundleData> Badge(int32_t id) {
    auto badge = std::make_shared<BadgeBundleData>();
    badge->Id = id;
    return badge;
  }

  SpecialEventsManager* events = nullptr;
  BadgesManager* badges = nullptr;
  ProfileBadgesHelper* helper = nullptr;
};

// Reads one complete and one bare row back through the manager, then swaps in a configuration
// without the section.
TEST_F(ProfileBadgesTest, TheSeasonBadgesAreReadAtTheConfigurationWithTheirDefaults) {
  const BadgesManager::SeasonBadgeDescription* full = badges->GetBadgeDescription(10001);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->package, "season_s1");
  EXPECT_EQ(full->cupTypeName, "summer_cup");
  EXPECT_EQ(full->minLevel, 7);
  EXPECT_NEAR(full->color.r, 1.0f, 1e-3);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(full->color.a, 128.0f / 255.0f, 1e-3);
  // Midnight on 1 June 2026 read as UTC; a local-time reading would shift this number by the
  // zone's offset.
  EXPECT_EQ(full->referenceDate.ToUnixTimeSeconds(), 1780272000);
  const BadgesManager::SeasonBadgeDescription* bare = badges->GetBadgeDescription(10002);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->minLevel, 5);
  EXPECT_EQ(bare->color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(bare->referenceDate, platform::DateTime::MaxValue());
  EXPECT_EQ(badges->GetAllBadgeDescriptions().size(), 2u);

  // The section is now missing altogether. The error has to be logged once and the old rows must
  // go, or badges of a dropped season would still be found.
  Load("{}");
  RetroactiveEventDispatcher::Get().Invoke(ConfigurationManager::CONFIG_READY_EVENT);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "No data for season pass badges found"), 1u);
  EXPECT_EQ(badges->GetBadgeDescription(10001), nullptr) << "a new configuration replaces the descriptions";
}

// Walks the holder list through repeats. Asking twice as a and merely looking as b leaves one
// holder; b's real request makes two; the load tells each of them once.
TEST_F(ProfileBadgesTest, ABadgeStaysInMemoryUntilItsLastHolderLetsGo) {
  Holder a, b;
  EXPECT_EQ(badges->GetBadgeBundleData(10001, &a, false), nullptr);
  badges->GetBadgeBundleData(10001, &a, false);
  badges->GetBadgeBundleData(10001, &b, true);  // only looking: not a holder
  EXPECT_EQ(badges->ListenerCount(10001), 1u) << "a listener is listed once";
  badges->GetBadgeBundleData(10001, &b, false);
  badges->OnBadgeLoaded("season_s1", Badge(10001));
  EXPECT_EQ(a.told, std::vector<int32_t>{10001});
  EXPECT_EQ(b.told, std::vector<int32_t>{10001});

  badges->FreeBadgeSprite(10001, &a);
  // A null listener with the looking flag set reads memory without joining the list, so the check
  // does not change what it measures.
  EXPECT_NE(badges->GetBadgeBundleData(10001, nullptr, true), nullptr) << "b still holds it";
  // The repeat must not count against b. A plain counter would reach zero here and drop art that b
  // still shows; a list of holders does not.
  badges->FreeBadgeSprite(10001, &a);
  EXPECT_EQ(badges->ListenerCount(10001), 1u) << "freeing twice frees nothing more";
  badges->FreeBadgeSprite(10001, &b);
  EXPECT_EQ(badges->GetBadgeBundleData(10001, nullptr, true), nullptr);
  EXPECT_EQ(badges->ListenerCount(10001), 0u);
}

// Guards the notification loop against a list that changes under it. Both holders are registered
// when the badge arrives, but the first one's callback removes the second, which by then may no
// longer want, or even be able to take, the call.
TEST_F(ProfileBadgesTest, AHolderLetGoByAnEarlierCallIsNotToldItsBadge) {
  // The first told frees the second, as a list that drops an item when its badge comes would.
  struct Freeing : Holder {
    void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> data) override {
      Holder::OnBadgeLoaded(data);
      if (other != nullptr) manager->FreeBadgeSprite(data->Id, other);
    }
    BadgesManager* manager = nullptr;
    Holder* other = nullptr;
  };
  Holder freed;
  Freeing first;
  first.manager = badges;
  first.other = &freed;
  badges->GetBadgeBundleData(10001, &first, false);
  badges->GetBadgeBundleData(10001, &freed, false);
  badges->OnBadgeLoaded("season_s1", Badge(10001));
  EXPECT_EQ(first.told, std::vector<int32_t>{10001});
  EXPECT_TRUE(freed.told.empty());
}

// Id 10001 exists as a season badge and as an event, so the order of the two checks decides the
// answer. Id 1 is an event only, and 99 is neither.
TEST_F(ProfileBadgesTest, TheBadgeTypeComesFromTheSeasonRangeFirst) {
  EXPECT_EQ(ProfileBadgesHelper::GetProfileBadgeType(10001), Type::Season) << "even with an event of that id";
  EXPECT_EQ(ProfileBadgesHelper::GetProfileBadgeType(1), Type::SpecialEvent);
  EXPECT_EQ(ProfileBadgesHelper::GetProfileBadgeType(99), Type::Unknown);
}

// Quantities count from one while lists count from zero, so quantity 2 takes index 1. Anything
// below one takes the first entry and anything past the end the last: 7 with three entries gives
// red 0.3 and "cup3".
TEST_F(ProfileBadgesTest, EventRecordsClampTheirColourAndCupToTheLists) {
  struct Case {
    int32_t quantity;
    float red;
    const char* cup;
  };
  const auto art = Art(3);
  const auto cups = Cups(3);
  for (const Case& c : {Case{-1, 0.1f, "cup1"}, Case{0, 0.1f, "cup1"}, Case{1, 0.1f, "cup1"}, Case{2, 0.2f, "cup2"},
                        Case{3, 0.3f, "cup3"}, Case{7, 0.3f, "cup3"}}) {
    const auto r = ProfileBadgesHelper::BuildProfileBadgeRamData(*events->GetEvent(1), *art, c.quantity);
    EXPECT_NEAR(r.bgColor.r, c.red, 1e-4) << c.quantity;
    // Only the lookup is clamped; the record carries the quantity as it was asked for, -1 and 7
    // included.
    EXPECT_EQ(r.value, c.quantity);
    EXPECT_EQ(ProfileBadgesHelper::BuildCupRamData(*cups, c.quantity)->cupTemplate, c.cup) << c.quantity;
  }
  const auto r = ProfileBadgesHelper::BuildProfileBadgeRamData(*events->GetEvent(1), *art, 1);
  EXPECT_EQ(r.nameId, "event_name");
  EXPECT_EQ(r.nameAlternativeId, "event_other");
  EXPECT_EQ(r.customTitleId, "event_custom");
  // Empty lists are a data error: white, no cup, logged.
  EXPECT_EQ(ProfileBadgesHelper::BuildProfileBadgeRamData(*events->GetEvent(1), *Art(0), 2).bgColor, engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(ProfileBadgesHelper::BuildCupRamData(*Cups(0), 2));
  // With no quantity given the last cup is wanted, and an empty list has no last one, so this path
  // needs its own check.
  EXPECT_FALSE(ProfileBadgesHelper::BuildCupRamData(*Cups(0)));
  EXPECT_EQ(ProfileBadgesHelper::BuildCupRamData(*cups)->cupTemplate, "cup3") << "a season badge shows the last cup";
}

// A view that changes its mind before the art arrives must not be answered twice. The request for
// 1 is overwritten by the one for 3, so a single record comes, with value 3 and the third colour.
// Once the art is in memory the answer is the return value itself, built for the quantity of that
// call.
TEST_F(ProfileBadgesTest, AskingTwiceKeepsOnePairWithTheNewerQuantity) {
  Told view;
  EXPECT_FALSE(helper->GetOrRequestProfileBadgeRamData(1, &view, 1));
  EXPECT_FALSE(helper->GetOrRequestProfileBadgeRamData(1, &view, 3));
  events->OnEventRamDataLoaded("event_art_1", Art(3));
  ASSERT_EQ(view.badges.size(), 1u);
  EXPECT_EQ(view.badges[0].value, 3);
  EXPECT_NEAR(view.badges[0].bgColor.r, 0.3f, 1e-4);
  const auto now = helper->GetOrRequestProfileBadgeRamData(1, &view, 2);
  ASSERT_TRUE(now) << "in memory: answered at once";
  EXPECT_EQ(now->value, 2);
}

// Two views share one event's art with different quantities. The stranger never asked, so its
// release has to change nothing; a's release leaves the art for b, and b's lets it go.
TEST_F(ProfileBadgesTest, TheEventArtIsReleasedWithTheLastViewOnly) {
  Told a, b, stranger;
  helper->GetOrRequestProfileBadgeRamData(1, &a, 1);
  helper->GetOrRequestProfileBadgeRamData(1, &b, 2);
  events->OnEventRamDataLoaded("event_art_1", Art(3));
  helper->FreeProfileBadgeRamData(1, &stranger);
  helper->FreeProfileBadgeRamData(1, &a);
  EXPECT_EQ(events->GetEventRamData(1, nullptr)->dataState, State::InRam) << "b still shows it";
  helper->FreeProfileBadgeRamData(1, &b);
  EXPECT_EQ(events->GetEventRamData(1, nullptr)->dataState, State::Error) << "released: nobody holds it";
}

// The loaded check is a pure question. Event 2 still has no request behind it afterwards, and the
// season badge gained no holder; if asking registered one, nobody would ever release it.
TEST_F(ProfileBadgesTest, AskingWhetherLoadedStartsNothing) {
  EXPECT_FALSE(ProfileBadgesHelper::IsProfileBadgeRamDataLoaded(2));
  EXPECT_EQ(events->GetEventRamData(2, nullptr)->dataState, State::Error);
  EXPECT_FALSE(ProfileBadgesHelper::IsProfileBadgeRamDataLoaded(10001));
  EXPECT_EQ(badges->ListenerCount(10001), 0u);
  badges->OnBadgeLoaded("season_s1", Badge(10001));
  EXPECT_TRUE(ProfileBadgesHelper::IsProfileBadgeRamDataLoaded(10001));
}

// Quantities mean nothing for a season badge: the views ask with 4 and 9 and both receive 1. The
// helper registers once at the badge source however many views wait, and spreads the single
// arrival among them.
TEST_F(ProfileBadgesTest, ASeasonBadgeArrivesAsOneRecordOfValueOneForEveryView) {
  Told a, b;
  EXPECT_FALSE(helper->GetOrRequestProfileBadgeRamData(10001, &a, 4));
  helper->GetOrRequestProfileBadgeRamData(10001, &b, 9);
  EXPECT_EQ(badges->ListenerCount(10001), 1u) << "the helper is the badges' one holder";
  auto badge = Badge(10001);
  badge->presentationParticleEffects.resize(2);
  badges->OnBadgeLoaded("season_s1", badge);
  ASSERT_EQ(a.badges.size(), 1u);
  ASSERT_EQ(b.badges.size(), 1u);
  EXPECT_EQ(a.badges[0].value, 1);
  EXPECT_EQ(b.badges[0].value, 1);
  EXPECT_EQ(a.badges[0].nameId, "badge_title");
  // The sheet's subtitleId fills the alternative name, and the custom title stays empty because a
  // season badge has none.
  EXPECT_EQ(a.badges[0].nameAlternativeId, "badge_rank5");
  EXPECT_TRUE(a.badges[0].customTitleId.empty());
  EXPECT_NEAR(a.badges[0].bgColor.r, 1.0f, 1e-3);
  EXPECT_EQ(a.badges[0].presentationParticleEffects.size(), 2u);
  helper->FreeProfileBadgeRamData(10001, &a);
  // One view is left, so the helper must keep its own registration; it gives that up together with
  // its last view.
  EXPECT_EQ(badges->ListenerCount(10001), 1u);
  helper->FreeProfileBadgeRamData(10001, &b);
  EXPECT_EQ(badges->ListenerCount(10001), 0u);
  EXPECT_EQ(badges->GetBadgeBundleData(10001, nullptr, true), nullptr);
}

// Both ids lead to "summer_cup", so one load answers both views. The event view asked for 2 and
// gets "cup2"; the season view's quantity is ignored and it gets the last, "cup3". The holders are
// counted per cup type, so releasing under the event's id leaves the art for the season view.
TEST_F(ProfileBadgesTest, CupsArriveByCupTypeAndAreReleasedWhenNobodyIsLeft) {
  Told event, season;
  EXPECT_FALSE(helper->GetOrRequestCupRamData(1, &event, 2));
  EXPECT_FALSE(helper->GetOrRequestCupRamData(10001, &season, 1));
  events->OnCupRamDataLoaded("cups", {Cups(3)});
  EXPECT_EQ(event.cups, std::vector<std::string>{"cup2"});
  EXPECT_EQ(season.cups, std::vector<std::string>{"cup3"});
  EXPECT_EQ(helper->GetOrRequestCupRamData(1, &event, 1)->cupTemplate, "cup1") << "in memory: answered at once";

  helper->FreeCupRamData(1, &event);
  EXPECT_EQ(events->GetCupRamData("summer_cup", nullptr)->dataState, State::InRam) << "the season view still holds it";
  helper->FreeCupRamData(10001, &season);
  EXPECT_EQ(events->GetCupRamData("summer_cup", nullptr)->dataState, State::Error);
  EXPECT_TRUE(helper->UnsetCupRamDataListener("summer_cup", &event, 1)) << "an unknown cup type has nobody";
}

// Id 99 is in neither source. Requests come back empty, and the matching releases must cope with
// an id that was never known.
TEST_F(ProfileBadgesTest, AnUnknownIdGetsNothingAndRegistersNothingAtTheSources) {
  Told view;
  EXPECT_FALSE(helper->GetOrRequestProfileBadgeRamData(99, &view, 1));
  EXPECT_FALSE(helper->GetOrRequestCupRamData(99, &view, 1));
  helper->FreeProfileBadgeRamData(99, &view);
  helper->FreeCupRamData(99, &view);
  EXPECT_TRUE(view.badges.empty());
}

// Follows one icon through its life: the loading sign while it waits, the sprite when its own
// badge arrives, and release when its object is switched off.
TEST_F(ProfileBadgesTest, ABadgeIconWaitsForItsBundleAndLetsGoWhenDisabled) {
  engine::GameObject* go = CreateObject("BadgeItem");
  auto* item = go->AddComponent<UIBadgeItem>();
  engine::GameObject* root = CreateObject("Root", go);
  item->badgeRoot = root;
  item->loadingIcon = CreateObject("Loading", go);
  item->badgeIcon = CreateObject("Icon", root)->AddComponent<engine::ui::Image>();
  item->Setup(10001);
  EXPECT_TRUE(item->loadingIcon->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  auto badge = Badge(10001);
  badge->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect{0, 0, 2, 2});
  // Same package, different badge: several badges can come under one bundle name, so the badge's
  // id has to decide who is told.
  badges->OnBadgeLoaded("season_s1", Badge(10002));
  EXPECT_TRUE(item->loadingIcon->activeSelf()) << "another badge's art is not this one's";
  badges->OnBadgeLoaded("season_s1", badge);
  EXPECT_FALSE(item->loadingIcon->activeSelf());
  EXPECT_TRUE(item->badgeIcon->gameObject()->activeInHierarchy());
  EXPECT_EQ(item->badgeIcon->sprite(), badge->sprite);
  // Disabling is the only release here, with no explicit free. Were the icon to stay registered,
  // the art would remain in memory for an object no longer shown.
  go->SetActive(false);
  EXPECT_EQ(badges->ListenerCount(10001), 0u);
  EXPECT_EQ(badges->GetBadgeBundleData(10001, nullptr, true), nullptr) << "its last holder let the art go";
}

}  // namespace profile_badges_test

