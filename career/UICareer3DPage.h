#pragma once
// The career map page's own behaviour, beside its page component. Least form:
// entering the page starts or shows the map; leaving it for a match only hides
// the map, leaving it otherwise ends the career. Its lives bar, buttons and
// friends come with the page itself.

#include "engine/Behaviour.h"
#include "engine/Event.h"

class UIPage;

class UICareer3DPage : public engine::MonoBehaviour {
 public:
  // Taps on the map are ignored while this is false (a panel covers the map).
  static inline bool canTap = true;
  // How the page was entered: back from the post-match reward page.
  static inline bool FromReward = false;

  // Shows the map, once it is built.
  void ShowCareer();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEnter();
  void OnExit();
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
};
