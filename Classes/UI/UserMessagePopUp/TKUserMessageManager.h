// TKUserMessageManager: the messages the game server puts in front of the player at start-up,
// which arrive with the game constants. Here so far it only keeps the "game_messages" list as the
// server sent it; building the messages, gathering their images, choosing one and queuing its
// popup are not done yet.
#pragma once

#include "platform/engine/Ref.h"

class KWArray;

class TKUserMessageManager : public engine::Ref {
 public:
  // Made on first use.
  static TKUserMessageManager* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  bool init() { return true; }

  // Keeps the server's message list, replacing an earlier one; false for none.
  bool loadMetaFromServerJson(KWArray* messages);
  // The list last loaded, or null. Lent.
  KWArray* getServerMessages() const { return m_messages; }
  // The pictures of the messages to fetch (TKResourceInfo), or none: none until the messages
  // are built from the list.
  KWArray* getResourcesToDownload() const { return nullptr; }
  // Gives the messages the local paths of their pictures; counted until the messages exist.
  void updateMessagesWithImagePath() { ++m_imagePathUpdates; }
  int getImagePathUpdateCount() const { return m_imagePathUpdates; }
  // Queues the current message's popup; counted until the messages exist.
  void checkConditionsToShowPopUp(bool flag) {
    (void)flag;
    ++m_popUpChecks;
  }
  int getPopUpCheckCount() const { return m_popUpChecks; }

 private:
  TKUserMessageManager() = default;
  ~TKUserMessageManager() override;

  KWArray* m_messages = nullptr;  // retained
  int m_imagePathUpdates = 0;
  int m_popUpChecks = 0;
};
