/*
 * Runs InOrder with a callback that makes results and one that takes them, and checks the contract
 * between the two. Making may happen on several workers at once and finish in any order, while
 * taking follows the index from 0 upwards. What the making callback changes is therefore atomic or
 * guarded by a mutex, while the vector that records the taken indices has no lock. Stopping early
 * and failing are checked by the indices that were taken up to that point.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/InOrder.h"

namespace dw {
namespace {

TEST(InOrder, TakesEveryResultOnceInItsOrder) {
  for (const int workers : {1, 3, 16}) {
    for (const int count : {0, 1, 7}) {
      // One counter per index shows a result made twice as well as one never made. They are atomic
      // because several workers may be making results at the same time.
      std::vector<std::atomic<int>> made(static_cast<std::size_t>(count));
      std::vector<int> taken;
      InOrder(
          count, workers,
          [&](int i) {
            ++made[static_cast<std::size_t>(i)];
            return i * 10;
          },
          [&](int i, int result) {
            EXPECT_EQ(result, i * 10);
            taken.push_back(i);
            return true;
          });
      std::vector<int> expected;
      for (int i = 0; i < count; ++i) expected.push_back(i);
      EXPECT_EQ(taken, expected) << workers << " workers, " << count << " results";
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(made[static_cast<std::size_t>(i)].load(), 1) << workers << " workers, " << i;
      }
    }
  }
}

// The first result is made last, while the others are made beside it: they
// still wait for it.
TEST(InOrder, ResultsMadeEarlyWaitForThoseBefore) {
  constexpr int kCount = 6;
  std::mutex mutex;
  std::condition_variable changed;
  int others = 0;
  bool othersFirst = false;
  std::vector<int> taken;
  InOrder(
      kCount, 4,
      [&](int i) {
        std::unique_lock lock(mutex);
        if (i == 0) {
          // Waiting releases the mutex, so the other workers can get in and count themselves. The
          // ten-second limit turns an InOrder that makes results one by one into a failed check
          // instead of a hang.
          othersFirst = changed.wait_for(lock, std::chrono::seconds(10),
                                         [&] { return others == kCount - 1; });
        } else {
          ++others;
          changed.notify_all();
        }
        return i;
      },
      [&](int i, int result) {
        EXPECT_EQ(result, i);
        taken.push_back(i);
        return true;
      });
  EXPECT_TRUE(othersFirst) << "the results were not made beside each other";
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(InOrder, StopsTakingWhenTakeSaysSo) {
  for (const int workers : {1, 4}) {
    std::vector<int> taken;
    std::atomic<int> made{0};
    InOrder(
        20, workers,
        [&](int i) {
          ++made;
          return i;
        },
        [&](int i, int) {
          taken.push_back(i);
          return i < 2;
        });
    // Index 2 is in the list because the callback records it before it returns false.
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2})) << workers << " workers";
    // Only a single worker gives an exact count: it makes 0, 1 and 2 and then stops. With four,
    // later results may already have been made ahead of the taking.
    if (workers == 1) {
      EXPECT_EQ(made.load(), 3);
    }
  }
}

TEST(InOrder, AFailureIsThrownWhereItsResultWouldBeTaken) {
  for (const int workers : {1, 4}) {
    std::vector<int> taken;
    EXPECT_THROW(InOrder(
                     8, workers,
                     [](int i) {
                       if (i == 3) throw std::runtime_error("no picture");
                       return i;
                     },
                     [&](int i, int) {
                       taken.push_back(i);
                       return true;
                     }),
                 std::runtime_error)
        << workers << " workers";
    // Index 3 may fail on its worker before 0 to 2 are taken, yet those three must still arrive
    // first.
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2})) << workers << " workers";
  }
}

}  // namespace
}  // namespace dw
