// Shader programs by name; the engine's default programs are there from the start.
#pragma once

#include <map>
#include <string>

namespace engine {

class ShaderProgram;

class ShaderCache {
 public:
  static ShaderCache* getInstance();
  static void destroyInstance();
  void addProgram(ShaderProgram* program, const std::string& key);
  ShaderProgram* programForKey(const std::string& key) const;
  void loadDefaultShaders();
  // After a lost GL context: the default programs are made again.
  void reloadDefaultShaders();
  int reloadCount() const { return reloads_; }

 private:
  ~ShaderCache();
  std::map<std::string, ShaderProgram*> programs_;
  int reloads_ = 0;
};

}  // namespace engine
