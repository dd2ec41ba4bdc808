// The lobby's promotion button through the app's own start-up: the sample
// campaign's lobby-button offer becomes ready, is elected in the first
// session and shows as a side badge on the main page; the next sessions rest,
// as the stored history across restarts says.

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "lobby/ReroraLobbyButtonGfxManager.h"
#include "lobby/ReroraLobbyButtonSideBadgesHandler.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraLobbyButtonItem.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace lobby_button_journey {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Quillon::PromoSystem::PromoEventDispatcher;

constexpr int64_t kLobbyButtonNow = 1767225600;  // 2026-01-01 00:00
constexpr const char* kElected = "[journey] lobby button: partner_app elected";

class LobbyButtonJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::PackPromoCampaignSample(ContentRoot());
    ReturningGuest("guest-lobby-button", "token-lobby-button", 4);
    PromoEventDispatcher::SetClockSource([] { return kLobbyButtonNow; });
  }

  // One session: the client runs until the partner offer has been ready and the election has run.
  bool RunSession(bool restart) {
    if (!(restart ? RestartClient() : StartClient())) return false;
    PromoEventDispatcher::SetClockSource([] { return kLobbyButtonNow; });
    return RunUntil([] {
      const ReroraLobbyButton* button = ReroraLobbyButton::Get();
      return SessionOpen() && button != nullptr && button->DidChooseInCurrentSession() &&
             UIManager::ActivePageName() == "MainPage";
    });
  }

  static ReroraLobbyButtonItem* ShownButton() {
    engine::GameObject* column = engine::GameObject::Find("LobbyButtonBadges");
    if (column == nullptr || !column->activeInHierarchy()) return nullptr;
    auto* item = column->GetComponentInChildren<ReroraLobbyButtonItem>();
    return item != nullptr && item->gameObject()->activeInHierarchy() ? item : nullptr;
  }
};

TEST_F(LobbyButtonJourneyTest, ElectedInTheFirstSessionShownAsABadgeThenRestingInTheNextTwo) {
  ASSERT_TRUE(RunSession(false));
  ReroraLobbyButton* button = ReroraLobbyButton::Get();
  EXPECT_EQ(button->CurrentPromoId(), "partner_app");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, kElected));
  // The side badge: the lobby's display loaded the campaign's button and the column shows a copy.
  ASSERT_TRUE(RunUntil([] { return ShownButton() != nullptr; }, 600));
  ReroraLobbyButtonItem* shown = ShownButton();
  EXPECT_EQ(shown->LobbyButtonId, "partner_app");
  ASSERT_NE(ReroraLobbyButtonGfxManager::Get(), nullptr);
  EXPECT_TRUE(ReroraLobbyButtonGfxManager::Get()->IsLobbyButtonGfxActive("partner_app"));
  // The shop badge counts no lobby-button offer.
  const UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance();
  ASSERT_NE(badge, nullptr);
  for (const std::string& id : badge->ActivePromos()) EXPECT_NE(id, "partner_app");
  // The same campaign's starter offer comes up over the lobby first; the player closes it.
  RunSeconds(1.0);
  PageDriver driver(harness());
  if (UIRoot::IsPromoPopupPanelVisible()) {
    ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/CloseButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return !UIRoot::IsPromoPopupPanelVisible(); }, 60));
  }
  // A press runs the offer's link.
  ASSERT_TRUE(driver.Tap(shown->gameObject())) << driver.lastError();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "Promo Action OpenURL"));
  EXPECT_EQ(Prefs::GetString("ppk_lb_lcp", ""), "partner_app");

  // Session 2: it has had its session; none shows, and the button is gone.
  ASSERT_TRUE(RunSession(true));
  button = ReroraLobbyButton::Get();
  EXPECT_EQ(button->CurrentPromoId(), "");
  EXPECT_EQ(log().Count(engine::LogLevel::Log, kElected), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] lobby button: no promotion this session"));
  EXPECT_EQ(Prefs::GetString("ppk_lb_lcp", "?"), "");
  RunSeconds(1.0);
  EXPECT_EQ(ShownButton(), nullptr);

  // Session 3: still resting (one of three sessions without it so far).
  ASSERT_TRUE(RunSession(true));
  EXPECT_EQ(ReroraLobbyButton::Get()->CurrentPromoId(), "");
  EXPECT_EQ(Prefs::GetInt("ppk_nswp", -1), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, kElected), 1u);
}

// The offer's view waits under the graphics manager for the columns to copy;
// once the offer goes, its view goes too instead of staying for the process.
TEST_F(LobbyButtonJourneyTest, ADeactivatedButtonsViewIsDestroyed) {
  ASSERT_TRUE(RunSession(false));
  ASSERT_TRUE(RunUntil([] { return ShownButton() != nullptr; }, 600));
  ReroraLobbyButtonGfxManager* gfx = ReroraLobbyButtonGfxManager::Get();
  ASSERT_NE(gfx, nullptr);
  engine::Transform* held = gfx->transform()->Find("LobbyButtonTemplates");
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->childCount(), 1);
  ReroraLobbyButton::Get()->DeactivateCurrentPromo();
  RunSeconds(1.0);
  EXPECT_FALSE(gfx->IsLobbyButtonGfxActive("partner_app"));
  EXPECT_EQ(held->childCount(), 0);
  EXPECT_EQ(ShownButton(), nullptr);
}

}  // namespace lobby_button_journey
