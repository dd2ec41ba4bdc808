#pragma once
// A vertical scroll view whose content is a column of named sections, each
// made from its own template. The sections the page opens at are built and
// shown in the first frame; the others are built one phase per frame, and
// showing work is paced by what it costs (a step of t ms waits t / 6 frames
// more). Sections out of view are switched off and stand in as heights of
// two placeholders, so the layout never lays them out. The page can glide to
// a section by name; it slides in from the right when configured.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "platform/Stopwatch.h"
#include "ui/widgets/ControllableScrollRect.h"
#include "ui/widgets/UIScrollableArea.h"

class UIRuvivaScroller : public engine::MonoBehaviour {
 public:
  enum class GenerationState : int32_t { None = 0, CreatingStart = 1, Creating = 2, Initializing = 3, Idle = 4 };
  enum class SARelativePosition : int32_t { upperHidden = 0, visible = 1, lowerHidden = 2, temp = 3 };
  enum class ScrollAnchorPoint : int32_t { Top = 0, Center = 1, Bottom = 2 };

  // One section as a page asks for it.
  struct ScrollableAreaConfiguration {
    std::string name;
    std::shared_ptr<engine::Template> template_;
    std::any data;
    float spacing = 0.0f;  // an empty gap below the section when above 0
    std::string ToString() const;
  };

  // One created section.
  struct ScrollableAreaState {
    std::string name;
    engine::Ref<UIScrollableArea> createdScrollableArea;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::RectTransform> spacingTransform;
    SARelativePosition position = SARelativePosition::temp;
    bool instantiationDone = false;
    int32_t instantiationIterationStep = 0;
    bool isShowing = false;
    int32_t showingIterationStep = 0;
  };

  // A glide, in the engine's scaled time and the content's anchored y.
  struct AnimationDef {
    float animationStartTime = 0.0f;
    float animationduration = 0.0f;
    float initialPosition = 0.0f;
    float finalPosition = 0.0f;
  };

  // ---- scene data ----
  engine::Ref<ControllableScrollRect> myScroller;
  engine::Ref<engine::ui::RectTransform> myScrollerContentLayout;
  engine::Ref<engine::ui::RectTransform> upperPlaceholder;
  engine::Ref<engine::ui::RectTransform> lowerPlaceholder;
  bool handleScrollableAreasDeactivation = true;
  // Phases the opening view may run in its one frame; a section that never
  // answers true carries on over the following frames instead of hanging it.
  int32_t maxOpeningPhasesPerFrame = 1000;

  void Configure(std::vector<ScrollableAreaConfiguration> scrollableAreaConfigurations, const std::string& startAt,
                 const std::string& startAtExtraData, ScrollAnchorPoint startAtPoint, float startAtMargin);
  void RefreshData(const std::vector<ScrollableAreaConfiguration>& scrollableAreaConfigurations);
  void DeleteAll();
  void AnimateTo(const std::string& scrollableAreaName, float duration);
  void AnimateTo(int32_t scrollableAreaIdx, float duration);
  void ResetScroll();
  void SetCanScroll(bool canScroll);
  std::vector<UIScrollableArea*> GetScrollableAreas() const;
  float GetScrollPositionForArea(const ScrollableAreaState& sas, ScrollAnchorPoint scrollAnchorPoint, float margin) const;

  GenerationState State() const { return generationState; }
  const std::vector<ScrollableAreaState>& CreatedScrollableAreas() const { return createdScrollableAreas; }
  bool IsGliding() const { return currentAnimation.has_value(); }
  float UpperMargin() const { return upperMargin; }
  // Measures the showing steps (tests give it a manual clock).
  void SetStopwatch(platform::Stopwatch stopwatch) { this->stopwatch = std::move(stopwatch); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Initialize();
  void StartCreatingState();
  void StartInitializingState();
  void CreatingStartStep();
  void CreatingStep();
  void BuildingStep();
  void SlideInStep();
  void HandleScrollableAreasVisibility(bool force);
  void HandleScrollableAreaShowing();
  void StartShowing(ScrollableAreaState& sas);
  // Builds and shows a section completely; false when the frame's phases ran out.
  bool FillAtOnce(ScrollableAreaState& sas, int32_t& phasesLeft);
  void AdvanceGlide();
  void OnUserDrag(ControllableScrollRect* sender);
  void SetPlaceholderHeights();
  engine::ui::RectTransform* Content() const { return myScrollerContentLayout.get(); }
  float OwnHeight() const;
  static float Height(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->rect().height : 0.0f; }
  static void DestroyTree(engine::GameObject* go);

  bool initialized = false;
  engine::Ref<engine::ui::RectTransform> myTransform;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;
  GenerationState generationState = GenerationState::None;
  std::vector<ScrollableAreaConfiguration> scrollableAreasTemplates;
  std::vector<ScrollableAreaState> createdScrollableAreas;
  std::map<std::string, int32_t> nameToScrollableAreas;
  float horizontalOffsetPerc = 0.0f;
  float heightsCounter = 0.0f;
  float upperMargin = 0.0f;
  float lowerMargin = 0.0f;
  float scrollerContentAnchorPosition = 0.0f;
  float scrollerContentHeight = 0.0f;
  std::string startAt;
  std::string startAtExtraData;
  ScrollAnchorPoint startAtPoint = ScrollAnchorPoint::Top;
  float startAtMargin = 0.0f;
  std::optional<AnimationDef> currentAnimation;
  std::optional<std::string> pendingAnimation;
  float pendingAnimationTime = 0.0f;
  platform::Stopwatch stopwatch;
  int32_t framesToWait = 0;
  bool scrollEnabled = true;
  engine::Ref<engine::ui::RectTransform> viewportRectTransform;
  engine::Ref<ControllableScrollRect> subscribedScroller;
  engine::EventToken userDragToken = 0;
};
