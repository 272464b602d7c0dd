// How the program ends: Exit and closing the main window leave the event loop at once with code
// 0, also while a reply is being typed or the help window is open.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void endsWithCodeZero_data();
  void endsWithCodeZero();
};

void ProgramTest::endsWithCodeZero_data() {
  QTest::addColumn<bool>("byExit");
  QTest::addColumn<bool>("helpShown");
  QTest::addColumn<bool>("typing");
  QTest::newRow("exit") << true << false << false;
  QTest::newRow("close") << false << false << false;
  QTest::newRow("exit with help shown") << true << true << false;
  QTest::newRow("close with help shown") << false << true << false;
  QTest::newRow("exit while typing") << true << false << true;
  QTest::newRow("close while typing") << false << false << true;
}

void ProgramTest::endsWithCodeZero() {
  QFETCH(bool, byExit);
  QFETCH(bool, helpShown);
  QFETCH(bool, typing);
  WindowFixture fixture;
  olvin::TForm1& form = *fixture.form1;
  QVERIFY(fixture.ShowAndActivate());
  if (helpShown) form.Help1->trigger();
  if (typing) {
    // At the build's own pace the reply takes about half a second.
    form.SetPauseStepNs(0.25);
    QTest::keyClicks(form.Memo2, "hi");
    QTest::keyClick(form.Memo2, Qt::Key_Return);
    QVERIFY(form.Typing());
  }
  QTimer::singleShot(0, &form, [&] {
    if (byExit) {
      form.Exit1->trigger();
    } else {
      form.close();
    }
  });
  // Should the program not end, the test still does, with another code.
  QTimer stuck;
  stuck.setSingleShot(true);
  connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  stuck.start(5000);
  QCOMPARE(QApplication::exec(), 0);
  // Ended at once: a reply that was being typed is still unfinished.
  QCOMPARE(form.Typing(), typing);
  QVERIFY(fixture.errors.isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "app_program_test.moc"
