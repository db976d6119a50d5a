// TKUITrain: the train the player sees on the farm, a node on the farm's main layer.
// Not built yet: the car holder with the engine and cars, the track positions, the arrival and
// departure timers and moves, the intro's camera, taps and the help reward effects; the calls
// below keep only the train's flags.
#pragma once

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"

class TKUITrain : public TKLayer {
 public:
  // Seconds from the track start to the station stop.
  static constexpr float kTowardsStationMoveTime = 15.0f;

  // A train standing at the station (or at the intro stop), else one waiting off the track.
  TKUITrain(bool atStation, bool atIntroStop);

  int getObjectType() override { return kObjectTypeTrain; }
  float getTrainTowardsStationMoveTime() const { return kTowardsStationMoveTime; }

  // Drops the train's timers before its manager lets it go; nothing is scheduled yet.
  void flushAll() {}
  // The train comes in: it stands at the station.
  void signalTrainArrival();
  // The train leaves now.
  void departTrain();
  // After neighbours' help arrived (a one-shot selector): unschedules itself.
  void updateUiOnServerUpdates(float dt);

  bool isAtStation() const { return m_atStation; }
  bool isAtIntroStop() const { return m_atIntroStop; }
  // The next or current move goes toward the station.
  bool isArriving() const { return m_arriving; }

 private:
  bool m_atStation;
  bool m_atIntroStop;
  bool m_arriving = true;
};
