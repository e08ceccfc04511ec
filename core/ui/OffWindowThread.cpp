/*
 * Runs a function on a worker thread while a nested event loop keeps the calling thread alive.
 * During Run this object filters the application's events and drops user input, except while a
 * step passed to OnWindowThread is executing. Those steps are delivered by the loop in Run, and
 * exceptions are carried across threads in both directions.
 */
#include "core/ui/OffWindowThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <thread>

namespace dw {

namespace {

bool FromTheUser(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

void OffWindowThread::Run(const std::function<void()>& work) {
  QEventLoop loop;
  std::atomic<bool> done = false;
  std::exception_ptr error;
  running_ = true;
  QCoreApplication::instance()->installEventFilter(this);
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // Set before the quit is posted, so the loop sees it once woken. The quit is queued and so is
    // not lost if it comes before exec starts.
    done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Another loop's quit (the program ending) ends this one early too; the
  // work still has to be waited for.
  while (!done) loop.exec();
  worker.join();
  QCoreApplication::instance()->removeEventFilter(this);
  running_ = false;
  if (error) std::rethrow_exception(error);
}

void OffWindowThread::OnWindowThread(const std::function<void()>& step) {
  // A blocking queued call to one's own thread would wait for itself forever.
  if (QThread::currentThread() == thread()) {
    step();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      this,
      [&] {
        stepping_ = true;
        try {
          step();
        } catch (...) {
          // An exception must not escape into Qt's event delivery, so it is held and rethrown in
          // the waiting worker.
          error = std::current_exception();
        }
        stepping_ = false;
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

bool OffWindowThread::eventFilter(QObject* watched, QEvent* event) {
  if (stepping_ || !FromTheUser(event->type())) return QObject::eventFilter(watched, event);
  // An ignored close event keeps the window open.
  if (event->type() == QEvent::Close) event->ignore();
  // Returning true stops the event from reaching its target.
  return true;
}

}  // namespace dw
