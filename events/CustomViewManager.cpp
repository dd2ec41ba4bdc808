#include "events/CustomViewManager.h"

#include <map>

#include "engine/Engine.h"

namespace {

struct Views {
  std::vector<std::string> pages;
  std::vector<std::string> popups;
  std::string endRewardPage;
};

std::map<std::string, Views>& All() {
  static std::map<std::string, Views> views;
  static const bool registered = (engine::OnEngineReset([] { All().clear(); }), true);
  (void)registered;
  return views;
}

}  // namespace

std::vector<std::string> CustomViewManager::GetAllPagesNames(const std::string& tag) {
  auto it = All().find(tag);
  return it == All().end() ? std::vector<std::string>{} : it->second.pages;
}

std::vector<std::string> CustomViewManager::GetAllPopupNames(const std::string& tag) {
  auto it = All().find(tag);
  return it == All().end() ? std::vector<std::string>{} : it->second.popups;
}

void CustomViewManager::SetViews(const std::string& tag, std::vector<std::string> pages,
                                 std::vector<std::string> popups) {
  Views& views = All()[tag];
  views.pages = std::move(pages);
  views.popups = std::move(popups);
}

std::string CustomViewManager::GetSpecialEventEndRewardPageName(const std::string& tag) {
  auto it = All().find(tag);
  return it == All().end() ? std::string{} : it->second.endRewardPage;
}

void CustomViewManager::SetEndRewardPage(const std::string& tag, std::string pageName) {
  All()[tag].endRewardPage = std::move(pageName);
}

std::string CustomViewManager::GetSpecialEventEnterPageName(const std::string& /*tag*/) { return {}; }
