// Sprite frames by name: frames of sheet property lists (with their aliases), frames added in
// code, and frames made from a whole texture.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // The sheet's texture is the metadata's texture file name, else the list's name with ".png".
  void addSpriteFramesWithFile(const std::string& plist);
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // A frame of the whole texture of an image file, cached under the file name.
  SpriteFrame* addSpriteFrameFromFile(const std::string& file);
  // The frame under the name or one of its aliases; none when unknown.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();
  size_t count() const { return frames_.size(); }

 private:
  ~SpriteFrameCache();
  void addFrames(Dictionary* dict, Texture2D* texture, const std::string& plist);

  std::map<std::string, SpriteFrame*> frames_;
  std::map<std::string, std::string> aliases_;
  std::map<std::string, std::set<std::string>> framesOfFile_;
  std::set<std::string> loadedFiles_;
};

}  // namespace engine
