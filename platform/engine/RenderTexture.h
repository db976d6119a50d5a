// An off-screen target that nodes can be drawn into and read back pixel by pixel. Between
// begin() and end(), visiting a node paints its sprites and colour layers into the target with
// the node's own transform (the target's origin is its bottom-left corner): each target pixel
// takes the texel under its centre, tinted by colour and opacity and blended over what is there.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class Image;
class Texture2D;

class RenderTexture : public Node {
 public:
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

  // The target being drawn into, or none.
  static RenderTexture* current();
  // The transform from the node being drawn to the target (or the screen).
  static const AffineTransform& drawTransform();
  static void setDrawTransform(const AffineTransform& t);

  // Painting, in the local space of the node being drawn.
  void drawTexture(const Texture2D* texture, const Rect& rectInPixels, bool rotated, const Rect& quad,
                   bool flipX, bool flipY, const Color3B& color, uint8_t opacity);
  void fillRect(const Rect& local, const Color3B& color, uint8_t opacity);

 private:
  void blend(int x, int y, float r, float g, float b, float a);
  std::vector<float> pixels_;  // premultiplied RGBA, rows from the bottom
  int width_ = 0, height_ = 0;
  AffineTransform savedTransform_;
};

}  // namespace engine
