// The received-card page's refusals reach the player as their texts, not as
// their language keys.

#include "rewards/bags/UIReceiveCardPage.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "rewards/bags/EquipToken.h"
#include "testing/PackagedTexts.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIToastItem.h"

namespace {

// The page's own behaviour, without a bag page around it.
class CardsPage : public UIReceiveCardPage {
 public:
  void TapCards() override {}
  void OnEquipTokenShown(EquipToken*) override {}

  // The cards' bundle wait as the bag and piggy pages run it.
  void WaitForBundles(std::vector<std::string> items, std::vector<std::string> emotes) {
    requiredPackageNames = std::move(items);
    requiredEmotesPackageNames = std::move(emotes);
    waited = false;
    StartRoutine(Wait());
  }
  bool waited = false;

 private:
  engine::Routine Wait() {
    co_await WaitForCardBundles();
    waited = true;
  }
};

class UIReceiveCardPageToastTest : public SystemPanelsTest {
 protected:
  void TearDown() override {
    UIReceiveCardPage::hooks() = {};
    SystemPanelsTest::TearDown();
  }
  // The packaged English texts, as the client reads them.
  void LoadTexts() {
    ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
  }
};

TEST_F(UIReceiveCardPageToastTest, AnItemNoPlayerCanWearIsRefusedWithTheRefusalsText) {
  LoadTexts();
  UIReceiveCardPage::hooks().bestFitSlot = [](int32_t) { return -1; };
  auto* page = CreateWith<CardsPage>("cards");
  auto* card = CreateWith<EquipToken>("card");
  CustomizationItemData item;
  card->item = &item;
  page->OnEquipItem(card);
  card->item = nullptr;
  UIToastItem* toast = UIRoot::Instance()->toastItem->GetComponent<UIToastItem>();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->HasScheduledToast("unequippable_on_character_toast"));
  Step();
  ASSERT_NE(toast->textShower.get(), nullptr);
  EXPECT_EQ(toast->textShower->text(), "None of your players can wear this item");
}

// Two shown item cards of one slot: the worn mark and the equip hint follow a
// tap on either card, not only the state they were revealed with.
TEST_F(UIReceiveCardPageToastTest, EquipMarksFollowWhatTheSlotWearsAfterATap) {
  int32_t worn = 1;
  UIReceiveCardPage::hooks().bestFitSlot = [](int32_t) { return 0; };
  UIReceiveCardPage::hooks().isEquippable = [](int32_t, int32_t) { return true; };
  UIReceiveCardPage::hooks().isEquipped = [&worn](int32_t, int32_t id) { return id == worn; };
  UIReceiveCardPage::hooks().equip = [&worn](int32_t, int32_t id) {
    worn = id;
    return true;
  };
  auto* page = CreateWith<CardsPage>("cards");
  CustomizationItemData first, second;
  first.id = 1;
  second.id = 2;
  struct Card {
    EquipToken* token;
    engine::GameObject* wornMark;
    engine::GameObject* equipHint;
  };
  auto deal = [&](const char* name, CustomizationItemData& item, bool wornNow) {
    auto* token = CreateWith<EquipToken>(name);
    token->item = &item;
    token->EquippedIcon = CreateObject(std::string(name) + "_worn");
    token->EquipIconButton = CreateObject(std::string(name) + "_hint");
    // As the reveal leaves them.
    token->m_bEquipped = wornNow;
    token->EquippedIcon->SetActive(wornNow);
    token->EquipIconButton->SetActive(!wornNow);
    token->showed = true;
    token->m_bShown = true;
    return Card{token, token->EquippedIcon.get(), token->EquipIconButton.get()};
  };
  const Card a = deal("a", first, true);
  const Card b = deal("b", second, false);

  page->OnEquipItem(b.token);
  Step();
  EXPECT_EQ(worn, 2);
  EXPECT_FALSE(a.wornMark->activeSelf());
  EXPECT_TRUE(a.equipHint->activeSelf());
  EXPECT_TRUE(b.wornMark->activeSelf());
  EXPECT_FALSE(b.equipHint->activeSelf());

  page->OnEquipItem(a.token);
  Step();
  EXPECT_TRUE(a.wornMark->activeSelf());
  EXPECT_FALSE(a.equipHint->activeSelf());
  EXPECT_FALSE(b.wornMark->activeSelf());
  EXPECT_TRUE(b.equipHint->activeSelf());
  a.token->item = nullptr;
  b.token->item = nullptr;
}

// Cards wait for their emotes' packages as for their items', within one wait:
// a package that never comes holds them no longer than that.
TEST_F(UIReceiveCardPageToastTest, CardsWaitForTheirEmotesPackagesWithinTheSameBundleWait) {
  auto* page = CreateWith<CardsPage>("cards");
  page->WaitForBundles({}, {});
  StepFrames(2);
  EXPECT_TRUE(page->waited) << "nothing to wait for";

  // No emote package comes (no emote downloads here): the wait ends at its bound.
  page->WaitForBundles({}, {"emotes_victory_extra"});
  StepSeconds(UIReceiveCardPage::bundleWaitSeconds - 1.0);
  EXPECT_FALSE(page->waited) << "an emote card is not filled before its package";
  StepSeconds(1.5);
  EXPECT_TRUE(page->waited);
}

}  // namespace
