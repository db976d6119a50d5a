// TKMessageController: loading pages, reading them back, the messages file and the reply.
#include "TKMessageController.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "TKMessageModel.h"

// Keeps the message pages in a map by page number, made here so that the other methods need no
// null test on it. loadFromServer turns a page's entries into models and stores them, and
// getMessages with a number lends that array back. The static getMessages reads a file and does
// not touch the pages.
TKMessageController::TKMessageController() : pages(KWMakeRef<KWMapI>()) {}

void TKMessageController::loadFromServer(const KWMap* page) {
  if (!page) return;
  KWRef<KWArray> models = KWMakeRef<KWArray>();
  // When "messages" is missing or no array, the page is still stored, as an empty array.
  if (auto* list = dynamic_cast<KWArray*>(page->getValueForKey("messages"))) {
    for (int i = 0; i < list->count(); ++i) {
      auto* entry = dynamic_cast<KWMap*>(list->getValueAtIndex(i));
      // Skipped entries leave no gap: a map, a number and a map give two models, at 0 and 1.
      if (!entry) {
        KWLog::log("\n LOG: TKMessageController:: message %d of the page is no map; skipped", i);
        continue;
      }
      KWRef<TKMessageModel> model = KWMakeRef<TKMessageModel>();
      model->populate(entry);
      models->addValue(model.get());
    }
  }
  pages->setKeyValue(page->getIntValueForKey("page_number", 0), models.get());
}

KWArray* TKMessageController::getMessages(int page) const {
  return dynamic_cast<KWArray*>(pages->getValueForKey(page));
}

std::string TKMessageController::getMessages() {
  // The name is appended as it is, so the folder path has to end with a separator.
  return KWFileUtil::getStringFromFile(KWFileUtil::getDocumentDirectoryPath() + "messages.json");
}

bool TKMessageController::replyMessage(TKMessageModel* message, const std::string& text) {
  // Only the length of the text is logged, and a null message gives an empty name.
  KWLog::log("\n LOG: TKMessageController:: no server takes a reply to user %s (%zu bytes kept)",
             message ? message->getFromName().c_str() : "", text.size());
  return false;
}
