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
#include <map>
#include <malloc.h>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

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

// Run each size in its own process (scripts/bench.sh does): a tree churned in the same process
// changes the heap the other side sees.
void BM_RatioToRapidJson(benchmark::State& state) {
  const std::string& text = gameState(static_cast<size_t>(state.range(0)));
  rapidjson::Document printed;
  printed.Parse(text.data(), text.size());
  KWMap* printedMap = KWJsonUtil::createKWMapFromString(text);
  double rapidParse = 0, kwParse = 0, kwRelease = 0, rapidPrint = 0, kwPrint = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      rapidjson::Document document;
      document.Parse(text.data(), text.size());
      benchmark::DoNotOptimize(document.IsObject());
    }
    rapidParse += secondsSince(start);

    start = Clock::now();
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    benchmark::DoNotOptimize(map);
    kwParse += secondsSince(start);
    start = Clock::now();
    map->release();
    kwRelease += secondsSince(start);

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
  state.counters["parse_x"] = kwParse / rapidParse;
  state.counters["parse_release_x"] = (kwParse + kwRelease) / rapidParse;
  state.counters["print_x"] = kwPrint / rapidPrint;
}
BENCHMARK(BM_RatioToRapidJson)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(32 << 10)->Arg(1 << 20)->Arg(4 << 20);

// Heap bytes held by the parsed tree of a 5,000-object game state, per byte of its text, for
// KWJsonUtil's tree ("kw_x") and RapidJSON's document ("rapidjson_x"). Run in its own process.
size_t heapInUse() { return mallinfo2().uordblks; }

void BM_TreeMemory(benchmark::State& state) {
  const std::string text = makeGameState(size_t(1) << 40, 5000);
  double kw = 0, rapid = 0;
  for (auto _ : state) {
    size_t before = heapInUse();
    KWMap* map = KWJsonUtil::createKWMapFromString(text);
    kw = double(heapInUse() - before);
    map->release();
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
}
BENCHMARK(BM_TreeMemory)->Iterations(1);

}  // namespace
