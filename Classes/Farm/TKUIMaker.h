// TKUIMaker: the farm sprite of a production building. It shows the construction phases (site
// under construction, finished site, built building), runs the queue of products one after
// another on the server clock, shows the finished products as icons on five places and collects
// them into storage. Its pictures wait for the first show: until a frame draws it or a caller asks
// for a node, it keeps only the phase and production state, which the show then draws.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/GameState/TKPostingHold.h"
#include "TKUIObject.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class KWArray;
class TKMaker;
class TKMakerCCB;
class TKMakerOperationModel;
class TKOperation;

class TKUIMaker : public TKUIObject {
 public:
  static constexpr int kOutputsZ = 30;

  TKUIMaker(TKObject* model, const engine::Point& position);
  ~TKUIMaker() override;
  void openOnTap(const engine::Point& touch) override { openAttributeWindowOnTap(touch); }

  void resourceNeededCallback(bool bought, int gemsPaid) override;
  void confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position, bool fromInventory) override;
  void speedUpCurrentProcess() override;
  void applyBubbleEffect() override {}
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;

  TKMaker* getMakerModel() const;
  int getState() const;
  // A different state is recorded.
  void setState(int state);
  int32_t getStartTime() const;
  // Both setters record the maker every time.
  void setStartTime(int32_t time);
  int32_t getCreationTime() const;
  void setCreationTime(int32_t time);
  int32_t getConstructionTime() const;
  // The model's slots, or 2 when that count is below 1 or above the catalogue total.
  int getAvailableSlots() const;
  bool canAddSlot() const;
  bool addSlot();
  // Available slots minus the queued products.
  int getEmptySlots() const;
  KWArray* getMakerOperations() const;
  KWArray* getMakerOutPuts() const;
  bool isConstructionComplete() const { return m_constructionComplete; }
  bool isRunning() const { return m_running; }
  // The three build the pictures first if they still wait for their first show.
  TKMakerCCB* getAnimationNode();
  engine::Node* getOutputsNode();
  engine::Sprite* getContainer() { return getImage(); }

  // Construction phases.
  void underConstruction();
  void underConstructionScheduler();
  void preConstruction(float dt = 0);
  void constructionComplete(bool unused);

  // Queues the icon's product when a slot is free.
  void handleInputOperation(TKOperation* productIcon);
  // Starts the production step of the product from start (0: now); it ends at its nominal end.
  void runScheduler(const std::string& itemKey, int32_t start);
  void scheduleMakerOperation(float dt = 0);
  void operationOutputReady(bool notify);
  void addMakerOperation(const std::string& itemKey);
  void addMakerOutput(TKMakerOperationModel* queueRecord);
  void deleteMakerOperation();
  void deleteMakerOutput();
  // Stores the first finished product; false (it stays) when storage refuses it.
  bool collectOutput();
  void renderOutputs();
  // Catch-up after loading: products that finished while the game was closed become outputs and
  // the one in production gets its timer back.
  void populateSlotsFromServer();

 protected:
  void buildVisual() override;

 private:
  // What the container shows: the site being built, the finished site over the hidden building,
  // or the building with its outputs.
  enum class Phase { kBuilding, kSiteFinished, kBuilt };

  int32_t remainingConstruction() const;
  // Where taken ingredients fall from.
  engine::Point ingredientsPoint() const;
  void growStep(float dt);
  void addAnimationNode(bool visible);
  // Empties the container and draws the phase as it stands now.
  void showPhase();
  void addOutputsNode();
  void startRunning(const std::string& itemKey, int32_t start);
  // After the ingredients are taken: runs the step when idle and queues the product.
  void queueProduct(const std::string& itemKey);

  // Both are cleared when the picture's children go.
  TKMakerCCB* m_animationNode = nullptr;  // a child of the picture, which holds it
  engine::Node* m_outputsNode = nullptr;  // a child of the animation node, which holds it
  engine::RefPtr<TKOperation> m_pendingProduct;
  // Held from an ingredients offer until it answers.
  TKPostingHold m_offerHold;
  bool m_running = false;
  bool m_constructionComplete = false;
  Phase m_phase = Phase::kBuilding;
};
