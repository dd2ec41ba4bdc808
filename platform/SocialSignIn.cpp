/*
 * Plays the social network's SDK on a desktop: it records what the game asks for and answers from
 * a scripted account. All state sits in one Session inside scripted_, reached under that object's
 * lock. Setters and recordings take effect at once, while answers are worked out later in a task
 * posted to the main thread, so they reflect the session as it is when the task runs. Callbacks
 * run after the lock is released and may call back into this object. Initialisation, sign-in
 * attempts and graph queries can also be held back and completed later.
 */
#include "platform/SocialSignIn.h"

#include <algorithm>
#include <utility>

namespace platform {

// The lambda captures nothing because it must convert to the plain function pointer that
// ScriptedSignIn stores. It runs under the lock when an attempt is delivered. Cancelled and Failed
// leave the session alone, so a player who was already signed in stays so.
DesktopSocialSignIn::DesktopSocialSignIn(PostToMainThread post)
    : scripted_(std::move(post), "DesktopSocialSignIn", [](SignInAnswer answer, Session& session) {
        SocialSignInResult result;
        switch (answer) {
          case SignInAnswer::SignedIn:
            session.loggedIn = true;
            // Read at delivery, so a SetIdentity made while the attempt was held decides who signs
            // in.
            session.userId = session.configuredUserId;
            session.token = session.configuredToken;
            result.status = SocialSignInResult::Status::SignedIn;
            result.userId = session.userId;
            break;
          case SignInAnswer::Cancelled:
            result.status = SocialSignInResult::Status::Cancelled;
            result.error = "cancelled by the player";
            break;
          case SignInAnswer::Failed:
          // Hold does not get this far: Attempt parks such an attempt and CompletePending refuses
          // the value. The label keeps the switch complete.
          case SignInAnswer::Hold:
            result.status = SocialSignInResult::Status::Failed;
            result.error = "sign-in failed";
            break;
        }
        return result;
      }) {}

void DesktopSocialSignIn::Initialize(InitCallback onInitialized, HideCallback onHide) {
  // The callback is moved in one branch only: into the session when initialisation is held,
  // otherwise into the posted task below. The hide handler is replaced either way, even by an
  // empty one.
  const bool now = scripted_.With([&](Session& s) {
    s.onHide = std::move(onHide);
    if (s.initializes) return true;
    s.heldInit = std::move(onInitialized);
    return false;
  });
  if (!now) return;
  // The flag is set before the callback runs, so IsInitialized is already true inside it.
  scripted_.PostToGame([](Session& s) { s.initialized = true; },
                       [onInitialized = std::move(onInitialized)] {
                         if (onInitialized) onInitialized();
                       });
}

// Takes the callback out under the lock, so two threads calling at once cannot both complete the
// same initialisation.
bool DesktopSocialSignIn::CompleteInitialization() {
  InitCallback held;
  const bool waiting = scripted_.With([&](Session& s) {
    if (!s.heldInit) return false;
    held = std::move(s.heldInit);
    // A moved-from std::function has an unspecified value; the explicit null is what makes the
    // next call see nothing waiting.
    s.heldInit = nullptr;
    return true;
  });
  if (!waiting) return false;
  scripted_.PostToGame([](Session& s) { s.initialized = true; }, [held = std::move(held)] { held(); });
  return true;
}

// The handler is copied out when the task runs, so one set by an Initialize after this call but
// before the task is the one that hears of it.
void DesktopSocialSignIn::HideGame(bool shown) {
  scripted_.PostToGame([](Session& s) { return s.onHide; },
                       [shown](const HideCallback& onHide) {
                         if (onHide) onHide(shown);
                       });
}

bool DesktopSocialSignIn::IsInitialized() const {
  return scripted_.With([](const Session& s) { return s.initialized; });
}

bool DesktopSocialSignIn::IsLoggedIn() const {
  return scripted_.With([](const Session& s) { return s.loggedIn; });
}

// The lambda returns a copy made under the lock, so the caller's string is unaffected by a later
// sign-out.
std::string DesktopSocialSignIn::UserId() const {
  return scripted_.With([](const Session& s) { return s.userId; });
}

std::string DesktopSocialSignIn::AccessToken() const {
  return scripted_.With([](const Session& s) { return s.token; });
}

// Permissions are stored before the attempt starts and replace those of the previous call. The
// lock is released in between because Attempt takes it again.
void DesktopSocialSignIn::LogIn(const std::vector<std::string>& readPermissions, LogInCallback callback) {
  scripted_.With([&](Session& s) { s.requestedPermissions = readPermissions; });
  scripted_.Attempt(std::move(callback));
}

void DesktopSocialSignIn::ActivateApp() {
  scripted_.With([](Session& s) { ++s.activations; });
}

void DesktopSocialSignIn::LogPurchase(float amount, const std::string& currency) {
  scripted_.With([&](Session& s) { s.purchases.emplace_back(amount, currency); });
}

void DesktopSocialSignIn::AppInvite(const std::string& title, const std::string& message,
                                    const std::optional<std::vector<std::string>>& toIds, InviteCallback callback,
                                    const std::vector<std::string>& filters) {
  scripted_.With([&](Session& s) {
    // Title "Hi", message "Join", ids 1 and 2 and filters a and b give "Hi | Join | 1 2 [a,b]".
    // The line is recorded even when signed out, as the login check comes later in the task.
    std::string line = title + " | " + message + " |";
    for (const std::string& id : toIds.value_or(std::vector<std::string>{})) line += " " + id;
    if (!filters.empty()) {
      line += " [";
      for (size_t i = 0; i < filters.size(); ++i) line += (i > 0 ? "," : "") + filters[i];
      line += "]";
    }
    s.invitations.push_back(line);
  });
  // The task owns a copy of toIds, since the caller's argument may be gone by the time it runs.
  scripted_.PostToGame(
      [toIds](Session& s) {
        SocialInviteAnswer answer;
        if (!s.loggedIn) return answer;
        // An empty list is not the same as no list: it does not open the picker, and so ends as
        // not sent.
        answer.ids = toIds ? *toIds : s.pickedInvitees;
        // Closing the picker without choosing sends nothing.
        if (answer.ids.empty()) return answer;
        answer.sent = true;
        // Counted up before use and only for sent invitations, so the first is desktop-request-1
        // and unsent ones leave no gap.
        answer.requestId = "desktop-request-" + std::to_string(++s.invitesSent);
        return answer;
      },
      [callback = std::move(callback)](const SocialInviteAnswer& answer) {
        if (callback) callback(answer);
      });
}

void DesktopSocialSignIn::ShareLink(const std::string& contentURL, const std::string& title,
                                    const std::string& description, const std::string& photoURL,
                                    ShareCallback callback) {
  scripted_.With([&](Session& s) {
    s.shares.push_back(contentURL + " | " + title + " | " + description + " | " + photoURL);
  });
  // Reads the answer when the task runs, so a SetShareAnswer made before then still applies.
  scripted_.PostToGame([](Session& s) { return s.shareAnswer; },
                       [callback = std::move(callback)](const SocialShareAnswer& answer) {
                         if (callback) callback(answer);
                       });
}

void DesktopSocialSignIn::SetShareAnswer(SocialShareAnswer answer) {
  scripted_.With([&](Session& s) { s.shareAnswer = std::move(answer); });
}

std::vector<std::string> DesktopSocialSignIn::Shares() const {
  return scripted_.With([](const Session& s) { return s.shares; });
}

void DesktopSocialSignIn::SetPickedInvitees(std::vector<std::string> ids) {
  scripted_.With([&](Session& s) { s.pickedInvitees = std::move(ids); });
}

std::vector<std::string> DesktopSocialSignIn::Invitations() const {
  return scripted_.With([](const Session& s) { return s.invitations; });
}

namespace {

// Wraps the text in quotes and puts a backslash before each quote or backslash: a"b becomes
// "a\"b". Other bytes pass unchanged, which keeps UTF-8 sequences whole.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// One row of user_friends and granted, with keys permission and status, gives
// {"data":[{"permission":"user_friends","status":"granted"}]}; no rows give {"data":[]}. Keys are
// written unescaped, so they must be plain literals.
std::string JsonList(const std::vector<std::pair<std::string, std::string>>& rows, const char* first,
                     const char* second) {
  std::string out = "{\"data\":[";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ",";
    out += "{\"" + std::string(first) + "\":" + JsonText(rows[i].first) + ",\"" + second + "\":" +
           JsonText(rows[i].second) + "}";
  }
  return out + "]}";
}

// Searching backwards from position 0 tests the start alone. An empty prefix matches every text.
bool Begins(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Scripted answers come before the login check, so they also work signed out. The map is walked in
// key order and a shorter prefix sorts first: with both "/me" and "/me/friends" set, "/me" answers
// a friends query.
SocialGraphAnswer DesktopSocialSignIn::Answer(const Session& s, const std::string& query) {
  for (const auto& [prefix, answer] : s.scriptedAnswers)
    if (Begins(query, prefix)) return answer;
  if (!s.loggedIn) return {"not logged in", ""};
  if (Begins(query, "/me?fields=")) return {"", "{\"id\":" + JsonText(s.userId) + ",\"name\":\"Desktop Player\"}"};
  if (Begins(query, "/me/permissions")) return {"", JsonList(s.permissions, "permission", "status")};
  if (Begins(query, "/me/friends")) return {"", JsonList(s.friends, "id", "name")};
  if (Begins(query, "/me/apprequests")) return {"", "{\"data\":[]}"};
  // No leading slash here; with one, the query would match the first "/me?fields=" case and get an
  // id and a name.
  if (Begins(query, "me?fields=token_for_business"))
    return {"", "{\"id\":" + JsonText(s.userId) + ",\"token_for_business\":\"desktop-business-" + s.userId + "\"}"};
  return {"unknown graph path", ""};
}

void DesktopSocialSignIn::GraphRequest(const std::string& pathAndQuery, GraphCallback callback) {
  // Each query is recorded, held or not. The callback is moved only on the path that returns true,
  // so it is still intact for the post below.
  const bool held = scripted_.With([&](Session& s) {
    s.queries.push_back(pathAndQuery);
    for (const std::string& prefix : s.heldPrefixes) {
      if (Begins(pathAndQuery, prefix)) {
        s.heldQueries.emplace_back(pathAndQuery, std::move(callback));
        return true;
      }
    }
    return false;
  });
  if (held) return;
  scripted_.PostToGame([pathAndQuery](Session& s) { return Answer(s, pathAndQuery); },
                       [callback = std::move(callback)](const SocialGraphAnswer& answer) {
                         if (callback) callback(answer);
                       });
}

void DesktopSocialSignIn::HoldGraph(const std::string& prefix) {
  scripted_.With([&](Session& s) { s.heldPrefixes.push_back(prefix); });
}

// Ends the hold for this exact prefix, but releases queries by their beginning. Releasing "/me"
// frees a waiting "/me/friends" query, while a separate hold on "/me/friends" stays and catches
// the next one.
int DesktopSocialSignIn::ReleaseGraph(const std::string& prefix) {
  std::vector<std::pair<std::string, GraphCallback>> released;
  scripted_.With([&](Session& s) {
    s.heldPrefixes.erase(std::remove(s.heldPrefixes.begin(), s.heldPrefixes.end(), prefix), s.heldPrefixes.end());
    for (auto it = s.heldQueries.begin(); it != s.heldQueries.end();) {
      if (Begins(it->first, prefix)) {
        released.push_back(std::move(*it));
        it = s.heldQueries.erase(it);
      } else {
        ++it;
      }
    }
  });
  // Posted after the lock is released, because PostToGame locks the same non-recursive mutex. Each
  // answer is worked out when its task runs, not from the state when the query was made.
  for (auto& [query, callback] : released) {
    scripted_.PostToGame([query = query](Session& s) { return Answer(s, query); },
                         [callback = std::move(callback)](const SocialGraphAnswer& answer) {
                           if (callback) callback(answer);
                         });
  }
  return static_cast<int>(released.size());
}

void DesktopSocialSignIn::SetPermissionStatuses(std::vector<std::pair<std::string, std::string>> statuses) {
  scripted_.With([&](Session& s) { s.permissions = std::move(statuses); });
}

void DesktopSocialSignIn::SetFriends(std::vector<std::pair<std::string, std::string>> friends) {
  scripted_.With([&](Session& s) { s.friends = std::move(friends); });
}

void DesktopSocialSignIn::SetGraphAnswer(const std::string& prefix, SocialGraphAnswer answer) {
  scripted_.With([&](Session& s) { s.scriptedAnswers[prefix] = std::move(answer); });
}

std::vector<std::string> DesktopSocialSignIn::GraphQueries() const {
  return scripted_.With([](const Session& s) { return s.queries; });
}

std::vector<std::string> DesktopSocialSignIn::RequestedPermissions() const {
  return scripted_.With([](const Session& s) { return s.requestedPermissions; });
}

int DesktopSocialSignIn::ActivateAppCalls() const {
  return scripted_.With([](const Session& s) { return s.activations; });
}

std::vector<std::pair<float, std::string>> DesktopSocialSignIn::LoggedPurchases() const {
  return scripted_.With([](const Session& s) { return s.purchases; });
}

// Takes effect at once, without a post. The configured identity stays, so the next successful
// attempt signs the same account in again.
void DesktopSocialSignIn::LogOut() {
  scripted_.SignOut([](Session& s) {
    s.loggedIn = false;
    s.userId.clear();
    s.token.clear();
  });
}

// Leaves the current session alone: UserId and AccessToken change at the next successful sign-in.
void DesktopSocialSignIn::SetIdentity(const std::string& userId, const std::string& accessToken) {
  scripted_.With([&](Session& s) {
    s.configuredUserId = userId;
    s.configuredToken = accessToken;
  });
}

// Affects later Initialize calls; one already waiting still needs CompleteInitialization.
void DesktopSocialSignIn::SetInitializes(bool initializes) {
  scripted_.With([&](Session& s) { s.initializes = initializes; });
}

void DesktopSocialSignIn::SetDefaultAnswer(SignInAnswer answer) { scripted_.SetDefaultAnswer(answer); }
void DesktopSocialSignIn::QueueAnswer(SignInAnswer answer) { scripted_.QueueAnswer(answer); }
bool DesktopSocialSignIn::CompletePending(SignInAnswer answer) { return scripted_.CompletePending(answer); }
bool DesktopSocialSignIn::HasPending() const { return scripted_.HasPending(); }
// Counts attempts as they start, so held and cancelled ones are included.
int DesktopSocialSignIn::LogInCalls() const { return scripted_.Attempts(); }
int DesktopSocialSignIn::LogOutCalls() const { return scripted_.SignOuts(); }

}  // namespace platform
