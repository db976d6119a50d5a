// Layout documents to node trees: classes through the loader library, properties, members,
// selectors and timelines.
#include "platform/engine/LayoutReader.h"

#include <rapidjson/error/en.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeLoader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/NodeLoaderListener.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/os/os.h"

namespace engine {

namespace {

// Nodes nested deeper than this are refused, so a hostile document cannot exhaust the stack.
constexpr int kMaxNodeDepth = 128;

// Gives fallback both when the member is missing and when it is not a string, so callers need no
// type check of their own. v must be an object, as rapidjson's FindMember asserts that. A pointer
// into v is valid only as long as its document.
const char* stringMember(const rapidjson::Value& v, const char* name, const char* fallback) {
  auto it = v.FindMember(name);
  return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

// A function-local static, so the observer exists from its first use, however early that comes,
// and all readers share it.
LayoutReader::MemberObserver& memberObserver() {
  static LayoutReader::MemberObserver observer;
  return observer;
}

// Copies a JSON scalar into out with the matching type tag. Null, lists and objects give false and
// leave out untouched.
bool toLayoutValue(const rapidjson::Value& v, LayoutValue* out) {
  if (v.IsBool()) {
    out->type = LayoutValue::Type::kBool;
    out->boolValue = v.GetBool();
  } else if (v.IsNumber()) {
    out->type = LayoutValue::Type::kNumber;
    out->numberValue = v.GetDouble();
  } else if (v.IsString()) {
    out->type = LayoutValue::Type::kString;
    out->stringValue = v.GetString();
  } else {
    return false;
  }
  return true;
}

// The parsed document of json, or none (logged with the file's name) when it is not JSON.
std::shared_ptr<const rapidjson::Document> parseDocument(const std::string& json, const std::string& nameForLog) {
  auto doc = std::make_shared<rapidjson::Document>();
  // Iterative parsing: nesting depth costs heap, not stack.
  doc->Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
  if (doc->HasParseError()) {
    log("LayoutReader: %s is not JSON: %s at offset %zu", nameForLog.c_str(),
        rapidjson::GetParseError_En(doc->GetParseError()), doc->GetErrorOffset());
    return nullptr;
  }
  return doc;
}

// What identifies a file's version without reading it: a rewrite in place changes its change
// time (which no call can set back), a replacement its inode.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNanos = 0;
  int64_t changedNanos = 0;
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modifiedNanos == o.modifiedNanos &&
           changedNanos == o.changedNanos;
  }
};

bool stampOf(const std::string& path, FileStamp* stamp) {
  struct stat st;
  // Only regular files get a stamp; a directory or a missing path gives false and leaves stamp as
  // it was.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp->device = st.st_dev;
  stamp->inode = st.st_ino;
  stamp->size = st.st_size;
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2,000,000,005. The seconds are
  // widened before the multiplication so that it is done in 64 bits.
  stamp->modifiedNanos = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp->changedNanos = int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
  return true;
}

// Parsed documents by file name, each with the text it was parsed from and its file's stamp.
// Farm objects of one kind read the same document many times over at start-up: a file whose
// stamp is unchanged since it was read is not read again. A stamp is trusted only once the file
// had stood unchanged a while when it was read (a file system keeps times in steps, so a file
// rewritten at once may keep its times); till then every read reads the file and reuses the
// document only for the very same text. Readers hold the document they read from, so an entry
// replaced meanwhile (a nested read of the same file) stays whole for them.
class DocumentCache {
 public:
  // Allocated once and never deleted, so it stays usable while other statics are destroyed at
  // exit.
  static DocumentCache& instance() {
    static DocumentCache* cache = new DocumentCache();
    return *cache;
  }

  // The document of a file whose stamp is trusted and unchanged; none otherwise.
  std::shared_ptr<const rapidjson::Document> settled(const std::string& name, const FileStamp& stamp) const {
    auto found = entries_.find(name);
    if (found == entries_.end() || !found->second.settled || !(found->second.stamp == stamp)) return nullptr;
    return found->second.document;
  }

  // stamp is the file's before it was read, or none when it could not be taken.
  std::shared_ptr<const rapidjson::Document> documentFor(const std::string& name, std::string&& text,
                                                         const FileStamp* stamp) {
    // The change time, brought to milliseconds, must lie more than kSettleMillis back: a file
    // changed at 10,000 ms does not settle when read at 12,000 ms, but does at 12,001 ms. Without
    // a stamp nothing settles.
    const bool settles = stamp && stamp->changedNanos / 1'000'000 + kSettleMillis < os::nowMillis();
    auto found = entries_.find(name);
    // The same text means the same parse, so only the stamp and the flag are refreshed. This is
    // how an entry first read too soon after a change becomes settled on a later read.
    if (found != entries_.end() && found->second.text == text) {
      found->second.settled = settles;
      if (stamp) found->second.stamp = *stamp;
      return found->second.document;
    }
    std::shared_ptr<const rapidjson::Document> document = parseDocument(text, name);
    // The old entry goes even when the new text does not parse, so a file that has turned bad is
    // not answered with its former content. Its size is subtracted before the erase, which keeps
    // textBytes_ equal to the sum of the stored texts.
    if (found != entries_.end()) {
      textBytes_ -= found->second.text.size();
      entries_.erase(found);
    }
    // A text that alone exceeds the limit is parsed and returned but not kept: a 600 KiB file is
    // parsed again at each read and pushes no other entry out.
    if (!document || text.size() > kMaxTextBytes) return document;
    // With 500 KiB held, a text of 20 KiB would pass the limit of 512 KiB, so all entries are
    // dropped and the count restarts at 20 KiB.
    if (textBytes_ + text.size() > kMaxTextBytes) clear();
    // Counted before the move below takes the text away.
    textBytes_ += text.size();
    entries_.emplace(name, Entry{std::move(text), document, stamp ? *stamp : FileStamp(), settles});
    return document;
  }

  void clear() {
    entries_.clear();
    textBytes_ = 0;
  }

 private:
  // The texts kept, in all; past it the cache starts again empty.
  static constexpr size_t kMaxTextBytes = 512 * 1024;
  // How long a file must have stood unchanged before its stamp is trusted.
  static constexpr int64_t kSettleMillis = 2000;

  struct Entry {
    std::string text;
    std::shared_ptr<const rapidjson::Document> document;
    FileStamp stamp;
    // Set by the latest read of the file; while false, settled() passes the entry over and the
    // file is read again.
    bool settled = false;
  };
  std::unordered_map<std::string, Entry> entries_;
  size_t textBytes_ = 0;
};

}  // namespace

// Documents being read stay whole, since readNodeGraphFromFile holds its own shared pointer to the
// one it walks.
void LayoutReader::purgeDocumentCache() { DocumentCache::instance().clear(); }

// A null library means the shared one. Only the library is retained here; the assigner, resolver
// and listener are not, so they must stay alive while the reader uses them.
LayoutReader::LayoutReader(NodeLoaderLibrary* library, MemberVariableAssigner* assigner, SelectorResolver* resolver,
                           NodeLoaderListener* listener)
    : library_(library ? library : NodeLoaderLibrary::getInstance()),
      assigner_(assigner),
      resolver_(resolver),
      listener_(listener) {
  library_->retain();
}

LayoutReader::~LayoutReader() {
  // Gives up the reader's own hold only; a root that has the manager as its user object keeps it
  // alive.
  if (animationManager_) animationManager_->release();
  library_->release();
}

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library) {
  auto* reader = new LayoutReader(library);
  reader->autorelease();
  return reader;
}

Node* LayoutReader::readNodeGraphFromFile(const char* fileName, Ref* owner) {
  return readNodeGraphFromFile(fileName, owner, Director::getInstance()->getWinSize());
}

// Tries the settled cache entry first, which saves reading the file; otherwise it reads the text
// and lets documentFor decide whether that needs parsing. A null or empty name is logged and gives
// nullptr. The local shared pointer keeps the document whole during readDocument, even if a nested
// read replaces the cache entry.
Node* LayoutReader::readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& rootContainerSize) {
  std::string name = fileName ? fileName : "";
  FileStamp stamp;
  // Taken before the contents are read. If the file is written in between, the cache holds a stamp
  // that no longer matches and the file is read again; a stamp taken afterwards could vouch for
  // the old text.
  const bool stamped = !name.empty() && stampOf(FileUtils::getInstance()->fullPathForFilename(name), &stamp);
  if (stamped) {
    if (std::shared_ptr<const rapidjson::Document> doc = DocumentCache::instance().settled(name, stamp))
      return readDocument(*doc, name, owner, rootContainerSize);
  }
  std::string text;
  if (name.empty() || !FileUtils::getInstance()->getContents(name, &text)) {
    log("LayoutReader: cannot read the layout file %s", name.c_str());
    return nullptr;
  }
  std::shared_ptr<const rapidjson::Document> doc =
      DocumentCache::instance().documentFor(name, std::move(text), stamped ? &stamp : nullptr);
  return doc ? readDocument(*doc, name, owner, rootContainerSize) : nullptr;
}

// Goes round the cache, so the text is parsed at each call. nameForLog also reaches the member
// observer as the file name.
Node* LayoutReader::readNodeGraphFromString(const std::string& json, const std::string& nameForLog, Ref* owner,
                                            const Size& rootContainerSize) {
  std::shared_ptr<const rapidjson::Document> doc = parseDocument(json, nameForLog);
  return doc ? readDocument(*doc, nameForLog, owner, rootContainerSize) : nullptr;
}

// Resets the state kept per document, reads the timelines, then the node tree, and starts the
// autoplay timeline last. Timelines come first because readKeyframes accepts keyframes only for a
// timeline the manager already knows. Gives nullptr when there is no root object, when the
// timelines are malformed or when the root node cannot be made.
Node* LayoutReader::readDocument(const rapidjson::Document& doc, const std::string& nameForLog, Ref* owner,
                                 const Size& rootContainerSize) {
  if (!doc.IsObject() || !doc.HasMember("root") || !doc["root"].IsObject()) {
    log("LayoutReader: %s has no root node", nameForLog.c_str());
    return nullptr;
  }
  owner_ = owner;
  fileName_ = nameForLog;
  rootContainerSize_ = rootContainerSize;
  // A reader can be used for several documents, so the roots, control bindings and depth of the
  // last one are cleared and its manager is exchanged for a new one.
  documentRoots_.clear();
  controlBindings_.clear();
  depth_ = 0;
  if (animationManager_) animationManager_->release();
  animationManager_ = LayoutAnimationManager::create();
  animationManager_->retain();
  if (!readTimelines(doc)) return nullptr;

  Node* root = readNode(doc["root"], nullptr);
  // readNode leaves the outermost root on the stack, so its entry is removed here, whether or not
  // the read succeeded.
  documentRoots_.clear();
  if (!root) return nullptr;
  // From here the root keeps the manager alive; the reader's own hold lasts until its next
  // document or its destruction.
  root->setUserObject(animationManager_);
  // Started only now, when all tracks have been added and the manager knows its root.
  if (!animationManager_->getAutoPlaySequenceName().empty()) {
    animationManager_->runAnimationsForSequenceNamed(animationManager_->getAutoPlaySequenceName().c_str());
  }
  return root;
}

// A list entry without a text name and a numeric duration fails the whole document, as does a
// timelines value that is not a list. Having no timelines is fine, and an unknown autoplay name is
// only logged, so nothing plays by itself.
bool LayoutReader::readTimelines(const rapidjson::Value& doc) {
  auto timelines = doc.FindMember("timelines");
  if (timelines != doc.MemberEnd()) {
    if (!timelines->value.IsArray()) {
      log("LayoutReader: %s: timelines is not a list", fileName_.c_str());
      return false;
    }
    for (const auto& t : timelines->value.GetArray()) {
      float duration = 0;
      if (!t.IsObject() || !t.HasMember("name") || !t["name"].IsString() || !t.HasMember("duration") ||
          !NodeLoader::readNumber(t["duration"], &duration)) {
        log("LayoutReader: %s: a timeline needs a name and a duration", fileName_.c_str());
        return false;
      }
      animationManager_->addSequence(t["name"].GetString(), duration);
    }
  }
  std::string autoplay = stringMember(doc, "autoplay", "");
  if (!autoplay.empty() && !animationManager_->hasSequence(autoplay)) {
    log("LayoutReader: %s: the autoplay timeline %s does not exist", fileName_.c_str(), autoplay.c_str());
  } else {
    animationManager_->setAutoPlaySequenceName(autoplay);
  }
  return true;
}

// Builds one node and, by recursion, its subtree. Properties, custom properties and keyframes are
// applied before the children are read; member assignment and the loaded callbacks come after, so
// a listener finds the children already added. A child that cannot be made is left out with a log
// line while its siblings go on. parent is null for the document's root.
Node* LayoutReader::readNode(const rapidjson::Value& v, Node* parent) {
  if (!v.IsObject()) {
    log("LayoutReader: %s: a node is not an object", fileName_.c_str());
    return nullptr;
  }
  // class is taken before kind; when neither is given as text, the name is Node.
  std::string className = stringMember(v, "class", stringMember(v, "kind", "Node"));
  NodeLoader* loader = library_->getNodeLoader(className.c_str());
  if (!loader) {
    log("LayoutReader: %s: no loader corresponds to the class %s", fileName_.c_str(), className.c_str());
    return nullptr;
  }
  // This hold keeps the node alive while its properties, children and callbacks are worked
  // through.
  RefPtr<Node> node = RefPtr<Node>::retain(loader->createNode(parent, this));
  if (!node) {
    log("LayoutReader: %s: the loader of %s made no node", fileName_.c_str(), className.c_str());
    return nullptr;
  }
  bool ownRoot = !parent || (v.HasMember("documentRoot") && v["documentRoot"].IsBool() && v["documentRoot"].GetBool());
  // Must come before readKeyframes: addTrack retains each node except the root, which it knows by
  // this pointer. Set later, an animated root would be retained by the manager it owns, and
  // neither would be freed.
  if (!parent) animationManager_->setRootNode(node.get());
  // The top of this stack is what the target name root means. A nested document root is pushed
  // before its properties and children are read, so bindings and members inside it go to it and
  // not to the outer root.
  if (ownRoot) documentRoots_.push_back(node.get());

  applyProperties(v, node.get(), parent, loader);
  applyCustomProperties(v, node.get());
  readKeyframes(v, node.get());
  auto children = v.FindMember("children");
  // The document's root reads its children at depth 0. A node reached at depth 128 is kept, but
  // its children are not read.
  if (children != v.MemberEnd() && children->value.IsArray() && depth_ >= kMaxNodeDepth) {
    log("LayoutReader: %s: nodes are nested deeper than %d levels", fileName_.c_str(), kMaxNodeDepth);
  } else if (children != v.MemberEnd() && children->value.IsArray()) {
    ++depth_;
    for (const auto& c : children->value.GetArray()) {
      // The child is added after it has been read whole, so the z order it holds by then is the
      // one used.
      if (Node* child = readNode(c, node.get())) node->addChild(child, child->getZOrder());
    }
    --depth_;
  } else if (children != v.MemberEnd()) {
    log("LayoutReader: %s: children of %s is not a list", fileName_.c_str(), className.c_str());
  }
  // A node that starts a nested document is itself a member of the enclosing one.
  if (ownRoot && parent) documentRoots_.pop_back();
  // Comes after the pop above, so a nested root with the target root is assigned to the enclosing
  // root. The document's own root is still on the stack and is assigned to itself.
  assignMember(v, node.get());

  // The node hears of its loading first, then the reader's listener.
  if (auto* l = dynamic_cast<NodeLoaderListener*>(node.get())) l->onNodeLoaded(node.get(), loader);
  if (listener_) listener_->onNodeLoaded(node.get(), loader);
  // The node lives on in its parent, or in the pool for the root.
  return node.get();
}

void LayoutReader::applyProperties(const rapidjson::Value& v, Node* node, Node* parent, NodeLoader* loader) {
  auto props = v.FindMember("properties");
  if (props == v.MemberEnd()) return;
  if (!props->value.IsObject()) {
    log("LayoutReader: %s: properties is not an object", fileName_.c_str());
    return;
  }
  for (const auto& p : props->value.GetObject()) {
    std::string name = p.name.GetString();
    // A refused property is only logged, and those after it are still applied.
    if (!loader->onHandleProperty(node, parent, name, p.value, this)) {
      log("LayoutReader: %s: the class %s does not take the property %s", fileName_.c_str(),
          stringMember(v, "class", stringMember(v, "kind", "Node")), name.c_str());
    }
  }
}

void LayoutReader::applyCustomProperties(const rapidjson::Value& v, Node* node) {
  auto custom = v.FindMember("custom");
  if (custom == v.MemberEnd() || !custom->value.IsObject()) return;
  for (const auto& p : custom->value.GetObject()) {
    LayoutValue value;
    const char* name = p.name.GetString();
    if (!toLayoutValue(p.value, &value)) {
      log("LayoutReader: %s: the custom property %s is not a boolean, number or text", fileName_.c_str(), name);
      continue;
    }
    // The node itself is asked first; the reader's assigner gets the property when the node is no
    // assigner or declines it.
    auto* assigner = dynamic_cast<MemberVariableAssigner*>(node);
    bool taken = assigner && assigner->onAssignCCBCustomProperty(node, name, value);
    if (!taken && assigner_) taken = assigner_->onAssignCCBCustomProperty(node, name, value);
    if (!taken) log("LayoutReader: %s: the custom property %s was not taken", fileName_.c_str(), name);
  }
}

// The name owner gives the object the caller passed in, which may be null, and root gives the
// innermost document root being read. Other names give null.
Ref* LayoutReader::targetFor(const std::string& target) const {
  if (target == "owner") return owner_;
  if (target == "root") return documentRoots_.empty() ? nullptr : documentRoots_.back();
  return nullptr;
}

void LayoutReader::setMemberObserver(MemberObserver observer) { memberObserver() = std::move(observer); }

void LayoutReader::assignMember(const rapidjson::Value& v, Node* node) {
  const char* member = stringMember(v, "member", "");
  if (!*member) return;
  // Told before the target is looked up, so the observer also hears of members that have no
  // target.
  if (memberObserver()) memberObserver()(fileName_, member, node);
  std::string targetName = stringMember(v, "target", "root");
  Ref* target = targetFor(targetName);
  if (!target) {
    // A document may be read without an owner, so a null target is logged only when its name is
    // neither owner nor root.
    if (targetName != "owner" && targetName != "root") {
      log("LayoutReader: %s: member %s has the unknown target %s", fileName_.c_str(), member, targetName.c_str());
    }
    return;
  }
  auto* assigner = dynamic_cast<MemberVariableAssigner*>(target);
  bool taken = assigner && assigner->onAssignCCBMemberVariable(target, member, node);
  if (!taken && assigner_) assigner_->onAssignCCBMemberVariable(target, member, node);
}

// Accepts a plain text, which names the selector and implies the target root, or an object with a
// name and an optional target. The text "onPlay" gives onPlay and root. An empty or missing name
// gives false.
bool LayoutReader::readBinding(const rapidjson::Value& v, std::string* name, std::string* target) {
  if (v.IsString()) {
    *name = v.GetString();
    *target = "root";
    return !name->empty();
  }
  if (!v.IsObject()) return false;
  *name = stringMember(v, "name", "");
  *target = stringMember(v, "target", "root");
  return !name->empty();
}

// Asks the target first and the reader's resolver only if that gives no handler. Without a target
// neither is asked. An unresolved selector is logged and the item is left as it was.
void LayoutReader::bindMenuSelector(MenuItem* item, const std::string& selector, const std::string& targetName) {
  Ref* target = targetFor(targetName);
  SEL_MenuHandler handler = nullptr;
  if (target) {
    if (auto* resolver = dynamic_cast<SelectorResolver*>(target)) {
      handler = resolver->onResolveCCBCCMenuItemSelector(target, selector.c_str());
    }
    if (!handler && resolver_) handler = resolver_->onResolveCCBCCMenuItemSelector(target, selector.c_str());
  }
  if (!handler) {
    log("LayoutReader: %s: the menu selector %s is not resolved", fileName_.c_str(), selector.c_str());
    return;
  }
  item->setTarget(target, handler);
}

// Resolves in the same order as bindMenuSelector, but records the result in controlBindings_ and
// sets nothing on the node. The next readDocument on this reader clears that list.
void LayoutReader::bindControlSelector(Node* node, const std::string& selector, const std::string& targetName,
                                       unsigned events) {
  Ref* target = targetFor(targetName);
  SEL_CCControlHandler handler = nullptr;
  if (target) {
    if (auto* resolver = dynamic_cast<SelectorResolver*>(target)) {
      handler = resolver->onResolveCCBCCControlSelector(target, selector.c_str());
    }
    if (!handler && resolver_) handler = resolver_->onResolveCCBCCControlSelector(target, selector.c_str());
  }
  if (!handler) {
    log("LayoutReader: %s: the control selector %s is not resolved", fileName_.c_str(), selector.c_str());
    return;
  }
  controlBindings_.push_back({node, target, handler, events});
}

// Prefers the root path for a relative name and falls back to the bare name when nothing is found
// there. With the root path "ui", "a.png" is tried as "ui/a.png". An absolute name, or an empty
// root path, gives the name unchanged.
std::string LayoutReader::picturePath(const std::string& name) const {
  FileUtils* files = FileUtils::getInstance();
  if (rootPath_.empty() || files->isAbsolutePath(name)) return name;
  std::string candidate = rootPath_;
  if (candidate.back() != '/') candidate += '/';
  candidate += name;
  // A picture read before is not looked for on disk again, as a texture is not read again.
  if (SpriteFrameCache::getInstance()->spriteFrameByName(candidate)) return candidate;
  return files->isFileExist(candidate) ? candidate : name;
}

void LayoutReader::showPicture(Sprite* sprite, const std::string& name) {
  if (!sprite) return;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  std::string path = picturePath(name);
  // A picture in the root path wins over a sprite frame of the same name.
  SpriteFrame* frame = frames->spriteFrameByName(path);
  // A file is loaded only when no frame is known under the path; if this gives no frame either,
  // the placeholder below is used.
  if (!frame && FileUtils::getInstance()->isFileExist(path)) frame = frames->addSpriteFrameFromFile(path);
  if (frame) {
    sprite->setDisplayFrame(frame);
    return;
  }
  log("LayoutReader: %s: missing picture %s, an empty placeholder is used", fileName_.c_str(), name.c_str());
  logMissingPicture(name);
  sprite->setTexture(Sprite::placeholderTexture());
  sprite->setTextureRect(Rect());
  sprite->setPlaceholderName(name);
}

// Reads a node's keyframes, nested as timeline, then property, then a list of [time, value] pairs,
// and adds one track per property to the manager. An unknown timeline or property is skipped
// alone, while a single bad key drops its whole track, so no track is added in part.
void LayoutReader::readKeyframes(const rapidjson::Value& v, Node* node) {
  auto all = v.FindMember("keyframes");
  if (all == v.MemberEnd()) return;
  if (!all->value.IsObject()) {
    log("LayoutReader: %s: keyframes is not an object", fileName_.c_str());
    return;
  }
  using P = LayoutAnimationManager::Property;
  static const struct {
    const char* name;
    P property;
  } kProperties[] = {{"position", P::kPosition}, {"scale", P::kScale}, {"rotation", P::kRotation},
                     {"opacity", P::kOpacity},   {"visible", P::kVisible}};
  for (const auto& timeline : all->value.GetObject()) {
    const char* sequence = timeline.name.GetString();
    if (!animationManager_->hasSequence(sequence) || !timeline.value.IsObject()) {
      log("LayoutReader: %s: keyframes for the unknown timeline %s", fileName_.c_str(), sequence);
      continue;
    }
    for (const auto& track : timeline.value.GetObject()) {
      std::string propertyName = track.name.GetString();
      const auto* row = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const auto& r) { return propertyName == r.name; });
      if (row == std::end(kProperties) || !track.value.IsArray()) {
        log("LayoutReader: %s: timeline %s cannot animate %s", fileName_.c_str(), sequence, propertyName.c_str());
        continue;
      }
      std::vector<LayoutAnimationManager::Keyframe> keys;
      bool ok = true;
      for (const auto& k : track.value.GetArray()) {
        LayoutAnimationManager::Keyframe key;
        // Times may repeat but not go back: 0, 0.5, 0.5 passes and 0.5, 0.2 fails. The manager
        // uses the difference between neighbouring times as a step's duration, which must not be
        // negative.
        ok = k.IsArray() && k.Size() == 2 && NodeLoader::readNumber(k[0], &key.time) &&
             (keys.empty() || key.time >= keys.back().time);
        if (!ok) break;
        const auto& value = k[1];
        if (row->property == P::kPosition) {
          ok = NodeLoader::readPair(value, &key.a, &key.b);
        } else if (row->property == P::kScale) {
          // A single number scales both axes: 2 gives a = 2 and b = 2. The comma expression copies
          // a into b and yields true.
          ok = NodeLoader::readPair(value, &key.a, &key.b) || (NodeLoader::readNumber(value, &key.a) && (key.b = key.a, true));
        } else if (row->property == P::kVisible) {
          ok = value.IsBool();
          // The manager shows the node for any a other than 0 and hides it for 0.
          if (ok) key.a = value.GetBool() ? 1 : 0;
        } else {
          ok = NodeLoader::readNumber(value, &key.a);
        }
        if (!ok) break;
        keys.push_back(key);
      }
      // An empty list counts as bad too, since a track is built from its first keyframe.
      if (!ok || keys.empty()) {
        log("LayoutReader: %s: bad %s keyframes in timeline %s", fileName_.c_str(), propertyName.c_str(), sequence);
        continue;
      }
      animationManager_->addTrack(node, sequence, row->property, std::move(keys));
    }
  }
}

}  // namespace engine
