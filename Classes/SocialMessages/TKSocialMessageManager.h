// TKSocialMessageManager: the player messages: polls the game server for new ones, stores them in
// the game database, keeps per-sender unread and stored counts for the HUD badge and the social
// panel, marks them read, deletes and expires them, gates how often the player writes to one
// receiver and sends for the composers. One per process; engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWSqliteDbManager;
class TKSocialMessageModel;
class TKSocialMessagesManagerDelegate;

class TKSocialMessageManager : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  enum RequestTag { kPollTag = 1, kSendTag = 2 };

  // Made on first use; the time stamps are read then.
  static TKSocialMessageManager* sharedInstance();
  static TKSocialMessageManager* existingInstance();
  static void purgeSharedInstance();
  // A composer that stops waiting: the manager, when there is one, no longer reports to it. One
  // that goes reads null by itself.
  static void forgetDelegate(TKSocialMessagesManagerDelegate* delegate);

  ~TKSocialMessageManager() override;

  // Expires old read messages, recounts, polls, and polls again every "message_fetch_interval"
  // seconds (one timer, however often called).
  void requestServerForMessages();
  std::string getSocialMsgTsConstantName() const { return m_constantName; }

  // Rebuilds both counts from the stored messages of linked senders.
  void loadUnreadMsgCount();
  int getUnreadMessageCount() const;
  int getUnReadMessageCount(const std::string& senderId) const;
  int getTotalMessagesAgainstUserId(const std::string& senderId) const;
  // The player's stored messages from the sender, unread first; the caller releases the array.
  // Null when the database cannot be read.
  KWArray* getSocialMessageModelsR(const std::string& senderId);
  bool handleSocialMessageReading(uint64_t messageId, const std::string& senderId);
  bool handleSocialMessageDeletion(TKSocialMessageModel* message);

  // The text drifting up from the window's centre, unless another bubble is up.
  static void showBubble(const std::string& text, const engine::Color3B& colour);

  // Whether the player may write to the receiver now; otherwise shows how long to wait.
  bool canSendMsgToUser(const std::string& receiverId, const std::string& receiverName);
  // Records the send time and posts the message; the delegate hears the result.
  bool handleSocialMessageSending(const std::string& receiverId, const std::string& text,
                                  TKSocialMessagesManagerDelegate* delegate);

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  int64_t getPollTimeStamp() const { return m_pollTimeStamp; }
  int64_t getSeenTimeStamp() const { return m_seenTimeStamp; }
  VGRequestHandler* getPollRequest() const { return m_pollRequest.get(); }
  VGRequestHandler* getSendRequest() const { return m_sendRequest.get(); }

 private:
  TKSocialMessageManager();

  void pollTick(float);
  void poll();
  void handlePollReply(VGRequestHandler* handler);
  // The send is over: its request goes and the waiting delegate hears once.
  void finishSending(bool sent);
  // Stores one page; false when nothing could be stored.
  bool storeMessagesPage(KWArray* messages);
  bool storeMessage(KWSqliteDbManager* connection, const KWMap* message);
  void expireOldMessages();
  void showResendWait(int64_t remaining, const std::string& receiverName);
  void lowerCount(KWMap* counts, const std::string& senderId);
  static void dropRequest(KWRef<VGRequestHandler>& request);
  static std::string playerId();

  std::string m_constantName;
  int64_t m_pollTimeStamp = 0;
  KWRef<KWMap> m_unreadCounts;
  KWRef<KWMap> m_totalCounts;
  int64_t m_seenTimeStamp = 0;
  KWRef<VGRequestHandler> m_pollRequest;
  KWRef<VGRequestHandler> m_sendRequest;
  // The composer waiting for the send's result; it may go first.
  engine::WeakPtr<TKSocialMessagesManagerDelegate> m_sendDelegate;
};
