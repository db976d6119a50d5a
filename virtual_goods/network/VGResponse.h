// The reply envelope of the game server ("Required" with status, code, time and message, and
// the "Response" payload), or a failure reply made from a code and a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class VGResponse : public KWObject {
 public:
  // Codes of replies that could not be read as an envelope.
  static constexpr uint32_t kInvalidData = 100;
  static constexpr uint32_t kRequiredMissing = 101;
  static constexpr uint32_t kNoStatusCode = 102;

  // The reply is read where it lies, not copied first.
  explicit VGResponse(std::string_view replyText);
  VGResponse(uint32_t code, const std::string& message);
  ~VGResponse() override;

  void updateResponse(std::string_view replyText);

  bool getStatus() const;
  // The server's "statusCode" in full 32 bits, or one of the codes above.
  uint32_t getStatusCode() const;
  std::string getResponseMessage() const;
  double getTime() const;
  // The "Response" value (a KWMap or a KWArray), lent; null when the reply had none.
  KWObject* getResponseMap() const;
  // The player-facing text for the status code.
  std::string getLocalizedMessage() const;

 private:
  void setResponseMap(KWObject* value);

  bool status = false;
  uint32_t statusCode = 0;
  std::string message;
  double time = 0;
  KWObject* responseMap = nullptr;
};
