// Synchronises the start-up loader's server clock as a configuration reply does: the server time
// goes into the loader's configuration object (one is made when the loader holds none), then the
// loader resynchronises from it.
#pragma once

#include <cstdint>

namespace testsupport {

void synchroniseServerClock(int64_t serverTime);

}  // namespace testsupport
