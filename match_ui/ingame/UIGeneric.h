#pragma once
// The match screen's overlay: the dunk bar, a timing bar whose arrow runs
// left to right while the player taps inside the success zone (or the gold
// zone right of it), shown with film bars; and the showtime notice, which
// stands in for the in-match page for a moment ("l" calls it up too).

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class UIGeneric : public engine::MonoBehaviour {
 public:
  enum class DunkResult { None, Fail, Success, Gold };

  static constexpr float DUNK_ARROW_SPEED = 3.5f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> ShowtimeNotice, FilmBars, DunkBar, DunkArrow, ArrowRed, ArrowGreen;
  engine::Ref<engine::Transform> DunkStart_L, DunkEnd_R, DunkLimit_L, DunkLimit_R;
  engine::Ref<engine::GameObject> DunkGold, MissedText, DunkSuccess, DunkFail, DunkSuccessGold;
  float DunkBarAppearDelay = -1;

  // ---- state ----
  bool UseGold = true;
  float startDunkTime = 0;
  DunkResult lastResult = DunkResult::None;

  // Game time (the time effects' source) and the interface clock's frame step; tests set them.
  static inline std::function<float()> gameTime;
  static inline std::function<float()> interfaceDeltaTime;

  void HideFilmBars();
  void HideDunkBar();
  void ShowDunkBar();
  void UpdateDunkArrow();
  void ShowShowtimeNotice();
  // Where the arrow's x lies: in the gold zone, the success zone, or neither (bounds strict).
  static DunkResult Judge(float arrowX, float limitLeft, float limitRight, float goldX, bool useGold);
  // DUNK_ARROW_SPEED in the world of the arrow's canvas, per second.
  float ArrowSpeed() const;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine ShowDunkBarTask();
  engine::Routine ShowtimeTask();
  float GameTime() const;

  engine::RoutineHandle dunkRoutine_;
};
