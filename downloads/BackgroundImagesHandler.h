#pragma once
// Chooses the main page's background at each session state: the dated entry
// of the configuration whose range holds the device's date, else the default.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "platform/DateTime.h"

class BackgroundImagesHandler : public Manager<BackgroundImagesHandler> {
 public:
  static constexpr const char* kBuiltInBackground = "bg_rerora";

  class BackgroundImageData {
   public:
    std::optional<platform::DateTime> from;
    std::optional<platform::DateTime> to;
    std::string bundleName;

    BackgroundImageData(std::optional<platform::DateTime> f, std::optional<platform::DateTime> t, std::string bundle)
        : from(f), to(t), bundleName(std::move(bundle)) {}
    // An entry without a full range names the default background.
    bool IsDefault() const { return !from || !to; }
    std::string ToString() const;
  };
  using BackgroundList = std::vector<BackgroundImageData>;

  // The configured entries; null when the configuration has none. Unset: none.
  static inline std::function<const std::optional<BackgroundList>*()> backgrounds;
  // The device's local time (a seam for tests). Unset: the wall clock.
  static inline std::function<platform::DateTime()> localNow;

  void LoadBackgroundImage();
  const std::string& MainPageBg() const { return selectedBg.empty() ? defaultBgName : selectedBg; }
  const std::string& DefaultMainpageBg() const { return defaultBgName; }

  std::string defaultBgName = kBuiltInBackground;
  std::string selectedBg;
};
