#pragma once
// The explorer's ear for a control that stops answering. What a tap is
// answered with is seen from outside the control: the screen it leads to, what
// the screen shows (its objects, texts, looks, the state of its controls; a
// disabled look or a balloon among them), a request sent, a sound started, the
// inputs going off for a wait, an alert shown. A control that answered a tap on
// a screen and later, on the same screen, answers kSilentTaps taps in a row
// with none of these has gone silent, as a control behind a latch left set.
// What changes on its own (a countdown, an idle animation) is learned between
// taps and is no answer; and a control tapped while the screen still stands as
// its last answer left it owes nothing: what its answer showed on its page, or
// its own selected look, still stands (the tab already showing).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace freekick::app {

class SilentControls {
 public:
  static constexpr int32_t kSilentTaps = 3;
  // Seconds a tap is watched before its silence may count.
  static constexpr double kAnswerSeconds = 1.5;

  // Between taps, at `now`: once the last tap is long past, what changed on
  // `screen` since the last look is its own motion.
  void Idle(const std::string& screen, double now);
  // A tap of `control` begins on `screen`, at `now`, with the inputs open.
  void Tapped(const std::string& screen, engine::GameObject& control, double now);
  // Another input (the back key, a swipe, an alert's button) at `now`: what follows is its answer.
  void Touched(double now);
  // Every frame while a tap is watched: sounds, waits and alerts come and go quickly.
  void WatchFrame(bool inputsOff, bool alertShown);
  // Now and then while a tap is watched: a balloon shown for a moment is an answer too.
  void Glance(const std::string& screen);
  // Whether a tap is watched whose silence may count: the next step waits for its verdict.
  bool Holding() const { return pending_.has_value() && pending_->mayCount; }
  // Whether the watched tap's time is up at `now`.
  bool Due(double now) const { return pending_.has_value() && now - pending_->at >= kAnswerSeconds; }
  // The verdict of the tap watched, on `screen` as it stands at `now` (a tap
  // watched less than kAnswerSeconds can only be found answered): the failure
  // once a control has gone silent.
  std::optional<std::string> Judge(const std::string& screen, double now);
  // The control to tap again on `screen` to hear whether it answers, or null.
  engine::GameObject* Suspect(const std::string& screen) const;

  // A control's name for a failure: its path from the root.
  static std::string PathOf(const engine::GameObject& go);

 private:
  using Parts = std::map<std::string, std::string>;
  // What the screen shows, part by part.
  static Parts Look();
  // Whether two looks differ outside the parts that move on their own.
  static bool Differ(const Parts& a, const Parts& b, const std::set<std::string>& moving);

  struct Heard {
    // The screen as the control's last answer left it; empty when it led elsewhere.
    Parts after;
    // What that answer changed on the control's page ("" for a part it took
    // away), whether it only showed parts, and what it changed of the control's own.
    Parts onPage, own;
    bool onlyShown = false;
    int32_t silentTaps = 0;
  };
  // Whether a control's last answer still stands on the screen as `now` shows it.
  static bool Stands(const Heard& heard, const Parts& now, const std::set<std::string>& moving);
  struct Sound {
    const void* clip = nullptr;
    bool playing = false, loop = false;
    float time = 0;
    int32_t oneShots = 0;
  };
  struct Pending {
    std::string screen, control;
    engine::Ref<engine::GameObject> go;
    double at = 0;
    Parts before;
    uint64_t requests = 0;
    // Per audio source, as the last frame heard it.
    std::map<int32_t, Sound> sounds;
    bool soundStarted = false, inputsWentOff = false, alertShown = false, changed = false;
    // The control had answered on this screen before: its silence may count.
    bool mayCount = false;
  };

  std::map<std::string, Parts> lastIdle_;
  std::map<std::string, std::set<std::string>> moving_;
  // By screen, then control.
  std::map<std::string, std::map<std::string, Heard>> heard_;
  std::optional<Pending> pending_;
  double lastTapAt_ = -1e9;
  // The control whose silence is being confirmed, by screen.
  std::map<std::string, engine::Ref<engine::GameObject>> suspects_;
};

}  // namespace freekick::app
