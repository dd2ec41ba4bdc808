#pragma once
// The club league board's recycling list: the clubs in place order with the
// promotion and relegation dividers of the league between them, filled a few
// rows per frame, and the sticky cards at its top and bottom that keep the
// player's club in view while its row is scrolled away (pinned at the bottom
// when the club ranks below the last listed row).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

class UIClubsLeagueItem;

class ClubsLeagueItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIClubsLeagueItem> item;
  void CollectViews() override;
};

class ClubsLeagueListAdapter : public SnappingRecyclingListView {
 public:
  using Row = std::shared_ptr<RYClubs::ClubLeagueItem>;
  using DataStore = engine::ui::RecyclingDataStore<Row>;
  // Every board row has one height, whatever the row template says.
  static constexpr float kItemSize = 136.0f;
  enum class ScrollingDirection : int32_t { Down = 0, Up = 1, None = 2 };

  engine::Ref<engine::ui::RectTransform> clubLeaderboardTopCard, clubLeaderboardBottomCard;
  engine::Ref<UIClubsLeagueItem> clubLeaderboardItemTop, clubLeaderboardItemBottom;
  float snapMargin = 10.0f;

  std::shared_ptr<DataStore> Data;
  std::optional<RYClubs::ClubLeagueItem> userData;
  std::vector<RYClubs::ClubLeagueItem> entries;
  bool forcedBottom = false;
  bool showUser = false;
  uint32_t usersClubRank = 0;
  float lastScrollPosition = 1.0f;
  ScrollingDirection scrollingDirection = ScrollingDirection::None;

  // The rows of a league's board with its dividers: a promotion divider
  // before the row at the promotion threshold, else a relegation divider
  // before the first relegated row (both only where active). Empty when the
  // club league sheet is not parsed.
  static std::vector<RYClubs::ClubLeagueItem> WithDividers(const std::vector<RYClubs::ClubLeagueItem>& rows,
                                                           uint32_t league);

  void Initialize(const std::optional<RYClubs::ClubLeagueItem>& ownRow, const std::vector<RYClubs::ClubLeagueItem>& rows);
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }
  bool Initialised() const { return Data != nullptr; }
  bool TopCardShown() const;
  bool BottomCardShown() const;
  void ShowCards(bool top, bool bottom);
  void HideTopAndBottomCards() { ShowCards(false, false); }
  // The item index of the first visible row; 0 without one.
  int32_t GetActualItemIdx() const;
  // Moves the viewport's top edge to `newPosition` below the list's top and lays the rows out again.
  void ChangeViewportPosition(float newPosition);
  void SetUserCards();
  void CheckTopAndBottomCards();

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  int32_t IGetItemsCount() override { return Count(); }
  float GetItemSize(int32_t) const override { return kItemSize; }
  // Starts the list view once: its rows are made for the viewport.
  void InitialiseScroller();
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RetrieveDataAndUpdate();
  void OnDataRetrieved(std::vector<RYClubs::ClubLeagueItem> newItems);
  void ForceUserBottom();
  void HandleCommonCase();
  const RYClubs::ClubLeagueItem* RowOfVisible(int32_t visibleIndex) const;
  // Fills the store with the rows of a board with its dividers, a slice per frame.
  engine::Routine SmoothData(std::vector<RYClubs::ClubLeagueItem> items);

  bool started_ = false;
  engine::EventToken scrollToken_ = 0;
  engine::RoutineHandle fill_;
};
