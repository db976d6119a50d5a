// TKUIExpansionBorder: a border stone's picture and removal.
#include "TKUIExpansionBorder.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace {
// Matches the files stone_0.png to stone_7.png; a higher count needs more pictures.
constexpr int kStonePictures = 8;
}  // namespace

TKUIExpansionBorder::TKUIExpansionBorder(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {}

// A picture 60 wide reports about 100 (60 + 40.02). Without an image the stored content size is
// widened in the same way.
engine::Size TKUIExpansionBorder::getObjContentSize() {
  const engine::Size size = m_image ? m_image->getContentSize() : m_contentSize;
  const double width = size.width;
  return engine::Size(static_cast<float>(width + width * 0.667), size.height);
}

void TKUIExpansionBorder::setRandomBorderImage(tk_kExpansionBorder type) {
  m_borderType = type;
  if (!m_image) return;
  m_image->setAnchorPoint(engine::Point(0.125f, 0.125f));
  // lrand48 gives no negative values, so the remainder stays within 0 to 7.
  const long n = os::lrand48() % kStonePictures;
  engine::Texture2D* texture = TKUtil::textureFromFile("stone_" + std::to_string(n) + ".png");
  if (!texture) return;
  m_image->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The rectangle is reset to the whole new texture, because the stone pictures may differ in
  // size; contentSizeChanged then follows the new size.
  m_image->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  contentSizeChanged();
}

// All three arguments are ignored. Removal can drop the last reference to the stone, so nothing
// may use its members after it.
void TKUIExpansionBorder::addExplodAnimation(bool, GridPoint, GridSize) {
  unscheduleAllSelectors();
  removeFromParentAndCleanup(true);
}

void TKUIExpansionBorder::explodeAnimCallback(engine::Node* child) {
  if (child) child->removeFromParentAndCleanup(true);
  // The countdown starts at 0, so a first call brings it to -1 and removes the stone.
  if (--m_countdown <= 0) addExplodAnimation(false, GridPoint{}, GridSize{});
}
