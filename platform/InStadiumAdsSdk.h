#pragma once
// The in-stadium advertising SDK: a session for the player and the cameras
// that look at the stadium, and adverts that load onto the stadium's ad
// spaces. The game holds the ad spaces; the SDK says when each one's advert
// has loaded. Everything runs on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class InStadiumAdsSdk {
 public:
  // The player the session is for. Unknown values: age -1, gender 0, language 42.
  struct PlayerRecord {
    int32_t age = -1;
    int32_t gender = 0;
    int32_t language = 42;
    std::string id;
    bool allowDataCollection = false;
  };

  virtual ~InStadiumAdsSdk() = default;

  virtual bool SessionStarted() const = 0;
  // `camera` names the camera by its instance id, 0 for none.
  virtual void StartSession(bool testMode, const PlayerRecord& player, int64_t camera) = 0;
  virtual void Shutdown() = 0;
  virtual void RegisterCamera(int64_t camera) = 0;
  // Seconds an ad space of this surface id takes to load its advert once it
  // is shown and not paused during a session; none when it never loads.
  virtual std::optional<double> LoadSeconds(const std::string& surfaceId) const = 0;

  // The SDK in use: the desktop one unless another was set.
  static std::shared_ptr<InStadiumAdsSdk> Current();
  static void SetCurrent(std::shared_ptr<InStadiumAdsSdk> sdk);
};

// The desktop SDK: sessions and cameras are recorded; adverts load after a
// scripted delay per surface id (one second unless scripted), or never.
class DesktopInStadiumAdsSdk : public InStadiumAdsSdk {
 public:
  struct SessionRecord {
    bool testMode = false;
    PlayerRecord player;
    int64_t camera = 0;
  };

  bool SessionStarted() const override { return started_; }
  void StartSession(bool testMode, const PlayerRecord& player, int64_t camera) override;
  void Shutdown() override;
  void RegisterCamera(int64_t camera) override;
  std::optional<double> LoadSeconds(const std::string& surfaceId) const override;

  // ---- scripting ----
  void SetLoadSeconds(const std::string& surfaceId, std::optional<double> seconds);
  void SetDefaultLoadSeconds(std::optional<double> seconds) { defaultLoad_ = seconds; }

  const std::vector<SessionRecord>& Sessions() const { return sessions_; }
  int32_t Shutdowns() const { return shutdowns_; }
  const std::vector<int64_t>& RegisteredCameras() const { return cameras_; }

 private:
  bool started_ = false;
  std::vector<SessionRecord> sessions_;
  int32_t shutdowns_ = 0;
  std::vector<int64_t> cameras_;
  std::vector<std::pair<std::string, std::optional<double>>> loads_;
  std::optional<double> defaultLoad_ = 1.0;
};

}  // namespace platform
