// TKAnimalAnimationUI: the two ways an animal is animated and its frame tables.
#include "TKAnimalAnimationUI.h"

#include "Classes/Loader/TKGameLoader.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Array.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

// How one state of one kind plays: its own frames at ownDelay, then (when next is set) the
// frames of the prefix next at nextDelay; looped unless once.
struct FramePlan {
  float ownDelay;
  // A whole frame-name prefix with its closing underscore, ready for a number; null means no
  // second part, and nextDelay is then unread.
  const char* next;
  float nextDelay;
  bool once;
};

constexpr FramePlan kOther{0.05f, nullptr, 0, false};

// The key is kind times ten plus state, which stays unambiguous because stateNumber yields only 0
// to 4. Kind 1 in state 4 gives 14: its own frames at 0.0267 s, then "1_4_1_6_" at 0.0466 s,
// played once. State 0 or a kind outside 1 to 5 matches no case and gets kOther.
FramePlan planFor(int kind, int state) {
  switch (kind * 10 + state) {
    case 11: return {0.0333f, nullptr, 0, false};
    case 12: return {0.0196f, nullptr, 0, false};
    case 13: return {0.057f, nullptr, 0, false};
    case 14: return {0.0267f, "1_4_1_6_", 0.0466f, true};
    case 21: return {0.05f, nullptr, 0, false};
    case 22: return {0.0224f, nullptr, 0, false};
    case 23: return {0.0333f, nullptr, 0, false};
    case 24: return {0.0333f, "1_4_2_5_", 0.1f, false};
    case 31: return {0.06f, "1_4_3_6_", 0.0467f, false};
    case 32: return {0.0267f, nullptr, 0, false};
    case 33: return {0.055f, nullptr, 0, false};
    case 34: return {0.04f, "1_4_3_5_", 0.08f, false};
    case 41: return {0.0267f, "1_4_4_5_", 0.0367f, false};
    case 42: return {0.0267f, nullptr, 0, false};
    case 43: return {0.0467f, "1_4_4_6_", 0.0467f, false};
    case 44: return {0.06f, "1_4_4_7_", 0.0267f, false};
    case 51: return {0.05f, nullptr, 0, false};
    case 52: return {0.0324f, nullptr, 0, false};
    case 53: return {0.0733f, nullptr, 0, false};
    case 54: return {0.0524f, nullptr, 0, false};
    default: return kOther;
  }
}

constexpr int kFifthKind = 5;

// Accepts exactly one character from '1' to '4'. Text such as "", "5" or "12" gives 0, which has
// no case in planFor.
int stateNumber(const std::string& state) {
  if (state.size() != 1 || state[0] < '1' || state[0] > '4') return 0;
  return state[0] - '0';
}

}  // namespace

TKAnimalAnimationUI* TKAnimalAnimationUI::getInstance(tk_kAnimalType type, const std::string& filePath,
                                                      const std::string& folder, const std::string& storeKey) {
  if (!TKGameLoader::sharedTKGameLoader()->isAnimation(storeKey)) {
    // On this route m_frameSprite stays null, so usesFrames is false and later state changes go to
    // the layout timelines.
    TKAnimalAnimationUI* node = getInstance(filePath, folder);
    if (!node) return nullptr;
    node->setAnimalType(type);
    node->setPath(folder);
    node->setStoreKey(storeKey);
    return node;
  }
  TKAnimalAnimationUI* node = create();
  if (!node) return nullptr;
  node->setAnimalType(type);
  node->setPath(folder);
  // The type must be set before this call, because the frame names are built from m_animalType.
  // The store key may follow, as only usesFrames reads it.
  node->initAnimData();
  node->setStoreKey(storeKey);
  return node;
}

TKAnimalAnimationUI* TKAnimalAnimationUI::getInstance(const std::string& filePath, const std::string& folder) {
  TKAnimalAnimationUI* node = readNode<TKAnimalAnimationUI>(filePath, folder);
  if (node) node->setScale(kLayoutScale);
  return node;
}

TKAnimalAnimationUI* TKAnimalAnimationUI::create() { return engine::createAutoreleased<TKAnimalAnimationUI>(); }

// Runs before the base class lets go of its children. Stopping the actions also drops the callback
// that holds a bare pointer to this node, in case the sprite is retained elsewhere.
TKAnimalAnimationUI::~TKAnimalAnimationUI() {
  if (m_frameSprite) m_frameSprite->stopAllActions();
}

bool TKAnimalAnimationUI::init() { return TKLayoutAnimationNode::init(); }

bool TKAnimalAnimationUI::usesFrames() const {
  return m_frameSprite && TKGameLoader::sharedTKGameLoader()->isAnimation(m_storeKey);
}

void TKAnimalAnimationUI::changeState(const std::string& state) {
  if (!usesFrames()) {
    TKLayoutAnimationNode::changeState(state);
    return;
  }
  // A looping action doesn't end by itself, so without this stop the old and new states would both
  // keep setting the sprite's picture.
  m_frameSprite->stopAllActions();
  if (engine::Action* action = getAnimAction(state)) m_frameSprite->runAction(action);
}

void TKAnimalAnimationUI::initAnimData() {
  if (m_frameSprite) return;
  const std::string first = "1_4_" + std::to_string(static_cast<int>(m_animalType)) + "_1_1.png";
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(first);
  // With the first frame absent from the cache an empty sprite is made instead, so later actions
  // still have a target.
  m_frameSprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  if (!m_frameSprite) return;
  if (engine::Action* action = getAnimAction("1")) m_frameSprite->runAction(action);
  addChild(m_frameSprite);
}

engine::Animation* TKAnimalAnimationUI::getAnim(const std::string& prefix, int count, float delay) {
  engine::Array* frames = engine::Array::create();
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // Numbering starts at 1. A skipped frame shortens the animation rather than leaving a gap: 28
  // frames found of 30 at 0.05 s last 1.4 s, not 1.5 s.
  for (int i = 1; i <= count; ++i) {
    if (engine::SpriteFrame* frame = cache->spriteFrameByName(prefix + std::to_string(i) + ".png")) {
      frames->addObject(frame);
    }
  }
  return engine::Animation::createWithSpriteFrames(frames, delay);
}

engine::Action* TKAnimalAnimationUI::getAnimAction(const std::string& state) {
  const int kind = static_cast<int>(m_animalType);
  // The count holds for both parts of a plan, the state's own frames and those of the next prefix.
  const int count = kind == kFifthKind ? 29 : 30;
  // An unknown state still gets an action: the default plan supplies the delay, while the frame
  // names use the state text as given.
  const FramePlan plan = planFor(kind, stateNumber(state));
  const std::string own = "1_4_" + std::to_string(kind) + "_" + state + "_";
  engine::ActionInterval* body = engine::Animate::create(getAnim(own, count, plan.ownDelay));
  if (plan.next) {
    // The loop below wraps the pair, so both parts repeat together. Kind 2 in state 4, with all
    // frames found, plays about 1 s at 0.0333 s and then 3 s at 0.1 s, a cycle of about 4 s.
    body = engine::Sequence::createWithTwoActions(body, engine::Animate::create(getAnim(plan.next, count, plan.nextDelay)));
  }
  if (!plan.once) return engine::RepeatForever::create(body);
  // The hen's "4": the sprite's own action calls back into this node, which owns the sprite and
  // stops its actions before it goes.
  return engine::Sequence::createWithTwoActions(body, engine::CallFunc::create([this] { hensAnimationDoneCB(); }));
}

// Reached from the end of the one-shot sequence made in getAnimAction. With all 30 frames found,
// the loop started here takes 1.5 s of frames plus 1.5 s of waiting; it lasts until changeState
// stops the sprite's actions.
void TKAnimalAnimationUI::hensAnimationDoneCB() {
  if (!m_frameSprite) return;
  m_frameSprite->stopAllActions();
  engine::Animate* rest = engine::Animate::create(getAnim("1_4_1_5_", 30, 0.05f));
  m_frameSprite->runAction(engine::RepeatForever::create(
      engine::Sequence::createWithTwoActions(rest, engine::DelayTime::create(1.5f))));
}
