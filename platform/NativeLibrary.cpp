#include "platform/NativeLibrary.h"

#include <mutex>

#include "platform/UrlOpener.h"

namespace platform {

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Log() {
  static std::vector<std::string> calls;
  return calls;
}

void Record(std::string call) {
  std::lock_guard<std::mutex> guard(Lock());
  Log().push_back(std::move(call));
}

extern "C" {
void desktop_zo_connection_load_helper() { Record("zo_connection_load_helper"); }
void desktop_zo_displayMoreGamesPage() { Record("zo_displayMoreGamesPage"); }
void desktop_zo_displayCorporateInfo() { Record("zo_displayCorporateInfo"); }
void desktop_zo_displayPrivacyPolicy() { Record("zo_displayPrivacyPolicy"); }
void desktop_zo_displayTermsAndConditions() { Record("zo_displayTermsAndConditions"); }
void desktop_zo_open_webpage(const char* url) {
  const std::string address = url != nullptr ? url : "";
  Record("zo_open_webpage(" + address + ")");
  // The desktop's browser stand-in records what a page opener shows.
  UrlOpener::Open(address);
}
}

struct Entry {
  std::string_view library;
  std::string_view name;
  void* address;
};

const Entry kEntries[] = {
    {"zoprime", "zo_connection_load_helper", reinterpret_cast<void*>(&desktop_zo_connection_load_helper)},
    {"zoservices", "zo_displayMoreGamesPage", reinterpret_cast<void*>(&desktop_zo_displayMoreGamesPage)},
    {"zoservices", "zo_displayCorporateInfo", reinterpret_cast<void*>(&desktop_zo_displayCorporateInfo)},
    {"zoservices", "zo_displayPrivacyPolicy", reinterpret_cast<void*>(&desktop_zo_displayPrivacyPolicy)},
    {"zoservices", "zo_displayTermsAndConditions", reinterpret_cast<void*>(&desktop_zo_displayTermsAndConditions)},
    {"zoprimec", "zo_open_webpage", reinterpret_cast<void*>(&desktop_zo_open_webpage)},
};

}  // namespace

void* NativeLibrary::Find(std::string_view library, std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.library == library && entry.name == name) return entry.address;
  }
  return nullptr;
}

std::vector<std::string> NativeLibrary::Calls() {
  std::lock_guard<std::mutex> guard(Lock());
  return Log();
}

void NativeLibrary::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  Log().clear();
}

}  // namespace platform
