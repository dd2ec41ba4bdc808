// The game server's HTTPS side: avatar addresses, one image or developer
// grant at a time through a queue, and form posts to the user paths.

#include <memory>

#include "downloads/HttpImageDownloader.h"
#include "engine/Debug.h"
#include "engine/render/Texture.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/HttpAsyncRequest.h"
#include "protocol/player.pb.h"

using F = net::FeatureServices;
using S = net::ServerConnectionServices;
using Form = std::vector<std::pair<std::string, std::string>>;
using RequestType = ServerConnection::UrlRequest::RequestType;

namespace {

// Pictures larger than this on a side are refused before they are decoded whole.
constexpr int32_t kMaxImageSide = 2048;

// Ids come from other players and the server: each goes in as one path segment.
std::string Segment(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned: a byte from 128 up would be negative as a signed char, and the shift and
  // index below would leave the hex table.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      // One byte becomes a percent sign and two hex digits. A slash is 0x2F, so "a/b" turns into
      // "a%2Fb" and cannot start a new path segment; a character of several UTF-8 bytes is escaped
      // byte by byte.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string UserId() {
  // Without a player the id is empty, and the addresses and forms built from it carry an empty
  // one.
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

}  // namespace

// ---------------------------------------------------------------- addresses

std::string ServerConnection::BaseWebUrl() const {
  // Callers append their path directly to the result, so profileAvatarUrl has to bring the
  // separating slash. The port is written just when local_port is above 0.
  std::string base = HTTP_PROTOCOL_HEADER() + currentServerData_.url;
  if (currentServerData_.local_port > 0) base += ":" + std::to_string(currentServerData_.local_port);
  return base + profileAvatarUrl;
}

// OnImageDownloaded repeats the 480 and the 320 as its upper bound and its fallback; a change to
// the tiers has to be made there too.
int32_t ServerConnection::GetTextureSize(AvatarUrlSizeTier sizeTier) {
  switch (sizeTier) {
    case AvatarUrlSizeTier::Small: return 128;
    case AvatarUrlSizeTier::Large: return 480;
    default: return 320;
  }
}

std::string ServerConnection::GetAvatarUrl(const std::string& playerId, int32_t& textureSize,
                                           AvatarUrlSizeTier sizeTier) const {
  // The size is handed back even for the default tier, whose address does not mention it: Large
  // gives "avatar/abc/size/480" and 480, Default gives "avatar/abc" and 320.
  textureSize = GetTextureSize(sizeTier);
  std::string url = BaseWebUrl() + "avatar/" + Segment(playerId);
  if (sizeTier != AvatarUrlSizeTier::Default) url += "/size/" + std::to_string(textureSize);
  return url;
}

std::string ServerConnection::GetDefaultAvatarUrl() const {
  const std::string base = F::configurationBaseUrl ? F::configurationBaseUrl() : std::string();
  return base + "/gfx/Match_Screen_Default_Image.png";
}

std::string ServerConnection::UserIdSegment() const { return Segment(UserId()); }

// The starting form of the posts built here; the callers append their own fields after UserId.
Form ServerConnection::UserForm() const { return {{"UserId", UserId()}}; }

// ---------------------------------------------------------------- the queue

void ServerConnection::ResetLastRequest() {
  // An empty currentUrl_ is what marks the connection as idle, so the next request may start. The
  // callbacks are dropped uncalled: whoever still needs them must move them out first.
  currentUrl_.reset();
  textureSize_ = -1;
  currentCallback_ = {};
  currentFailedCallback_ = {};
  updateData_ = false;
  // Makes an answer still on its way recognisable as stale, since it carries the number from its
  // own start.
  ++webRequestGeneration_;
}

// Works in two steps: it trims waiting images down to the configured limit, then starts the front
// request if none is running.
void ServerConnection::CheckForOthersRequest() {
  if (!urlsQueue_ || urlsQueue_->empty()) return;
  std::vector<UrlRequest>& queue = *urlsQueue_;
  // A missing parameter counts as 0, and a negative one is raised to 0 before the unsigned
  // comparison. With a limit of 0 every image still in the queue gives up.
  const int32_t limit = std::max(0, S::GeneralParameterInt("maxConcurrentImageRequests", 0));
  if (queue.size() > static_cast<size_t>(limit)) {
    // The oldest images beyond the limit give up, newest of them first.
    const size_t over = queue.size() - static_cast<size_t>(limit);
    std::vector<UrlRequest> failed;
    // Runs from the back so that an erase does not shift the entries still to be visited. With a
    // limit of 2 and five entries, the first three are looked at; if one of them is a grant it
    // stays, and three entries remain.
    for (size_t i = over; i-- > 0;) {
      if (queue[i].type != RequestType::Image) continue;
      failed.push_back(std::move(queue[i]));
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Called once the trimming is finished, because a callback may ask for another image and so
    // change the queue.
    for (UrlRequest& f : failed) {
      if (f.imageFailedCallback) f.imageFailedCallback(f.imageUrl);
    }
  }
  // Looked at after the callbacks, since one of them may have emptied the need for a start by
  // starting a request itself.
  if (queue.empty() || currentUrl_) return;
  // Taken out before it is started: the methods below see an idle connection and start it at once
  // instead of adding it at the back again.
  UrlRequest next = std::move(queue.front());
  queue.erase(queue.begin());
  switch (next.type) {
    case RequestType::Image:
      RequestImage(next.imageUrl, next.textureSize, std::move(next.imageCallback), std::move(next.imageFailedCallback));
      break;
    case RequestType::UserData:
      // Chooses between two addresses: with the amount as last segment, or without one for a grant
      // that was asked for without a quantity.
      if (next.withAmount) {
        PurchaseProductTest(next.productType, next.productQuantity, next.updatePlayerData);
      } else {
        PurchaseProductTest(next.productType, next.updatePlayerData);
      }
      break;
    case RequestType::Product:
      PurchaseProductTest(next.productType, next.productId, next.productQuantity, next.updatePlayerData);
      break;
  }
}

void ServerConnection::RequestImage(const std::string& url, int32_t textureSize, ImageCallback callback,
                                    ImageFailedCallback failed) {
  if (!urlsQueue_) urlsQueue_.emplace();
  UrlRequest request;
  request.type = RequestType::Image;
  request.imageUrl = url;
  request.textureSize = textureSize;
  request.imageCallback = std::move(callback);
  request.imageFailedCallback = std::move(failed);
  // While another request runs the image just waits. The limit is not applied here but in
  // CheckForOthersRequest, so the queue may exceed it until the running request ends.
  if (currentUrl_) {
    urlsQueue_->push_back(std::move(request));
    return;
  }
  StartImage(request);
}

void ServerConnection::StartImage(const UrlRequest& request) {
  // The request's state is set before the download is handed over, so an answer given at once
  // already finds it.
  currentUrl_ = request.imageUrl;
  textureSize_ = request.textureSize;
  currentCallback_ = request.imageCallback;
  currentFailedCallback_ = request.imageFailedCallback;
  const uint64_t generation = webRequestGeneration_;
  auto done = [generation](bool success, const std::vector<uint8_t>& bytes) {
    // Looks the connection up again instead of capturing it, as it may be gone by then. The number
    // guards against a reset in between: an image started at 4 is ignored once the count is 5.
    ServerConnection* sc = Instance();
    if (sc == nullptr || sc->webRequestGeneration_ != generation) return;
    sc->OnImageDownloaded(success, bytes);
  };
  // An installed hook takes the place of the built-in downloader; both get the same completion
  // function.
  if (F::downloadImage) {
    F::downloadImage(request.imageUrl, request.textureSize, done);
  } else {
    HttpImageDownloader::Initialize();
    HttpImageDownloader::AddRequest(request.imageUrl, request.textureSize, done);
  }
}

// Success is a texture, and everything else leaves the pointer empty: a failed download, no bytes,
// too many bytes, a decoding error or too large a picture. All of these share the one failure
// callback at the end.
void ServerConnection::OnImageDownloaded(bool success, const std::vector<uint8_t>& bytes) {
  std::shared_ptr<engine::Texture2D> texture;
  if (success && !bytes.empty()) {
    if (static_cast<int64_t>(bytes.size()) > maxImageBytes) {
      engine::Debug::LogError("[ServerConnection] image of " + std::to_string(bytes.size()) + " bytes from " +
                              *currentUrl_ + " is over the limit; refused");
    } else {
      // Sizes above the largest tier (a negative one read unsigned too) fall back to the default.
      const int32_t side = static_cast<uint32_t>(textureSize_) > 480u ? 320 : textureSize_;
      int32_t width = 0, height = 0;
      std::vector<engine::Color32> pixels;
      const std::optional<std::string> error = engine::Texture2D::DecodePNG(bytes.data(), bytes.size(), width, height, pixels);
      if (error) {
        engine::Debug::LogError("[ServerConnection] image from " + *currentUrl_ + " does not decode: " + *error);
      } else if (width > kMaxImageSide || height > kMaxImageSide) {
        engine::Debug::LogError("[ServerConnection] image from " + *currentUrl_ + " of " + std::to_string(width) + "x" +
                                std::to_string(height) + " is too large; refused");
      } else {
        texture = std::make_shared<engine::Texture2D>(side, side, engine::TextureFormat::RGBA32, false);
        // The side above serves just to create the texture. It takes the picture's own width and
        // height here, which the decoded pixels have to match.
        texture->Reinitialize(width, height);
        texture->SetPixels32(pixels);
        texture->Apply();
      }
    }
  }
  // Address and callbacks are taken out before the reset clears them, and the reset comes before
  // the call, so a callback that asks for another image finds the connection idle.
  const std::string url = *currentUrl_;
  ImageCallback callback = std::move(currentCallback_);
  ImageFailedCallback failed = std::move(currentFailedCallback_);
  ResetLastRequest();
  if (texture) {
    if (callback) callback(texture, url);
  } else if (failed) {
    failed(url);
  }
  // If a callback has already started a request, this trims the queue and leaves the rest waiting.
  CheckForOthersRequest();
}

// ---------------------------------------------------------------- developer grants

void ServerConnection::PurchaseProductTest(const std::string& type, int32_t quantity, bool updatePlayerData) {
  // The fields are enough to build the grant again: should it have to wait, CheckForOthersRequest
  // calls this method anew. For "coins" and 50 the path ends in "coins/", the user's id and "/50",
  // and the form repeats the amount.
  UrlRequest r;
  r.type = RequestType::UserData;
  r.productType = type;
  r.productQuantity = quantity;
  r.updatePlayerData = updatePlayerData;
  Form form = UserForm();
  form.emplace_back("Amount", std::to_string(quantity));
  StartGrant(r, BaseWebUrl() + Segment(type) + "/" + UserIdSegment() + "/" + std::to_string(quantity), std::move(form));
}

void ServerConnection::PurchaseProductTest(const std::string& type, const std::string& itemId, int32_t quantity,
                                           bool updatePlayerData) {
  UrlRequest r;
  r.type = RequestType::Product;
  r.productType = type;
  // The item goes into the request as well, because StartPostRequest needs it to book a product in
  // the profile.
  r.productId = itemId;
  r.productQuantity = quantity;
  r.updatePlayerData = updatePlayerData;
  Form form = UserForm();
  form.emplace_back("ItemId", itemId);
  form.emplace_back("Amount", std::to_string(quantity));
  StartGrant(r,
             BaseWebUrl() + Segment(type) + "/" + UserIdSegment() + "/" + Segment(itemId) + "/" + std::to_string(quantity),
             std::move(form));
}

void ServerConnection::PurchaseProductTest(const std::string& type, bool updatePlayerData) {
  UrlRequest r;
  r.type = RequestType::UserData;
  r.productType = type;
  // Remembered for the queue, so that a waiting grant comes back to this overload and its address
  // without an amount.
  r.withAmount = false;
  r.updatePlayerData = updatePlayerData;
  StartGrant(r, BaseWebUrl() + Segment(type) + "/" + UserIdSegment(), UserForm());
}

// Refused in the shipped client, queued behind a running request, or started.
void ServerConnection::StartGrant(const UrlRequest& request, std::string url, Form form) {
  if (!developerGrantsEnabled) {
    engine::Debug::LogWarning("[ServerConnection] developer grants are off in this build; \"" + request.productType +
                              "\" not asked");
    return;
  }
  if (!urlsQueue_) urlsQueue_.emplace();
  if (currentUrl_) {
    // The finished address and form are not kept; they are built afresh, with the user id of that
    // moment, when the grant's turn comes.
    urlsQueue_->push_back(request);
    return;
  }
  // Marks the connection as busy before the routine starts, and copies the address before it is
  // moved away below.
  currentUrl_ = url;
  updateData_ = request.updatePlayerData;
  StartRoutine(StartPostRequest(std::move(url), std::move(form), request.productId, request.productQuantity));
}

// Takes its arguments by value: the routine outlives the caller's statement, and references would
// dangle after the first wait.
engine::Routine ServerConnection::StartPostRequest(std::string url, Form form, std::string itemId, int32_t amount) {
  platform::HttpRequest http;
  http.method = platform::HttpMethod::Post;
  http.url = url;
  http.formFields = std::move(form);
  http.extraCaFile = extraCaFile;
  // Multiplied before the cast, so fractions of a second survive: 1.5 becomes 1500 milliseconds.
  http.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>(connectTimeoutSeconds * 1000.0f));
  // Owned by the routine's frame: stopping the routine aborts and disposes it.
  auto web = std::make_shared<platform::HttpAsyncRequest>(std::move(http));
  const uint64_t generation = webRequestGeneration_;
  // Named: a temporary wait in the co_await expression does not outlive the suspension here.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;
  // After a reset the current state may belong to a later request, so a stale answer leaves
  // without touching it.
  if (generation != webRequestGeneration_) co_return;
  const platform::HttpResponse& answer = web->Result();
  if (answer.IsNetworkError()) {
    engine::Debug::LogWarning("[ServerConnection] developer grant failed: " + answer.errorMessage);
    ResetLastRequest();
    co_return;
  }
  if (updateData_) {
    // The rule goes by the grant's own path, not the host's name.
    const std::string path = url.substr(std::min(url.size(), BaseWebUrl().size()));
    using T = protocol::user_info_update;
    struct Rule {
      const char* word;
      const char* product;
      T::type_enum type;
    };
    const Rule rules[] = {{"cash", "cash", T::Cash}, {"coins", "coins", T::Coins}, {"level", "level", T::Level}};
    bool matched = false;
    for (const Rule& rule : rules) {
      // The first word found decides, and the loop ends there even if the answer is no number.
      if (path.find(rule.word) == std::string::npos) continue;
      matched = true;
      const std::optional<int32_t> value = ReadDecimal(answer.body);
      if (!value) {
        engine::Debug::LogError("[ServerConnection] developer grant answer \"" + answer.body.substr(0, 32) +
                                "\" is no number; the profile is left as it was");
      } else if (PlayerData* player = PlayerData::Instance()) {
        // Books the number from the answer's body, not the quantity that was asked for.
        player->UpdateProduct(rule.product, rule.type, *value);
      }
      break;
    }
    // A product answer is not read: the profile gets the item and amount of the request itself.
    // Without an item id nothing is booked.
    if (!matched && path.find("products") != std::string::npos && !itemId.empty()) {
      if (PlayerData* player = PlayerData::Instance()) player->UpdateProduct(itemId, T::Product, amount);
    }
  }
  ResetLastRequest();
  CheckForOthersRequest();
}

// Like the other shortcuts below it passes false, so the answer does not write to the profile.
void ServerConnection::AskForTimedBag() { PurchaseProductTest("timed_bag", "3100", 1, false); }

void ServerConnection::AskForTimedBagCheat(int32_t seconds_remaining) {
  PurchaseProductTest("timed_bag_cheat", seconds_remaining, false);
}

void ServerConnection::UpdateUserInfo(int32_t updateType, int32_t deltaAmount) {
  using T = protocol::user_info_update;
  // The number comes in as a plain integer; types without a grant path fall through to the default
  // and send nothing. Experience goes under the path "progression", unlike the others, whose path
  // is the type's name.
  switch (static_cast<T::type_enum>(updateType)) {
    case T::Coins: PurchaseProductTest("coins", deltaAmount, false); break;
    case T::Xp: PurchaseProductTest("progression", deltaAmount, false); break;
    case T::Level: PurchaseProductTest("level", deltaAmount, false); break;
    case T::Cash: PurchaseProductTest("cash", deltaAmount, false); break;
    default: break;
  }
}

void ServerConnection::ShowRewardedVideoTest(const std::string& placement, int32_t slotId) {
  if (!developerGrantsEnabled) {
    engine::Debug::LogWarning("[ServerConnection] advert tests are off in this build");
    return;
  }
  Form form = UserForm();
  form.emplace_back("Placement", placement);
  // A negative slot means none and picks the shorter address; slot 0 is a real one and is written
  // into the path.
  const std::string url = slotId >= 0 ? BaseWebUrl() + "video_ads_params/" + UserIdSegment() + "/" + Segment(placement) +
                                            "/" + std::to_string(slotId)
                                      : BaseWebUrl() + "video_ads/" + UserIdSegment() + "/" + Segment(placement);
  // The overload with two arguments stays outside the queue: it neither waits for a running
  // request nor marks the connection as busy.
  StartRoutine(StartPostRequest(url, std::move(form)));
}

// ---------------------------------------------------------------- general posts

void ServerConnection::GeneratePostRequest(const std::string& requestName, const Form& parameters) {
  GeneratePostRequestWithExtra(requestName, parameters, "");
}

void ServerConnection::GeneratePostRequestWithExtra(const std::string& requestName, const Form& parameters,
                                                    const std::string& extraUrl) {
  Form form = UserForm();
  form.insert(form.end(), parameters.begin(), parameters.end());
  // The name is escaped as one segment, but extraUrl is appended as it stands, so the caller
  // supplies its leading slash and any escaping.
  StartRoutine(StartPostRequest(BaseWebUrl() + Segment(requestName) + "/" + UserIdSegment() + extraUrl, std::move(form)));
}

// Not a coroutine itself: it fills in the request and returns GetRequest's routine for the caller
// to start.
engine::Routine ServerConnection::StartPostRequest(std::string url, Form form) {
  platform::HttpRequest http;
  http.method = platform::HttpMethod::Post;
  http.url = std::move(url);
  http.formFields = std::move(form);
  http.extraCaFile = extraCaFile;
  http.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>(connectTimeoutSeconds * 1000.0f));
  return GetRequest(std::move(http));
}

engine::Routine ServerConnection::GetRequest(platform::HttpRequest request) {
  // The request lives in the routine's frame until it is done. The answer is not looked at, so
  // neither success nor failure reaches the caller.
  auto web = std::make_shared<platform::HttpAsyncRequest>(std::move(request));
  // Named: a temporary wait in the co_await expression does not outlive the suspension here.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;
}
