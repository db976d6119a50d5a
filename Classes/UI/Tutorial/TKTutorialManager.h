// TKTutorialManager: runs the scripted tutorial and the one-shot feature intros; one per game
// state. It owns the step table, keeps the done bits, the current step and its counter in the
// player's record, plays a step (records it and, after a short delay, builds its scene), counts
// repetitions, finishes a step (its bit, analytics and partner reports, its successor) and
// switches what the HUD and the farm objects allow per step.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class KWMapI;
class TKTutorialArrow;
class TKTutorialHarvestCropPopUp;
class TKTutorialMessageLayer;
class TKTutorialModel;
class TKTutorialRacoon;
class TKUser;

class TKTutorialManager : public engine::Ref {
 public:
  TKTutorialManager();
  ~TKTutorialManager() override;
  virtual bool init() { return true; }

  // The current game state's manager, or null.
  static TKTutorialManager* current();
  // isDone and isTutorialActive on the current manager; false without one.
  static bool stepDone(int step);
  static bool guidedTutorialRunning();
  // Marks done the step the player's record holds as running, on the current manager (a
  // tutorial card's confirm button); nothing without a player or a manager.
  static void finishRecordedStep();

  // ---- queries ----
  // The step's done bit in the player's record: steps 0 to 31 in the first flag word, 33 to 63
  // (bit step - 32) in the second; false for any other step and without a player.
  bool isDone(int step) const;
  // True until step 26 is done.
  bool isTutorialActive() const { return !isDone(kTutorialStepShippedNote); }
  // 27 while it is not done, else 28 while it is not done, else none.
  kTutorialStep getCurrentActiveAction() const;
  // The step's row (lent), or null for a step without one.
  TKTutorialModel* getTutorialModel(int step) const;
  const KWMapI* getStepTable() const { return stepTable.get(); }

  // ---- playing and finishing ----
  // Records the step and builds its scene: steps 0 to 30 after 0.7 s (one pending run builds the
  // step recorded last), 32 to 63 at once; while visiting only step 42.
  void playTutorial(int step);
  // Sets the step's bit, removes its nodes, reports it and plays its successor unless skipped.
  void setDone(int step);
  // Sets the step's bit (logging its analytics id the first time) and clears the counter.
  void embedTutorialBit(int step);
  // One more repetition of the step's action; finishes the step at its repeat count.
  void updateCounter(int step);
  // Step 45 is done when the information box shows during step 25.
  void informationBoxShown();
  // Plays the saved step after a start, or its successor when it is done.
  void resumeTutorialsIfPending();
  bool getIsSkipped() const { return isSkipped; }
  void setIsSkipped(bool skipped) { isSkipped = skipped; }

  // ---- scene ----
  // Builds the scene of the player's current step.
  void performDelayedExecution();
  // The step's progress text on the raccoon; with kTutorialStepNone the message of the current
  // active action.
  void updateTutorialDialogMessage(int step);
  void setTutorialModeOnTutorialObjects(int step);
  void resetTutorialModeOnTutorialObjects(int step);
  // Removes the nodes of a finished step: only the message box for 33 to 46, else all.
  void removeAndCleanObjects(int step);
  // Moves the arrow into the container (kTutorialArrowContainerType) at the point, in the
  // container's coordinates, and plays the animation (kArrowAnimationType).
  void updateArrowPosition(int container, const engine::Point& point, int animation);
  // Puts the arrow back on the farm layer next to the current step's object.
  void placeArrowOnGrid();
  // Records the grid cells of the first plow patch, the chicken pen and the orders board.
  void setPositionsForTutorialArrow();
  // Takes the arrow off the screen before a restart releases the game state.
  void removeObjectsOnGameReset();
  // Rebuilds the step table in the new language and refreshes the raccoon's text.
  void performLanguageChangedTasks();
  void unscheduleAllSchedulers();
  // Builds or rebuilds the step table in the current language.
  void loadTutorialMeta();

  // The nodes on screen; null once a node has left the scene, whoever removed it.
  TKTutorialArrow* getArrow() const;
  TKTutorialRacoon* getRacoon() const;
  engine::Node* getPopUp() const;
  TKTutorialMessageLayer* getMessageLayer() const;
  TKTutorialHarvestCropPopUp* getHarvestPopUp() const;
  GridPoint getPatchPoint() const { return patchPoint; }
  GridPoint getHabitatPoint() const { return habitatPoint; }
  GridPoint getBoardPoint() const { return boardPoint; }

 private:
  void delayedExecutionTimer(float dt);
  void removeMessageBox();
  // The counter of the user's current step, 0 when it reads negative.
  int32_t currentCounter(TKUser* user) const;
  void reportPartnerEvents(int step);
  void buildScene(int step, TKTutorialModel* row);
  void buildCardScene(int step, TKTutorialModel* row);
  void buildTruckScene(int step, TKTutorialModel* row);
  bool buildBreadMakerScene(int step, TKTutorialModel* row);
  void showMessageBox(const std::string& message, int number);
  void showRacoon(TKTutorialModel* row, GridPoint cell, int zOrder);
  TKTutorialArrow* newArrowOnGrid(GridPoint cell, int zOrder);
  void newArrowOnShopButton();
  // The arrow at the open attribute window's component 1 when it offers a speed-up; else false.
  bool newArrowInWindow();

  KWRef<KWMapI> stepTable;
  // The nodes belong to the scene nodes they were added to; these only watch them.
  engine::WeakPtr<TKTutorialArrow> arrow;
  engine::WeakPtr<TKTutorialRacoon> racoon;
  engine::WeakPtr<engine::Node> popUp;
  engine::WeakPtr<TKTutorialMessageLayer> messageLayer;
  engine::WeakPtr<TKTutorialHarvestCropPopUp> harvestPopUp;
  GridPoint patchPoint;
  GridPoint habitatPoint;
  GridPoint boardPoint;
  bool isSkipped = false;
};
