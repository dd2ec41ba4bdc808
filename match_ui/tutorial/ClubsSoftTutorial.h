#pragma once
// The soft tutorial phase that introduces clubs once they unlock: an
// introduction, a pointer at the footer's clubs button (the club page's
// showing moves it on), then three explanations on the club page. Each other
// step waits for a tap on the tutorial's tap target.

#include <cstdint>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "match_ui/tutorial/SoftTutorialPhase.h"

namespace engine {
class GameObject;
}
class UISoftTutorial;

class ClubsSoftTutorial : public SoftTutorialPhase {
 public:
  enum class ClubStep : int32_t {
    intro_club = 0,
    social_new_place = 1,
    open_club = 2,
    info_club_page = 3,
    recommend_club = 4,
    create_club = 5,
  };
  static constexpr float yOffset = 0.025f;
  static constexpr float yOffset2 = 0.025f;
  // Width over height at or below which a screen counts as tall, and above
  // which the second step's highlight moves right.
  static constexpr float kTallScreen = 0.47f;
  static constexpr float kWideScreen = 0.6f;

  // ---- scene data ----
  // Full-screen; its child "Tap" takes the taps and its overlay shows the steps.
  engine::Ref<engine::GameObject> inputTarget;
  engine::Vector2 holePos1{0.3f, 0.12f};
  engine::Vector2 holePos2{0.5f, 0.83f};
  engine::Vector2 holePos2_alt{0.6f, 0.83f};
  engine::Vector2 holePos3{0.26f, 0.835f};
  engine::Vector2 holePos4{0.73f, 0.835f};

  engine::Ref<UISoftTutorial> uiSoftTutorial;
  float aspectRatio = 0.0f;

  void OnEnter(bool fromSessionStart) override;
  void OnExit() override;
  void OnStep(int32_t currentStep) override;
  void HideUI() override;

  void OnTap();
  void StartIntroClub();
  void SocialNewPlace();
  void OpenClub();
  void InfoClubPage();
  void InfoRecommended();
  void InfoCreate();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Clear();
  void ShowStep(const char* key, bool blackBg);
  void SetTapsTaken(bool taken);

  // The hole positions as the scene set them; each entry shifts from these.
  engine::Vector2 initial_[5];
};
