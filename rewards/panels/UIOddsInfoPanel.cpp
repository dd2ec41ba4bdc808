/*
 * Fills the odds popup from one section's config entry, fits its height to the text and opens its
 * link if that passes a check. OnShow copies the entry, writes the texts and marks the size as
 * stale, and the next Update does the fitting. Both buttons go through Close, which starts the
 * exit animation; Update then has the root remove the panel once that animation has ended. The
 * exiting flag lets a showing close only once, and OnShow clears it.
 */
#include "rewards/panels/UIOddsInfoPanel.h"

#include <cctype>

#include "engine/animation/Animator.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"

ENGINE_REGISTER_TYPE(UIOddsInfoPanel, UIScenePanel);

namespace {

void OddsSay(const engine::Ref<engine::ui::Text>& text, const std::string& key) {
  if (text) text->SetText(UIDynamic::LocalizedText(key));
}

}  // namespace

bool UIOddsInfoPanel::IsOpenableLink(const std::string& link) {
  static const std::string scheme = "https://";
  // The scheme is 8 characters long, so a link needs at least 9. This also keeps the index in the
  // final return within the string.
  if (link.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
  }
  // No spaces or control characters: the address goes to the browser as it is.
  for (char c : link) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters; as it is, they pass.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return link[scheme.size()] != '/';
}

bool UIOddsInfoPanel::OpenLink(const std::string& link) {
  if (!IsOpenableLink(link)) {
    engine::Debug::LogWarning("[Odds] refused to open a link that is not https: \"" + link + "\"");
    return false;
  }
  platform::UrlOpener::Open(link);
  return true;
}

void UIOddsInfoPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfBtLabel", tfBtLabel);
  v.Field("anim", anim);
  v.Field("descrBg", descrBg);
  v.Field("root", root);
  v.Field("btLink", btLink);
  v.Field("minimumPopupHeight", minimumPopupHeight);
}

const engine::MessageTable& UIOddsInfoPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIOddsInfoPanel::Signal_OnContinueRelease),
       engine::Message("OnBackButtonAction", &UIOddsInfoPanel::OnBackButtonAction),
       engine::Message("Signal_GoToLink", &UIOddsInfoPanel::Signal_GoToLink)});
  return table;
}

void UIOddsInfoPanel::OnShow(int32_t section) {
  UIScenePanel::OnShow();
  pageInitialized = true;
  const OddsInfoEntryConfig* entry =
      OddsInfoData::GetOddsInfoConfig(static_cast<OddsInfoData::OddsInfoSection>(section));
  infoData.reset();
  // Copied, so the popup keeps its texts and link even if the configs are cleared while it is
  // open.
  if (entry != nullptr) infoData = *entry;
  OddsSay(tfTitle, infoData ? infoData->TitleID() : std::string());
  OddsSay(tfDescr, infoData ? infoData->DescriptionID() : std::string());
  OddsSay(tfBtLabel, infoData ? infoData->BtLabelID() : std::string());
  if (btLink) btLink->SetActive(infoData && IsOpenableLink(infoData->Link()));
  // The fitting waits for the next Update, so a description changed after OnShow in the same frame
  // is still measured.
  sizeInitialized = false;
  if (descrBg) descrBg->SetActive(true);
  exiting = false;
  if (engine::Animator* animator = anim.get()) {
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
}

void UIOddsInfoPanel::Update() {
  if (!sizeInitialized) FitToText();
  if (!exiting) return;
  if (UIDynamic::PopupExitEnded(anim.get())) UIRoot::RemoveOddsInfoPanel();
}

// The description's background takes the text's height with its margins, and
// the popup that height plus its fixed part, so a long text is never cut.
void UIOddsInfoPanel::FitToText() {
  // Set before the null checks, so a popup that lacks a part is not tried again every frame.
  sizeInitialized = true;
  auto* bg = descrBg ? dynamic_cast<engine::ui::RectTransform*>(descrBg->transform()) : nullptr;
  auto* frame = root ? dynamic_cast<engine::ui::RectTransform*>(root->transform()) : nullptr;
  engine::ui::RectTransform* text = tfDescr ? tfDescr->rectTransform() : nullptr;
  if (bg == nullptr || frame == nullptr) return;
  if (text != nullptr) {
    // The margins must be read before the background is resized. With a background of 200 and a
    // text of 150 they are 50; a preferred height of 400 then gives a background of 450, and a
    // minimumPopupHeight of 300 a frame of 750.
    const float margins = bg->rect().height - text->rect().height;
    bg->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, tfDescr->preferredHeight() + margins);
  }
  frame->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical,
                                   bg->rect().height + static_cast<float>(minimumPopupHeight));
}

void UIOddsInfoPanel::Signal_OnContinueRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  Close();
}

void UIOddsInfoPanel::Signal_GoToLink() {
  // A second tap while closing would open the page twice.
  if (exiting) return;
  // Taken before Close, which without an animator asks for the panel's removal at once. After that
  // only this local copy and a static method are used.
  const std::string link = infoData ? infoData->Link() : std::string();
  Close();
  OpenLink(link);
}

void UIOddsInfoPanel::Close() {
  if (exiting) return;
  exiting = true;
  engine::Animator* animator = anim.get();
  // With no animator there is no exit for Update to wait for, so the removal is asked for here.
  if (animator == nullptr) {
    UIRoot::RemoveOddsInfoPanel();
    return;
  }
  animator->SetBool("entering", false);
}
