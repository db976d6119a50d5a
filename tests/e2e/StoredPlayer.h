// Players stored in the development server's database before its first start, in states a
// player reaches by playing, and the test's shared clock.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace e2e {

// The starter farm made at now for the player, as a player who played through the guided
// tutorial (e2e::finishGuidedTutorial) and saw the features' one-shot intros leaves it.
void buildPastTheTutorial(const std::string& userKey, const std::string& inviteCode, int64_t now,
                          rapidjson::Document* state);

// Stores the state as the player's in the server's database, made at now.
::testing::AssertionResult storePlayerState(const std::string& database, const std::string& userKey,
                                            const std::string& inviteCode, const rapidjson::Document& state,
                                            int64_t now);

// The player at the train's level with its intro seen, the train standing at the station since
// arrivedAt with the cars (the "train_cars_map" object as JSON), and nine open wheat orders.
void standTrainAtStation(rapidjson::Document* state, const std::string& userKey, int64_t arrivedAt,
                         const std::string& carsMap);
// The station's time of the catalogue's train (train_on_station_interval), in seconds.
constexpr int64_t kTrainStationSeconds = 72000;

// A withered apple tree at the cell (all the harvests it bears taken) in the stored grid.
void addWitheredTree(rapidjson::Document* state, const std::string& cid, int x, int y);

// One integer from a query of an SQLite file; -1 when it gives none.
int64_t queryCount(const std::string& file, const std::string& query);

// The shared clock file's time in seconds, and moving it on (os::SharedClock).
::testing::AssertionResult readClockSeconds(const std::string& clockFile, int64_t* seconds);
::testing::AssertionResult moveClockOn(const std::string& clockFile, int64_t seconds);

}  // namespace e2e
