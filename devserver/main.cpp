// farmdevserver: the development game, log and social server on a loopback port.
//   farmdevserver [--port N] [--db FILE] [--log FILE] [--settings FILE] [--catalogue DIR]
//                 [--config FILE] [--resources DIR] [--messages FILE] [--clock FILE]
// --port 0 takes any free port; the port in use is printed as the first line of the output.
// The salts, the game code and the servers' paths come from the client's settings file; the game
// constants of the configuration reply from the catalogue folder's config.json or --config FILE,
// its user messages from the catalogue folder's game_messages.json or --messages FILE. --clock
// FILE takes the server's time from a clock file that fast hosts and a test harness move.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "ClockFile.h"
#include "DevServer.h"
#include "ServerLog.h"
#include "ServerSettings.h"

namespace {

struct Options {
  int port = 8480;
  std::string database = FARM_DEVSERVER_DEFAULT_DB;
  std::string logFile;
  std::string settings = FARM_DEVSERVER_DEFAULT_SETTINGS;
  std::string catalogue = FARM_DEVSERVER_CATALOGUE_DIR;
  std::string config;  // empty: the catalogue folder's config.json
  std::string resources = FARM_DEVSERVER_RESOURCES_DIR;
  std::string messages;  // empty: the catalogue folder's game_messages.json
  std::string clock;  // empty: the real clock
};

bool parsePort(const char* text, int* port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 0 || value > 65535) return false;
  *port = static_cast<int>(value);
  return true;
}

bool parseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      if (!parsePort(argv[++i], &options->port)) return false;
    } else if (std::strcmp(argv[i], "--db") == 0 && hasValue) {
      options->database = argv[++i];
    } else if (std::strcmp(argv[i], "--log") == 0 && hasValue) {
      options->logFile = argv[++i];
    } else if (std::strcmp(argv[i], "--settings") == 0 && hasValue) {
      options->settings = argv[++i];
    } else if (std::strcmp(argv[i], "--catalogue") == 0 && hasValue) {
      options->catalogue = argv[++i];
    } else if (std::strcmp(argv[i], "--config") == 0 && hasValue) {
      options->config = argv[++i];
    } else if (std::strcmp(argv[i], "--resources") == 0 && hasValue) {
      options->resources = argv[++i];
    } else if (std::strcmp(argv[i], "--messages") == 0 && hasValue) {
      options->messages = argv[++i];
    } else if (std::strcmp(argv[i], "--clock") == 0 && hasValue) {
      options->clock = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "farmdevserver: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: farmdevserver [--port N] [--db FILE] [--log FILE] [--settings FILE] [--catalogue DIR]"
                 " [--config FILE] [--resources DIR] [--messages FILE] [--clock FILE]\n");
    return 2;
  }
  std::string error;
  devserver::ServerSettings settings;
  if (!devserver::ServerSettings::loadFile(options.settings, &settings, &error)) return fail(error);
  devserver::ServerLog log;
  if (!options.logFile.empty() && !log.openFile(options.logFile, &error)) return fail(error);

  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(options.database).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

  devserver::DevServer server(settings, &log);
  server.setConfigFile(options.config);
  server.setResourcesFolder(options.resources);
  server.setMessagesFile(options.messages);
  if (!options.clock.empty()) {
    devserver::DevServer::Clock clock;
    if (!devserver::clockFromFile(options.clock, &log, &clock, &error)) return fail(error);
    server.setClock(std::move(clock));
  }
  if (!server.open(options.database, options.catalogue, &error) || !server.listen(options.port, &error))
    return fail(error);

  // The signals that end the server are taken by this thread alone, after the serving thread
  // started with them blocked.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  sigaddset(&endSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
  server.start();
  std::printf("farmdevserver: listening on http://127.0.0.1:%d/\n", server.port());
  std::fflush(stdout);
  log.line("listening on 127.0.0.1:%d with %zu stores", server.port(), server.catalogue().stores().size());

  int received = 0;
  sigwait(&endSignals, &received);
  log.line("stopping on signal %d", received);
  server.stop();
  return 0;
}
