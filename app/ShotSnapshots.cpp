#include "app/ShotSnapshots.h"

#include <filesystem>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Mask.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "ui/shell/UIFader.h"

namespace freekick::app {

class ShotSnapshots : public engine::MonoBehaviour {
 public:
  // A ball that moves less than this in a frame is at rest (metres).
  static constexpr float kStill = 0.01f;
  // And it must rest this long (unscaled seconds) for the shot to be over.
  static constexpr double kRestSeconds = 0.4;
  // A longer step in one frame is the ball put back on its spot.
  static constexpr float kJump = 3.0f;

  std::filesystem::path folder;

  void Update() override {
    engine::GameObject* ball = ActiveBall();
    if (ball == nullptr) {
      flight_.clear();
      return;
    }
    // A fade starts a replay or the next turn: the shot is over, and what
    // follows the fade is no new shot.
    if (UIFader::IsActive() || InReplay()) {
      if (flight_.size() > 2) Take();
      flight_.clear();
      return;
    }
    const engine::Vector3 at = ball->transform()->position();
    const double now = engine::Time::unscaledTime();
    if (flight_.empty()) {
      flight_.push_back(at);
      restSince_ = now;
      return;
    }
    const float step = (at - flight_.back()).magnitude();
    if (step > kJump) {
      // Put back without a rest seen: the flight ended where it was last.
      if (flight_.size() > 2) Take();
      flight_.assign(1, at);
      restSince_ = now;
      return;
    }
    if (step >= kStill) {
      flight_.push_back(at);
      restSince_ = now;
      return;
    }
    if (flight_.size() > 2 && now - restSince_ >= kRestSeconds) {
      Take();
      flight_.assign(1, at);
    }
  }

 private:
  static engine::GameObject* ActiveBall() {
    for (auto* ball : engine::FindObjectsOfType<Rerora::Ball::BallPhysics>()) return ball->gameObject();
    return nullptr;
  }

  static bool InReplay() {
    const Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
    return gameplay != nullptr && gameplay->IsReplay;
  }

  void Take() {
    engine::GameObject* go = engine::GameObject::Create("ShotFlight");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetPositions(flight_);
    line->SetStartWidth(0.06f);
    line->SetEndWidth(0.12f);
    line->SetStartColor(engine::Color{1.0f, 0.85f, 0.2f, 1.0f});
    line->SetEndColor(engine::Color{1.0f, 0.45f, 0.1f, 1.0f});
    const std::string name = "Shot-" + std::to_string(++shots_);
    const std::string file = (folder / (name + ".png")).string();
    // The picture is of the shot, not of the fade that has begun over it.
    UIFader* fader = UIFader::Instance();
    engine::ui::CanvasGroup* fade = fader != nullptr ? fader->fadeGo.get() : nullptr;
    const float fadeAlpha = fade != nullptr ? fade->alpha() : 0.0f;
    if (fade != nullptr) fade->SetAlpha(0.0f);
    engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
    if (fade != nullptr) fade->SetAlpha(fadeAlpha);
    engine::Object::DestroyImmediate(go);
  }

  std::vector<engine::Vector3> flight_;
  double restSince_ = 0.0;
  int32_t shots_ = 0;
};

void StartShotSnapshots(const std::string& folder) {
  engine::GameObject* go = engine::GameObject::Create("ShotSnapshots");
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<ShotSnapshots>()->folder = folder;
}

}  // namespace freekick::app

ENGINE_REGISTER_TYPE(freekick::app::ShotSnapshots, engine::Component);
