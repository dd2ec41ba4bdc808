/*
 * Walks one label through discounted, full-price, unavailable and available again, then through a
 * label without a strike-through object; the steps share that label, so each one starts from the
 * state the last one left.
 */
#include "economy/UIinApp.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace uiinapp_test {

class UIinAppTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    label = CreateWith<UIinApp>("price");
    label->tfPrice = CreateWith<engine::ui::Text>("tfPrice");
    label->notAvailable = CreateWith<engine::ui::Text>("notAvailable");
    engine::GameObject* strike = CreateObject("previous");
    // The text sits on the strike-through object itself, so hiding that object hides the old price
    // without clearing it.
    label->tfPreviousPrice = strike->AddComponent<engine::ui::Text>();
    label->previousPriceGO = strike;
  }
  UIinApp* label = nullptr;
};

TEST_F(UIinAppTest, ThePreviousPriceShowsOnlyWhenThereIsOne) {
  label->Setup("$1.99", "$3.99");
  EXPECT_EQ(label->tfPrice->text(), "$1.99");
  EXPECT_TRUE(label->previousPriceGO->activeSelf());
  EXPECT_EQ(label->tfPreviousPrice->text(), "$3.99");
  label->Setup("$0.99", "");
  EXPECT_FALSE(label->previousPriceGO->activeSelf());
  EXPECT_EQ(label->tfPreviousPrice->text(), "$3.99");  // left as it was
  label->SetNotAvailable();
  EXPECT_EQ(label->tfPrice->text(), "");
  // Checks only that some text is there, since the wording depends on whether a localization
  // manager exists.
  EXPECT_FALSE(label->notAvailable->text().empty());
  label->Setup("$0.99", "");
  EXPECT_EQ(label->notAvailable->text(), "");
  label->previousPriceGO = nullptr;  // a label without a strike-through
  label->Setup("$0.99", "$1.99");
  EXPECT_EQ(label->tfPrice->text(), "$0.99");
}

}  // namespace uiinapp_test
