// TKOrderTruck: creation.
#include "TKOrderTruck.h"

namespace {
TKOrderTruck* s_truck = nullptr;
}  // namespace

TKOrderTruck* TKOrderTruck::create() { return engine::createAutoreleased<TKOrderTruck>(); }

TKOrderTruck* TKOrderTruck::sharedInstance() {
  if (!s_truck) {
    s_truck = create();
    if (s_truck) s_truck->retain();
  }
  return s_truck;
}

void TKOrderTruck::purgeSharedInstance() {
  if (!s_truck) return;
  s_truck->removeFromParentAndCleanup(true);
  s_truck->release();
  s_truck = nullptr;
}

bool TKOrderTruck::init() { return engine::Node::init(); }

void TKOrderTruck::completedAnimationSequenceNamed(const char*) {}
