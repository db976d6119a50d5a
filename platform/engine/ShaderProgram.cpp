// Shader programs (recorded, not compiled).
#include "platform/engine/ShaderProgram.h"

namespace engine {

// Records a program's sources and link state without compiling; create() returns it autoreleased
// and still unlinked, so link() has to follow.
ShaderProgram* ShaderProgram::create(const char* vertexSource, const char* fragmentSource) {
  ShaderProgram* p = new ShaderProgram();
  p->initWithVertexShaderByteArray(vertexSource, fragmentSource);
  p->autorelease();
  return p;
}

bool ShaderProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
  vertex_ = vertexSource ? vertexSource : "";
  fragment_ = fragmentSource ? fragmentSource : "";
  // New sources undo an earlier link, while attributes already added are kept.
  linked_ = false;
  return true;
}

int ShaderProgram::attributeIndex(const std::string& name) const {
  auto it = attributes_.find(name);
  return it == attributes_.end() ? -1 : static_cast<int>(it->second);
}

bool ShaderProgram::link() {
  // One non-empty source is enough; with both empty the program stays unlinked.
  linked_ = !vertex_.empty() || !fragment_.empty();
  return linked_;
}

}  // namespace engine
