// "com/vrl/kitewing/modules/WebViewHelper": a web page laid over the game, and the system
// browser. The desktop shows nothing: it keeps the one page (its rectangle, flag, address and
// whether it is hidden) and logs each call. Like the device, it reports every end of a page
// with onBackbuttonClicked after the page is gone, whether the
// native side removed it or the player pressed back; a removal with no page shown is ignored.
#pragma once

#include "platform/java/HelperClass.h"

#include <optional>
#include <string>

namespace javaside {

extern const char* const kWebViewHelper;

class WebViewHelper {
 public:
  struct Page {
    float x = 0, y = 0, width = 0, height = 0;
    bool flag = false;
    std::string url;
    bool hidden = false;
  };

  static const HelperClass& helperClass();

  // The page shown now, if any.
  static std::optional<Page> page();
  // The last address given to openUrl (empty when none).
  static std::string lastOpenedUrl();

  // The player presses the back button: the page goes and onBackbuttonClicked is called.
  // Nothing happens when no page is shown.
  static void pressBack();
  // Call the native callbacks on the calling thread.
  static void postBackbuttonClicked();
  static void postPageFinishedLoaded();
};

}  // namespace javaside
