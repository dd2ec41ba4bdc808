/*
 * Places score pop-ups near a hit and fills in their text. ShowPlayerPointsNotice picks one of
 * five fixed items by ball bonus and target, while ShowMultiplePlayerPointsNotice takes a free
 * item from a pool, spaces it from its neighbours with CheckPosition and starts a routine that
 * hides it. Both go through PlaceNear, which also stores the main camera in refCamera;
 * CheckPosition, MoveTo and LateUpdate do nothing without it. A pooled item counts as free while
 * its object is inactive, so hiding it is what returns it to the pool.
 */
#include "match_ui/ingame/ScorePlusContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "match/ball/BallBonus.h"
#include "match/targets/TargetHit.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "minigames/MovableTargetBase.h"
#include "minigames/TargetBase.h"

ENGINE_REGISTER_TYPE(ScorePlusContainer, engine::Component);

using namespace ingame;

namespace {

constexpr const char* kTemplate = "match/ScorePlusContainer";

// A missing item counts as hidden. For lost points this selects the absent red template, and the
// caller then returns without a pop-up.
bool ItemShown(const engine::Ref<ScorePlusItem>& item) {
  const ScorePlusItem* i = item.get();
  return i != nullptr && i->gameObject()->activeSelf();
}

void ShowItem(const engine::Ref<ScorePlusItem>& item, bool shown) {
  if (ScorePlusItem* i = item.get()) i->gameObject()->SetActive(shown);
}

// Follows construction and destruction, so inactive containers count too. FindExisting relies on
// this to skip the scan at 0 and to accept its kept answer at 1.
int32_t& LiveContainers() {
  static int32_t count = 0;
  return count;
}

engine::Ref<ScorePlusContainer>& LastFound() {
  static engine::Ref<ScorePlusContainer> found;
  return found;
}

}  // namespace

ScorePlusContainer::ScorePlusContainer() { ++LiveContainers(); }
ScorePlusContainer::~ScorePlusContainer() { --LiveContainers(); }

ScorePlusContainer* ScorePlusContainer::FindExisting() {
  if (LiveContainers() == 0) return nullptr;
  // The only one alive, still on its live object: the scan could find no other.
  if (ScorePlusContainer* last = LastFound().get();
      last != nullptr && LiveContainers() == 1 && last->gameObject() != nullptr && !last->gameObject()->IsDestroyed())
    return last;
  // The argument true includes inactive objects. HidePlayerPointsNotice switches the container
  // off, and without it Find would miss that one and make a second.
  ScorePlusContainer* found = engine::Object::FindObjectOfType<ScorePlusContainer>(true);
  LastFound() = found;
  return found;
}

ScorePlusContainer* ScorePlusContainer::Find() {
  if (auto* found = FindExisting()) return found;
  // A container is made only while a gameplay manager exists; one already alive has been returned
  // above regardless.
  if (Rerora::GameplayManager::Get() == nullptr) return nullptr;
  auto original = engine::Template::Load(kTemplate);
  engine::GameObject* made = original ? engine::Instantiate(original, nullptr) : nullptr;
  return made != nullptr ? made->GetComponent<ScorePlusContainer>() : nullptr;
}

engine::Vector3 ScorePlusContainer::PlaceNear(engine::Vector3 hitPoint) {
  // Read again for each hit, so the spacing and turning that follow use the current main camera.
  refCamera = engine::Camera::main();
  const engine::Camera* cam = refCamera.get();
  if (cam == nullptr) return hitPoint;
  // A little toward the camera, so the pop-up is not inside the target.
  const engine::Vector3 towardHit = (hitPoint - cam->transform()->position()).normalized();
  // With the camera at z -10 and a hit at z 0 straight ahead, the direction is +z and the pop-up
  // lands at z -1.5.
  return hitPoint - towardHit * 1.5f;
}

void ScorePlusContainer::ShowPlayerPointsNotice(int32_t points, int32_t extraScore,
                                                const Rerora::Targets::TargetHit& hit,
                                                const std::string& overrideStrokeColor, bool setHigherRenderQueue) {
  const Rerora::GameplayManagerStateData* d = Match();
  const Rerora::Ball::BallBonus* bonus = d != nullptr ? d->ballBonus.get() : nullptr;
  gold = bonus != nullptr && bonus->goldBonus;
  thunder = bonus != nullptr && bonus->thunderBonus;
  if (const Rerora::Targets::ITarget* target = hit.target.get()) {
    white = false;
    const auto inner = Rerora::GameplayManager::Services().TargetPoints(target->targetType, Rerora::Targets::TargetPart::Inner);
    // Compares points alone, without extraScore: if the inner part is worth 10, a hit with points
    // 10 and extraScore 2 is orange and reads "+12".
    orange = inner && points == *inner;
    const auto* movable = dynamic_cast<const Rerora::Targets::MovableTargetBase*>(target);
    moving = movable != nullptr && movable->speed != 0 &&
             (target->targetType == Rerora::Targets::TargetType::Bullseye ||
              target->targetType == Rerora::Targets::TargetType::MovableBullseye);
  } else {
    moving = orange = false;
    white = true;
  }
  transform()->SetPosition(PlaceNear(hit.point));
  // Thunder outranks the rest, so a hit without a target then takes SuperchargedBlue although
  // white is set. The reference binds to the member itself, because the loop below recognises the
  // chosen item by its address.
  const engine::Ref<ScorePlusItem>& item =
      thunder ? (orange ? SuperchargedOrange : SuperchargedBlue)
              : (orange ? NormalOrange : (white ? NormalWhite : NormalBlue));
  for (const auto* other : {&SuperchargedOrange, &SuperchargedBlue, &NormalOrange, &NormalBlue, &NormalWhite,
                            &NormalMinigame, &NormalMinigameRed})
    ShowItem(*other, other == &item);
  std::string first, second;
  // Moving wins over gold, so a gold ball on a moving target shows only the moving line. With
  // thunder this line drops to second place.
  const std::string bonusLine = moving ? Localized("ingame_moving_target") : gold ? Localized("ingame_magicball") : "";
  if (thunder) {
    first = Localized("ingame_supercharged");
    second = bonusLine;
  } else {
    first = bonusLine;
  }
  ScorePlusItem* shown = item.get();
  if (shown == nullptr) return;
  engine::Color stroke;
  if (!overrideStrokeColor.empty() && engine::Color::TryParseHtmlString("#" + overrideStrokeColor, stroke))
    for (const auto& outline : shown->PointsOutlines)
      if (engine::TextMesh* t = outline.get()) t->color = stroke;
  shown->Setup("+" + std::to_string(points + extraScore), first, second, setHigherRenderQueue);
  // Restarts the container rather than the item, after Setup has filled in the text. This also
  // brings back a container that HidePlayerPointsNotice switched off.
  Replay(engine::Ref<engine::GameObject>(gameObject()));
}

void ScorePlusContainer::ShowMultiplePlayerPointsNotice(int32_t points, int32_t extraScore,
                                                        const Rerora::Targets::TargetHit& hit, float life) {
  const engine::Vector3 at = PlaceNear(hit.point);
  for (const auto* single : {&SuperchargedOrange, &SuperchargedBlue, &NormalOrange, &NormalBlue, &NormalWhite})
    ShowItem(*single, false);
  // The template joins its own pool, so it is used before any copy is made. The search prevents a
  // second entry, and after ClearInstantiated the next call adds it again.
  if (NormalMinigame && std::find(duplicatedScoreItems.begin(), duplicatedScoreItems.end(), NormalMinigame) ==
                            duplicatedScoreItems.end())
    duplicatedScoreItems.push_back(NormalMinigame);
  // Returns the first hidden item, or else a new copy parented to this container and added to the
  // pool. The result is empty when nothing is free and there is no template.
  const auto take = [&](std::vector<engine::Ref<ScorePlusItem>>& pool, const engine::Ref<ScorePlusItem>& original) {
    for (const auto& item : pool)
      if (item && !item->gameObject()->activeSelf()) return item;
    if (!original) return engine::Ref<ScorePlusItem>();
    engine::GameObject* copy = engine::Instantiate(*original->gameObject(), gameObject());
    engine::Ref<ScorePlusItem> made(copy->GetComponent<ScorePlusItem>());
    pool.push_back(made);
    return made;
  };
  engine::Ref<ScorePlusItem> item;
  // Zero counts as a gain and shows "+". The red template stays outside its pool, so it is tried
  // first and the red copies serve only while it is showing.
  if (points >= 0) {
    item = take(duplicatedScoreItems, NormalMinigame);
  } else if (ItemShown(NormalMinigameRed)) {
    item = take(duplicatedRedScoreItems, NormalMinigameRed);
  } else {
    item = NormalMinigameRed;
  }
  ScorePlusItem* shown = item.get();
  if (shown == nullptr) return;
  // MoveTo leaves a cached screen position on an item, and pooled items come back, so the reset
  // precedes the new placement.
  shown->ResetScreenPos();
  shown->transform()->SetPosition(at);
  shown->gameObject()->SetActive(true);
  // Gains and losses share the screen, so both pools are compared, plus the red template, which
  // neither pool holds.
  std::vector<engine::Ref<ScorePlusItem>> all = duplicatedScoreItems;
  all.insert(all.end(), duplicatedRedScoreItems.begin(), duplicatedRedScoreItems.end());
  if (NormalMinigameRed) all.push_back(NormalMinigameRed);
  CheckPosition(*shown, all);
  // No Replay here: restarting the container would disturb pop-ups still on show.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // The sign comes from points and extraScore adds to the size: 2 and 1 read "+3", -2 and 1 read
  // "-3".
  shown->Setup(std::string(points < 0 ? "-" : "+") + std::to_string(extraScore + std::abs(points)), "", "", false);
  StartRoutine(DisableDelayed(life, item));
}

// The z of screen is the depth from the camera. CheckPosition passes a neighbour's y and z, so the
// moved item lines up with it.
void ScorePlusContainer::MoveTo(ScorePlusItem& item, engine::Vector3 screen) {
  const engine::Camera* cam = refCamera.get();
  if (cam == nullptr) return;
  item.transform()->SetPosition(cam->ScreenToWorldPoint(screen));
  item.cachedScreenPos = screen;
}

// Keeps pop-ups apart by x only; height plays no part. Each visible neighbour gives a left and a
// right edge, and once sorted, the spans from odd indices to the next are the gaps between
// separate neighbours. Neighbours at 100 and 300 give 60, 140, 260, 340, so the gap is 140 to 260:
// an item at 200 stays, while one at 110 moves to the middle, 200.
void ScorePlusContainer::CheckPosition(ScorePlusItem& scoreItem,
                                       const std::vector<engine::Ref<ScorePlusItem>>& listToCompare) {
  const engine::Camera* cam = refCamera.get();
  if (cam == nullptr) return;
  const float half = kItemWidth / 2;
  const float a = scoreItem.GetScreenPos(*cam).x;
  std::vector<engine::Vector3> points;
  for (const auto& other : listToCompare) {
    ScorePlusItem* o = other.get();
    if (o == nullptr || o == &scoreItem || !o->gameObject()->activeSelf()) continue;
    const engine::Vector3 p = o->GetScreenPos(*cam);
    points.push_back({p.x - half, p.y, p.z});
    points.push_back({p.x + half, p.y, p.z});
  }
  if (points.empty()) return;
  std::stable_sort(points.begin(), points.end(), [](const engine::Vector3& l, const engine::Vector3& r) { return l.x < r.x; });
  const size_t count = points.size();
  for (size_t i = 1; i + 1 < count; i += 2)
    if (points[i].x <= a - half && a + half <= points[i + 1].x) return;
  // Takes the first wide enough gap from the left, not the nearest one.
  for (size_t i = 1; i + 1 < count; i += 2) {
    if (std::fabs(points[i + 1].x - points[i].x) > kItemWidth) {
      MoveTo(scoreItem, {(points[i].x + points[i + 1].x) / 2, points[i].y, points[i].z});
      return;
    }
  }
  // Without a usable gap the item goes beside the outermost edge on the nearer side, and to the
  // right on a tie. One neighbour at 100 offers 20 and 180; an item at 95 is 75 from the left and
  // 85 from the right, so it goes to 20.
  const float left = points.front().x - half;
  const float right = points.back().x + half;
  if (std::fabs(right - a) <= std::fabs(left - a)) {
    MoveTo(scoreItem, {right, points.back().y, points.back().z});
  } else {
    MoveTo(scoreItem, {left, points.front().y, points.front().z});
  }
}

// Takes the reference by value, as the routine outlives the call, and tests it after the wait
// because ClearInstantiated may have destroyed the copy meanwhile.
engine::Routine ScorePlusContainer::DisableDelayed(float delay, engine::Ref<ScorePlusItem> scoreItem) {
  co_await engine::WaitForSeconds{delay};
  if (scoreItem) scoreItem->gameObject()->SetActive(false);
}

void ScorePlusContainer::HidePlayerPointsNotice() {
  gameObject()->SetActive(false);
  ShowItem(NormalMinigame, false);
  ShowItem(NormalMinigameRed, false);
}

void ScorePlusContainer::ClearInstantiated() {
  // The gained pool also holds the template, which must survive; the red pool holds copies only
  // and needs no such test.
  for (const auto& item : duplicatedScoreItems)
    if (item && item != NormalMinigame) engine::Object::Destroy(item->gameObject());
  duplicatedScoreItems.clear();
  for (const auto& item : duplicatedRedScoreItems)
    if (item) engine::Object::Destroy(item->gameObject());
  duplicatedRedScoreItems.clear();
}

void ScorePlusContainer::LateUpdate() {
  const engine::Camera* cam = refCamera.get();
  if (cam == nullptr) return;
  engine::Vector3 forward = cam->transform()->position() - transform()->position();
  // Dropping the height keeps the pop-up upright, turning it about the vertical axis only. With
  // the camera straight above, no direction is left and the old rotation stays.
  forward.y = 0;
  if (forward.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(forward));
}

// Only the scene references are visited; the flags, camera and pools are filled at run time.
void ScorePlusContainer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("SuperchargedOrange", SuperchargedOrange);
  v.Field("SuperchargedBlue", SuperchargedBlue);
  v.Field("NormalOrange", NormalOrange);
  v.Field("NormalBlue", NormalBlue);
  v.Field("NormalWhite", NormalWhite);
  v.Field("NormalMinigame", NormalMinigame);
  v.Field("NormalMinigameRed", NormalMinigameRed);
}
