#pragma once
// The game's back key: from the newsfeed, the open panels and popups and the
// active page's name it decides who receives the key.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "ui/WaitGuard.h"
#include "ui/shell/BackButtonManager.h"

namespace engine {
class GameObject;
}

class ReroraBackButton : public BackButtonManager {
 public:
  // Areas above the shell answer these; empty: nothing of theirs is showing.
  struct Hooks {
    FK_HOOKS_OF("ReroraBackButton::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(isNewsfeedShowing, bool());
    FK_HOOK(dismissNewsfeed, void());
    // A shop-deal purchase request waits for the server's answer.
    FK_HOOK(isShopDealPurchaseWaiting, bool());
    FK_HOOK(stopAnalytics, void());
    // The main page's enter animation is done (empty: it is).
    FK_HOOK(isMainPageEnterDone, bool());
    // The page object carries the in-match lessons' page (empty: it does not,
    // so the key does nothing there).
    FK_HOOK(isLessonPage, bool(engine::GameObject* page));
    // The reward page's own back handler; the quit dialog on a page without one.
    FK_HOOK(handleRewardPageBack, bool());
    // The in-game page's pause button and the match-making page's back
    // button are active (empty: they are not, so the key does nothing there).
    FK_HOOK(isIngamePauseButtonActive, bool());
    FK_HOOK(isMatchMakingBackButtonActive, bool());
    // A tiers page with a card turned to its information: the card turns
    // back and the answer is true (empty: no card is turned).
    FK_HOOK(closeTierInfo, bool(engine::GameObject* page));
  };
  static Hooks& hooks();

  static ReroraBackButton* Instance();

  void HandleBackKeyPressed() override;
  bool InputAreDisabled() override;
  bool ShouldSkipUpdate() override;
  void SetInputDisabled(bool isDisabled) override;
  void OnQuitChosen() override;
  std::string GetQuitConfirmText() override;
  std::string GetQuitNoText() override;
  std::string GetQuitYesText() override;

 private:
  void HandlePage(const std::string& pageName);

  WaitGuard outOfFocus_;
};
