// A progress timer: shows part of a sprite by a percentage, as a bar or a radial sweep. A bar
// grows from the midpoint along the sides whose change rate is set (rate 0 keeps the side whole);
// a radial sweep turns clockwise from twelve o'clock about the midpoint (counter-clockwise when
// reversed).
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { kRadial, kBar };

class ProgressTimer : public Node {
 public:
  ~ProgressTimer() override;
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setPercentage(float percentage);  // kept between 0 and 100
  float getPercentage() const { return percentage_; }
  void setType(ProgressTimerType type) { type_ = type; }
  ProgressTimerType getType() const { return type_; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setMidpoint(const Point& p) { midpoint_ = p; }
  const Point& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Point& rate) { barChangeRate_ = rate; }
  const Point& getBarChangeRate() const { return barChangeRate_; }
  void setReverseProgress(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  void draw() override;
  // Whether a point of the timer's space is in the part shown now.
  bool showsPoint(const Point& local) const;

 private:
  Sprite* sprite_ = nullptr;
  float percentage_ = 0;
  ProgressTimerType type_ = ProgressTimerType::kRadial;
  Point midpoint_{0.5f, 0.5f};
  Point barChangeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
