// The library's four layout documents read cleanly: every class, property, picture and selector
// is known, and each view receives the members its code uses.
#include <functional>
#include <string>

#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/DialogUI/KWSpinnerDialogView.h"
#include "tests/support/LayoutBuilder.h"
#include "ViewsFixture.h"
#include "platform/os/os.h"

namespace viewtests {
namespace {

// Reads each of the library's layout documents through its view's own getInstance and searches the
// log for complaints, since a faulty document can still yield a view. A case pairs a name for the
// test output with the function that does the reading. A separate test replaces one document with
// a root of another class and expects no view.
struct DocumentCase {
  const char* name;
  std::function<engine::Node*()> read;
};

class LayoutDocumentsTest : public ViewsTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(LayoutDocumentsTest, ReadsWithoutAComplaint) {
  // Lines logged while the fixture was set up are dropped, so whatever is found below comes from
  // this read.
  os::testing::clearLog();
  engine::RefPtr<engine::Node> view = engine::RefPtr<engine::Node>::retain(GetParam().read());
  ASSERT_TRUE(view);
  for (const os::LogLine& line : os::testing::logLines()) {
    // The reader's name, "missing" or "Assert" anywhere in a line fails the case, and the whole
    // line is printed.
    EXPECT_EQ(line.text.find("LayoutReader"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("missing"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Assert"), std::string::npos) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LayoutDocumentsTest,
    ::testing::Values(DocumentCase{"Dialog", [] { return static_cast<engine::Node*>(KWDialogView::getInstance()); }},
                      DocumentCase{"Spinner",
                                   [] { return static_cast<engine::Node*>(KWSpinnerDialogView::getInstance()); }},
                      DocumentCase{"Loading", [] { return static_cast<engine::Node*>(KWLoadingView::getInstance()); }},
                      DocumentCase{"Indicator",
                                   [] { return static_cast<engine::Node*>(KWIndicatorView::getInstance()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// This runs once, without a case, so it must not call GetParam.
TEST_F(LayoutDocumentsTest, DocumentOfAnotherClassGivesNoView) {
  // The file keeps the indicator's name but has a Sprite as its root, so getInstance has to return
  // null and not a wrongly cast node.
  testsupport::LayoutBuilder("Sprite").write(app.folder(), "KWIndicatorView.ccbi");
  EXPECT_EQ(KWIndicatorView::getInstance(), nullptr);
}

}  // namespace
}  // namespace viewtests
