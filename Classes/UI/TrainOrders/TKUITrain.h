// TKUITrain: the train the player sees on the farm, a node on the farm's main layer.
// The least form: the calls its manager makes keep only the train's place and flags; not built
// yet: the car holder with the engine and cars, the track positions, the timed moves, the
// intro's camera, taps and the help reward effects.
#pragma once

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"

class TKTrainModel;

class TKUITrain : public TKLayer {
 public:
  // Seconds from the track start to the station stop.
  static constexpr float kTowardsStationMoveTime = 15.0f;

  // A train standing at the station (or at the intro stop), else one waiting off the track.
  TKUITrain(bool atStation, bool atIntroStop);

  int getObjectType() override { return kObjectTypeTrain; }
  float getTrainTowardsStationMoveTime() const { return kTowardsStationMoveTime; }

  // Drops the train's timers before its manager lets it go.
  void flushAll();
  // At the station stop (or the intro stop), else at the track start.
  void setPositionOfTrain(bool atStation, bool atIntroStop);
  // The cars of the run; only their number is kept.
  void updateTrainCars(TKTrainModel* train);
  // Arms the departure at the end of the station time.
  void applyTrainOnStationLoadSettings() { m_departureArmed = true; }
  // Arms the approach toward the station.
  void scheduleMoveEvent() { m_arrivalArmed = true; }
  // The intro of the tutorial begins.
  void applyTutorialStartSettings() { m_tutorialStarted = true; }
  // The train comes in: it stands at the station.
  void signalTrainArrival();
  // The train leaves now; on the own farm its manager settles the run and makes the next one at
  // once (there is no drive out yet).
  void departTrain();
  // A tap on the farm outside the grid; never taken.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // After neighbours' help arrived (a one-shot selector): unschedules itself.
  void updateUiOnServerUpdates(float dt);
  // After a friend's fill was accepted (a one-shot selector): unschedules itself; the reward's
  // fly effects are not drawn yet.
  void playRewardanimationAfterHelpDone(float dt);

  bool isAtStation() const { return m_atStation; }
  bool isAtIntroStop() const { return m_atIntroStop; }
  // The next or current move goes toward the station.
  bool isArriving() const { return m_arriving; }
  bool isDepartureArmed() const { return m_departureArmed; }
  bool isArrivalArmed() const { return m_arrivalArmed; }
  bool isTutorialStarted() const { return m_tutorialStarted; }
  int getCarCount() const { return m_carCount; }

 private:
  bool m_atStation;
  bool m_atIntroStop;
  bool m_arriving = true;
  bool m_departureArmed = false;
  bool m_arrivalArmed = false;
  bool m_tutorialStarted = false;
  int m_carCount = 0;
};
