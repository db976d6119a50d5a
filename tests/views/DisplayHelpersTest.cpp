// The display helpers the views lean on: screen scale factors, layout scaling, label font
// fitting, and the game constants' loading tips by language.
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "ViewsFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"

namespace viewtests {
namespace {

// Checks TKUtil's scaling and font fitting and the choice of loading tips, through calls on state
// that is shared by the whole process. The scale tests change the design size and then have the
// factors calculated again, since the getters return the last calculated values. The font cases
// need no scene, only a label whose text width grows with its size. The tips test loads small JSON
// configurations and switches the loader's language between reads.
class ScaleFactorsTest : public ViewsTest {
 protected:
  // The design size and the factors outlive the fixture, so both are put back for later tests. The
  // size has to be set first, because the calculation reads it.
  void TearDown() override {
    engine::GLView::getInstance()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::kExactFit);
    TKUtil::calculateScalingFactors();
  }
};

TEST_F(ScaleFactorsTest, FactorsComeFromTheWindowOverTheDesignSize) {
  engine::GLView::getInstance()->setDesignResolutionSize(1920, 960, engine::ResolutionPolicy::kExactFit);
  TKUtil::calculateScalingFactors();
  // 1920 / 960 gives 2 across and 960 / 640 gives 1.5 down; the uniform factor is the smaller of
  // the two.
  EXPECT_FLOAT_EQ(TKUtil::getScaleFactorX(), 2.0f);
  EXPECT_FLOAT_EQ(TKUtil::getScaleFactorY(), 1.5f);
  EXPECT_FLOAT_EQ(TKUtil::getScaleFactor(), 1.5f);

  engine::RefPtr<engine::Node> node = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  TKUtil::fullScreenResolution(node.get());
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
  TKUtil::exactFitResolution(node.get());
  // The uniform factor replaces the 2.0 and 1.5 set before; it is not multiplied into them.
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
  // Both helpers must accept a null node and do nothing.
  TKUtil::exactFitResolution(nullptr);
  TKUtil::fullScreenResolution(nullptr);
}

TEST_F(ScaleFactorsTest, UniformFactorIsTheHorizontalOneWhenThatIsSmaller) {
  engine::GLView::getInstance()->setDesignResolutionSize(480, 640, engine::ResolutionPolicy::kExactFit);
  TKUtil::calculateScalingFactors();
  // 480 / 960 is 0.5 across, while 640 / 640 stays 1 down.
  EXPECT_FLOAT_EQ(TKUtil::getScaleFactor(), 0.5f);
}

struct FitCase {
  const char* name;
  int characters;
  float labelWidth;  // 0: no dimensions, the label's own width at its size
  float labelSize;
  float minSize, maxSize;
  float expected;
};

class FontFittingTest : public ViewsTest, public ::testing::WithParamInterface<FitCase> {};

// Sizes are tried from the maximum down, and the minimum itself is not taken. With a width of 540,
// 29 characters need 539.4 at size 31 and fit. 30 characters need 558 at 31 and would fit exactly
// at 30, yet the label keeps its 20. Without dimensions the limit is the label's own width: 10
// characters at 33 are 198 wide, so 33 is the largest fit.
TEST_P(FontFittingTest, TakesTheLargestSizeThatFitsAboveTheMinimum) {
  const FitCase& c = GetParam();
  engine::LabelTTF* label = engine::LabelTTF::create(std::string(c.characters, 'w'), "Arial", c.labelSize);
  if (c.labelWidth > 0) label->setDimensions(engine::Size(c.labelWidth, 0));
  TKUtil::adjustLabelFontSize(label, c.minSize, c.maxSize);
  EXPECT_FLOAT_EQ(label->getFontSize(), c.expected);
}

// A line of n characters is 0.6 x size x n wide.
INSTANTIATE_TEST_SUITE_P(
    Labels, FontFittingTest,
    ::testing::Values(FitCase{"FitsAtTheStart", 10, 540, 20, 30, 42, 42},
                      FitCase{"SteppedDownToAFit", 25, 540, 20, 30, 42, 36},
                      FitCase{"FitJustAboveTheMinimum", 29, 540, 20, 30, 42, 31},
                      FitCase{"NoFitAboveTheMinimumKeepsTheSize", 30, 540, 20, 30, 42, 20},
                      FitCase{"OwnWidthCapsTheSize", 10, 0, 33, 30, 42, 33},
                      FitCase{"EmptyTextTakesTheStart", 0, 540, 20, 30, 42, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingTipsTest, FollowTheConfigurationAndTheLanguage) {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  KWRef<KWMap> config = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      "{\"CustomConfig\":{\"loading_tips_localize\":{\"loading\":[\"a\",\"b\"],\"loading_fr\":[\"c\"]}}}"));
  constants->populateCustomObj(config.get());
  ASSERT_NE(constants->getLoadingTips(), nullptr);
  EXPECT_EQ(constants->getLoadingTips()->count(), 2);

  // The tips are looked up for the language at the time of the call, so the loaded configuration
  // need not be populated again.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  ASSERT_NE(constants->getLoadingTips(), nullptr);
  EXPECT_EQ(constants->getLoadingTips()->getStringValueAtIndex(0, ""), "c");
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeGerman);
  // There is no list for German, and the general one is not used in its place.
  EXPECT_EQ(constants->getLoadingTips(), nullptr);
  // The loader is shared, so English is restored, and the checks below need a language that has
  // tips.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);

  // No reply changes nothing; a reply without tips leaves none.
  constants->populateCustomObj(nullptr);
  EXPECT_NE(constants->getLoadingTips(), nullptr);
  KWRef<KWMap> noTips = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString("{\"CustomConfig\":{}}"));
  constants->populateCustomObj(noTips.get());
  EXPECT_EQ(constants->getLoadingTips(), nullptr);
}

}  // namespace
}  // namespace viewtests
