#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace TestSupport {

// Runs the real game executable (headless unless told otherwise) and waits for it, killing it
// after `timeout`.
class GameProcess {
 public:
  struct Launch {
    bool headless = true;
    std::vector<std::string> unsetVariables;  // left out of the game's environment
    std::vector<std::string> setVariables;    // "NAME=value", added to it (after the unset ones)
  };
  struct Outcome {
    int exitCode = -1;  // -1 when it did not exit by itself
    int signal = 0;     // the signal that ended it
    bool timedOut = false;
    std::string log;  // stdout and stderr
  };

  static Outcome Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    return Run(args, timeout, Launch());
  }
  static Outcome Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout, const Launch& launch) {
    TempFolder scratch;
    const std::filesystem::path logFile = scratch.Path() / "log";
    std::vector<std::string> all = {TESSELLE_EXECUTABLE};
    if (launch.headless) all.emplace_back("--headless");
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry = *variable;
      const std::string_view name = entry.substr(0, entry.find('='));
      bool unset = false;
      for (const std::string& u : launch.unsetVariables) unset = unset || name == u;
      for (const std::string& s : launch.setVariables) unset = unset || name == s.substr(0, s.find('='));
      if (!unset) envp.push_back(*variable);
    }
    std::vector<std::string> added = launch.setVariables;
    for (std::string& variable : added) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The game starts with the signals a player's shell gives it, even where this test was started
    // in the background (which ignores SIGINT): the quit tests send it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t quits;
    sigemptyset(&quits);
    sigaddset(&quits, SIGINT);
    sigaddset(&quits, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &quits);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + all[0]);

    Outcome out;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        out.timedOut = true;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && !out.timedOut) out.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    out.log = TempFolder::Read(logFile);
    return out;
  }
};

}  // namespace TestSupport
