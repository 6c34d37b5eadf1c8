#pragma once
// Starts tests/standin/server.mjs (the HTTPS stand-in of the maker's service)
// for a test suite, points the application's clients at it through the
// test-only variables, and talks to its control endpoints.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/https_client.h"
#include "bridge/json.h"

extern char** environ;

namespace nestkeep::testing {

class StandinProcess {
 public:
  StandinProcess() {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string script = std::string(NK_SOURCE_DIR) + "/tests/standin/server.mjs";
    char* argv[] = {const_cast<char*>("node"), script.data(), nullptr};
    if (posix_spawnp(&pid_, "node", &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn node");
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_fd_ = in[1];
    FILE* f = fdopen(out[0], "r");
    char line[4096] = {};
    if (f == nullptr || fgets(line, sizeof line, f) == nullptr) throw std::runtime_error("stand-in did not start");
    fclose(f);
    Json info = Json::parse(line);
    origin = info["origin"];
    ca_file = info["caFile"];
    token_ = info["controlToken"];
    setenv("NESTKEEP_TEST_SERVICE_ORIGIN", origin.c_str(), 1);
    setenv("NESTKEEP_TEST_CA_FILE", ca_file.c_str(), 1);
  }

  ~StandinProcess() {
    close(stdin_fd_);  // the stand-in ends when its input closes
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("NESTKEEP_TEST_SERVICE_ORIGIN");
    unsetenv("NESTKEEP_TEST_CA_FILE");
  }

  // Registers canned answers: {"method","path","response":{...}} or a list.
  void route(const Json& routes) { control("POST", "routes", routes.dump()); }
  // Every request received since the last reset, in order.
  Json requests() { return Json::parse(control("GET", "requests", "")); }
  void reset() { control("POST", "reset", "{}"); }

  std::string origin;
  std::string ca_file;

 private:
  std::string control(const char* method, const char* action, std::string body) {
    platform::HttpsRequest r;
    r.method = method;
    r.url = origin + "/__standin/" + action;
    r.headers = {{"X-Standin-Control", token_}, {"Content-Type", "application/json"}};
    r.body = std::move(body);
    auto answer = platform::https_send(r);
    if (!answer || answer->head.status != 200) throw std::runtime_error(std::string("stand-in control failed: ") + action);
    return answer->body;
  }

  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  std::string token_;
};

}  // namespace nestkeep::testing
