// TKProfileImageDelegate: told by the profile-image manager when a player's picture is there.
#pragma once

#include <string>

#include "platform/engine/Forward.h"

class TKProfileImageDelegate {
 public:
  virtual ~TKProfileImageDelegate() = default;
  // The Facebook id, the text the consumer registered with, and the picture (may be none).
  virtual void updateImageTextureForId(const std::string& facebookId, const std::string& tag,
                                       engine::Texture2D* texture) = 0;
};
