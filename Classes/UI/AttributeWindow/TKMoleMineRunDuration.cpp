// TKMoleMineRunDuration: count times wait time, guarded.
#include "TKMoleMineRunDuration.h"

#include <limits>

int32_t TKMoleMineRunDuration(int dynamiteCount, int waitTime) {
  if (dynamiteCount < 1 || waitTime < 1) return 0;
  // Multiplied in 64 bits: 100000 sticks at 30000 seconds make 3000000000, which is cut to
  // 2147483647 and does not wrap negative.
  const int64_t seconds = static_cast<int64_t>(dynamiteCount) * waitTime;
  const int64_t most = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(seconds > most ? most : seconds);
}
