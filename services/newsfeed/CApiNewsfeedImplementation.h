#pragma once
// The newsfeed bridge over the maker's native board library. Board and video
// callbacks only queue; the component runs the queue on the main thread each
// frame. The action questions are answered on the library's thread.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "services/newsfeed/NewsfeedImplementation.h"

namespace Vel_ServicesUtils {
class CallbackEvents;
}

namespace Vel_ZoServices::Newsfeed::Implementations {

class CApiNewsfeedImplementation : public engine::MonoBehaviour, public NewsfeedImplementation {
 public:
  enum class NewsfeedLanguage : uint32_t {
    NewsfeedLanguageEnglish = 0,
    NewsfeedLanguageFrench = 1,
    NewsfeedLanguageItalian = 2,
    NewsfeedLanguageGerman = 3,
    NewsfeedLanguageSpanish = 4,
    NewsfeedLanguagePortuguese = 5
  };
  static NewsfeedLanguage LanguageOf(const std::string& languageId);

  void StartNewsfeed(ManagerDelegate::NewsfeedManagerDeleagate* managerDelegate) override;
  bool ShowBoard() override;
  bool ShowUrgentBoard() override;
  void DismissBoard() override;
  void SetPayingUser(uint32_t isPayingUser) override;
  int32_t GetUnreadMessagesCount() override;
  int32_t GetUnreadUrgentMessagesCount() override;
  int32_t GetMessagesCount() override;
  void SetVideoTimeout(uint32_t seconds) override;
  void SetVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch) override;
  void SetVideoMinimumMemory(uint32_t minMemory) override;
  bool CanShowUrgentBoard() override;
  void SetLanguage(const std::string& language) override;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace Vel_ZoServices::Newsfeed::Implementations
