// A batch node: a parent for sprites of one texture (headless, a plain parent that keeps it).
#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
 public:
  ~SpriteBatchNode() override;
  // None when the image cannot be loaded.
  static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
  bool initWithTexture(Texture2D* texture, unsigned capacity);
  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);
  unsigned getCapacity() const { return capacity_; }

 private:
  Texture2D* texture_ = nullptr;
  unsigned capacity_ = 0;
};

}  // namespace engine
