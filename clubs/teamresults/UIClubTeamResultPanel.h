#pragma once
// A club's team results: its members by total coins, highest first, one
// line each; a tap on a line opens that player's profile. Whoever shows the
// panel sets the club first.

#include <cstdint>
#include <memory>
#include <vector>

#include "clubs/ClubInfo.h"
#include "clubs/pages/MemberElementData.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/shell/UIDynamicPanel.h"

class UIClubTeamResultsListAdapter : public engine::ui::RecyclingListView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<MemberElementData>;

  std::shared_ptr<DataStore> Data;
  engine::Event<int32_t> OnElementClicked;

  void Initialize(std::vector<MemberElementData> newItems);
  void SetData(std::vector<MemberElementData> newItems);
  void OnScrollerElementClicked(int32_t assetId);
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }

  int32_t GetItemsCount() const override { return Count(); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;

 private:
  void StartList();
  bool started_ = false;
};

class UIClubTeamResultPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<UIClubTeamResultsListAdapter> scrollerAdapter;
  RYClubs::ClubInfo clubInfo;

  // The members by total coins, highest first; equal totals keep the list's order.
  static std::vector<MemberElementData> Records(const RYClubs::ClubInfo& club);

  void Show() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine SetupScroller(engine::Ref<UIClubTeamResultPanel> self, std::vector<MemberElementData> datasList);
};
