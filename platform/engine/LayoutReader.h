// Reads a layout document (JSON, see LAYOUT.md) into a node tree through a node-loader library.
// For every node it asks the loader of the node's class to create it and apply its properties,
// offers the node's custom properties to the node, hands each named member to its target (the
// owner or the document root) and resolves menu and control selectors by name on their targets.
// The root gets the document's animation manager as its user object. A missing file, bad JSON
// or an unknown class is logged with the file's name and yields no node; a property the kind
// does not take is logged and skipped.
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Types.h"

namespace engine {

class LayoutAnimationManager;
class MemberVariableAssigner;
class MenuItem;
class Node;
class NodeLoaderLibrary;
class NodeLoaderListener;
class Sprite;

class LayoutReader : public Ref {
 public:
  struct ControlBinding {
    Node* node;
    Ref* target;
    SEL_CCControlHandler handler;
    unsigned events;
  };

  // The reader falls back on the given assigner, resolver and listener when a target or a node
  // does not take what is offered. The library is retained.
  explicit LayoutReader(NodeLoaderLibrary* library, MemberVariableAssigner* assigner = nullptr,
                        SelectorResolver* resolver = nullptr, NodeLoaderListener* listener = nullptr);
  ~LayoutReader() override;
  // A reader over the library, autoreleased.
  static LayoutReader* create(NodeLoaderLibrary* library);

  // The root (autoreleased), or none. The file is found through the engine's search paths;
  // percentages of the root refer to rootContainerSize (the window size when not given).
  Node* readNodeGraphFromFile(const char* fileName, Ref* owner = nullptr);
  Node* readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& rootContainerSize);
  Node* readNodeGraphFromString(const std::string& json, const std::string& nameForLog, Ref* owner,
                                const Size& rootContainerSize);

  // Pictures named in the document are looked for in this folder first.
  void setRootPath(const std::string& path) { rootPath_ = path; }
  const std::string& getRootPath() const { return rootPath_; }

  // Of the last document read.
  LayoutAnimationManager* getAnimationManager() const { return animationManager_; }
  const std::vector<ControlBinding>& getControlBindings() const { return controlBindings_; }
  Ref* getOwner() const { return owner_; }

  // ---- for loaders, while a document is read ----
  const Size& getRootContainerSize() const { return rootContainerSize_; }
  const std::string& getCurrentFileName() const { return fileName_; }
  // Shows the named sprite frame, or the picture file (root path first), on the sprite; a
  // picture that cannot be found is logged and leaves an empty placeholder.
  void showPicture(Sprite* sprite, const std::string& name);
  void bindMenuSelector(MenuItem* item, const std::string& selector, const std::string& target);
  void bindControlSelector(Node* node, const std::string& selector, const std::string& target, unsigned events);
  // A binding is "name" (the document root's) or {"name": ..., "target": "owner" | "root"}.
  static bool readBinding(const rapidjson::Value& v, std::string* name, std::string* target);

  // Told of every named member read, whether its target took it or not (test harnesses use it
  // to find nodes by member name). One observer for the process; none to stop.
  using MemberObserver = std::function<void(const std::string& file, const std::string& member, Node* node)>;
  static void setMemberObserver(MemberObserver observer);
  // Forgets the parsed documents kept for files read again with the same text.
  static void purgeDocumentCache();

 private:
  Node* readDocument(const rapidjson::Document& doc, const std::string& nameForLog, Ref* owner,
                     const Size& rootContainerSize);
  Node* readNode(const rapidjson::Value& v, Node* parent);
  void applyProperties(const rapidjson::Value& v, Node* node, Node* parent, class NodeLoader* loader);
  void applyCustomProperties(const rapidjson::Value& v, Node* node);
  void readKeyframes(const rapidjson::Value& v, Node* node);
  void assignMember(const rapidjson::Value& v, Node* node);
  bool readTimelines(const rapidjson::Value& doc);
  Ref* targetFor(const std::string& target) const;
  std::string picturePath(const std::string& name) const;

  NodeLoaderLibrary* library_;
  MemberVariableAssigner* assigner_;
  SelectorResolver* resolver_;
  NodeLoaderListener* listener_;
  std::string rootPath_;
  LayoutAnimationManager* animationManager_ = nullptr;
  std::vector<ControlBinding> controlBindings_;
  // While reading:
  Ref* owner_ = nullptr;
  std::string fileName_;
  Size rootContainerSize_;
  std::vector<Node*> documentRoots_;
  int depth_ = 0;  // of the node being read
};

}  // namespace engine
