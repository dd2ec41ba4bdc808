#pragma once
// The in-app review's counters and where they are kept: a store that can be
// swapped, the engine's own key-value store when none was installed.

#include <memory>
#include <string>

namespace Plugins::Services::InAppReview {

struct Attributes {
  Attributes() = default;
  Attributes(float positive, float sessions, float shown, double lastTimestamp, std::string version)
      : CurrentPositiveExperiences(positive),
        CurrentSessionStarts(sessions),
        CurrentShownPopUps(shown),
        LastPopUpTimestamp(lastTimestamp),
        Version(std::move(version)) {}
  float CurrentPositiveExperiences = 0.0f;
  float CurrentSessionStarts = 0.0f;
  float CurrentShownPopUps = 0.0f;
  // Seconds since 1970 of the device's local clock; 0 before any prompt.
  double LastPopUpTimestamp = 0.0;
  std::string Version;
};

class InAppReviewPersistenceImpl {
 public:
  static constexpr const char* kKeyPrefix = "InAppReview_";
  virtual ~InAppReviewPersistenceImpl() = default;
  virtual Attributes LoadAttributes() = 0;
  virtual void SaveAttributes(const Attributes& attributes) = 0;

  // The timestamp is kept as text in the invariant format, so that a
  // fractional part survives any device number format; unreadable text is 0.
  static std::string FormatTimestamp(double seconds);
  static double ParseTimestamp(const std::string& text);
};

class InAppReviewPersistenceImplStd : public InAppReviewPersistenceImpl {
 public:
  Attributes LoadAttributes() override;
  void SaveAttributes(const Attributes& attributes) override;
};

class InAppReviewPersistence {
 public:
  static void Init(std::shared_ptr<InAppReviewPersistenceImpl> store);
  static void InitDefault();
  static Attributes LoadAttributes();
  static void SaveAttributes(const Attributes& attributes);
  static InAppReviewPersistenceImpl* Implementation();
};

}  // namespace Plugins::Services::InAppReview
