// TKCustomShaderLoader: the start-up hook for custom shaders; the game has none.
#pragma once

class TKCustomShaderLoader {
 public:
  TKCustomShaderLoader() = delete;
  static void loadShader() {}
};
