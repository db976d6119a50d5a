// A headless app for UI tests: boots the director at the game's design size (960 x 640, exact
// fit) over a chosen frame size on the manual clock, with a temporary writable folder searched
// before Resources/. It steps frames, injects taps, presses, drags, pinches and the back key at
// points of the design space, finds nodes by tag, member name and type, dumps the scene graph,
// saves a drawn frame of the screen as PNG and tears the whole engine down when destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "TempFolder.h"
#include "platform/engine/Array.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Types.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace testsupport {

class HeadlessApp {
 public:
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 640;
  static constexpr int64_t kFrameMillis = 16;

  explicit HeadlessApp(const engine::Size& frameSize = engine::Size(960, 640));
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  engine::Director* director() const;
  // Runs the scene (a new empty one when none) and the frame that puts it on the stage. Like
  // every frame it drains the autorelease pool: make nodes after it, or hold them.
  engine::Scene* runScene(engine::Scene* scene = nullptr);
  engine::Scene* scene() const;
  // Writable folder of this app, ending in "/".
  const std::string& folder() const { return folder_.path(); }
  std::string writeFile(const std::string& name, const std::string& contents) const;

  // ---- time ----
  void step(int frames = 1, int64_t frameMillis = kFrameMillis);
  // Frames of frameMillis until the seconds have passed (the last frame may be shorter).
  void advanceSeconds(double seconds, int64_t frameMillis = kFrameMillis);

  // ---- input, at points of the design space (origin bottom left); each runs one frame ----
  void press(const engine::Point& at, int id = 1);
  void move(const engine::Point& to, int id = 1);
  void release(const engine::Point& at, int id = 1);
  void cancel(const engine::Point& at, int id = 1);
  void tap(const engine::Point& at, int id = 1);
  // Press, moves in steps (a frame each), release.
  void drag(const engine::Point& from, const engine::Point& to, int steps = 5, int id = 1);
  // Two fingers about the centre, from one distance apart to another.
  void pinch(const engine::Point& centre, float fromDistance, float toDistance, int steps = 5);
  void back();
  // The frame pixel (origin top left) for a design point.
  engine::Point screenPoint(const engine::Point& design) const;
  // The design point at the centre of a node's bounding box.
  static engine::Point centreOf(const engine::Node* node);

  // ---- finding ----
  // In the running scene when no root is given; depth first, parents before children.
  engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
  engine::Node* findByMember(const std::string& member, engine::Node* root = nullptr) const;
  template <class T>
  std::vector<T*> findAll(engine::Node* root = nullptr) const {
    std::vector<T*> out;
    walk(root ? root : sceneNode(), [&](engine::Node* n) {
      if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
      return false;
    });
    return out;
  }
  template <class T>
  T* find(engine::Node* root = nullptr) const {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
  }
  // The member name a layout document gave the node, or empty.
  std::string memberNameOf(const engine::Node* node) const;
  // One line per node, indented two spaces a level: kind, [member], tag, position, size, flags.
  std::string dump(engine::Node* root = nullptr) const;
  // Draws the running scene as the screen shows it and writes it as PNG: an absolute path as it
  // stands, a bare name into the app's folder. The path written, or empty when nothing was.
  std::string saveFrame(const std::string& path) const;

  // ---- records ----
  const std::vector<engine::AudioEngine::Call>& audioCalls() const;
  std::vector<std::string> logLines() const;
  bool logContains(const std::string& fragment) const;
  // The lines in which the layout reader or a view binding its members complained, one a line.
  std::string readerComplaints() const;

 private:
  engine::Node* sceneNode() const;
  template <class F>
  static bool walk(engine::Node* node, F&& visit);
  void dumpNode(engine::Node* node, int depth, std::string* out) const;

  TempFolder folder_;
  engine::Size frameSize_;
  std::unordered_map<uint32_t, std::string> members_;  // node id -> member name
};

template <class F>
bool HeadlessApp::walk(engine::Node* node, F&& visit) {
  if (!node) return false;
  if (visit(node)) return true;
  std::vector<engine::Node*> children;
  for (engine::Ref* r : *node->getChildren()) children.push_back(static_cast<engine::Node*>(r));
  for (engine::Node* c : children) {
    if (walk(c, visit)) return true;
  }
  return false;
}

}  // namespace testsupport
