// The web view handle: what reaches the Java side, the back-button event for the newest handle
// and its delegate, and a page's whole life with the desktop web view.
#include <gtest/gtest.h>

#include <memory>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/WebViewDelegate.h"
#include "platform/engine/String.h"
#include "platform/java/WebViewHelper.h"
#include "platform/os/os.h"

namespace {

// Follows LayerWebView handles from creation to destruction. Creating a handle records it in the
// static staticSelfRef_, and initData stores the delegate and asks the Java side for the page. A
// back-button event is only queued when posted; drain() delivers it to the delegate of the
// recorded handle, so tests post, drain and then check. A handle starts with one reference, which
// the test either adopts into a KWRef or releases by hand.
const char* const kWebView = javaside::kWebViewHelper;

// Only counts and never releases the handle, so ownership stays with the test.
class CountingDelegate : public WebViewDelegate {
 public:
  void webViewRemoved() override { ++removed; }
  int removed = 0;
};

// A popup as the game's help page uses the web view: it leaves only through webViewRemoved,
// releasing its handle there.
class HelpPopup : public WebViewDelegate {
 public:
  void open() {
    // The first reference belongs to the popup until webViewRemoved releases it.
    view_ = new LayerWebView();
    engine::String url("https://help.example/farm");
    view_->initData(engine::Rect(10, 20, 300, 200), false, this, false, &url);
  }
  // Only asks for removal; view_ stays set until webViewRemoved arrives.
  void close() { LayerWebView::removeWebView(); }
  void webViewRemoved() override {
    ++removed;
    // Dropping the last reference destroys the handle inside its own callback, so the code that
    // delivers the event must not touch the handle afterwards.
    if (view_ != nullptr) view_->release();
    view_ = nullptr;
  }
  bool hasView() const { return view_ != nullptr; }
  int removed = 0;

 private:
  LayerWebView* view_ = nullptr;
};

class LayerWebViewTest : public testsupport::ScriptedJavaFixture {};

TEST_F(LayerWebViewTest, InitDataPassesTheRectangleFlagAndAddress) {
  CountingDelegate delegate;
  KWRef<LayerWebView> view = KWRef<LayerWebView>::adopt(new LayerWebView());
  engine::String url("https://farm.example/about");
  view->initData(engine::Rect(1.5f, 2, 640, 480), true, &delegate, true, &url);
  EXPECT_EQ(view->getDelegate(), &delegate);
  // The rectangle travels as four floats, fraction kept, followed by the flag and the address.
  EXPECT_EQ(script().last("initWebView").args,
            (jni::Args{1.5f, 2.0f, 640.0f, 480.0f, true, std::string("https://farm.example/about")}));
}

// A null pointer and an empty text look the same to Java: both arrive as an empty string.
TEST_F(LayerWebViewTest, AnAddressWithoutTextPassesEmpty) {
  KWRef<LayerWebView> view = KWRef<LayerWebView>::adopt(new LayerWebView());
  view->initData(engine::Rect(0, 0, 1, 1), false, nullptr, false, nullptr);
  EXPECT_EQ(script().last("initWebView").args.back(), jni::Value(std::string()));
  engine::String empty("");
  view->initData(engine::Rect(0, 0, 1, 1), false, nullptr, false, &empty);
  EXPECT_EQ(script().last("initWebView").args.back(), jni::Value(std::string()));
}

// Storing the delegate must not depend on the Java call succeeding, or the owner would never hear
// that its page has gone.
TEST_F(LayerWebViewTest, TheDelegateIsKeptWhenTheJavaMethodIsMissing) {
  script().removeMethod(kWebView, "initWebView");
  CountingDelegate delegate;
  KWRef<LayerWebView> view = KWRef<LayerWebView>::adopt(new LayerWebView());
  view->initData(engine::Rect(0, 0, 1, 1), false, &delegate, false, nullptr);
  EXPECT_EQ(view->getDelegate(), &delegate);
  javaside::WebViewHelper::postBackbuttonClicked();
  drain();
  EXPECT_EQ(delegate.removed, 1);
}

TEST_F(LayerWebViewTest, StaticCallsAndScreenSize) {
  LayerWebView::hideWebView(true);
  EXPECT_EQ(script().last("hideWebView").args, (jni::Args{true}));
  LayerWebView::removeWebView();
  EXPECT_EQ(script().count("removeWebView"), 1u);
  script().setReturn(kWebView, "getScreenWidth", 1280.0f);
  script().setReturn(kWebView, "getScreenHeight", 720.0f);
  EXPECT_EQ(LayerWebView::getScreenWidth(), 1280.0f);
  EXPECT_EQ(LayerWebView::getScreenHeight(), 720.0f);
  script().removeMethod(kWebView, "getScreenWidth");
  EXPECT_EQ(LayerWebView::getScreenWidth(), 0.0f);
}

// The destructor asks for the page's removal even though initData was never called on this handle.
TEST_F(LayerWebViewTest, TheDestructorRemovesThePageAndForgetsTheHandle) {
  LayerWebView* view = new LayerWebView();
  EXPECT_EQ(LayerWebView::staticSelfRef_, view);
  view->release();
  EXPECT_EQ(LayerWebView::staticSelfRef_, nullptr);
  EXPECT_EQ(script().count("removeWebView"), 1u);
}

// Creating b overwrites staticSelfRef_, so a stays alive with its delegate set but no longer
// receives the event.
TEST_F(LayerWebViewTest, BackButtonReachesTheNewestHandlesDelegateOnly) {
  CountingDelegate first, second;
  KWRef<LayerWebView> a = KWRef<LayerWebView>::adopt(new LayerWebView());
  a->initData(engine::Rect(), false, &first, false, nullptr);
  KWRef<LayerWebView> b = KWRef<LayerWebView>::adopt(new LayerWebView());
  b->initData(engine::Rect(), false, &second, false, nullptr);
  javaside::WebViewHelper::postBackbuttonClicked();
  drain();
  EXPECT_EQ(first.removed, 0);
  EXPECT_EQ(second.removed, 1);
  EXPECT_TRUE(os::testing::logContains("LayerWebView back button handled"));
}

TEST_F(LayerWebViewTest, BackButtonDoesNothingWithoutALiveHandleOrDelegate) {
  javaside::WebViewHelper::postBackbuttonClicked();  // no web view ever made
  EXPECT_EQ(drain(), 1u);

  KWRef<LayerWebView> bare = KWRef<LayerWebView>::adopt(new LayerWebView());  // a handle whose delegate was never set
  javaside::WebViewHelper::postBackbuttonClicked();
  // drain() returns how many events ran: the event was delivered and found no delegate, it was not
  // lost.
  EXPECT_EQ(drain(), 1u);

  CountingDelegate delegate;
  LayerWebView* first = new LayerWebView();
  first->initData(engine::Rect(), false, &delegate, false, nullptr);
  KWRef<LayerWebView> second = KWRef<LayerWebView>::adopt(new LayerWebView());
  second->initData(engine::Rect(), false, &delegate, false, nullptr);
  first->release();  // destroying any handle clears the live one
  EXPECT_EQ(LayerWebView::staticSelfRef_, nullptr);
  javaside::WebViewHelper::postBackbuttonClicked();
  drain();
  // second and its delegate are still alive here; the event finds nobody because staticSelfRef_
  // was cleared.
  EXPECT_EQ(delegate.removed, 0);
}

TEST_F(LayerWebViewTest, BackButtonAfterTheOwnerIsGoneDoesNothing) {
  KWRef<LayerWebView> view = KWRef<LayerWebView>::adopt(new LayerWebView());  // still held elsewhere when its owner goes
  auto owner = std::make_unique<CountingDelegate>();
  view->initData(engine::Rect(), false, owner.get(), false, nullptr);
  // Posted while the owner lives and delivered after it has gone, so the delegate has to be looked
  // up at delivery, not when posting.
  javaside::WebViewHelper::postBackbuttonClicked();
  owner.reset();
  EXPECT_EQ(view->getDelegate(), nullptr);
  EXPECT_EQ(drain(), 1u);  // under ASan a call into the freed owner would fail here
}

TEST_F(LayerWebViewTest, APageLifeWithTheDesktopWebView) {
  // From here the calls reach the desktop web view, which keeps a page and queues its own events.
  script().useDesktop(kWebView);
  HelpPopup popup;
  popup.open();
  // Must stop the test on failure, since the next line reads through the page.
  ASSERT_TRUE(javaside::WebViewHelper::page());
  EXPECT_EQ(javaside::WebViewHelper::page()->url, "https://help.example/farm");

  popup.close();  // the page goes; the end of the page is reported at the next frame
  EXPECT_FALSE(javaside::WebViewHelper::page());
  EXPECT_EQ(popup.removed, 0);
  EXPECT_EQ(drain(), 1u);
  EXPECT_EQ(popup.removed, 1);
  EXPECT_FALSE(popup.hasView());
  // One request came from close(), the other from the destructor that release() ran.
  EXPECT_EQ(script().count("removeWebView"), 2u) << "the handle's destructor asks once more";
  // Were the second request reported too, the owner would be told twice about one page.
  EXPECT_EQ(drain(), 0u) << "a removal with no page shown is not reported";

  // Opens with a new handle, and this time the page ends through the back button instead of
  // close(). The same single report must follow.
  popup.open();
  javaside::WebViewHelper::pressBack();
  drain();
  EXPECT_EQ(popup.removed, 2);
  EXPECT_EQ(drain(), 0u);
}

}  // namespace
