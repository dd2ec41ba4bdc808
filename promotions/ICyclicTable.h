#pragma once
// What the shop's promotion scroller asks of a carousel of offers.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

class ICyclicTable {
 public:
  virtual ~ICyclicTable() = default;
  // Whether the player is dragging the view now; none counts as not dragging.
  virtual void SetIsUserDragging(std::function<bool()> isUserDragging) = 0;
  virtual engine::GameObject* GetActiveOffersContainer() = 0;
  // Run whenever the set of views changes.
  virtual void SetRefreshObjectsToShowAction(std::function<void()> action) = 0;
  virtual int32_t GetCurrentOfferIndex() const = 0;
  virtual std::vector<engine::GameObject*> GetOrderedObjectsToShow() const = 0;
  virtual void ShowNextOffer() = 0;
  virtual void ShowPreviousOffer() = 0;
  virtual void SetCurrentOfferIndex(int32_t newOfferIndex, bool fromUserAction) = 0;
};
