// TKTrainCar: one freight car or the last car of the train, read from its layout; its pictures
// follow the car's type and colour; skips drawing off screen.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTrainCar : public engine::Node,
                   public AnimationNode,
                   public engine::SelectorResolver,
                   public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKTrainCar.ccbi";

  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainCar* create();
  // Read from its layout (autoreleased); none without the layout.
  static TKTrainCar* getInstance();
  bool init() override { return engine::Node::init(); }
  void visit() override;
  // The off-screen test: shows or hides the node; true when it is to be drawn.
  bool updateVisibilityOnScreen();

  // Keeps type and colour and shows their pictures; a type outside 1-5 or a picture that is not
  // there keeps the old pictures.
  void updateCarImage(int type, int colour);
  engine::Sprite* getCarImage() const { return m_carSp.get(); }
  engine::Sprite* getShadowImage() const { return m_carShadowSp.get(); }
  int getCarType() const { return m_carType; }
  int getCarColor() const { return m_carColor; }

  // The picture names for a type and colour ("" for a type outside 1-5).
  static std::string carImageName(int type, int colour);
  static std::string shadowImageName(int type);

  void completedAnimationSequenceNamed(const char*) override {}
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, m_carSp, "carSp_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, m_carShadowSp, "carShadowSp_");
  int m_carType = 0;
  int m_carColor = kTrainCarsColorPlain;
};
