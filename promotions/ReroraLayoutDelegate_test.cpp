// Only a start-page popup waits for a free lobby; every other display may show.

#include "promotions/ReroraLayoutDelegate.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "testing/EngineFixture.h"

namespace layout_delegate_test {

using Display = ReroraLayoutDelegate::DisplayTypes;

// Adds nothing to the engine fixture: no lobby, newsfeed or player is set up for these tests.
class LayoutDelegateTest : public EngineFixture {};

TEST_F(LayoutDelegateTest, AStartPagePopupWaitsForTheLobbyWhileOtherDisplaysShow) {
  ReroraLayoutDelegate layout;
  engine::GameObject* holder = CreateObject("display");
  // The delegate reads only the display type, so the component can sit on an inactive object
  // without an offer.
  holder->SetActive(false);
  auto* display = holder->AddComponent<Quillon::PromoSystem::SingleDisplayComponent>();
  for (Display type : {Display::StartPageLobbyButton, Display::ShopOffersSection, Display::OutOfCoinsPopUp}) {
    display->displayType = static_cast<int32_t>(type);
    EXPECT_TRUE(layout.CanShowPromotionDisplayForComponent(display)) << static_cast<int32_t>(type);
  }
  // No lobby page is shown here: the popup waits.
  display->displayType = static_cast<int32_t>(Display::StartPagePopup);
  // One refusal is enough: the active page is not "MainPage", so LobbyIsFreeForPopup returns false
  // whatever the other checks say.
  EXPECT_FALSE(layout.CanShowPromotionDisplayForComponent(display));
  // Null is refused before the display type is read.
  EXPECT_FALSE(layout.CanShowPromotionDisplayForComponent(nullptr));
}

// The names come from the enum's registration, so this fails if an enumerator tested here is
// renamed or left out of it.
TEST_F(LayoutDelegateTest, DisplayTypesAreNamedForCampaignsAndTheJourney) {
  EXPECT_EQ(ReroraLayoutDelegate::DisplayTypeName(0), "StartPagePopup");
  EXPECT_EQ(ReroraLayoutDelegate::DisplayTypeName(50), "ShopPagePopup");
  EXPECT_EQ(ReroraLayoutDelegate::DisplayTypeName(100), "NoVisuals");
}

}  // namespace layout_delegate_test
