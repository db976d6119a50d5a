// KWInAppCProduct: a plain record of a store product (title, description, identifier, price).
// Nothing in the game fills or reads it.
#pragma once

#include <string>

class KWInAppCProduct {
 public:
  // The product pointer is opaque and not read.
  explicit KWInAppCProduct(void* product);

  std::string getProductTitle() const { return title_; }
  std::string getProductDescription() const { return description_; }
  std::string getProductIdentifier() const { return identifier_; }
  float getPrice() const { return price_; }

 private:
  std::string title_;
  std::string description_;
  std::string identifier_;
  float price_ = 0.0f;
};
