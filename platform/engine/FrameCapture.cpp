// Drawing the running scene into a frame.
#include "platform/engine/FrameCapture.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"

namespace engine {

// Renders the running scene once into an off-screen texture, which can then be written to a file.
// The scene is visited between beginWithClear and end, under a transform built from the view's
// scale and view port, so design coordinates land on the pixels they have in the frame. saveFrame
// adopts the texture that newFrame returns, so it is released on each way out.
RenderTexture* FrameCapture::newFrame() {
  Director* director = Director::getInstance();
  Scene* scene = director->getRunningScene();
  GLView* view = director->getOpenGLView();
  if (!scene || !view) return nullptr;
  const Size& frame = view->getFrameSize();
  int width = static_cast<int>(std::lround(frame.width)), height = static_cast<int>(std::lround(frame.height));
  auto* target = new RenderTexture();
  if (!target->initWithWidthAndHeight(width, height)) {
    log("FrameCapture: no frame of %dx%d", width, height);
    target->release();
    return nullptr;
  }
  target->setDrawsMissingArt(true);
  target->beginWithClear(0, 0, 0, 1);
  const Rect& port = view->getViewPortRect();
  AffineTransform toFrame;
  toFrame.a = view->getScaleX();
  toFrame.d = view->getScaleY();
  toFrame.tx = port.origin.x;
  toFrame.ty = port.origin.y;
  RenderTexture::setDrawTransform(toFrame);
  // Nodes may reach past the design area; the clip keeps them out of the borders that kShowAll
  // leaves.
  target->pushClip(port);
  scene->visit();
  target->end();
  return target;
}

bool FrameCapture::saveFrame(const std::string& path) {
  RefPtr<RenderTexture> frame = RefPtr<RenderTexture>::adopt(newFrame());
  if (!frame) {
    log("FrameCapture: no scene runs, no frame for %s", path.c_str());
    return false;
  }
  return frame->saveToFile(path);
}

}  // namespace engine
