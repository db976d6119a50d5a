// Parsing and printing a game-state-like JSON document of about 1 MB through KWJsonUtil, next to
// RapidJSON alone on the same text.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObjectPool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWTreeArena.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace {

// Farm objects with ints, doubles, strings, bools and nulls in nested maps and arrays: objects are
// added until the text reaches targetBytes or holds maxObjects of them.
std::string makeGameState(size_t targetBytes, int maxObjects = 1 << 30) {
  std::string s = R"({"user":{"id":"u-4711","level":37,"xp":1234567,"coins":98765,"gems":321,)"
                  R"("name":"Farmer \"Joe\"","tutorialDone":true,"lastSeen":1767225600123},"objects":[)";
  uint32_t seed = 12345;
  auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; s.size() < targetBytes && i < maxObjects; ++i) {
    if (i > 0) s += ',';
    uint32_t r = next();
    s += "{\"id\":" + std::to_string(100000 + i) + ",\"key\":\"1_" + std::to_string(r % 9) + "_" +
         std::to_string(r % 97) + "\",\"x\":" + std::to_string(r % 128) + ",\"y\":" + std::to_string((r >> 8) % 128) +
         ",\"state\":" + std::to_string(r % 5) + ",\"progress\":" + std::to_string((r % 1000) / 7.0) +
         ",\"flipped\":" + ((r & 1) ? "true" : "false") + ",\"crop\":null,\"startTime\":" +
         std::to_string(1767225600000LL + r) + ",\"products\":[" + std::to_string(r % 13) + "," +
         std::to_string(r % 17) + ",\"2_" + std::to_string(r % 31) + "_1\"],\"extra\":{\"speedUps\":" +
         std::to_string(r % 3) + ",\"multiplier\":1.25,\"label\":\"field " + std::to_string(i) + "\"}}";
  }
  s += R"(],"storage":{"capacity":250,"items":{"2_1_1":12,"2_1_2":0,"2_3_4":7}},"orders":[]})";
  return s;
}

const std::string& gameState(size_t bytes = 1 << 20) {
  static std::map<size_t, std::string> texts;
  std::string& text = texts[bytes];
  if (text.empty()) text = makeGameState(bytes);
  return text;
}

void BM_KWJsonUtilParse(benchmark::State& state) {
  const std::string& text = gameState();
  for (auto _ : state) {
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    benchmark::DoNotOptimize(map);
    map->release();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_KWJsonUtilParse)->Unit(benchmark::kMillisecond);

// The same with the release of the tree left out of the time.
void BM_KWJsonUtilParseOnly(benchmark::State& state) {
  const std::string& text = gameState();
  for (auto _ : state) {
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    benchmark::DoNotOptimize(map);
    state.PauseTiming();
    map->release();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_KWJsonUtilParseOnly)->Unit(benchmark::kMillisecond);

void BM_KWJsonUtilPrint(benchmark::State& state) {
  KWMap* map = KWJsonUtil::createKWMapFromString(gameState());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = KWJsonUtil::getStringFromMap(map);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  map->release();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_KWJsonUtilPrint)->Unit(benchmark::kMillisecond);

void BM_RapidJsonDomParse(benchmark::State& state) {
  const std::string& text = gameState();
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.IsObject());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RapidJsonDomParse)->Unit(benchmark::kMillisecond);

// The reader KWJsonUtil drives, with no tree built: the floor of the conversion.
void BM_RapidJsonReaderRawNumbers(benchmark::State& state) {
  const std::string& text = gameState();
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
  for (auto _ : state) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    rapidjson::BaseReaderHandler<> handler;
    benchmark::DoNotOptimize(reader.Parse<kFlags>(stream, handler).IsError());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RapidJsonReaderRawNumbers)->Unit(benchmark::kMillisecond);

void BM_RapidJsonDomPrint(benchmark::State& state) {
  rapidjson::Document document;
  document.Parse(gameState().data(), gameState().size());
  size_t bytes = 0;
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    bytes = buffer.GetSize();
    benchmark::DoNotOptimize(buffer.GetString());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_RapidJsonDomPrint)->Unit(benchmark::kMillisecond);

// The ratios of the goal, with both sides timed in the same iteration so that a changing load on
// the machine affects both alike: KWJsonUtil parse / RapidJSON DOM parse ("parse_x"), the same with
// the release of the tree ("parse_release_x"), and KWJsonUtil print / RapidJSON print ("print_x").
using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The flags KWJsonUtil reads with, on its own copy of the text.
constexpr unsigned kReaderFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;

// Run each size in its own process (scripts/bench.sh does): a tree churned in the same process
// changes the heap the other side sees.
// Minor page faults of the process so far.
long pageFaults() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_RatioToRapidJson(benchmark::State& state) {
  const std::string& text = gameState(static_cast<size_t>(state.range(0)));
  rapidjson::Document printed;
  printed.Parse(text.data(), text.size());
  KWMap* printedMap = KWJsonUtil::createKWMapFromString(text);
  double rapidParse = 0, reader = 0, kwParse = 0, kwRelease = 0, rapidPrint = 0, kwPrint = 0;
  double rapidFaults = 0, kwFaults = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      std::unique_ptr<char[]> copy(new char[text.size() + 1]);
      std::memcpy(copy.get(), text.data(), text.size());
      copy[text.size()] = '\0';
      rapidjson::InsituStringStream stream(copy.get());
      rapidjson::Reader events;
      rapidjson::BaseReaderHandler<> handler;
      benchmark::DoNotOptimize(events.Parse<kReaderFlags>(stream, handler).IsError());
    }
    reader += secondsSince(start);

    long faults = pageFaults();
    start = Clock::now();
    {
      rapidjson::Document document;
      document.Parse(text.data(), text.size());
      benchmark::DoNotOptimize(document.IsObject());
    }
    rapidParse += secondsSince(start);
    rapidFaults += double(pageFaults() - faults);
    faults = pageFaults();

    start = Clock::now();
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    benchmark::DoNotOptimize(map);
    kwParse += secondsSince(start);
    start = Clock::now();
    map->release();
    kwRelease += secondsSince(start);
    kwFaults += double(pageFaults() - faults);

    start = Clock::now();
    {
      rapidjson::StringBuffer buffer;
      rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
      printed.Accept(writer);
      benchmark::DoNotOptimize(buffer.GetString());
    }
    rapidPrint += secondsSince(start);

    start = Clock::now();
    std::string out = KWJsonUtil::getStringFromMap(printedMap);
    benchmark::DoNotOptimize(out.data());
    kwPrint += secondsSince(start);
  }
  printedMap->release();
  // The reader KWJsonUtil drives, with no tree built: what the conversion cannot go below.
  state.counters["reader_x"] = reader / rapidParse;
  state.counters["parse_x"] = kwParse / rapidParse;
  state.counters["parse_release_x"] = (kwParse + kwRelease) / rapidParse;
  state.counters["print_x"] = kwPrint / rapidPrint;
  // Where parse_release_x goes beyond the reader: building the tree, then releasing it (RapidJSON
  // frees its pool's chunks, visiting no value). And the page faults of each side's tree per
  // parse and release, which grow with the memory a tree takes.
  state.counters["build_x"] = (kwParse - reader) / rapidParse;
  state.counters["release_x"] = kwRelease / rapidParse;
  const double runs = double(state.iterations());
  state.counters["kw_faults"] = kwFaults / runs;
  state.counters["rapidjson_faults"] = rapidFaults / runs;
}
BENCHMARK(BM_RatioToRapidJson)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(32 << 10)->Arg(1 << 20)->Arg(4 << 20);

// Heap bytes held by the parsed tree of a 5,000-object game state, per byte of its text, for
// KWJsonUtil's tree ("kw_x") and RapidJSON's document ("rapidjson_x"). Run in its own process.
// Chunks of the main heap and mapped ones alike (large and over-aligned blocks may be mapped).
size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Also the pools' slabs a freed tree leaves taken, over those of a warm start (the shared boxes
// of small numbers live for the process): "pool_cached_bytes" while this thread still caches its
// freed blocks, "pool_left_bytes" once it has handed them back; and the tree arenas' chunks still
// held after the release ("arena_left_bytes").
void BM_TreeMemory(benchmark::State& state) {
  const std::string text = makeGameState(size_t(1) << 40, 5000);
  KWJsonUtil::createKWMapFromString(text)->release();
  KWObjectPool::releaseCached();
  const double poolBase = double(KWObjectPool::bytesHeld());
  double kw = 0, rapid = 0, poolCached = 0, poolLeft = 0, arenaLeft = 0;
  const double arenaBase = double(KWTreeArena::bytesHeld());
  for (auto _ : state) {
    size_t before = heapInUse();
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    kw = double(heapInUse() - before);
    map->release();
    arenaLeft = double(KWTreeArena::bytesHeld()) - arenaBase;
    poolCached = double(KWObjectPool::bytesHeld()) - poolBase;
    KWObjectPool::releaseCached();
    poolLeft = double(KWObjectPool::bytesHeld()) - poolBase;
    before = heapInUse();
    {
      auto* document = new rapidjson::Document();
      document->Parse(text.data(), text.size());
      rapid = double(heapInUse() - before);
      delete document;
    }
  }
  state.counters["text_bytes"] = double(text.size());
  state.counters["kw_x"] = kw / double(text.size());
  state.counters["rapidjson_x"] = rapid / double(text.size());
  state.counters["pool_cached_bytes"] = poolCached;
  state.counters["pool_left_bytes"] = poolLeft;
  state.counters["arena_left_bytes"] = arenaLeft;
}
BENCHMARK(BM_TreeMemory)->Iterations(1);

// Where the tree's bytes go, per byte of text, by part of the object model: the object headers
// every value carries (vtable, count, arena offset and watched bit), the maps with their entries
// (a one-word key and the value), the shared copies of the keys too long to lie in an entry, the
// arrays with their element slots, the strings' values, what the boxed numbers add, and the room
// the arena's chunks hold beyond all that. Shared boxes (small integers, booleans) cost nothing.
// The tree lives in its arena; only a string's own buffer, when its text does not fit inside the
// std::string, is a heap chunk (counted with glibc's 8-byte head rounded to 16).
struct TreeTally {
  double headers = 0, entries = 0, keyCopies = 0, slots = 0, strings = 0, stringBuffers = 0, numbers = 0;
  std::set<const char*> sharedKeys;
};

double chunk(size_t bytes) { return double((bytes + 8 + 15) / 16 * 16); }

double stringBuffer(const std::string& s) {
  static const size_t inlineCapacity = std::string().capacity();
  return s.capacity() > inlineCapacity ? chunk(s.capacity() + 1) : 0;
}

void tally(const KWObject* value, TreeTally* t);

void tallyMap(const KWMap* map, TreeTally* t) {
  t->headers += sizeof(KWObject);
  t->entries += double(sizeof(KWMap) - sizeof(KWObject)) + double(size_t(map->count()) * sizeof(KWMap::Entry));
  for (const auto& [key, value] : *map) {
    // A length, the bytes and a NUL, in 8-byte steps.
    if (key.size() > KWMapKey::kInlineBytes && t->sharedKeys.insert(key.data()).second) {
      t->keyCopies += double((4 + key.size() + 1 + 7) / 8 * 8);
    }
    tally(value, t);
  }
}

void tallyArray(const KWArray* array, TreeTally* t) {
  t->headers += sizeof(KWObject);
  t->slots += double(sizeof(KWArray) - sizeof(KWObject)) + double(size_t(array->count()) * sizeof(KWObject*));
  for (int i = 0; i < array->count(); ++i) tally(array->getValueAtIndex(i), t);
}

void tally(const KWObject* value, TreeTally* t) {
  switch (value->getCID()) {
    case kKWClassIdMap:
      return tallyMap(static_cast<const KWMap*>(value), t);
    case kKWClassIdArray:
      return tallyArray(static_cast<const KWArray*>(value), t);
    case kKWClassIdString: {
      const auto* text = static_cast<const KWString*>(value);
      t->headers += sizeof(KWObject);
      t->strings += double(sizeof(KWString) - sizeof(KWObject));
      t->stringBuffers += stringBuffer(text->getValue());
      return;
    }
    case kKWClassIdLongLong: {
      const int64_t v = static_cast<const KWLongLong*>(value)->getValue();
      if (v >= -16 && v <= 1023) return;  // a shared box
      t->headers += sizeof(KWObject);
      t->numbers += double(sizeof(KWLongLong) - sizeof(KWObject));
      return;
    }
    case kKWClassIdDouble:
      t->headers += sizeof(KWObject);
      t->numbers += double(sizeof(KWDouble) - sizeof(KWObject));
      return;
    default:
      return;  // shared booleans
  }
}

void BM_TreeParts(benchmark::State& state) {
  const std::string text = makeGameState(size_t(1) << 40, 5000);
  TreeTally t;
  double arenaBytes = 0;
  for (auto _ : state) {
    const size_t before = KWTreeArena::bytesHeld();
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    arenaBytes = double(KWTreeArena::bytesHeld() - before);
    t = TreeTally();
    tally(map, &t);
    map->release();
  }
  const double n = double(text.size());
  const double inArena = t.headers + t.entries + t.keyCopies + t.slots + t.strings + t.numbers;
  state.counters["total_x"] = (arenaBytes + t.stringBuffers) / n;
  state.counters["headers_x"] = t.headers / n;
  state.counters["entries_x"] = t.entries / n;
  state.counters["key_copies_x"] = t.keyCopies / n;
  state.counters["slots_x"] = t.slots / n;
  state.counters["strings_x"] = (t.strings + t.stringBuffers) / n;
  state.counters["numbers_x"] = t.numbers / n;
  state.counters["arena_slack_x"] = (arenaBytes - inArena) / n;
}
BENCHMARK(BM_TreeParts)->Iterations(1);

}  // namespace
