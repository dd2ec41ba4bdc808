// The received-card page's refusals reach the player as their texts, not as
// their language keys.

#include "rewards/bags/UIReceiveCardPage.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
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

}  // namespace
