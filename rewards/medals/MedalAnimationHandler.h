/*
 * Declares the scene settings, the phase controls and the run-time state of the medal reveal. The
 * usual order of calls is Initialize, PlayBackgroundAnimation and then PlayMedalsAnimation, while
 * the overload that takes counts and a delay enters the medals phase directly. The private helpers
 * work on layouts recorded in Awake and address medals by a number from 1 to 3.
 */
#pragma once
// The career stage's three medals on the reward page: the medals held before
// the match slide in with their background, then each medal earned now drops
// in from double size, fading in, with its sound and a burst of particles.
// Nothing waits for it to end.

#include <array>
#include <cstdint>
#include <vector>

#include "config/records/CareerStarsData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

class MedalAnimationHandler : public engine::MonoBehaviour {
 public:
  // A Waiting state is ready for its Play call; a Playing state is advanced by Update.
  enum class AnimationState : int32_t {
    NotInitialized = 0,
    WaitingTitleAnimation = 1,
    PlayingTitleAnimation = 2,
    WaitingBackgroundAnimation = 3,
    PlayingBackgroundAnimation = 4,
    WaitingMedalsAnimation = 5,
    PlayingMedalsAnimation = 6,
    Done = 7,
  };
  using StarsList = std::vector<CareerStarsData>;

  // Scene data.
  engine::Ref<engine::GameObject> animationPanel;
  // Lets the Play and Skip calls switch on an inactive panel.
  bool autoActiveAnimationPanelAtPlay = false;
  float TitleAnimationDuration = 0.5f;
  float BackgroundAnimationDuration = 0.5f;
  // Shared by three turns, so each drop takes a third of it: 0.5 s by default.
  float MedalsAnimationDuration = 1.5f;
  // Extra time after the drops, in which the bursts can play on before they are destroyed.
  float MedalsAnimationEndingTime = 2.0f;
  bool autoPlay = false;
  engine::Ref<engine::GameObject> TitleBackground;
  engine::Ref<engine::ui::Text> tfTitleMultiplayer;
  engine::Ref<engine::GameObject> MedalBackground;
  engine::Ref<engine::GameObject> BronzeMedal, SilverMedal, GoldMedal;
  engine::Ref<engine::Transform> BronzeMedalBase, SilverMedalBase, GoldMedalBase;
  engine::Ref<engine::ui::Text> BronzeScore, SilverScore, GoldScore;
  engine::Ref<engine::ParticleSystem> medalAppearParticlesTemplate;
  engine::Color MedalTextWinColor = engine::Color::white();

  void Initialize(int32_t numberOfOldMedals, int32_t numberOfTotalMedals, const StarsList* starsData);
  // The won flag has no effect; both overloads do the same.
  void Initialize(int32_t numberOfOldMedals, int32_t numberOfTotalMedals, const StarsList* starsData, bool won);
  void PlayTitleAnimation();
  void SkipTitleAnimation();
  void PlayBackgroundAnimation();
  void SkipBackgroundAnimation();
  void PlayMedalsAnimation(bool forced);
  void PlayMedalsAnimation(int32_t numberOfOldMedals, int32_t numberOfTotalMedals, float delay);
  void SkipMedalsAnimation();
  void SetStarsDataTexts(const StarsList& starsData);
  // Changes the state alone. Objects, counts and start times stay as they were, so the caller must
  // have prepared them.
  void SetState(AnimationState state) { animationState = state; }
  void Stop() { ResetAll(); }
  void ResetAll();

  AnimationState State() const { return animationState; }
  int32_t OldMedals() const { return numberOfOldMedals; }
  int32_t TotalMedals() const { return numberOfTotalMedals; }
  // Medal k (1 bronze, 2 silver, 3 gold) drops in during this run.
  bool Animated(int32_t k) const;
  // Null before the medal's burst and after the run has ended. Unlike Animated, it does not check
  // k, which must be 1 to 3.
  engine::ParticleSystem* ParticlesOf(int32_t k) const { return medalAppearParticles[Index(k)].get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // An object's resting layout, recorded in Awake and read by the slides and resets. The group is
  // empty when the object has no CanvasGroup.
  struct Placed {
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Vector3 origin;
    engine::Vector3 scale{1, 1, 1};
  };
  // A score text's resting look, kept so that the win colour can be undone.
  struct Score {
    engine::Color color = engine::Color::white();
    engine::Vector3 origin;
    engine::Vector3 scale{1, 1, 1};
  };
  // Turns the medal number, 1 to 3, into an array index, 0 to 2.
  static size_t Index(int32_t k) { return static_cast<size_t>(k - 1); }
  engine::GameObject* MedalObject(int32_t k) const;
  engine::ui::Text* ScoreText(int32_t k) const;
  void ActivatePanel();
  static void Remember(engine::GameObject* go, Placed& placed);
  static void Remember(engine::ui::Text* text, Score& score);
  static void PutBack(engine::GameObject* go, const Placed& placed, bool offset, engine::Vector3 horizontalOffset);
  static void SetAlpha(const Placed& placed, float alpha);
  void Slide(engine::GameObject* go, const Placed& placed, float u) const;
  void ShowMedal(int32_t k, float alpha);
  void SetTitleAlpha(float alpha);
  void ScoreColor(int32_t k, engine::Color color);
  void DestroyParticles();
  void AnimateMedal(int32_t k, float a);
  float Now() const;

  Placed TitleBackground_, MedalBackground_;
  std::array<Placed, 3> medals_;
  std::array<Score, 3> scores_;
  // Where a slide starts, relative to the resting place.
  engine::Vector3 horizontalOffset;

  AnimationState animationState = AnimationState::NotInitialized;
  int32_t numberOfOldMedals = 0;
  int32_t numberOfTotalMedals = 0;
  float titleAnimationStartTime = 0, backgroundAnimationStartTime = 0, medalsAnimationStartTime = 0;
  // Seconds before the first drop; zero until the overload that takes a delay stores one.
  float delay = 0;
  // Chosen per medal by PlayMedalsAnimation and kept after the run, so Animated still answers
  // until the next reset.
  std::array<bool, 3> animate_{};
  // Cleared once the medal's sound and burst have started.
  std::array<bool, 3> playSound_{};
  std::array<engine::Ref<engine::ParticleSystem>, 3> medalAppearParticles;
};
