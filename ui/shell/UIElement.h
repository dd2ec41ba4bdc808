#pragma once
// The base of every dynamic element: panels, popups and pages created from
// templates by the name of their type. The element keeps the application
// state in step with what is shown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/state/AppState.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"

namespace UIDynamic {

enum class SortingType : int32_t { Back = 0, Middle = 50, Front = 90 };

class UIElement : public engine::MonoBehaviour {
 public:
  enum class Kind { Panel, Popup, Page };

  // Plays the named interface sounds; the audio area installs it. Empty: silent.
  static inline std::function<void(const std::string& sound, bool playInPause)> playSound;

  explicit UIElement(SortingType defaultSorting) : sortingType(defaultSorting) {}

  virtual Kind kind() const = 0;
  virtual void Show();
  virtual void OnInstantiate();
  virtual void Hide(bool animate);
  virtual void ManageBackButton();

  // The registered short name of the element's class.
  std::string TypeName() const;
  // Between the base Show and the base Hide (an exit may still be playing).
  bool IsShown() const { return shown_; }

  engine::Ref<engine::ui::Canvas> canvas;
  SortingType sortingType;
  int32_t layerOffset = 0;
  bool initializeOnStart = false;
  bool destroyOnHide = false;
  // (mustDestroy, element): the element has finished leaving.
  engine::Event<bool, UIElement*> OnElementExitEnded;
  bool canCloseWithBackButton = true;
  std::optional<StateManagement::AppState> previousAppState;

  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  static void Sound(const std::string& name, bool playInPause);
  void RaiseExitEnded() { OnElementExitEnded.Invoke(destroyOnHide, this); }

 private:
  bool shown_ = false;
};

// What panels and popups share: the enter and exit animations over the popup
// animator ("entering", "PopupEnter", back to "Base Layer.PopupStart").
class UIAnimatedElement : public UIElement {
 public:
  using UIElement::UIElement;

  void Show() override;
  void Hide(bool animate) override;
  virtual void Signal_OnButtonClose();
  virtual void EnterAnimation();
  virtual void ClosePopupInternal();
  virtual void OnExitAnimationEnded();
  void Update() override;

  bool exiting = false;
  engine::Ref<engine::Animator> anim;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};

}  // namespace UIDynamic
