// Starts mirrorix through posix_spawn with its outputs redirected to files.
#include "support/process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/corpus.h"

// The child inherits this process's environment through it.
extern char** environ;

namespace testsupport {

RunResult runMirrorix(const std::vector<std::string>& args, const std::string& workingDir,
                      StdoutTarget target, const std::string& stdoutPath) {
  const std::string outPath = temporaryPath(".out");
  const std::string errPath = temporaryPath(".err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the child in the order they are added, before the program starts.
  switch (target) {
    case StdoutTarget::capture:
      // Truncated so the child's output starts from an empty file; mode 0600 gives only the owner
      // read and write.
      posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case StdoutTarget::devFull:
      // Every write to /dev/full fails with ENOSPC.
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case StdoutTarget::closed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case StdoutTarget::append:
      // O_APPEND without O_TRUNC keeps what the file already holds, and O_CREAT makes it when
      // missing.
      posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> words = mirrorixCommand();
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, which must stay alive until posix_spawn returns.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Added after the opens, so a relative stdoutPath is opened from the parent's folder rather than
  // from workingDir.
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = 0;
  RunResult result;
  // posix_spawn does not search PATH, so argv[0] must be a path: the launcher when there is one,
  // else the absolute binary.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // When the start fails, status stays -1 and both outputs stay empty.
  if (spawned != 0) return result;

  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 reports 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  collectOutputs(result, target, outPath, errPath);
  return result;
}

}  // namespace testsupport
