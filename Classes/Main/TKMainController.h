// TKMainController: the farm scene's controller. Here so far: construction of the scene with
// its farm layer, tile layer, grids and HUD, the accessors, the objects the player is touching
// and the tear-down. Not built yet: loading the farm objects, taps, moves and placement, the
// attribute window (hideAttributeWindow has nothing to hide yet) and the delegate callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "KWObject.h"
#include "TKUser.h"

// The currencies a change can move: 11 is the gem balance again, logged as 11.
enum kGPremiumItemType {
  kGPremiumItemTypeGems = 1,
  kGPremiumItemTypeCoins = 2,
  kGPremiumItemTypeVouchers = 3,
  kGPremiumItemTypeTrainPoints = 4,
  kGPremiumItemTypeGemsToo = 11,
};

class HelloWorld;
class TKControlLayer;
class TKExtendedGridController;
class TKGridController;
class TKUIObject;

namespace engine {
class Scene;
class TMXLayer;
}  // namespace engine

class TKMainController : public KWObject {
 public:
  static constexpr int kControlLayerTag = 1002;

  // Created on first use.
  static TKMainController* sharedMainController();
  // The controller or null; never creates it.
  static TKMainController* getMainController();

  engine::Scene* getMainScene() const { return m_scene; }
  HelloWorld* getMainLayer() const { return m_mainLayer; }
  TKGridController* getGridController() const { return m_gridController; }
  TKExtendedGridController* getExtendedGridController() const { return m_extendedGridController; }
  engine::TMXLayer* getBackgroundTMXLayer() const { return m_backgroundLayer; }
  int getTouchDetectionType() const { return m_touchDetectionType; }

  // Plain references: the object being moved or placed, the one tapped last and the long-press
  // candidate.
  TKUIObject* getMovingObject() const { return m_movingObject; }
  void setMovingObject(TKUIObject* object) { m_movingObject = object; }
  TKUIObject* getSelectedObject() const { return m_selectedObject; }
  void setSelectedObject(TKUIObject* object) { m_selectedObject = object; }
  TKUIObject* getTouchedObject() const { return m_touchedObject; }
  void setTouchedObject(TKUIObject* object) { m_touchedObject = object; }

  // Hides the information bubble, the selection borders and the attribute window.
  void hideAttributeWindow();

  // Every change of a balance: applies it and logs it as a currency record. The reason names
  // the change's source. Neither refreshes the HUD nor checks the balance: callers check
  // prices first and refresh the HUD after.
  void updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation, kGPremiumItemType currency,
                            const std::string& reason);

  // Forgets the singleton and releases the scene, layers and grids; the caller then releases
  // the controller itself.
  void flushMainController();

 private:
  TKMainController();
  ~TKMainController() override;

  engine::Scene* m_scene = nullptr;
  HelloWorld* m_mainLayer = nullptr;
  TKControlLayer* m_controlLayer = nullptr;
  int m_touchDetectionType = 1;
  TKGridController* m_gridController = nullptr;
  TKExtendedGridController* m_extendedGridController = nullptr;
  engine::TMXLayer* m_backgroundLayer = nullptr;
  TKUIObject* m_movingObject = nullptr;
  TKUIObject* m_selectedObject = nullptr;
  TKUIObject* m_touchedObject = nullptr;
  bool m_flushed = false;
};
