// Menu items: a button that a menu selects on touch-down, unselects when the touch leaves it and
// activates on touch-up inside. A disabled item takes no touch. Kinds: label, sprite (normal,
// selected and disabled images), image (the same from files) and toggle (cycles sub-items).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Array;
class LabelTTF;
class SpriteFrame;

class MenuItem : public Node {
 public:
  ~MenuItem() override;
  static MenuItem* create();
  static MenuItem* create(Ref* target, SEL_MenuHandler selector);
  bool init() override;
  bool initWithTarget(Ref* target, SEL_MenuHandler selector);

  // Calls (target->*selector)(this) or the callback, when enabled.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  // The item's area in its parent's space.
  Rect rect() const;
  // The target is not retained.
  void setTarget(Ref* target, SEL_MenuHandler selector);
  void setCallback(std::function<void(Ref*)> callback) { callback_ = std::move(callback); }
  Ref* getTarget() const { return target_; }
  SEL_MenuHandler getSelector() const { return selector_; }

 protected:
  Ref* target_ = nullptr;
  SEL_MenuHandler selector_ = nullptr;
  std::function<void(Ref*)> callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// A label (any node) as an item; selected, it grows by a fifth.
class MenuItemLabel : public MenuItem {
 public:
  ~MenuItemLabel() override;
  static MenuItemLabel* create(Node* label);
  static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
  bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);
  Node* getLabel() const { return label_; }
  void setLabel(Node* label);
  // Sets the text when the label is a text label.
  void setString(const std::string& text);
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  Node* label_ = nullptr;
  float originalScale_ = 1;
  Color3B colorBackup_;
  Color3B disabledColor_{126, 126, 126};
};

// Three image nodes: normal, selected (optional) and disabled (optional).
class MenuItemSprite : public MenuItem {
 public:
  ~MenuItemSprite() override;
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  // Shows the frame in the image when it is a sprite.
  void setNormalSpriteFrame(SpriteFrame* frame);
  void setSelectedSpriteFrame(SpriteFrame* frame);
  void setDisabledSpriteFrame(SpriteFrame* frame);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const Color3B& color) override;

 protected:
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();
  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

// The images from files; a missing file gives a placeholder image.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create();
  static MenuItemImage* create(const std::string& normal, const std::string& selected);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target, SEL_MenuHandler selector);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               Ref* target, SEL_MenuHandler selector);
  bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                           Ref* target, SEL_MenuHandler selector);
};

// Sub-items of which one shows; activation moves to the next, then calls back.
class MenuItemToggle : public MenuItem {
 public:
  ~MenuItemToggle() override;
  // Items up to a null terminator.
  static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector, MenuItem* item, ...);
  static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector, Array* items);
  static MenuItemToggle* create(MenuItem* item);
  bool initWithItems(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items);

  void addSubItem(MenuItem* item);
  const std::vector<MenuItem*>& getSubItems() const { return items_; }
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return index_; }
  MenuItem* selectedItem() const;

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  std::vector<MenuItem*> items_;
  unsigned index_ = 0;
};

}  // namespace engine
