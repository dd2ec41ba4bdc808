/*
 * Animates the experience gain as a coroutine: the points flyer first, then the bar moving from
 * the cached fraction to the present one. Start publishes the component on the tree's blackboard,
 * where the level-up step finds it through FromBoard. A level-up splits the animation into two
 * fills with a wait for "levelUpComplete" between them. The stored routine handle is the shared
 * state: it tells callers whether a sequence is in progress, and ShowExpFeedbacks uses it to stop
 * the old one before starting another.
 */
#include "rewards/steps/ExpFeedback.h"

#include <algorithm>
#include <string>

#include "config/ConfigurationManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(ExpFeedback, engine::Behaviour);

namespace {
constexpr const char* kBoardKey = "XPFeedbackObject";

int32_t XpNow() {
  PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.xp : 0;
}

// A zero need would divide by zero: such a bar reads as full.
float Fraction(float value, float need) { return need > 0.0f ? value / need : 1.0f; }
}  // namespace

void ExpFeedback::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("flyerExp", flyerExp);
  visitor.Field("expBarImage", expBarImage);
  visitor.Field("expBarCurve", expBarCurve);
  visitor.Field("tfPlayerLevel", tfPlayerLevel);
}

void ExpFeedback::Start() {
  bt = GetComponent<Quillon::BehaviourTree::BehaviourTree>();
  if (bt) bt->GetBlackBoard().WriteProperty(kBoardKey, Quillon::BehaviourTree::ObjectRef(this));
}

ExpFeedback* ExpFeedback::FromBoard(Quillon::BehaviourTree::BlackBoard* board) {
  if (board == nullptr) return nullptr;
  const Quillon::BehaviourTree::Value value = board->ReadProperty(kBoardKey);
  // A value of another kind, or an object of another class, gives null instead of a bad cast.
  const auto* ref = std::get_if<Quillon::BehaviourTree::ObjectRef>(&value);
  return ref != nullptr ? dynamic_cast<ExpFeedback*>(ref->get()) : nullptr;
}

Quillon::BehaviourTree::BlackBoard* ExpFeedback::Board() { return bt ? &bt->GetBlackBoard() : nullptr; }

void ExpFeedback::ShowExpFeedbacks() {
  if (!expBarImage) return;
  // Two routines would both write the fill amount, so the earlier one is stopped before a new one
  // starts.
  if (expBarProgress.valid()) {
    StopRoutine(expBarProgress);
    expBarProgress = {};
  }
  // With either object inactive the handle stays invalid, so a caller that polls GetExpBarProgress
  // can simply ask again later.
  if (expBarImage->gameObject()->activeInHierarchy() && gameObject()->activeInHierarchy()) {
    expBarProgress = StartRoutine(ExpBarFill(this));
  }
}

engine::RoutineHandle ExpFeedback::GetExpBarProgress() const {
  // The engine is asked because a routine that leaves early does not clear the stored handle.
  return engine::IsRoutineRunning(expBarProgress) ? expBarProgress : engine::RoutineHandle{};
}

float ExpFeedback::GetStartValueOfExpBar() const {
  PlayerData* player = PlayerData::Instance();
  return player != nullptr ? Fraction(player->cachedExp, player->cachedXpToNextLevel) : 0.0f;
}

// Measures present experience against the old level's need. With a need of 100, a start of 0.2 and
// 30 points now, the end is 0.3; a start of 0.6 and 10 points gives 0.1, which is below the start,
// so the bar goes to 1.0.
float ExpFeedback::GetEndCachedValueOfExpBar(float startFillAmount) const {
  PlayerData* player = PlayerData::Instance();
  const float need = player != nullptr ? player->cachedXpToNextLevel : 0.0f;
  const float reached = std::clamp(Fraction(static_cast<float>(XpNow()), need), 0.0f, 1.0f);
  // Not above where the bar started: the player passed into a new level.
  return startFillAmount >= reached ? 1.0f : reached;
}

float ExpFeedback::GetEndCurrentValueOfExpBar() const {
  ConfigurationManager* config = ConfigurationManager::Instance();
  // The need comes from the configuration here, not from the cached value, because the second fill
  // belongs to the new level. Without a configuration the need is zero and the bar reads as full.
  const float need = config != nullptr ? static_cast<float>(config->GetXPToNextLevel()) : 0.0f;
  return Fraction(static_cast<float>(XpNow()), need);
}

float ExpFeedback::GetExpBarFillTime(float startFillAmountValue, float endFillAmountValue) {
  // From 0.25 to 0.75 takes 0.5 * 4 = 2 seconds; from 0 to 0.1 would take 0.4 and is raised to
  // 0.7. The lower bound also keeps the divisor in Fill above zero.
  return std::clamp((endFillAmountValue - startFillAmountValue) * EXP_BAR_WHOLE_FILL_TIME, EXP_BAR_MIN_FILL_TIME,
                    EXP_BAR_WHOLE_FILL_TIME);
}

engine::Routine ExpFeedback::Fill(engine::Ref<ExpFeedback> self, float start, float end) {
  const float fillTime = GetExpBarFillTime(start, end);
  float step = 0.0f;
  while (step < 1.0f) {
    // The component or its image can be destroyed between frames, so both are tested again after
    // each suspension.
    if (!self || !self->expBarImage) co_return;
    step += engine::Time::deltaTime() / fillTime;
    // The curve's output is clamped, so a curve that overshoots cannot carry the bar past its two
    // ends.
    const float k = engine::Mathf::Clamp01(self->expBarCurve.Evaluate(step));
    self->expBarImage->SetFillAmount(start + (end - start) * k);
    co_await engine::NextFrame{};
  }
  // Lands exactly on the end value, even when the curve does not finish at 1.
  if (self && self->expBarImage) self->expBarImage->SetFillAmount(end);
}

engine::Routine ExpFeedback::ExpBarFill(engine::Ref<ExpFeedback> self) {
  // Both ends are fixed before the delay, so a later change to the cached values does not move
  // this fill.
  const float start = self->GetStartValueOfExpBar();
  const float end = self->GetEndCachedValueOfExpBar(start);
  co_await engine::WaitForSeconds{kFlyerDelay};
  if (!self) co_return;

  Quillon::BehaviourTree::BlackBoard* board = self->Board();
  if (self->flyerExp) {
    std::string text = LocalizationManager::Localized("reward_exp");
    const std::string points = board != nullptr ? std::to_string(Reward::Steps::ReadInt(board, "expPoints")) : "0";
    // The search resumes after the inserted digits. A text of "$ XP" with 120 points would become
    // "120 XP", and the label then puts a plus sign in front.
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + points.size())) {
      text.replace(at, 1, points);
    }
    if (engine::Transform* child = self->flyerExp->transform()->Find("tfValue")) {
      if (auto* label = child->GetComponent<engine::ui::Text>()) label->SetText("+" + text);
    }
    Reward::Steps::SetActive(self->flyerExp.get(), true);
  }

  auto first = Fill(self, start, end);
  co_await std::move(first);
  if (!self) co_return;
  board = self->Board();
  if (board == nullptr || !Reward::Steps::ReadBool(board, "levelUp")) {
    self->expBarProgress = {};
    co_return;
  }

  // The handle stays set during this wait, so GetExpBarProgress still reports a running sequence
  // and the level-up step does not start a second one. The board is fetched again after every
  // frame because the tree may have gone meanwhile.
  while (!Reward::Steps::ReadBool(board, "levelUpComplete")) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    board = self->Board();
    if (board == nullptr) co_return;
  }

  if (self->tfPlayerLevel) {
    PlayerData* player = PlayerData::Instance();
    self->tfPlayerLevel->SetText(std::to_string(player != nullptr ? player->userData.level() : 0));
  }
  // The new level's bar starts empty, whatever the first fill left on the image.
  auto second = Fill(self, 0.0f, self->GetEndCurrentValueOfExpBar());
  co_await std::move(second);
  if (self) self->expBarProgress = {};
}
