// The profile header as the popup's template builds it: whose pictures open
// large, the zoom's opening and closing, and which picture answers count.

#include "social/profile/UIUserDataHeader.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "config/ReroraABTests.h"
#include "customization/BallsBonuses.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace user_data_header_test {

using ZoomFor = UIUserDataHeader::ZoomFor;

// The cases vary only the id and the display name; country and level stay the same, so a differing
// result cannot come from them.
protocol::user_data User(const std::string& id, const std::string& name) {
  protocol::user_data u;
  u.set_user_id(id);
  u.set_display_name(name);
  u.set_country_code("ES");
  u.set_level(7);
  return u;
}

// Makes a new sprite on each call, so a test that compares pictures must keep the pointer it
// handed out, as the kit test does with its logo.
std::shared_ptr<engine::Sprite> Picture() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
}

class UserDataHeaderTest : public EngineFixture {
 protected:
  // The friend list is filled before the panel is built. A failed ASSERT here ends SetUp, and
  // gtest then skips the test body, so the tests may use the header without checking it for null.
  void SetUp() override {
    EngineFixture::SetUp();
    protocol::friend_info f;
    f.set_user_id("u-friend");
    f.set_display_name("Ana");
    PlayWithFriendsManager::Instance().FriendsResponseReceived({f});
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/profile/UIUserDataPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    header = go->GetComponentInChildren<UIUserDataHeader>(true);
    ASSERT_NE(header, nullptr);
  }
  // The picture's answer as the sprite cache would hand it over.
  void PictureArrives() { header->OnAvatarReceived(Picture(), header->avatarUrl); }

  engine::ui::testsupport::TestCanvas canvas;
  // Borrowed: the component belongs to the panel placed under the canvas. It is looked up anew for
  // each test.
  UIUserDataHeader* header = nullptr;
};

// One header takes all the rows in turn, so a row that follows a zoomable one also checks that
// FillData hides the zoom button again.
TEST_F(UserDataHeaderTest, WhosePicturesOpenLargeFollowsTheConfiguredRule) {
  struct Case {
    ZoomFor rule;
    const char* id;
    const char* name;
    bool zoomable;
  };
  // A guest name beats both the friends and the everybody rule. "u-friend" is zoomable as "Ana"
  // but not as "Guest_4242". CanShowZoom gets only the id, so the difference has to come from the
  // user data FillData was given.
  const std::vector<Case> cases = {
      {ZoomFor::friends, "u-friend", "Ana", true},          {ZoomFor::friends, "u-stranger", "Bea", false},
      {ZoomFor::friends, "u-friend", "Guest_4242", false},  {ZoomFor::everybody, "u-stranger", "Bea", true},
      {ZoomFor::everybody, "u-guest", "Guest_77", false},   {ZoomFor::nobody, "u-friend", "Ana", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.name);
    header->FillData(User(c.id, c.name), c.id, false, false, std::nullopt);
    EXPECT_EQ(header->currentZoomIsFor, ZoomFor::friends) << "without a configuration: friends";
    // The order matters here: FillData puts the rule back to friends, so the row's rule is set
    // after it, and before the picture arrives, because that is when the button is shown or kept
    // hidden.
    header->currentZoomIsFor = c.rule;
    EXPECT_EQ(header->CanShowZoom(c.id), c.zoomable);
    EXPECT_FALSE(header->btZoom->activeSelf()) << "not before the picture is in";
    PictureArrives();
    EXPECT_EQ(header->btZoom->activeSelf(), c.zoomable);
    EXPECT_FALSE(header->loadingAvatar->activeSelf());
    EXPECT_TRUE(header->flagRoot->activeSelf());
  }
}

// The zoom takes the popup's close button away until it closes again; a close
// while it still opens leaves the picture up for the popup's next close.
TEST_F(UserDataHeaderTest, TheZoomOpensOverTheProfileAndClosesBackIntoThePicture) {
  // The friend's id and a name that is no guest's satisfy the default friends rule, so no rule has
  // to be set for the zoom button to appear.
  header->FillData(User("u-friend", "Ana"), "u-friend", false, false, std::nullopt);
  PictureArrives();
  ASSERT_TRUE(header->btZoom->activeSelf());
  Step();
  header->Signal_OnZoomReleased();
  ASSERT_TRUE(header->ZoomedImageOpen());
  Step();
  EXPECT_TRUE(header->zoomedImageRoot->activeSelf());
  // Two separate controls are checked. The popup's own close button is off for as long as the
  // picture is large, while the zoom's close group takes input only once the opening has finished.
  EXPECT_FALSE(header->closePanelButton->interactable());
  EXPECT_FALSE(header->closeButtonCanvasGroup->interactable()) << "not while it opens";

  // This close comes in mid-opening. The open flag drops at once, but the animation runs to its
  // end and the picture stays up, so flag and picture disagree until the next full open and close.
  header->Signal_OnZoomObjectClosed();
  EXPECT_FALSE(header->ZoomedImageOpen());
  // One second outlasts the default 0.25 s zoom and 0.1 s button fade even if they run one after
  // the other. Longer durations need a longer wait here.
  StepSeconds(1.0);
  EXPECT_TRUE(header->zoomedImageRoot->activeSelf()) << "the opening went on";
  EXPECT_TRUE(header->closeButtonCanvasGroup->interactable());
  EXPECT_FLOAT_EQ(header->zoomedImageContent->transform()->localScale().x, 1.0f);

  // Opens again from the state the early close left behind. This time the opening gets its full
  // second first, so the close that follows plays through and hides the picture.
  header->Signal_OnZoomReleased();
  StepSeconds(1.0);
  header->Signal_OnZoomObjectClosed();
  StepSeconds(1.0);
  EXPECT_FALSE(header->zoomedImageRoot->activeSelf());
  EXPECT_TRUE(header->closePanelButton->interactable());
  EXPECT_FALSE(header->animatingZoomed);
}

// The strip's information popup shows over the header and goes only once its
// exit has played back to its rest state; a new profile starts without it.
TEST_F(UserDataHeaderTest, TheCupInformationOpensOverTheStripAndGoesAfterItsExit) {
  header->FillData(User("u-friend", "Ana"), "u-friend", false, false, std::nullopt);
  Step();
  header->Signal_OnCupInfoReleased();
  ASSERT_TRUE(header->cupInformationRoot->activeSelf());
  StepSeconds(1.0);
  header->Signal_OnCupInfoClosed();
  // The flag marks an exit under way: the root stays active while it is set, and both are cleared
  // together once the exit has played.
  EXPECT_TRUE(header->closingCupInfo);
  Step();
  EXPECT_TRUE(header->cupInformationRoot->activeSelf()) << "its exit still plays";
  StepSeconds(1.0);
  EXPECT_FALSE(header->cupInformationRoot->activeSelf());
  EXPECT_FALSE(header->closingCupInfo);

  Step();
  header->Signal_OnCupInfoReleased();
  ASSERT_TRUE(header->cupInformationRoot->activeSelf());
  // No frame is stepped between the reset and the checks: ResetData hides an open popup
  // immediately, without playing its exit.
  header->ResetData();
  EXPECT_FALSE(header->cupInformationRoot->activeSelf());
  EXPECT_FALSE(header->officialKitImage->gameObject()->activeSelf());
  EXPECT_TRUE(header->noCupsRoot->activeSelf()) << "the strip's loading look";
  EXPECT_FALSE(header->cupsCountText->gameObject()->activeSelf());
}

// Another player's profile shows the logo of the official kit its equipment
// says is worn in slot 1, once that item's model is in.
TEST_F(UserDataHeaderTest, AnotherPlayersOfficialKitShowsItsLogo) {
  auto* catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  catalogue_test::Rows rows;
  rows.Type(1, "shirt");
  rows.Item(100, "shirt_red", 1);
  // Only item 200 carries a kit tag. Item 100 is a plain shirt in the same slot type, there to be
  // passed over.
  rows.Item(200, "shirt_club", 1).officialKitTag = "club_kit";
  rows.HandTo(*catalogue);
  catalogue_test::ModelsForAll(*catalogue, rows);
  const auto logo = Picture();
  // The logo sits on the item's model, so this can only follow the step that gives the items their
  // models.
  catalogue->GetCustomizationItem(200)->model->officialKitSprite = logo;

  protocol::user_data user = User("u-stranger", "Bea");
  auto* worn = user.add_equipped_items();
  // Item 200 is the right kit in the wrong slot, which shows that the slot is checked and not just
  // the item. The pointer reaches into the user record, so the later edits change what the second
  // FillData reads.
  worn->set_slot_id(2);
  worn->set_equipped_items("200");
  header->FillData(user, "u-stranger", false, false, std::nullopt);
  EXPECT_FALSE(header->officialKitImage->gameObject()->activeSelf()) << "slot 2 is not the kit's";

  worn->set_slot_id(1);
  // The list is searched in order: 100 has no kit tag and is skipped, then 200 matches despite the
  // space before it.
  worn->set_equipped_items("100, 200");
  const CustomizationItemData* item = nullptr;
  ASSERT_TRUE(UIUserDataHeader::IsOfficialKitEquipped(user.equipped_items(), item));
  EXPECT_EQ(item->id, 200);
  header->FillData(user, "u-stranger", false, false, std::nullopt);
  EXPECT_TRUE(header->officialKitImage->gameObject()->activeSelf());
  // Compares pointers: the very sprite on the model must be shown, not an equal copy.
  EXPECT_EQ(header->officialKitImage->sprite(), logo);
  header->ResetData();
  EXPECT_FALSE(header->officialKitImage->gameObject()->activeSelf());
}

// One popup serves profile after profile. In the perks' test group another
// player's line tells that player's first perk; a player with none, or with a
// kind this client does not know, shows no line, never the last player's.
TEST_F(UserDataHeaderTest, ThePerkLineTellsOnlyThisPlayersPerk) {
  using Cat = BallJsonData::BallCategory;
  auto* bonuses = CreateWith<BallsBonuses>("bonuses");
  bonuses->bonuses.Add(Cat::vip, BallsBonuses::BallCategoryBonus(Cat::vip, 1, 100, BallsBonuses::BallBonusType::loss,
                                                                 std::nullopt, std::nullopt));
  CreateWith<ReroraABTests>("tests")->TreatABTestData(
      std::vector<ReroraABTests::Registration>{{UIUserDataHeader::BALL_PERKS_REVAMP_AB_TEST, "A"}});
  // The expected text is asked of the bonuses themselves, so the test does not depend on wording.
  // It must not be empty, or a shown line could not be told from a hidden one, whose text is
  // empty.
  const std::string vipLine = bonuses->GetBallBonusLocalisedString(Cat::vip);
  ASSERT_FALSE(vipLine.empty());

  struct Case {
    const char* id;
    std::optional<std::string> category;
    bool shown;
  };
  // Each player without a line comes right after one with a line, so a leftover text would be
  // caught. The category may come as a name or a number: "2" must give the same line as "vip",
  // while "golden" matches nothing.
  const std::vector<Case> cases = {
      {"u-vip", "vip", true},      {"u-none", std::nullopt, false}, {"u-vip2", "2", true},
      {"u-gold", "golden", false}, {"u-vip3", "vip", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    protocol::user_data user = User(c.id, "Bea");
    // Without a category no perk is added at all, which is the case of a player who holds none.
    if (c.category) {
      protocol::perk* perk = user.add_user_perks();
      perk->set_perk_category(*c.category);
      perk->set_perk_value(12);
    }
    header->FillData(user, c.id, false, false, std::nullopt);
    EXPECT_EQ(header->ballPerksLeaderboardGO->activeSelf(), c.shown);
    EXPECT_EQ(header->ballPerksLeaderboardText->text(), c.shown ? vipLine : std::string());
  }

  // Opened from matchmaking the line stays away, whatever the player holds.
  header->HidePerkData();
  // The same "vip" perk showed its line in the loop above, so only the HidePerkData call can
  // account for its absence here.
  protocol::user_data user = User("u-vip4", "Bea");
  user.add_user_perks()->set_perk_category("vip");
  header->FillData(user, "u-vip4", false, false, std::nullopt);
  EXPECT_FALSE(header->ballPerksLeaderboardGO->activeSelf());
}

// Pieces are trimmed and must be whole numbers in full: " 12" gives 12 and " -4" keeps its sign,
// while "x", the empty piece and "3.5" are dropped, the last not cut down to 3. An empty text
// gives an empty list, but a null pointer gives no list.
TEST(ProfileHeaderKitTest, EquipmentListsReadAsTheirWholeNumbers) {
  const std::string ids = " 12, 7 ,x,,3.5, -4";
  EXPECT_EQ(UIUserDataHeader::ConvertCsv(&ids), (std::vector<int32_t>{12, 7, -4}));
  const std::string empty;
  EXPECT_EQ(UIUserDataHeader::ConvertCsv(&empty), std::vector<int32_t>{});
  EXPECT_EQ(UIUserDataHeader::ConvertCsv(nullptr), std::nullopt);
}

}  // namespace user_data_header_test
