// The farmdevserver program as the run script uses it: on port 0 it prints the port it took,
// serves there with the salt of the settings file, and ends on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "platform/java/UtilHelper.h"

// Starts the server as a child process with a settings file, database and log in a temporary
// folder, and talks to it only from outside. The child's standard output comes back through a
// pipe, whose first line gives the port for the HTTP client. After one signed reply is checked the
// child is told to end, and its log is read once it has exited. POSIX leaves the declaration of
// environ to the program, and the child inherits this environment.
extern char** environ;

namespace {

TEST(ServerProgramTest, PrintsThePortItTookAndServesWithTheSettingsSalt) {
  testsupport::TempFolder folder;
  const std::string settings = folder.path() + "settings.json";
  std::ofstream(settings) << R"({"gameConfigurations": {"game_code": "farm", "request_salt": "program-salt-0123456789ab",
                                 "game_server_url": "http://127.0.0.1:8480/game/"}})";
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const std::string db = folder.path() + "server.sqlite";
  const std::string log = folder.path() + "server.log";
  const char* argv[] = {FARM_DEVSERVER_PATH, "--port", "0", "--db", db.c_str(), "--log", log.c_str(),
                        "--settings", settings.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, FARM_DEVSERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed, or fgets would wait forever on a server
  // that exits without printing.
  close(output[1]);

  std::FILE* lines = fdopen(output[0], "r");
  char first[256] = {0};
  ASSERT_NE(std::fgets(first, sizeof(first), lines), nullptr) << "the server printed nothing";
  int port = 0;
  // A result of 1 means the text before the port matched as well as the number.
  ASSERT_EQ(std::sscanf(first, "farmdevserver: listening on http://127.0.0.1:%d/", &port), 1) << first;
  EXPECT_GT(port, 0);

  httplib::Client client("127.0.0.1", port);
  httplib::Result reply = client.Get("/game/server/config", {{"X-ZAR-GAME-CODE", "farm"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->get_header_value("X-ZAR-RESPONSE-HASH"),
            javaside::UtilHelper::sha256Hex("program-salt-0123456789ab" + reply->body));
  EXPECT_NE(reply->body.find("\"status\":true"), std::string::npos) << reply->body;

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The default action of SIGTERM would count as a death by signal, so this passes only if the
  // program handles it and exits with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::fclose(lines);
  std::ifstream logged(log);
  std::string text((std::istreambuf_iterator<char>(logged)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("GET /game/server/config"), std::string::npos) << text;
  EXPECT_EQ(text.find("program-salt"), std::string::npos) << "the salt reached the log";
}

}  // namespace
