#pragma once
// The bar of the four timed bag slot views on the main page. The main page
// makes it from its template on its first show and tells it when it shows
// and hides; once a frame it refreshes the countdown of the unlocking slot.

#include <vector>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class TimedBag;
class UITimedBagItem;

class UITimedBagsBar : public engine::MonoBehaviour {
 public:
  // What the slot views ask of the page above them; each does nothing (or
  // answers "no") until the composition root binds it.
  struct Hooks {
    FK_HOOKS_OF("UITimedBagsBar::Hooks", Quillon::Core::Area::kPrizes);
    // The main page is leaving, or a panel over it is up.
    FK_HOOK(mainPageExiting, bool());
    // The main page's loading overlay while an unlock is asked of the server.
    FK_HOOK(showMainPageLoading, void());

    // ---- the reward page, while it is the active page ----
    // Whether its loading overlay shows; none when another page is active.
    FK_HOOK(rewardPageLoading, std::optional<bool>());
    // Its loading overlay while an unlock is asked of the server.
    FK_HOOK(showRewardPageLoading, void());
  };
  static Hooks& hooks();

  // Set while the bag page is being opened for a slot's bag; the bag page clears it when it is left.
  static inline bool goingToOpenTimedBag = false;

  // One per slot index, in slot order.
  std::vector<engine::Ref<UITimedBagItem>> timedBagItems;
  engine::Ref<engine::Behaviour> mainPage;
  engine::Ref<UITimedBagItem> openingSlot;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;

  void OnShow();
  void OnHide();
  void SetupTimedBagItems(bool updatingForLanguage);
  void OnBoostEnds(int32_t kind);
  // Prepares the bag page for the slot's bag; false when an opening is already under way.
  bool GoToOpenBagPage(const TimedBag& bag);
  void UnlockItem(int32_t /*slot*/) {}
  void UnlockItemServerResponse() { SetupTimedBagItems(false); }

  // The view of the slot, or null.
  UITimedBagItem* ItemOf(int32_t slot) const;
  // Some slot shows a bag the player can tap.
  bool ShowsBagToTap() const;

 private:
  engine::EventToken boostEndsToken_ = 0;
  bool subscribed_ = false;
};
