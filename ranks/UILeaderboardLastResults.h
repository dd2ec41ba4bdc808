#pragma once
// Last week's final top list of one leaderboard, read from what the device
// saved at sign-in: entries ranked 100 or more left out but the player's,
// the league's promotion and relegation bars for group "A" of "new_leagues",
// and a window of rows on the scroller, filled a few per frame, that go round
// as it scrolls; the player's row stays pinned to the edge it left by. Opened
// by the flow it always calls back when it has gone, so the flow never waits on it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ScrollerController;
class UILeaderboardItem;

class UILeaderboardLastResults : public UIDynamic::UIDynamicPanel {
 public:
  static constexpr int32_t kRowsPerFrame = 5;
  static constexpr uint32_t kShownRanks = 100;

  // The league's zones as last week's board drew them.
  struct Zones {
    bool markers = false;  // group "A" on the league board
    bool promotionActive = false, relegationActive = false;
    int32_t promotion = 0, demotion = 0, total = 0;
    uint32_t league = 0;
  };
  // The rows of the saved entries, in order, with the zone bars before the
  // entry at index `promotion` or `total - demotion` (indices count every saved entry).
  static std::vector<protocol::leaderboard_entry> BuildRows(const std::vector<PlayerData::LeaderboardEntry>& saved,
                                                            const std::string& playerId, const Zones& zones);

  engine::Ref<engine::ui::Text> tfTitle, tfNoResults;
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::ui::RectTransform> scrollerContent;
  engine::Ref<engine::GameObject> noResultsGo, worldGo, leagueGo, countryGo, friendsGo;
  std::vector<engine::Ref<engine::GameObject>> leagues, leagueTopImages;
  engine::Ref<engine::ui::Image> countryFlag;
  engine::Ref<engine::GameObject> leaderboardTopIconHolder, leagueTopHolder, continueButtonHolder, fadeTop;
  engine::Ref<engine::ui::Text> leagueTopText;
  // Holds the children "scroller", "scrollBar" and "scroller/scrollerContent".
  engine::Ref<engine::GameObject> ScrollSection;
  // The pinned rows' holders at the list's bottom and top edges.
  engine::Ref<engine::ui::RectTransform> playerLeaderboardItemParent, playerLeaderboardItemTopParent;
  std::string rowTemplate = "ui/leaderboards/LeaderboardItem";
  // A row's height as the template asks; the fill fits it to whole rows on screen.
  float itemSize = 136.0f;

  float howManyItemsOnScreen = 6;
  int32_t scrollerPlus = 4;
  int32_t howManyItemsOnScroller = -1;
  int32_t prevActualItemIdx = -1;
  std::vector<protocol::leaderboard_entry> scrollerEntries;
  // The window's row objects, in the order they stand.
  std::vector<engine::Ref<engine::GameObject>> rows;
  bool fillingScroller = false;
  int32_t playerLeaderboardItemOnScrollerIdx = -1;
  // The player's row pinned to the bottom and the top edge, made on the first fill.
  engine::Ref<UILeaderboardItem> playerLeaderboardItem, playerLeaderboardItemTop;
  engine::Ref<ScrollerController> scrollerController;
  engine::Ref<engine::GameObject> scrollBar;
  bool disactivateItemsOutOfScroll = true;
  bool isInitialized = false;

  int32_t leaderboardCategory = 0;
  bool openedFromButton = true;
  std::function<void()> onPopupShown;
  int32_t prevWeekLeague = 0;
  bool noResults = false;

  void Setup(int32_t category, std::function<void()> shown, bool fromButton);
  void Signal_OnCloseRelease();
  void OnBackButtonAction();
  void Signal_OnActualItemChanged(int32_t idx);
  void OnPlayerAvatarReceived();
  void OnExitAnimationEnded() override;
  void Update() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillScroller(engine::Ref<UILeaderboardLastResults> self);
  void ShowHeaders(bool hasResults, const std::string& aux);
  void BindRow(engine::GameObject* row, int32_t entryIdx);
  void FindScroller();
  void StopFill();
  // Shows the pinned holders by where the player's own row stands now.
  void UpdatePinnedRows();
  engine::RoutineHandle filling_;
};
