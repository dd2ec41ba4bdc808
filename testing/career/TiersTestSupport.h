/*
 * Sets up a tiers scroller with the things it depends on and gives tests ways to fill it, let it
 * come to rest and read it. Preferences, controller, player and stadium look are made first, and
 * the scroller is instantiated from its template last. A test builds tiers, shows them for a game
 * mode, and then asks which cards are active or which entry is current. Those reads are meaningful
 * once the scroller has settled, which showing the tiers already waits for.
 */
#pragma once
// A tiers scroller from the packaged templates on a phone-sized canvas, with
// the controller, the player and a stadium look every tier is ready on, for
// the tier card's and the scroller's tests (header only; not part of the game).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersPage.h"
#include "career/tiers/UITiersScroller.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "ui/UIRoot.h"
#include "ui/widgets/ScrollerController.h"

namespace tiers_test {

using Kind = GameManager::GameplayTypes;

// The prize is twice the fee, so the default fee of 100 gives 200. Both id fields get the same
// value, and the stadium id has to match the one look the fixture registers.
inline std::shared_ptr<Rerora::TierData> Tier(int32_t id, Kind kind, int32_t fee = 100, bool comingSoon = false) {
  auto tier = std::make_shared<Rerora::TierData>();
  tier->id = id;
  tier->TierId = id;
  tier->gameplayType = kind;
  tier->gameplayRuleType = GameManager::GameplayRuleTypes::Turn;
  tier->entryFee = fee;
  tier->prize = 2 * fee;
  tier->stadiumId = 1;
  tier->isComingSoon = comingSoon;
  tier->displayName = "tier_" + std::to_string(id);
  return tier;
}

class TiersTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    TimeManager::Instance();
    // The positions are kept in the player's own preferences.
    StartShared();
    RYPlayerPref::PlayerPrefWrapper::InitializeUser("u1");
    // Waits for the user's preferences before anything that may read them is created. A fatal
    // failure in SetUp makes gtest skip the test body, so no test runs on half-loaded preferences.
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::AreCurrentUserDataReady(); }));
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    game = CreateWith<GameManager>("GameManager");
    player = CreateWith<PlayerData>("player");
    player->userData.softCurrency = 1000;
    prefs = CreateWith<UserPlayerPrefsHandler>("prefs");
    auto* stadiums = CreateWith<StadiumPersonalization>("stadiums");
    auto look = std::make_shared<StadiumPersonalization::StadiumConfiguration>();
    // The id that Tier puts into stadiumId; with another number the tiers would refer to a look
    // that is not registered.
    look->id = 1;
    stadiums->OnConfigDataParsed(std::vector<StadiumPersonalization::ConfigurationPtr>{look});
    // Static fields outlive a test, so values left by an earlier one are cleared before the
    // scroller is created.
    UITiersPage::GoneInPlaying = false;
    UITiersPage::ForceToTierId = -1;
    root = engine::Instantiate(engine::Template::Load("ui/tiers/TiersScroller"), canvas.go);
    // The pointer is used on the next line, so a template that fails to load must stop here; the
    // logged errors are shown with the failure.
    ASSERT_NE(root, nullptr) << Errors();
    scroller = root->GetComponent<UITiersScroller>();
    controller = scroller->scrollerController.get();
    Step();
  }

  // Joins the logged error messages, one per line, for use in failure messages. The cast lets this
  // const helper reach the fixture's log.
  std::string Errors() const {
    std::string out;
    for (const auto& e : const_cast<TiersTest*>(this)->log().At(engine::LogLevel::Error)) out += e.message + "\n";
    return out;
  }

  void Show(Kind mode, const std::vector<std::shared_ptr<Rerora::TierData>>& tiers) {
    // The mode is set before the scroller is filled, so it is already in place when the entries
    // are built.
    game->SetGameplayTypeForOffgame(mode);
    // Emptied first, so tiers from an earlier call in the same test do not stay in the table.
    table.clear();
    for (const auto& tier : tiers) table.Add(tier->id, tier);
    scroller->InitScroller(table, false);
    Settle();
  }

  // Steps one frame before looking, so that movement requested just now can begin, then continues
  // while the scroller is moving or still has to snap. The limit only ends the wait: reaching it
  // is not reported as a failure, so a test sees the scroller as it stands.
  void Settle(int32_t maxFrames = 600) {
    Step();
    for (int32_t i = 0; i < maxFrames && (controller->IsLerping() || controller->HaveToSnap()); ++i) Step();
  }

  // Entry ids the pool's active cards show, first to last (-1 for a parked card).
  std::vector<int32_t> PoolIds() const {
    std::vector<int32_t> ids;
    for (const auto& card : scroller->Pool()) {
      const UITierItem* item = card ? card->GetComponent<UITierItem>() : nullptr;
      const bool shown = card && card->activeSelf() && item != nullptr && item->GetTierData() != nullptr;
      // A parked card still takes its place in the list, so positions match the pool's. A pool
      // with tier 4, a parked card and tier 5 gives 4, -1, 5.
      ids.push_back(shown ? item->GetTierData()->id : -1);
    }
    return ids;
  }

  int32_t CurrentId() const {
    const int32_t idx = controller->GetActualItemIdx();
    // The index is checked against both ends before the cast to an unsigned type. With entries of
    // ids 11, 12 and 13, index 1 gives 12, while -1 or 3 gives -1.
    return idx >= 0 && idx < static_cast<int32_t>(scroller->scrollerEntries.size())
               ? scroller->scrollerEntries[static_cast<size_t>(idx)]->id
               : -1;
  }

  engine::ui::testsupport::TestCanvas canvas;
  GameManager* game = nullptr;
  PlayerData* player = nullptr;
  UserPlayerPrefsHandler* prefs = nullptr;
  engine::GameObject* root = nullptr;
  UITiersScroller* scroller = nullptr;
  ScrollerController* controller = nullptr;
  UITiersScroller::TierTable table;
};

}  // namespace tiers_test
