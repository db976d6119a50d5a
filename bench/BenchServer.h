// The development server the benchmarks boot the game against: the device settings that point
// at it and its process on a free port. Each benchmark program defines FARM_BENCH_DEVSERVER_PATH
// and FARM_BENCH_RESOURCES_DIR.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

extern char** environ;

namespace benchserver {

constexpr char kUserKey[] = "bench-guest";  // the social login's id, the key the game signs with

// The desktop settings of a device folder whose game talks to the server on that port.
inline void writeSettings(const std::string& file, const std::string& device, int port, const char* salt) {
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
  std::ofstream(file) << R"({"deviceName": "bench", "osVersion": "desktop", "externalWritablePath": ")" << device
                      << R"(", "assetsPath": ")" << FARM_BENCH_RESOURCES_DIR << R"(",)"
                      << R"( "socialLogin": {"id": ")" << kUserKey
                      << R"(", "username": "Guest", "userType": "1", "loginType": "0"},)"
                      << R"( "gameConfigurations": {"game_id": 1, "app_key": "desktop", "game_code": "farm",)"
                      << R"( "game_server_url": ")" << base << R"(", "social_server_url": ")" << base << R"(social/",)"
                      << R"( "game_log_server_url": ")" << base << R"(log/", "in_app_log_server_url": ")" << base
                      << R"(iap/", "request_salt": ")" << salt << R"(", "social_server_key": "bench-social-key"}})";
}

// The development server on a free port; 0 when it did not start.
inline pid_t startServer(const std::string& folder, int* port, const char* salt) {
  const std::string settings = folder + "server-settings.json", db = folder + "server.sqlite",
                    log = folder + "server.log";
  writeSettings(settings, folder + "device/", 8480, salt);
  int output[2];
  if (pipe(output) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const char* argv[] = {FARM_BENCH_DEVSERVER_PATH, "--port", "0", "--db", db.c_str(), "--log", log.c_str(),
                        "--settings", settings.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, FARM_BENCH_DEVSERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::FILE* lines = fdopen(output[0], "r");
  char first[256] = {0};
  const bool read = spawned == 0 && std::fgets(first, sizeof(first), lines) != nullptr &&
                    std::sscanf(first, "farmdevserver: listening on http://127.0.0.1:%d/", port) == 1;
  std::fclose(lines);
  if (read) return pid;
  if (spawned == 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return 0;
}

}  // namespace benchserver
