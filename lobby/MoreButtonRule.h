#pragma once
// What a "more" button shows, shared by the play menu's special button and
// the two stand-alone mini-games buttons: plain "more" (status 0), the prize
// wheel featured (1) or the lucky shot featured (2), with its title and
// subtitle; the mini-games badge count; and what a press opens. The three
// "declined" flags live on UIStartPageMenu.

#include <cstdint>
#include <optional>
#include <string>

class TutorialItem;
namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace lobby {

struct MoreButtonStatus {
  int32_t status = 0;
  // Localization key of the title.
  std::string titleKey;
  // The subtitle's text; none hides it.
  std::optional<std::string> subtitle;
};

class MoreButtonRule {
 public:
  // `newKeys`: the stand-alone buttons in "new_main_page" group "A" use the
  // "new_" keys and the bare wait.
  static MoreButtonStatus Evaluate(bool spinEnabled, bool luckyShotEnabled, bool newKeys);
  // The count of the mini-games badge, before its visibility rule.
  static int32_t BadgeCount(bool spinEnabled, bool luckyShotEnabled, const TutorialItem* item);
  // The badge may show: no tutorial, not the first session, enough games played.
  static bool BadgeAllowed(int32_t gamesBeforeCanShowNotice);
  struct Badge {
    engine::GameObject* go;
    engine::ui::Text* count;
  };
  // The whole badge rule: hidden, or shown while connected with its count.
  static void ShowBadge(const Badge& badge, bool spinEnabled, bool luckyShotEnabled, const TutorialItem* item,
                        int32_t gamesBeforeCanShowNotice, bool isConnected);
  // The press by status: lucky shot, wheel or the "more" popup, with the declined flags.
  static void Press(int32_t status);
  // "gamesBeforeShowMoreNotice", 3 when not configured.
  static int32_t GamesBeforeNotice();
  static bool SpinEnabled();
  static bool LuckyShotEnabled();
  static bool ConnectedAndReachable();
  // Whole seconds, never below 0, as the game writes a wait.
  static std::string Wait(float seconds);
};

}  // namespace lobby
