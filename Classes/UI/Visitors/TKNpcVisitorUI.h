// TKNpcVisitorUI: one visitor on the farm, a walking character that comes onto the farm at its
// arrival second and stands on its spot. Least form: arrival and placement; the walk-in, idle
// moves, the tap and the offer dialog come with the visitor's dialog.
#pragma once

#include "Classes/Backend/Models/TKNpcVisitorModel.h"
#include "Classes/Farm/TKWalkCharacterUI.h"

// 1: comes in along the coming path; 2: its arrival second has passed, it is placed at once.
enum tk_kNPCVisitorPosition {
  kNPCVisitorPositionNone = 0,
  kNPCVisitorPositionWalkIn = 1,
  kNPCVisitorPositionArrived = 2,
};

class TKNpcVisitorUI : public TKWalkCharacterUI {
 public:
  explicit TKNpcVisitorUI(TKNpcVisitorModel* model);
  ~TKNpcVisitorUI() override;

  int getObjectType() override { return kObjectTypeNpc; }
  TKNpcVisitorModel* getVisitorModel() const;

  // A passed arrival shows the visitor at once; a coming one is shown on the global scheduler
  // when its second comes.
  void scheduleNPCArrival();
  void unScheduleNPCArrival();
  // Onto the farm layer at the depth of its first cell.
  void displayNPCVisitor();
  tk_kNPCVisitorPosition getArrivalPosition() const { return m_arrivalPosition; }

 private:
  void arrive(float dt);

  tk_kNPCVisitorPosition m_arrivalPosition = kNPCVisitorPositionNone;
};
