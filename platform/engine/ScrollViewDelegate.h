// Told when a scroll view's content moves or zooms.
#pragma once

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
  virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

}  // namespace engine
