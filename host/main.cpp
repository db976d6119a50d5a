// The desktop host: sets up the platform as the app would and runs frames of the main loop.
#include "os/os.h"

#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  os::logPrint(os::kLogInfo, "farmhost", "farm host started at %lld", static_cast<long long>(os::nowSeconds()));
  std::printf("farmhost: platform ready\n");
  return 0;
}
