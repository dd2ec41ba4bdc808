#pragma once
// How the prize of the club's current league bracket is shared among the
// club's members by their place in the club (equal shares in one row), with
// the player's own row marked, or a notice that the club's place wins nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace RYClubs {
class ClubInfo;
}
class PrizeInfoLine;

struct ClubPrizeInfoElementData {
  bool isMyRank = false;
  int32_t prize = 0;
  int32_t rankStart = 0;
  int32_t rankEnd = 0;
  bool operator==(const ClubPrizeInfoElementData&) const = default;
};

class ClubPrizeInfoElementViewHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<PrizeInfoLine> memberLine;
  void CollectViews() override;
};

class UIClubPrizeInfoListAdapter : public engine::ui::RecyclingListView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<ClubPrizeInfoElementData>;
  std::shared_ptr<DataStore> Data;
  engine::Event<int32_t> OnElementClicked;

  void Initialize(const std::vector<ClubPrizeInfoElementData>& newItems, int32_t playerRank);
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;

 private:
  void StartList();
  bool started_ = false;
};

class UIClubPrizeInfoPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<UIClubPrizeInfoListAdapter> scrollerAdapter;
  engine::Ref<engine::GameObject> hasPrizeGo, noPrizeGo;
  std::shared_ptr<RYClubs::ClubInfo> userClubInfo;
  std::vector<ClubPrizeInfoElementData> newItems;
  int32_t playerRankPosition = 0;

  // Shows the popup for the player's club; null when the interface cannot.
  static UIClubPrizeInfoPopup* Open(std::shared_ptr<RYClubs::ClubInfo> club);
  // The member's place in the club by total coins (highest first, ties in
  // list order), or -1.
  static int32_t GetRankById(const std::string& id, const RYClubs::ClubInfo& club);
  // Rows of equal consecutive shares; `myPlace` -1 marks none.
  static std::vector<ClubPrizeInfoElementData> ShareRows(const std::vector<float>& shares, int32_t myPlace,
                                                         const std::function<int32_t(int32_t rankEnd)>& prizeOf);

  void Setup(std::shared_ptr<RYClubs::ClubInfo> club);
  void PopulatePrizeInfoRanks();

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine DelayInitialize();
};
