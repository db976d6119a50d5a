// Shader programs: headless, a program records its sources, attributes and link state, and the
// cache holds programs by name.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

// Names the default programs and their attributes, and declares the program object that records
// what would go to the GPU. ShaderCache uses each program name both as its key and as the text of
// its two sources.
constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kShaderPositionColor = "ShaderPositionColor";
constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";

// The cache gives these three attributes the indices 0, 1 and 2 in this order.
constexpr const char* kAttributeNamePosition = "a_position";
constexpr const char* kAttributeNameColor = "a_color";
constexpr const char* kAttributeNameTexCoord = "a_texCoord";

class ShaderProgram : public Ref {
 public:
  static ShaderProgram* create(const char* vertexSource, const char* fragmentSource);
  bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
  // Adding a name again overwrites its index.
  void addAttribute(const std::string& name, unsigned index) { attributes_[name] = index; }
  // Index of an attribute, or -1.
  int attributeIndex(const std::string& name) const;
  bool link();
  bool isLinked() const { return linked_; }
  // Only counts the calls; nothing is uploaded.
  void updateUniforms() { ++uniformUpdates_; }
  int uniformUpdates() const { return uniformUpdates_; }
  void use() {}
  void setUniformsForBuiltins() {}
  // The sources stay, so link() can succeed again, but attributes have to be added anew.
  void reset() { linked_ = false; attributes_.clear(); }
  const std::string& getVertexSource() const { return vertex_; }
  const std::string& getFragmentSource() const { return fragment_; }

 private:
  std::string vertex_, fragment_;
  std::map<std::string, unsigned> attributes_;
  bool linked_ = false;
  int uniformUpdates_ = 0;
};

}  // namespace engine
