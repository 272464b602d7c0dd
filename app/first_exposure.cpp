#include "app/first_exposure.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace olvin {

namespace {

// Watches the native window for its first exposure; its drawing is then queued already, so the
// call posted from here runs after it.
class ExposureWatch final : public QObject {
 public:
  ExposureWatch(QWidget& window, std::function<void()> done)
      : QObject(&window), done_(std::move(done)) {}

  void Run() {
    QTimer::singleShot(0, this, [this] {
      done_();
      deleteLater();
    });
  }

  void Watch(QWindow& handle) {
    if (handle.isExposed()) {
      Run();
    } else {
      handle_ = &handle;
      handle.installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && handle_->isExposed()) {
      handle_->removeEventFilter(this);
      Run();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> done_;
  QWindow* handle_ = nullptr;
};

}  // namespace

void AfterFirstExposure(QWidget& window, std::function<void()> done) {
  auto* watch = new ExposureWatch(window, std::move(done));  // owned by window
  if (QWindow* handle = window.windowHandle()) {
    watch->Watch(*handle);
  } else {
    watch->Run();  // never shown: nothing to wait for
  }
}

}  // namespace olvin
