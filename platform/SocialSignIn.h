#pragma once
// The social network's SDK as the game sees it (sign-in, app activations,
// graph queries), and the desktop stand-in that answers like a working device.
// Answers reach the game through the post function it gives (its main-thread
// queue), never on the caller's stack or on the thread that completes an attempt.

#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ScriptedSignIn.h"

namespace platform {

struct SocialSignInResult {
  enum class Status { SignedIn, Cancelled, Failed };
  Status status = Status::Failed;
  std::string userId;
  std::string error;
};

// A graph query's answer: an error text (empty when none) and the raw JSON.
struct SocialGraphAnswer {
  std::string error;
  std::string json;
};

// An app invitation's outcome: sent or not, the network's request id, the ids it went to.
struct SocialInviteAnswer {
  bool sent = false;
  std::string requestId;
  std::vector<std::string> ids;
};

// The share-link dialog's outcome: closed by the player, and an error text (empty when none).
struct SocialShareAnswer {
  bool cancelled = false;
  std::string error;
};

class SocialSignIn {
 public:
  using InitCallback = std::function<void()>;
  using LogInCallback = std::function<void(const SocialSignInResult&)>;
  // True when the game is shown again, false while the SDK's screens hide it.
  using HideCallback = std::function<void(bool shown)>;
  using GraphCallback = std::function<void(const SocialGraphAnswer&)>;
  using InviteCallback = std::function<void(const SocialInviteAnswer&)>;
  using ShareCallback = std::function<void(const SocialShareAnswer&)>;

  virtual ~SocialSignIn() = default;
  virtual void Initialize(InitCallback onInitialized, HideCallback onHide = {}) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;
  // A secret: callers pass it to the server and nowhere else.
  virtual std::string AccessToken() const = 0;
  virtual void LogIn(const std::vector<std::string>& readPermissions, LogInCallback callback) = 0;
  virtual void LogOut() = 0;
  virtual void ActivateApp() = 0;
  // A GET of a graph path with its query ("/me/permissions").
  virtual void GraphRequest(const std::string& pathAndQuery, GraphCallback callback) = 0;
  virtual void LogPurchase(float amount, const std::string& currency) = 0;
  // The app-invitation dialog with a title and a message: to the given
  // contacts, or through the network's own friend picker when none are given
  // (`filters` such as "app_non_users" narrow what the picker offers).
  virtual void AppInvite(const std::string& title, const std::string& message,
                         const std::optional<std::vector<std::string>>& toIds, InviteCallback callback,
                         const std::vector<std::string>& filters = {}) = 0;
  // The share-link dialog: the content's address, title, description and picture.
  virtual void ShareLink(const std::string& contentURL, const std::string& title, const std::string& description,
                         const std::string& photoURL, ShareCallback callback) = 0;
};

class DesktopSocialSignIn : public SocialSignIn {
 public:
  // Throws std::invalid_argument without a post function.
  explicit DesktopSocialSignIn(PostToMainThread post);

  void Initialize(InitCallback onInitialized, HideCallback onHide = {}) override;
  bool IsInitialized() const override;
  bool IsLoggedIn() const override;
  std::string UserId() const override;
  std::string AccessToken() const override;
  void LogIn(const std::vector<std::string>& readPermissions, LogInCallback callback) override;
  void LogOut() override;
  void ActivateApp() override;
  // While signed in: "/me?fields=..", "/me/permissions", "/me/friends",
  // "/me/apprequests" (none pending) and "me?fields=token_for_business"
  // answer from the account below; anything
  // else, or any query while signed out, answers with an error.
  void GraphRequest(const std::string& pathAndQuery, GraphCallback callback) override;
  void LogPurchase(float amount, const std::string& currency) override;
  // While signed in the player sends it: to the given contacts, or through the
  // picker to the picked ones below; signed out, nothing is sent.
  void AppInvite(const std::string& title, const std::string& message,
                 const std::optional<std::vector<std::string>>& toIds, InviteCallback callback,
                 const std::vector<std::string>& filters = {}) override;
  // Records the share; answers as set below (shared, no error, by default).
  void ShareLink(const std::string& contentURL, const std::string& title, const std::string& description,
                 const std::string& photoURL, ShareCallback callback) override;
  void SetShareAnswer(SocialShareAnswer answer);
  // Address, title, description and picture of each share, " | " between them, in order.
  std::vector<std::string> Shares() const;

  // The contacts the player picks in the friend picker; none by default
  // (the player closes it). Empty ids stand for rows the network could not name.
  void SetPickedInvitees(std::vector<std::string> ids);
  // Title, message and the ids given (empty for the picker) of each invitation,
  // then the picker's filters in brackets when there are any, in order.
  std::vector<std::string> Invitations() const;

  // The account the device is signed in to when an attempt succeeds.
  void SetIdentity(const std::string& userId, const std::string& accessToken);
  // Permission and status ("granted", "declined", "expired") as the permissions
  // query lists them; "public_profile" and "user_friends" granted by default.
  void SetPermissionStatuses(std::vector<std::pair<std::string, std::string>> statuses);
  // Id and name of each friend; two by default.
  void SetFriends(std::vector<std::pair<std::string, std::string>> friends);
  // Replaces the answer of queries that begin with `prefix`.
  void SetGraphAnswer(const std::string& prefix, SocialGraphAnswer answer);
  // Queries that begin with `prefix` wait until released (any thread).
  void HoldGraph(const std::string& prefix);
  // Answers the held queries that begin with `prefix`, in order; how many.
  int ReleaseGraph(const std::string& prefix);
  std::vector<std::string> GraphQueries() const;
  std::vector<std::string> RequestedPermissions() const;
  int ActivateAppCalls() const;
  std::vector<std::pair<float, std::string>> LoggedPurchases() const;
  // False: Initialize does not complete until CompleteInitialization.
  void SetInitializes(bool initializes);
  // Any thread: completes a held initialisation; false when none waits.
  bool CompleteInitialization();
  // Any thread: the SDK's screens hide the game (false) or show it again (true).
  void HideGame(bool shown);
  // The answer of attempts that have none queued.
  void SetDefaultAnswer(SignInAnswer answer);
  // The answer of the next attempt only; queued answers are used in order.
  void QueueAnswer(SignInAnswer answer);
  // Any thread: decides the oldest held attempt. False when none is held
  // (or when asked to hold it again).
  bool CompletePending(SignInAnswer answer);
  bool HasPending() const;
  int LogInCalls() const;
  int LogOutCalls() const;

 private:
  struct Session {
    bool initializes = true;
    bool initialized = false;
    bool loggedIn = false;
    std::string configuredUserId = "desktop-user";
    std::string configuredToken;
    std::string userId;
    std::string token;
    std::vector<std::string> requestedPermissions;
    InitCallback heldInit;
    HideCallback onHide;
    int activations = 0;
    std::vector<std::pair<float, std::string>> purchases;
    std::vector<std::pair<std::string, std::string>> permissions{{"public_profile", "granted"},
                                                                 {"user_friends", "granted"}};
    std::vector<std::pair<std::string, std::string>> friends{{"10001", "Ana Desktop"}, {"10002", "Ben Desktop"}};
    std::map<std::string, SocialGraphAnswer> scriptedAnswers;
    std::vector<std::string> heldPrefixes;
    std::vector<std::pair<std::string, GraphCallback>> heldQueries;
    std::vector<std::string> queries;
    std::vector<std::string> pickedInvitees;
    std::vector<std::string> invitations;
    std::vector<std::string> shares;
    SocialShareAnswer shareAnswer;
    int32_t invitesSent = 0;
  };

  // Under the lock: what the device answers to a query now.
  static SocialGraphAnswer Answer(const Session& session, const std::string& query);
  void Post(InitCallback task) const;

  ScriptedSignIn<Session, SocialSignInResult> scripted_;
};

}  // namespace platform
