// The profile header's strip of season badges, from the packaged profile
// popup: it waits for its first four pictures, fills the slider, and only
// the items in view hold their art at the badges' manager, which the strip
// reaches through the client's own bindings.

#include "social/profile/UIUserDataHeader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LayerSocialBindings.h"
#include "app/UnwiredList.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/BadgesManager.h"
#include "events/ProfileBadgesHelper.h"
#include "events/SpecialEventsManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/widgets/UISliderComponent.h"
#include "ui/widgets/UISliderElement.h"

namespace profile_header_test {

// Six season badges, each newer than the next: the strip keeps this order.
constexpr const char* kSheets = R"({
  "seasonsPassBadges": [
    {"id": 10001, "package": "season_s1", "referenceDate": "2026-06-06 00:00:00"},
    {"id": 10002, "package": "season_s1", "referenceDate": "2026-06-05 00:00:00"},
    {"id": 10003, "package": "season_s1", "referenceDate": "2026-06-04 00:00:00"},
    {"id": 10004, "package": "season_s1", "referenceDate": "2026-06-03 00:00:00"},
    {"id": 10005, "package": "season_s1", "referenceDate": "2026-06-02 00:00:00"},
    {"id": 10006, "package": "season_s1", "referenceDate": "2026-06-01 00:00:00"}
  ]
})";

// Runs the real header against the real badges' manager, with picture loading replaced by hand.
// Show fills the header with a profile, which makes it register listeners at the manager; Arrive
// delivers one picture through the manager to those listeners; Holders reads the listener counts
// back. Between these calls the tests step the engine, since the header reacts over frames.
class ProfileHeaderStripTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kSheets);
    CreateWith<SpecialEventsManager>("events");
    badges = CreateWith<BadgesManager>("badges");
    CreateWith<ProfileBadgesHelper>("helper");
    player = CreateWith<PlayerData>("PlayerData");
    // This id makes "me" the player's own profile; a profile shown under another id, such as
    // "other", counts as somebody else's.
    player->userData.id = "me";
    Step(0.02);
    // The sheets are loaded and the managers created and stepped before the event announces that
    // the configuration is ready, so they can pick up the badge rows when it fires.
    RetroactiveEventDispatcher::Get().Invoke(ConfigurationManager::CONFIG_READY_EVENT);
    Step(0.02);
    freekick::app::UnwiredList waiting;
    freekick::app::BindLayerSocial(waiting);
    // Set after BindLayerSocial, so this lookup stands whatever the bindings install. It answers
    // from the loaded sheet: 10001 yields its id and reference date in Unix seconds, while an id
    // without a row yields nullopt.
    UIUserDataHeader::hooks().seasonBadge = [this](int32_t id) -> std::optional<UIUserDataHeader::Known> {
      const auto* badge = badges->GetBadgeDescription(id);
      if (badge == nullptr) return std::nullopt;
      return UIUserDataHeader::Known{id, badge->referenceDate.ToUnixTimeSeconds(), false};
    };
    // On a screen-sized canvas, so the strip's rectangles have their sizes.
    engine::GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* panel = engine::Instantiate(engine::Template::Load("ui/profile/UIUserDataPanel"), canvas);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    header = panel->GetComponentInChildren<UIUserDataHeader>(true);
    ASSERT_NE(header, nullptr);
    slider = header->scrollerController.get();
    ASSERT_NE(slider, nullptr) << "the header takes the slider of its strip";
  }

  // Badge ids count up from 10001, so a count of 4 gives 10001 to 10004. The sheet has six rows,
  // so keep badgeCount at 6 or below for each id to have a description.
  void Show(const std::string& userId, int32_t badgeCount) {
    protocol::user_data user;
    user.set_user_id(userId);
    user.set_display_name("Striker_1");
    for (int32_t i = 0; i < badgeCount; ++i) {
      protocol::product_info* badge = user.add_season_pass_badges();
      badge->set_id(10001 + i);
      badge->set_quantity(1);
    }
    header->FillData(user, userId, false, false, std::nullopt);
    Step();
  }
  // Plays the part of a finished bundle load. The package name matches the sheet rows, and the new
  // sprite is remembered in pictures, so a second arrival for the same id replaces the expected
  // one.
  void Arrive(int32_t id) {
    auto data = std::make_shared<BadgeBundleData>();
    data->Id = id;
    data->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
    pictures[id] = data->sprite;
    badges->OnBadgeLoaded("season_s1", data);
  }
  // Position 0 stands for 10001 and position 5 for 10006, so {1, 1, 1, 1, 0, 0} means that the
  // first four ids have one listener each.
  std::vector<size_t> Holders() const {
    std::vector<size_t> out;
    for (int32_t id = 10001; id <= 10006; ++id) out.push_back(badges->ListenerCount(id));
    return out;
  }

  BadgesManager* badges = nullptr;
  PlayerData* player = nullptr;
  UIUserDataHeader* header = nullptr;
  UISliderComponent* slider = nullptr;
  // Tests compare these pointers with the elements' sprites, which proves that the very picture
  // delivered arrived, not merely one of equal size.
  std::map<int32_t, std::shared_ptr<engine::Sprite>> pictures;
};

TEST_F(ProfileHeaderStripTest, TheStripWaitsForItsFirstFourPicturesAndOnlyItemsInViewHoldTheirArt) {
  Show("other", 6);
  EXPECT_TRUE(header->WaitingFirstIteration());
  EXPECT_TRUE(header->loadingEventCups->activeSelf());
  EXPECT_FALSE(header->scrollerRoot->activeSelf());
  EXPECT_EQ(Holders(), (std::vector<size_t>{1, 1, 1, 1, 0, 0})) << "the first four are asked for, the rest wait";

  for (int32_t id : {10001, 10002, 10003}) Arrive(id);
  Step();
  EXPECT_TRUE(header->WaitingFirstIteration()) << "one of the first four is still missing";
  Arrive(10004);
  Step();
  EXPECT_FALSE(header->WaitingFirstIteration());
  EXPECT_FALSE(header->loadingEventCups->activeSelf());
  EXPECT_TRUE(header->scrollerRoot->activeSelf());
  EXPECT_TRUE(header->rightShadow->activeSelf());
  // Six badges less the four of the first batch leave 2.
  EXPECT_EQ(header->cupsCountText->text(), "+2");
  EXPECT_FALSE(slider->GetHorizontalScroll()) << "no scrolling while the strip fades in";
  StepSeconds(1.2);
  EXPECT_TRUE(slider->GetHorizontalScroll());
  EXPECT_FLOAT_EQ(header->cupCanvasGroup->alpha(), 0.0f);
  // The elements in view show their pictures.
  ASSERT_FALSE(slider->ActiveElements().empty());
  for (const auto& element : slider->ActiveElements()) {
    const int32_t id = element->Content().eventId;
    // Elements for 10005 and 10006 may be in view too, but no picture has been delivered for them,
    // so there is nothing to compare.
    if (id <= 10004) { EXPECT_EQ(element->Content().eventSprite, pictures[id]) << id; }
  }

  // An element scrolled out lets its art go; scrolled in again, it asks once more.
  UISliderElement* first = nullptr;
  for (const auto& element : slider->ActiveElements())
    if (element->Content().eventId == 10001) first = element.get();
  ASSERT_NE(first, nullptr);
  // The scroll handlers are called directly, so the result does not depend on the strip's layout.
  // The listener count for 10001 goes from 1 to 0 and back to 1, which shows that an element
  // re-entering does not register twice.
  header->OnElementIsOut(first);
  EXPECT_EQ(badges->ListenerCount(10001), 0u);
  header->OnElementIsIn(first);
  EXPECT_EQ(badges->ListenerCount(10001), 1u);

  // Its art was let go with it, so it comes again later and reaches the element.
  Arrive(10001);
  // Arrive made a new sprite for 10001, so equality here cannot come from the picture the element
  // held before.
  EXPECT_EQ(first->Content().eventSprite, pictures[10001]);

  // Scrolled past the threshold the +N label slides out, and back at the start it slides in.
  auto* label = engine::ui::RectTransform::Of(header->cupsCountText->gameObject());
  const float home = label->anchoredPosition().x;
  // An offset of -40 lies past the threshold and -5 does not. The label's starting x is kept in
  // home, so the test can check that it moves right and then returns exactly.
  header->OnScrollerMoved({-40, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(header->CountTextIsOut());
  EXPECT_GT(label->anchoredPosition().x, home);
  header->OnScrollerMoved({-5, 0});
  StepSeconds(0.5);
  EXPECT_FALSE(header->CountTextIsOut());
  EXPECT_FLOAT_EQ(label->anchoredPosition().x, home);

  header->OnHide();
  EXPECT_EQ(Holders(), (std::vector<size_t>(6, 0))) << "closing the profile lets every picture go";
}

// The cases share one header, so each must end with OnHide before the next profile is filled in.
TEST_F(ProfileHeaderStripTest, ShortAndEmptyStripsShowNoCountAndTheOwnProfileExplainsCups) {
  const struct {
    const char* name;
    const char* user;
    int32_t badges;
    bool noCups;
    std::string emptyText;
  } cases[] = {
      {"four fit", "other", 4, false, ""},
      {"another's empty profile", "other", 0, true, ""},
      {"the player's own empty profile", "me", 0, true, "no_events_cup_info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.user, c.badges);
    // With no badges this loop delivers nothing, and the header must still leave its waiting
    // state. With four, the whole strip is the first batch, 4 less 4 leaves 0, and so no count is
    // shown.
    for (int32_t i = 0; i < c.badges; ++i) Arrive(10001 + i);
    Step();
    Step();
    EXPECT_FALSE(header->WaitingFirstIteration());
    EXPECT_FALSE(header->loadingEventCups->activeSelf());
    EXPECT_EQ(header->noCupsRoot->activeSelf(), c.noCups);
    EXPECT_EQ(header->scrollerRoot->activeSelf(), !c.noCups);
    EXPECT_FALSE(header->cupsCountText->gameObject()->activeSelf()) << "no +N";
    EXPECT_FALSE(header->rightShadow->activeSelf());
    if (c.noCups) {
      // The localization key is compared and not the displayed text, which keeps the check
      // independent of the language.
      EXPECT_EQ(header->noCupsText->localizationId, c.emptyText);
    } else {
      // This is the same wait after which the six-badge strip can scroll, so a strip that is still
      // locked here is locked because it fits, not because it is still fading in.
      StepSeconds(1.2);
      EXPECT_FALSE(slider->GetHorizontalScroll()) << "all of them fit";
    }
    header->OnHide();
  }
}

}  // namespace profile_header_test
