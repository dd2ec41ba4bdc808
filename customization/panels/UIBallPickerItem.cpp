/*
 * Draws one ball in the reward picker from the balls manager's record of it. SetupById stores the
 * id, reward and selection, takes over the category's look and ends in Redraw, which works out
 * counts, ticks and bar afresh. The ball is looked up by id at each use and no pointer to it is
 * kept. ToggleUpgradeUi marks the ticks the next level would add: Redraw calls it for the ball's
 * present state, OnLevelReached for a level the picked cards would reach.
 */
#include "customization/panels/UIBallPickerItem.h"

#include <algorithm>
#include <string>

#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Mask.h"
#include "match/control/Rerora.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIBallPickerItem, engine::Component);

namespace {

constexpr int32_t kTicks = 5;
const engine::Color kWhite{1, 1, 1, 1};

engine::Transform* Child(engine::Transform* row, const char* name) { return row != nullptr ? row->Find(name) : nullptr; }

engine::ui::Image* Tick(engine::Transform* group, int32_t i) {
  // A group with fewer children than kTicks gives null for the rest, and the callers skip those.
  if (group == nullptr || i >= group->childCount()) return nullptr;
  return group->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>();
}

// The ball's stat of a row now, and after the next level (a ball not owned
// reads its first level for both the present and the step).
int32_t StatNow(const BallObj& ball, int32_t row) {
  if (ball.level == 0) {
    return row == 0 ? ball.NextUpgradePower(0) : row == 1 ? ball.NextUpgradeAccuracy(0) : ball.NextUpgradeCurve(0);
  }
  return row == 0 ? ball.SkillPower : row == 1 ? ball.SkillAccuracy : ball.SkillCurve;
}

int32_t StatNext(const BallObj& ball, int32_t row) {
  // At level 0 the present stat is already the first upgrade, so the next one lies a step further:
  // with power 1, 3, 5 such a ball compares 1 with 3, just as it would at level 1.
  const int32_t extra = ball.level == 0 ? 1 : 0;
  return row == 0 ? ball.NextUpgradePower(extra) : row == 1 ? ball.NextUpgradeAccuracy(extra) : ball.NextUpgradeCurve(extra);
}

}  // namespace

// A ball without BallData counts as no ball, so callers can read BallData once they have tested
// the pointer.
const BallObj* UIBallPickerItem::Ball() const {
  BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(itemId) : nullptr;
  return ball != nullptr && ball->BallData ? ball : nullptr;
}

engine::Transform* UIBallPickerItem::Row(int32_t index) const {
  return index == 0 ? ballStat1.get() : index == 1 ? ballStat2.get() : ballStat3.get();
}

bool UIBallPickerItem::AtMax() const {
  const BallObj* ball = Ball();
  return ball != nullptr && ball->level >= ball->BallData->MaxLevel();
}

void UIBallPickerItem::SetupById(int32_t id, bool selected, int32_t reward) {
  rewardAmount = reward;
  isSelected = selected;
  productType = Kind();
  itemId = id;
  const BallObj* ball = Ball();
  if (ball != nullptr) {
    // Without a ball or UIData the look of the previous setup stays.
    if (const UIData* ui = UIData::Get()) ballCategoryData_ = ui->GetBallCategoryData(ball->BallData->category);
  }
  for (int32_t r = 0; r < 3; ++r) {
    engine::Transform* back = Child(Row(r), "stat_tick_backgorund");
    for (int32_t i = 0; i < kTicks; ++i)
      if (engine::ui::Image* tick = Tick(back, i)) tick->SetColor(ballCategoryData_.skillBarItemColor);
  }
  // The labels belong to the template's rows, not to the ball, so one lookup serves later setups
  // too. It has to come before Redraw, which writes their texts.
  if (!initialized_) {
    engine::Ref<engine::ui::Text>* labels[3] = {&tfStat1Label, &tfStat2Label, &tfStat3Label};
    for (int32_t r = 0; r < 3; ++r)
      if (engine::Transform* label = Child(Row(r), "tfStatLabel")) *labels[r] = label->gameObject()->GetComponent<engine::ui::Text>();
    initialized_ = true;
  }
  if (levelAnim) {
    levelAnim->Rewind();
    levelAnim->Stop();
  }
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(selected);
  if (tfRewardAmount) tfRewardAmount->SetText("x" + std::to_string(reward));
  Redraw();
}

void UIBallPickerItem::Redraw() {
  // Stops the cell's running routines first, so that none of them writes over the values drawn
  // below.
  StopAllRoutines();
  const BallObj* ball = Ball();
  if (ball == nullptr) return;
  quantity = ball->getQuantity(false);
  // A ball not owned is measured against the second level's step.
  nextQuantity = ball->getQuantityForTheNextLevel(ball->level == 0 ? 1 : 0);
  // With 8 cards and a reward of 5, a selected cell counts 13 and an unselected one 8.
  currentQuantity = quantity + (isSelected ? rewardAmount : 0);
  // The holder's group shows the cell and lets its taps through.
  if (engine::Transform* parent = transform()->parent()) {
    Rerora::Rerora::ToggleCanvasGroup(parent->gameObject()->GetComponent<engine::ui::CanvasGroup>(), true, false);
  }
  iconReady = ball->IsBallIconAvailable();
  if (icoImage) icoImage->SetSprite(ball->GetBallIconForUi());
  if (tfName) {
    tfName->SetColor(ballCategoryData_.nameColor);
    SetOutline(tfName.get(), ballCategoryData_.outlineColor);
  }
  const bool atMax = AtMax();
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(std::max(currentQuantity, 0)) + "/" + std::to_string(nextQuantity));
  }
  if (tfLevel) tfLevel->SetText(ball->level == 0 ? "1" : std::to_string(ball->level));
  if (tfStat1Label) tfStat1Label->SetText(LocalizationManager::Localized("ball_power"));
  if (tfStat2Label) tfStat2Label->SetText(LocalizationManager::Localized("ball_accuracy"));
  if (tfStat3Label) tfStat3Label->SetText(LocalizationManager::Localized("ball_curve"));
  for (int32_t r = 0; r < 3; ++r) {
    engine::Transform* active = Child(Row(r), "stat_tick_active");
    const int32_t value = StatNow(*ball, r);
    for (int32_t i = 0; i < kTicks; ++i) {
      if (engine::ui::Image* tick = Tick(active, i)) {
        engine::Color c = tick->color();
        // Ticks are hidden by alpha and stay active: a stat of 2 gives alpha 1, 1, 0, 0, 0. An
        // unactive ball shows none.
        c.a = i < value && !ball->IsUnactive() ? 1.0f : 0.0f;
        tick->SetColor(c);
      }
    }
  }
  ToggleUpgradeUi(!atMax && ball->CanLevelUp());
  // The comparison is strict: 11 of 10 is reached, 10 of 10 is not. The last level always is.
  const bool reached = nextQuantity < currentQuantity || atMax;
  // Has to follow ToggleUpgradeUi, which leaves the bar in the ready colour whatever its argument.
  SetBarColor(reached ? kPickerReady : ballCategoryData_.barsColor);
  if (iconBackground) iconBackground->SetSprite(ballCategoryData_.backgroundIcon);
  if (background) background->SetColor(ballCategoryData_.backgroundColor);
  if (titleGradient) titleGradient->SetColor(ballCategoryData_.gradientColor);
  if (statsBG) statsBG->SetColor(ballCategoryData_.skillBarColor);
  SetOutline(tfExp.get(), reached ? kRedrawReached : ballCategoryData_.expOutlineColor);
  SetOutline(tfLevel.get(), reached ? kRedrawReached : ballCategoryData_.expOutlineColor);
  // The test for a step of zero or less also keeps the division from running on zero. The ratio is
  // not clamped here: 11 of 10 passes 1.1.
  FillBar(expBar.get(), atMax || nextQuantity <= 0
                            ? 1.0f
                            : static_cast<float>(currentQuantity) / static_cast<float>(nextQuantity));
  if (tfName) tfName->SetText(UIDynamic::LocalizedText(ball->BallData->Tag));
  if (tfLevel) tfLevel->SetColor(kWhite);
  if (tfExp) tfExp->SetColor(kWhite);
}

void UIBallPickerItem::ToggleUpgradeUi(bool canUpgrade) {
  SetBarColor(kPickerReady);
  const BallObj* ball = Ball();
  if (ball == nullptr) return;
  for (int32_t r = 0; r < 3; ++r) {
    engine::Transform* marks = Child(Row(r), "stat_tick_upgrade");
    if (marks == nullptr) continue;
    if (auto* clip = marks->gameObject()->GetComponent<engine::Animation>()) {
      clip->SetEnabled(canUpgrade);
      if (canUpgrade) clip->Play();
    }
    const int32_t now = StatNow(*ball, r);
    const int32_t next = StatNext(*ball, r);
    for (int32_t i = 0; i < kTicks && i < marks->childCount(); ++i) {
      // Marks just the gain: going from 1 to 3 shows the ticks at index 1 and 2. With canUpgrade
      // false all marks go off, which clears those of an earlier ball.
      marks->GetChild(i)->gameObject()->SetActive(canUpgrade && i >= now && i < next);
    }
  }
}

void UIBallPickerItem::OnLevelReached() {
  SetOutline(tfLevel.get(), kReachedOutline);
  // The ball itself is still at its old level here, so StatNow and StatNext span exactly the level
  // that the picked cards would buy.
  ToggleUpgradeUi(true);
}

void UIBallPickerItem::RefreshBundleData() {
  const BallObj* ball = Ball();
  // iconReady lets the late icon be set once per redraw; until it is available each call leaves
  // the cell as it is and a later one can try again.
  if (iconReady || ball == nullptr || !ball->IsBallIconAvailable()) return;
  iconReady = true;
  if (icoImage) icoImage->SetSprite(ball->GetBallIconForUi());
}

void UIBallPickerItem::Fields(engine::FieldVisitor& v) {
  UICardPickerItem::Fields(v);
  v.Field("levelAnim", levelAnim);
  v.Field("ballStat1", ballStat1);
  v.Field("ballStat2", ballStat2);
  v.Field("ballStat3", ballStat3);
  v.Field("statsBG", statsBG);
  v.Field("background", background);
  v.Field("iconBackground", iconBackground);
  v.Field("titleGradient", titleGradient);
  v.Field("barLightFX", barLightFX);
}
