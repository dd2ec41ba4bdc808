/*
 * Connects the shell's hooks to the game classes that do the work, so the menu scenes, popups and
 * background need not name those classes themselves. BindShell only stores functions; the work
 * happens later, when the interface, the connection or the configuration calls one. The functions
 * capture nothing and look up their targets at each call, which lets them be bound before those
 * objects exist and called after they have gone.
 */
#include "app/ShellBindings.h"

#include <optional>
#include <string>

#include "app/Subsystems.h"
#include "config/ConfigurationServices.h"
#include "controller/GameManager.h"
#include "customization/character/EyeHandler.h"
#include "downloads/BackgroundImagesHandler.h"
#include "match/anim/AnimatorHandler.h"
#include "match/control/TurnManager.h"
#include "match/keeper/LookAtTarget.h"
#include "match/striker/LookAtShotPos.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIShower.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIBackgroundSpriteSwapper.h"

namespace freekick::app {

void BindShell(UnwiredList& /*waiting*/) {
  UI3DManagerBase::Hooks& menus3D = UI3DManagerBase::hooks();
  menus3D.matchStarted = [] {
    // Without a turn manager the menus are told that no match has started.
    const TurnManager* turns = TurnManager::Instance();
    return turns != nullptr && turns->GameStarted();
  };
  menus3D.aimEyes = [](engine::Component* handler, engine::Transform* target, bool follow, engine::Vector3 rotation) {
    // The handler comes in as a plain component. A null one or one of another type gives null from
    // the cast, and the call then does nothing.
    auto* eyes = dynamic_cast<EyeHandler*>(handler);
    if (eyes == nullptr) return;
    // The target decides first: without one only the rotation counts and follow is ignored, and
    // with one the rotation is ignored. Follow then chooses between keeping to the target and a
    // single look.
    if (target == nullptr) {
      eyes->SetToRotation(rotation);
    } else if (follow) {
      eyes->FollowTransform(target);
    } else {
      eyes->LookAtTransform(target);
    }
  };
  menus3D.playHandlerState = [](engine::Component* handler, const std::string& state, bool updateNow) {
    auto* animators = dynamic_cast<AnimatorHandler*>(handler);
    if (animators == nullptr) return;
    animators->PlayAnimation(state);
    // Comes after PlayAnimation so that the update concerns the state just started; the zero asks
    // for it without moving time on.
    if (updateNow) animators->RequestUpdate(0.0f);
  };
  menus3D.handlerMasterAnimator = [](engine::Component* handler) -> engine::Animator* {
    auto* animators = dynamic_cast<AnimatorHandler*>(handler);
    return animators != nullptr ? animators->MasterAnimator() : nullptr;
  };
  menus3D.setLookAtsEnabled = [](engine::GameObject* character, bool enabled) {
    // Each component is looked for on its own, so a keeper and a striker can go through the same
    // hook, and a character with neither stays as it is.
    if (auto* keeper = character->GetComponent<Rerora::Goalkeeper::LookAtTarget>()) keeper->SetEnabled(enabled);
    if (auto* striker = character->GetComponent<Rerora::Player::LookAtShotPos>()) striker->SetEnabled(enabled);
  };
  // The pending free coins, claimed once the acquisition popup ends; the popup was the notice.
  UIRoot::feedbackHooks().sendFreeCoinsRequest = [] {
    // False keeps the claim from opening a popup of its own; true would bring up the acquisition
    // popup again right after the player closed it.
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SendFreeCoinsRequest(false);
  };
  UIRoot::feedbackHooks().acquisitionClosed = [] { GameManager::CheckUserInfoUpdateDataDelayed(); };
  // The free coins collected from the server: the acquisition popup tells of
  // them; the answer's balance pays them.
  net::FeatureServices::showFreeCoinsFeedback = [](int32_t paid) {
    // The amount is only shown and no balance changes here. The false after it marks the prize as
    // coins and not cash.
    UIRoot::ShowAcquisitionFeedback(UIDynamic::LocalizedText("freecoins_reward_title"),
                                    UIDynamic::LocalizedText("freecoins_reward_descr"), paid, false, 5, false, false);
  };
  // After a match against the computer the connection's wait panel waits out the goal's effect.
  net::ServerConnectionServices::setWaitPanelExtraWaitTime = [](float seconds) {
    // If the root, the panel or its component is missing, the extra time is dropped and not kept
    // for a panel made later.
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* panel = root != nullptr ? root->waitConnectionPanelGo.get() : nullptr;
    if (auto* wait = panel != nullptr ? panel->GetComponent<UIWaitConnectionPanel>() : nullptr)
      wait->SetExtraWaitTime(seconds);
  };
  // The preloader's "updating configuration" indicator; gone with the preloader, so it may be absent.
  Rerora::Config::ConfigurationServices::setUpdateIndicator = [](bool visible) {
    // Searched for again at each call and never stored, since a kept pointer would outlive the
    // preloader. A missing link at any level ends in a null shower and the call stops there.
    engine::GameObject* preloader = engine::GameObject::Find("/Preloader/PreloaderUI");
    engine::Transform* gfx = preloader != nullptr ? preloader->transform()->Find("UpdateConfigGfx") : nullptr;
    UIShower* shower = gfx != nullptr ? gfx->gameObject()->GetComponent<UIShower>() : nullptr;
    if (shower == nullptr) return;
    if (visible)
      shower->Show();
    else
      shower->Hide();
  };
  // The main page's picture: the dated background chosen at the session state, else its default.
  UIBackgroundSpriteSwapper::hooks().backgroundNames = []() -> std::optional<UIBackgroundSpriteSwapper::ChosenNames> {
    // No handler gives an empty result, which differs from a pair of names. In the pair the chosen
    // picture comes first and the default second, so the swapper can fall back when the chosen one
    // is not in.
    const BackgroundImagesHandler* chooser = BackgroundImagesHandler::Get();
    if (chooser == nullptr) return std::nullopt;
    return UIBackgroundSpriteSwapper::ChosenNames{chooser->MainPageBg(), chooser->DefaultMainpageBg()};
  };

}

}  // namespace freekick::app
