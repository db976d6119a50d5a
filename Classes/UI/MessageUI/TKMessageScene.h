// TKMessageScene: the old message list, page 0 of the game state's message controller in a table
// of TKMessageCell rows, sliding in and out by the document's timelines ("SlideIn", "SlideOut").
// Nothing in the game opens it. Read from "MessageScene.ccbi".
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "Classes/UI/PopUpFramework/TKTableLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class KWArray;

class TKMessageScene : public TKTableLayer<TKLayoutLayer<engine::Layer>>, public AnimationNode {
 public:
  static constexpr int kTouchPriority = -135;
  static constexpr int kTablePriority = -130;
  static constexpr float kCellWidth = 300;
  static constexpr float kCellHeight = 165;

  // The scene with page 0 listed, autoreleased and not added anywhere; none when the document
  // gives none.
  static TKMessageScene* getInstance();
  static TKMessageScene* create();
  TKMessageScene();
  ~TKMessageScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Lists page 0 again: a table for a list with messages, none for an empty one.
  void createView();
  // Slides in, or out (and then off the parent when asked).
  void showMessagePanel(bool show, bool removeAfterHide);
  // The text of "messages.json" in the documents folder.
  static std::string getMessages();

  void previousButtonClicked(engine::Ref* sender);
  void nextButtonClicked(engine::Ref* sender);

  void completedAnimationSequenceNamed(const char* name) override;

  KWArray* getList() const { return list.get(); }
  engine::TableView* getTable() const { return getTableView(); }

  // Touches: claimed inside the table's node only, never swallowed.
  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

  // Table view.
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::MenuItem, controlMenuItem);
  KW_LAYOUT_MEMBER(engine::MenuItem, nextButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, previousButton);

 private:
  void playAnimation(const char* name);
  int messageCount() const;

  KWRef<KWArray> list;
  bool removeAfterSlideOut = false;
};
