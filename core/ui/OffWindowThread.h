#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace dw {

// Slow work run on a worker thread while the window's thread keeps
// painting, firing its timers and answering the window manager. Until the
// work is done, input from the user (mouse, keys, drops, the close box) is
// dropped, so nothing the work relies on changes under it; a step the work
// hands back with OnWindowThread takes input as usual, for the boxes it
// shows.
class OffWindowThread : private QObject {
 public:
  // Runs `work` and returns once it returned; what it threw is thrown here.
  // Only on the window's thread.
  void Run(const std::function<void()>& work);
  // From inside the work: runs `step` on the window's thread and waits for
  // it; what it threw is thrown here. On the window's thread it runs at once.
  void OnWindowThread(const std::function<void()>& step);
  // Whether a work is running (steps included).
  bool Running() const { return running_; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool running_ = false;
  bool stepping_ = false;
};

}  // namespace dw
