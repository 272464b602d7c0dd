// Records each start and stop of a QTimer from the timer's own active property, so that a test
// tells a wait started anew from one kept running without reading the clock: start() on a running
// timer stops it first, which the log shows as "off" then "on".
#pragma once

#include <QProperty>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <utility>

class TimerLog {
 public:
  // Each change is added to events as prefix + "on" or prefix + "off".
  explicit TimerLog(QTimer& timer, QStringList& events, QString prefix = {})
      : notifier_(timer.bindableActive().addNotifier([&timer, &events, prefix = std::move(prefix)] {
          events << prefix + (timer.isActive() ? "on" : "off");
        })) {}

 private:
  QPropertyNotifier notifier_;
};
