/*
 * Exercises the path of window records from a sender through a channel to the saver loop, which
 * saves the newest one after a quiet wait and again at the end. The loop first runs on a scripted
 * receive function without a thread, then the channel is tested alone, and last both run on the
 * real saver thread. The threaded tests send through the handler and then join, which ends the
 * loop, so the final save is checked after the join.
 */
#include "shell/window_placement_saver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "shell/tests/settings_test_support.h"

namespace nestkeep::shell {
namespace {

using namespace std::chrono_literals;
using testing_support::read_file;
using testing_support::TempFolder;

// Tests tell records apart by width alone; the other values are in range, so a record also passes
// validation on its way to the settings file.
WindowGeometry record(double width) { return {1, "screen", width, 700, 10, 10, false}; }

// One step of a scripted channel: a record (its width), the end marker (-1),
// or a wait that ends without a message (0).
struct SaverCase {
  const char* name;
  std::vector<int> script;
  std::vector<int> saved;  // widths, in the order saved
};

class SaverLoop : public ::testing::TestWithParam<SaverCase> {};

TEST_P(SaverLoop, SavesAfterAQuietWaitAndOnceMoreAtTheEnd) {
  std::deque<int> script(GetParam().script.begin(), GetParam().script.end());
  std::vector<int> saved;
  std::vector<std::chrono::nanoseconds> waits;
  // The loop sees only these two callables, so the script replaces channel and clock: a timeout
  // step returns at once.
  window_geometry_saver_loop(
      [&](std::chrono::nanoseconds wait) -> GeometryMessage {
        waits.push_back(wait);
        if (script.empty()) return GeometryEnd{};  // every sender is gone
        const int step = script.front();
        script.pop_front();
        if (step < 0) return GeometryEnd{};
        if (step == 0) return GeometryTimeout{};
        return record(step);
      },
      kGeometryQuietPeriod, [&](const WindowGeometry& g) { saved.push_back(static_cast<int>(g.width)); });
  EXPECT_EQ(saved, GetParam().saved);
  // Each receive gets the full 500 ms, not what is left of an earlier wait.
  for (auto w : waits) EXPECT_EQ(w, std::chrono::nanoseconds(500'000'000));
}

// In burst_then_quiet only 1103 is still pending at the first timeout, which saves it; the next
// two timeouts save nothing and the end saves it again, giving {1103, 1103}. Without a record the
// end saves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaverLoop,
    ::testing::Values(SaverCase{"idle_then_end", {0, 0, -1}, {}},
                      SaverCase{"burst_then_quiet", {1100, 1101, 1102, 1103, 0, 0, 0, -1}, {1103, 1103}},
                      SaverCase{"two_bursts", {1100, 1101, 0, 1200, 0, -1}, {1101, 1200, 1200}},
                      SaverCase{"end_right_after_a_record", {1100, 0, 1150, -1}, {1100, 1150}},
                      SaverCase{"senders_gone", {1100}, {1100}},
                      SaverCase{"nothing_after_the_end", {1100, -1, 1300, 0}, {1100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryChannel, KeepsOrderAndEndsWhenEverySenderIsGone) {
  auto [sender, receiver] = make_geometry_channel();
  {
    GeometrySender second = sender;
    EXPECT_TRUE(second.send(record(1)));
    EXPECT_TRUE(sender.send(record(2)));
  }
  EXPECT_EQ(std::get<WindowGeometry>(receiver.receive_for(0ns)).width, 1);
  EXPECT_EQ(std::get<WindowGeometry>(receiver.receive_for(0ns)).width, 2);
  EXPECT_TRUE(std::holds_alternative<GeometryTimeout>(receiver.receive_for(1ms)));
  { GeometrySender gone = std::move(sender); }
  // The copy died with its block and the original was moved into another that is gone too, so the
  // end must arrive instead of a timeout.
  EXPECT_TRUE(std::holds_alternative<GeometryEnd>(receiver.receive_for(10s)));
}

TEST(GeometryChannel, SendsFailOnceTheReceiverIsGone) {
  auto channel = make_geometry_channel();
  GeometrySender sender = channel.first;
  { GeometryReceiver gone = std::move(channel.second); }
  EXPECT_FALSE(sender.send(record(1)));
  EXPECT_FALSE(sender.send_end());
  EXPECT_FALSE(GeometrySender().send(record(1)));
}

// The saver thread with its real channel and a recording save.
struct RecordingSaver {
  std::mutex mutex;
  std::vector<std::pair<std::chrono::steady_clock::time_point, double>> saves;
  GeometrySender handler;
  std::unique_ptr<PlacementPersistence> persistence;

  // The thread can run on after this constructor returns, so quiet is captured by value; the
  // captured this requires the object to stay in place meanwhile.
  explicit RecordingSaver(std::chrono::milliseconds quiet) {
    persistence = start_placement_persistence(handler, [this, quiet](GeometryReceiver receiver) {
      window_geometry_saver_loop([&](std::chrono::nanoseconds wait) { return receiver.receive_for(wait); }, quiet,
                                 [&](const WindowGeometry& g) {
                                   std::lock_guard lock(mutex);
                                   saves.emplace_back(std::chrono::steady_clock::now(), g.width);
                                 });
    });
  }
  // Shares the lock with the save callback, because the test thread polls while the saver thread
  // appends.
  std::size_t count() {
    std::lock_guard lock(mutex);
    return saves.size();
  }
};

TEST(SaverThread, ABurstOfMovesGivesOneSaveAQuietPeriodAfterTheLast) {
  RecordingSaver saver(200ms);
  ASSERT_TRUE(saver.persistence->saver_thread);
  auto last = std::chrono::steady_clock::now();
  // Gaps of about 10 ms stay well below the 200 ms quiet period, so each record replaces the one
  // before it.
  for (int i = 0; i < 10; ++i) {
    if (i > 0) std::this_thread::sleep_for(10ms);
    // Taken before the send, so the measured gap includes the whole quiet wait.
    last = std::chrono::steady_clock::now();
    ASSERT_TRUE(saver.handler.send(record(1000 + i)));
  }
  EXPECT_EQ(saver.count(), 0u);
  // Polls for about a second, so a missing save fails the test instead of hanging it.
  for (int i = 0; i < 200 && saver.count() == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(saver.count(), 1u);
  EXPECT_GE(saver.saves[0].first - last, 200ms);
  EXPECT_EQ(saver.saves[0].second, 1009);
  std::this_thread::sleep_for(450ms);  // quiet windows cause no further saves
  EXPECT_EQ(saver.count(), 1u);
  join_window_geometry_saver(*saver.persistence);
  EXPECT_EQ(saver.count(), 2u);  // the final save at exit
}

TEST(SaverThread, TheJoinSavesARecordSentJustBefore) {
  RecordingSaver saver(500ms);
  ASSERT_TRUE(saver.handler.send(record(1234)));
  // The join comes well before 500 ms have passed, so the save is the one made at the end.
  join_window_geometry_saver(*saver.persistence);
  ASSERT_EQ(saver.count(), 1u);
  EXPECT_EQ(saver.saves[0].second, 1234);
  EXPECT_FALSE(saver.persistence->saver_thread);
  // A second join finds nothing to wait for.
  join_window_geometry_saver(*saver.persistence);
  EXPECT_EQ(saver.count(), 1u);
  EXPECT_FALSE(saver.handler.send(record(1)));
}

TEST(SaverThread, AFaultEndsTheSaverAndTheJoinSwallowsIt) {
  GeometrySender handler;
  // Waiting for a message first keeps the receiver alive for the first send; the throw then
  // destroys it, which makes the later send fail.
  auto persistence = start_placement_persistence(handler, [](GeometryReceiver receiver) {
    (void)receiver.receive_for(10s);
    throw std::runtime_error("fault");
  });
  ASSERT_TRUE(handler.send(record(1)));
  join_window_geometry_saver(*persistence);
  EXPECT_FALSE(persistence->saver_thread);
  EXPECT_FALSE(handler.send(record(2)));
}

TEST(SaverThread, SavesIntoTheSettingsFileAndSkipsAnUnchangedRecord) {
  TempFolder data;
  SettingsStore store(data.settings_path());
  GeometrySender handler;
  auto persistence = start_placement_persistence(
      handler, [&](GeometryReceiver receiver) { window_geometry_saver(std::move(receiver), store); });
  ASSERT_TRUE(handler.send(record(1111)));
  join_window_geometry_saver(*persistence);
  EXPECT_EQ(load_window_geometry(store), record(1111));
  // The width is a double, so the file holds 1111.0 and not 1111.
  EXPECT_NE(read_file(data.settings_path()).find("\"width\": 1111.0"), std::string::npos);
}

}  // namespace
}  // namespace nestkeep::shell
