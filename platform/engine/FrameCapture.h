// Frames of the screen: the running scene drawn in software as the GL view would show it (the
// design space scaled into the view port of the frame size, black around it), with missing art
// drawn as boxes. Nothing is drawn unless a frame is asked for.
#pragma once

#include <string>

namespace engine {

class RenderTexture;

class FrameCapture {
 public:
  // A new render texture of the frame size holding the running scene (the caller releases it);
  // none when no scene runs.
  static RenderTexture* newFrame();
  // The frame as a PNG file; false, with a log line, when no scene runs or it cannot be written.
  static bool saveFrame(const std::string& path);
};

}  // namespace engine
