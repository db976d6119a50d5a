// TKInformationBox: reading the bubble and rendering its three views.
#include "TKInformationBox.h"

#include <cstdlib>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/Goods/TKVGInputInfo.h"
#include "Classes/Catalogue/Goods/TKVGOperationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Renders one of three views into a single set of laid-out nodes, each time hiding the nodes
// before the chosen view shows its own. The item views take a catalogue key, look the object up
// and stop early when it is missing or of the wrong type, which leaves only the background. Both
// compare the player's level with the product's and put the unlock text in place of the recipe or
// description when it is too low. The ingredient slots are parallel arrays of image, required
// count and stock, bound by numbered names.
constexpr const char* kLayoutFile = "TKInformationBox.ccbi";
// Red marks an ingredient the player has too little of, brown one with enough; a stock equal to
// the need counts as enough.
const engine::Color3B kStockShort(255, 0, 0);
const engine::Color3B kStockEnough(102, 53, 0);

// No user reads as level 0, so a product visible from level 1 or later shows as locked.
int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Shows the picture file on the sprite at its full size; a missing file leaves the sprite as is.
// The product's own picture, as the catalogue's resources give it.
void showProductPicture(engine::Sprite* sprite, VGObject* product) {
  TKUtil::setSpriteTexture(sprite, VGLoadUtil::getResourcePath(product, product->getResourceCheckPath(1)));
}

// The number before the first "_" of a key, and the one after it.
int keyPart(const std::string& key, int index) {
  // For "2_1_7" index 0 gives 2 and index 1 gives 1, as atoi stops at the next "_". A key without
  // "_" gives its whole number for index 0 and 0 for index 1; text that is not a number also gives
  // 0.
  size_t first = key.find('_');
  if (index == 0) return std::atoi(key.substr(0, first).c_str());
  if (first == std::string::npos) return 0;
  return std::atoi(key.substr(first + 1).c_str());
}

}  // namespace

TKInformationBox* TKInformationBox::create() { return engine::createAutoreleased<TKInformationBox>(); }

// The arrays and the first view need the members bound, so both steps follow the reading of the
// layout. The caller has to keep the box, or it goes with the autorelease pool.
TKInformationBox* TKInformationBox::getInstance(const std::string& text, kInformationView view) {
  TKInformationBox* box = KWReadLayoutView<TKInformationBox>(kLayoutFile);
  if (!box) return nullptr;
  box->populateIngrediantsArray();
  box->refreshView(text, view);
  if (box->boxBG) TKUtil::exactFitResolution(box->boxBG.get());
  return box;
}

TKInformationBox::~TKInformationBox() = default;

// Gathers the bound slot nodes into three arrays, made on the first call and emptied on each, so a
// repeated call adds no duplicates. Unbound slots are skipped: without a second image, the third
// one stands at index 1, so array positions match slot numbers only when the layout has every
// slot.
void TKInformationBox::populateIngrediantsArray() {
  for (engine::RefPtr<engine::Array>* array : {&ingredientImages, &requiredCountLabels, &inventoryCountLabels}) {
    if (!*array) *array = engine::RefPtr<engine::Array>::retain(engine::Array::create());
    (*array)->removeAllObjects();
  }
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (ingrediantItemImage[i]) ingredientImages->addObject(ingrediantItemImage[i].get());
    if (ingrediantItemRequiredCount[i]) requiredCountLabels->addObject(ingrediantItemRequiredCount[i].get());
    if (ingrediantItemInventoryCount[i]) inventoryCountLabels->addObject(ingrediantItemInventoryCount[i].get());
  }
}

engine::Rect TKInformationBox::getBoundingBox() const {
  // Without a bound background the layer's own box is used.
  return boxBG ? boxBG->getBoundingBox() : engine::Layer::getBoundingBox();
}

void TKInformationBox::refreshView(const std::string& text, kInformationView view) {
  // Each view shows only the nodes it needs and hides none, so leftovers of the last view would
  // stay without this reset.
  resetInfoPanelUI();
  switch (view) {
    case kInformationViewMessage:
      renderMessageView(text);
      break;
    case kInformationViewIngredients:
      renderIngrediantsView(text);
      break;
    case kInformationViewDescription:
      renderDescriptiveView(text);
      break;
  }
}

void TKInformationBox::resetInfoPanelUI() {
  for (int i = 0; i < kIngredientSlots; ++i) {
    show(ingrediantItemImage[i].get(), false);
    show(ingrediantItemRequiredCount[i].get(), false);
    show(ingrediantItemInventoryCount[i].get(), false);
  }
  // The name's height for the recipe view. renderDescriptiveView moves the label to 50, so it has
  // to be put back here before the next view.
  if (ingrediantItemNameLabel) ingrediantItemNameLabel->setPositionY(61);
  for (engine::Node* node : std::initializer_list<engine::Node*>{msgLabel.get(), descLabel.get(), timeLabel.get(),
                                                                 itemImageIcon.get(), ingrediantItemNameLabel.get()})
    show(node, false);
}

void TKInformationBox::renderMessageView(const std::string& text) {
  TKNodeText::setText(msgLabel.get(), text);
  show(msgLabel.get(), true);
}

std::string TKInformationBox::unlockText(int level) {
  return KWLocaleManager::sharedInstance()->getValueForKey("UNLOCK_AT_LEVEL") + " " + std::to_string(level);
}

// The text is set before the font size is adjusted, so that the size is worked out for the new
// name and not the last one.
void TKInformationBox::showProductName(const std::string& name) {
  if (!ingrediantItemNameLabel) return;
  ingrediantItemNameLabel->setString(name);
  TKUtil::adjustLabelFontSize(ingrediantItemNameLabel.get(), 10, 22);
  ingrediantItemNameLabel->setVisible(true);
}

// Name, time and picture are shown at any level; the recipe follows only for a player who has
// reached the product's level.
void TKInformationBox::renderIngrediantsView(const std::string& itemKey) {
  auto* product = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(itemKey));
  if (!product) return;
  std::string name = product->getName();
  auto* produced = dynamic_cast<TKVGOperationProduct*>(product);
  // A batch is written into the name: output count 3 turns "Bread" into "Bread x3", while a count
  // of 1 adds nothing.
  if (produced && produced->getOutputCount() > 1) name += " x" + std::to_string(produced->getOutputCount());
  showProductName(name);
  TKNodeText::setText(timeLabel.get(), TKUtil::getFormattedTime(product->getProcessingTime()));
  show(timeLabel.get(), true);
  showProductPicture(itemImageIcon.get(), product);
  show(itemImageIcon.get(), true);

  // At level 5, a product visible from level 8 shows the unlock text for 8 and no ingredients. At
  // exactly level 8 the recipe is shown.
  if (playerLevel() < product->getVisibleFromLevel()) {
    TKNodeText::setText(descLabel.get(), unlockText(product->getVisibleFromLevel()));
    show(descLabel.get(), true);
    return;
  }
  auto* recipe = dynamic_cast<TKVGBarnProduct*>(product);
  // A product that is not a TKVGBarnProduct has no recipe here, and the loop below does not run.
  KWArray* inputs = recipe ? recipe->getInput() : nullptr;
  // Four slots: a fifth input and later ones are not shown rather than drawn over the first.
  for (int i = 0; inputs && i < inputs->count() && i < kIngredientSlots; ++i) {
    auto* input = dynamic_cast<TKVGInputInfo*>(inputs->getValueAtIndex(i));
    // The slot number is the input's position, so an entry of another type leaves its slot hidden
    // instead of moving the later ones up.
    if (!input) continue;
    std::string id = input->getId();
    TKUtil::setSpriteTexture(ingrediantItemImage[i].get(), TKUtil::getThumnailImagePath(id));
    show(ingrediantItemImage[i].get(), true);
    // Need and stock are separate labels, so that only the stock is coloured. A stock of 3 for a
    // need of 5 gives a red "3" and "/5"; a stock of 5 gives a brown "5".
    TKNodeText::setText(ingrediantItemRequiredCount[i].get(), "/" + std::to_string(input->getQuantity()));
    show(ingrediantItemRequiredCount[i].get(), true);
    int32_t stock = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(id);
    if (engine::LabelTTF* label = ingrediantItemInventoryCount[i].get()) {
      label->setString(std::to_string(stock));
      label->setColor(stock < input->getQuantity() ? kStockShort : kStockEnough);
      label->setVisible(true);
    }
  }
}

// An empty key, or one that leads nowhere, returns with the nodes still hidden by the reset in
// refreshView.
void TKInformationBox::renderDescriptiveView(const std::string& itemKey) {
  if (itemKey.empty()) return;
  VGProduct* product = nullptr;
  std::string description;
  // The number at the front of the key picks the catalogue class to cast to. Kinds 1 and 3 fill
  // product and description and go on below the switch; kind 2 draws itself and returns.
  switch (keyPart(itemKey, 0)) {
    case 1: {
      auto* item = dynamic_cast<TKVGProduct*>(VGObject::getObjectForKey(itemKey));
      if (!item) return;
      product = item;
      description = item->getDescription();
      break;
    }
    case 3: {
      auto* good = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(itemKey));
      if (!good) return;
      product = good;
      description = good->getDescription();
      break;
    }
    case 2: {
      auto* pack = dynamic_cast<TKVGInAppItem*>(VGObject::getObjectForKey(itemKey));
      int category = keyPart(itemKey, 1);
      // The second number is the currency: "2_1_7" gets the gem picture and "2_2_7" the coin one.
      // Other categories show nothing. A pack missing from the catalogue still gets its picture,
      // with an empty text.
      if (category != 1 && category != 2) return;
      TKNodeText::setText(descLabel.get(), pack ? pack->getDescription() : "");
      TKUtil::setSpriteTexture(itemImageIcon.get(), category == 2 ? "coin_info_icon.png" : "gem_info_icon.png");
      show(descLabel.get(), true);
      show(itemImageIcon.get(), true);
      return;
    }
    default:
      return;
  }
  show(descLabel.get(), true);
  show(itemImageIcon.get(), true);
  // Only cases 1 and 3 get this far, so product is set. The name sits lower than in the recipe
  // view, until the next reset.
  if (ingrediantItemNameLabel) ingrediantItemNameLabel->setPositionY(50);
  showProductName(product->getName());
  showProductPicture(itemImageIcon.get(), product);
  // Replaces the description fetched above, so a locked item shows its name and picture but only
  // the unlock level as text.
  if (playerLevel() < product->getVisibleFromLevel()) description = unlockText(product->getVisibleFromLevel());
  TKNodeText::setText(descLabel.get(), description);
}

// The bubble has no buttons of its own, so there is no handler to give to the layout; the same
// holds for controls below.
engine::SEL_MenuHandler TKInformationBox::onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) {
  return nullptr;
}

engine::SEL_CCControlHandler TKInformationBox::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

// The slots are arrays, which are matched by hand here; the other names go on to KWLayoutMembers.
// Documents count from 1 and the arrays from 0: "ingrediantItemRequiredCount3" is matched at i = 2
// and lands in ingrediantItemRequiredCount[2].
bool TKInformationBox::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  for (int i = 0; i < kIngredientSlots; ++i) {
    std::string n = std::to_string(i + 1);
    if (KW_BIND_LAYOUT_MEMBER(name, ("ingrediantItemImage" + n).c_str(), node, ingrediantItemImage[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("ingrediantItemRequiredCount" + n).c_str(), node, ingrediantItemRequiredCount[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("ingrediantItemInventoryCount" + n).c_str(), node,
                              ingrediantItemInventoryCount[i]))
      return true;
  }
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
