// TKResourceChecker: tests and takes the price of one action, in coins, gems, vouchers or goods
// from barn and silo, and opens the matching shortage popup when something is missing: the
// not-enough-currency popup, the missing-resources popup with its gem shortcut, or the last-crop
// warning. Made for one call and released after; the layer it is bound to (not retained, may be
// none) hears a popup's outcome through TKLayer::resourceNeededCallback.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/Types.h"

class KWMap;
class TKLayer;
class TKOperation;
class TKResourceNeededInfo;

class TKResourceChecker : public KWObject {
 public:
  // Each taken good's falling count stands this far above the previous one.
  static constexpr float kDeductStep = 50;
  // The shortage message with which the missing-resources popup keeps its own text.
  static constexpr const char* kDefaultMessage = "default_msg";

  explicit TKResourceChecker(TKLayer* layer);

  // New records owned by the caller: the texts of a missing currency, or one missing good
  // (count units of key) with its unit price in its buy currency.
  TKResourceNeededInfo* getResourceNeededInfoR(kGPremiumItemType currency);
  TKResourceNeededInfo* getResourceNeededInfoR(const std::string& key, int count);

  // Whether the player holds the price. Short coins open the coin shortcut popup when
  // offerCoinShortcut is set (else the not-enough-currency popup with showPopup); short vouchers
  // always open the voucher shortcut popup. A negative price is a data error: refused.
  bool canPurchaseItemWithPrice(int price, kGPremiumItemType currency, bool showPopup, bool offerCoinShortcut);
  // Takes the price. With shortcut, missing coins (amount is the whole price) or vouchers (amount
  // is the shortage) are paid in gems under eventId + "SHORTCUT" and all that is held of the
  // currency is taken. A negative amount changes nothing.
  void performPurchaseActionWithPrice(int amount, kGPremiumItemType currency, const std::string& eventId,
                                      bool shortcut);

  // Whether every good of the needs map (item key to count) is held. With a message (and the main
  // controller's shortage-popup flag set) a shortfall opens the last-crop warning, or else the
  // missing-resources popup, which keeps its own text for "default_msg".
  bool checkResourcesAvailablity(KWMap* needs, const std::string& message, bool skipLastCropWarning);
  bool checkResourcesAvailablity(const std::string& key, int count, const std::string& message);
  // The inputs of the operation's product.
  bool checkResourcesAvailablity(TKOperation* operation, const std::string& message);

  // Store 3, category 2.
  static bool isCropKey(const std::string& key);

  // The missing-resources popup offering the shortage for gems; nothing for 0 or less.
  void showCoinsShortPopup(int shortage);
  void showVoucherShortPopUp(int shortage);

  // Takes every good of the needs map from barn and silo; the falling counts stack upwards from
  // the point, 50 points apart.
  void deductItemsFromInventory(KWMap* needs, const engine::Point& at);
  void deductItemsFromInventory(TKOperation* operation, const engine::Point& at);

  // Whether the last call opened a popup.
  bool getDidShowPopUp() const { return m_didShowPopUp; }

 private:
  // New map of the operation's product inputs, or null.
  static KWMap* inputsOfOperationR(TKOperation* operation);
  engine::Point layerPosition() const;
  void showShortPopUp(int shortage, int gems, const std::string& key, int buyType, const char* titleKey,
                      const char* firstMessageKey);

  TKLayer* m_layer = nullptr;  // the layer that asked; it outlives this checker, made for one check
  bool m_didShowPopUp = false;
};
