// TKTutorialRacoon: reading the guide, its text, its turn and its place on the farm.
#include "TKTutorialRacoon.h"

#include <cmath>

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LabelTTF.h"

// Builds the raccoon guide from its layout, then lets callers change its text, place and turn.
// getInstance gives it a fixed starting place and scale, which stay until a caller moves it by
// point or by cell. The text label is optional throughout: without it the raccoon still appears
// and turns, but shows no words.
TKTutorialRacoon* TKTutorialRacoon::create() { return engine::createAutoreleased<TKTutorialRacoon>(); }

TKTutorialRacoon* TKTutorialRacoon::getInstance(const std::string& message) {
  TKTutorialRacoon* racoon = KWReadLayoutView<TKTutorialRacoon>(kLayoutFile);
  if (!racoon) return nullptr;
  if (engine::LabelTTF* label = racoon->descLabel.get()) {
    label->setFontName(TKAsset::kGameFont);
    label->setFontSize(kFontSize);
    label->setString(message);
  }
  racoon->setPositionByCCPoint(engine::Point(kStartX, kStartY));
  racoon->setScale(kScale);
  if (racoon->descLabel) racoon->descLabel->setFontSize(kFontSize);
  return racoon;
}

void TKTutorialRacoon::updateRacoonMessage(const std::string& text) {
  if (descLabel) descLabel->setString(text);
}

std::string TKTutorialRacoon::getMessage() const { return descLabel ? descLabel->text() : std::string(); }

// Turns a farm cell into a position through the background tile layer; without a controller or
// that layer it logs and leaves the raccoon where it stands.
void TKTutorialRacoon::setPositionByGridPoint(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) {
    KWLog::log("\n LOG: TKTutorialRacoon:: no tile layer to stand on");
    return;
  }
  setPosition(Settings::getPositionAt(tiles, cell));
}

namespace {
void turnAboutVerticalAxis(engine::Node* node, float degrees) {
  // The width is derived from scale y, which a turn never changes, so repeated turns do not
  // compound. With scale y 0.6, 60 degrees gives 0.3, 180 gives -0.6 and 0 restores 0.6.
  node->setScaleX(node->getScaleY() * std::cos(degrees * static_cast<float>(M_PI) / 180.0f));
}
}  // namespace

void TKTutorialRacoon::setRotationY(float degrees) {
  m_rotationY = degrees;
  turnAboutVerticalAxis(this, degrees);
  if (!descLabel) return;
  turnAboutVerticalAxis(descLabel.get(), degrees);
  const engine::Point at = descLabel->getPosition();
  descLabel->setPosition(engine::Point(at.x - kLabelShiftOnTurn, at.y));
}
