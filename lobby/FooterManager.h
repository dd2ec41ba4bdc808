#pragma once
// Lends the one footer bar to the lobby page that shows: the bar moves to
// draw right after that page, marks its button current and sends its clicks
// to that page only. Between pages the bar is inactive under the parent the
// manager started with.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "lobby/FooterBar.h"

namespace engine {
class Animator;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class FooterHandlerInterface;
class LocalizedText;

class FooterManager : public engine::MonoBehaviour {
 public:
  // What the bar shows of areas that answer through the composition root.
  struct Hooks {
    FK_HOOKS_OF("FooterManager::Hooks", Quillon::Core::Area::kClubs);
    FK_HOOK(clubFeatureEnabled, bool());
    // -1 while the club configuration is unknown.
    FK_HOOK(clubUnlockLevel, int32_t());
    FK_HOOK(inClub, bool());
    FK_HOOK(setupClubBadge, void(bool forceHide, bool setupFromHistory));
    FK_HOOK(refreshClubLogo, void());
    // Follows the club and club chat news for the footer while it lives;
    // returns what stops following (empty while there is no club manager yet).
    FK_HOOK(followClubNews, std::function<void()>());
    FK_HOOK(friendsOnline, int32_t());
    FK_HOOK(refreshEmotesBadge, void());
    // The shop button's owned-bags badge.
    FK_HOOK(setupShopButton, void());
    FK_HOOK(refreshPromoBadges, void(bool isConnected));
    // The shop's start section the promotion bubbles ask for ("Pom", "Promo", "Kits"), if any.
    FK_HOOK(promoShopSection, std::optional<std::string>());
    FK_HOOK(hideExclamationPoint, void());
    // Analytics: ("leaderboard", "FooterBar"), ("clubs", "MyClub"|"Clubs"), ("shop", "footer").
    FK_HOOK(report, void(const std::string& what, const std::string& detail));
  };
  static Hooks& hooks();
  static FooterManager* Instance() { return instance_.get(); }

  engine::Ref<engine::ui::RectTransform> footerRectTransform;
  engine::Ref<FooterBar> Footer;
  engine::Ref<engine::Transform> initialParent;
  bool isConnected = false;
  bool isLogged = false;
  engine::Vector2 textScale{0.7f, 0.75f};
  engine::Ref<LocalizedText> tfFriends, tfHome, tfCustomize, tfShop, tfLeadeboard;
  engine::Ref<engine::ui::Image> friendsClubsIcon;
  std::shared_ptr<engine::Sprite> friendsIconSprite, clubsIconSprite;
  engine::Ref<engine::GameObject> clubLogo;
  engine::Ref<engine::Animator> friendButtonAnim;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Setup(engine::GameObject* page, FooterBar::FooterStatus status);
  void HideBar();
  // Shows the bar again on the page that last set it up, when that page is
  // still shown (a panel over it had hidden the bar).
  void RestoreBar();
  void SetParent(engine::Transform* parent);
  void RequestUpdate();
  void SetupLanguage();
  void SetupAbTest(bool ignoreClubs);
  void RefeshClubLogo();
  void RefreshClubBadge();
  void RefreshClubBadgeFromHistory();
  float GetHeight();

  // Club feature on and the player at or above its unlock level.
  static bool ClubsUnlocked();
  static bool InClub();

 private:
  // A move keeps the bar at its new parent's bottom edge: the engine keeps the
  // local position, so a bar lent to a page's own place came back half a
  // screen up.
  void MoveTo(engine::Transform* parent);
  void FindLabels();
  void FollowClubNews();
  std::function<void()> unfollowClubNews_;
  static inline engine::Ref<FooterManager> instance_;
  engine::Ref<engine::GameObject> setUpOn_;
  FooterBar::FooterStatus setUpStatus_ = FooterBar::FooterStatus::main;
};
