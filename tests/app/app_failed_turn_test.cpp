// A turn whose handler fails: the error dialog shows the failure, the rest of the handler does
// not run, the Enter adds no line break to the input box, and the program goes on with the next
// key press.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "app/main_window.h"

namespace {

// The program's generator, whose next draw can be made to fail as a lack of memory would.
class FailingRandom final : public olvin::ProgramRandom {
 public:
  std::uint32_t Below(std::uint32_t n) override {
    if (failNext) {
      failNext = false;
      throw std::runtime_error("Out of memory");
    }
    return ProgramRandom::Below(n);
  }
  bool failNext = false;
};

}  // namespace

class FailedTurnTest : public QObject {
  Q_OBJECT

 private slots:
  void failedTurnShowsDialogAndLeavesTheBoxAsTyped();
};

void FailedTurnTest::failedTurnShowsDialogAndLeavesTheBoxAsTyped() {
  QTemporaryDir directory;
  const QString previous = QDir::currentPath();
  QFile::copy(QStringLiteral(OLVIN_APP_FIXTURES "/data.txt"), directory.filePath("data.txt"));
  QFile::copy(QStringLiteral(OLVIN_APP_FIXTURES "/data2.txt"), directory.filePath("data2.txt"));
  QDir::setCurrent(directory.path());
  QStringList errors;
  olvin::ResponseTable table;
  FailingRandom random;
  {
    olvin::TForm1 form(table, random,
                       [&](const QString& title, const QString& text) { errors << title << text; });
    form.FormCreate();
    QVERIFY(errors.isEmpty());
    random.Seed(1042);
    form.SetPauseStepNs(0);
    form.Memo1->setPlainText("before");
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // The turn empties the pane, finds the trigger "hi", and fails at the draw of its reply.
    random.failNext = true;
    QTest::keyClicks(form.Memo2, "hi");
    QTest::keyClick(form.Memo2, Qt::Key_Return);
    QCOMPARE(errors, QStringList({"app_failed_turn_test", "Out of memory."}));
    QCOMPARE(form.Memo1->toPlainText(), QString());
    // The rest of the handler did not run: the box keeps its text and the idle timer stays off.
    QCOMPARE(form.Memo2->toPlainText(), QString("hi"));
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!form.Typing());

    // The next key presses are handled as usual.
    QTest::keyClicks(form.Memo2, "!");
    QCOMPARE(form.Memo2->toPlainText(), QString("hi!"));
    QTest::keyClick(form.Memo2, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !form.Typing(); }));
    QCOMPARE(form.Memo1->toPlainText(), QString("Hi there!"));
    QCOMPARE(form.Memo2->toPlainText(), QString());
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(errors.size(), 2);
  }
  QDir::setCurrent(previous);
}

QTEST_MAIN(FailedTurnTest)
#include "app_failed_turn_test.moc"
