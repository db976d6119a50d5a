// The desktop purchase helpers' pending buy items, and the desktop web view's page and its
// one end-of-page report per removed page.
#include "tests/support/JavaCalls.h"
#include "tests/support/ScriptedJavaFixture.h"

#include "platform/java/InAppHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/java/TesseraInAppHelper.h"
#include "platform/java/WebViewHelper.h"

#include <gtest/gtest.h>

namespace {

using testsupport::callStatic;

// Calls go in through callStatic as the engine would make them, and the outcome is read either by
// a second Java call or from the helpers' static C++ accessors, which expose state that the host
// keeps. The purchase test follows one item from buying to removal. The web view test follows one
// page from opening to removal, where the end-of-page report is queued and runs only when the test
// drains the engine thread's work.
const char* const kText = "(Ljava/lang/String;)V";

class DesktopPurchaseAndPageTest : public testsupport::DesktopJavaFixture {};

TEST_F(DesktopPurchaseAndPageTest, ThePendingBuyItemFollowsBuyAndRemoval) {
  const char* const store = javaside::kInAppHelper;
  callStatic(store, "configureProducts", "([Ljava/lang/String;)V", {jni::Strings{"gems_100", "coins_500"}});
  EXPECT_EQ(javaside::InAppHelper::configuredProducts(), (std::vector<std::string>{"gems_100", "coins_500"}));
  callStatic(store, "buyProduct", kText, {std::string("gems_100")});
  EXPECT_EQ(callStatic(store, "getPendingBuyItem", "()Ljava/lang/String;"), jni::Value(std::string("gems_100")));
  EXPECT_EQ(callStatic(store, "getCheckPoint", "()Z"), jni::Value(false));
  // The host side sets the check point; buying alone left it false.
  javaside::InAppHelper::setCheckPoint(true);
  EXPECT_EQ(callStatic(store, "getCheckPoint", "()Z"), jni::Value(true));
  // Removal clears the pending item and the check point together, so a later purchase does not
  // start with the old mark.
  callStatic(store, "removeBuyPending", "()V");
  EXPECT_EQ(javaside::InAppHelper::pendingBuyItem(), "");
  EXPECT_EQ(callStatic(store, "getCheckPoint", "()Z"), jni::Value(false));

  const char* const partner = javaside::kTesseraInAppHelper;
  callStatic(partner, "buyProduct", kText, {std::string("gems_20")});
  EXPECT_EQ(javaside::TesseraInAppHelper::pendingBuyItem(), "gems_20");
  callStatic(partner, "removeBuyPending", "()V");
  EXPECT_EQ(javaside::TesseraInAppHelper::pendingBuyItem(), "");
}

TEST_F(DesktopPurchaseAndPageTest, EveryRemovedPageIsReportedOnceAfterTheCall) {
  const char* const web = javaside::kWebViewHelper;
  callStatic(web, "initWebView", "(FFFFZLjava/lang/String;)V",
             {1.0f, 2.0f, 300.0f, 200.0f, true, std::string("https://help.example/")});
  auto page = javaside::WebViewHelper::page();
  // Stops here if no page was made, since the lines below dereference it.
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width, 300.0f);
  EXPECT_TRUE(page->flag);
  callStatic(web, "hideWebView", "(Z)V", {true});
  // Asks for the page again, so the check sees the current state and does not depend on how the
  // earlier result was held.
  EXPECT_TRUE(javaside::WebViewHelper::page()->hidden);

  callStatic(web, "removeWebView", "()V");
  EXPECT_FALSE(javaside::WebViewHelper::page());
  callStatic(web, "removeWebView", "()V");  // no page shown: ignored
  // Two removals were called but one report is queued, because the second found no page. The
  // report waits for the drain and does not run inside removeWebView.
  EXPECT_EQ(drain(), 1u);

  javaside::WebViewHelper::pressBack();  // no page: nothing
  EXPECT_EQ(drain(), 0u);

  EXPECT_EQ(callStatic(web, "getScreenWidth", "()F"), jni::Value(960.0f));
  callStatic(web, "openUrl", kText, {std::string("https://farm.example/")});
  EXPECT_EQ(javaside::WebViewHelper::lastOpenedUrl(), "https://farm.example/");
}

}  // namespace
