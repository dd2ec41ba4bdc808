/*
 * Checks the contributors popup as loaded from its template, with the fixture playing the server.
 * Opening it makes the manager ask for a country, which the fixture records through a hook; a test
 * then writes a list into the manager, raises the update event and reads the rows, footer and
 * loading mark from the popup's fields. Row details such as rank texts, medals and avatar answers
 * are checked on WclTopContributorItem directly. The hooks and the rank cap are static, so they
 * are put back after use.
 */
#include "events/WclTopContributorsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/WclManager.h"
#include "events/WclTopContributorItem.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"

namespace {

WclUserData Contributor(const std::string& id, uint32_t rank, uint64_t winnings) {
  WclUserData e;
  e.user_id = id;
  e.display_name = "Name " + id;
  e.level = 12;
  e.rank = rank;
  e.winnings = winnings;
  e.country_code = "PT";
  return e;
}

class TopContributorsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    player->userData.id = "me";
    player->userData.country_code = "PT";
    wcl = CreateWith<WclManager>("wcl");
    // The lambda captures this, so TearDown must clear the hooks before the fixture goes away.
    WclManager::hooks().requestCountry = [this](const std::string& code) { asked.push_back(code); };
    Step();
  }
  void TearDown() override {
    WclManager::hooks() = {};
    WclTopContributorItem::MAX_VISUALIZABLE_RANK = 10000;
    EngineFixture::TearDown();
  }
  // Instantiates the template under a new parent and activates it; the Step lets the component
  // wake and handle its first show, so the popup has already asked for data on return.
  WclTopContributorsPopup* Open() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WclTopContributorsPopup"), CreateObject("Popups"));
    made->SetActive(true);
    Step();
    return made->GetComponent<WclTopContributorsPopup>();
  }
  // Plays the server's part. The list is stored whatever the country, but the event is raised only
  // when the country is the user's own, so a foreign answer leaves the popup untouched.
  void Answer(std::vector<WclUserData> list, const std::string& country = "PT") {
    wcl->topContributorsData = WclManager::CountryContributors{std::move(list), country};
    if (country == wcl->userCountry().country_code) WclManager::OnTopContributorsUpdate().Invoke();
    Step();
  }

  PlayerData* player = nullptr;
  WclManager* wcl = nullptr;
  std::vector<std::string> asked;
};

// The cap itself is still shown as a plain number: 500 under a cap of 500 gives 500, and 501 gives
// 500+.
TEST(TopContributorRankTextTest, RanksPastTheServersCapShowTheCapAndAPlus) {
  struct Case {
    int32_t cap;
    int64_t rank;
    const char* text;
  };
  for (const Case& c : {Case{10000, 57, "57"}, Case{10000, 10000, "10000"}, Case{10000, 10001, "10000+"},
                        Case{500, 501, "500+"}, Case{500, 500, "500"}}) {
    WclTopContributorItem::MAX_VISUALIZABLE_RANK = c.cap;
    EXPECT_EQ(WclTopContributorItem::RankText(c.rank), c.text) << c.rank << " under " << c.cap;
  }
  // This test has no fixture to restore the static cap.
  WclTopContributorItem::MAX_VISUALIZABLE_RANK = 10000;
}

TEST_F(TopContributorsTest, OpeningAsksForTheOwnCountryAndThePlayerIsPinnedOnlyWhenListed) {
  WclTopContributorsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"PT"});
  EXPECT_TRUE(popup->loading->gameObject()->activeSelf());

  // Another country's answer does not fill the popup.
  Answer({Contributor("a", 1, 900)}, "BR");
  EXPECT_TRUE(popup->loading->gameObject()->activeSelf());
  EXPECT_EQ(popup->controller->ItemsCount(), 0);

  std::vector<WclUserData> list;
  // Index 12 is the player, with rank 13 and 988 in winnings; the others are u0 to u19 without
  // u12.
  for (uint32_t i = 0; i < 20; ++i) list.push_back(Contributor(i == 12 ? "me" : "u" + std::to_string(i), i + 1, 1000 - i));
  Answer(list);
  EXPECT_FALSE(popup->loading->gameObject()->activeSelf());
  EXPECT_EQ(popup->controller->ItemsCount(), 20);
  EXPECT_EQ(popup->GetPlayerIndex(), 12);
  EXPECT_TRUE(popup->footer->gameObject()->activeSelf());
  EXPECT_EQ(popup->footer->focusIndex, 12);
  auto* first = dynamic_cast<WclTopContributorItem*>(popup->controller->GetItemAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->data.user_id, "u0");
  EXPECT_EQ(first->points->text(), "1000");
  EXPECT_FALSE(first->isPlayer);
  EXPECT_TRUE(first->bg2->gameObject()->activeSelf());

  // With the player's entry gone 19 rows remain, the search gives -1 and the footer is switched
  // off.
  list.erase(list.begin() + 12);
  Answer(list);
  EXPECT_EQ(popup->GetPlayerIndex(), -1);
  EXPECT_FALSE(popup->footer->gameObject()->activeSelf());
}

TEST_F(TopContributorsTest, RanksShowMedalsNumbersOrTheCapWithTheAvatarFrameTheyCallFor) {
  WclTopContributorsPopup* popup = Open();
  WclTopContributorItem* row = popup->itemTemplate.get();
  ASSERT_NE(row, nullptr);
  // The medium and normal fields hold the text expected in that slot, and null means the slot must
  // be hidden. In these cases ranks up to 100 take the big avatar frame and 150 upwards the small
  // one.
  struct Case {
    int64_t rank;
    int32_t medal;  // 0: none
    const char* medium;
    const char* normal;
    bool bigFrame;
  };
  const std::vector<Case> cases = {
      {1, 1, nullptr, nullptr, true},     {2, 2, nullptr, nullptr, true},     {3, 3, nullptr, nullptr, true},
      {57, 0, "57", nullptr, true},       {100, 0, "100", nullptr, true},     {150, 0, nullptr, "150", false},
      {10000, 0, nullptr, "10000", false}, {10001, 0, nullptr, "10000+", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    row->SetRank(c.rank);
    EXPECT_EQ(row->importantRankGo->activeSelf(), c.medal != 0);
    EXPECT_EQ(row->rankImportantBG->activeSelf(), c.medal != 0);
    if (c.medal != 0) {
      EXPECT_EQ(row->importantRankImage->sprite(), row->ranksSprites[static_cast<size_t>(c.medal - 1)]);
    }
    EXPECT_EQ(row->mediumRankGo->activeSelf(), c.medium != nullptr);
    if (c.medium != nullptr) { EXPECT_EQ(row->tfMediumRank->text(), c.medium); }
    EXPECT_EQ(row->normalRankGo->activeSelf(), c.normal != nullptr);
    if (c.normal != nullptr) { EXPECT_EQ(row->tfNormalRank->text(), c.normal); }
    const auto* placeholder = c.bigFrame ? row->avatarPlaceholderBig.get() : row->avatarPlaceholderSmall.get();
    EXPECT_EQ(row->avatarParent->sizeDelta(), placeholder->sizeDelta());
  }
}

TEST_F(TopContributorsTest, TheOwnRowIsMarkedAndLateOrFailedAvatarsEndOnTheRightPicture) {
  auto data = CreateWith<UIData>("art");
  data->DefaultAvatarSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  WclTopContributorsPopup* popup = Open();
  // Rank 4 but second in the list: the row is fetched below by list position 1, not by rank.
  WclUserData mine = Contributor("me", 4, 50);
  mine.display_name = "<b>Me</b>";
  Answer({Contributor("u1", 1, 90), mine});
  auto* own = dynamic_cast<WclTopContributorItem*>(popup->controller->GetItemAt(1));
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isPlayer);
  EXPECT_TRUE(own->bg->gameObject()->activeSelf());
  EXPECT_FALSE(own->bg2->gameObject()->activeSelf());
  EXPECT_EQ(own->name->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(own->name->supportRichText()) << "names are shown as typed";
  auto* other = dynamic_cast<WclTopContributorItem*>(popup->controller->GetItemAt(0));
  EXPECT_EQ(other->name->color(), (engine::Color{0.254f, 0.86f, 0.45f, 1}));

  // An answer for the address the row showed before it was rebound is ignored.
  const auto late = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  other->avatarUrl = "https://avatars/current";
  other->OnAvatarReceived(late, "https://avatars/earlier");
  EXPECT_EQ(other->avatar->sprite(), data->DefaultAvatarSprite);
  other->OnAvatarReceived(late, "https://avatars/current");
  EXPECT_EQ(other->avatar->sprite(), late);
  // Seven failures in a row give up on the default avatar.
  for (int32_t i = 0; i < 7; ++i) other->OnAvatarFailedReceived(other->avatarUrl);
  EXPECT_EQ(other->avatarFailReceivedAttempts, 7);
  // The row held the late picture before the failures, so the default showing now proves that the
  // fallback replaced it.
  EXPECT_EQ(other->avatar->sprite(), data->DefaultAvatarSprite);
}

// Closing unsubscribes at once, before another frame has run, so the event that Answer raises no
// longer reaches this popup and its list stays empty.
TEST_F(TopContributorsTest, ClosingStopsListeningSoALateAnswerChangesNothing) {
  WclTopContributorsPopup* popup = Open();
  popup->OnBackButtonAction();
  EXPECT_TRUE(popup->exiting);
  Answer({Contributor("u1", 1, 90)});
  EXPECT_EQ(popup->controller->ItemsCount(), 0);
}

}  // namespace
