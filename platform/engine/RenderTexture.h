// An off-screen target that nodes can be drawn into and read back pixel by pixel. Between
// begin() and end(), visiting a node paints its sprites, labels and colour layers into the target
// with the node's own transform (the target's origin is its bottom-left corner): each target pixel
// takes the texel under its centre, tinted by colour and opacity and blended over what is there.
// Only the pixels under a shape's bounds are visited, so a full frame draws quickly. Scroll views
// narrow the drawn area with a stack of clip rectangles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Image;
class Texture2D;

class RenderTexture : public Node {
 public:
  // Keeps a texel (in the quad's local space) or drops it; progress timers show part of a picture.
  using Mask = std::function<bool(const Point& local)>;

  static RenderTexture* create(int width, int height);
  bool initWithWidthAndHeight(int width, int height);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  void clear(float r, float g, float b, float a);

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // Pixel (x, y), y counted from the bottom; transparent outside.
  Color4B readPixel(int x, int y) const;
  void readPixel(int x, int y, unsigned char rgba[4]) const;
  // The content as a new image (rows from the top); the caller releases it.
  Image* newImage() const;
  // The content as a PNG file (colours divided back by alpha); false, logged, when it cannot be written.
  bool saveToFile(const std::string& path) const;

  // The target being drawn into, or none.
  static RenderTexture* current();
  // The transform from the node being drawn to the target (or the screen).
  static const AffineTransform& drawTransform() { return sDrawTransform_; }
  static void setDrawTransform(const AffineTransform& t) { sDrawTransform_ = t; }

  // Painting, in the local space of the node being drawn.
  void drawTexture(const Texture2D* texture, const Rect& rectInPixels, bool rotated, const Rect& quad,
                   bool flipX, bool flipY, const Color3B& color, uint8_t opacity);
  void drawTexture(const Texture2D* texture, const Rect& rectInPixels, bool rotated, const Rect& quad,
                   bool flipX, bool flipY, const Color3B& color, uint8_t opacity, const Mask& mask);
  void fillRect(const Rect& local, const Color3B& color, uint8_t opacity);
  // A flat box in a colour made from the name, with a darker outline: art that could not be loaded.
  void drawMissingArt(const Rect& local, const std::string& name, uint8_t opacity);
  static Color3B missingArtColor(const std::string& name);

  // Whether missing art is shown as boxes (frames of the screen) or left empty (the default, so a
  // read-back of a pixel sees through a placeholder as it always has).
  void setDrawsMissingArt(bool on) { drawsMissingArt_ = on; }
  bool drawsMissingArt() const { return drawsMissingArt_; }

  // Clipping, as a rectangle of the target's pixels; each push narrows the one before.
  void pushClip(const Rect& targetRect);
  void popClip();

 private:
  static AffineTransform sDrawTransform_;

  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // The pixels whose centres may lie in a local rectangle drawn with the current transform.
  PixelBox pixelsUnder(const Rect& local) const;
  void blend(int x, int y, float r, float g, float b, float a);
  std::vector<float> pixels_;  // premultiplied RGBA, rows from the bottom
  int width_ = 0, height_ = 0;
  AffineTransform savedTransform_;
  std::vector<PixelBox> clips_;
  bool drawsMissingArt_ = false;
};

}  // namespace engine
