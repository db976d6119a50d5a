// TKUserMessageManager: the messages the game server puts in front of the player at start-up,
// which arrive with the game constants. Here so far it only keeps the "game_messages" list as the
// server sent it; building the messages, gathering their images, choosing one and queuing its
// popup are not done yet.
#pragma once

#include "engine/Ref.h"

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

 private:
  TKUserMessageManager() = default;
  ~TKUserMessageManager() override;

  KWArray* m_messages = nullptr;  // retained
};
