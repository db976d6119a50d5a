// Date texts of catalogue rows, random draws and weighted picks; screen scale factors, layout
// scaling and label font fitting.
#include "TKUtil.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "KWArray.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWRef.h"
#include "VGGameLoader.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "os/os.h"

namespace {

// Set once at launch by calculateScalingFactors.
float sScaleX = 1.0f;
float sScaleY = 1.0f;
float sScale = 1.0f;

// The non-empty pieces of text between separators.
std::vector<std::string> tokens(const std::string& text, char separator) {
  std::vector<std::string> result;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// Leading decimal digits with an optional sign; 0 when there are none.
int readDecimal(const std::string& text) {
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

// Sets up to three fields from the pieces in order; missing pieces leave the field as it was.
void setFields(const std::vector<std::string>& pieces, int* fields[3]) {
  for (size_t i = 0; i < pieces.size() && i < 3; ++i) *fields[i] = readDecimal(pieces[i]);
}

// A boxed number or bool as its value; anything else, or no value, counts as -1.
double weightOf(const KWMap* weights, const std::string& key) {
  const KWObject* value = weights->getValueForKey(key);
  if (value == nullptr || value->getCID() < kKWClassIdBool || value->getCID() > kKWClassIdLongLong) return -1.0;
  return weights->getDoubleValueForKey(key, -1.0);
}

}  // namespace

int32_t TKUtil::getTimestampFromTimeString(const std::string& text) {
  if (text.empty()) return 0;
  time_t now = static_cast<time_t>(os::nowSeconds());
  struct tm fields {};
  localtime_r(&now, &fields);

  std::vector<std::string> parts = tokens(text, ' ');
  std::vector<std::string> date = parts.empty() ? std::vector<std::string>() : tokens(parts[0], '-');
  int year = fields.tm_year + 1900;
  int month = fields.tm_mon + 1;
  int* dateFields[3] = {&year, &month, &fields.tm_mday};
  setFields(date, dateFields);
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;

  if (parts.size() < 2) {
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
  } else {
    int* timeFields[3] = {&fields.tm_hour, &fields.tm_min, &fields.tm_sec};
    setFields(tokens(parts[1], ':'), timeFields);
  }
  return static_cast<int32_t>(mktime(&fields));
}

int TKUtil::getRandomNumberInRange(int minimum, int maximum, int salt) {
  if (minimum >= maximum) return minimum;
  int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
  long r = os::lrand48();
  int64_t m = salt != 0 ? VGGameLoader::sharedInstance()->getServerTime() % salt : 0;
  int64_t v;
  if (m == 0) {
    v = r == 0 ? 0 : 2147483647;  // the quotient does not fit
  } else {
    float quotient = static_cast<float>(r) / static_cast<float>(m) + static_cast<float>(m);
    v = quotient >= 2147483648.0f || quotient < -2147483648.0f ? 2147483647 : static_cast<int32_t>(quotient);
  }
  int64_t result = minimum + v % span;
  if (result < 0) result = minimum + os::lrand48() % span;
  return static_cast<int>(result);
}

void TKUtil::shuffleArray(KWArray* array) {
  if (array == nullptr) return;
  int n = array->count();
  for (int pass = 1; pass < n; ++pass) {
    int j = getRandomNumberInRange(0, n - 1, 99 + pass);
    if (j >= n - 1) continue;
    KWRef<KWObject> atJ = KWRef<KWObject>::retain(array->getValueAtIndex(j));
    KWRef<KWObject> last = KWRef<KWObject>::retain(array->getValueAtIndex(n - 1));
    array->replaceValueAtIndex(j, last.get());
    array->replaceValueAtIndex(n - 1, atJ.get());
  }
}

std::string TKUtil::getByProbability(KWMap* weights, double range) {
  if (!(range > 0)) return "0";
  int64_t whole = range >= INT32_MAX ? INT32_MAX : static_cast<int64_t>(range);
  double r;
  if (range > 1) {
    r = getRandomNumberInRange(1, static_cast<int>(whole), 123);
  } else {
    r = static_cast<double>(os::lrand48() % (whole + 1));
  }
  KWLog::log("\n LOG: Q-A Log --- {Rand Number : %f --- Total Range: %f}", r, range);
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(weights != nullptr ? weights->getAllKeysN() : nullptr);
  if (!keys || keys->count() == 0) return "0";
  shuffleArray(keys.get());
  for (int i = 0; i < keys->count(); ++i) {
    std::string key = keys->getStringValueAtIndex(i, "");
    r -= weightOf(weights, key);
    if (r <= 0) return key;
  }
  return keys->getStringValueAtIndex(0, "");
}

void TKUtil::calculateScalingFactors() {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  sScaleX = window.width / kDesignWidth;
  sScaleY = window.height / kDesignHeight;
  sScale = sScaleY < sScaleX ? sScaleY : sScaleX;
}

float TKUtil::getScaleFactor() { return sScale; }
float TKUtil::getScaleFactorX() { return sScaleX; }
float TKUtil::getScaleFactorY() { return sScaleY; }

void TKUtil::fullScreenResolution(engine::Node* node) {
  if (node == nullptr) return;
  node->setScaleX(sScaleX);
  node->setScaleY(sScaleY);
}

void TKUtil::exactFitResolution(engine::Node* node) {
  if (node == nullptr) return;
  node->setScaleX(sScale);
  node->setScaleY(sScale);
}

void TKUtil::adjustLabelFontSize(engine::LabelTTF* label, float minSize, float maxSize) {
  if (label == nullptr) return;
  float width = label->getContentSize().width;
  engine::RefPtr<engine::LabelTTF> probe = engine::RefPtr<engine::LabelTTF>::retain(engine::LabelTTF::create(label->text(), kFittingFont, maxSize));
  if (!probe) return;
  for (float size = maxSize; size > minSize; size -= 1) {
    probe->setFontSize(size);
    if (probe->getContentSize().width <= width) {
      label->setFontSize(size);
      return;
    }
  }
}
