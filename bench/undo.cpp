// The undo history on a full 90-frame animation: the memory ten snapshots
// hold (goal: at most 40 MB) and the time one snapshot takes; the same for
// the snapshots of both whole lists that Delete and Clear record.
//
// Memory is measured, not computed: the figure is the growth of the heap in
// use (glibc's count of bytes handed out, mapped blocks included) while ten
// snapshots are taken. The picture bytes the snapshots report themselves
// are shown beside it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>

#include "core/engine/TLead.h"
#include "edit/OutputFrames.h"
#include "edit/Undoctl.h"
#include "tests/support/FrameLists.h"

namespace {

std::int64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

constexpr int kFrames = 90;
constexpr int kDepth = 10;
constexpr double kGoalBytes = 40e6;

// Ninety busy panel frames and their device frames.
dw::test::FrameLists& Animation() {
  static dw::test::FrameLists frames = dw::test::MakeFrameLists(kFrames);
  return frames;
}

void BM_TenSnapshotsOf90Frames(benchmark::State& state) {
  dw::test::FrameLists& frames = Animation();
  std::int64_t heap = 0;
  std::size_t pictureBytes = 0;
  for (auto _ : state) {
    const std::int64_t before = HeapInUse();
    dw::TUndoControl undo(kDepth);
    for (int i = 0; i < kDepth; ++i) {
      undo.AddSnapshot(0, kFrames, dw::ColourList(&frames.colour), dw::DeviceList(&frames.device));
    }
    heap = HeapInUse() - before;
    pictureBytes = undo.Bytes();
    benchmark::DoNotOptimize(undo);
  }
  state.counters["heap_bytes"] = static_cast<double>(heap);
  state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
  state.counters["picture_bytes"] = static_cast<double>(pictureBytes);
  state.counters["ratio_to_40MB"] = static_cast<double>(heap) / kGoalBytes;
}
BENCHMARK(BM_TenSnapshotsOf90Frames)->Unit(benchmark::kMillisecond);

// One apply-to-all snapshot on a full history, so each also drops the
// oldest one, as in steady use.
void BM_OneSnapshotOf90Frames(benchmark::State& state) {
  dw::test::FrameLists& frames = Animation();
  dw::TUndoControl undo(kDepth);
  for (int i = 0; i < kDepth; ++i) {
    undo.AddSnapshot(0, kFrames, dw::ColourList(&frames.colour), dw::DeviceList(&frames.device));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(undo.AddSnapshot(0, kFrames, dw::ColourList(&frames.colour),
                                              dw::DeviceList(&frames.device)));
  }
}
BENCHMARK(BM_OneSnapshotOf90Frames)->Unit(benchmark::kMicrosecond);

// Putting the newest snapshot back, with the snapshot taken outside the
// timing.
void BM_UndoOf90Frames(benchmark::State& state) {
  dw::test::FrameLists& frames = Animation();
  dw::TUndoControl undo(kDepth);
  for (auto _ : state) {
    state.PauseTiming();
    undo.AddSnapshot(0, kFrames, dw::ColourList(&frames.colour), dw::DeviceList(&frames.device));
    state.ResumeTiming();
    undo.UndoLast(dw::ColourList(&frames.colour), dw::DeviceList(&frames.device));
  }
}
BENCHMARK(BM_UndoOf90Frames)->Unit(benchmark::kMicrosecond);

// Ten snapshots of both whole lists share the lists' pictures: they hold
// little beyond the frames themselves.
void BM_TenListSnapshotsOf90Frames(benchmark::State& state) {
  dw::test::FrameLists& frames = Animation();
  std::int64_t heap = 0;
  for (auto _ : state) {
    const std::int64_t before = HeapInUse();
    dw::TUndoControl undo(kDepth);
    for (int i = 0; i < kDepth; ++i) undo.AddListsSnapshot(frames.colour, frames.device, 0);
    heap = HeapInUse() - before;
    benchmark::DoNotOptimize(undo);
  }
  state.counters["heap_bytes"] = static_cast<double>(heap);
}
BENCHMARK(BM_TenListSnapshotsOf90Frames)->Unit(benchmark::kMicrosecond);

// Clear of a full animation and its undo.
void BM_ClearAndUndoOf90Frames(benchmark::State& state) {
  dw::OutputFrames output = dw::test::MakeOutputFrames(kFrames);
  for (auto _ : state) {
    output.Clear(0);
    benchmark::DoNotOptimize(output.Undo());
  }
}
BENCHMARK(BM_ClearAndUndoOf90Frames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
