#pragma once
// The country competition's ranking: one row per country, with a pinned
// copy of the player's country row while that row is scrolled away. Points
// the player won are counted up a second after the panel opens and the row
// moves to its new rank; meanwhile scrolling waits. A tip balloon invites a
// tap on the own country, which opens its top contributors.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/SScrollerItemFocus.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine
class InfoBalloonImage;
class MaxContainingItems;
class WclCountryRankItem;

class WclCountryRankPanel : public engine::MonoBehaviour {
 public:
  using State = UI::SmartScroller::SScrollerItemFocus::State;
  static constexpr float kMoveDuration = 0.08f;
  static constexpr float kLoadingMinSeconds = 1.4f;
  static constexpr float kLoadingFadeSeconds = 0.2f;

  // ---- scene data ----
  engine::Ref<UI::SmartScroller::SScrollerController> controller;
  engine::Ref<UI::SmartScroller::SScrollerItemFocus> footer;
  engine::Ref<engine::ui::RectTransform> scrollerMask, scrollerContainer;
  engine::Ref<engine::GameObject> moreImage;
  engine::Ref<WclCountryRankItem> itemTemplate;
  engine::Ref<engine::ui::CanvasGroup> loading;
  bool focusOnPlayer = false;

  // ---- state ----
  engine::Ref<InfoBalloonImage> balloon;
  bool hasCountries = false;
  float enableScrollAfterTime = -1;
  float lastScrollTime = 0;
  bool wasItemTaped = false;
  bool animatingItems = false;
  bool hasAnimateItems = false;
  bool inited = false;

  void Init();
  void SetupFooter();
  void SetupInfoBubble();
  void OnItemClick(UI::SmartScroller::SScrollItem* item, int32_t index);
  void OnLeaderboardUpdate();
  void OnUserScoredPoints(int32_t extraPoints);
  void OnControllerScrolling();
  void OnMovingItem(int32_t index, int32_t toIndex, float duration, float delay, bool finished);
  void OnFooterStateChanged(State state, State prevState);
  void OnFooterAnimateToIndex(int32_t index, float duration, float delay, float pivot, bool finished);
  // The page layout's report: the second component is how many rows fit. The
  // page's template puts the layout (MaxContainingItems) above the panel.
  void OnMaxItemsChanged(engine::Vector2 maxItems);
  bool ScrollingEnabled() const;
  bool LoadingShown() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine ShowLoadingLeaderboards(engine::Ref<WclCountryRankPanel> self);
  int32_t PlayerRank() const;
  void SetScrolling(bool on);
  void HideBalloon();
  void FocusFooter(bool setIndex);
  void Unsubscribe();

  struct Tokens {
    engine::EventToken leaderboard = 0, points = 0, scrolling = 0, moving = 0, footerState = 0, footerMove = 0,
                       layout = 0;
  } tokens_;
  engine::Ref<MaxContainingItems> layoutFollowed_;
  bool leaderboardFollowed_ = false, pointsFollowed_ = false;
  engine::Ref<UI::SmartScroller::SScrollerController> listFollowed_;
  engine::Ref<UI::SmartScroller::SScrollerItemFocus> footerFollowed_;
};
