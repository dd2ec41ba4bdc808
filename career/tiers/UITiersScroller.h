#pragma once
// The strip of tier cards on the tiers page (and the challenge page): lists
// the tiers of the chosen mode in table order, shows them on a small pool of
// cards (one on screen and a spare on each side by default) that it recycles
// from one end to the other as the strip moves, enables only the centred
// card, shrinks the others by their distance from the centre and remembers
// the last position per mode ("lfkt", "lsrt").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/TierData.h"
#include "core/OrderedMap.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui
class ScrollerController;
class UITierItem;

class UITiersScroller : public engine::MonoBehaviour, public Quillon::RYAssetBundles::IBundleRequestor {
 public:
  using TierTable = OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>>;

  // ---- scene data ----
  // The card template's name under data/templates/.
  std::string tierItemTemplate;
  engine::Ref<engine::GameObject> scrollerContent;
  engine::Ref<ScrollerController> scrollerController;
  engine::Ref<engine::ui::Button> btScrollLeft;
  engine::Ref<engine::ui::Button> btScrollRight;
  bool IsForChallenge = false;
  float itemsScaleOut = 0.8f;
  int32_t howManyItemsOnScreen = 1;
  int32_t scrollerPlus = 1;

  // ---- run-time state ----
  int32_t scrollTotItems = 1;
  std::vector<std::shared_ptr<Rerora::TierData>> scrollerEntries;
  int32_t howManyItemsOnScroller = 3;
  int32_t prevActualItemIdx = -1;
  bool disactivateItemsOutOfScroll = false;
  bool initialized = false;
  bool scrollerInitialized = false;

  void InitScroller(const TierTable& tiers, bool isFromSp);
  void Signal_OnActualItemChanged(int32_t idx);
  void Signal_OnLeftRelease();
  void Signal_OnRightRelease();
  void SaveLastScrollerIdx();
  void UpdateScrollButtonsState(int32_t idx);
  void UpdateTierItemsBtnsEnabled(int32_t idx);
  void ClearScroller();

  // The pool's cards, first to last; each shows entry prevActualItemIdx - scrollerPlus + its position.
  const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return pool_; }
  // Every card of the pool that exists.
  std::vector<UITierItem*> GetAllTiers() const;
  // The card showing the current entry, or null.
  UITierItem* CurrentCard() const;
  // The card turned to its information side, or none.
  UITierItem* CardShowingInfo() const;
  // Turns that card back; false when none shows its information.
  bool CloseCardShowingInfo() const;

  // The cards poll their tier's readiness; nothing to do on an answer.
  void OnRequestedBundleLoaded(const std::string&,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>&) override {}
  void OnRequestedBundleLoadingFailed(const std::string&) override {}

  void LateUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Puts the card on the entry, or parks it out of the strip when there is no such entry.
  void ShowEntry(engine::GameObject* card, int32_t entry);
  void UpdateCardsScale();
  engine::GameObject* MakeCard(int32_t number);

  // Asks for the listed tiers' picture and stadium bundles to be held in memory.
  void RequestTierBundles();

  std::vector<engine::Ref<engine::GameObject>> pool_;
  std::vector<std::string> requestedBundles_;
  int32_t madeCards_ = 0;
};
