// VGServerClock: the server's time as device time plus an offset learned from a configuration
// reply, with the times kept in the user defaults so a restart starts from the last offset.
#pragma once

#include <cstdint>

class VGServerClock {
 public:
  // Device time plus the offset, in seconds. Before the first synchronisation (or after a reset)
  // the last stored offset stands in, with a warning.
  int64_t getServerTime();
  // Synchronises the offset with a server time and stores the times.
  void setServerTimeDiff(int64_t serverTime);
  // The server time minus the device time.
  int32_t calculateTimeDifferenceFromServer(int64_t serverTime) const;
  bool isOffsetKnown() const { return m_offsetKnown; }
  int32_t getOffset() const { return m_offset; }
  // Forgets the learned offset; the stored times stay.
  void reset();

 private:
  bool m_offsetKnown = false;
  int32_t m_offset = 0;  // seconds, server minus device
  bool m_warnedUnknownOffset = false;
};
