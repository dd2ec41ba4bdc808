/*
 * Holds the game's shared tables and small helpers: fire levels and kick animations, wind
 * direction, visibility and canvas toggles, and conversions between the game's enums and the
 * server's numbers. The helpers keep no state of their own between calls. Numbers are
 * range-checked before they index a table or become an enum; an unknown one falls back to a
 * default, except that an unknown kick id gives no result.
 */
#include "match/control/Rerora.h"

#include <span>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"

namespace Rerora {

using SM = Rerora::specialMoves;

// The table rows below pass these by position, so their order matters: lookAtTarget comes before
// fakeLook, although the initializers run the other way round.
Rerora::ShotAnim::ShotAnim(specialMoves specialMove_, std::string name_, float impactTime_, float maxAnimSpeedMult_,
                           float extraMinSpeed_, float extraMaxSpeed_, float lateralMult_, float extraAngle_,
                           float lateralErrorMult_, float verticalErrorMult_, bool lookAtTarget_, bool fakeLook_,
                           float animationSpeed_)
    : name(std::move(name_)),
      impactTime(impactTime_),
      maxAnimSpeedMult(maxAnimSpeedMult_),
      extraMinSpeed(extraMinSpeed_),
      extraMaxSpeed(extraMaxSpeed_),
      lateralMult(lateralMult_),
      extraAngle(extraAngle_),
      lateralErrorMult(lateralErrorMult_),
      verticalErrorMult(verticalErrorMult_),
      animationSpeed(animationSpeed_),
      fakeLook(fakeLook_),
      lookAtTarget(lookAtTarget_),
      specialMove(specialMove_) {}

const std::array<Rerora::FireModeConfiguration, 5> Rerora::fireModeConfigs = {{
    {2, 0, 1.0f},
    {2, 0, 0.8f},
    {3, 0, 0.8f},
    {3, 33, 0.8f},
    {4, 33, 0.8f},
}};

// A row's position is the kick animation id, so moving a row changes which kick an id names.
const std::array<Rerora::ShotAnim, 3> Rerora::shotAnimations = {{
    {SM::weak_shot, "Shot_Weak", 0.7f, 1, 0, 0, 1, 0, 1, 1, false, false, 1.11f},
    {SM::strong_shot, "Shot", 0.7f, 1, 0, 0, 1, 0, 1, 1, false, false, 1.14f},
    {SM::strong_shot, "Shot_Still", 0.21f, 1, 0, 0, 1, 0, 1, 1, false, false, 1.0f},
}};

// Ids here run from 0 to 5, against 0 to 2 in the table above. Rows 1 and 4 share the name Shot
// and differ in their numbers, so the name does not identify a row.
const std::array<Rerora::ShotAnim, 6> Rerora::shotAnimationsPenalty = {{
    {SM::weak_shot, "Shot_Weak", 0.7f, 1, 0, 0, 1, 0, 1, 1, true, false, 0.97f},
    {SM::strong_shot, "Shot", 0.7f, 1, 0, 0, 1, 0, 1, 1, true, false, 1.07f},
    {SM::stop_fake, "FakeShot", 1.16f, 1, 0.09f, 0.02f, 0.72f, 0, 1, 1, true, false, 1.07f},
    {SM::left_right, "FakeShot_02", 0.49f, 1, 0.07f, -0.12f, 0.68f, 0, 1, 1, true, false, 1.01f},
    {SM::panenka, "Shot", 0.7f, 1, 0.25f, 0.105f, 0.63f, -9.3f, 1, 1, true, false, 1.07f},
    {SM::rabona, "Shot_Rabona", 0.77f, 1, 0.09f, 0.055f, 0.77f, -6.1f, 1, 1, false, false, 0.98f},
}};

Rerora::FireModeConfiguration Rerora::GetFireModeConfig(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(fireModeConfigs.size())) {
    engine::Debug::LogError("Rerora: fire level index " + std::to_string(index) + " is outside the fire table; using 0");
    return fireModeConfigs[0];
  }
  return fireModeConfigs[static_cast<size_t>(index)];
}

// An id can be valid for one table and not for the other: 4 is a penalty kick, but with penalty
// false it is logged and gives none.
std::optional<Rerora::ShotAnim> Rerora::GetShotAnim(int32_t id, bool penalty) {
  const size_t count = penalty ? shotAnimationsPenalty.size() : shotAnimations.size();
  if (id < 0 || static_cast<size_t>(id) >= count) {
    engine::Debug::LogError("Rerora: kick animation id " + std::to_string(id) + " is outside the table");
    return std::nullopt;
  }
  return penalty ? shotAnimationsPenalty[static_cast<size_t>(id)] : shotAnimations[static_cast<size_t>(id)];
}

// Draws an angle from the list the criteria choose. When avoidLastValue is given, a repeat is
// drawn again; the cap on draws keeps the loop finite even if a list held nothing but that value.
int32_t Rerora::GetRandomWindDirection(WindDirectionCriteria criteria, std::optional<int32_t> avoidLastValue) {
  int32_t retries = 0;
  while (true) {
    std::span<const int32_t> list;
    switch (criteria) {
      case WindDirectionCriteria::NoUpwards:
        list = windDirectionAnglesNoUpwards;
        break;
      case WindDirectionCriteria::NoDiagonals:
        list = windDirectionAnglesNoDiagonals;
        break;
      default:
        list = windDirectionAngles;
        break;
    }
    const int32_t angle = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    if (!avoidLastValue) return angle;
    // Ten draws at most; the tenth stands even when it repeats.
    ++retries;
    if (retries >= 10 || angle != *avoidLastValue) return angle;
  }
}

bool Rerora::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
  const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(camera);
  return engine::GeometryUtility::TestPlanesAABB(planes, renderer.bounds());
}

// Walks the node and its whole subtree. An animation is rewound only when its enabled state
// changes, so a second call with the same value does not restart a running one.
void Rerora::ToggleAllChildrenAnim(engine::Transform* node, bool active) {
  if (node == nullptr) return;
  if (auto* animation = node->gameObject()->GetComponent<engine::Animation>()) {
    if (animation->enabled() != active) animation->Rewind();
    animation->SetEnabled(active);
  }
  for (engine::Transform* child : node->children()) ToggleAllChildrenAnim(child, active);
}

void Rerora::ToggleCanvasGroup(engine::ui::CanvasGroup* group, bool active, bool force) {
  if (group == nullptr) return;
  // Full alpha alone counts as visible. A group at 0.5 is therefore taken as hidden: showing it
  // sets 1, while hiding it leaves 0.5 unless force is set.
  const bool visible = group->alpha() == 1.0f;
  if (visible != active || force) {
    group->SetAlpha(active ? 1.0f : 0.0f);
    if (group->gameObject()->GetComponent<engine::ui::Button>() != nullptr) group->SetInteractable(active);
    ToggleAllChildrenAnim(group->transform(), active);
  }
  // Set outside the branch, so it follows active even when the alpha needed no change.
  group->SetBlocksRaycasts(active);
}

Targets::TargetType Rerora::ConvertTargetType(int32_t targetType) {
  // halfBullseyeTop .. topRightAngle keep their number; movableBullseye and
  // anything unknown count as a plain bullseye.
  if (targetType >= 1 && targetType <= 4) return static_cast<Targets::TargetType>(targetType);
  return Targets::TargetType::Bullseye;
}

// Outcome numbers lie one above the enum: 2 becomes 1 and 5 becomes 4, while numbers outside 2 to
// 5 become Bullseye.
Targets::TargetType Rerora::ConvertOutcomeTargetType(int32_t outcomeTargetType) {
  if (outcomeTargetType >= 2 && outcomeTargetType <= 5) return static_cast<Targets::TargetType>(outcomeTargetType - 1);
  return Targets::TargetType::Bullseye;
}

Targets::TargetPart Rerora::ConvertTargetPart(int32_t outcomeTargetPart) {
  return outcomeTargetPart == 2 ? Targets::TargetPart::Outer : Targets::TargetPart::Inner;
}

int32_t Rerora::ConvertServerTargetClass(const Targets::ITarget& target) {
  constexpr int32_t kFix = 0, kPlaceable = 1, kMovable = 2;
  switch (target.targetTypeData.classType) {
    case Targets::TargetClass::Placeable:
      return kPlaceable;
    // A movable target is reported as movable only while it is moving; at rest it goes out as
    // placeable.
    case Targets::TargetClass::Movable: {
      const auto* placeable = dynamic_cast<const Targets::IPlaceableTarget*>(&target);
      if (placeable == nullptr) {
        engine::Debug::LogError("Rerora: a movable target is not placeable; reported as placed");
        return kPlaceable;
      }
      return placeable->isMoving() ? kMovable : kPlaceable;
    }
    default:
      return kFix;
  }
}

// Undoes ConvertTargetType for 1 to 4; other types become 0.
int32_t Rerora::ConvertServerTargetType(Targets::TargetType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= 1 && value <= 4 ? value : 0;
}

// Numbers other than 1 and 2 count as Near, which ConvertServerDistance writes as 0.
Player::PlayerShots::Distance Rerora::ConvertDistance(int32_t distance) {
  if (distance == 2) return Player::PlayerShots::Distance::Far;
  if (distance == 1) return Player::PlayerShots::Distance::Mid;
  return Player::PlayerShots::Distance::Near;
}

int32_t Rerora::ConvertServerDistance(Player::PlayerShots::Distance distance) {
  if (distance == Player::PlayerShots::Distance::Far) return 2;
  if (distance == Player::PlayerShots::Distance::Mid) return 1;
  return 0;
}

namespace {
// Indexed by the numeric value of AISkillLevel, so the order here must follow the enum's.
constexpr const char* kSkillNames[] = {"very_easy", "easy", "medium", "hard", "very_hard", "ultra_hard"};
}

// An enum can hold a number that names no level; 6, say, would index past the six names, so it
// becomes medium.
Rerora::AISkillLevel Rerora::ValidSkillLevel(AISkillLevel level) {
  const int32_t value = static_cast<int32_t>(level);
  return value >= 0 && value <= 5 ? level : AISkillLevel::medium;
}

const char* Rerora::AISkillLevelName(AISkillLevel level) {
  return kSkillNames[static_cast<int32_t>(ValidSkillLevel(level))];
}

// The match is exact, so "Hard" with a capital gives the fallback medium and not hard.
Rerora::AISkillLevel Rerora::AISkillLevelFromName(const std::string& name) {
  for (int32_t i = 0; i < 6; ++i)
    if (name == kSkillNames[i]) return static_cast<AISkillLevel>(i);
  return AISkillLevel::medium;
}

}  // namespace Rerora
