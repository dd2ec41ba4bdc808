/*
 * Runs the medal reveal as a state machine driven by elapsed time. A Play method sets the starting
 * pose, records the time and enters a Playing state; Update then moves the objects, and the
 * matching Skip method sets the closing pose. Skip is therefore both the normal finish and the
 * shortcut. Awake records the resting layout from which the poses are computed, so it must run
 * before anything else. Initialize then resets the scene and stores the medal counts, the
 * background phase follows, and the medals phase ends in Done.
 */
#include "rewards/medals/MedalAnimationHandler.h"

#include <algorithm>
#include <string>

#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using State = MedalAnimationHandler::AnimationState;

ENGINE_REGISTER_ENUM(MedalAnimationHandler::AnimationState, NotInitialized, WaitingTitleAnimation,
                     PlayingTitleAnimation, WaitingBackgroundAnimation, PlayingBackgroundAnimation,
                     WaitingMedalsAnimation, PlayingMedalsAnimation, Done);
ENGINE_REGISTER_TYPE(MedalAnimationHandler, engine::Component);

namespace {

// Indexed by Index(k), so the order must stay bronze, silver, gold.
constexpr const char* kMedalSounds[3] = {"medal_bronze", "medal_silver", "medal_gold"};

// Reads the position that PlaceAt writes: the anchored position for UI objects, the local position
// for others. The two must use the same choice, or an object would be put back somewhere else.
// Depth is dropped, so a non-UI object returns at z = 0.
Vector3 AnchoredOrigin(engine::GameObject* go) {
  if (auto* rect = engine::ui::RectTransform::Of(go)) {
    const Vector2 p = rect->anchoredPosition();
    return Vector3{p.x, p.y, 0.0f};
  }
  const Vector3 p = go->transform()->localPosition();
  return Vector3{p.x, p.y, 0.0f};
}

void PlaceAt(engine::GameObject* go, Vector3 origin) {
  if (auto* rect = engine::ui::RectTransform::Of(go)) {
    rect->SetAnchoredPosition(Vector2{origin.x, origin.y});
  } else {
    go->transform()->SetLocalPosition(origin);
  }
}

// Changes alpha alone and keeps the text's current red, green and blue.
void TextAlpha(engine::ui::Text* text, float alpha) {
  if (text == nullptr) return;
  Color c = text->color();
  c.a = alpha;
  text->SetColor(c);
}

}  // namespace

float MedalAnimationHandler::Now() const { return engine::Time::time(); }

// Any k other than 1 or 2 yields gold, so callers keep k within 1 to 3.
engine::GameObject* MedalAnimationHandler::MedalObject(int32_t k) const {
  switch (k) {
    case 1: return BronzeMedal.get();
    case 2: return SilverMedal.get();
    default: return GoldMedal.get();
  }
}

engine::ui::Text* MedalAnimationHandler::ScoreText(int32_t k) const {
  switch (k) {
    case 1: return BronzeScore.get();
    case 2: return SilverScore.get();
    default: return GoldScore.get();
  }
}

// The range test comes first because Index(0) would wrap around to a huge array index.
bool MedalAnimationHandler::Animated(int32_t k) const { return k >= 1 && k <= 3 && animate_[Index(k)]; }

// Must see the object in its resting layout, before any slide or drop has moved it. An object
// without a CanvasGroup can still move, but SetAlpha has no effect on it.
void MedalAnimationHandler::Remember(engine::GameObject* go, Placed& placed) {
  if (go == nullptr) return;
  placed.group = go->GetComponent<engine::ui::CanvasGroup>();
  placed.origin = AnchoredOrigin(go);
  placed.scale = go->transform()->localScale();
}

// The colour kept here is the one a score shows while its medal is not held; MedalTextWinColor
// replaces it once the medal is.
void MedalAnimationHandler::Remember(engine::ui::Text* text, Score& score) {
  if (text == nullptr) return;
  score.color = text->color();
  score.origin = AnchoredOrigin(text->gameObject());
  score.scale = text->transform()->localScale();
}

// With offset set, the object goes to the starting point of a slide, one panel width to the side;
// otherwise it goes to its resting place. The scale is restored in both cases, which undoes the
// enlargement left by AnimateMedal.
void MedalAnimationHandler::PutBack(engine::GameObject* go, const Placed& placed, bool offset, Vector3 horizontalOffset) {
  if (go == nullptr) return;
  PlaceAt(go, offset ? placed.origin + horizontalOffset : placed.origin);
  go->transform()->SetLocalScale(placed.scale);
}

void MedalAnimationHandler::SetAlpha(const Placed& placed, float alpha) {
  if (engine::ui::CanvasGroup* group = placed.group.get()) group->SetAlpha(alpha);
}

// Moves linearly from the offset point to the resting place. With a resting x of 100 and a panel
// width of 800, u = 0.25 gives 900 + (100 - 900) * 0.25 = 700. Clamping u keeps the object from
// passing its resting place.
void MedalAnimationHandler::Slide(engine::GameObject* go, const Placed& placed, float u) const {
  if (go == nullptr) return;
  const Vector3 from = placed.origin + horizontalOffset;
  PlaceAt(go, from + (placed.origin - from) * engine::Mathf::Clamp01(u));
}

// Restores position and scale as well as visibility, so a medal interrupted halfway through its
// drop or slide ends up in its proper place.
void MedalAnimationHandler::ShowMedal(int32_t k, float alpha) {
  engine::GameObject* go = MedalObject(k);
  if (go == nullptr) return;
  go->SetActive(true);
  PutBack(go, medals_[Index(k)], false, horizontalOffset);
  SetAlpha(medals_[Index(k)], alpha);
}

void MedalAnimationHandler::SetTitleAlpha(float alpha) { TextAlpha(tfTitleMultiplayer.get(), alpha); }

void MedalAnimationHandler::ScoreColor(int32_t k, Color color) {
  if (engine::ui::Text* text = ScoreText(k)) text->SetColor(color);
}

// The Play and Skip methods call this before they check the state, so the panel is switched on
// even when the call then does nothing else.
void MedalAnimationHandler::ActivatePanel() {
  if (!autoActiveAnimationPanelAtPlay) return;
  if (engine::GameObject* panel = animationPanel.get(); panel != nullptr && !panel->activeSelf()) panel->SetActive(true);
}

// ---------------------------------------------------------------- set-up

void MedalAnimationHandler::Awake() {
  if (engine::GameObject* panel = animationPanel.get()) {
    // The slide distance is the panel's width at this moment. With no panel it stays zero, and the
    // slides become fades in place.
    if (auto* rect = engine::ui::RectTransform::Of(panel)) horizontalOffset = Vector3{rect->rect().width, 0.0f, 0.0f};
  }
  animationState = State::NotInitialized;
  numberOfOldMedals = 0;
  numberOfTotalMedals = 0;
  if (engine::GameObject* title = TitleBackground.get()) {
    Remember(title, TitleBackground_);
    SetTitleAlpha(1.0f);
  }
  Remember(MedalBackground.get(), MedalBackground_);
  // The layout is recorded before Initialize runs below, because ResetAll puts the objects back to
  // these recorded values.
  for (int32_t k = 1; k <= 3; ++k) {
    Remember(MedalObject(k), medals_[Index(k)]);
    Remember(ScoreText(k), scores_[Index(k)]);
  }
  if (autoPlay) {
    // Auto-play acts out a full run, with no medals held before and all three earned. The null
    // stars data leaves the score texts as the scene has them.
    Initialize(0, 3, nullptr);
    PlayBackgroundAnimation();
  } else {
    // Without auto-play the medals stay hidden and the state stays NotInitialized until Initialize
    // is called.
    if (engine::GameObject* bg = MedalBackground.get()) bg->SetActive(false);
    for (int32_t k = 1; k <= 3; ++k) {
      if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(false);
    }
  }
}

void MedalAnimationHandler::OnDestroy() { DestroyParticles(); }

void MedalAnimationHandler::DestroyParticles() {
  for (auto& slot : medalAppearParticles) {
    if (engine::ParticleSystem* ps = slot.get()) {
      GameUtils::DestroyChildrenRecursive(ps->transform(), false);
      engine::Destroy(ps->gameObject());
    }
    // An emptied slot makes AnimateMedal create a new copy the next time this medal drops in.
    slot.Reset();
  }
}

// Returns the objects to their resting places, hidden and with alpha zero, and gives the score
// texts back their own colour, position and scale. The medal counts are left alone.
void MedalAnimationHandler::ResetAll() {
  if (engine::GameObject* title = TitleBackground.get()) {
    title->SetActive(false);
    PutBack(title, TitleBackground_, false, horizontalOffset);
    SetAlpha(TitleBackground_, 0.0f);
  }
  SetTitleAlpha(1.0f);
  if (engine::GameObject* bg = MedalBackground.get()) {
    bg->SetActive(false);
    PutBack(bg, MedalBackground_, false, horizontalOffset);
    SetAlpha(MedalBackground_, 0.0f);
  }
  for (int32_t k = 3; k >= 1; --k) {
    if (engine::GameObject* medal = MedalObject(k)) {
      medal->SetActive(false);
      PutBack(medal, medals_[Index(k)], false, horizontalOffset);
      SetAlpha(medals_[Index(k)], 0.0f);
    }
  }
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::ui::Text* text = ScoreText(k)) {
      const Score& s = scores_[Index(k)];
      text->SetColor(s.color);
      PlaceAt(text->gameObject(), s.origin);
      text->transform()->SetLocalScale(s.scale);
    }
  }
  DestroyParticles();
  animate_ = {};
  playSound_ = {};
  // Done makes Update idle and the Play calls that test the state return early, until Initialize
  // or SetState chooses another state.
  animationState = State::Done;
}

void MedalAnimationHandler::Initialize(int32_t old, int32_t total, const StarsList* starsData) {
  Initialize(old, total, starsData, false);
}

void MedalAnimationHandler::Initialize(int32_t old, int32_t total, const StarsList* starsData, bool /*won*/) {
  // Has to come first: ResetAll hides the objects and sets Done, and both are overwritten below.
  ResetAll();
  if (starsData != nullptr) SetStarsDataTexts(*starsData);
  animationState = State::WaitingBackgroundAnimation;
  numberOfOldMedals = std::max(old, 0);
  // The total never falls below the old count. An old count of 2 with a total of 1 is stored as 2
  // and 2, so nothing drops in and the two medals are simply shown.
  numberOfTotalMedals = std::max(total, numberOfOldMedals);
  if (engine::GameObject* bg = MedalBackground.get()) bg->SetActive(true);
  // The medals are active here but still at the zero alpha set by ResetAll, where they have a
  // CanvasGroup.
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(true);
  }
}

// A value below 1 or a missing entry takes the fallback: the localized win label for bronze, an
// empty text for silver and gold. Values of 0, 3 and 5 thus give the win label, "3" and "5".
void MedalAnimationHandler::SetStarsDataTexts(const StarsList& starsData) {
  auto valueText = [&](size_t i, std::string fallback) {
    if (starsData.size() > i && starsData[i].value >= 1) return std::to_string(starsData[i].value);
    return fallback;
  };
  if (engine::ui::Text* text = BronzeScore.get()) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    text->SetText(valueText(0, texts != nullptr ? texts->GetLocaleString("win_label") : std::string("win_label")));
  }
  if (engine::ui::Text* text = SilverScore.get()) text->SetText(valueText(1, {}));
  if (engine::ui::Text* text = GoldScore.get()) text->SetText(valueText(2, {}));
}

// ---------------------------------------------------------------- title phase

void MedalAnimationHandler::PlayTitleAnimation() {
  ActivatePanel();
  if (animationState != State::WaitingTitleAnimation) return;
  PutBack(TitleBackground.get(), TitleBackground_, true, horizontalOffset);
  SetAlpha(TitleBackground_, 0.0f);
  titleAnimationStartTime = Now();
  animationState = State::PlayingTitleAnimation;
  // Update divides by this duration, so zero or less goes straight to the closing pose.
  if (TitleAnimationDuration <= 0.0f) SkipTitleAnimation();
}

void MedalAnimationHandler::SkipTitleAnimation() {
  ActivatePanel();
  if (animationState != State::WaitingTitleAnimation && animationState != State::PlayingTitleAnimation) return;
  PutBack(TitleBackground.get(), TitleBackground_, false, horizontalOffset);
  SetTitleAlpha(0.0f);
  animationState = State::WaitingTitleAnimation;
}

// ---------------------------------------------------------------- background phase

void MedalAnimationHandler::PlayBackgroundAnimation() {
  ActivatePanel();
  if (animationState != State::WaitingBackgroundAnimation) return;
  PutBack(TitleBackground.get(), TitleBackground_, true, horizontalOffset);
  SetAlpha(TitleBackground_, 0.0f);
  if (engine::GameObject* bg = MedalBackground.get()) {
    bg->SetActive(true);
    PutBack(bg, MedalBackground_, true, horizontalOffset);
    SetAlpha(MedalBackground_, 0.0f);
  }
  // All medals are hidden first, then those already held are switched on again to slide in with
  // the background. With an old count of 1 only bronze slides. The count is capped at 3 because
  // there are three slots.
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(false);
  }
  for (int32_t k = 1; k <= std::min(numberOfOldMedals, 3); ++k) {
    if (engine::GameObject* medal = MedalObject(k)) {
      medal->SetActive(true);
      PutBack(medal, medals_[Index(k)], true, horizontalOffset);
      SetAlpha(medals_[Index(k)], 0.0f);
    }
    // Medals held from before carry the win colour from the start; only newly earned ones blend
    // towards it.
    ScoreColor(k, MedalTextWinColor);
  }
  backgroundAnimationStartTime = Now();
  animationState = State::PlayingBackgroundAnimation;
  // A zero duration must not reach Update, which divides by it.
  if (BackgroundAnimationDuration <= 0.0f) SkipBackgroundAnimation();
}

// Also the normal end of the slide, called by Update when the time is up. It accepts the waiting
// state too, so the slide can be skipped before it has begun.
void MedalAnimationHandler::SkipBackgroundAnimation() {
  ActivatePanel();
  if (animationState != State::WaitingBackgroundAnimation && animationState != State::PlayingBackgroundAnimation) return;
  PutBack(TitleBackground.get(), TitleBackground_, false, horizontalOffset);
  SetTitleAlpha(0.0f);
  if (engine::GameObject* bg = MedalBackground.get()) {
    bg->SetActive(true);
    PutBack(bg, MedalBackground_, false, horizontalOffset);
  }
  // A missing score text is skipped rather than failing the whole skip.
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::ui::Text* text = ScoreText(k)) PlaceAt(text->gameObject(), scores_[Index(k)].origin);
  }
  SetAlpha(MedalBackground_, 1.0f);
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(false);
  }
  for (int32_t k = 1; k <= std::min(numberOfOldMedals, 3); ++k) {
    ShowMedal(k, 1.0f);
    ScoreColor(k, MedalTextWinColor);
  }
  animationState = State::WaitingMedalsAnimation;
  // Only auto-play goes on by itself. Otherwise the handler stays in WaitingMedalsAnimation until
  // a caller starts the medals phase.
  if (autoPlay) PlayMedalsAnimation(false);
}

// ---------------------------------------------------------------- medals phase

void MedalAnimationHandler::PlayMedalsAnimation(bool forced) {
  ActivatePanel();
  SetAlpha(MedalBackground_, 1.0f);
  if (animationState != State::WaitingMedalsAnimation && !forced) return;
  bool any = false;
  for (int32_t k = 1; k <= 3; ++k) {
    const size_t i = Index(k);
    if (numberOfTotalMedals >= k && numberOfOldMedals < k) {
      // Starts fully transparent; AnimateMedal raises the alpha when the medal's turn comes.
      ShowMedal(k, 0.0f);
      ScoreColor(k, scores_[i].color);
      playSound_[i] = true;
      animate_[i] = true;
      any = true;
    } else if (numberOfOldMedals >= k) {
      ShowMedal(k, 1.0f);
      ScoreColor(k, MedalTextWinColor);
      playSound_[i] = false;
      animate_[i] = false;
    } else {
      if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(false);
      ScoreColor(k, scores_[i].color);
      playSound_[i] = false;
      animate_[i] = false;
    }
  }
  medalsAnimationStartTime = Now();
  animationState = State::PlayingMedalsAnimation;
  // The state is set before this call because SkipMedalsAnimation refuses to run outside the
  // medals phase. With nothing to drop in, the run is done at once instead of sitting through the
  // ending time.
  if (MedalsAnimationDuration <= 0.0f || !any) SkipMedalsAnimation();
}

// Goes straight to the medals phase, so the background slide need not have run. The counts and the
// delay are stored first, because the forced call below sorts the medals by them and Update counts
// from the delay.
void MedalAnimationHandler::PlayMedalsAnimation(int32_t old, int32_t total, float medalsDelay) {
  ActivatePanel();
  for (int32_t k = 1; k <= 3; ++k) SetAlpha(medals_[Index(k)], 1.0f);
  delay = medalsDelay;
  numberOfOldMedals = old;
  numberOfTotalMedals = total;
  if (engine::GameObject* bg = MedalBackground.get()) bg->SetActive(true);
  for (int32_t k = 1; k <= 3; ++k) {
    if (engine::GameObject* medal = MedalObject(k)) medal->SetActive(true);
  }
  PlayMedalsAnimation(true);
}

// Puts the held medals in their final look, whether their drop was finished, halfway or not begun.
// It does nothing outside the medals phase.
void MedalAnimationHandler::SkipMedalsAnimation() {
  ActivatePanel();
  if (animationState != State::WaitingMedalsAnimation && animationState != State::PlayingMedalsAnimation) return;
  // All scores go back to their own colour first, so those of medals not held lose any
  // half-blended tint.
  for (int32_t k = 1; k <= 3; ++k) ScoreColor(k, scores_[Index(k)].color);
  for (int32_t k = 1; k <= std::min(numberOfTotalMedals, 3); ++k) {
    ShowMedal(k, 1.0f);
    ScoreColor(k, MedalTextWinColor);
  }
  // Bursts still playing are cut off here, which is why Update waits out MedalsAnimationEndingTime
  // before it calls this.
  DestroyParticles();
  animationState = State::Done;
}

// Shows the medal at progress a, from 0 to 1. The scale runs from 2 down to 1 while the alpha
// rises, so a = 0.25 gives scale 1.75 and alpha 0.25.
void MedalAnimationHandler::AnimateMedal(int32_t k, float a) {
  const size_t i = Index(k);
  if (engine::GameObject* medal = MedalObject(k)) {
    medal->transform()->SetLocalScale(Vector3{2.0f - a, 2.0f - a, 1.0f});
    SetAlpha(medals_[i], a);
  }
  if (engine::ui::Text* text = ScoreText(k)) text->SetColor(Color::Lerp(scores_[i].color, MedalTextWinColor, a));
  // At zero the medal is still waiting for its turn, so it stays silent. The sound and the burst
  // start on the first update with progress above zero, and playSound_ keeps them from starting
  // twice.
  if (a <= 0.0f || !playSound_[i]) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(kMedalSounds[i], false);
  if (engine::ParticleSystem* tmpl = medalAppearParticlesTemplate.get()) {
    // One copy per medal is made and kept in its slot until DestroyParticles empties it.
    if (!medalAppearParticles[i]) {
      engine::Transform* base = k == 1 ? BronzeMedalBase.get() : k == 2 ? SilverMedalBase.get() : GoldMedalBase.get();
      if (engine::GameObject* copy = engine::Instantiate(*tmpl->gameObject())) {
        copy->SetActive(true);
        copy->transform()->SetParent(base, true);
        // Position and scale are set after parenting, since both are relative to the medal's base.
        // The factor multiplies the local scale that parenting has left on the copy.
        copy->transform()->SetLocalPosition(Vector3{0.0f, 0.0f, -5.0f});
        copy->transform()->SetLocalScale(copy->transform()->localScale() * 30.0f);
        medalAppearParticles[i] = copy->GetComponent<engine::ParticleSystem>();
      }
    }
    if (engine::ParticleSystem* ps = medalAppearParticles[i].get()) ps->Play();
  }
  playSound_[i] = false;
}

void MedalAnimationHandler::Update() {
  const float now = Now();
  switch (animationState) {
    case State::PlayingTitleAnimation: {
      const float e = now - titleAnimationStartTime;
      if (e >= TitleAnimationDuration) {
        SkipTitleAnimation();
        // The phase is over, and Skip may already have started the next one, so no further
        // movement is applied in this update.
        return;
      }
      const float u = e / TitleAnimationDuration;
      Slide(TitleBackground.get(), TitleBackground_, u);
      SetAlpha(TitleBackground_, u);
      // The multiplayer title fades out at the same rate as the background fades in.
      if (tfTitleMultiplayer && tfTitleMultiplayer->gameObject()->activeInHierarchy()) SetTitleAlpha(1.0f - u);
      return;
    }
    case State::PlayingBackgroundAnimation: {
      const float e = now - backgroundAnimationStartTime;
      if (e >= BackgroundAnimationDuration) {
        SkipBackgroundAnimation();
        return;
      }
      const float u = e / BackgroundAnimationDuration;
      Slide(TitleBackground.get(), TitleBackground_, u);
      SetAlpha(TitleBackground_, u);
      Slide(MedalBackground.get(), MedalBackground_, u);
      SetAlpha(MedalBackground_, u);
      for (int32_t k = 1; k <= std::min(numberOfOldMedals, 3); ++k) {
        Slide(MedalObject(k), medals_[Index(k)], u);
        SetAlpha(medals_[Index(k)], u);
      }
      if (tfTitleMultiplayer && tfTitleMultiplayer->gameObject()->activeInHierarchy()) SetTitleAlpha(1.0f - u);
      return;
    }
    case State::PlayingMedalsAnimation: {
      const float D = MedalsAnimationDuration;
      const float e = now - medalsAnimationStartTime - delay;
      // The phase lasts the delay, the drops and the ending time together. With the default 1.5 s
      // and 2 s and no delay, it ends 3.5 s after the start.
      if (e - MedalsAnimationEndingTime >= D) {
        SkipMedalsAnimation();
        return;
      }
      // During the delay the medals keep the pose set by PlayMedalsAnimation.
      if (e < 0.0f) return;
      const float p = e / D;
      // Splits the run into three equal turns, each rescaled to 0 to 1. At p = 0.5 the values are
      // 1, 0.5 and 0: the first drop is finished, the second is halfway and the third has not
      // begun. Past p = 1 they all stay at 1 through the ending time.
      const float thirds[3] = {3.0f * engine::Mathf::Clamp(p, 0.0f, 1.0f / 3.0f),
                               3.0f * (engine::Mathf::Clamp(p, 1.0f / 3.0f, 2.0f / 3.0f) - 1.0f / 3.0f),
                               3.0f * (engine::Mathf::Clamp(p, 2.0f / 3.0f, 1.0f) - 2.0f / 3.0f)};
      int32_t used = 0;
      for (int32_t k = 1; k <= 3; ++k) {
        // Turns go to the medals that drop in, not to fixed medals. With bronze already held,
        // silver takes the first third and gold the second, so there is no pause at the start.
        if (animate_[Index(k)]) AnimateMedal(k, thirds[used++]);
      }
      return;
    }
    // The waiting states and Done need no work per frame.
    default: return;
  }
}

// Covers the scene references and the timing settings. The recorded layout, state, counts and
// start times belong to a run and are not included.
void MedalAnimationHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("animationPanel", animationPanel);
  v.Field("autoActiveAnimationPanelAtPlay", autoActiveAnimationPanelAtPlay);
  v.Field("TitleAnimationDuration", TitleAnimationDuration);
  v.Field("BackgroundAnimationDuration", BackgroundAnimationDuration);
  v.Field("MedalsAnimationDuration", MedalsAnimationDuration);
  v.Field("MedalsAnimationEndingTime", MedalsAnimationEndingTime);
  v.Field("autoPlay", autoPlay);
  v.Field("TitleBackground", TitleBackground);
  v.Field("tfTitleMultiplayer", tfTitleMultiplayer);
  v.Field("MedalBackground", MedalBackground);
  v.Field("BronzeMedal", BronzeMedal);
  v.Field("SilverMedal", SilverMedal);
  v.Field("GoldMedal", GoldMedal);
  v.Field("BronzeMedalBase", BronzeMedalBase);
  v.Field("SilverMedalBase", SilverMedalBase);
  v.Field("GoldMedalBase", GoldMedalBase);
  v.Field("BronzeScore", BronzeScore);
  v.Field("SilverScore", SilverScore);
  v.Field("GoldScore", GoldScore);
  v.Field("medalAppearParticlesTemplate", medalAppearParticlesTemplate);
  v.Field("MedalTextWinColor", MedalTextWinColor);
}
