/*
 * Builds a small play menu by hand and checks which layout it enters, the priorities its buttons
 * get, the status of the "more" button and the count on the minigames badge. The fixture wires the
 * menu to a handler with four slots; each test then fills the layouts or the switches and calls
 * the menu's methods directly. The free-spin and declined flags are static, so they outlive a
 * scene and have to be cleared before the next one. The last tests run the stand-alone buttons,
 * which go by the same declined flag for the wheel as the menu does.
 */
#include "lobby/UIStartPageMenu.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/MoreButtonRule.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPageMoreButton.h"
#include "lobby/UIMinigamesButton.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

// The managers are created before the menu and no connection is set up, so LayoutName() answers
// "offline" here whatever the A/B groups say.
class StartPageMenuTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    // A flag left set by an earlier test would change the status worked out in the next one, so
    // all three start as false.
    UIStartPageMenu::canBeSetAsDeclined = UIStartPageMenu::spinDeclined = UIStartPageMenu::luckyShotDeclined = false;
    GameManager::FreeSpinAvailable = false;
    game_ = CreateWith<GameManager>("GameManager");
    player_ = CreateWith<PlayerData>("player");
    lucky_ = CreateWith<LuckyShotManager>("lucky");
    career_ = CreateWith<CareerManager>("career");

    engine::GameObject* go = CreateObject("StartPageMenu");
    // Kept inactive while components are added and references filled, so that the activation at
    // the end of SetUp meets a fully wired menu.
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    menu_ = go->AddComponent<UIStartPageMenu>();
    engine::GameObject* slots = CreateObject("Placeholders", go);
    slots->AddComponent<engine::ui::RectTransform>();
    handler_ = slots->AddComponent<SideBadgesHandler>();
    SideBadgePositioningSet set;
    // One set of four slots is enough: no layout in these tests holds more than three buttons.
    for (int32_t i = 0; i < 4; ++i) {
      engine::GameObject* slot = CreateObject("Slot" + std::to_string(i), slots);
      set.Placeholders.emplace_back(slot->AddComponent<engine::ui::RectTransform>());
    }
    handler_->PositioningSets.push_back(set);
    menu_->sideBadgesHandler = handler_;
    menu_->placeholdersRect = engine::ui::RectTransform::Of(slots);
    // The second half of each pair is the address of a menu field, so the assignment in the loop
    // fills the menu itself. The first half becomes the object's name, which is also the badge id
    // that Priorities() reports.
    for (auto [name, slot] : {std::pair{"BtCareer", &menu_->btCareer}, std::pair{"BtShootingRace", &menu_->btShootingRace},
                              std::pair{"BtFreeKicks", &menu_->btFreeKicks}, std::pair{"BtSpecial", &menu_->btSpecial},
                              std::pair{"SmallBtCareer", &menu_->smallerBtCareer},
                              std::pair{"SmallBtShootingRace", &menu_->smallerBtShootingRace},
                              std::pair{"SmallBtSpecial", &menu_->smallerBtSpecial}}) {
      engine::GameObject* button = CreateObject(name, go);
      button->AddComponent<engine::ui::RectTransform>();
      *slot = button->AddComponent<SideBadgeItem>();
      // LabelOf() reads this child, and it dereferences the result without a check, so every
      // button needs one.
      engine::GameObject* label = CreateObject("Label", button);
      label->AddComponent<engine::ui::RectTransform>();
      label->AddComponent<LocalizedText>();
    }
    engine::GameObject* title = CreateObject("Title", go);
    title->AddComponent<engine::ui::RectTransform>();
    menu_->tfMoreTitle = title->AddComponent<LocalizedText>();
    engine::GameObject* subtitle = CreateObject("Subtitle", go);
    subtitle->AddComponent<engine::ui::RectTransform>();
    menu_->tfMoreSubtitle = subtitle->AddComponent<engine::ui::Text>();
    engine::GameObject* badge = CreateObject("Badge", go);
    menu_->SpecialBadgeGo = badge;
    menu_->TfSpecialBadge = badge->AddComponent<engine::ui::Text>();
    // As the main page does.
    go->SetActive(true);
  }
  // The order of the buttons matters: the first is entered with priority 100, the second with 99,
  // and so on down.
  StartPageButtonsConfiguration Layout(const std::string& name, std::vector<SideBadgeItem*> buttons, bool isDefault = false) {
    StartPageButtonsConfiguration layout;
    layout.name = name;
    layout.isDefaultConfiguration = isDefault;
    for (SideBadgeItem* b : buttons) layout.buttons.emplace_back(b);
    return layout;
  }
  // Keyed by id so that the comparison does not depend on the order in which the handler keeps its
  // badges.
  std::map<std::string, int32_t> Priorities() const {
    std::map<std::string, int32_t> out;
    for (const auto& badge : handler_->definedBadges) out[badge->id] = badge->priority;
    return out;
  }
  // Also used for buttons outside the entered layout, hence the argument that takes in inactive
  // children.
  static std::string LabelOf(SideBadgeItem* button) {
    return button->gameObject()->GetComponentInChildren<LocalizedText>(true)->localizationId;
  }
  // The rule's output with the menu's own switches.
  void Status(bool spin, bool shot) {
    // UpdateMoreBtStatus() works from these two fields, so they are set before the call.
    menu_->spinEnabled = spin;
    menu_->luckyShotEnabled = shot;
    menu_->UpdateMoreBtStatus();
  }

  GameManager* game_ = nullptr;
  PlayerData* player_ = nullptr;
  LuckyShotManager* lucky_ = nullptr;
  CareerManager* career_ = nullptr;
  UIStartPageMenu* menu_ = nullptr;
  SideBadgesHandler* handler_ = nullptr;
};

TEST_F(StartPageMenuTest, OfflineTheOfflineLayoutIsEnteredWhateverTheGroupsAndTheRaceReadsPractice) {
  auto* tests = CreateWith<ReroraABTests>("ab");
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"sr_removal", "C"}, {"new_main_page", "B"}});
  // The first and third layouts are decoys: if a group won over the missing connection,
  // BtFreeKicks or SmallBtCareer would turn up among the priorities.
  menu_->allButtonsConfigurations = {Layout("nosr", {menu_->btFreeKicks.get()}),
                                     Layout("offline", {menu_->btShootingRace.get(), menu_->btSpecial.get()}),
                                     Layout("newmenu_nosr", {menu_->smallerBtCareer.get()})};
  EXPECT_EQ(menu_->LayoutName(), "offline");
  menu_->EnterStartPageMenu();
  EXPECT_EQ(Priorities(), (std::map<std::string, int32_t>{{"BtShootingRace", 100}, {"BtSpecial", 99}}));
  EXPECT_EQ(LabelOf(menu_->btShootingRace.get()), "menu_practice");
  // Labels are set for buttons that the layout leaves out as well: free kicks is not part of
  // "offline" here.
  EXPECT_EQ(LabelOf(menu_->btFreeKicks.get()), "menu_play");  // group "C" plays free kicks as "Play"
  // Group "B" of the new main page: the small set, placed higher.
  EXPECT_FALSE(menu_->btCareer->gameObject()->activeSelf());
  EXPECT_TRUE(menu_->smallerBtCareer->gameObject()->activeSelf());
  EXPECT_FALSE(menu_->smallerBtShootingRace->gameObject()->activeSelf());
  EXPECT_EQ(menu_->placeholdersRect->anchoredPosition(), (engine::Vector2{-50, 18}));

  // Leaving removes exactly what was entered.
  menu_->ExitStartPageMenu();
  // The handler held nothing before the menu was entered, so empty means that both badges were
  // taken out again.
  EXPECT_TRUE(handler_->definedBadges.empty());
}

TEST_F(StartPageMenuTest, WithoutTheNamedLayoutTheLastDefaultServesAndWithoutOneNothingIsAdded) {
  const auto a = Layout("a", {menu_->btFreeKicks.get()}, true);
  const auto b = Layout("b", {menu_->btSpecial.get()}, true);
  menu_->allButtonsConfigurations = {a, b, Layout("c", {menu_->btCareer.get()})};
  // Both "a" and "b" are marked default and the later one wins. An exact name, as with "c" below,
  // beats any default.
  EXPECT_EQ(menu_->GetConfiguration("nothing")->name, "b");
  EXPECT_EQ(menu_->GetConfiguration("c")->name, "c");
  menu_->allButtonsConfigurations = {Layout("c", {menu_->btCareer.get()})};
  EXPECT_EQ(menu_->GetConfiguration("offline"), nullptr);
  // With neither the name nor a default present the lookup gives null, and entering the menu has
  // to cope with that without adding a badge.
  menu_->EnterStartPageMenu();
  EXPECT_TRUE(handler_->definedBadges.empty());
}

TEST_F(StartPageMenuTest, WithTheCareerOffTheLargeCareerButtonLeavesItsPriorityUnused) {
  career_->SetIsEnabled(false);
  menu_->allButtonsConfigurations = {
      Layout("offline", {menu_->btCareer.get(), menu_->btShootingRace.get(), menu_->smallerBtCareer.get()})};
  menu_->EnterStartPageMenu();
  // Position decides the priority, not the number of buttons added: the large career button would
  // have had 100 and is skipped, so the race keeps 99 and the small career button 98. The small
  // one is entered even with the career off.
  EXPECT_EQ(Priorities(), (std::map<std::string, int32_t>{{"BtShootingRace", 99}, {"SmallBtCareer", 98}}));
}

TEST_F(StartPageMenuTest, TheMoreButtonFeaturesTheLuckyShotOverTheWheelUntilDeclined) {
  // Both games have something free, so the status shows the preference between them: 2 features
  // the lucky shot, 1 the wheel, 0 neither.
  lucky_->freeShotAvailable = true;
  GameManager::FreeSpinAvailable = true;
  Status(true, true);
  EXPECT_EQ(menu_->currentMoreBtStatus, 2);
  EXPECT_EQ(menu_->tfMoreTitle->localizationId, "lucky_shot");

  // Opened from the button, then closed without playing: the lucky shot's panel declines it.
  menu_->Signal_OnExtraRelease();
  // Opening a featured game only makes declining possible; the declined flag itself stays false
  // until the assignment below, which plays the part of the panel.
  EXPECT_TRUE(UIStartPageMenu::canBeSetAsDeclined);
  EXPECT_FALSE(UIStartPageMenu::luckyShotDeclined);
  UIStartPageMenu::luckyShotDeclined = UIStartPageMenu::canBeSetAsDeclined;
  Status(true, true);
  EXPECT_EQ(menu_->currentMoreBtStatus, 1);

  // The wheel declined too: plain "more", naming the free shot.
  UIStartPageMenu::spinDeclined = true;
  Status(true, true);
  EXPECT_EQ(menu_->currentMoreBtStatus, 0);
  EXPECT_EQ(menu_->tfMoreTitle->localizationId, "menu_extra");
  // The free spin is still there as well, yet the subtitle has room for one message and the shot
  // comes first.
  EXPECT_EQ(menu_->tfMoreSubtitle->text(), "lucky_shot_free_ready");
}

TEST_F(StartPageMenuTest, TheWheelIsNotFeaturedInTheFirstSessionNorAfterItsFreeSpinWasGone) {
  GameManager::FreeSpinAvailable = true;
  game_->FirstSession = true;
  Status(true, false);
  // The first session only keeps the wheel from being featured; the subtitle still announces the
  // free spin.
  EXPECT_EQ(menu_->currentMoreBtStatus, 0);
  EXPECT_EQ(menu_->tfMoreSubtitle->text(), "spin_minigames_free_spin_available");

  game_->FirstSession = false;
  UIStartPageMenu::spinDeclined = false;
  GameManager::FreeSpinAvailable = false;
  Status(true, false);
  // The update itself sets the flag when it finds no free spin. The flag then sticks: a free spin
  // that arrives later leaves the status at 0 until something clears it.
  EXPECT_TRUE(UIStartPageMenu::spinDeclined);
  GameManager::FreeSpinAvailable = true;
  Status(true, false);
  EXPECT_EQ(menu_->currentMoreBtStatus, 0);
  // Spinning the free spin on the wheel panel lifts it.
  UIStartPageMenu::spinDeclined = false;
  Status(true, false);
  EXPECT_EQ(menu_->currentMoreBtStatus, 1);

  // Without the complex flow the button is plain, title only.
  lucky_->MainMoreComplexFlow = false;
  Status(true, false);
  EXPECT_EQ(menu_->currentMoreBtStatus, 0);
  EXPECT_FALSE(menu_->tfMoreSubtitle->gameObject()->activeSelf());
}

TEST_F(StartPageMenuTest, TheMinigamesBadgeWaitsForTheFourthGameAndCountsSpinsAndShots) {
  struct Case {
    int32_t games;
    int32_t spins;
    bool freeSpin;
    int32_t shots;
    bool freeShot;
    bool shown;
    const char* count;
  };
  // The count is owned spins plus owned shots plus one for each free one: 1 spin, 2 shots and a
  // free shot give "4". With the limit at 3, the third game still hides the badge and the fourth
  // shows it, unless the sum is 0.
  for (const Case& c : {Case{3, 2, true, 0, false, false, ""}, Case{4, 2, true, 0, false, true, "3"},
                        Case{4, 0, true, 0, false, true, "1"}, Case{4, 2, false, 0, false, true, "2"},
                        Case{4, 1, false, 2, true, true, "4"}, Case{4, 0, false, 0, false, false, ""}}) {
    // Packs the case into one number for the failure message: 4102 reads as four games, one spin
    // and two shots.
    SCOPED_TRACE(c.games * 1000 + c.spins * 100 + c.shots);
    player_->userData.gamesPlayed = c.games;
    player_->dailySpinOwned = c.spins;
    player_->premiumLuckyShotOwned = c.shots;
    GameManager::FreeSpinAvailable = c.freeSpin;
    lucky_->freeShotAvailable = c.freeShot;
    menu_->spinEnabled = menu_->luckyShotEnabled = true;
    menu_->isConnected = true;
    menu_->gamesBeforeCanShowNotice = 3;
    menu_->UpdateMinigamesBadge();
    EXPECT_EQ(menu_->SpecialBadgeGo->activeSelf(), c.shown);
    // The text is compared only while the badge is visible; a hidden badge may keep whatever it
    // had.
    if (c.shown) {
      EXPECT_EQ(menu_->TfSpecialBadge->text(), c.count);
    }
  }
}

TEST_F(StartPageMenuTest, BothStandAloneButtonsAgreeAndUseTheNewKeysInGroupA) {
  auto* tests = CreateWith<ReroraABTests>("ab");
  // The pointer argument only carries the type to build; it is null and never used. Like the menu,
  // the button is wired while inactive and switched on last.
  auto make = [this]<class T>(T*) {
    engine::GameObject* go = CreateObject("More");
    go->SetActive(false);
    auto* button = go->AddComponent<T>();
    engine::GameObject* title = CreateObject("Title", go);
    button->tfMoreTitle = title->AddComponent<LocalizedText>();
    engine::GameObject* subtitle = CreateObject("Subtitle", go);
    button->tfMoreSubtitle = subtitle->AddComponent<engine::ui::Text>();
    for (auto* picture : {&button->BothMinigamesGo, &button->LuckyShotGo, &button->SpinAndWinGo}) {
      *picture = CreateObject("Picture", go);
    }
    go->SetActive(true);
    return button;
  };
  UIMainPageMoreButton* more = make(static_cast<UIMainPageMoreButton*>(nullptr));
  UIMinigamesButton* games = make(static_cast<UIMinigamesButton*>(nullptr));
  struct Case {
    const char* group;
    bool freeSpin;
    const char* title;
    const char* subtitle;
  };
  for (const Case& c : {Case{"A", true, "new_minigames_spin_title", "new_spin_minigames_free_spin_available"},
                        Case{"default", true, "minigames_spin_title", "spin_minigames_free_spin_available"}}) {
    SCOPED_TRACE(c.group);
    tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_main_page", c.group}});
    // The flag is shared by the buttons, and a declined wheel would give status 0 instead of 1, so
    // each pass starts with it cleared.
    UIStartPageMenu::spinDeclined = false;
    GameManager::FreeSpinAvailable = c.freeSpin;
    // Both buttons are driven through the common base type, so the same calls must give the same
    // title, subtitle and picture.
    for (UIMainPageMoreButton* button : {more, static_cast<UIMainPageMoreButton*>(games)}) {
      button->spinEnabled = true;
      button->luckyShotEnabled = false;
      button->UpdateMoreBtStatus();
      EXPECT_EQ(button->currentMoreBtStatus, 1);
      EXPECT_EQ(button->tfMoreTitle->localizationId, c.title);
      EXPECT_EQ(button->tfMoreSubtitle->text(), c.subtitle);
      EXPECT_TRUE(button->SpinAndWinGo->activeSelf());
      EXPECT_FALSE(button->BothMinigamesGo->activeSelf());
    }
  }
  // In group "A" a wait is the bare time.
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_main_page", "A"}});
  // The wheel is still enabled from the loop but has no free spin now, so the subtitle turns to
  // the wait for the lucky shot, 65 seconds.
  GameManager::FreeSpinAvailable = false;
  lucky_->remainingTime = 65.0f;
  more->luckyShotEnabled = true;
  more->UpdateMoreBtStatus();
  EXPECT_EQ(more->tfMoreSubtitle->text(), lobby::MoreButtonRule::Wait(65.0f));
  // Texts show up as their bare keys in these tests, so finding the key here would mean that the
  // wait was wrapped in a sentence.
  EXPECT_EQ(more->tfMoreSubtitle->text().find("lucky_shot_free_in"), std::string::npos);
}

// The packaged button names its status-0 picture "MoreGo": loaded under the
// more button's name the field would stay empty and the picture never change.
TEST_F(StartPageMenuTest, TheMinigamesButtonTemplateSwitchesItsOwnStatusZeroPicture) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIMinigamesButton"), nullptr);
  ASSERT_NE(go, nullptr);
  auto* button = go->GetComponent<UIMinigamesButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->BothMinigamesGo);
  EXPECT_EQ(button->BothMinigamesGo->name(), "More");
  GameManager::FreeSpinAvailable = true;
  // A free spin is on hand in both passes, so only the switch moves the status: off shows the
  // "More" picture, on shows the wheel's.
  for (const bool spin : {false, true}) {
    SCOPED_TRACE(spin);
    UIStartPageMenu::spinDeclined = false;
    button->spinEnabled = spin;
    button->luckyShotEnabled = false;
    button->UpdateMoreBtStatus();
    EXPECT_EQ(button->currentMoreBtStatus, spin ? 1 : 0);
    EXPECT_EQ(button->BothMinigamesGo->activeSelf(), !spin);
    EXPECT_EQ(button->SpinAndWinGo->activeSelf(), spin);
    EXPECT_FALSE(button->LuckyShotGo->activeSelf());
  }
}

}  // namespace
