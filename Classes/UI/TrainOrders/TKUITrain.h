// TKUITrain: the train the player sees on the farm, a node on the farm's main layer that rolls
// along the track outside the grid, stands at the station and leaves, on the server clock; it
// carries the engine and the cars and plays the intro and the help reward effects.
#pragma once

#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "TKTrainCarHolder.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKTrainCar;
class TKTrainEngine;
class TKTrainModel;

class TKUITrain : public TKLayer {
 public:
  // Seconds from the track start to the station stop, and from the stop to the track end.
  static constexpr float kTowardsStationMoveTime = 15.0f;
  static constexpr float kFromStationMoveTime = 13.5f;
  // The engine slows down this long before it stops.
  static constexpr float kEngineStopLead = 2.5f;
  static constexpr float kMoveEaseRate = 0.5f;
  static constexpr int kEngineTag = 100;
  static constexpr int kCarDepthBase = 100;
  static constexpr GridPoint kTrackStart{-20, -3};
  static constexpr GridPoint kStationStop{20, -3};
  static constexpr GridPoint kTrackEnd{48, -3};
  static constexpr GridPoint kIntroStop{14, -3};
  static constexpr GridPoint kIntroTrackEnd{32, -3};

  // A train standing at the station (or at the intro stop), else one waiting at the track start.
  TKUITrain(bool atStation, bool atIntroStop);
  ~TKUITrain() override;

  int getObjectType() override { return kObjectTypeTrain; }
  void resourceNeededCallback(bool bought, int gemsPaid) override;
  float getTrainTowardsStationMoveTime() const { return kTowardsStationMoveTime; }

  // Drops the camera moves and the engine's stop request on the global scheduler, then the
  // train's own timers; its manager calls it before letting the train go.
  void flushAll();
  // At the station stop (or the intro stop), else at the track start.
  void setPositionOfTrain(bool atStation, bool atIntroStop);
  // Arms the one-shot arrival or departure timer from the server clock and the model's arrival.
  void scheduleMoveEvent(bool unused = false);
  // A train loaded standing at the station: its departure timer and the standing smoke.
  void applyTrainOnStationLoadSettings();
  // The intro of the tutorial: the engine leaves the intro stop and the camera follows it.
  void applyTutorialStartSettings();
  // The train comes in (timer target and direct call).
  void signalTrainArrival(float dt = 0.0f);
  // The station time is over (timer target).
  void signalTrainDeparture(float dt = 0.0f);
  // The train leaves now; on the own farm outside the intro the manager settles the run.
  void departTrain();
  // Creates or updates the car nodes from the model's cars map (the model may be none).
  void updateTrainCars(TKTrainModel* train);
  // A tap on the farm outside the grid: opens the orders for a tap on the standing train; never
  // takes the tap.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // After neighbours' help arrived (a one-shot selector): refreshes the open orders popup.
  void updateUiOnServerUpdates(float dt = 0.0f);
  // After a neighbour's order was filled (a one-shot selector): the reward fly effects.
  void playRewardanimationAfterHelpDone(float dt = 0.0f);

  bool isAtStation() const { return m_atStation; }
  bool isAtIntroStop() const { return m_atIntroStop; }
  // The next or current move goes toward the station.
  bool isArriving() const { return m_arriving; }
  bool isTutorialMode() const { return m_tutorialMode; }
  bool isDepartureArmed() const;
  bool isArrivalArmed() const;
  engine::Sprite* getCarHolder() const { return m_carHolder.get(); }
  TKTrainEngine* getEngine() const;
  TKTrainCar* getCar(int tag) const;
  int getCarCount() const;

 private:
  void moveTrain(bool toStation);
  void moveTrainCallback();
  void moveCameraToStation(float dt);
  void moveCameraFromStation(float dt);
  void addOrUpdateTrainCar(int tag, int type, int colour);
  void refreshStationIcon();
  void unscheduleMoveTimers();
  void placeAt(GridPoint point);
  static void playSound(const std::string& name);

  engine::RefPtr<TKTrainCarHolder> m_carHolder;
  bool m_atStation;
  bool m_atIntroStop;
  bool m_arriving = true;
  bool m_tutorialMode = false;
};
