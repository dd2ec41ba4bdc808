/*
 * Builds a vertical page of sections from templates and spreads the work over frames. Configure
 * clears the old page and stores the new one; Update then takes generationState from CreatingStart
 * (make the sections, fill the opening view) through Creating (set the scroll position) and
 * Initializing (one build phase a frame) to Idle. In the last two states it also moves glides,
 * shows or hides sections as they cross the view's edges and continues those still showing.
 * Sections are known by their index in createdScrollableAreas, which nameToScrollableAreas maps
 * names to, so both must change together.
 */
#include "ui/widgets/UIRuvivaScroller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameUtils.h"
#include "core/TimeSource.h"
#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "ui/shell/UIManager.h"

using engine::ui::RectTransform;
using Position = UIRuvivaScroller::SARelativePosition;

ENGINE_REGISTER_TYPE(UIRuvivaScroller, engine::Component);

namespace {

// Corners are listed from the bottom left by way of the top left, so 1 lies on the upper edge and
// 0 on the lower.
float WorldTop(const RectTransform* rect) { return rect->worldCorners()[1].y; }
float WorldBottom(const RectTransform* rect) { return rect->worldCorners()[0].y; }

std::string TemplateObjectName(const std::shared_ptr<engine::Template>& t) {
  if (!t) return {};
  const auto& data = t->data();
  // The name in the template's own data comes first; the template's name is the fallback.
  if (data.is_object() && data.contains("name") && data["name"].is_string()) return data["name"].get<std::string>();
  return t->name();
}

}  // namespace

std::string UIRuvivaScroller::ScrollableAreaConfiguration::ToString() const {
  return name + ": " + TemplateObjectName(template_);
}

// ---------------------------------------------------------------- set-up

void UIRuvivaScroller::Initialize() {
  // Several public methods call this because they may run before Start; the flag lets the body run
  // once. A second run would clear the section lists.
  if (initialized) return;
  initialized = true;
  myTransform = RectTransform::Of(gameObject());
  myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (RectTransform* content = Content()) viewportRectTransform = content->parentRect();
  if (ControllableScrollRect* scroller = myScroller.get(); scroller != nullptr && subscribedScroller.get() != scroller) {
    // Remembers which scroller holds the subscription, so that OnDestroy unsubscribes from that
    // one even if myScroller has changed. The callback captures this object and must not outlive
    // it.
    subscribedScroller = scroller;
    userDragToken = scroller->OnUserDrag.Subscribe([this](ControllableScrollRect* sender) { OnUserDrag(sender); });
  }
  createdScrollableAreas.clear();
  nameToScrollableAreas.clear();
}

void UIRuvivaScroller::Start() { Initialize(); }

void UIRuvivaScroller::OnDestroy() {
  if (ControllableScrollRect* scroller = subscribedScroller.get()) scroller->OnUserDrag.Unsubscribe(userDragToken);
  subscribedScroller = nullptr;
}

float UIRuvivaScroller::OwnHeight() const { return Height(myTransform.get()); }

void UIRuvivaScroller::DestroyTree(engine::GameObject* go) {
  if (go == nullptr) return;
  GameUtils::DestroyChildrenRecursive(go->transform(), true);
  engine::Object::Destroy(go);
}

void UIRuvivaScroller::Configure(std::vector<ScrollableAreaConfiguration> scrollableAreaConfigurations,
                                 const std::string& startAtName, const std::string& extraData,
                                 ScrollAnchorPoint point, float margin) {
  Initialize();
  // Has to come before the new values are stored, as it ends the old sections and drops glides
  // still pending. An AnimateTo meant for the new page must therefore be called after Configure.
  DeleteAll();
  if (RectTransform* content = Content()) {
    engine::Vector2 a = content->anchoredPosition();
    a.y = 0.0f;
    content->SetAnchoredPosition(a);
  }
  scrollableAreasTemplates = std::move(scrollableAreaConfigurations);
  startAt = startAtName;
  startAtExtraData = extraData;
  startAtPoint = point;
  startAtMargin = margin;
  // No section is made here; that begins in a later Update, once this element has a height.
  StartCreatingState();
}

void UIRuvivaScroller::StartCreatingState() {
  // 1 means a full width off to the side; SlideInStep brings it down to 0.
  horizontalOffsetPerc = 1.0f;
  heightsCounter = 0.0f;
  upperMargin = 0.0f;
  lowerMargin = 0.0f;
  if (RectTransform* upper = upperPlaceholder.get()) upper->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, 0.0f);
  generationState = GenerationState::CreatingStart;
  // Scrolling stays locked until StartInitializingState, as the scroll position is still to be
  // set.
  if (ControllableScrollRect* scroller = myScroller.get()) scroller->vertical = false;
}

void UIRuvivaScroller::StartInitializingState() {
  // Set before the pending glide is replayed below; in an earlier state AnimateTo would just store
  // the request again.
  generationState = GenerationState::Initializing;
  if (ControllableScrollRect* scroller = myScroller.get()) scroller->vertical = true;
  if (RectTransform* content = Content()) {
    // The starting values against which HandleScrollableAreasVisibility detects a change.
    scrollerContentAnchorPosition = content->anchoredPosition().y;
    scrollerContentHeight = content->rect().height;
  }
  if (pendingAnimation) {
    // Copied because the optional that owns the string is reset before the name is used.
    const std::string name = *pendingAnimation;
    pendingAnimation.reset();
    AnimateTo(name, pendingAnimationTime);
  }
}

// ---------------------------------------------------------------- frames

void UIRuvivaScroller::Update() {
  Initialize();
  switch (generationState) {
    case GenerationState::CreatingStart:
      CreatingStartStep();
      break;
    case GenerationState::Creating:
      CreatingStep();
      break;
    default:
      SlideInStep();
      break;
  }
  // Tests the state again, not in the switch, so the frame that leaves Creating also does its
  // first build step. Sliding in starts one frame later.
  if (generationState == GenerationState::Initializing) BuildingStep();
  if (generationState == GenerationState::Initializing || generationState == GenerationState::Idle) {
    // The glide moves first, so that the visibility test below sees this frame's position.
    if (currentAnimation) AdvanceGlide();
    HandleScrollableAreasVisibility(false);
    HandleScrollableAreaShowing();
  }
  // Comes last because the visibility step changes the two margins.
  SetPlaceholderHeights();
}

void UIRuvivaScroller::SetPlaceholderHeights() {
  // Only a real change dirties the layout: a still page costs nothing.
  auto set = [](RectTransform* placeholder, float height) {
    if (placeholder != nullptr && placeholder->rect().height != height) {
      placeholder->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
    }
  };
  set(upperPlaceholder.get(), upperMargin);
  set(lowerPlaceholder.get(), lowerMargin);
}

void UIRuvivaScroller::CreatingStartStep() {
  if (OwnHeight() == 0.0f) return;  // laid out later; try again next frame
  RectTransform* content = Content();
  if (content == nullptr) {
    engine::Debug::LogError("UIRuvivaScroller " + name() + ": no content to put sections in");
    // Moves on all the same, so the error is logged once and not in each frame.
    generationState = GenerationState::Creating;
    return;
  }
  for (size_t i = 0; i < scrollableAreasTemplates.size(); ++i) {
    const ScrollableAreaConfiguration& conf = scrollableAreasTemplates[i];
    engine::GameObject* made = conf.template_ ? engine::Instantiate(conf.template_, content->gameObject()) : nullptr;
    UIScrollableArea* area = made != nullptr ? made->GetComponent<UIScrollableArea>() : nullptr;
    if (area == nullptr) {
      engine::Debug::LogError("UIRuvivaScroller " + name() + ": section '" + conf.ToString() +
                              "' has no template with a scrollable area; skipped");
      DestroyTree(made);
      // A skipped section gets no entry, so indices in createdScrollableAreas can be lower than
      // those in the configuration. If section 1 is skipped, section 2 is stored at index 1 but
      // its object name still ends in "_2".
      continue;
    }
    if (!area->ShouldExist()) {
      DestroyTree(made);
      continue;
    }
    // Puts the new section just before the lower placeholder: with upper, A, lower and the new one
    // as children, it takes index 2 and pushes lower to 3. Without a placeholder it stays last.
    const int32_t beforeLower = lowerPlaceholder ? lowerPlaceholder->GetSiblingIndex() : content->childCount() - 1;
    made->transform()->SetSiblingIndex(beforeLower);
    made->SetName(TemplateObjectName(conf.template_) + "_" + std::to_string(i));

    ScrollableAreaState sas;
    sas.name = conf.name;
    sas.createdScrollableArea = area;
    sas.rectTransform = RectTransform::Of(made);
    // The gap is an object of its own beside the section. It stays active when the section is
    // hidden, so the margins do not count it.
    if (conf.spacing > 0.0f) {
      engine::GameObject* spacing = engine::GameObject::Create("Spacing");
      auto* rect = spacing->AddComponent<RectTransform>();
      rect->SetSizeDelta(engine::Vector2{0.0f, conf.spacing});
      spacing->AddComponent<engine::ui::LayoutElement>();
      rect->SetParent(content, true);
      rect->SetSiblingIndex(lowerPlaceholder ? lowerPlaceholder->GetSiblingIndex() : content->childCount() - 1);
      // Parenting with the world pose kept can leave an odd local scale and rotation, so both are
      // reset.
      rect->SetLocalScale(engine::Vector3::one());
      rect->SetLocalRotation(engine::Quaternion::identity());
      sas.spacingTransform = rect;
    }
    if (made->GetComponent<engine::ui::LayoutElement>() == nullptr) made->AddComponent<engine::ui::LayoutElement>();
    createdScrollableAreas.push_back(sas);
    // If two sections share a name, both are built but a lookup finds the later one.
    nameToScrollableAreas[conf.name] = static_cast<int32_t>(createdScrollableAreas.size() - 1);
    // Called after the section has been entered in both lists, so that it can already be found
    // through this scroller. The extra data goes to the start section alone.
    area->OnCreate(conf.data, this, conf.name == startAt ? startAtExtraData : std::string());
  }

  // The opening view: built and shown completely in this frame.
  const float viewHeight = myScroller ? Height(RectTransform::Of(myScroller->gameObject())) : OwnHeight();
  // One budget for the whole opening view, shared by its sections, and at least 1.
  int32_t phasesLeft = std::max(1, maxOpeningPhasesPerFrame);
  bool filling = false;
  for (size_t i = 0; i < createdScrollableAreas.size(); ++i) {
    ScrollableAreaState& sas = createdScrollableAreas[i];
    // With a start section anchored at the centre or bottom, the section before it can be in view
    // too. For A, B, C starting at C, filling begins at B; at C the height count starts again, so
    // a full view is filled from there on.
    const bool nextIsStart = i + 1 < createdScrollableAreas.size() && createdScrollableAreas[i + 1].name == startAt;
    const bool begins = (startAt.empty() && i == 0) || (!startAt.empty() && sas.name == startAt) ||
                        (startAtPoint != ScrollAnchorPoint::Top && !startAt.empty() && nextIsStart);
    if (begins) {
      filling = true;
      heightsCounter = 0.0f;
    }
    if (!filling) continue;
    // The budget is used up: the sections after this one are left to the paced steps.
    if (!FillAtOnce(sas, phasesLeft)) break;
    heightsCounter += Height(sas.rectTransform.get());
    // In a view 1000 high, sections of 400 bring the count to 400, 800 and 1200, so three are
    // filled.
    filling = heightsCounter <= viewHeight;
  }
  generationState = GenerationState::Creating;
}

bool UIRuvivaScroller::FillAtOnce(ScrollableAreaState& sas, int32_t& phasesLeft) {
  // Runs the build phases and then the show phases without waiting for further frames, and returns
  // false if the budget runs out first. The budget is passed by reference: out of 10, a section
  // with 3 build and 4 show phases leaves 3 for the next.
  UIScrollableArea* area = sas.createdScrollableArea.get();
  sas.position = Position::visible;
  // A section whose area is gone has nothing to fill and counts as finished.
  if (area == nullptr) return true;
  while (!sas.instantiationDone) {
    if (phasesLeft-- <= 0) break;
    sas.instantiationDone = area->OnInstantiate(sas.instantiationIterationStep++);
  }
  bool shown = false;
  while (sas.instantiationDone && !shown) {
    if (phasesLeft-- <= 0) break;
    shown = area->OnShow(sas.showingIterationStep++);
  }
  // If cut short, the flag stays set and HandleScrollableAreaShowing goes on from the stored step
  // numbers.
  sas.isShowing = !shown;
  if (shown) return true;
  // The rest of this section goes through the paced showing steps.
  engine::Debug::LogError("UIRuvivaScroller " + name() + ": section '" + sas.name + "' did not finish within " +
                          std::to_string(maxOpeningPhasesPerFrame) + " phases of the opening frame");
  return false;
}

void UIRuvivaScroller::CreatingStep() {
  // Runs in a frame after the sections were made, because their positions are read here and the
  // layout has to place them first. An empty or unknown start name leaves the page at the top.
  float start = 0.0f;
  if (auto it = nameToScrollableAreas.find(startAt); !startAt.empty() && it != nameToScrollableAreas.end()) {
    start = GetScrollPositionForArea(createdScrollableAreas[static_cast<size_t>(it->second)], startAtPoint, startAtMargin);
  }
  if (RectTransform* content = Content()) {
    engine::Vector2 a = content->anchoredPosition();
    a.y = start;
    content->SetAnchoredPosition(a);
  }
  StartInitializingState();
}

void UIRuvivaScroller::BuildingStep() {
  // Does one phase of the first unfinished section: two sections of two phases each take four
  // frames. StartShowing and HandleScrollableAreaShowing use the same step counter, so a phase
  // they have already run is not repeated.
  auto unbuilt = std::find_if(createdScrollableAreas.begin(), createdScrollableAreas.end(),
                              [](const ScrollableAreaState& s) { return !s.instantiationDone; });
  if (unbuilt != createdScrollableAreas.end()) {
    UIScrollableArea* area = unbuilt->createdScrollableArea.get();
    // A section whose area is gone counts as built; otherwise it would keep the page from reaching
    // Idle.
    unbuilt->instantiationDone = area == nullptr || area->OnInstantiate(unbuilt->instantiationIterationStep++);
  }
  const bool allBuilt = std::all_of(createdScrollableAreas.begin(), createdScrollableAreas.end(),
                                    [](const ScrollableAreaState& s) { return s.instantiationDone; });
  if (allBuilt) {
    // Forced, since an unmoved page of the same height would otherwise be skipped.
    HandleScrollableAreasVisibility(true);
    generationState = GenerationState::Idle;
  }
}

void UIRuvivaScroller::SlideInStep() {
  if (!(horizontalOffsetPerc > 0.0f)) return;
  // The page manager's clock; the engine's real frame time when there is none.
  const UIManager* manager = UIManager::Instance();
  const TimeSource* ui = manager != nullptr ? manager->UITimeSource() : nullptr;
  const float dt = ui != nullptr ? ui->DeltaTime() : engine::Time::unscaledDeltaTime();
  // Takes a quarter of a second in all: a frame of 0.05 seconds brings 1 down to 0.8.
  horizontalOffsetPerc = std::max(0.0f, horizontalOffsetPerc - 4.0f * dt);
  if (RectTransform* own = myTransform.get(); own != nullptr && own->rect().width > 0.0f) {
    engine::Vector2 a = own->anchoredPosition();
    // Maps 1 to a full width to the side, 0.5 to half of it and 0 to the resting place.
    a.x = QRT::Math::QRTEasing::EaseInOutSine(horizontalOffsetPerc, 0.0f, own->rect().width, 1.0f);
    own->SetAnchoredPosition(a);
  }
  // DeleteAll made the page transparent. It becomes visible only after it has begun to move, so
  // its state before that is not seen.
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get(); group != nullptr && horizontalOffsetPerc < 0.99f) {
    group->SetAlpha(1.0f);
  }
}

// ---------------------------------------------------------------- visibility

void UIRuvivaScroller::StartShowing(ScrollableAreaState& sas) {
  UIScrollableArea* area = sas.createdScrollableArea.get();
  if (area == nullptr) return;
  // A section not built at all gets its first build phase now, because a show phase relies on the
  // build phase of the same number.
  if (sas.instantiationIterationStep == 0) {
    sas.instantiationDone = area->OnInstantiate(0);
    sas.instantiationIterationStep = 1;
  }
  // Runs the first show phase at once. If more are needed, isShowing stays true and the paced
  // steps take over.
  sas.isShowing = !area->OnShow(0);
  sas.showingIterationStep = 1;
}

void UIRuvivaScroller::HandleScrollableAreasVisibility(bool force) {
  RectTransform* content = Content();
  RectTransform* own = myTransform.get();
  if (content == nullptr || own == nullptr) return;
  const float position = content->anchoredPosition().y;
  const float height = content->rect().height;
  // A page at rest costs nothing more than this comparison. Exact equality is enough, as the
  // values are stored unchanged from the last pass.
  if (!force && position == scrollerContentAnchorPosition && height == scrollerContentHeight) return;
  scrollerContentAnchorPosition = position;
  scrollerContentHeight = height;

  const float T = WorldTop(own), B = WorldBottom(own);
  const RectTransform* viewport = viewportRectTransform.get();
  const float viewportTop = viewport != nullptr ? viewport->rect().yMax() : 0.0f;
  const float viewportHeight = viewport != nullptr ? viewport->rect().height : OwnHeight();
  // Together with the section's own offset this tells how far its top lies above the top of the
  // viewport. With both upper edges at 0 and the content moved up by 500, a section whose top is
  // at -300 gives 200: its first 200 units have scrolled past.
  const float K = content->rect().yMax() + position - viewportTop;

  for (ScrollableAreaState& sas : createdScrollableAreas) {
    RectTransform* rect = sas.rectTransform.get();
    UIScrollableArea* area = sas.createdScrollableArea.get();
    if (rect == nullptr || area == nullptr) continue;
    const float at = WorldTop(rect), ab = WorldBottom(rect);
    const float h = rect->rect().height;
    if (sas.position == Position::upperHidden || sas.position == Position::lowerHidden) {
      // Both tests are strict, as are those for hiding below. A section that just touches an edge
      // keeps the state it has and does not flicker.
      if (at > B && ab < T) {
        if (handleScrollableAreasDeactivation) {
          // Takes back exactly the place that the placeholder held for this section while it was
          // inactive.
          rect->gameObject()->SetActive(true);
          (sas.position == Position::upperHidden ? upperMargin : lowerMargin) -= h;
        }
        sas.position = Position::visible;
        StartShowing(sas);
      }
      continue;
    }
    const bool above = ab > T, below = at < B;
    if (above || below) {
      // An inactive section drops out of the layout, so its height moves to the placeholder on
      // that side. Hiding 300 units above adds 300 to upperMargin, and the rest of the page stays
      // where it is.
      if (handleScrollableAreasDeactivation) {
        rect->gameObject()->SetActive(false);
        (above ? upperMargin : lowerMargin) += h;
      }
      // A section that was not shown yet is just marked as hidden and gets no OnHide.
      if (sas.position == Position::visible) {
        sas.isShowing = false;
        area->OnHide();
      }
      sas.position = above ? Position::upperHidden : Position::lowerHidden;
    } else if (sas.position == Position::temp) {
      // First time in view: the section is shown without having been hidden before.
      sas.position = Position::visible;
      StartShowing(sas);
    } else if (!sas.isShowing) {
      // Sections still showing are left out. The range is in the section's own units from its top:
      // in a view 800 high, a start of 200 gives 200 to 1000; a section that begins inside the
      // view starts at 0.
      const float from = std::max(0.0f, K + rect->anchoredPosition().y + (1.0f - rect->pivot().y) * h);
      area->OnScroll(from, from + viewportHeight);
    }
  }
}

void UIRuvivaScroller::HandleScrollableAreaShowing() {
  // Counts down once a frame; DeleteAll sets it to 0 so that a new page does not wait for the old
  // one.
  if (framesToWait > 0) --framesToWait;
  if (framesToWait > 0) return;
  // Works on one section at a time, the first in page order, so later ones wait until it has
  // finished.
  auto it = std::find_if(createdScrollableAreas.begin(), createdScrollableAreas.end(),
                         [](const ScrollableAreaState& s) { return s.isShowing; });
  if (it == createdScrollableAreas.end()) return;
  UIScrollableArea* area = it->createdScrollableArea.get();
  if (area == nullptr) {
    // Cleared so that a section whose area is gone does not block those behind it.
    it->isShowing = false;
    return;
  }
  stopwatch.Start();
  // Building must keep up with showing: with build step 1 and show step 2 waiting, phases 1 and 2
  // are built before show phase 2 runs.
  while (!it->instantiationDone && it->instantiationIterationStep <= it->showingIterationStep) {
    it->instantiationDone = area->OnInstantiate(it->instantiationIterationStep++);
  }
  it->isShowing = !area->OnShow(it->showingIterationStep++);
  stopwatch.Stop();
  // The dearer the phase, the longer the pause: 20 ms give 3 + 1, so the next phase runs in the
  // fourth frame from now, while anything under 6 ms goes on in the next frame.
  framesToWait = static_cast<int32_t>(stopwatch.ElapsedMilliseconds() / 6) + 1;
  stopwatch.Reset();
}

// ---------------------------------------------------------------- positions and glides

float UIRuvivaScroller::GetScrollPositionForArea(const ScrollableAreaState& sas, ScrollAnchorPoint scrollAnchorPoint,
                                                 float margin) const {
  const RectTransform* rect = sas.rectTransform.get();
  if (rect == nullptr) return 0.0f;
  const float h = rect->rect().height;
  const float own = OwnHeight();
  // Distance from the top of the content down to the top of the section; anchored y grows upwards,
  // hence the minus. For a top at 1000, a height of 400 and a view of 800, Top gives 1000, Center
  // 800 and Bottom 600.
  float result = -(rect->anchoredPosition().y + (1.0f - rect->pivot().y) * h);
  if (scrollAnchorPoint == ScrollAnchorPoint::Center) result += h / 2.0f - own / 2.0f;
  if (scrollAnchorPoint == ScrollAnchorPoint::Bottom) result += h - own;
  result += margin;
  if (result < 0.0f) result = 0.0f;
  const float contentHeight = Height(Content());
  // Keeps the view from running past the end: with content 1500 high and a view of 800, a result
  // of 800 is cut to 700.
  if (own > contentHeight - result) result = contentHeight - own;
  return result;
}

void UIRuvivaScroller::AnimateTo(const std::string& scrollableAreaName, float duration) {
  if (generationState == GenerationState::None || generationState == GenerationState::CreatingStart ||
      generationState == GenerationState::Creating) {
    // Positions are not known yet, so the name is kept until StartInitializingState. Just the
    // latest request is held.
    pendingAnimation = scrollableAreaName;
    pendingAnimationTime = duration;
    return;
  }
  auto it = nameToScrollableAreas.find(scrollableAreaName);
  // A name without a section is ignored.
  if (it != nameToScrollableAreas.end()) AnimateTo(it->second, duration);
}

void UIRuvivaScroller::AnimateTo(int32_t scrollableAreaIdx, float duration) {
  Initialize();
  if (scrollableAreaIdx < 0 || static_cast<size_t>(scrollableAreaIdx) >= createdScrollableAreas.size()) return;
  if (ControllableScrollRect* scroller = myScroller.get()) {
    // Leftover momentum or a drag in progress would pull against the glide. The next user drag
    // allows dragging again.
    scroller->StopMovement();
    scroller->canContinueDrag = false;
  }
  // Worked out once at the start; a layout change during the glide does not move the target.
  const float target = GetScrollPositionForArea(createdScrollableAreas[static_cast<size_t>(scrollableAreaIdx)],
                                                ScrollAnchorPoint::Center, 0.0f);
  const float from = Content() != nullptr ? Content()->anchoredPosition().y : 0.0f;
  currentAnimation = AnimationDef{engine::Time::time(), duration, from, target};
  pendingAnimation.reset();
}

void UIRuvivaScroller::AdvanceGlide() {
  RectTransform* content = Content();
  if (content == nullptr) {
    currentAnimation.reset();
    return;
  }
  const AnimationDef glide = *currentAnimation;
  const float elapsed = engine::Time::time() - glide.animationStartTime;
  engine::Vector2 a = content->anchoredPosition();
  // A glide of no length (or less) lands at once.
  if (elapsed >= glide.animationduration) {
    // Lands on the exact target and not on the last eased value, which could fall just short.
    a.y = glide.finalPosition;
    currentAnimation.reset();
  } else {
    // Fast at first, then slowing: from 0 to 300 in one second, the page is at 225 after half a
    // second.
    a.y = QRT::Math::QRTEasing::EaseOutQuad(elapsed, glide.initialPosition, glide.finalPosition - glide.initialPosition,
                                            glide.animationduration);
  }
  content->SetAnchoredPosition(a);
}

void UIRuvivaScroller::ResetScroll() {
  Initialize();
  if (ControllableScrollRect* scroller = myScroller.get()) {
    scroller->StopMovement();
    scroller->canContinueDrag = false;
  }
  pendingAnimation.reset();
  const float from = Content() != nullptr ? Content()->anchoredPosition().y : 0.0f;
  // Replaces a running glide by one of a single unit, so the page stays about where it is.
  currentAnimation = AnimationDef{engine::Time::time(), 1.0f, from, from + 1.0f};
}

void UIRuvivaScroller::SetCanScroll(bool canScroll) {
  scrollEnabled = canScroll;
  // Allowing scrolling again needs no more than the flag; OnUserDrag gives the drag free when the
  // next one comes. While blocked, glides started by AnimateTo still run.
  if (canScroll) return;
  if (ControllableScrollRect* scroller = myScroller.get()) {
    scroller->StopMovement();
    scroller->canContinueDrag = false;
  }
}

void UIRuvivaScroller::OnUserDrag(ControllableScrollRect*) {
  if (!scrollEnabled) return;  // the drag stays blocked
  if (ControllableScrollRect* scroller = myScroller.get()) scroller->canContinueDrag = true;
  // The user takes precedence: a running glide and a waiting one are both dropped.
  currentAnimation.reset();
  pendingAnimation.reset();
}

// ---------------------------------------------------------------- sections

void UIRuvivaScroller::RefreshData(const std::vector<ScrollableAreaConfiguration>& scrollableAreaConfigurations) {
  for (const ScrollableAreaConfiguration& conf : scrollableAreaConfigurations) {
    auto it = nameToScrollableAreas.find(conf.name);
    // Matches by name and skips names without a section; sections are not added, removed or
    // reordered here.
    if (it == nameToScrollableAreas.end()) continue;
    if (UIScrollableArea* area = createdScrollableAreas[static_cast<size_t>(it->second)].createdScrollableArea.get()) {
      area->OnRefreshData(conf.data);
    }
  }
}

std::vector<UIScrollableArea*> UIRuvivaScroller::GetScrollableAreas() const {
  std::vector<UIScrollableArea*> out;
  for (const ScrollableAreaState& sas : createdScrollableAreas) {
    // Areas that are gone are left out, so a place in this list need not equal the section index.
    if (UIScrollableArea* area = sas.createdScrollableArea.get()) out.push_back(area);
  }
  return out;
}

void UIRuvivaScroller::DeleteAll() {
  Initialize();
  // Hides the page while it is rebuilt; SlideInStep makes it visible again.
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get()) group->SetAlpha(0.0f);
  for (ScrollableAreaState& sas : createdScrollableAreas) {
    if (UIScrollableArea* area = sas.createdScrollableArea.get()) {
      // A visible section gets OnHide before OnDestroy, and both come before its objects are
      // destroyed, so it can still use them while cleaning up.
      if (sas.position == Position::visible) {
        sas.isShowing = false;
        area->OnHide();
      }
      area->OnDestroy();
    }
    if (RectTransform* rect = sas.rectTransform.get()) DestroyTree(rect->gameObject());
    // The gap hangs under the content, not under the section, and so has to be destroyed
    // separately.
    if (RectTransform* spacing = sas.spacingTransform.get()) DestroyTree(spacing->gameObject());
  }
  createdScrollableAreas.clear();
  nameToScrollableAreas.clear();
  currentAnimation.reset();
  pendingAnimation.reset();
  framesToWait = 0;
  upperMargin = 0.0f;
  lowerMargin = 0.0f;
  // Applies the zero margins now, without waiting for the next Update.
  SetPlaceholderHeights();
  // A section that switched scrolling off is gone and can no longer switch it
  // back: the next page must scroll.
  scrollEnabled = true;
  // Nothing is built in this state until Configure starts a page, and AnimateTo by name just
  // stores its request.
  generationState = GenerationState::None;
}

void UIRuvivaScroller::Fields(engine::FieldVisitor& v) {
  // Covers the set-up values alone; the sections and the generation state are rebuilt at run time.
  engine::MonoBehaviour::Fields(v);
  v.Field("myScroller", myScroller);
  v.Field("myScrollerContentLayout", myScrollerContentLayout);
  v.Field("upperPlaceholder", upperPlaceholder);
  v.Field("lowerPlaceholder", lowerPlaceholder);
  v.Field("handleScrollableAreasDeactivation", handleScrollableAreasDeactivation);
  v.Field("maxOpeningPhasesPerFrame", maxOpeningPhasesPerFrame);
}
