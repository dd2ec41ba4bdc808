/*
 * Each time the box is enabled it derives its look anew: the messenger button from whether the app
 * is installed, and the reward line from a localized text split around the coin count. The two
 * click handlers work apart from that: one hands over to PlayWithFriendsManager, the other asks
 * again whether the app is there and either opens it with the invitation or explains that it is
 * needed. Texts, coins, address and the sent report come through hooks(), each with a fallback
 * when unbound.
 */
#include "social/panels/UIInvitePanelBox.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "services/NativeBridges.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"
#include "ui/widgets/ShowInfoBalloon.h"

namespace {

// Used for the icon and the label only; the background has its own pair of colours in the box's
// fields.
constexpr engine::Color kDisabledTint{0.75f, 0.75f, 0.75f, 1.0f};

void Click() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The overload for components switches the whole object that carries the component. Like the one
// above, it ignores an unset reference.
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

std::string Localized(const std::string& id) {
  const auto& localized = UIInvitePanelBox::hooks().localizedText;
  return localized ? localized(id) : id;
}

// The result has at least one part, even for an empty text, so parts[0] can be read without a
// check. "Get $ coins" gives "Get " and " coins"; a text without "$" comes back whole as the only
// part.
std::vector<std::string> SplitAtDollar(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '$') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

UIInvitePanelBox::Hooks& UIInvitePanelBox::hooks() {
  static Hooks h;
  // Registers the reset once, on the first call. The reset assigns fresh hooks to the same object,
  // so references handed out earlier stay valid but lose their bindings.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIInvitePanelBox::OnEnable() {
  SetupButtons();
  SetupDescriptionText();
}

void UIInvitePanelBox::SetGreyscaleLevel(engine::Material& material, float level) {
  material.SetFloat("_EffectAmount", level);
}

void UIInvitePanelBox::SetupButtons() {
  // Copied on the first enable only; later ones find the copy and just change its level. Without
  // the copy, the grey level would be written to a material other images may share.
  if (!whatsappButtonMaterial && WhatsappBackground) {
    whatsappButtonMaterial = engine::Material::CopyOf(*WhatsappBackground->material());
    WhatsappBackground->SetMaterial(whatsappButtonMaterial);
  }
  const bool installed = WhatsappUtils::IsAppInstalled();
  if (whatsappButtonMaterial) SetGreyscaleLevel(*whatsappButtonMaterial, installed ? 0.0f : 1.0f);
  const engine::Color tint = installed ? engine::Color::white() : kDisabledTint;
  if (WhatsappIcon) WhatsappIcon->SetColor(tint);
  if (WhatsappText) WhatsappText->SetColor(tint);
  if (WhatsappBackground) WhatsappBackground->SetColor(installed ? whatsappEnabledColor : whatsappDisabledColor);
}

void UIInvitePanelBox::SetupDescriptionText() {
  const std::string text = Localized(kRewardTextId);
  // An empty text is the way to switch the whole line off. With localizedText unbound the id
  // itself comes back, which is not empty, so the line is then shown.
  if (text.empty()) {
    Show(DescriptionObject, false);
    return;
  }
  Show(DescriptionObject, true);
  const int32_t coins = hooks().referralRewardCoins ? hooks().referralRewardCoins() : 0;
  const std::vector<std::string> parts = SplitAtDollar(text);
  if (DescriptionFirstText) DescriptionFirstText->SetText(parts[0]);
  const bool withAmount = parts.size() > 1;
  if (withAmount) {
    if (DescriptionValueText) DescriptionValueText->SetText(std::to_string(coins));
    // Anything after a second "$" is dropped.
    if (DescriptionSecondText) DescriptionSecondText->SetText(parts[1]);
  }
  // Set in both cases, because the box is set up repeatedly: a text without "$" must hide what an
  // earlier one showed, and the other way round. The hidden texts keep their old content.
  Show(DescriptionValueText, withAmount);
  Show(DescriptionIconContainer, withAmount);
  Show(DescriptionSecondText, withAmount);
}

void UIInvitePanelBox::Signal_OnFacebookClick() {
  Click();
  PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector();
}

void UIInvitePanelBox::Signal_OnWhatsappClick() {
  Click();
  // Asked at the press and not remembered from SetupButtons, since the app can be installed or
  // removed while the box stays active.
  if (WhatsappUtils::IsAppInstalled()) {
    const std::string url = hooks().whatsappUrl ? hooks().whatsappUrl() : std::string();
    WhatsappUtils::OpenApp(Localized("whatsapp_text") + " " + url);
    // Reported as soon as OpenApp returns, whatever the player then does in the messenger.
    if (hooks().whatsappInviteSent) hooks().whatsappInviteSent();
    return;
  }
  if (WhatsappBalloon) {
    WhatsappBalloon->Toggle(kInstallTextId);
  } else {
    // Queued once however often it is pressed.
    UIRoot::ShowToast(kInstallTextId, engine::Color::white(), engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "");
  }
}

// The material copy is not listed, because SetupButtons makes it at run time.
void UIInvitePanelBox::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TitleObject", TitleObject);
  v.Field("ButtonContainerObject", ButtonContainerObject);
  v.Field("WhatsappBackground", WhatsappBackground);
  v.Field("WhatsappIcon", WhatsappIcon);
  v.Field("WhatsappText", WhatsappText);
  v.Field("WhatsappBalloon", WhatsappBalloon);
  v.Field("DescriptionObject", DescriptionObject);
  v.Field("DescriptionFirstText", DescriptionFirstText);
  v.Field("DescriptionValueText", DescriptionValueText);
  v.Field("DescriptionIconContainer", DescriptionIconContainer);
  v.Field("DescriptionSecondText", DescriptionSecondText);
  v.Field("whatsappEnabledColor", whatsappEnabledColor);
  v.Field("whatsappDisabledColor", whatsappDisabledColor);
}

const engine::MessageTable& UIInvitePanelBox::Messages() const {
  using B = UIInvitePanelBox;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnFacebookClick", &B::Signal_OnFacebookClick),
                                           engine::Message("Signal_OnWhatsappClick", &B::Signal_OnWhatsappClick)});
  return table;
}

ENGINE_REGISTER_TYPE(UIInvitePanelBox, engine::MonoBehaviour);
