// Durability of document saves under hostile conditions:
//  - a save loop killed with SIGKILL at random moments always leaves the
//    document complete (the previous or a newer version), at most five
//    backups, each complete, and no temporary file;
//  - a full disk and a read-only folder give their error and leave the
//    previous document untouched.
// The disk tests mount a small tmpfs (root only); they are skipped with a
// message where that is impossible.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/backups.h"

namespace fs = std::filesystem;
using nestkeep::files::write_portfolio_atomically;

namespace {

// Counted in the parent process only; the forked child reports through its exit status.
int g_failures = 0;

void fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  ++g_failures;
}

// A document whose every byte depends on its sequence number, so that a
// truncated or mixed file is recognised. Sizes vary between versions.
std::string make_content(std::uint64_t seq) {
  // Sizes run from 96 KiB to 240 KiB in steps of 24 KiB: version 7 has 96 KiB, version 8 has 120
  // KiB. Neighbouring versions always differ in size.
  const std::size_t size = 96 * 1024 + (seq % 7) * 24 * 1024;
  std::string out(size, '\0');
  std::memcpy(out.data(), &seq, 8);
  // The + 1 gives version 0 a non-zero start; the xor and shift steps below would otherwise yield
  // nothing but zeros.
  std::uint64_t x = seq * 0x9e3779b97f4a7c15ull + 1;
  // Stops short of the last 8 bytes, which take a second copy of the sequence number.
  for (std::size_t i = 8; i + 8 < size; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    out[i] = static_cast<char>(x);
  }
  std::memcpy(out.data() + size - 8, &seq, 8);
  return out;
}

// A missing or unreadable file gives an empty string, which `verify` reports as -1.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The sequence number of a complete document, or -1.
std::int64_t verify(const std::string& bytes) {
  // Anything shorter cannot hold both copies of the number, and the copy below needs at least 8
  // bytes.
  if (bytes.size() < 16) return -1;
  std::uint64_t seq = 0;
  std::memcpy(&seq, bytes.data(), 8);
  // Rebuilds the whole document from the number found and compares every byte. A garbage number is
  // harmless, as the size depends only on its remainder by 7.
  return bytes == make_content(seq) ? static_cast<std::int64_t>(seq) : -1;
}

// What lies beside the document in its folder. Broken backups are counted in `backups` too.
struct FolderState {
  int backups = 0;
  int temp_files = 0;
  int broken_backups = 0;
  std::vector<std::string> others;
};

FolderState inspect(const fs::path& dir, const std::string& name) {
  FolderState s;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n == name) continue;
    if (n.starts_with(".nestkeep-save-")) {
      ++s.temp_files;
    } else if (nestkeep::files::is_backup_of_file(n, name)) {
      ++s.backups;
      if (verify(read_file(e.path())) < 0) ++s.broken_backups;
    } else {
      s.others.push_back(n);
    }
  }
  return s;
}

// mkdtemp fills in the X characters in place, so the template must be a writable string. Failures
// of the set-up exit with 2, apart from the 1 of a failed test.
fs::path make_temp_dir(const char* stem) {
  std::string tmpl = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (::mkdtemp(tmpl.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  return tmpl;
}

// Each round forks a child that saves ever newer versions, kills it after a random delay and
// inspects the folder it leaves. `seq` is the newest version known to be on disk, and the next
// child continues from there.
void kill_test(int rounds) {
  const fs::path dir = make_temp_dir("nk-save-kill");
  const fs::path target = dir / "Budget.nestkeep";
  std::uint64_t seq = 1;
  if (!write_portfolio_atomically(target.string(), make_content(seq))) fail("kill: first save");
  // Kills land anywhere within about three saves, however fast the disk.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) {
    if (!write_portfolio_atomically(target.string(), make_content(++seq))) fail("kill: warm-up save");
  }
  const auto per_save =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 5;
  std::mt19937_64 rng(std::random_device{}());
  // At 4000 us per save the delay is drawn from 0 to 12000 us. The floor of 200 us keeps a range
  // to draw from when saves are very fast.
  std::uniform_int_distribution<long> delay_us(0, std::max<long>(3 * per_save, 200));
  std::uint64_t saves_seen = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      std::exit(2);
    }
    if (child == 0) {
      // The child leaves this loop only by being killed or by a failed save. _Exit skips the
      // flushing of buffers inherited from the parent, which would print their text twice.
      for (std::uint64_t next = seq + 1;; ++next) {
        if (!write_portfolio_atomically(target.string(), make_content(next))) std::_Exit(3);
      }
    }
    const long us = delay_us(rng);
    // Splits the delay into seconds and nanoseconds: 1250000 us becomes 1 s and 250000000 ns.
    const timespec pause{us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    // Waiting for the child before looking at the folder guarantees that nothing is writing there
    // any more.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) fail("kill: the save loop stopped by itself (status " + std::to_string(status) + ")");

    const std::int64_t now = verify(read_file(target));
    // Catches both a damaged document (-1) and a fall back to a version older than one already
    // seen. An unchanged version is fine, as the kill may come before the first save is done.
    if (now < static_cast<std::int64_t>(seq)) {
      fail("kill round " + std::to_string(round) + ": the document is not a complete version");
      break;
    }
    // With `seq` at 6 and version 9 on disk, three saves got through, and the next child starts at
    // 10.
    saves_seen += static_cast<std::uint64_t>(now) - seq;
    seq = static_cast<std::uint64_t>(now);
    const FolderState s = inspect(dir, "Budget.nestkeep");
    if (s.backups > 5) fail("kill round " + std::to_string(round) + ": " + std::to_string(s.backups) + " backups");
    if (s.broken_backups > 0) fail("kill round " + std::to_string(round) + ": an incomplete backup");
    // Looked at straight after the kill, with no further save in between that could tidy up.
    if (s.temp_files > 0) fail("kill round " + std::to_string(round) + ": a temporary file was left behind");
    for (const auto& n : s.others) fail("kill round " + std::to_string(round) + ": unexpected file " + n);
    if (g_failures > 0) break;
  }
  // If no save ever completed, the rounds have shown nothing about interrupted saves, so that
  // counts as a failure.
  if (saves_seen == 0) {
    fail("kill: too few saves completed between kills (" + std::to_string(saves_seen) + ")");
  }
  std::printf("kill: %d rounds, %llu saves completed between kills (%ld us per save)\n", rounds,
              static_cast<unsigned long long>(saves_seen), static_cast<long>(per_save));
  fs::remove_all(dir);
}

// Tries a save that has to fail with exactly `expected_error`, then checks that the document still
// equals `previous` and stands alone in its folder. The folder must therefore hold no backup
// beforehand. Every broken expectation is recorded, and true means that there was none.
bool expect_refused(const fs::path& target, const std::string& content, const std::string& expected_error,
                    const std::string& previous, const char* label) {
  const auto result = write_portfolio_atomically(target.string(), content);
  bool ok = true;
  if (result) {
    fail(std::string(label) + ": the save succeeded");
    ok = false;
  } else if (result.error() != expected_error) {
    fail(std::string(label) + ": error \"" + result.error() + "\", expected \"" + expected_error + "\"");
    ok = false;
  }
  if (read_file(target) != previous) {
    fail(std::string(label) + ": the previous document changed");
    ok = false;
  }
  const FolderState s = inspect(target.parent_path(), target.filename().string());
  if (s.temp_files != 0 || s.backups != 0 || !s.others.empty()) {
    fail(std::string(label) + ": files were left behind");
    ok = false;
  }
  return ok;
}

// Runs three refused saves against one small file system. Each depends on the one before having
// left the first document untouched. Without the right to mount, the tests are skipped and do not
// count as failed.
void disk_tests() {
  const fs::path mnt = make_temp_dir("nk-small-disk");
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
    std::printf("full-disk and read-only tests skipped: cannot mount a tmpfs (%s)\n", std::strerror(errno));
    fs::remove_all(mnt);
    return;
  }
  const fs::path target = mnt / "Budget.nestkeep";
  // The sizes are chosen for a disk of 1024 KiB. 400 + 700 KiB is too much for the new version
  // itself; 400 + 300 KiB fits, but another 400 KiB for a backup copy makes 1100 KiB.
  const std::string previous(400 * 1024, 'p');
  if (!write_portfolio_atomically(target.string(), previous)) fail("full disk: first save");
  // A backup from the first save would take room; there is none (new file).

  // The new version does not fit beside the previous one.
  if (expect_refused(target, std::string(700 * 1024, 'n'),
                     "Unable to write the temporary file atomically: No space left on device (os error 28)", previous,
                     "full disk")) {
    std::printf("full disk: refused, previous document intact\n");
  }
  // The new version fits, but a copy of the previous one for the backup does not.
  nestkeep::files::AtomicWriteFaults copy;
  copy.copy_backups = true;
  nestkeep::files::set_atomic_write_faults_for_tests(copy);
  if (expect_refused(target, std::string(300 * 1024, 'n'),
                     "Unable to preserve the previous portfolio atomically: No space left on device (os error 28)",
                     previous, "full disk, backup copy")) {
    std::printf("full disk, backup copy: refused, previous document intact\n");
  }
  // Cleared before the next case, so that the read-only save runs without the injected fault.
  nestkeep::files::clear_atomic_write_faults_for_tests();

  // A remount keeps the contents, so the previous document is still there to compare.
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m,mode=0700") != 0) {
    fail(std::string("read-only: cannot remount read-only: ") + std::strerror(errno));
  } else if (expect_refused(target, "new version",
                            "Unable to create the temporary file atomically: Read-only file system (os error 30)",
                            previous, "read-only folder")) {
    std::printf("read-only folder: refused, previous document intact\n");
  }
  ::umount2(mnt.c_str(), MNT_DETACH);
  // The file system is detached first, since nothing could be deleted on it while read-only; what
  // remains is the empty mount point.
  fs::remove_all(mnt);
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number becomes 0 rounds, and the kill test then fails because it saw
  // no completed save.
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  kill_test(rounds);
  disk_tests();
  std::printf("%s\n", g_failures == 0 ? "durability: ok" : "durability: FAILED");
  return g_failures == 0 ? 0 : 1;
}
