// The main page's mini-games panel through the client's own start-up: the
// adverts' free-cash button on it is set up pressable while online, and going
// into the bags tells the promotions once, however often the root wired.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ui/UIFreeCashButton.h"
#include "app/CompositionRoot.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "rewards/panels/UIMinigamesPanel.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace minigames_panel_journey {

using freekick::testing::ClientFixture;
using Quillon::PromoSystem::PromoEventDispatcher;

class MiniGamesPanelJourneyTest : public ClientFixture {
 protected:
  // Nothing in the lobby opens the panel yet: it is made from its template over the main page.
  UIMinigamesPanel* ShowPanel() {
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/rewards/MinigamesPanel"));
    if (go == nullptr) return nullptr;
    go->SetActive(true);
    UIMinigamesPanel* panel = go->GetComponent<UIMinigamesPanel>();
    if (panel == nullptr) return nullptr;
    if (auto* freeCash = dynamic_cast<UIFreeCashButton*>(panel->btFreeCashButton.get()); freeCash && freeCash->button)
      freeCash->button->SetInteractable(false);
    panel->OnShow();
    return panel;
  }
  static size_t Queued(const std::string& name) {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return static_cast<size_t>(std::count(queued.begin(), queued.end(), name));
  }
};

TEST_F(MiniGamesPanelJourneyTest, TheFreeCashButtonIsSetUpOnlineAndTheBagsTellThePromotionsOnce) {
  ReturningGuest("u-minigames", "minigames-token", 4);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && Quillon::PromoSystem::PromoManager::Instance() != nullptr; }));
  RunSeconds(1.0);
  // The listing of what waits wires the root once more.
  freekick::app::CompositionRoot::Bind();

  UIMinigamesPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  auto* freeCash = dynamic_cast<UIFreeCashButton*>(panel->btFreeCashButton.get());
  ASSERT_NE(freeCash, nullptr);
  ASSERT_TRUE(freeCash->button);
  EXPECT_TRUE(freeCash->button->interactable()) << "online, the button takes presses";

  RunSeconds(1.0);
  ASSERT_TRUE(UIRoot::InputsEnabled());
  const size_t bags = Queued("ENTER_MINIGAME_BAGS"), any = Queued("ENTER_MINIGAME");
  panel->Signal_OnBagsRelease();
  EXPECT_EQ(Queued("ENTER_MINIGAME_BAGS"), bags + 1);
  EXPECT_EQ(Queued("ENTER_MINIGAME"), any + 1);
}

}  // namespace minigames_panel_journey
