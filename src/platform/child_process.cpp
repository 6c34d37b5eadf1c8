#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace nestkeep::platform {
namespace {

// Runs spawn requests one after another on one thread that lives as long as
// the process, so that PR_SET_PDEATHSIG never fires because a worker ended.
class Spawner {
 public:
  static Spawner& instance() {
    // Never destroyed: children may be started until exit. A process made by
    // fork() has no spawner thread, so it makes its own.
    static std::mutex guard;
    static Spawner* s = nullptr;
    static pid_t owner = 0;
    std::lock_guard lock(guard);
    if (!s || owner != ::getpid()) {
      s = new Spawner();
      owner = ::getpid();
    }
    return *s;
  }
  template <typename F>
  auto run(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto result = task.get_future();
    {
      std::lock_guard guard(lock_);
      queue_.emplace_back([&task] { task(); });
    }
    ready_.notify_one();
    return result.get();
  }

 private:
  Spawner() {
    std::thread([this] {
      for (;;) {
        std::function<void()> job;
        {
          std::unique_lock guard(lock_);
          ready_.wait(guard, [this] { return !queue_.empty(); });
          job = std::move(queue_.front());
          queue_.pop_front();
        }
        job();
      }
    }).detach();
  }
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
};

std::expected<std::unique_ptr<ChildProcess>, FileError> spawn_now(const ChildSpec& spec) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::unexpected(file_error(errno));
  UniqueFd out_read(out[0]), out_write(out[1]);
  if (::pipe2(err, O_CLOEXEC) != 0) return std::unexpected(file_error(errno));
  UniqueFd err_read(err[0]), err_write(err[1]);
  int status_pipe[2];  // reports a failed exec
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return std::unexpected(file_error(errno));
  UniqueFd status_read(status_pipe[0]), status_write(status_pipe[1]);

  // Everything the child needs is prepared before fork (no allocation after it).
  std::vector<std::string> env_strings;
  for (char** e = environ; e && *e; ++e) {
    bool replaced = false;
    for (const auto& [k, v] : spec.extra_env) replaced = replaced || std::string_view(*e).starts_with(k + "=");
    if (!replaced) env_strings.emplace_back(*e);
  }
  for (const auto& [k, v] : spec.extra_env) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_strings{spec.program};
  arg_strings.insert(arg_strings.end(), spec.args.begin(), spec.args.end());
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid < 0) return std::unexpected(file_error(errno));
  if (pid == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) _exit(127);  // the parent died before the signal was armed
    const int null_in = ::open("/dev/null", O_RDONLY);
    if (null_in < 0 || ::dup2(null_in, 0) < 0 || ::dup2(out_write.get(), 1) < 0 || ::dup2(err_write.get(), 2) < 0) {
      _exit(127);
    }
    const int keep = status_write.get();
    if (keep > 3) ::close_range(3, static_cast<unsigned>(keep - 1), 0);
    ::close_range(static_cast<unsigned>(keep + 1), ~0U, 0);
    if (keep != 3) ::close_range(3, 3, 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    const int e = errno;
    (void)!::write(keep, &e, sizeof e);
    _exit(127);
  }
  ::setpgid(pid, pid);  // also from here, so the group exists before anyone signals it
  status_write.reset();
  out_write.reset();
  err_write.reset();
  int exec_error = 0;
  ssize_t n;
  do {
    n = ::read(status_read.get(), &exec_error, sizeof exec_error);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof exec_error)) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::unexpected(file_error(exec_error));
  }
  return std::make_unique<ChildProcess>(pid, std::move(out_read), std::move(err_read));
}

}  // namespace

ChildProcess::~ChildProcess() { kill_and_wait(); }

std::expected<std::optional<int>, FileError> ChildProcess::try_wait() {
  if (exit_code_) return exit_code_;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r < 0) return std::unexpected(file_error(errno));
  if (r == 0) return std::optional<int>{};
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The group may still hold grandchildren: end them too.
  ::kill(-pid_, SIGKILL);
  return exit_code_;
}

bool ChildProcess::has_ended_or_is_ending() {
  if (exit_code_) return true;
  // /proc/<pid>/stat: "pid (comm) state ...": the comm may hold spaces and
  // parentheses, so the state is the first field after the last ") ".
  const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return false;
  const std::string_view stat(buffer, static_cast<std::size_t>(n));
  const auto close = stat.rfind(") ");
  if (close == std::string_view::npos || close + 2 >= stat.size()) return false;
  const char state = stat[close + 2];
  return state == 'Z' || state == 'X';
}

void ChildProcess::kill_and_wait() {
  if (exit_code_) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, 0);
  } while (r < 0 && errno == EINTR);
  exit_code_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : 128 + SIGKILL;
}

std::expected<std::unique_ptr<ChildProcess>, FileError> spawn_child(const ChildSpec& spec) {
  return Spawner::instance().run([&spec] { return spawn_now(spec); });
}

bool process_exists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace nestkeep::platform
