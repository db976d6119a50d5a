// TKAnimalAnimationUI: an animal's animated node (tag 101 on the animal's picture), with the states
// "1" fed, "2" walking, "3" product ready and "4" hungry. When the game loader holds frame sheets
// for the animal's item key, the node plays frames "1_4_<kind>_<state>_<i>.png" on its own frame
// sprite with per-kind delays; otherwise it reads "1.ccbi" from the animal's folder, scaled by 1.25.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKAnimal.h"
#include "TKLayoutAnimationNode.h"
#include "platform/engine/Forward.h"

class TKAnimalAnimationUI : public TKLayoutAnimationNode {
 public:
  static constexpr float kLayoutScale = 1.25f;

  // Frame route when the store key has sheets, layout route otherwise (autoreleased).
  static TKAnimalAnimationUI* getInstance(tk_kAnimalType type, const std::string& filePath,
                                          const std::string& folder, const std::string& storeKey);
  // The layout route's reading: the document at filePath, scaled by 1.25.
  static TKAnimalAnimationUI* getInstance(const std::string& filePath, const std::string& folder);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKAnimalAnimationUI* create();
  ~TKAnimalAnimationUI() override;
  bool init() override;

  void changeState(const std::string& state) override;
  void completedAnimationSequenceNamed(const char*) override {}

  void setAnimalType(tk_kAnimalType type) { m_animalType = type; }
  tk_kAnimalType getAnimalType() const { return m_animalType; }
  void setPath(const std::string& path) { m_path = path; }
  const std::string& getPath() const { return m_path; }
  void setStoreKey(const std::string& key) { m_storeKey = key; }
  const std::string& getStoreKey() const { return m_storeKey; }

  // Makes the frame sprite on the kind's first frame of state "1", plays "1" and adds it.
  void initAnimData();
  // The frames prefix + 1 .. prefix + count (".png") found in the sprite-frame cache, delay
  // seconds each; missing frames are skipped (autoreleased).
  engine::Animation* getAnim(const std::string& prefix, int count, float delay);
  // The frame action of a state for this node's kind (autoreleased).
  engine::Action* getAnimAction(const std::string& state);
  // The hen's rest after "4": its "1_4_1_5_" frames, then 1.5 s, forever.
  void hensAnimationDoneCB();
  engine::Sprite* getFrameSprite() const { return m_frameSprite; }

 private:
  bool usesFrames() const;

  std::string m_path;
  std::string m_storeKey;
  tk_kAnimalType m_animalType = kAnimalTypeNone;
  engine::Sprite* m_frameSprite = nullptr;  // a child of this node
};
