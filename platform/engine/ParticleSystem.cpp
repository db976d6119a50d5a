// Particle systems (properties and life cycle).
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Dictionary.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Plist.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Models a particle effect by its clock rather than by single particles: particleCount derives the
// number alive from rate, life and time, and draw paints the texture once in the start colour. The
// parameters come from a property list through initWithFile and initWithDictionary. While the node
// is on stage, update takes the system from emitting, through stopSystem, to finished; the active
// and finished flags and the two time counters carry that state.
float num(Dictionary* d, const char* key) { return d->valueForKey(key)->floatValue(); }

// A count read from a file or worked out from one: negative and NaN give 0, values beyond the
// unsigned range its largest value, fractions are dropped.
unsigned wholeCount(float value) {
  // Written as a negation because every ordered comparison with NaN is false; value <= 0 would let
  // NaN through to the cast.
  if (!(value > 0)) return 0;
  // The bound is 2 to the 32nd, which a float holds exactly. It comes before the cast because
  // converting an out-of-range float is undefined.
  if (value >= 4294967296.0f) return std::numeric_limits<unsigned>::max();
  return static_cast<unsigned>(value);
}
}

ParticleSystem::~ParticleSystem() {
  if (texture_) texture_->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
  ParticleSystem* p = new ParticleSystem();
  if (!p->initWithFile(plist)) {
    delete p;
    return nullptr;
  }
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
  ParticleSystem* p = new ParticleSystem();
  p->initWithTotalParticles(count);
  p->autorelease();
  return p;
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
  totalParticles_ = count;
  active_ = true;
  finished_ = false;
  anchor_ = Point(0.5f, 0.5f);
  // anchor_ was written directly, not through its setter, so the cached transform has to be marked
  // stale here.
  transformChanged();
  return true;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  RefPtr<Dictionary> dict = RefPtr<Dictionary>::adopt(plist::readDictionaryFile(full));
  if (!dict) {
    log("ParticleSystem: cannot read %s", plist.c_str());
    return false;
  }
  return initWithDictionary(dict.get(), full);
}

bool ParticleSystem::initWithDictionary(Dictionary* d, const std::string& file) {
  // Comes first because the emission rate below is worked out from totalParticles_.
  initWithTotalParticles(wholeCount(num(d, "maxParticles")));
  duration_ = num(d, "duration");
  angle_ = num(d, "angle");
  angleVar_ = num(d, "angleVariance");
  life_ = num(d, "particleLifespan");
  lifeVar_ = num(d, "particleLifespanVariance");
  startSize_ = num(d, "startParticleSize");
  startSizeVar_ = num(d, "startParticleSizeVariance");
  // Tests for the key itself, so a written 0 stays 0 and only an absent size falls back to the
  // start size.
  endSize_ = d->objectForKey(std::string("finishParticleSize")) ? num(d, "finishParticleSize") : startSize_;
  endSizeVar_ = num(d, "finishParticleSizeVariance");
  speed_ = num(d, "speed");
  speedVar_ = num(d, "speedVariance");
  gravity_ = Point(num(d, "gravityx"), num(d, "gravityy"));
  radialAccel_ = num(d, "radialAcceleration");
  tangentialAccel_ = num(d, "tangentialAcceleration");
  posVar_ = Point(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
  startColor_ = Color4F(num(d, "startColorRed"), num(d, "startColorGreen"), num(d, "startColorBlue"), num(d, "startColorAlpha"));
  endColor_ = Color4F(num(d, "finishColorRed"), num(d, "finishColorGreen"), num(d, "finishColorBlue"), num(d, "finishColorAlpha"));
  emitterMode_ = d->valueForKey("emitterType")->intValue() == 1 ? ParticleEmitterMode::kRadius : ParticleEmitterMode::kGravity;
  // The rate that fills the system in one lifetime: 100 particles living 2 seconds give 50 a
  // second. Without a positive life the division is skipped.
  emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : static_cast<float>(totalParticles_);
  textureFile_ = d->valueForKey("textureFileName")->str();
  if (!textureFile_.empty()) {
    std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(textureFile_, file);
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    // Tried beside the property list first, then under the name as given. If both fail, loading
    // still succeeds and draw paints nothing.
    if (!texture) texture = TextureCache::getInstance()->addImage(textureFile_);
    if (!texture) log("ParticleSystem: no texture %s for %s", textureFile_.c_str(), file.c_str());
    setTexture(texture);
  }
  return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
  // Retained first, so setting the current texture again cannot drop its last reference.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  stoppedFor_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  finished_ = false;
  elapsed_ = 0;
  stoppedFor_ = 0;
}

unsigned ParticleSystem::particleCount() const {
  if (finished_) return 0;
  // While emitting, the count climbs for one lifetime and then holds. At 50 a second and a life of
  // 2, 0.5 seconds give 25 and anything from 2 seconds on gives 100; once stopped for 1.5 seconds,
  // (2 - 1.5) * 50 leaves 25.
  float alive = active_ ? std::min(elapsed_, life_) * emissionRate_ : std::max(0.0f, life_ - stoppedFor_) * emissionRate_;
  // A negative life (or rate) makes alive negative: no particles, not a wrapped count.
  return std::min(totalParticles_, wholeCount(std::ceil(alive)));
}

void ParticleSystem::update(float dt) {
  if (finished_) return;
  if (active_) {
    elapsed_ += dt;
    if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    return;
  }
  stoppedFor_ += dt;
  // Waits for the longest life the variance allows: a life of 2 with variance 0.5 finishes 2.5
  // seconds after the stop.
  if (stoppedFor_ < life_ + lifeVar_) return;
  finished_ = true;
  unscheduleUpdate();
  // Kept last because the parent may hold the final reference, and removal would then destroy this
  // object.
  if (autoRemove_) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || !texture_ || finished_) return;
  Size size = texture_->getContentSize();
  if (startSize_ > 0) size = Size(startSize_, startSize_);
  // Clamped before scaling so the result fits a byte: 0.5 gives 128, and 1.7 gives 255.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(1.0f, v)) * 255)); };
  // Start colour times displayed colour, in integers with the fraction dropped: 128 * 128 / 255 is
  // 64.
  Color3B tint(static_cast<uint8_t>(channel(startColor_.r) * displayedColor_.r / 255),
               static_cast<uint8_t>(channel(startColor_.g) * displayedColor_.g / 255),
               static_cast<uint8_t>(channel(startColor_.b) * displayedColor_.b / 255));
  auto opacity = static_cast<uint8_t>(channel(startColor_.a) * displayedOpacity_ / 255);
  Rect pixels(0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh()));
  // The target rectangle is centred on the node's own origin.
  target->drawTexture(texture_, pixels, false, Rect(-size.width / 2, -size.height / 2, size.width, size.height), false,
                      false, tint, opacity);
}

}  // namespace engine
