// TKNpcVisitorUI: one visitor on the farm, a walking character that comes onto the farm at its
// arrival second, walks in along the coming path to its spot (or, its arrival past, is placed
// there), chooses what it asks for at its first arrival, stands idle and now and then moves to
// another free spot, and opens its offer dialog when tapped. After the player accepts or
// declines it cheers or sulks, hands the trade to the visitor manager and walks off the farm.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKNpcVisitorModel.h"
#include "Classes/Farm/TKWalkCharacterUI.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"

class TKWalkAnimationUI;

// 1: comes in along the coming path; 2: its arrival second has passed, it is placed at once.
enum tk_kNPCVisitorPosition {
  kNPCVisitorPositionNone = 0,
  kNPCVisitorPositionWalkIn = 1,
  kNPCVisitorPositionArrived = 2,
};

class TKNpcVisitorUI : public TKWalkCharacterUI {
 public:
  // The figure's layout document in the kind's pack (resource index 2).
  static constexpr const char* kFigureFile = "1.ccbi";
  static constexpr int kFigureResource = 2;
  // The spot's point is taken this many layer points to the right.
  static constexpr float kSpotShiftX = 55;
  // After the second point of either path the figure turns.
  static constexpr int kTurnPathIndex = 2;
  static constexpr const char* kIdleTimeline = "Idle";
  static constexpr const char* kWalkFrontTimeline = "WalkFront";
  static constexpr const char* kWalkBackTimeline = "WalkBack";
  static constexpr const char* kAcceptEvent = "NPCFULFILL";
  static constexpr const char* kDeclineEvent = "NPCDECLINE";
  // The going path's time when it is not the usual three points.
  static constexpr float kDefaultGoingSeconds = 1.0f;

  explicit TKNpcVisitorUI(TKNpcVisitorModel* model);
  ~TKNpcVisitorUI() override;

  int getObjectType() override { return kObjectTypeNpc; }
  TKNpcVisitorModel* getVisitorModel() const;

  // A passed arrival shows the visitor at once; a coming one is shown on the global scheduler
  // when its second comes.
  void scheduleNPCArrival();
  void unScheduleNPCArrival();
  // Onto the farm layer: a coming visitor at the coming path's first point, one already there on
  // its spot.
  void displayNPCVisitor();
  // The figure from the kind's pack; walks in, or stands on the spot at once.
  void startCCBAnimation(tk_kNPCVisitorPosition position);
  tk_kNPCVisitorPosition getArrivalPosition() const { return m_arrivalPosition; }

  // Walks to the model's spot, then reachedAtdestination.
  void moveToDestination() override;
  // Chooses the good at the first arrival, stands idle and schedules the idle moves once.
  void reachedAtdestination() override;
  void comingPathCallback() override { turnAtCorner(); }
  void goingPathCallback() override { turnAtCorner(); }
  // Opens the offer dialog while standing, not leaving and asking for something.
  void handleTouch() override;
  // The missing goods were bought, or the last crop's use confirmed: the trade goes through.
  void resourceNeededCallback(bool ok, int amount) override;

  // The idle move every whole idle interval; none for an interval below one second.
  void scheduleRandomMove();
  // While standing: to another free spot, facing by the table of moves; stays without one.
  void moveToAvailablePosition();
  bool areIdleMovesScheduled() const { return m_idleMovesScheduled; }

  // Whether the goods were at hand; then "NPCFULFILL" and the trade. Otherwise the resource
  // checker has opened its popup.
  bool tradeAccept();
  // "NPCDECLINE" and the trade.
  void tradeDecline();
  // Once only: "Happy" (accept) or "Sad" (decline), the trade through the manager, and the walk
  // out when the sequence ends.
  void leaveAfterTrade(tk_kNPCVisitorsOrderTradeType trade);
  // Seconds of the walk out along a three-point going path; 1 for any other.
  float goingTotalTime() const;
  bool isLeaving() const { return m_leaving; }

  TKWalkAnimationUI* getWalkAnimation() const { return getFigure(); }
  // The kind's pack folder.
  std::string figureFolder() const;
  // An analytics event of the offer: kind, good, quantity and coins.
  void logOfferEvent(const char* event) const;

 private:
  void arrive(float dt);
  void idleMove(float dt);
  void turnAtCorner();
  engine::Point spotPosition() const;

  tk_kNPCVisitorPosition m_arrivalPosition = kNPCVisitorPositionNone;
  bool m_idleMovesScheduled = false;
  bool m_leaving = false;
};
