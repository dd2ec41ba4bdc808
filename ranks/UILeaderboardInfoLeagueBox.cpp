/*
 * Fills one league box from the league's index: name, level text, first-place prize and the look
 * that marks the player's own league. Setup reads the prize from the configuration and a test
 * group decides the level text, so a call sets up the whole box again. Each widget reference is
 * tested before use, so a box with some parts left out still shows the rest.
 */
#include "ranks/UILeaderboardInfoLeagueBox.h"

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "core/qrt/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ranks/LeagueListAdapter.h"
#include "ui/shell/LocalizedText.h"
#include "ui/widgets/AnimationExtensions.h"

ENGINE_REGISTER_TYPE(UILeaderboardInfoLeagueBox, engine::MonoBehaviour);

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void UILeaderboardInfoLeagueBox::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg", bg);
  v.Field("bgTop", bgTop);
  v.Field("tfLeagueName", tfLeagueName);
  v.Field("tfLvls", tfLvls);
  v.Field("tfPrize", tfPrize);
  v.Field("stroke", stroke);
  v.Field("iconSoftCurrency", iconSoftCurrency);
  v.Field("iconHardCurrency", iconHardCurrency);
  v.Field("anim", anim);
}

void UILeaderboardInfoLeagueBox::Setup(int32_t idx, bool isPlayerLeague) {
  if (engine::ui::Image* top = bgTop.get()) top->SetColor(isPlayerLeague ? leagueBgTopPlayerColor : leagueBgTopColor);
  SetShown(stroke.get(), isPlayerLeague);
  if (tfLeagueName) tfLeagueName->SetText(UIDynamic::LocalizedText(LeagueListAdapter::LeagueNameKey(idx)));

  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ReroraABTests* tests = ReroraABTests::Instance();
  if (tfLvls) {
    // Only group A gets the maximum prize text; without a test manager the box falls back to the
    // level range.
    if (tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"})) {
      tfLvls->SetText(UIDynamic::LocalizedText("leaderboard_max_prize"));
    } else {
      tfLvls->SetText(LeagueListAdapter::LevelRangeText(idx));
    }
  }
  // With no configuration the prize is 0 and cash is false, so the box shows 0 with the soft
  // currency icon.
  const int32_t prize = config != nullptr ? config->GetLeaderboardLeaguePrizeAmount(idx, 1) : 0;
  const bool cash =
      config != nullptr && config->GetLeaderboardLeaguePrizeType(idx, 1) == CostData::CurrencyType::HardCurrency;
  if (tfPrize) tfPrize->SetText(QRT::Core::StringUtils::FormatGroupSeparator(prize));
  if (iconHardCurrency) SetShown(iconHardCurrency->gameObject(), cash);
  if (iconSoftCurrency) SetShown(iconSoftCurrency->gameObject(), !cash);

  // The animation is reset first, as an earlier Setup may have left it part way through.
  if (engine::Animation* animation = anim.get()) {
    AnimationExtensions::Reset(animation);
    if (isPlayerLeague) {
      // This changes the sibling order only. The panel hands out leagues by its own list, so a
      // later fill still gives each box the same league.
      transform()->SetAsLastSibling();
      // An earlier Setup for another league may have disabled the component, so it is enabled
      // before playing.
      animation->SetEnabled(true);
      animation->Play();
    } else {
      animation->SetEnabled(false);
    }
  }
}
