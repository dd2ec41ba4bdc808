/*
 * Wraps the FacebookManager login, feed and permission flow in the game's own rules, and decides
 * whether the like prompt may be shown. While the player is busy with a login, a feed dialog or
 * the like button, the server connection's time-out is suspended, and the path that ends that step
 * resumes it. A login keeps one callback, which both the success and the failure handler hand to
 * EndLogIn. A permission request first shows an alert, waits for its button through
 * NativeDispatcher, and only then logs in with the wanted permission.
 */
#include "social/ReroraFacebook.h"

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/NativeBridges.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "services/rate/ReroraRateIt.h"

ENGINE_REGISTER_TYPE(ReroraFacebook, engine::Component);

namespace {

// Registering and removing the alert receiver must use the same key, so both take it from here.
constexpr const char* kAlertEvent = "alertButtonClicked";

// Does nothing without a server connection, so callers need no check of their own; the same goes
// for the resuming half.
void SuspendServerTimeout() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
}

void ResumeServerTimeout() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
}

}  // namespace

ReroraFacebook::Hooks& ReroraFacebook::hooks() {
  static Hooks h;
  // The static's initializer runs once, so the reset handler is registered a single time however
  // often hooks() is called. On an engine reset the hooks go back to empty, which drops whatever
  // the old lambdas had captured.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void ReroraFacebook::Fields(engine::FieldVisitor& v) {
  FacebookManager::Fields(v);
  v.Field("feedPageLink", feedPageLink);
  v.Field("feedLinkName", feedLinkName);
  v.Field("feedPictureLink", feedPictureLink);
}

const engine::MessageTable& ReroraFacebook::Messages() const {
  static const engine::MessageTable table(
      FacebookManager::Messages(),
      {engine::Message("FacebookLikeButtonClicked", &ReroraFacebook::FacebookLikeButtonClicked)});
  return table;
}

void ReroraFacebook::Awake() {
  FacebookManager::Awake();
  LikeIsVisible = false;
  // The player's data and permissions, and the friends whose pictures the
  // game shows; no picture of the player, no invitable friends.
  SetLoginOptions(false, true, false, true, true, false);
  // The feed fields are handed over here, so their values have to be loaded before Awake.
  SetFeedOptions(feedPageLink, feedLinkName, feedPictureLink);
}

void ReroraFacebook::OnDestroy() {
  // Unregisters only while an alert is still unanswered; once a button was handled, the event is
  // already removed.
  if (listeningForAlert) {
    if (NativeDispatcher* dispatcher = NativeDispatcher::Instance()) dispatcher->RemoveEvent(kAlertEvent);
    listeningForAlert = false;
  }
  FacebookManager::OnDestroy();
}

void ReroraFacebook::Initialize() { InitFacebook(0, 0, 0); }

platform::SocialSignIn* ReroraFacebook::SignIn() const {
  return Implementation() != nullptr ? Implementation()->Sdk() : nullptr;
}

void ReroraFacebook::SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn) {
  if (Implementation() != nullptr) Implementation()->SetSdk(std::move(signIn));
}

void ReroraFacebook::LogIn(std::function<void(bool success)> callback) {
  // An empty callback leaves the stored one in place, so a login started without one still answers
  // the caller already waiting. The time-out goes off before the base login starts, and EndLogIn
  // turns it on again.
  if (callback) loginAction = std::move(callback);
  SuspendServerTimeout();
  FacebookManager::LogIn();
}

void ReroraFacebook::LogIn(std::function<void(bool success)> callback, const std::string& permission) {
  if (callback) loginAction = std::move(callback);
  SuspendServerTimeout();
  FacebookManager::LogIn(permission);
}

void ReroraFacebook::LogOut() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->ReceivedSessionStateForCurrentUser = false;
  FacebookManager::LogOut();
}

void ReroraFacebook::SafeFeed(const std::string& feedMessage, std::function<void(bool)> callback) {
  ReroraFacebook* facebook = Instance();
  // Returns without running the callback when there is no instance or nobody is logged in. The
  // time-out is suspended only after this check, so nothing has to be resumed on that path.
  if (facebook == nullptr || !facebook->IsLoggedIn()) return;
  SuspendServerTimeout();
  facebook->Feed(feedMessage, [callback = std::move(callback)](bool result) {
    // Resumed before the callback and whatever the result, so the caller's code already runs with
    // the time-out active.
    ResumeServerTimeout();
    if (callback) callback(result);
  });
}

void ReroraFacebook::RequestPermission(std::function<void(bool)> callback, const std::string& permission) {
  // Permission and callback are parked in members because the alert is answered later;
  // OnAlertButtonClicked picks them up from there.
  loginPermission = permission;
  callbackrequestPermission = std::move(callback);
  AlertViewBindings::AlertBox(LocalizationManager::Localized("facebook_friends_permission_popup_title"),
                              LocalizationManager::Localized("facebook_friends_permission_popup_text"),
                              LocalizationManager::Localized("facebook_friends_permission_popup_cancel"),
                              {LocalizationManager::Localized("facebook_friends_permission_popup_ok")}, false);
  NativeDispatcher* dispatcher = NativeDispatcher::Instance();
  if (dispatcher == nullptr) return;
  // One registration at a time: a new request replaces the receiver.
  listeningForAlert = true;
  engine::Ref<ReroraFacebook> self = this;
  dispatcher->RegisterEvent(kAlertEvent, [self](const std::optional<std::string>& button) {
    if (self) self->OnAlertButtonClicked(button.value_or(std::string()));
  });
}

void ReroraFacebook::OnAlertButtonClicked(const std::string& button) {
  listeningForAlert = false;
  if (NativeDispatcher* dispatcher = NativeDispatcher::Instance()) dispatcher->RemoveEvent(kAlertEvent);
  // The button arrives as its visible text, so this key must stay the same as the one given to the
  // alert box. Any other button drops the parked request without calling its callback.
  if (button != LocalizationManager::Localized("facebook_friends_permission_popup_ok")) {
    callbackrequestPermission = nullptr;
    loginPermission.clear();
    return;
  }
  engine::Ref<ReroraFacebook> self = this;
  LogIn(
      [self](bool success) {
        if (!self) return;
        // Moves the callback out and clears both members before the call, so a callback that asks
        // for another permission does not have its new request wiped.
        std::function<void(bool)> waiting = std::move(self->callbackrequestPermission);
        self->callbackrequestPermission = nullptr;
        self->loginPermission.clear();
        if (waiting) waiting(success);
      },
      loginPermission);
}

void ReroraFacebook::OnConfigDataParsed(const ConfigurationManager& configuration) {
  try {
    facebookLikeIsEnabled = configuration.FacebookLike_GetAreEnabled();
  } catch (const ConfigurationFormatError& error) {
    // A malformed switch keeps the prompt as it was; the rest still applies.
    engine::Debug::LogError(std::string("[Facebook] like switch: ") + error.what());
  }
  facebookLikeGamesLimit = configuration.GetSocialParameter("facebookLikeGamesLimit", 3);
  facebookLikeDismissLimit = configuration.GetSocialParameter("facebookLikeDismissLimit", 2);
  facebookLikeDismissDaysLimit = configuration.GetSocialParameter("facebookLikeDismissDaysLimit", 3);
  facebookLikeDailyLimit = configuration.GetSocialParameter("facebookLikeDailyLimit", 1);
  facebookLikeLevelRequirement = configuration.GetSocialParameter("facebookLikeLevelRequirement", 7);
}

// Every limit has to pass. A level equal to the requirement is enough, while a daily or dismiss
// count equal to its limit already blocks.
bool ReroraFacebook::ConditionsAreMet() const {
  if (!IsLoggedIn() || !facebookLikeIsEnabled) return false;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || player->userData.level() < facebookLikeLevelRequirement) return false;
  if (numberOfMatches < facebookLikeGamesLimit) return false;
  if (numPopupsShownInCurrentDay >= facebookLikeDailyLimit) return false;
  if (numPopupsShownInCurrentVersion >= facebookLikeDismissLimit) return false;
  // A negative value skips the waiting time. With a limit of 3, the values 0, 1 and 2 block the
  // prompt and 3 lets it through.
  if (elapsedEnoghtDayFromLastPopup >= 0 && elapsedEnoghtDayFromLastPopup < facebookLikeDismissDaysLimit) return false;
  if (ReroraRateIt* rate = ReroraRateIt::Instance(); rate != nullptr && rate->RateItWouldBeShow()) return false;
  return !alreadyClicked && !isFirstSessionAfterFirstLogin;
}

void ReroraFacebook::ShowFBLikeButton() {
  // Repeated calls stop here, as they do when hiding, so each suspension of the time-out is
  // matched by one resumption.
  if (LikeIsVisible) return;
  LikeIsVisible = true;
  SuspendServerTimeout();
}

void ReroraFacebook::HideFBLikeButton() {
  if (!LikeIsVisible) return;
  LikeIsVisible = false;
  ResumeServerTimeout();
}

void ReroraFacebook::Game_OnLogInSuccess() {
  // User data is saved and the loggedIn hook has run before the waiting login callback is told.
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
  if (hooks().loggedIn) hooks().loggedIn();
  EndLogIn(true);
}

void ReroraFacebook::Game_OnLogInFail(const std::string& error) {
  engine::Debug::Log("[Facebook] login failed: " + error);
  EndLogIn(false);
}

void ReroraFacebook::EndLogIn(bool success) {
  ResumeServerTimeout();
  // Taken out and emptied before it runs, so the callback can start a new login and store its own
  // action without losing it. The explicit nullptr is needed because a moved-from std::function
  // has no guaranteed state.
  std::function<void(bool)> action = std::move(loginAction);
  loginAction = nullptr;
  if (action) action(success);
}
