#pragma once
// The popup that confirms a club event: the club's logo, a title, a text,
// the club's name and one button. Typed set-ups (created, joined, request
// sent) decide whether closing opens the club page; free-form set-ups bring
// their own close callback and never navigate by themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace RYClubs {
class ClubLogoData;
class UIClubLogo;
}  // namespace RYClubs
class LocalizedText;

class UIGenericClubPopup : public UIDynamic::UIDynamicPopup {
 public:
  enum class ClubPopupType : int32_t { RequestJoin = 0, Joined = 1, Created = 2 };
  static const char* TypeName(ClubPopupType type);

  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<LocalizedText> titleTxt;
  engine::Ref<engine::ui::Text> mainTxt;
  engine::Ref<LocalizedText> buttonTxt;
  engine::Ref<engine::GameObject> createdClubParticle;
  engine::Ref<engine::ui::Text> clubNameTxt;
  ClubPopupType currentType = ClubPopupType::RequestJoin;
  std::function<void()> closeCallback;
  std::shared_ptr<RYClubs::ClubLogoData> cachedLogoData;
  // Opens the club page (bound by the composition root).
  static inline std::function<void()> showClubPage;

  void SetupPopup(ClubPopupType type, std::shared_ptr<RYClubs::ClubLogoData> logoData);
  void SetupPopup(const std::string& titleLocalizationId, const std::string& mainTxtLocalizationId,
                  std::shared_ptr<RYClubs::ClubLogoData> logoData, const std::string& buttonLocalizationId,
                  const std::string& clubName, bool enableParticle, std::function<void()> closeCallback);

  void Show() override;
  void Signal_OnButtonClose() override;
  void OnExitAnimationEnded() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowLogo();
};
