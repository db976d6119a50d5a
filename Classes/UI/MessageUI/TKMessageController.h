// TKMessageController: the pages of the old message list, each an array of TKMessageModel under
// its page number; one per game state. Nothing fills it from the server yet, and a reply is not
// sent anywhere.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWArray;
class KWMap;
class TKMessageModel;

class TKMessageController : public KWObject {
 public:
  TKMessageController();

  // One model per element of the map's "messages" (none when missing), in order, stored under
  // its "page_number" (0 when missing), replacing that page. Null stores nothing.
  void loadFromServer(const KWMap* page);
  // The page's array (lent), or null for a page never loaded.
  KWArray* getMessages(int page) const;
  // The text of "messages.json" in the documents folder; empty when there is none.
  static std::string getMessages();
  // No server route takes a reply: logs and answers false, so the caller keeps the text.
  bool replyMessage(TKMessageModel* message, const std::string& text);

 private:
  KWRef<KWMapI> pages;
};
