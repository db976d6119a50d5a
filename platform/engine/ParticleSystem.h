// A particle system read from a property list. Headless, no particles are simulated: the system
// keeps its properties, emits for its duration (-1: forever) and counts as finished once the
// last particle's life (life + life variance) after the emission's end has passed; a system set
// to remove itself on finish then leaves its parent with cleanup.
#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class Dictionary;
class Texture2D;

enum class ParticlePositionType { kFree, kRelative, kGrouped };
enum class ParticleEmitterMode { kGravity, kRadius };

class ParticleSystem : public Node {
 public:
  static constexpr float kDurationInfinity = -1;

  ~ParticleSystem() override;
  // None when the file cannot be read.
  static ParticleSystem* create(const std::string& plist);
  static ParticleSystem* createWithTotalParticles(unsigned count);
  bool initWithFile(const std::string& plist);
  bool initWithDictionary(Dictionary* dict, const std::string& folder);
  bool initWithTotalParticles(unsigned count);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  // Until it finishes, the system is drawn as its texture at the emitter, start size and colour.
  void draw() override;

  void stopSystem();
  void resetSystem();
  bool isActive() const { return active_; }
  bool isFull() const { return particleCount() >= totalParticles_; }
  // Particles alive now, estimated from the emission rate and the life.
  unsigned particleCount() const;
  bool isFinished() const { return finished_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  unsigned getTotalParticles() const { return totalParticles_; }
  void setTotalParticles(unsigned n) { totalParticles_ = n; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float r) { emissionRate_ = r; }
  float getLife() const { return life_; }
  void setLife(float v) { life_ = v; }
  float getLifeVar() const { return lifeVar_; }
  void setLifeVar(float v) { lifeVar_ = v; }
  float getAngle() const { return angle_; }
  void setAngle(float v) { angle_ = v; }
  float getAngleVar() const { return angleVar_; }
  void setAngleVar(float v) { angleVar_ = v; }
  float getSpeed() const { return speed_; }
  void setSpeed(float v) { speed_ = v; }
  float getSpeedVar() const { return speedVar_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  const Point& getGravity() const { return gravity_; }
  void setGravity(const Point& g) { gravity_ = g; }
  float getStartSize() const { return startSize_; }
  void setStartSize(float v) { startSize_ = v; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float getEndSize() const { return endSize_; }
  void setEndSize(float v) { endSize_ = v; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  const Point& getPosVar() const { return posVar_; }
  void setPosVar(const Point& v) { posVar_ = v; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColor(const Color4F& c) { startColor_ = c; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColor(const Color4F& c) { endColor_ = c; }
  ParticlePositionType getPositionType() const { return positionType_; }
  void setPositionType(ParticlePositionType t) { positionType_ = t; }
  ParticleEmitterMode getEmitterMode() const { return emitterMode_; }
  void setEmitterMode(ParticleEmitterMode m) { emitterMode_ = m; }
  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);
  const std::string& getTextureFileName() const { return textureFile_; }
  float getElapsed() const { return elapsed_; }

 private:
  bool active_ = true;
  bool finished_ = false;
  bool autoRemove_ = false;
  float elapsed_ = 0;
  float stoppedFor_ = 0;
  float duration_ = kDurationInfinity;
  unsigned totalParticles_ = 0;
  float emissionRate_ = 0;
  float life_ = 0, lifeVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float speed_ = 0, speedVar_ = 0;
  Point gravity_;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
  float radialAccel_ = 0, tangentialAccel_ = 0;
  Point posVar_;
  Color4F startColor_, endColor_;
  ParticlePositionType positionType_ = ParticlePositionType::kFree;
  ParticleEmitterMode emitterMode_ = ParticleEmitterMode::kGravity;
  Texture2D* texture_ = nullptr;
  std::string textureFile_;
};

// The usual name of the quad-drawn system.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
