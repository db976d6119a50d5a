// Drawing one 960 x 640 frame of a busy scene in software: a background, hundreds of turned,
// scaled and tinted sprites, labels, nine-slice panels, progress timers, missing art and a
// clipped table view. The frame should take well under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace {

using namespace engine;

// A 48 x 48 disc with a soft rim on a transparent ground.
Texture2D* makeTexture() {
  const int n = 48;
  std::vector<unsigned char> rgba(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // d is the squared distance from (24, 24), which spares a square root: below 400 (radius 20)
      // is opaque, below 576 (radius 24) is half transparent, the rest is clear. At (2, 24), d is
      // 484, so alpha is 128.
      float dx = static_cast<float>(x) - n / 2.0f, dy = static_cast<float>(y) - n / 2.0f;
      float d = dx * dx + dy * dy;
      unsigned char* p = &rgba[static_cast<size_t>((y * n + x) * 4)];
      p[0] = static_cast<unsigned char>(x * 5);
      p[1] = static_cast<unsigned char>(y * 5);
      p[2] = 160;
      p[3] = d < 400 ? 255 : d < 576 ? 128 : 0;
    }
  }
  auto* texture = new Texture2D();
  texture->initWithData(rgba.data(), n, n);
  return texture;
}

class Rows : public TableViewDataSource {
 public:
  bool hasFixedCellSize() override { return true; }
  Size cellSizeForTable(TableView*) override { return Size(300, 60); }
  unsigned int numberOfCellsInTableView(TableView*) override { return 20; }
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
    // A null from dequeueCell means there is no cell to reuse, so one is created. A reused cell
    // still carries the bar and label of its earlier row, so its children are removed before new
    // ones are added.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    cell->removeAllChildren();
    // The green value peaks at 80 + 19 * 8 = 232 for the last of the 20 rows, within a byte. The
    // bar is 56 high in a 60-high row, leaving a gap of 4.
    cell->addChild(LayerColor::create(Color4B(60, static_cast<uint8_t>(80 + idx * 8), 90, 255), 300, 56));
    LabelTTF* label = LabelTTF::create("Order " + std::to_string(idx) + ": 12 wheat, 3 eggs", "Arial", 16);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(10, 18);
    cell->addChild(label);
    return cell;
  }
};

Scene* buildBusyScene(Texture2D* texture, Rows* rows) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(70, 130, 60, 255), 960, 640));
  for (int i = 0; i < 400; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    // Multiplying by 53 and 97 and wrapping scatters the sprites the same way on every run: sprite
    // 20 lands at (100, 20). The moduli below mix scale, flip, tint and opacity, so neighbours
    // differ in state.
    s->setPosition(static_cast<float>((i * 53) % 960), static_cast<float>((i * 97) % 640));
    s->setRotation(static_cast<float>(i * 7 % 360));
    s->setScale(0.5f + static_cast<float>(i % 5) * 0.25f);
    s->setFlipX(i % 3 == 0);
    if (i % 4 == 0) s->setColor(Color3B(255, 200, 120));
    if (i % 6 == 0) s->setOpacity(160);
    scene->addChild(s, i % 10);
  }
  for (int i = 0; i < 8; ++i) {
    Scale9Sprite* panel = Scale9Sprite::create();
    // The centre rectangle is the middle third of the 48 x 48 texture, which leaves borders of 16
    // on each side.
    panel->initWithSprite(Sprite::createWithTexture(texture), Rect(16, 16, 16, 16));
    panel->setPreferredSize(Size(220, 120));
    // Four columns from x = 120 to 840 in two rows, at y = 100 and 540; panels 220 wide at steps
    // of 240 stay 20 apart.
    panel->setPosition(static_cast<float>(120 + (i % 4) * 240), static_cast<float>(100 + (i / 4) * 440));
    scene->addChild(panel, 20);
  }
  for (int i = 0; i < 60; ++i) {
    // The number differs for each label and the font size runs from 14 to 23, so no two labels
    // share the same text.
    LabelTTF* label = LabelTTF::create("Coins " + std::to_string(1000 + i * 37), "Arial", static_cast<float>(14 + i % 10));
    label->setPosition(static_cast<float>((i * 131) % 900 + 30), static_cast<float>((i * 71) % 600 + 20));
    label->enableStroke(Color3B::kBlack, 1);
    scene->addChild(label, 30);
  }
  for (int i = 0; i < 10; ++i) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
    // Percentages run from 5 to 95, so no timer is quite empty or quite full.
    timer->setPercentage(static_cast<float>(i * 10 + 5));
    timer->setPosition(static_cast<float>(60 + i * 90), 600);
    scene->addChild(timer, 30);
  }
  for (int i = 0; i < 20; ++i) {
    Sprite* missing = Sprite::create("bench_missing_" + std::to_string(i) + ".png");
    missing->setPosition(static_cast<float>(40 + i * 45), 40);
    scene->addChild(missing, 30);
  }
  // The table gets a pointer to the caller's Rows, which must outlive the scene. At 60 a row, the
  // 400-high view shows only about seven of the 20 rows at a time.
  TableView* table = TableView::create(rows, Size(300, 400));
  table->setPosition(600, 120);
  table->reloadData();
  scene->addChild(table, 40);
  return scene;
}

void DrawBusyFrame(benchmark::State& state) {
  os::testing::useManualClock(0);
  os::testing::captureLog();  // the missing art's log lines
  GLView* view = GLView::getInstance();
  view->setFrameSize(960, 640);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::kExactFit);
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  Texture2D* texture = makeTexture();
  Rows rows;
  director->runWithScene(buildBusyScene(texture, &rows));
  // One step before the loop keeps its work out of the measured time.
  director->stepFrameMillis(0);
  for (auto _ : state) {
    // Each pass takes a new frame and releases it, so frames do not pile up over the iterations.
    // Reading the centre pixel gives the drawing a result that is used.
    RenderTexture* frame = FrameCapture::newFrame();
    benchmark::DoNotOptimize(frame->readPixel(480, 320));
    frame->release();
  }
  // The value is per iteration; the library multiplies it by the iteration count and divides by
  // the time. A frame of 614,400 pixels in 10 ms would show as 61.44 million a second.
  state.counters["pixels/s"] = benchmark::Counter(960.0 * 640.0, benchmark::Counter::kIsIterationInvariantRate);
  // This gives back the reference from makeTexture. The director is destroyed while rows is still
  // on the stack, since the table in its scene was given a pointer to it.
  texture->release();
  Director::destroyInstance();
  os::testing::reset();
}
BENCHMARK(DrawBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
