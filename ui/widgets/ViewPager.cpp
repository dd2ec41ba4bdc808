/*
 * Pages through a list of data items with only two page objects, the main one and a secondary that
 * stands in for whichever neighbour is coming in. movementStatus is the offset in pages, positive
 * towards the next one. Each Update lets a drag and then an animation change it, after which
 * LayoutPages places the pages and, at a whole page, swaps them and moves mainPageIdx. Setup must
 * supply data first, and page creation waits until the container has a width.
 */
#include "ui/widgets/ViewPager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_TYPE(ViewPagerPage, engine::Component);
ENGINE_REGISTER_TYPE(ViewPager, engine::Component);

namespace {

engine::Camera* CameraOf(engine::ui::Canvas* canvas) { return canvas != nullptr ? canvas->worldCamera() : nullptr; }

}  // namespace

int32_t ViewPager::GetNext() const {
  const int32_t n = PageCount();
  // Wraps round: with 3 pages, 2 is followed by (2 + 1) % 3 = 0.
  return n > 0 ? (mainPageIdx + 1) % n : 0;
}

int32_t ViewPager::GetPrevious() const {
  const int32_t n = PageCount();
  // Adding n keeps the remainder from going negative: from page 0 of 3 it is (0 + 3 - 1) % 3 = 2.
  return n > 0 ? (mainPageIdx + n - 1) % n : 0;
}

void ViewPager::ShowPage(ViewPagerPage* page, int32_t index) {
  if (page == nullptr || index < 0 || index >= PageCount()) return;
  page->OnShowPage(index, pagesData[static_cast<size_t>(index)]);
}

// Callers check the container first; it is used here without a test.
void ViewPager::CreatePages() {
  const engine::Rect rect = Container->rect();
  if (ViewPagerPage* page = mainPage.get()) page->OnCreate(rect);
  if (ViewPagerPage* page = secondaryPage.get()) page->OnCreate(rect);
  pagesStillToCreate = false;
}

void ViewPager::Setup(std::vector<std::any> data, int32_t initialPage, bool createPagesAtStartupIfPossible,
                      int32_t averageSpeedBufferLenth) {
  // An empty list changes nothing, so earlier data stays in place.
  if (data.empty()) return;
  pagesData = std::move(data);
  speedBuffer = AverageBuffer{};
  speedBuffer.Init(averageSpeedBufferLenth, true);
  // An initial page of 9 in a list of 4 becomes 3, and a negative one becomes 0.
  const int32_t start = std::clamp(initialPage, 0, PageCount() - 1);
  engine::ui::RectTransform* container = Container.get();
  ViewPagerPage* source = PageTemplate.get();
  if (container == nullptr || source == nullptr) {
    engine::Debug::LogError("ViewPager " + name() + ": no container or page template");
    // Empty data makes Update return at once, so a pager without its parts stays idle.
    pagesData.clear();
    return;
  }
  for (engine::Ref<ViewPagerPage>* slot : {&mainPage, &secondaryPage}) {
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), container->gameObject());
    if (copy == nullptr) continue;
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalScale(Vector3::one());
    // Copies stay hidden until they have been given their content.
    copy->SetActive(false);
    *slot = copy->GetComponent<ViewPagerPage>();
  }
  mainPageTrs = mainPage ? engine::ui::RectTransform::Of(mainPage->gameObject()) : nullptr;
  secondaryPageTrs = secondaryPage ? engine::ui::RectTransform::Of(secondaryPage->gameObject()) : nullptr;
  // A width of 0 would hand the pages an empty rectangle, so creation is left to Update.
  if (container->rect().width > 0.0f && createPagesAtStartupIfPossible) {
    CreatePages();
    myRefCamera = CameraOf(GameUtils::GetCanvas(transform()));
  } else {
    pagesStillToCreate = true;
  }
  mainPageIdx = navBarIdx = start;
  movementStatus = previousMovementStatus = 0.0f;
  // A single page has no neighbour: dragging, the arrow buttons and both AnimateTo calls are off.
  canMove = PageCount() > 1;
  if (engine::ui::Button* right = rightButton.get()) {
    right->onClick.AddListener([this] { AnimateToNext(); });
    right->gameObject()->SetActive(canMove);
  }
  if (engine::ui::Button* left = leftButton.get()) {
    left->onClick.AddListener([this] { AnimateToPrevious(); });
    left->gameObject()->SetActive(canMove);
  }
  // OnCreate has to come before OnShowPage, so a postponed page is filled by Update instead.
  if (!pagesStillToCreate) {
    ShowPage(mainPage.get(), mainPageIdx);
    if (mainPage) mainPage->gameObject()->SetActive(true);
  }
  if (UINavBar* bar = navBar.get()) {
    bar->CreateDots(PageCount());
    bar->UpdateDots(navBarIdx);
  }
}

void ViewPager::Destroy() {
  for (engine::Ref<ViewPagerPage>* slot : {&mainPage, &secondaryPage}) {
    ViewPagerPage* page = slot->get();
    if (page == nullptr) continue;
    page->OnDestroy();
    GameUtils::DestroyChildrenRecursive(page->transform(), false);
    engine::Object::Destroy(page->gameObject());
  }
}

void ViewPager::Update() {
  if (pagesData.empty()) return;
  engine::ui::RectTransform* container = Container.get();
  if (container == nullptr) return;
  if (pagesStillToCreate && container->rect().width > 0.0f) {
    CreatePages();
    myRefCamera = CameraOf(GameUtils::GetRootCanvas(transform()));
    ShowPage(mainPage.get(), mainPageIdx);
    if (mainPage) mainPage->gameObject()->SetActive(true);
  }
  // Input comes first and layout last, so a drag or a finished move is drawn in the same frame.
  HandleInput();
  HandleAnimations();
  LayoutPages();
}

// A press passes through two stages: first undecided, until it moves far enough, then a drag that
// steers the pages until release.
void ViewPager::HandleInput() {
  if (!canMove) return;
  const Vector3 mouse = engine::Input::mousePosition();
  const Vector2 pointer{mouse.x, mouse.y};
  if (!manipulationData) {
    // Only the press has to fall inside the container; the pointer may leave it afterwards.
    if (engine::Input::GetMouseButtonDown(0) && Container->ContainsScreenPoint(pointer)) {
      manipulationData = ManipulationData{true, pointer, false, pointer};
    }
  }
  if (!manipulationData) return;
  ManipulationData& touch = *manipulationData;
  if (touch.manipulationOngoing) {
    if (engine::Input::GetMouseButton(0)) {
      // Negated so that dragging left leads to the next page: on a screen 1000 wide, moving from
      // 600 to 500 adds 0.1.
      const float delta = -(pointer.x - touch.previousTouchPosition.x) / static_cast<float>(engine::Screen::width());
      touch.previousTouchPosition = pointer;
      movementStatus += delta;
      // A frame of no length (the game clock paused) says nothing about speed.
      const float frame = TimeManager::deltaTime();
      // Speed is in screen widths per second: 0.1 in a frame of 0.05 seconds gives 2.
      if (frame > 0.0f) speedBuffer.Add(delta / frame, 1.0f);
    } else {
      // The reference touch points into this object and must not be read after the reset. Clearing
      // it before OnDragEnded also lets a listener call AnimateToNext, which is refused during a
      // drag.
      manipulationData.reset();
      ChooseCompletingAnimation();
      OnDragEnded.Invoke(this);
    }
    return;
  }
  if (engine::Input::GetMouseButtonUp(0) || !engine::Input::GetMouseButton(0)) {
    manipulationData.reset();  // a tap does nothing
    return;
  }
  const float threshold = startingManipulationThreashold;
  // Sideways movement needs twice the threshold and is tested first. With a threshold of 10, more
  // than 20 across starts a drag, while more than 10 up or down with less across rejects the
  // press.
  if (pointer.x < touch.touchOrigin.x - 2.0f * threshold || pointer.x > touch.touchOrigin.x + 2.0f * threshold) {
    touch.manipulationOngoing = true;
    // Measuring starts from here, so the distance spent on the threshold does not make the page
    // jump.
    touch.previousTouchPosition = pointer;
    animationData.reset();  // the pages stay where they are
    pendingAnimationData.reset();
    speedBuffer.Reset();
    OnDragStarted.Invoke(this);
  } else if (pointer.y < touch.touchOrigin.y - threshold || pointer.y > touch.touchOrigin.y + threshold) {
    manipulationData.reset();
    OnDragRejected.Invoke(this);
  }
}

void ViewPager::StartAnimation(float to, float duration) {
  // Starts from the current offset, so a page released halfway moves on from where it is.
  animationData = AnimationData{movementStatus, to, TimeManager::time(), duration};
}

void ViewPager::ChooseCompletingAnimation() {
  if (!canMove) return;
  float v = speedBuffer.GetAverage(-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  if (std::isnan(v)) v = 0.0f;  // released before any sample
  previousSpeed = v;
  const float m = movementStatus;
  // A fast release turns the page even from a small offset: 0.2 still goes on to 1. A slow one has
  // to pass half a page, so 0.4 returns to 0 and 0.6 goes on to 1.
  if (std::fabs(v) > flingSpeed) {
    // The move follows the displacement, not the speed.
    StartAnimation(m > 0.0f ? 1.0f : -1.0f, animationFlingDuration);
  } else if (m >= -0.5f && m <= 0.5f) {
    StartAnimation(0.0f, animationSwipeDuration);
  } else {
    StartAnimation(m > 0.5f ? 1.0f : -1.0f, animationSwipeDuration);
  }
}

void ViewPager::AnimateToNext() {
  if (!canMove || (manipulationData && manipulationData->manipulationOngoing)) return;
  if (animationData) {
    // One request can wait, and a later one in either direction replaces it. Start offset and time
    // are placeholders, filled in by StartAnimation when its turn comes.
    pendingAnimationData = AnimationData{0.0f, 1.0f, 0.0f, animationSwipeDuration};
  } else {
    StartAnimation(1.0f, animationSwipeDuration);
  }
}

void ViewPager::AnimateToPrevious() {
  if (!canMove || (manipulationData && manipulationData->manipulationOngoing)) return;
  if (animationData) {
    pendingAnimationData = AnimationData{0.0f, -1.0f, 0.0f, animationSwipeDuration};
  } else {
    StartAnimation(-1.0f, animationSwipeDuration);
  }
}

void ViewPager::HandleAnimations() {
  if (!animationData) return;
  const AnimationData& a = *animationData;
  // A move of no length lands at once.
  const float k = a.animationDuration > 0.0f ? (TimeManager::time() - a.startTime) / a.animationDuration : 2.0f;
  movementStatus = a.startMovement + (a.endMovement - a.startMovement) * k;
  // Landing exactly on the end counts as the end: the layout turns the page
  // now, and a further frame of the same move would turn a second one.
  if (k < 1.0f) return;
  // Takes the finished page off movementStatus, so a queued move starts near 0 instead of at 1.
  LayoutPages();
  if (pendingAnimationData) {
    // Copied because the reset destroys the stored one.
    const AnimationData queued = *pendingAnimationData;
    pendingAnimationData.reset();
    StartAnimation(queued.endMovement, queued.animationDuration);
  } else {
    animationData.reset();
    movementStatus = 0.0f;
    // Raised only when no move is queued, and after the state is cleared, so a listener can start
    // a new move directly.
    OnAnimationEnded.Invoke(this);
  }
}

void ViewPager::SwapPages() {
  std::swap(mainPage, secondaryPage);
  // The rectangles must change places with their pages, or each pair would no longer match.
  std::swap(mainPageTrs, secondaryPageTrs);
}

void ViewPager::LayoutPages() {
  // Equal values mean nothing moved since the last layout.
  if (movementStatus == previousMovementStatus) return;
  const float w = Container->rect().width;
  float m = movementStatus;
  engine::GameObject* main = mainPage ? mainPage->gameObject() : nullptr;
  engine::GameObject* secondary = secondaryPage ? secondaryPage->gameObject() : nullptr;
  if (m != 0.0f) {
    if (main != nullptr && !main->activeSelf()) main->SetActive(true);
    if (secondary != nullptr && !secondary->activeSelf()) secondary->SetActive(true);
    const float s = m > 0.0f ? 1.0f : -1.0f;
    if (main != nullptr) main->transform()->SetLocalPosition(Vector3{-w * m, 0.0f, 0.0f});
    // The secondary sits one container width away on the side it enters from. At width 400 and
    // offset 0.25 the main page is at -100 and the secondary at 300; at -0.25 they are at 100 and
    // -300.
    if (secondary != nullptr) secondary->transform()->SetLocalPosition(Vector3{w * (s - m), 0.0f, 0.0f});
  } else {
    if (main != nullptr) {
      main->transform()->SetLocalPosition(Vector3::zero());
      main->SetActive(true);
    }
    if (secondary != nullptr) secondary->SetActive(false);
    if (UINavBar* bar = navBar.get()) {
      navBarIdx = mainPageIdx;
      bar->UpdateDots(navBarIdx);
    }
  }
  // The dot changes past the halfway point, before the page itself turns. Comparing the two
  // indices keeps it from stepping again on each following frame.
  if (m > 0.5f && navBarIdx == mainPageIdx) {
    navBarIdx = GetNext();
  } else if (m < -0.5f && navBarIdx == mainPageIdx) {
    navBarIdx = GetPrevious();
  }
  if (UINavBar* bar = navBar.get()) bar->UpdateDots(navBarIdx);
  while (m >= 1.0f) {
    mainPageIdx = GetNext();
    SwapPages();
    m -= 1.0f;
    // Both offsets shift together so that the comparison below still works: going from 0.9 to 1.05
    // becomes -0.1 to 0.05, which reads as a new start to the right.
    previousMovementStatus -= 1.0f;
  }
  while (m <= -1.0f) {
    mainPageIdx = GetPrevious();
    SwapPages();
    m += 1.0f;
    previousMovementStatus += 1.0f;
  }
  // Fills the secondary only when the offset leaves 0 or changes side, not on every frame of a
  // move.
  if (m > 0.0f && previousMovementStatus <= 0.0f) {
    ShowPage(secondaryPage.get(), GetNext());
  } else if (m < 0.0f && previousMovementStatus >= 0.0f) {
    ShowPage(secondaryPage.get(), GetPrevious());
  }
  movementStatus = m;
  // Storing the reduced offset in both lets the next call return early if nothing moves.
  previousMovementStatus = m;
}

// The two pages are not listed, as Setup creates them from PageTemplate.
void ViewPager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Container", Container);
  v.Field("PageTemplate", PageTemplate);
  v.Field("rightButton", rightButton);
  v.Field("leftButton", leftButton);
  v.Field("animationSwipeDuration", animationSwipeDuration);
  v.Field("animationFlingDuration", animationFlingDuration);
  v.Field("flingSpeed", flingSpeed);
  v.Field("startingManipulationThreashold", startingManipulationThreashold);
  v.Field("navBar", navBar);
}
