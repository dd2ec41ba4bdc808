#pragma once
// The inbox tab of the friends page: received gifts, then the friends'
// requests that can be fulfilled, with accept-all and the coins waiting.
// After an accept the rows relabel and leave, the total counts down to what
// is left, and an emptied inbox now and then proposes sending gifts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "social/friends/GiftsManager.h"
#include "social/friends/UIGiftData.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class GiftsListAdapter;
class UIFloatingImageController;
class UIGiftRequestItem;
class UIPlayWithFriendsPage;

class UIPlayWithFriendsInboxSection : public engine::MonoBehaviour {
 public:
  static constexpr float kFetchWaitSeconds = 5.0f;
  // A counted row that never reports its exit cannot hold the page blocked.
  static constexpr float kExitWaitSeconds = 3.0f;
  static constexpr float kHideSeconds = 0.3f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> listRoot, listContent;
  engine::Ref<GiftsListAdapter> giftsList;
  engine::Ref<engine::GameObject> btAcceptAllGo, btRequestGo, btInviteGo;
  engine::Ref<engine::GameObject> emptyGo;
  engine::Ref<engine::ui::Text> tfEmptyTitle, tfEmptyDescription, tfAcceptAll, tfInvite;
  engine::Ref<engine::GameObject> loadingGo;
  engine::Ref<engine::GameObject> totalGo;
  engine::Ref<engine::ui::Text> tfTotal;
  engine::Ref<engine::ui::RectTransform> totalRect, acceptAllBox, requestBox;
  engine::Ref<UIFloatingImageController> coinsAnim;

  // ---- state ----
  std::vector<UIGiftData> scrollerEntries;
  bool acceptedAGift = false;
  int32_t waitingTotExitAnimCompleted = 0;
  int32_t prevGiftCount = 0;
  bool inviteButtonAvailable = true;
  float totalCoinsStartPosX = -112.0f;
  float btAcceptAllStartPosX = 70.0f;
  float coinsAnimDuration = 1.0f;
  float coinsAnimStartTime = -1.0f;
  // The value the total label shows now.
  int64_t shownTotal = 0;
  // The row whose accept started the last coin effect; none after an accept-all.
  engine::Ref<UIGiftRequestItem> coinsRow;

  // ---- from the page ----
  void OnGiftFlowBegin(GiftsManager::Flow flow, const std::vector<std::string>& userIds);
  void OnGiftFlowEnd(GiftsManager::Flow flow, const std::vector<std::string>& userIds);
  std::vector<std::string> GetUserIdsOfEveryScrollerEntry() const;
  void LockScroller();
  void UnlockScroller();
  void RefillScroller();

  // ---- from the rows ----
  void OnGiftRequestItemAnimEnded(UIGiftRequestItem* row);

  // ---- buttons ----
  void Signal_OnAcceptAllRelease();
  void Signal_OnRequestRelease();
  void Signal_OnInviteRelease();

  // ---- open for tests ----
  // Received gifts (free ones first), then fulfillable requests and suggestions.
  static std::vector<UIGiftData> BuildEntries(const GiftsManager& gifts);
  void EvaluateTotalCoins();
  // The count-down's step for a distance, and one frame's next value.
  static int64_t CountDownStep(int64_t from, int64_t to);
  static int64_t CountDownNext(int64_t shown, int64_t to, int64_t step, int32_t (*range)(int32_t lo, int32_t hi));
  // The proposal to send gifts after the inbox was emptied: whether this
  // emptying counts, the counter to store and whether to propose now.
  struct CounterStep {
    bool counts = false;
    int32_t counter = 0;
    bool propose = false;
  };
  static CounterStep GiftPopupCounterStep(int32_t waitSeconds, int32_t limit, int64_t now, int64_t lastUpdate, int32_t stored);
  void ApplyGiftPopupCounter();
  bool AreThereSomeAvailableFriendsToGift() const;
  bool TotalShown() const;
  bool SequenceRunning() const { return sequence_.valid(); }
  bool IsCoinsAnimActive() const { return coinsAnimStartTime > 0.0f; }
  // Coins fly from the row's accept button, or from the accept-all button.
  void StartGiftAcceptedAnim(UIGiftRequestItem* row);
  void StartAcceptAllCoinsAnim();
  // The floating coins from a point to the currency bar's coins.
  void StartCoinsAnim(engine::Vector3 position);
  int32_t CoinEntries() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillRoutine(engine::Ref<UIPlayWithFriendsInboxSection> self);
  static engine::Routine AcceptedSequence(engine::Ref<UIPlayWithFriendsInboxSection> self, GiftsManager::Flow flow,
                                          std::vector<std::string> userIds);
  static engine::Routine CountDown(engine::Ref<UIPlayWithFriendsInboxSection> self, int64_t from, int64_t to);
  static engine::Routine TotalCoinsHide(engine::Ref<UIPlayWithFriendsInboxSection> self);
  UIPlayWithFriendsPage* Page() const;
  std::vector<UIGiftRequestItem*> RowsOf(const std::vector<std::string>& userIds) const;
  void StartFill(bool refill);
  void StopRoutineOf(engine::RoutineHandle& handle);
  void PlaceBoxes(float acceptAllX, float totalX);
  void ResumeCurrencyBar() const;
  void SpawnCoinsFrom(const engine::GameObject* origin) const;

  engine::RoutineHandle fill_{}, refill_{}, sequence_{}, countDown_{}, hide_{};
  bool enabledOnce_ = false;
  // The floating coins' vertical noise as the template sets it; each flight scales it.
  float noiseMinY_ = 0.0f, noiseMaxY_ = 0.0f;
};
