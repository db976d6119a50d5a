// TKOperation: the operation icon of the attribute window that the player drags across the farm
// (a seed, the crop cutter, feed, a recipe, a tool, the basket, a help icon) or taps (the
// manipulation buttons). It stands for an item key, shows the player's stock of it in a badge,
// claims one touch at a time across all icons, reports the farm object under the finger to its
// kind's hooks and goes back to its place in the window when the finger lifts.
#pragma once

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDelegate.h"
#include "platform/engine/Types.h"

class TKPolygon;
class TKUIObject;

class TKOperation : public engine::Sprite, public engine::TouchDelegate {
 public:
  static constexpr int kTouchPriority = -145;
  static constexpr float kRestScale = 0.65f;
  static constexpr float kHeldScale = 1.0f;
  // The touch area is built from this size, not from the picture.
  static constexpr float kTouchBaseSize = 120;
  static constexpr uint8_t kEnabledOpacity = 255;
  static constexpr uint8_t kDisabledOpacity = 125;
  static constexpr int kNoRowCount = -99;
  static constexpr const char* kRevivalRequestKey = "revival_request";
  static constexpr const char* kRevivalAnnouncementKey = "revival_announcement";
  static constexpr const char* kCountBadgeImage = "statBarBG.png";

  TKOperation();
  ~TKOperation() override;

  // The picture from the file, or the texture. Always true: an icon whose picture is missing
  // exists with an empty placeholder but never claims a touch.
  virtual bool initWithImage(const std::string& path);
  using engine::Sprite::initWithTexture;
  bool initWithTexture(engine::Texture2D* texture) override;
  // Makes no copy: the same icon with one more reference.
  engine::Sprite* copyWithZone();

  // The stock badge and its label; none of either when the badge picture cannot be made.
  void addCountSprite();
  void setKey(const std::string& key);
  const std::string& getKey() const { return m_key; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return !m_disabled; }
  void initialPosition(const engine::Point& point);
  const engine::Point& getInitialPosition() const { return m_initialPosition; }
  // Hides the icon and the attribute window, unless the drag began with the item in stock.
  void hideOperationSprite();

  // The touch area in the icon's anchor-relative space; deliberately not centred.
  engine::Rect rect() const;
  bool containsTouchLocation(engine::Touch* touch) const;

  int getLastCollisionResult() const { return m_lastCollisionResult; }
  void setLastCollisionResult(int result) { m_lastCollisionResult = result; }
  // Reads null once the object goes during the drag.
  TKUIObject* getLastCollidedObject() const { return m_lastCollidedObject.get(); }
  bool isTouchReady() const { return m_touchReady == 1; }
  engine::Sprite* getCountSprite() const { return m_countSprite.get(); }
  engine::LabelTTF* getCountLabel() const { return m_countLabel.get(); }
  // The player's stock of the key less the axes or dynamite already taken by running
  // removals; kNoRowCount for an empty key or one without a catalogue row.
  int getAvailableCount() const;

  virtual bool shouldShowCount() { return true; }
  void touchDelegateRetain() override { retain(); }
  void touchDelegateRelease() override { release(); }
  // Hooks of the kinds. For one object, handleCollision comes first and handleMultiCollision
  // follows while it stays the last collided object; handleTouchEnd runs once per claimed touch
  // after the drag state is reset and before the icon goes home.
  virtual void handleCollision(engine::Touch* touch);
  virtual void handleMultiCollision(engine::Touch* touch);
  virtual void handleTouchEnd(engine::Touch* touch);
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  virtual void handleTouchMovedOutsideCollision(engine::Touch* touch);
  virtual void updateItemCount();

  void onEnter() override;
  void onExit() override;

 protected:
  // The shared steps of a claim: current operation, held look, z order, the window's count.
  // False when the icon may not claim this touch.
  bool claimTouch(engine::Touch* touch);
  // Follows the finger in the parent the icon has now.
  void followTouch(engine::Touch* touch);
  // Reports an object under the finger: handleMultiCollision for the last collided one,
  // handleCollision (after making it the last) for any other.
  void reportCollision(TKUIObject* object, engine::Touch* touch);
  // Tests the objects of the type in the touch window around the finger by their hit shape
  // against the finger box and reports every one that meets it, then follows the finger.
  void moveOverShapes(engine::Touch* touch, int objectType, TKPolygon* (*shapeOf)(TKUIObject*));
  // Moves the icon out of the window into the farm scene at z with tag 13 and the screen scale.
  void moveToMainScene(int zOrder);
  bool isDisabled() const { return m_disabled; }
  // A new icon of the kind with the picture; one reference owned by the caller.
  template <class Icon>
  static Icon* newWithImage(const std::string& path) {
    auto* icon = new Icon();
    icon->initWithImage(path);
    return icon;
  }

  static constexpr int kMainSceneTag = 13;
  // The finger box the kinds test farm objects with: the touch area's size.
  static constexpr float kFingerBoxSize = kTouchBaseSize * 1.4f;

 private:
  void finishTouch(engine::Touch* touch);
  void registerTouches();

  std::string m_key;
  engine::Point m_initialPosition;
  int m_touchReady = 0;
  engine::RefPtr<engine::Sprite> m_countSprite;
  engine::RefPtr<engine::LabelTTF> m_countLabel;
  engine::WeakPtr<TKUIObject> m_lastCollidedObject;
  bool m_disabled = false;
  int m_lastCollisionResult = 0;
  // A claimed touch is in progress: moving the icon between parents keeps its registration,
  // so the rest of the touch still reaches it.
  bool m_holdingTouch = false;
  bool m_registered = false;
};
