/*
 * Fills the season introduction with localized texts and the current season's prize pictures
 * before the base popup shows it. Show fetches the season's bundle data and passes it to
 * SetupTexts, which also picks between two layouts by language and A/B test group. Missing bundle
 * data costs only the pictures: the texts are still set.
 */
#include "seasonpass/UISeasonWelcomePopup.h"

#include <string>

#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonManager.h"
#include "seasonpass/SeasonPassTexts.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISeasonWelcomePopup, UIDynamic::UIDynamicPopup);

void UISeasonWelcomePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfEarn", tfEarn);
  v.Field("tfPointsRight", tfPointsRight);
  v.Field("tfPointsDown", tfPointsDown);
  v.Field("tfDescription", tfDescription);
  v.Field("tfUnlockFaster", tfUnlockFaster);
  v.Field("tf12h", tf12h);
  v.Field("tf4h", tf4h);
  v.Field("p1", p1);
  v.Field("p2", p2);
  v.Field("p3", p3);
  v.Field("prizePack", prizePack);
  v.Field("badgeIcon", badgeIcon);
  v.Field("horizontalGroup", horizontalGroup);
}

void UISeasonWelcomePopup::Show() {
  RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  // Null when there is no season manager, no bundle, or a bundle of another type. The shared
  // pointer keeps the data alive through Show, so SetupTexts can take a plain pointer as long as
  // it does not store it.
  std::shared_ptr<CorvellSeasonBundleData> art =
      season != nullptr ? std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData()) : nullptr;
  SetupTexts(art.get());
  if (art) {
    if (p1) p1->SetSprite(art->PrizeSprite1);
    if (p2) p2->SetSprite(art->PrizeSprite2);
    if (p3) p3->SetSprite(art->PrizeSprite3);
    if (prizePack) prizePack->SetSprite(art->PrizeSpritePack);
  }
  UIDynamic::UIDynamicPopup::Show();
}

void UISeasonWelcomePopup::SetupTexts(const CorvellSeasonBundleData* data) {
  // Skips text fields that are not bound, so a layout may leave some out. Further down, tf12h
  // receives the hours text for 8 and tf4h the one for 4.
  auto set = [](const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
  };
  set(tfTitle, SeasonPassTexts::SeasonTitle(data));
  set(tfEarn, UIDynamic::LocalizedText("battle_pass_info_popup_earn"));
  set(tfPointsRight, UIDynamic::LocalizedText("battle_pass_info_popup_right"));
  set(tfPointsDown, UIDynamic::LocalizedText("battle_pass_info_popup_down"));
  set(tfDescription, UIDynamic::LocalizedText("battle_pass_info_popup_desc"));
  set(tfUnlockFaster, UIDynamic::LocalizedText("battle_pass_info_popup_unlock_faster"));
  set(tf12h, SeasonPassTexts::Hours("8"));
  set(tf4h, SeasonPassTexts::Hours("4"));
  const ReroraABTests* tests = ReroraABTests::Instance();
  const LocalizationManager* texts = LocalizationManager::Instance();
  // True only for English players in group A of the active test. If either singleton is missing it
  // is false, which gives the default look: badge shown, spacing 10.
  const bool plainVoice = tests != nullptr && tests->IsAbTestActive("tone_of_voice") &&
                          tests->IsInGroupsForAbTest("tone_of_voice", {"A"}) && texts != nullptr &&
                          texts->CurrentLangId() == "en";
  // With the badge hidden, the spacing drops to 0 as well; change the two together.
  if (badgeIcon) badgeIcon->gameObject()->SetActive(!plainVoice);
  if (horizontalGroup) horizontalGroup->SetSpacing(plainVoice ? 0.0f : 10.0f);
}
