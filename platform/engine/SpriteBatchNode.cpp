// Sprite batch nodes.
#include "platform/engine/SpriteBatchNode.h"

#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

// Acts as a parent node that owns a reference to one texture and remembers a capacity, which does
// not limit the number of children here.
SpriteBatchNode::~SpriteBatchNode() {
  if (texture_) texture_->release();
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
  return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
  SpriteBatchNode* b = new SpriteBatchNode();
  // A null texture, such as a failed image load passed on by create(), ends here with the node
  // deleted and null returned.
  if (!b->initWithTexture(texture, capacity)) {
    delete b;
    return nullptr;
  }
  b->autorelease();
  return b;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
  if (!texture) return false;
  setTexture(texture);
  capacity_ = capacity;
  return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
  // Retain comes before release because the same texture may be passed again, and releasing first
  // could destroy it.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

}  // namespace engine
