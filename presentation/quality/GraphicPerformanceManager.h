#pragma once
// Chooses the global shader level of detail from the device's performance
// mark: in a match the mark is held to the platform's in-game range, in the
// menus the best level is used.

#include <cstdint>

#include "engine/Behaviour.h"

class GraphicPerformanceManager : public engine::MonoBehaviour {
 public:
  static constexpr float minOffGameMark = 1.0f;
  static constexpr float maxOffGameMark = 1.0f;
  static constexpr float minInGameMarkiOS = 0.0f;
  static constexpr float minInGameMarkAndroid = 0.0f;
  static constexpr float maxInGameMarkiOS = 1.0f;
  static constexpr float maxInGameMarkAndroid = 0.66f;
  static constexpr float maxShaderLodVariation = 3.0f;
  // This build takes the phone's (Android) range.
  static constexpr float minInGameMark = minInGameMarkAndroid;
  static constexpr float maxInGameMark = maxInGameMarkAndroid;

  // The first one created; null when there is none.
  static GraphicPerformanceManager* Instance();

  int32_t minShaderLOD = 0;

  void OnStartGame();
  void OnSetupForOffGame(bool value);

  // The shader level for a mark held to [minMark, maxMark].
  int32_t ShaderLodFor(float mark, float minMark, float maxMark) const;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Apply(float minMark, float maxMark);
};
