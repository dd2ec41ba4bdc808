#pragma once
// The crowd cheers ("exults") on the events of a match and sits its groups
// down again one by one after a while: the first exultationBaseDuration
// seconds after the cheer, the next ones after short gaps, in list order. A
// new cheer restarts the whole schedule. Engine time throughout.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/RandomStream.h"

namespace engine {
class Texture;
}

namespace Rerora {

class CrowdUVTileAnimationController;

class CrowdManager : public Manager<CrowdManager> {
 public:
  enum class PublicFavour : int32_t { Player = 0, Opponent = 1 };

  // Named sets of crowd textures; nothing here uses them.
  struct TextureSet {
    std::string setName;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    void Fields(engine::FieldVisitor& v);
  };
  struct CrowdTexture {
    std::string materialTextName = "Texture";
    std::vector<TextureSet> textureArrayList;
    void Fields(engine::FieldVisitor& v);
  };

  static constexpr float kStep = 0.05f;
  static constexpr float kAfterSitDown = 0.016f;

  // ---- settings ----
  bool crowdEnabled = true;
  PublicFavour publicFavour = PublicFavour::Player;
  float minTimeBetweenExultations = 0;
  float blueTargetExultationTime = 0;
  bool autoControlEndOfExultation = true;
  float exultationBaseDuration = 3;
  bool endOfExultationIntervalRandomized = true;
  float endOfExultationIntervalRange = 0.05f;

  // ---- state ----
  std::vector<engine::Ref<CrowdUVTileAnimationController>> allCrowdUVTileAnimationControllers;
  float lastExultation = 0;
  std::deque<float> endOfExultationTime;

  void Exult();
  void OnGameStarted() { Exult(); }
  void OnGameEnded(bool win);
  void OnPlayerScored();
  void OnOpponentScored();
  void OnPlayerHitTarget(bool perfectShot);
  void OnOpponentHitTarget(bool perfectShot);
  void ResetValues();
  bool Subscribe(CrowdUVTileAnimationController* item);
  bool Unsubscribe(CrowdUVTileAnimationController* item);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // The crowd's own numbers: cheering must not move the generator the match draws from.
  engine::RandomStream draws_{0x3c9d};
  static float Now();
  bool HitTargetCheers(bool perfectShot) const;
  void StartSitDownRoutine();
  void StopSitDownRoutine();
  static engine::Routine SitDownRoutine(engine::Ref<CrowdManager> self);

  bool running_ = false;
  engine::RoutineHandle routine_;
};

}  // namespace Rerora
