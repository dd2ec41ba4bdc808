/*
 * Moves a wall back and forth from a clock reading alone and stands a post at each end of its
 * travel. Setup fixes anchor, speed and travel; after that OnUpdate calls Move, which asks
 * GetFutureWallWorldPosition for the place and shifts the meshes by what is left of a glide. The
 * anchor has to be taken before the first Move, because Move overwrites the position it is read
 * from.
 */
#include "match/wall/Wall.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"

ENGINE_REGISTER_TYPE(Rerora::Wall, engine::Behaviour);

namespace Rerora {

namespace {
float MatchTime() {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? match->GetMatchTime() : 0.0f;
}
}  // namespace

void Wall::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("limiterTemplate", limiterTemplate);
}

void Wall::Setup(const WallData& record) {
  movableWallData = record;
  spawnTime = record.spawnTime;
  // Zero, negative or non-finite numbers from outside give a still wall
  // instead of a division by the travel.
  const bool moves = std::isfinite(record.speed) && std::isfinite(record.displacement) && record.speed > 0 &&
                     record.displacement > 0;
  speed = moves ? record.speed : 0;
  bool limitersWanted = isMoving && record.allowDelimiters;
  if (moves) {
    moveDisplace = record.displacement;
    anchorPos = transform()->position();
    isMoving = true;
    limitersWanted = record.allowDelimiters;
  }
  // SetupLimiters may leave the wall at the far end of its travel, so the Move after it has to
  // bring it back to the current time.
  SetupLimiters(limitersWanted);
  Move(MatchTime());
}

// The way is cut into legs of moveDisplace: even legs run from the anchor's right-hand end to the
// other, odd ones back. With speed 2 and travel 4, time 3 covers 6, which is 2 into leg 1: the
// anchor itself. Before time 0 an odd leg has remainder -1, so both signs are tested.
engine::Vector3 Wall::GetFutureWallWorldPosition(float t) const {
  if (speed == 0 || moveDisplace <= 0) return transform()->position();
  const auto n = static_cast<int64_t>(std::floor(speed * t / moveDisplace));
  const int64_t p = n % 2;
  const engine::Vector3 right = transform()->right();
  const engine::Vector3 a = anchorPos + right * (moveDisplace / 2);
  const engine::Vector3 b = anchorPos - right * (moveDisplace / 2);
  const float along = std::clamp(speed * t - moveDisplace * static_cast<float>(n), 0.0f, moveDisplace);
  const bool fromB = p == 1 || p == -1;
  const engine::Vector3 from = fromB ? b : a;
  const engine::Vector3 to = fromB ? a : b;
  return from + (to - from).normalized() * along;
}

void Wall::Move(float t) {
  transform()->SetPosition(GetFutureWallWorldPosition(t));
  const float now = TimeManager::time();
  // The strict comparison also keeps a zero duration away from the division. The offset fades
  // evenly: 0.5 into a duration of 2 leaves three quarters of it.
  if (useOffset && now - offsetStartTime < offsetDuration) {
    ghDisplace = ghInitDisplace * (1 - std::clamp((now - offsetStartTime) / offsetDuration, 0.0f, 1.0f));
  } else {
    ghDisplace = engine::Vector3{};
  }
  // The colliders follow the exact place; only what the player sees glides.
  for (engine::MeshRenderer* mesh : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Transform* m = mesh->transform();
    // Clearing x and z first keeps the offsets of successive calls from adding up.
    m->SetLocalPosition(engine::Vector3{0, m->localPosition().y, 0});
    m->SetPosition(m->position() + ghDisplace);
  }
}

void Wall::OnUpdate(GameplayManagerStateData& data) {
  if (!isMoving) return;
  Move(data.gameType == GameType::MiniGame ? TimeManager::time() : MatchTime());
}

// Call this before the wall moves to the new time, since the gap is measured from where it stands
// now. The next Move takes the wall there at once, while the meshes start from the old place.
void Wall::SmothOffsetToTime(float currentTime, float normalizeTime) {
  offsetStartTime = TimeManager::time();
  offsetDuration = normalizeTime;
  const engine::Vector3 g = transform()->position() - GetFutureWallWorldPosition(currentTime);
  ghDisplace = g;
  ghInitDisplace = g;
  useOffset = true;
}

void Wall::ResetOffset() {
  useOffset = false;
  ghDisplace = engine::Vector3{};
  ghInitDisplace = engine::Vector3{};
}

void Wall::InstantiateLimiters() {
  limiters.clear();
  if (limiterTemplate.empty()) return;
  // The posts hang under the wall's parent, so they neither travel with the wall nor count among
  // its players.
  engine::Transform* parent = transform()->parent();
  for (int32_t i = 0; i < 2; ++i) {
    engine::GameObject* post =
        engine::Instantiate(engine::Template::Load(limiterTemplate), parent != nullptr ? parent->gameObject() : nullptr);
    if (post == nullptr) return;
    post->transform()->SetLocalScale(engine::Vector3{0.6f, 1, 0.6f});
    limiters.emplace_back(post);
  }
}

void Wall::SetupLimiters(bool enabled) {
  if (limiters.empty()) {
    if (!enabled) return;
    InstantiateLimiters();
    if (limiters.size() < 2) return;
  }
  if (!limiters[0] || !limiters[1]) return;
  if (limiters[0]->activeSelf() != enabled) {
    limiters[0]->SetActive(enabled);
    limiters[1]->SetActive(enabled);
  }
  if (!enabled || speed <= 0) return;
  std::vector<engine::Transform*> standing;
  for (int32_t i = 0; i < transform()->childCount(); ++i)
    if (transform()->GetChild(i)->gameObject()->activeSelf()) standing.push_back(transform()->GetChild(i));
  if (standing.empty()) return;
  const engine::Vector3 right = transform()->right();
  // Time 0 is one end of the travel; moveDisplace / speed, one full leg, is the other. Each post
  // stands 0.25 beyond the first or last active player there.
  Move(0);
  limiters[0]->transform()->SetPosition(standing.front()->position() + right * 0.25f);
  Move(moveDisplace / speed);
  limiters[1]->transform()->SetPosition(standing.back()->position() - right * 0.25f);
}

void Wall::OnEnable() { SetupLimiters(isMoving && movableWallData.allowDelimiters); }
void Wall::OnDisable() { SetupLimiters(false); }

}  // namespace Rerora
