/*
 * Shows a title and a description picked by leaderboard category. Setup maps the category to two
 * text keys and writes the localized texts; the close button asks the panel manager to hide its
 * latest panel.
 */
#include "ranks/UILeaderboardInfoPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UILeaderboardInfoPanel, UIDynamic::UIDynamicPanel);

void UILeaderboardInfoPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
}

const engine::MessageTable& UILeaderboardInfoPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UILeaderboardInfoPanel::Signal_OnCloseRelease)});
  return table;
}

void UILeaderboardInfoPanel::Setup(int32_t category) {
  using Cat = UILeaderboardPage::LeaderboardCategories;
  // Stored before the switch, so an unsupported category is remembered too, although the texts
  // stay as they were.
  leaderboardCategory = category;
  const char* title = nullptr;
  const char* descr = nullptr;
  switch (static_cast<Cat>(category)) {
    case Cat::Friends: title = "ranking_friends_info_title", descr = "ranking_friends_info_descr"; break;
    // Country and world differ only in the title; they share one description.
    case Cat::Country: title = "ranking_country_info_title", descr = "ranking_info_descr"; break;
    case Cat::World: title = "ranking_world_info_title", descr = "ranking_info_descr"; break;
    // Leaving here also keeps the null keys from reaching the text lookup.
    default: return;
  }
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText(title));
  if (tfDescr) tfDescr->SetText(UIDynamic::LocalizedText(descr));
}

void UILeaderboardInfoPanel::Signal_OnCloseRelease() {
  // This hides whichever panel the manager holds as latest; without a manager the tap does
  // nothing.
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) manager->HideLatest(true);
}
