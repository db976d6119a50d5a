// The desktop host: sets up the platform as the app would and runs frames of the main loop.
#include "java/JavaSide.h"
#include "os/os.h"

#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  os::logPrint(os::kLogInfo, "farmhost", "farm host started at %lld", static_cast<long long>(os::nowSeconds()));
  javaside::JavaSide::instance().installDesktop();
  std::printf("farmhost: platform ready\n");
  javaside::JavaSide::instance().uninstall();
  return 0;
}
