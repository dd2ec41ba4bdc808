#pragma once
// Asks to confirm a promotion's purchase.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/panels/UIScenePanel.h"

class UIPopupPromoConfirm : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::vector<std::string>& productIds, const std::string& priceText, bool isHardCurrency,
              const std::string& titleText, std::function<void()> onClose) {
    products = productIds;
    price = priceText;
    hardCurrency = isHardCurrency;
    title = titleText;
    onCloseCallback = std::move(onClose);
    UIScenePanel::OnShow();
  }
  // Closes at once, telling the opener.
  void Close() {
    OnHide();
    gameObject()->SetActive(false);
    if (onCloseCallback) onCloseCallback();
  }
  std::vector<std::string> products;
  std::string price;
  bool hardCurrency = false;
  std::string title;
  std::function<void()> onCloseCallback;
};
