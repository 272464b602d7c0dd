// The window over the dictionary read ahead, as the program starts it: lookups, triggers and fact
// commands answer exactly as over a dictionary loaded at the start-up step, whatever the state of
// the load behind them; a read failure is reported at the step; and closing the window during the
// load ends the program at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "faulty_file_system.h"
#include "knowledge/dictionary_file.h"
#include "platform/posix_file_system.h"
#include "window_fixture.h"

namespace {

std::unique_ptr<olvin::DictionaryReadAhead> StartOnDisk(const std::string& directory) {
  return std::make_unique<olvin::DictionaryReadAhead>(directory,
                                                      std::make_shared<olvin::PosixFileSystem>());
}

olvin::PosixFileSystem& RealFiles() {
  static olvin::PosixFileSystem real;  // outlives every worker
  return real;
}

// A dictionary of some 24 MB, whose load takes many pieces, as "data2.dat" in the fixture's
// folder; gives its path.
std::string WriteLargeDictionary(WindowFixture& fixture) {
  std::string text;
  for (int entry = 0; text.size() < (std::size_t{24} << 20); ++entry) {
    text += "word" + std::to_string(entry) + "\r\nThe meaning of word " + std::to_string(entry) +
            ", at some length.\r\n~~~\r\n";
  }
  const std::string data2Dat = fixture.DataPath("data2.dat").toStdString();
  {
    QFile plain(fixture.DataPath("data2.txt"));
    if (!plain.open(QIODevice::WriteOnly)) return {};
    plain.write(text.data(), static_cast<qint64>(text.size()));
  }
  olvin::BuildDictionaryFile(RealFiles(), fixture.DataPath("data2.txt").toStdString(), data2Dat);
  return data2Dat;
}

}  // namespace

class ReadAheadTest : public QObject {
  Q_OBJECT

 private slots:
  void answersAsALoadAtTheStep_data();
  void answersAsALoadAtTheStep();
  void exitBeforeAnyLookupEndsWithCodeZero();
  void readFailureIsReportedAtTheStep();
  void aLookupWaitsForTheLoadWithoutStoppingTheWindow();
  void closingDuringTheLoadEndsAtOnce();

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
  QTest::addColumn<QString>("firstPane");
  QTest::newRow("a lookup at once") << QStringList{"define cat", "what is a dog"}
                                    << "cat\nA small domesticated carnivore with soft fur.\n";
  QTest::newRow("a trigger, then a lookup") << QStringList{"hi", "define dog"} << "Hi there!";
  QTest::newRow("a fact command first")
      << QStringList{"educate me", "cmd1", "define cat"} << QString();
}

// Typed at once after the window is shown, while the load may still run; the panes and the
// dialogs are those of the same conversation over a dictionary loaded at the step.
void ReadAheadTest::answersAsALoadAtTheStep() {
  QFETCH(QStringList, lines);
  QFETCH(QString, firstPane);
  QStringList expected;
  std::size_t lineCount = 0;
  {
    WindowFixture atTheStep({"data.txt", "data2.dat"});
    expected = Conversation(lines, atTheStep);
    lineCount = atTheStep.form1->Memo3().LineCount();
    QVERIFY(atTheStep.errors.isEmpty());
  }
  WindowFixture readAhead({"data.txt", "data2.dat"}, {}, StartOnDisk);
  QCOMPARE(Conversation(lines, readAhead), expected);
  QVERIFY(readAhead.errors.isEmpty());
  if (!firstPane.isEmpty()) QCOMPARE(expected.first(), firstPane);
  QCOMPARE(readAhead.form1->Memo3().LineCount(), lineCount);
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

// A lookup typed while the load still runs waits for it without stopping the window: the pane
// stays as it was until the entry comes, and keys typed meanwhile reach the input box after the
// turn. Whether the load still runs at the Enter is up to the machine, so the scenario is tried
// a few times, and skipped (visibly) if the load always won.
void ReadAheadTest::aLookupWaitsForTheLoadWithoutStoppingTheWindow() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    WindowFixture fixture({"data.txt"}, {}, {});
    QVERIFY(!WriteLargeDictionary(fixture).empty());
    olvin::ResponseTable table;
    olvin::ProgramRandom random;
    QStringList errors;
    olvin::TForm1 form(table, random,
                       [&](const QString& title, const QString& text) { errors << title << text; });
    const auto readAhead = StartOnDisk(QDir::currentPath().toStdString());
    form.FormCreate(readAhead.get());
    form.SetPauseStepNs(0);
    form.show();
    const QString paneBefore = form.Memo1->toPlainText();
    QTest::keyClicks(form.Memo2, "define word7");
    QTest::keyClick(form.Memo2, Qt::Key_Return);
    // An entry is printed, never typed: a turn still under way is one that waits for the load.
    const bool waited = form.Typing();
    if (waited) {
      QCOMPARE(form.Memo1->toPlainText(), paneBefore);
      QCOMPARE(form.Memo2->toPlainText(), QString("define word7"));
    }
    QTest::keyClicks(form.Memo2, "x");
    // The turn ends with the load, which under a sanitizer and beside other tests can take far
    // longer than the usual five seconds.
    QVERIFY(QTest::qWaitFor([&] { return !form.Typing(); }, 120'000));
    QCOMPARE(form.Memo1->toPlainText(), QString("word7\nThe meaning of word 7, at some length.\n"));
    QCOMPARE(form.Memo2->toPlainText(), QString("x"));
    QVERIFY(errors.isEmpty());
    if (waited) return;
  }
  QSKIP("the load had always ended before the Enter");
}

// A dictionary of some 24 MB, whose load takes many pieces: closing the window while it runs ends
// the program in far less time than the whole load takes, with code 0.
void ReadAheadTest::closingDuringTheLoadEndsAtOnce() {
  WindowFixture fixture({"data.txt"}, {}, {});
  const std::string data2Dat = WriteLargeDictionary(fixture);
  QVERIFY(!data2Dat.empty());
  QElapsedTimer clock;
  clock.start();
  {
    olvin::DictionaryList whole;
    olvin::LoadDictionaryFile(RealFiles(), data2Dat, whole);
  }
  const qint64 wholeLoadNs = clock.nsecsElapsed();

  olvin::ResponseTable table;
  olvin::ProgramRandom random;
  auto form = std::make_unique<olvin::TForm1>(table, random, [](const QString&, const QString&) {});
  const auto readAhead = StartOnDisk(QDir::currentPath().toStdString());
  form->FormCreate(readAhead.get());
  form->show();
  QTimer::singleShot(0, form.get(), [&] { form->close(); });
  QCOMPARE(QApplication::exec(), 0);
  clock.restart();
  form.reset();
  const qint64 exitNs = clock.nsecsElapsed();
  QVERIFY2(
      exitNs < wholeLoadNs / 4,
      qPrintable(
          QString("exit took %1 ms, a whole load %2 ms").arg(exitNs / 1e6).arg(wholeLoadNs / 1e6)));
}

QTEST_MAIN(ReadAheadTest)
#include "app_read_ahead_test.moc"
