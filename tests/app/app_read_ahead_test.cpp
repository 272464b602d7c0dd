// The window over the dictionary loaded ahead, as the program starts it: lookups, triggers and
// fact commands give the known answers of the fixture's data; a read failure is reported at the
// step; and closing the window, or Exit, ends the program at once while a load that the start-up
// let go of is still held in its read.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "faulty_file_system.h"
#include "hanging_file_system.h"
#include "platform/posix_file_system.h"
#include "window_fixture.h"

namespace {

std::unique_ptr<olvin::DictionaryReadAhead> StartOnDisk(const std::string& directory) {
  return std::make_unique<olvin::DictionaryReadAhead>(directory,
                                                      std::make_shared<olvin::PosixFileSystem>());
}

olvin::PosixFileSystem& RealFiles() {
  static olvin::PosixFileSystem real;  // outlives every load
  return real;
}

// Lets a held read go on when the test says, or after a bound of seconds at the latest, so that a
// program that waits for the load fails the test instead of hanging it.
class ReleaseWithin {
 public:
  explicit ReleaseWithin(std::chrono::seconds bound)
      : goOn_(release_.get_future().share()), timer_([this, bound] {
          now_.get_future().wait_for(bound);
          release_.set_value();
        }) {}
  ~ReleaseWithin() {
    if (timer_.joinable()) Now();
  }
  std::shared_future<void> GoOn() const { return goOn_; }
  void Now() {
    now_.set_value();
    timer_.join();
  }

 private:
  std::promise<void> release_;
  std::shared_future<void> goOn_;
  std::promise<void> now_;
  std::thread timer_;
};

const QString Cat = "cat\nA small domesticated carnivore with soft fur.\n";
const QString Dog = "dog\nA domesticated canine kept as a pet.\n";
const QString Cafe = "caf\u00e9\nA small restaurant selling light meals.\n";

}  // namespace

class ReadAheadTest : public QObject {
  Q_OBJECT

 private slots:
  void answersAsALoadAtTheStep_data();
  void answersAsALoadAtTheStep();
  void exitBeforeAnyLookupEndsWithCodeZero();
  void readFailureIsReportedAtTheStep();
  void closingEndsAtOnceWhileALoadLetGoIsHeld_data();
  void closingEndsAtOnceWhileALoadLetGoIsHeld();

 private:
  // The pane's text after each line, typed in a window started as given.
  static QStringList Conversation(const QStringList& lines, WindowFixture& fixture);
};

QStringList ReadAheadTest::Conversation(const QStringList& lines, WindowFixture& fixture) {
  QStringList panes;
  if (!fixture.ShowAndActivate()) return {"window not active"};
  for (const QString& line : lines) {
    QTest::keyClicks(fixture.form1->Memo2, line);
    QTest::keyClick(fixture.form1->Memo2, Qt::Key_Return);
    if (!fixture.WaitForTurnEnd()) return {"turn never ended"};
    panes << fixture.form1->Memo1->toPlainText();
  }
  return panes;
}

void ReadAheadTest::answersAsALoadAtTheStep_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("panes");
  QTest::newRow("lookups") << QStringList{"define cat", "what is a dog", "CAF\u00c9"}
                           << QStringList{Cat, Dog, Cafe};
  QTest::newRow("a trigger, then a lookup")
      << QStringList{"hi", "define dog"} << QStringList{"Hi there!", Dog};
  // The fact commands draw from the generator seeded by the fixture.
  QTest::newRow("fact commands first")
      << QStringList{"educate me", "cmd1", "define cat"} << QStringList{Cafe, Cafe, Cat};
}

// Typed at once after the window is shown, over the list the start-up step took from the load
// ahead; the fixture's entries come out whole, as its data2.txt has them.
void ReadAheadTest::answersAsALoadAtTheStep() {
  QFETCH(QStringList, lines);
  QFETCH(QStringList, panes);
  WindowFixture readAhead({"data.txt", "data2.dat"}, {}, StartOnDisk);
  QCOMPARE(Conversation(lines, readAhead), panes);
  QVERIFY(readAhead.errors.isEmpty());
  QCOMPARE(readAhead.form1->Memo3().LineCount(), std::size_t(51));
}

void ReadAheadTest::exitBeforeAnyLookupEndsWithCodeZero() {
  WindowFixture fixture({"data.txt", "data2.dat"}, {}, StartOnDisk);
  QVERIFY(fixture.ShowAndActivate());
  QTimer::singleShot(0, fixture.form1.get(), [&] { fixture.form1->Exit1->trigger(); });
  QTimer stuck;
  stuck.setSingleShot(true);
  connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  stuck.start(5000);
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(fixture.errors.isEmpty());
}

void ReadAheadTest::readFailureIsReportedAtTheStep() {
  WindowFixture fixture({"data.txt", "data2.dat"}, {}, [](const std::string& directory) {
    return std::make_unique<olvin::DictionaryReadAhead>(
        directory,
        std::make_shared<olvin::FaultyFileSystem>(
            RealFiles(), std::vector<olvin::FileFault>{
                             {olvin::FileFault::Kind::FailReadAfter, "data2.dat", 8, 5}}));
  });
  QCOMPARE(fixture.errors, QStringList({"app_read_ahead_test", "I/O error 5."}));
  QCOMPARE(fixture.form1->Memo3().LineCount(), std::size_t(1));
  QCOMPARE(fixture.form1->Memo3().Line(0), std::string_view("Memo3"));
  // The table was loaded before the failure, and the program goes on.
  QCOMPARE(Conversation({"hi", "memo3"}, fixture), QStringList({"Hi there!", "Memo3\n"}));
  QCOMPARE(fixture.errors.size(), 2);
}

void ReadAheadTest::closingEndsAtOnceWhileALoadLetGoIsHeld_data() {
  QTest::addColumn<bool>("byExit");
  QTest::newRow("Exit") << true;
  QTest::newRow("closing the window") << false;
}

// The window can only show while a load still runs when the start-up failed before its
// dictionary step and let the load go: here "data.dat" is missing, and the load is held in its
// opening of "data2.dat" until the test lets it go (or 20 seconds have passed). Exit, or closing
// the window, ends the event loop with code 0 and the windows are destroyed while the load is
// still held; it ends on its own once it is let go. The waits are bounds of seconds, never
// measured against each other.
void ReadAheadTest::closingEndsAtOnceWhileALoadLetGoIsHeld() {
  QFETCH(bool, byExit);
  ReleaseWithin goOn(std::chrono::seconds(20));
  // The load's thread may outlive a test that fails early.
  const auto loadEnded = std::make_shared<std::promise<void>>();
  std::shared_ptr<olvin::HangingFileSystem> files;
  auto fixture = std::make_unique<WindowFixture>(
      QStringList{"data2.dat"}, olvin::ErrorDialog{}, [&](const std::string& directory) {
        files = std::make_shared<olvin::HangingFileSystem>(goOn.GoOn());
        return std::make_unique<olvin::DictionaryReadAhead>(
            directory, files, [&](std::function<void()> work) {
              std::thread([work = std::move(work), loadEnded] {
                work();
                loadEnded->set_value();
              }).detach();
            });
      });
  QCOMPARE(fixture->errors, QStringList({"app_read_ahead_test", "File not found."}));
  QCOMPARE(files->Reached().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  QVERIFY(fixture->ShowAndActivate());
  QVERIFY2(files->Holding(), "the load was no longer running when the window showed");

  QTimer::singleShot(0, fixture->form1.get(), [&] {
    if (byExit) {
      fixture->form1->Exit1->trigger();
    } else {
      fixture->form1->close();
    }
  });
  QTimer stuck;
  stuck.setSingleShot(true);
  connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  stuck.start(10'000);
  QCOMPARE(QApplication::exec(), 0);
  fixture.reset();
  QVERIFY2(files->Holding(), "the load was no longer running when the program ended");

  goOn.Now();
  QCOMPARE(loadEnded->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

QTEST_MAIN(ReadAheadTest)
#include "app_read_ahead_test.moc"
