// The headless app of UI tests: engine boot and teardown, frames, input, finding and dumping.
#include "HeadlessApp.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "platform/engine/Director.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/os/os.h"
#include "tests/support/SourcePaths.h"

namespace testsupport {

using engine::Point;

// Boots the engine's singletons for one test, drives them frame by frame and takes them down
// again. The constructor sets the clock, log capture, file search and view before it hands the
// view to the director. Input calls turn design points into frame pixels, pass them to the GLView
// and then run a frame, so their effects show when the call returns. Lookups and dumps walk the
// node tree, with member names the layout reader reported while it loaded documents. The engine
// state is shared by the whole process, so two of these apps must not live at once.
HeadlessApp::HeadlessApp(const engine::Size& frameSize) : frameSize_(frameSize) {
  os::testing::useManualClock(1'000'000);
  os::testing::captureLog();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(folder_.path());
  files->setSearchPaths({folder_.path(), std::string(FARM_RESOURCES_DIR) + "/", ""});
  engine::GLView* view = engine::GLView::getInstance();
  view->setFrameSize(frameSize.width, frameSize.height);
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::kExactFit);
  engine::Director::getInstance()->setOpenGLView(view);
  engine::LayoutReader::setMemberObserver([this](const std::string&, const std::string& member, engine::Node* node) {
    members_[node->getID()] = member;
  });
}

HeadlessApp::~HeadlessApp() {
  // The observer captured this, so it goes first: a layout read during or after teardown would
  // otherwise write into a dead members_ map.
  engine::LayoutReader::setMemberObserver(nullptr);
  engine::Director::destroyInstance();
  engine::NodeLoaderLibrary::destroyInstance();
  engine::Keyboard::destroyInstance();
  engine::clearEngineThreadQueue();
  os::testing::reset();
}

engine::Director* HeadlessApp::director() const { return engine::Director::getInstance(); }

engine::Scene* HeadlessApp::runScene(engine::Scene* scene) {
  if (!scene) scene = engine::Scene::create();
  // A director with a running scene needs a replacement; only the first scene starts with
  // runWithScene.
  if (director()->getRunningScene()) director()->replaceScene(scene);
  else director()->runWithScene(scene);
  // A frame of 0 ms puts the scene on the stage without moving time on, so its actions and timers
  // start from zero.
  step(1, 0);
  return scene;
}

engine::Scene* HeadlessApp::scene() const { return director()->getRunningScene(); }

engine::Node* HeadlessApp::sceneNode() const { return scene(); }

std::string HeadlessApp::writeFile(const std::string& name, const std::string& contents) const {
  std::string path = folder_.path() + name;
  std::ofstream out(path, std::ios::binary);
  out << contents;
  // Lookups cached before the write could still point elsewhere or hold a miss for this name, so
  // they are dropped.
  engine::FileUtils::getInstance()->purgeCachedEntries();
  return path;
}

void HeadlessApp::step(int frames, int64_t frameMillis) {
  for (int i = 0; i < frames; ++i) director()->stepFrameMillis(frameMillis);
}

// Time is counted in whole milliseconds, rounded to the nearest: 0.05 s at 16 ms runs frames of
// 16, 16, 16 and 2. Zero or negative seconds run no frame. frameMillis must be above zero, or
// remaining would not shrink and the loop would not end.
void HeadlessApp::advanceSeconds(double seconds, int64_t frameMillis) {
  auto remaining = static_cast<int64_t>(std::llround(seconds * 1000));
  while (remaining > 0) {
    int64_t ms = remaining < frameMillis ? remaining : frameMillis;
    director()->stepFrameMillis(ms);
    remaining -= ms;
  }
}

// Scales and offsets by the viewport, then flips y, as touches count from the top. On a 1920 x
// 1280 frame the scale is 2, so (100, 40) becomes (200, 80) and then (200, 1200).
Point HeadlessApp::screenPoint(const Point& design) const {
  engine::GLView* view = engine::GLView::getInstance();
  const engine::Rect& port = view->getViewPortRect();
  float x = design.x * view->getScaleX() + port.origin.x;
  float y = design.y * view->getScaleY() + port.origin.y;
  return Point(x, frameSize_.height - y);
}

// Half the content size is a point in the node's own space; convertToWorldSpace applies the
// transforms of the node and its parents, which gives a point that tap and press accept.
Point HeadlessApp::centreOf(const engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(Point(s.width / 2, s.height / 2));
}

// The touch stays down after this call, until release or cancel is called with the same id.
void HeadlessApp::press(const Point& at, int id) {
  Point p = screenPoint(at);
  engine::GLView::getInstance()->touchBegan(id, p.x, p.y);
  step();
}

void HeadlessApp::move(const Point& to, int id) {
  Point p = screenPoint(to);
  engine::GLView::getInstance()->touchMoved(id, p.x, p.y);
  step();
}

void HeadlessApp::release(const Point& at, int id) {
  Point p = screenPoint(at);
  engine::GLView::getInstance()->touchEnded(id, p.x, p.y);
  step();
}

void HeadlessApp::cancel(const Point& at, int id) {
  Point p = screenPoint(at);
  engine::GLView::getInstance()->touchCancelled(id, p.x, p.y);
  step();
}

// Takes two frames, so the node under the finger sees a frame in the pressed state before the
// release.
void HeadlessApp::tap(const Point& at, int id) {
  press(at, id);
  release(at, id);
}

// From x 0 to 100 in 5 steps the moves land on 20, 40, 60, 80 and 100, seven frames in all with
// press and release. The last move is already at the end point, so the release adds no motion.
// With steps 0 there is no move at all.
void HeadlessApp::drag(const Point& from, const Point& to, int steps, int id) {
  press(from, id);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * t, id);
  }
  release(to, id);
}

void HeadlessApp::pinch(const Point& centre, float fromDistance, float toDistance, int steps) {
  // The fingers lie on a horizontal line, each half the distance from the centre: a distance of
  // 120 puts them 60 to the left and right.
  auto fingers = [&](float d, float* xs, float* ys) {
    Point a = screenPoint(centre - Point(d / 2, 0));
    Point b = screenPoint(centre + Point(d / 2, 0));
    xs[0] = a.x, ys[0] = a.y, xs[1] = b.x, ys[1] = b.y;
  };
  // The ids are fixed, so a press still held under id 1 or 2 would clash with a pinch.
  const int ids[2] = {1, 2};
  float xs[2], ys[2];
  engine::GLView* view = engine::GLView::getInstance();
  fingers(fromDistance, xs, ys);
  // Both touches go in with one call, so the view gets them as one two-finger event and not as two
  // single touches.
  view->handleTouchesBegin(2, ids, xs, ys);
  step();
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    fingers(fromDistance + (toDistance - fromDistance) * t, xs, ys);
    view->handleTouchesMove(2, ids, xs, ys);
    step();
  }
  // xs and ys still hold the last positions sent, so the fingers lift where they stopped.
  view->handleTouchesEnd(2, ids, xs, ys);
  step();
}

void HeadlessApp::back() {
  engine::GLView::getInstance()->handleBackKey();
  step();
}

engine::Node* HeadlessApp::findByTag(int tag, engine::Node* root) const {
  engine::Node* found = nullptr;
  // Returning true stops the walk, so the first match in depth-first order wins; without a match
  // the result is null.
  walk(root ? root : sceneNode(), [&](engine::Node* n) {
    if (n->getTag() == tag) found = n;
    return found != nullptr;
  });
  return found;
}

engine::Node* HeadlessApp::findByMember(const std::string& member, engine::Node* root) const {
  engine::Node* found = nullptr;
  walk(root ? root : sceneNode(), [&](engine::Node* n) {
    // Nodes without a member name compare as empty, so searching for an empty name finds the first
    // unnamed node.
    if (memberNameOf(n) == member) found = n;
    return found != nullptr;
  });
  return found;
}

std::string HeadlessApp::memberNameOf(const engine::Node* node) const {
  auto it = node ? members_.find(node->getID()) : members_.end();
  return it == members_.end() ? std::string() : it->second;
}

std::string HeadlessApp::dump(engine::Node* root) const {
  std::string out;
  dumpNode(root ? root : sceneNode(), 0, &out);
  return out;
}

void HeadlessApp::dumpNode(engine::Node* node, int depth, std::string* out) const {
  if (!node) return;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is printed instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                               std::free);
  std::string kind = status == 0 && name ? name.get() : typeid(*node).name();
  // rfind from position 0 tests for a prefix only, and 8 is the length of "engine::".
  if (kind.rfind("engine::", 0) == 0) kind = kind.substr(8);
  char line[256];
  // Only numbers and the hidden flag go through the fixed buffer; kind and member are appended as
  // strings, so long names are not cut.
  std::snprintf(line, sizeof line, " tag=%d pos=(%g,%g) size=(%gx%g)%s", node->getTag(), node->getPositionX(),
                node->getPositionY(), node->getContentSize().width, node->getContentSize().height,
                node->isVisible() ? "" : " hidden");
  std::string member = memberNameOf(node);
  out->append(static_cast<size_t>(depth) * 2, ' ');
  *out += kind;
  if (!member.empty()) *out += " [" + member + "]";
  *out += line;
  *out += '\n';
  std::vector<engine::Node*> children;
  for (engine::Ref* r : *node->getChildren()) children.push_back(static_cast<engine::Node*>(r));
  for (engine::Node* c : children) dumpNode(c, depth + 1, out);
}

const std::vector<engine::AudioEngine::Call>& HeadlessApp::audioCalls() const {
  return engine::AudioEngine::getInstance()->calls();
}

std::vector<std::string> HeadlessApp::logLines() const {
  std::vector<std::string> lines;
  for (const auto& l : os::testing::logLines()) lines.push_back(l.text);
  return lines;
}

bool HeadlessApp::logContains(const std::string& fragment) const { return os::testing::logContains(fragment); }

// Picks lines by fixed pieces of their text, so rewording those log messages would make this
// return empty and let tests pass unnoticed.
std::string HeadlessApp::readerComplaints() const {
  std::string out;
  for (const std::string& line : logLines())
    if (line.find("LayoutReader:") != std::string::npos || line.find("not of the expected kind") != std::string::npos)
      out += line + "\n";
  return out;
}

std::string HeadlessApp::saveFrame(const std::string& path) const {
  // Any path that does not start with "/" is joined to the app's folder, which already ends in a
  // slash.
  std::string full = !path.empty() && path[0] == '/' ? path : folder() + path;
  return engine::FrameCapture::saveFrame(full) ? full : std::string();
}

}  // namespace testsupport
