// Friend-code requests: the request texts, and the answer handed back after a fixed delay.
#include "TesseraFriendCodeManager.h"

#include <cstdio>
#include <unordered_set>

#include "TesseraBridge.h"
#include "TesseraNetworkDelegate.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"

namespace {

const char kFriendsQuery[] = "/friends&type=name&output=names&http-auth=1";

// Every live manager (engine thread only), so that a requester that goes away can be forgotten.
std::unordered_set<TesseraFriendCodeManager*>& liveManagers() {
  static std::unordered_set<TesseraFriendCodeManager*> managers;
  return managers;
}

// As in a URL query: letters, digits and "-", "_", ".", "~" stay; every other byte is "%XX".
std::string percentEncoded(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// A value that is not a text counts as the empty text.
std::string textOf(const engine::Ref* value) {
  const auto* text = dynamic_cast<const engine::String*>(value);
  return text != nullptr ? text->str() : std::string();
}

std::string authenticationText(const engine::Dictionary* parameters) {
  std::string out;
  if (parameters == nullptr) return out;
  bool first = true;
  for (const engine::Dictionary::Entry& entry : parameters->entries()) {
    if (!first) out.push_back('&');
    first = false;
    out += percentEncoded(entry.strKey);
    out.push_back('=');
    out += percentEncoded(textOf(entry.object));
  }
  return out;
}

std::string friendRequestText(const engine::Dictionary* parameters, const std::string& address) {
  std::string values;
  if (parameters != nullptr) {
    bool first = true;
    for (const engine::Dictionary::Entry& entry : parameters->entries()) {
      if (!first) values.push_back('&');
      first = false;
      values += percentEncoded(textOf(entry.object));
    }
  }
  return address + values + kFriendsQuery;
}

}  // namespace

TesseraFriendCodeManager::TesseraFriendCodeManager() { liveManagers().insert(this); }

TesseraFriendCodeManager::~TesseraFriendCodeManager() {
  liveManagers().erase(this);
  forgetFriendCodeManager(this);
}

void TesseraFriendCodeManager::delegateDestroyed(TesseraNetworkDelegate* delegate) {
  for (TesseraFriendCodeManager* manager : liveManagers()) {
    if (manager->m_delegate != delegate) continue;
    manager->m_delegate = nullptr;
    // No scheduler means nothing is pending; never make one while things are torn down.
    if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
      scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TesseraFriendCodeManager::deliverMessageBack), manager);
  }
}

void TesseraFriendCodeManager::sendInitialAuthentication(TesseraNetworkDelegate* delegate,
                                                         const engine::Dictionary* parameters,
                                                         const std::string& address) {
  m_delegate = delegate;
  sendInitialAuthenticationJNI(this, address, authenticationText(parameters));
}

void TesseraFriendCodeManager::sendFriendRequest(TesseraNetworkDelegate* delegate,
                                                 const engine::Dictionary* parameters, const std::string& address) {
  m_delegate = delegate;
  sendFriendRequestJNI(this, friendRequestText(parameters, address));
}

void TesseraFriendCodeManager::webResponseCompleted(const std::string& reply, int statusCode) {
  m_statusCode = statusCode;
  m_reply = reply;
  const engine::SEL_SCHEDULE deliver = ENGINE_SCHEDULE_SEL(TesseraFriendCodeManager::deliverMessageBack);
  engine::Scheduler* scheduler = getScheduler();
  // An answer during the wait replaces the stored one and keeps the pending delivery and its time.
  if (scheduler->isScheduled(deliver, this)) return;
  scheduler->scheduleSelector(deliver, this, 0.0f, 0, kDeliveryDelay, false);
}

void TesseraFriendCodeManager::deliverMessageBack(float) {
  if (m_delegate == nullptr) return;
  // The requester may release this manager from its callback.
  engine::RefPtr<TesseraFriendCodeManager> keep = engine::RefPtr<TesseraFriendCodeManager>::retain(this);
  if (m_statusCode == 200) {
    m_delegate->webResponseSuccess(m_reply, m_statusCode);
  } else {
    m_delegate->webResponseFailure(m_reply, m_statusCode);
  }
}
