#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace dw {

// Runs make(i) for i = 0 .. count - 1 on up to `workers` threads and hands
// each result to take(i, result) on the calling thread, in the order of i,
// as soon as it and all before it are made. Once take returns false no
// further result is taken and no further make starts; those running finish
// before InOrder returns. An exception thrown by make(i) is thrown again
// where take(i) would have run. With one worker, or where no thread starts,
// everything runs on the calling thread, one make and its take after the
// other.
template <class Make, class Take>
void InOrder(int count, int workers, Make make, Take take) {
  using Result = std::invoke_result_t<Make&, int>;
  workers = std::clamp(workers, 1, std::max(count, 1));
  const auto oneAfterTheOther = [&] {
    for (int i = 0; i < count; ++i) {
      if (!take(i, make(i))) return;
    }
  };
  if (workers == 1) return oneAfterTheOther();

  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  std::vector<Slot> slots(static_cast<std::size_t>(count));
  std::mutex mutex;
  std::condition_variable made;
  std::atomic<int> next{0};
  std::atomic<bool> stopped{false};

  const auto work = [&] {
    for (int i = next++; i < count && !stopped.load(); i = next++) {
      Slot slot;
      try {
        slot.result.emplace(make(i));
      } catch (...) {
        slot.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex);
        slots[static_cast<std::size_t>(i)] = std::move(slot);
      }
      made.notify_all();
    }
  };
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(workers));
  // Stops the workers however taking ends, so that none outlives what it reads.
  struct Stop {
    std::atomic<bool>& stopped;
    std::vector<std::jthread>& threads;
    ~Stop() {
      stopped.store(true);
      threads.clear();
    }
  } stop{stopped, threads};
  for (int w = 0; w < workers; ++w) {
    // Where the system starts no more threads, those started do the work.
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (threads.empty()) return oneAfterTheOther();

  for (int i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      Slot& ready = slots[static_cast<std::size_t>(i)];
      made.wait(lock, [&] { return ready.result.has_value() || ready.failure != nullptr; });
      slot = std::move(ready);
    }
    if (slot.failure != nullptr) std::rethrow_exception(slot.failure);
    if (!take(i, std::move(*slot.result))) return;
  }
}

}  // namespace dw
