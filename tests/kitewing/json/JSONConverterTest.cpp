// Engine dictionaries from JSON text and back.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/JSONConverter.h"
#include "platform/engine/Array.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Ref.h"
#include "platform/engine/String.h"

namespace {

// Checks a converter between JSON text and the engine's dictionaries in both directions: which
// class a JSON value is given, which inputs are refused with a null result, and how a dictionary
// prints. The last test sends its own output back through the reader, so a mistake in escaping
// shows. Dictionaries that come from the reader are released by the test, while those made with
// create are left to the autorelease pool.
TEST(JSONConverterTest, ReadsObjectsIntoEngineValues) {
  engine::Dictionary* d = JSONConverter::dictionaryFrom(
      R"({"id":"42","n":7,"big":5000000000,"r":1.5,"ok":true,"none":null,"list":["a",{"k":"v"}]})");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->valueForKey("id")->str(), "42");
  EXPECT_EQ(dynamic_cast<engine::Integer*>(d->objectForKey("n"))->getValue(), 7);
  // 5000000000 does not fit a 32-bit integer, whose largest value is 2147483647, so it arrives as
  // a Double although its text has no decimal point.
  EXPECT_EQ(dynamic_cast<engine::Double*>(d->objectForKey("big"))->getValue(), 5e9);
  EXPECT_EQ(dynamic_cast<engine::Double*>(d->objectForKey("r"))->getValue(), 1.5);
  EXPECT_TRUE(dynamic_cast<engine::Bool*>(d->objectForKey("ok"))->getValue());
  // A null member reads like a key that is absent.
  EXPECT_EQ(d->objectForKey("none"), nullptr);
  auto* list = dynamic_cast<engine::Array*>(d->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2u);
  EXPECT_EQ(dynamic_cast<engine::Dictionary*>(list->objectAtIndex(1))->valueForKey("k")->str(), "v");
  d->release();
}

TEST(JSONConverterTest, RefusesWhatIsNotAnObject) {
  // Valid JSON is not enough: an array or a plain string at the top is refused just like a text
  // that is cut short.
  for (const char* text : {"", "   ", "[1,2]", "\"text\"", "{\"a\":", "nul"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(JSONConverter::dictionaryFrom(text), nullptr);
  }
  EXPECT_EQ(JSONConverter::dictionaryFrom(nullptr), nullptr);
}

TEST(JSONConverterTest, WritesInInsertionOrderAndReadsBack) {
  engine::Dictionary* d = engine::Dictionary::create();
  d->setObject(engine::String::create("7"), "id");
  d->setObject(engine::String::create("a \"quoted\"\n name"), "username");
  d->setObject(engine::Integer::create(-3), "count");
  d->setObject(engine::Double::create(2.5), "ratio");
  d->setObject(engine::Bool::create(false), "flag");
  engine::Array* a = engine::Array::create();
  a->addObject(engine::String::create("x"));
  d->setObject(a, "list");
  std::string text = JSONConverter::strFrom(d);
  EXPECT_EQ(text, R"({"id":"7","username":"a \"quoted\"\n name","count":-3,"ratio":2.5,"flag":false,"list":["x"]})");
  engine::Dictionary* back = JSONConverter::dictionaryFrom(text.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->valueForKey("username")->str(), "a \"quoted\"\n name");
  back->release();
  // A null dictionary prints as an empty object, so the result is still readable JSON.
  EXPECT_EQ(JSONConverter::strFrom(nullptr), "{}");
  engine::AutoreleasePool::getInstance()->clear();  // no director frame drains it here
}

}  // namespace
