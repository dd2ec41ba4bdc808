/*
 * Each time the panel is enabled, the player's group in one test decides whether the title and the
 * shooting race are shown and which text the free-kicks button carries.
 */
#include "events/panels/UISpecialEventGameSelector.h"

#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISpecialEventGameSelector, engine::MonoBehaviour);

void UISpecialEventGameSelector::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TitleText", TitleText);
  v.Field("ShootingRace", ShootingRace);
  v.Field("FreeKicks", FreeKicks);
  v.Field("PlayFreeKicksText", PlayFreeKicksText);
}

void UISpecialEventGameSelector::OnEnable() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  // Without a ReroraABTests instance the player counts as outside the group, so both games are
  // shown.
  const bool noRace = tests != nullptr && tests->IsInGroupsForAbTest(kAbTest, {kNoRaceGroup});
  if (TitleText) TitleText->SetActive(!noRace);
  if (ShootingRace) ShootingRace->SetActive(!noRace);
  if (FreeKicks) FreeKicks->SetActive(true);
  if (PlayFreeKicksText) PlayFreeKicksText->SetLocalizationId(noRace ? "menu_play" : "tiers_challenge_freekicks", true, true);
}
