// The animation manager of a layout document: its named timelines with their durations and the
// keyframes of its nodes, attached to the document's root as its user object. Running a timeline
// stops the one running, moves each animated node through its keyframes (straight lines between
// them; visibility changes at its keyframes) and, when the timeline has played to its end, tells
// the delegate. With a tween duration the nodes first glide from where they are to their first
// keyframe, and everything else comes that much later. Timeline actions run on the nodes, so they
// wait while the nodes are off the stage.
//
// The delegate is retained (when it is an engine object): its owner clears it when it leaves
// the stage, which breaks the root -> manager -> delegate cycle. The manager does not retain
// the root it is attached to, nor do its timeline's actions retain the manager: freeing the root
// frees the manager, which stops whatever of its timeline still plays.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Action;
class AnimationManagerDelegate;
class Node;

class LayoutAnimationManager : public Ref {
 public:
  enum class Property { kPosition, kScale, kRotation, kOpacity, kVisible };
  struct Keyframe {
    float time = 0;
    float a = 0, b = 0;  // x and y, scale x and y, degrees or opacity in a, visible as a != 0
  };

  static LayoutAnimationManager* create();
  ~LayoutAnimationManager() override;

  void setRootNode(Node* root) { root_ = root; }
  Node* getRootNode() const { return root_; }
  void addSequence(const std::string& name, float duration);
  // Keyframes in time order; a node off the root's tree is retained.
  void addTrack(Node* node, const std::string& sequence, Property property, std::vector<Keyframe> keyframes);
  bool hasSequence(const std::string& name) const;
  // The timeline's duration in seconds, or -1 when there is none of that name.
  float getSequenceDuration(const std::string& name) const;
  std::vector<std::string> getSequenceNames() const;
  void setAutoPlaySequenceName(const std::string& name) { autoPlay_ = name; }
  const std::string& getAutoPlaySequenceName() const { return autoPlay_; }

  // An unknown name does nothing (and stops nothing).
  void runAnimationsForSequenceNamed(const char* name);
  void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
  // Stops the running timeline without telling the delegate. A running timeline keeps the
  // manager alive through its own end-of-timeline step: an owner that goes while one may be
  // running stops it.
  void stopAnimations() { stopRunning(); }
  // The timeline playing now, or none.
  const char* getRunningSequenceName() const;

  void setDelegate(AnimationManagerDelegate* delegate);
  AnimationManagerDelegate* getDelegate() const { return delegate_; }

 private:
  struct Timeline {
    std::string name;
    float duration = 0;
  };
  struct Track {
    Node* node = nullptr;
    bool retained = false;
    std::string sequence;
    Property property = Property::kPosition;
    std::vector<Keyframe> keyframes;
  };

  void stopRunning();
  void sequenceCompleted();
  Action* trackAction(const Track& track, float tween) const;
  void runOn(Node* node, Action* action);

  Node* root_ = nullptr;
  std::vector<Timeline> sequences_;
  std::vector<Track> tracks_;
  std::string autoPlay_;
  int running_ = -1;  // index in sequences_
  std::vector<Action*> actions_;  // retained while the timeline runs
  AnimationManagerDelegate* delegate_ = nullptr;
};

}  // namespace engine
