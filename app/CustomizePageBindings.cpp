#include "app/CustomizePageBindings.h"

#include "customization/page/UICustomizePage.h"
#include "lobby/UIHubPage.h"

namespace freekick::app {

void BindCustomizePage(UnwiredList& /*waiting*/) {
  UIHubPage::hooks().selectCharacter = [](int32_t character) {
    if (UICustomizePage* page = UICustomizePage::Registered()) page->SetupSelection(static_cast<CharacterFilterFlag>(character));
  };
}

}  // namespace freekick::app
