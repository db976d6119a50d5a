// TKToolReservation: a tool a running removal holds back from storage (the game state's consumed
// tool counters). It is given back once: when the removal ends, or when its sprite goes first.
#pragma once

#include <string>

class TKToolReservation {
 public:
  TKToolReservation() = default;
  TKToolReservation(const TKToolReservation&) = delete;
  TKToolReservation& operator=(const TKToolReservation&) = delete;
  // Gives back a tool still held, while the game state is there.
  ~TKToolReservation();

  // Holds one more of the tool, giving back one held before.
  void reserve(const std::string& toolKey);
  // Gives back the tool held, if any.
  void giveBack();

 private:
  std::string m_toolKey;
};
