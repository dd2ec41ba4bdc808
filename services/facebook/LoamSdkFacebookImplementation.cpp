/*
 * Connects the game's Facebook flow to a sign-in SDK: start-up, login, the fetch that follows it,
 * invites, shares, app requests and picture downloads. The default SDK posts its answers to an
 * event queue, and Update runs them on a frame. After a login, or at start-up with a live session,
 * several graph requests go out together; each answer sets a mark, and a routine tells the flow
 * delegate once the marks are complete. Logging out or replacing the SDK cancels that fetch, so
 * late answers change nothing. The parsers are tolerant: input of the wrong shape gives an empty
 * result or leaves earlier data in place.
 */
#include "services/facebook/LoamSdkFacebookImplementation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "platform/HttpAsyncRequest.h"
#include "platform/SocialSignIn.h"
#include "services/CallbackEvents.h"

ENGINE_REGISTER_TYPE(Vel_Facebook::Implementations::LoamSdkFacebookImplementation, engine::Behaviour);

namespace Vel_Facebook::Implementations {

using Utils::FacebookUser;
using Utils::FacebookUtil;
using Utils::SpritesCache;

// The marks of one post-login fetch. Answers that come after a logout find
// it cancelled and change nothing.
struct LoamSdkFacebookImplementation::Fetch {
  bool userDataDone = false;
  bool pictureDone = false;
  bool friendsDone = false;
  bool permissionsDone = false;
  bool cancelled = false;
  // Parts that are skipped have their mark set from the start. The business token has no mark, so
  // nothing waits for it.
  bool AllDone() const { return userDataDone && pictureDone && friendsDone && permissionsDone; }
};

namespace {

// Parsing with exceptions turned off yields a discarded value for bad text. That, like an array or
// a number, is no object, so callers get a null value.
nlohmann::json ParseObject(const std::string& json) {
  nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
  return value.is_object() ? value : nlohmann::json();
}

// The result points into the answer, so the caller must keep the parsed value in a variable for as
// long as it reads the list.
const nlohmann::json* DataList(const nlohmann::json& answer) {
  if (!answer.is_object()) return nullptr;
  auto found = answer.find("data");
  return found != answer.end() && found->is_array() ? &*found : nullptr;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// It is case-sensitive.
bool Https(const std::string& address) { return address.rfind("https://", 0) == 0; }

}  // namespace

LoamSdkFacebookImplementation::LoamSdkFacebookImplementation()
    : events_(std::make_shared<Vel_ServicesUtils::CallbackEvents>()) {
  // The SDK gets a weak reference to the queue: if it outlives this component, its tasks are
  // dropped instead of being queued for nobody.
  std::weak_ptr<Vel_ServicesUtils::CallbackEvents> events = events_;
  sdk_ = std::make_shared<platform::DesktopSocialSignIn>([events](std::function<void()> task) {
    if (auto queue = events.lock()) queue->AddEvent(std::move(task));
  });
}

LoamSdkFacebookImplementation::~LoamSdkFacebookImplementation() = default;

template <typename F>
auto LoamSdkFacebookImplementation::Guarded(F f) {
  // The wrapper tests whether the token object still exists when the answer arrives. Once the last
  // owner lets go of it, f is not called, so a captured this is not touched.
  std::weak_ptr<bool> alive = alive_;
  return [alive, f = std::move(f)](auto&&... args) {
    if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
  };
}

void LoamSdkFacebookImplementation::SetSdk(std::shared_ptr<platform::SocialSignIn> sdk) {
  // Answers of the SDK that goes stay unheard.
  *alive_ = false;
  StopAllRoutines();
  if (fetch_) fetch_->cancelled = true;
  fetch_.reset();
  // Assigning a new token releases the old one, which turns off the handlers guarded so far;
  // handlers made from here on follow the new token.
  alive_ = std::make_shared<bool>(true);
  sdk_ = std::move(sdk);
  // The new SDK has to go through InitFb before logins, user data or purchases work again.
  isInitialized = false;
}

// Queued SDK answers are handled here and not on the thread or at the moment the SDK posts them,
// so their effects show up on a later frame.
void LoamSdkFacebookImplementation::Update() { events_->TryInvokeEvents(); }

void LoamSdkFacebookImplementation::OnDestroy() {
  *alive_ = false;
  if (fetch_) fetch_->cancelled = true;
}

bool LoamSdkFacebookImplementation::IsLoggedIn() const { return sdk_ && sdk_->IsLoggedIn(); }

std::string LoamSdkFacebookImplementation::AccessToken() const {
  // Nothing is handed out before the SDK is ready or after a logout, even if the SDK still holds a
  // value. The three getters below follow the same rule.
  return isInitialized && IsLoggedIn() ? sdk_->AccessToken() : std::string();
}

std::string LoamSdkFacebookImplementation::UserId() const {
  return isInitialized && IsLoggedIn() ? sdk_->UserId() : std::string();
}

std::string LoamSdkFacebookImplementation::TokenForBusiness() const {
  return isInitialized && IsLoggedIn() ? tokenForBusiness : std::string();
}

const FacebookUsersById* LoamSdkFacebookImplementation::InvitableFriendsById() const {
  return isInitialized && IsLoggedIn() ? &invitableFriendsById : nullptr;
}

// True means skip. The flags are read when a post-login fetch starts, so a change during one has
// no effect on its requests.
void LoamSdkFacebookImplementation::SetLoginOptions(bool userData, bool userPicture, bool userFriends,
                                                    bool invitableFriends, bool invitableFriendsPictures,
                                                    bool businessToken) {
  skipRequestUserData = userData;
  skipRequestUserPicture = userPicture;
  skipRequestUserFriends = userFriends;
  skipRequestInvitableFriends = invitableFriends;
  skipRequestInvitableFriendsPrictures = invitableFriendsPictures;
  skipTokenForBusiness = businessToken;
}

void LoamSdkFacebookImplementation::InitFb(int32_t friendsCap, int32_t invitableCap, int32_t otherUsersCap) {
  // Once ready, a further call does nothing, so the caches and their caps stay as they are.
  if (isInitialized || !sdk_) return;
  // The caches are set before the SDK starts, because a session that is already signed in begins
  // its fetch, and with it the friends' pictures, from the ready answer.
  friendsSpritesCache = SpritesCache(friendsCap);
  invitableFriendsSpritesCache = SpritesCache(invitableCap);
  otherUsersSpritesCache = SpritesCache(otherUsersCap);
  sdk_->Initialize(Guarded([this] { OnInitialized(); }),
                   // The SDK's own screens cover the game: it stands still meanwhile.
                   Guarded([](bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); }));
}

void LoamSdkFacebookImplementation::OnInitialized() {
  // Without a delegate the component does not become ready, so the delegate has to be set before
  // the SDK answers.
  if (flowDelegate == nullptr) return;
  isInitialized = true;
  // The SDK may come up with a session from before. Then the delegate hears nothing until the
  // fetch has ended, and hears "initialized with login" instead of "logged in".
  if (!sdk_->IsLoggedIn()) {
    flowDelegate->OnInitalizationWithoutLoginCompleted();
    return;
  }
  StartPostLoginFetch(false);
}

void LoamSdkFacebookImplementation::ActivateApp() {
  if (isInitialized) sdk_->ActivateApp();
}

void LoamSdkFacebookImplementation::LogIn(const std::vector<std::string>& permissions) {
  if (!isInitialized) {
    if (flowDelegate != nullptr) flowDelegate->OnLogInFail("LogIn - not initialized");
    return;
  }
  sdk_->LogIn(permissions, Guarded([this](const platform::SocialSignInResult& result) { OnLogInResult(result); }));
}

void LoamSdkFacebookImplementation::OnLogInResult(const platform::SocialSignInResult& result) {
  // A result that says signed in still fails if the SDK itself holds no session.
  const bool failed = result.status != platform::SocialSignInResult::Status::SignedIn || !sdk_->IsLoggedIn();
  if (!failed) {
    StartPostLoginFetch(true);
    return;
  }
  // Logging out before the text is built means "LoggedIn" reports the state after the clean-up,
  // for example "LoginCallback - LoggedIn: False - Error: cancelled by the player".
  LogOut();
  // For a result that claimed success there is no error to quote, so the text ends empty.
  const std::string error = result.status == platform::SocialSignInResult::Status::SignedIn ? "" : result.error;
  if (flowDelegate != nullptr)
    flowDelegate->OnLogInFail(std::string("LoginCallback - LoggedIn: ") + (sdk_->IsLoggedIn() ? "True" : "False") +
                              " - Error: " + error);
}

// Sends the requests and then starts the routine that waits for their marks. forLogin is passed
// through to choose the delegate call at the end.
void LoamSdkFacebookImplementation::StartPostLoginFetch(bool forLogin) {
  auto fetch = std::make_shared<Fetch>();
  fetch->userDataDone = skipRequestUserData;
  fetch->pictureDone = skipRequestUserPicture;
  fetch->friendsDone = skipRequestUserFriends;
  fetch_ = fetch;
  // Handlers hold the fetch weakly. The routine and fetch_ own it, so an answer that outlives both
  // finds nothing to mark.
  std::weak_ptr<Fetch> weak = fetch;
  // Makes the handler for one request, with a member pointer choosing its mark. Checking for
  // cancellation first keeps an answer from an earlier session away from the current data.
  auto answered = [this, weak](bool Fetch::*mark, auto onSuccess) {
    return Guarded([this, weak, mark, onSuccess](const platform::SocialGraphAnswer& answer) {
      std::shared_ptr<Fetch> live = weak.lock();
      if (!live || live->cancelled) return;
      // The mark is set for errors too, so a failed request cannot hold up the login; just the use
      // of its data is skipped.
      live.get()->*mark = true;
      if (answer.error.empty()) onSuccess(answer);
    });
  };
  // The answer's content is not read; the request matters here only for its mark.
  if (!fetch->userDataDone)
    sdk_->GraphRequest("/me?fields=id,name,email", answered(&Fetch::userDataDone, [](const auto&) {}));
  if (!fetch->pictureDone) {
    // The desktop SDK carries no textures in its answers: the mark alone is set.
    sdk_->GraphRequest(FacebookUtil::GetPictureURL("me", PICTURE_RESOLUTION, PICTURE_RESOLUTION),
                       answered(&Fetch::pictureDone, [](const auto&) {}));
  }
  if (!fetch->friendsDone)
    sdk_->GraphRequest("/me/friends", answered(&Fetch::friendsDone,
                                               [this](const platform::SocialGraphAnswer& a) { OnFriendsAnswer(a.json); }));
  // Permissions are requested on each fetch whatever the skip flags say, so success waits for at
  // least this answer.
  sdk_->GraphRequest("/me/permissions", answered(&Fetch::permissionsDone, [this](const platform::SocialGraphAnswer& a) {
                       ParsePermissions(a.json, permissionsDeclined, permissionsExpired);
                     }));
  // Sent outside the marks, so the token may arrive after the success was reported.
  if (!skipTokenForBusiness) {
    sdk_->GraphRequest("me?fields=token_for_business",
                       Guarded([this, weak](const platform::SocialGraphAnswer& answer) {
                         std::shared_ptr<Fetch> live = weak.lock();
                         if (!live || live->cancelled || !answer.error.empty()) return;
                         // An answer without the field keeps the earlier token, while a field that
                         // is not text replaces it with an empty one.
                         if (std::optional<std::string> token = ParseTokenForBusiness(answer.json))
                           tokenForBusiness = *token;
                       }));
  }
  StartRoutine(PostLoginFetch(engine::Ref<LoamSdkFacebookImplementation>(this), fetch, forLogin));
}

// Waits frame by frame and has no time limit of its own: an answer that never comes keeps it
// waiting until a logout or a new SDK stops it.
engine::Routine LoamSdkFacebookImplementation::PostLoginFetch(engine::Ref<LoamSdkFacebookImplementation> self,
                                                              std::shared_ptr<Fetch> fetch, bool forLogin) {
  while (!fetch->AllDone()) co_await engine::EndOfFrame{};
  // The component may have gone during the wait, so it is looked up again through the reference
  // before use.
  LoamSdkFacebookImplementation* live = self.get();
  if (live == nullptr || fetch->cancelled || live->flowDelegate == nullptr) co_return;
  if (forLogin) {
    live->flowDelegate->OnLogInSuccess();
  } else {
    live->flowDelegate->OnInitializationWithSuccessfulLoginCompleted();
  }
}

void LoamSdkFacebookImplementation::OnFriendsAnswer(const std::string& json) {
  for (const auto& [id, name] : ParseFriends(json)) {
    // Without a graph endpoint there is no address. The friend is then stored with an empty one,
    // and the download passes over it.
    const std::optional<std::string> picture = FacebookUtil::GetGraphApiPictureUrl(id, PICTURE_RESOLUTION);
    // An entry that is already there is replaced as a whole, so its sprite is empty until the
    // download below fills it again.
    friendsById.insert_or_assign(id, FacebookUser(id, name, picture.value_or("")));
  }
  // The login does not wait for this run, so friends can be listed before their pictures are
  // there.
  StartRoutine(DownloadPictures(&friendsById, &friendsSpritesCache, pictureSettings_, nullptr, nullptr));
}

void LoamSdkFacebookImplementation::LogOut() {
  if (!isInitialized) return;
  // Routines stop before the data is cleared, because a picture download works directly on the
  // friends' table and cache.
  StopAllRoutines();
  if (fetch_) fetch_->cancelled = true;
  fetch_.reset();
  ClearUserData();
  sdk_->LogOut();
}

// A sprite is shared between its user and a cache, so both must let go of it before it can be
// freed.
void LoamSdkFacebookImplementation::ClearUserData() {
  userPicture.reset();
  for (FacebookUsersById* users : {&friendsById, &invitableFriendsById, &otherUsersById}) {
    for (auto& [id, user] : *users) user.Sprite.reset();
    users->clear();
  }
  for (SpritesCache* cache : {&friendsSpritesCache, &invitableFriendsSpritesCache, &otherUsersSpritesCache})
    cache->ClearCache();
}

void LoamSdkFacebookImplementation::Feed(const std::string& contentURL, const std::string& contentTitle,
                                         const std::string& contentDescription, const std::string& photoURL,
                                         std::function<void(bool)> callback) {
  if (!sdk_) {
    if (callback) callback(false);
    return;
  }
  // Only an error text fails a share; a dialog closed without one counts as shared.
  sdk_->ShareLink(contentURL, contentTitle, contentDescription, photoURL,
                  [callback = std::move(callback)](const platform::SocialShareAnswer& answer) {
                    if (callback) callback(answer.error.empty());
                  });
}

namespace {

// Either invite dialog's result: sent means not cancelled and no error; a
// sent request with no recipients still reports a list (an empty one).
InviteCallback InviteResult(InviteCallback callback) {
  return [callback = std::move(callback)](bool sent, const std::string& requestId,
                                          const std::optional<std::vector<std::string>>& ids) {
    if (!callback) return;
    // A failure is reported in one form, with an empty id and no list, whatever the SDK passed
    // along.
    if (!sent) return callback(false, "", std::nullopt);
    callback(true, requestId, ids.value_or(std::vector<std::string>{}));
  };
}

}  // namespace

void LoamSdkFacebookImplementation::SendAppInvite(const std::string& inviteTitle, const std::string& inviteText,
                                                  const std::optional<std::vector<std::string>>& friendsIds,
                                                  const std::vector<std::string>& filters, InviteCallback callback) {
  if (!sdk_) {
    if (callback) callback(false, "", std::nullopt);
    return;
  }
  // Wrapping the callback here gives direct invites and the picker the same reporting.
  InviteCallback result = InviteResult(std::move(callback));
  // Not guarded: the caller is told even when the SDK was replaced meanwhile (it holds no state of ours).
  sdk_->AppInvite(
      inviteTitle, inviteText, friendsIds,
      [result = std::move(result)](const platform::SocialInviteAnswer& answer) {
        // The list is passed on only for a sent request, so an absent list marks a failure and an
        // empty one a request sent to nobody.
        result(answer.sent, answer.requestId, answer.sent ? std::optional<std::vector<std::string>>(answer.ids) : std::nullopt);
      },
      filters);
}

void LoamSdkFacebookImplementation::InviteFriends(const std::string& inviteTitle, const std::string& inviteText,
                                                  const std::optional<std::vector<std::string>>& friendsIds,
                                                  InviteCallback callback) {
  // No list sends nothing (the picker has its own operation); an empty list invites nobody.
  if (!friendsIds || friendsIds->empty()) {
    // The refusal comes inside the call itself, before any frame passes and without reaching the
    // SDK.
    if (callback) callback(false, "", std::nullopt);
    return;
  }
  SendAppInvite(inviteTitle, inviteText, friendsIds, {}, std::move(callback));
}

void LoamSdkFacebookImplementation::InviteFriendsByNativeSelector(const std::string& inviteTitle,
                                                                  const std::string& inviteText, bool excludeFriends,
                                                                  InviteCallback callback) {
  // Excluding friends offers only contacts who do not play yet.
  std::vector<std::string> filters;
  if (excludeFriends) filters.push_back("app_non_users");
  // Passing no recipient list, as opposed to an empty one, is what leaves the choice to the
  // picker.
  SendAppInvite(inviteTitle, inviteText, std::nullopt, filters, std::move(callback));
}

void LoamSdkFacebookImplementation::AskForPendingApprequests(AppRequestsCallback callback) {
  if (!sdk_) return;
  sdk_->GraphRequest("/me/apprequests?fields=action_type,object,application,created_time,data,from,id,message,to",
                     Guarded([callback = std::move(callback)](const platform::SocialGraphAnswer& answer) {
                       if (!callback) return;
                       // A graph error gives the same empty response as having no requests, so the
                       // callback cannot tell the two apart.
                       callback(answer.error.empty() ? ParseAppRequests(answer.json)
                                                     : Utils::FacebookAppRequestResponse::Empty());
                     }));
}

// Sorts the entries by their "data" text and passes over those it cannot use, so one bad entry
// does not lose the others.
Utils::FacebookAppRequestResponse LoamSdkFacebookImplementation::ParseAppRequests(const std::string& json) {
  Utils::FacebookAppRequestResponse response;
  const nlohmann::json answer = ParseObject(json);
  const nlohmann::json* data = DataList(answer);
  if (data == nullptr) return response;
  // A missing key and a value that is not text both read as an empty string, which spares the code
  // below a type check for each field.
  auto text = [](const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  // A user that is not an object, or lacks a text, reads as empty texts.
  auto user = [&](const nlohmann::json& value) {
    return value.is_object() ? std::make_pair(text(value, "id"), text(value, "name"))
                             : std::make_pair(std::string(), std::string());
  };
  for (const nlohmann::json& entry : *data) {
    // Both keys are needed to place an entry. If "data" is there but is no text, the kind is empty
    // and matches nothing below.
    if (!entry.is_object() || !entry.contains("data") || !entry.contains("id")) continue;
    const std::string kind = text(entry, "data");
    const std::string id = text(entry, "id");
    if (kind == FacebookUtil::APPREQUEST_DATA_INVITE) {
      response.AddInviteId(id);
    } else if ((kind == FacebookUtil::APPREQUEST_DATA_GIFT || kind == FacebookUtil::APPREQUEST_DATA_GIFT_REQUEST) &&
               !id.empty()) {
      // A gift needs both sides to be named. Their values may still be malformed: "from":"someone"
      // gives an empty sender, but the gift is kept.
      if (!entry.contains("from") || !entry.contains("to")) continue;
      Utils::FacebookGiftObject gift;
      gift.SetRequestId(id);
      // This flag decides which of the response's two lists AddGiftObject puts the gift in.
      gift.SetIsGiftRequest(kind == FacebookUtil::APPREQUEST_DATA_GIFT_REQUEST);
      auto [fromId, fromName] = user(entry["from"]);
      gift.SetFromUser(fromId, fromName);
      auto [toId, toName] = user(entry["to"]);
      gift.SetToUser(toId, toName);
      response.AddGiftObject(&gift);
    }
  }
  return response;
}

void LoamSdkFacebookImplementation::LogPurchase(float amount, const std::string& currency) {
  if (isInitialized) sdk_->LogPurchase(amount, currency);
}

bool LoamSdkFacebookImplementation::CheckPermission(const std::string& permission) const {
  if (!isInitialized) return false;
  // A permission counts as granted unless it was reported declined or expired, so one that was
  // never listed is allowed, also before the first answer has come.
  auto listed = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), permission) != list.end();
  };
  return !listed(permissionsDeclined) && !listed(permissionsExpired);
}

void LoamSdkFacebookImplementation::RefreshPermissions() {
  if (!sdk_) return;
  sdk_->GraphRequest("/me/permissions", Guarded([this](const platform::SocialGraphAnswer& answer) {
                       // An answer with an error leaves the lists as they were.
                       if (answer.error.empty()) ParsePermissions(answer.json, permissionsDeclined, permissionsExpired);
                     }));
}

bool LoamSdkFacebookImplementation::ParsePermissions(const std::string& json, std::vector<std::string>& declined,
                                                     std::vector<std::string>& expired) {
  const nlohmann::json answer = ParseObject(json);
  const nlohmann::json* data = DataList(answer);
  // Returning before the clear matters: an answer of the wrong shape must not wipe out known
  // refusals.
  if (data == nullptr) return false;
  declined.clear();
  expired.clear();
  for (const nlohmann::json& entry : *data) {
    if (!entry.is_object()) continue;
    auto permission = entry.find("permission");
    auto status = entry.find("status");
    if (permission == entry.end() || status == entry.end() || !permission->is_string() || !status->is_string())
      continue;
    // Other statuses, "granted" among them, go into neither list, which is how CheckPermission
    // comes to allow them.
    if (*status == "declined") declined.push_back(permission->get<std::string>());
    if (*status == "expired") expired.push_back(permission->get<std::string>());
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> LoamSdkFacebookImplementation::ParseFriends(const std::string& json) {
  std::vector<std::pair<std::string, std::string>> friends;
  const nlohmann::json answer = ParseObject(json);
  const nlohmann::json* data = DataList(answer);
  if (data == nullptr) return friends;
  for (const nlohmann::json& entry : *data) {
    if (!entry.is_object()) continue;
    auto id = entry.find("id");
    auto name = entry.find("name");
    // Both fields must be text: {"id":3,"name":"C"} is passed over, and the entries after it are
    // still read.
    if (id == entry.end() || name == entry.end() || !id->is_string() || !name->is_string()) continue;
    friends.emplace_back(id->get<std::string>(), name->get<std::string>());
  }
  return friends;
}

// There are three outcomes: the text itself, an empty text when the field has another type, and no
// value when the field or the whole object is missing.
std::optional<std::string> LoamSdkFacebookImplementation::ParseTokenForBusiness(const std::string& json) {
  const nlohmann::json answer = ParseObject(json);
  if (!answer.is_object()) return std::nullopt;
  auto token = answer.find("token_for_business");
  if (token == answer.end()) return std::nullopt;
  return token->is_string() ? token->get<std::string>() : std::string();
}

// Fetches the pictures one after another within a time budget for the whole run. The table and the
// cache are used through plain pointers and must outlive the routine.
engine::Routine LoamSdkFacebookImplementation::DownloadPictures(FacebookUsersById* users, SpritesCache* cache,
                                                                PictureSettings settings, std::function<void()> onDone,
                                                                std::function<void()> onTimedOut) {
  // With no users neither callback is called.
  if (users == nullptr || users->empty()) co_return;
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  // The budget is shared: at one second per picture, three users give three seconds, and one slow
  // picture can use up all of it. Users without an address still add their share.
  const double budget = static_cast<double>(users->size()) * PICTURES_DOWNLOAD_TIMEOUT_PER_PICTURE;
  // The table may change while the run waits: each user is looked up at its turn.
  std::vector<std::string> ids;
  for (const auto& [id, user] : *users) ids.push_back(id);
  bool timedOut = false;
  for (const std::string& id : ids) {
    auto found = users->find(id);
    if (found == users->end() || found->second.PictureUrl().empty()) continue;
    // The address is copied, because the table entry may be gone by the time the wait below ends.
    const std::string url = found->second.PictureUrl();
    if (!Https(url)) {
      engine::Debug::LogWarning("[Facebook] a picture address that is not https is not fetched");
      continue;
    }
    platform::HttpRequest request;
    request.url = url;
    request.extraCaFile = settings.extraCaFile;
    // A negative cap counts as 0; cast directly to an unsigned type it would become a huge limit.
    request.maxBodyBytes = static_cast<uint64_t>(std::max<int64_t>(settings.sizeCapBytes, 0));
    // The network's picture address answers with a redirect to where the picture is kept.
    request.redirectsToOtherHosts = true;
    auto download = std::make_unique<platform::HttpAsyncRequest>(std::move(request));
    bool oversized = false;
    while (!download->IsDone() && engine::Time::realtimeSinceStartupAsDouble() - start <= budget) {
      const auto cap = static_cast<uint64_t>(std::max<int64_t>(settings.sizeCapBytes, 0));
      // Checks both what has arrived and what was announced, so a large picture is given up as
      // soon as its size is known and does not eat into the budget.
      if (download->BytesReceived() > cap || download->BytesExpected() > static_cast<int64_t>(cap)) {
        oversized = true;
        break;
      }
      co_await engine::EndOfFrame{};
    }
    // Not finished and not oversized means that the time ran out. The users that are left are not
    // tried.
    if (!download->IsDone() && !oversized) {
      download.reset();
      timedOut = true;
      break;
    }
    // The oversized test has to come first, since that download was left unfinished and its result
    // must not be read.
    if (oversized || download->Result().error == platform::HttpError::TooLarge ||
        download->Result().body.size() > static_cast<size_t>(std::max<int64_t>(settings.sizeCapBytes, 0))) {
      engine::Debug::LogWarning("[Facebook] a picture above the size cap is dropped");
      continue;
    }
    const platform::HttpResponse& response = download->Result();
    // A failed download passes over this one user and leaves the sprite as it was.
    if (!response.Succeeded()) continue;
    // The starting size is a placeholder; the loaded image sets the real one, so a picture 16
    // pixels wide gives a sprite 16 wide.
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    const std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
    if (!texture->LoadImage(bytes)) continue;
    // Frames may have passed since the first lookup, so that iterator could point at a removed
    // entry. A user who has gone since then is passed over.
    found = users->find(id);
    if (found == users->end()) continue;
    found->second.Sprite = FacebookUtil::CreateSpriteFromTexture(texture);
    // The user and the cache share one sprite. If the cache evicts it later, the user's own
    // reference still keeps it alive.
    if (cache != nullptr) cache->Add(id, found->second.Sprite);
  }
  // A time-out is reported in addition to the end of the run and ahead of it, so onDone is called
  // in both cases.
  if (timedOut && onTimedOut) onTimedOut();
  if (onDone) onDone();
}

}  // namespace Vel_Facebook::Implementations
