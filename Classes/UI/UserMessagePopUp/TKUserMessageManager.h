// TKUserMessageManager: the messages the game server puts in front of the player at start-up,
// which arrive with the game constants: their pictures for the start-up download, the choice of
// the message to show (the last shown one while its appearance count lasts, else the oldest new
// one) and its popup among the start-up popups. The two counters live in the user state.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKUserMessageMeta;

class TKUserMessageManager : public engine::Ref {
 public:
  // Made on first use.
  static TKUserMessageManager* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  bool init() { return true; }

  // Builds a message from each map of the list (others are skipped), replacing the earlier
  // messages, and adds each picture to the download; false for none.
  bool loadMetaFromServerJson(KWArray* messages);
  // The messages (TKUserMessageMeta, lent), or null before the first load.
  KWArray* getMessages() const { return m_messages.get(); }
  // The pictures of the messages to fetch (TKResourceInfo, lent), or null before the first.
  KWArray* getResourcesToDownload() const { return m_resources.get(); }
  // Gives each message whose picture is among the downloads the local path of that file.
  void updateMessagesWithImagePath();

  // The message to show now, or null (lent).
  TKUserMessageMeta* getCurrentActiveMessage(bool fromNewsButton);
  // The live message newer than the last shown one with the earliest start, or null (lent).
  TKUserMessageMeta* getAvailableMessage();
  // The first message with that id, or null (lent).
  TKUserMessageMeta* getMetaModel(const std::string& messageId) const;
  // A message can be shown; from the news button the actions 1, 2, 7 and 8 do not count.
  bool isUserMessageAvailable(bool fromNewsButton);
  // Queues the chosen message's popup, when there is one.
  void checkConditionsToShowPopUp(bool fromNewsButton);
  // The message's popup among the start-up popups (priority 3); counted as shown unless it comes
  // from the news button.
  void addToPopUpManager(TKUserMessageMeta* message, bool fromNewsButton);

 private:
  TKUserMessageManager() = default;
  ~TKUserMessageManager() override = default;

  void addResourceToDownload(const std::string& imageName);

  KWRef<KWArray> m_messages;
  KWRef<KWArray> m_resources;
};
