// How long the window stops answering when a lookup is typed soon after it is shown, while the
// dictionary read ahead may still be loading: the longest gap between two turns of the event loop
// from the moment the window is shown until 50 ms after the entry is in the pane (counter
// longest_pause_ms, the worst of the iterations). The argument is the wait in milliseconds between
// showing the window and typing "define cat". Runs in the folder OLVIN_DATA_DIR, which holds
// "data.dat" and "data2.dat" (scripts/make-data.sh makes them), on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "app/main_window.h"
#include "startup/dictionary_read_ahead.h"

namespace {

void BM_LookupSoonAfterTheWindowIsShown(benchmark::State& state) {
  const char* directory = std::getenv("OLVIN_DATA_DIR");
  if (directory == nullptr || !QDir::setCurrent(directory)) {
    state.SkipWithError("OLVIN_DATA_DIR must name a folder with data.dat and data2.dat");
    return;
  }
  const int waitMs = static_cast<int>(state.range(0));
  double longestPauseMs = 0;
  bool answered = true;
  for (auto _ : state) {
    olvin::ResponseTable table;
    olvin::ProgramRandom random;
    const auto readAhead = olvin::DictionaryReadAhead::StartInCurrentDirectory();
    olvin::TForm1 form(table, random, [](const QString&, const QString&) {});
    form.FormCreate(readAhead.get());
    form.show();
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurn = 0;
    qint64 longest = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      longest = std::max(longest, now - lastTurn);
      lastTurn = now;
    });
    heartbeat.start();
    QEventLoop loop;
    // A turn typed while the load runs waits for it as a typed reply plays; the entry is in the
    // pane once the turn has ended.
    QTimer turnEnd;
    turnEnd.setInterval(1);
    QObject::connect(&turnEnd, &QTimer::timeout, [&] {
      if (form.Typing()) return;
      turnEnd.stop();
      answered = answered && form.Memo1->toPlainText().startsWith("cat\n");
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(waitMs, [&] {
      QTest::keyClicks(form.Memo2, "define cat");
      QTest::keyClick(form.Memo2, Qt::Key_Return);
      turnEnd.start();
    });
    loop.exec();
    longestPauseMs = std::max(longestPauseMs, static_cast<double>(longest) / 1e6);
  }
  if (!answered) state.SkipWithError("\"define cat\" found no entry");
  state.counters["longest_pause_ms"] = longestPauseMs;
}

BENCHMARK(BM_LookupSoonAfterTheWindowIsShown)
    ->Arg(0)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
