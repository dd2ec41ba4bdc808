/*
 * Turns match events into cheers and then sits the crowd down group by group. The event methods
 * check whose success it was and how long ago the last cheer was, then call Exult, which starts
 * the groups and queues one sit-down time per live group. SitDownRoutine polls that queue and
 * hands each due time to the first group still cheering. Groups join and leave through Subscribe
 * and Unsubscribe, and their order in the list is the order of sitting down.
 */
#include "presentation/stage/CrowdManager.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/CrowdUVTileAnimationController.h"

ENGINE_REGISTER_TYPE(Rerora::CrowdManager, engine::Component);
ENGINE_REGISTER_ENUM(Rerora::CrowdManager::PublicFavour, Player, Opponent);

namespace Rerora {

void CrowdManager::TextureSet::Fields(engine::FieldVisitor& v) {
  v.Field("setName", setName);
  v.Field("textures", textures);
}

void CrowdManager::CrowdTexture::Fields(engine::FieldVisitor& v) {
  v.Field("materialTextName", materialTextName);
  v.Field("textureArrayList", textureArrayList);
}

void CrowdManager::Fields(engine::FieldVisitor& v) {
  Manager<CrowdManager>::Fields(v);
  v.Field("crowdEnabled", crowdEnabled);
  v.Field("publicFavour", publicFavour);
  v.Field("minTimeBetweenExultations", minTimeBetweenExultations);
  v.Field("blueTargetExultationTime", blueTargetExultationTime);
  v.Field("autoControlEndOfExultation", autoControlEndOfExultation);
  v.Field("exultationBaseDuration", exultationBaseDuration);
  v.Field("endOfExultationIntervalRandomized", endOfExultationIntervalRandomized);
  v.Field("endOfExultationIntervalRange", endOfExultationIntervalRange);
}

float CrowdManager::Now() { return engine::Time::time(); }

void CrowdManager::Awake() {
  Manager<CrowdManager>::Awake();
  // The clear drops any group that subscribed earlier, so groups have to be enabled after the
  // manager has woken.
  allCrowdUVTileAnimationControllers.clear();
  endOfExultationTime.clear();
}

void CrowdManager::Exult() {
  if (!crowdEnabled) return;
  float t = Now() + exultationBaseDuration;
  if (autoControlEndOfExultation) {
    // Old times must go before new ones are queued: the routine looks just at the front, and a
    // leftover time would sit a group down too early in the new cheer.
    endOfExultationTime.clear();
    if (!running_) StartSitDownRoutine();
  }
  for (const auto& group : allCrowdUVTileAnimationControllers) {
    if (!group) continue;
    group->Exult(!autoControlEndOfExultation);
    if (!autoControlEndOfExultation) continue;
    endOfExultationTime.push_back(t);
    // The random gap is between half and the whole of the range. With 0.05 that is 0.025 to 0.05
    // s; without randomness three groups get 3.0, 3.05 and 3.1 s after the cheer.
    t += endOfExultationIntervalRandomized ? endOfExultationIntervalRange * (0.5f + 0.5f * draws_.Draw([] { return engine::Random::value(); }))
                                           : endOfExultationIntervalRange;
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayExultSound(true);
  lastExultation = Now();
}

void CrowdManager::OnGameEnded(bool win) {
  const bool favoured = publicFavour == PublicFavour::Player ? win : !win;
  if (favoured) Exult();
  // A result the crowd does not like also restarts the gates, so target hits right after it stay
  // quiet.
  lastExultation = Now();
}

void CrowdManager::OnPlayerScored() {
  if (publicFavour == PublicFavour::Player) Exult();
}

void CrowdManager::OnOpponentScored() {
  if (publicFavour == PublicFavour::Opponent && Now() - lastExultation >= minTimeBetweenExultations) Exult();
}

// Both gates count from lastExultation. With a minimum of 1 s and a blue target time of 3 s, a hit
// after 1.5 s cheers if it is perfect, while an ordinary one has to wait until 3 s.
bool CrowdManager::HitTargetCheers(bool perfectShot) const {
  const float since = Now() - lastExultation;
  return since >= minTimeBetweenExultations && (perfectShot || since >= blueTargetExultationTime);
}

void CrowdManager::OnPlayerHitTarget(bool perfectShot) {
  if (publicFavour == PublicFavour::Player && HitTargetCheers(perfectShot)) Exult();
}

void CrowdManager::OnOpponentHitTarget(bool perfectShot) {
  if (publicFavour == PublicFavour::Opponent && HitTargetCheers(perfectShot)) Exult();
}

void CrowdManager::ResetValues() { lastExultation = Now(); }

// A group already in the list is refused, since a second entry would queue a second sit-down time
// for it.
bool CrowdManager::Subscribe(CrowdUVTileAnimationController* item) {
  if (item == nullptr) return false;
  const bool present = std::any_of(allCrowdUVTileAnimationControllers.begin(), allCrowdUVTileAnimationControllers.end(),
                                   [item](const auto& g) { return g.get() == item; });
  if (present) return false;
  allCrowdUVTileAnimationControllers.emplace_back(item);
  return true;
}

bool CrowdManager::Unsubscribe(CrowdUVTileAnimationController* item) {
  auto& list = allCrowdUVTileAnimationControllers;
  auto it = std::find_if(list.begin(), list.end(), [item](const auto& g) { return g.get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void CrowdManager::StartSitDownRoutine() {
  running_ = true;
  routine_ = StartRoutine(SitDownRoutine(engine::Ref<CrowdManager>(this)));
}

void CrowdManager::StopSitDownRoutine() {
  if (!running_) return;
  StopRoutine(routine_);
  routine_ = {};
  running_ = false;
}

engine::Routine CrowdManager::SitDownRoutine(engine::Ref<CrowdManager> self) {
  while (self) {
    // With automatic control switched off during a cheer, the remaining groups sit down together
    // and the routine ends; running_ is lowered first so that a later Exult or OnEnable can start
    // a new one.
    if (!self->autoControlEndOfExultation) {
      self->running_ = false;
      for (const auto& group : self->allCrowdUVTileAnimationControllers) {
        if (group) group->SitDown();
      }
      co_return;
    }
    float wait = kStep;
    if (!self->endOfExultationTime.empty() && Now() >= self->endOfExultationTime.front()) {
      // Times are taken in order, groups as the first one still cheering.
      auto& list = self->allCrowdUVTileAnimationControllers;
      auto cheering = std::find_if(list.begin(), list.end(), [](const auto& g) { return g && g->IsExulting(); });
      if (cheering != list.end()) {
        self->endOfExultationTime.pop_front();
        (*cheering)->SitDown();
        // The shorter wait lets the next group follow at its own time, because gaps may be smaller
        // than kStep.
        wait = kAfterSitDown;
      } else {
        // Groups that left while cheering leave spare times behind; with nobody cheering they have
        // no use.
        self->endOfExultationTime.clear();
      }
    }
    co_await engine::WaitForSeconds{wait};
  }
}

void CrowdManager::OnEnable() {
  if (running_ && !autoControlEndOfExultation) {
    running_ = false;
  } else if (!running_ && autoControlEndOfExultation) {
    StartSitDownRoutine();
  }
}

// Queued times survive the stop, so after enabling again the overdue groups sit down one after
// another.
void CrowdManager::OnDisable() { StopSitDownRoutine(); }

void CrowdManager::OnApplicationFocus(bool focused) {
  if (!focused) {
    StopSitDownRoutine();
  } else if (gameObject()->activeInHierarchy()) {
    OnEnable();
  }
}

}  // namespace Rerora
