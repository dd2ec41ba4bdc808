/*
 * Pages through a list of type-erased data records by touch drags, buttons and animated moves.
 * Setup supplies the records and the starting index, and Update then drives the pager frame by
 * frame. Drags and animations change the same movementStatus, while the optional manipulationData
 * and animationData hold the state each of them needs. Owners can follow along through the events,
 * which pass the pager itself.
 */
#pragma once
// A circular row of pages shown with two page objects: the page in view and
// the neighbour that slides in while the player drags or a move animates.
// Movement is counted in page widths: 0 shows the main page, +1 the next,
// -1 the previous; dragging the finger to the left increases it.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/utils/AverageBuffer.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/widgets/UINavBar.h"
#include "ui/widgets/ViewPagerPage.h"

class ViewPager : public engine::MonoBehaviour {
 public:
  // Keeps the touch apart from the drag: a finger can be down without having moved far enough to
  // drag the pages.
  struct ManipulationData {
    bool touchOngoing = false;
    engine::Vector2 touchOrigin;
    bool manipulationOngoing = false;
    engine::Vector2 previousTouchPosition;
  };
  struct AnimationData {
    float startMovement = 0.0f;
    float endMovement = 0.0f;
    float startTime = 0.0f;
    float animationDuration = 0.0f;
  };

  engine::Event<ViewPager*> OnDragStarted;
  // Raised for a vertical move, which never becomes a drag.
  engine::Event<ViewPager*> OnDragRejected;
  engine::Event<ViewPager*> OnDragEnded;
  // Raised when movement comes to rest, not between two queued moves: two quick taps on a button
  // raise it once.
  engine::Event<ViewPager*> OnAnimationEnded;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> Container;
  engine::Ref<ViewPagerPage> PageTemplate;
  engine::Ref<engine::ui::Button> rightButton;
  engine::Ref<engine::ui::Button> leftButton;
  float animationSwipeDuration = 0.6f;
  float animationFlingDuration = 0.2f;
  // In page widths a second, compared without sign; on an 800-pixel page 2.8 means 2240 pixels a
  // second.
  float flingSpeed = 2.8f;
  float startingManipulationThreashold = 5.0f;
  engine::Ref<UINavBar> navBar;

  // An initialPage past the end is clamped, so 7 of five pages opens page 4.
  void Setup(std::vector<std::any> pagesData, int32_t initialPage, bool createPagesAtStartupIfPossible,
             int32_t averageSpeedBufferLenth);
  void AnimateToNext();
  void AnimateToPrevious();
  void Destroy();
  // Wraps around: with three pages, the one after 2 is 0.
  int32_t GetNext() const;
  int32_t GetPrevious() const;
  // With two pages the other page is both next and previous, so IsNext and IsPrevious both hold
  // for it.
  bool IsNext(int32_t item) const { return item == GetNext(); }
  bool IsPrevious(int32_t item) const { return item == GetPrevious(); }

  int32_t MainPageIdx() const { return mainPageIdx; }
  float MovementStatus() const { return movementStatus; }
  float PreviousSpeed() const { return previousSpeed; }
  bool CanMove() const { return canMove; }
  bool Animating() const { return animationData.has_value(); }
  ViewPagerPage* MainPage() const { return mainPage.get(); }
  ViewPagerPage* SecondaryPage() const { return secondaryPage.get(); }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  int32_t PageCount() const { return static_cast<int32_t>(pagesData.size()); }
  void CreatePages();
  void ShowPage(ViewPagerPage* page, int32_t index);
  void HandleInput();
  void ChooseCompletingAnimation();
  void StartAnimation(float to, float duration);
  void HandleAnimations();
  void LayoutPages();
  void SwapPages();

  std::vector<std::any> pagesData;
  bool canMove = true;
  int32_t mainPageIdx = 0;
  // Separate from mainPageIdx because the dots switch at half a page, before the move has landed.
  int32_t navBarIdx = 0;
  float movementStatus = 0.0f;
  float previousMovementStatus = 0.0f;
  engine::Ref<engine::Camera> myRefCamera;
  engine::Ref<ViewPagerPage> mainPage;
  engine::Ref<ViewPagerPage> secondaryPage;
  engine::Ref<engine::ui::RectTransform> mainPageTrs;
  engine::Ref<engine::ui::RectTransform> secondaryPageTrs;
  bool pagesStillToCreate = false;
  std::optional<ManipulationData> manipulationData;
  AverageBuffer speedBuffer;
  float previousSpeed = 0.0f;
  std::optional<AnimationData> animationData;
  // Has room for one waiting move, which runs after the current one lands.
  std::optional<AnimationData> pendingAnimationData;
};
