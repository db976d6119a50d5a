// The sprite-frame cache and its reader of sheet property lists (formats 0 to 3).
#include "platform/engine/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "platform/engine/Array.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Plist.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/String.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Maps names to sprite frames read from sheet lists, added in code or made from whole textures,
// behind one shared instance. The file loaders find a texture and a dictionary and hand both to
// addFrames, which parses the entries by format. Each entry of frames_ owns one reference, taken
// with retain and given back on removal. Lists are tracked by full path: loadedFiles_ stops the
// loader without a texture argument from reading a list twice, and framesOfFile_ remembers which
// names a list brought in. Removing frames must also drop the loadedFiles_ mark, or that loader
// would skip the list.
SpriteFrameCache* g_cache = nullptr;

// The numbers of a text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersOf(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      out.push_back(std::strtof(p, &end));
      // strtof leaves end at p when nothing could be read, as for a lone "-"; stepping on by hand
      // keeps the loop from running forever.
      if (end == p) ++p;
      else p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// Braces and commas merely separate numbers, so "{{1,2},{3,4}}" gives Rect(1, 2, 3, 4). Fewer than
// four numbers give a default rectangle, and extra ones are ignored.
Rect rectOf(const std::string& text) {
  std::vector<float> n = numbersOf(text);
  return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}
Point pointOf(const std::string& text) {
  std::vector<float> n = numbersOf(text);
  return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}
Size sizeOf(const std::string& text) {
  std::vector<float> n = numbersOf(text);
  return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

std::string text(const Dictionary* d, const char* key) { return d->valueForKey(key)->str(); }
float number(const Dictionary* d, const char* key) { return d->valueForKey(key)->floatValue(); }
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (!g_cache) g_cache = new SpriteFrameCache();
  return g_cache;
}

// The destructor releases the cached frames. Clearing the pointer lets a later getInstance build a
// fresh, empty cache instead of returning the deleted one.
void SpriteFrameCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  if (loadedFiles_.count(full)) return;
  RefPtr<Dictionary> dict = RefPtr<Dictionary>::adopt(plist::readDictionaryFile(full));
  if (!dict) {
    log("SpriteFrameCache: cannot read %s", plist.c_str());
    return;
  }
  std::string textureFile;
  if (auto* meta = dynamic_cast<Dictionary*>(dict->objectForKey(std::string("metadata")))) {
    textureFile = text(meta, "textureFileName");
    if (textureFile.empty()) textureFile = text(meta, "realTextureFileName");
  }
  if (!textureFile.empty()) {
    textureFile = FileUtils::getInstance()->fullPathFromRelativeFile(textureFile, full);
  } else {
    size_t dot = full.rfind('.');
    // Without a texture name in the metadata the extension is swapped: "ui/icons.plist" leads to
    // "ui/icons.png".
    textureFile = (dot == std::string::npos ? full : full.substr(0, dot)) + ".png";
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) {
    log("SpriteFrameCache: cannot load the texture %s of %s", textureFile.c_str(), plist.c_str());
    return;
  }
  addFrames(dict.get(), texture, full);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) {
    log("SpriteFrameCache: cannot load the texture %s", textureFile.c_str());
    return;
  }
  addSpriteFramesWithFile(plist, texture);
}

// This overload does not consult loadedFiles_, so the list is read on each call; names already
// cached are then skipped in addFrames.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  RefPtr<Dictionary> dict = RefPtr<Dictionary>::adopt(plist::readDictionaryFile(full));
  if (!dict || !texture) {
    log("SpriteFrameCache: cannot read %s", plist.c_str());
    return;
  }
  addFrames(dict.get(), texture, full);
}

void SpriteFrameCache::addFrames(Dictionary* dict, Texture2D* texture, const std::string& plist) {
  auto* frames = dynamic_cast<Dictionary*>(dict->objectForKey(std::string("frames")));
  if (!frames) return;
  // A list without metadata is read as format 0.
  int format = 0;
  if (auto* meta = dynamic_cast<Dictionary*>(dict->objectForKey(std::string("metadata")))) {
    format = meta->valueForKey("format")->intValue();
  }
  loadedFiles_.insert(plist);
  for (const Dictionary::Entry& e : frames->entries()) {
    auto* f = dynamic_cast<Dictionary*>(e.object);
    // The first frame under a name wins. A skipped entry is not parsed at all, so its aliases are
    // not registered either.
    if (!f || frames_.count(e.strKey)) continue;
    Rect rect;
    Point offset;
    Size original;
    bool rotated = false;
    if (format == 0) {
      rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      offset = Point(number(f, "offsetX"), number(f, "offsetY"));
      original = Size(std::abs(number(f, "originalWidth")), std::abs(number(f, "originalHeight")));
    } else if (format == 1 || format == 2) {
      rect = rectOf(text(f, "frame"));
      rotated = format == 2 && f->valueForKey("rotated")->boolValue();
      offset = pointOf(text(f, "offset"));
      original = sizeOf(text(f, "sourceSize"));
    } else if (format == 3) {
      Size spriteSize = sizeOf(text(f, "spriteSize"));
      Rect textureRect = rectOf(text(f, "textureRect"));
      // A positive spriteSize width overrides the size in textureRect: "{{10,20},{30,40}}" with
      // "{28,38}" gives the rectangle 10, 20, 28, 38.
      rect = Rect(textureRect.origin, spriteSize.width > 0 ? spriteSize : textureRect.size);
      rotated = f->valueForKey("textureRotated")->boolValue();
      offset = pointOf(text(f, "spriteOffset"));
      original = sizeOf(text(f, "spriteSourceSize"));
      if (auto* aliases = dynamic_cast<Array*>(f->objectForKey(std::string("aliases")))) {
        for (Ref* a : *aliases) {
          // An alias maps to the frame's name, not to the frame, so it holds no reference and
          // follows whatever frame is later stored under that name.
          if (auto* s = dynamic_cast<String*>(a)) aliases_[s->str()] = e.strKey;
        }
      }
    } else {
      log("SpriteFrameCache: unsupported sheet format %d in %s", format, plist.c_str());
      return;
    }
    // One side that is zero or negative discards both: an original of 0 by 50 with a 30 by 40
    // rectangle becomes 30 by 40.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
    if (!frame) continue;
    frame->retain();
    frames_[e.strKey] = frame;
    framesOfFile_[plist].insert(e.strKey);
  }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retaining before the old entry is released matters when the same frame is added again under
  // its name; the other order could destroy it in between.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    it->second->release();
    it->second = frame;
    return;
  }
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::addSpriteFrameFromFile(const std::string& file) {
  if (SpriteFrame* existing = spriteFrameByName(file)) return existing;
  SpriteFrame* frame = SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file));
  if (frame) addSpriteFrame(frame, file);
  return frame;
}

// Direct names are tried before aliases. The result is the cache's own pointer without an extra
// retain, so a caller that keeps it must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it != frames_.end()) return it->second;
  auto alias = aliases_.find(name);
  if (alias == aliases_.end()) return nullptr;
  it = frames_.find(alias->second);
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  std::string key = name;
  auto alias = aliases_.find(name);
  if (alias != aliases_.end()) {
    // The target name is copied before the erase, which destroys the string it comes from.
    key = alias->second;
    aliases_.erase(alias);
  }
  auto it = frames_.find(key);
  if (it == frames_.end()) return;
  it->second->release();
  frames_.erase(it);
  loadedFiles_.clear();  // a sheet may be read again to bring the frame back
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  auto names = framesOfFile_.find(full);
  if (names == framesOfFile_.end()) return;
  for (const std::string& n : names->second) {
    auto it = frames_.find(n);
    // A listed name may already be gone, because removeSpriteFrameByName and
    // removeUnusedSpriteFrames leave framesOfFile_ as it is.
    if (it == frames_.end()) continue;
    it->second->release();
    frames_.erase(it);
  }
  framesOfFile_.erase(names);
  loadedFiles_.erase(full);
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, SpriteFrame*> all;
  // The swap empties frames_ before the first release, so anything run by a frame's destruction
  // sees an empty cache and cannot disturb this loop.
  all.swap(frames_);
  for (auto& kv : all) kv.second->release();
  aliases_.clear();
  framesOfFile_.clear();
  loadedFiles_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 is the cache's own reference, so nobody else holds the frame.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = frames_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // The lists the dropped frames came from are not looked up, so all are forgotten. Reading one
  // again adds just the missing names, since addFrames skips those present.
  if (removed) loadedFiles_.clear();
}

}  // namespace engine
