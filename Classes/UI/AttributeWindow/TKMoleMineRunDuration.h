// TKMoleMineRunDuration: the length in seconds of a mole-mine run of dynamiteCount sticks at
// waitTime seconds each. Shared by the mine's record, its popup and its attribute window so that
// the finish time, the shown minutes and the timer agree. 0 for a count or wait time below 1;
// held within 32 bits.
#pragma once

#include <cstdint>

int32_t TKMoleMineRunDuration(int dynamiteCount, int waitTime);
