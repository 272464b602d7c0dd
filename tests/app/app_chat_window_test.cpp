// The window operations of a turn on real text boxes: the core's view of their text, appending
// lines, the idle timer's switch, the synthesized Enter, and operations that wait while a typed
// reply plays.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/box_text.h"
#include "app/form_chat_window.h"
#include "app/turn_gate.h"
#include "timer_log.h"

using olvin::FormChatWindow;
using olvin::TypewriterFrame;

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no test sees text, timer state or a playing reply left by another.
class ChatWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void appendedLinesEndWithCrLf_data();
  void appendedLinesEndWithCrLf();
  void inputTextReadsBackAsWritten_data();
  void inputTextReadsBackAsWritten();
  void switchingTimerOnWhileOnKeepsItsWait();
  void pressEnterArrivesThroughEventLoop();
  void operationsWaitForTypedReply();

 private:
  std::string OutputText() const;

  // Owns the two boxes and the timer as Qt children, so the plain pointers below are valid only
  // until form_ is reset.
  std::unique_ptr<QWidget> form_;
  QPlainTextEdit* input_ = nullptr;
  QPlainTextEdit* output_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<olvin::TurnGate> gate_;
  std::unique_ptr<FormChatWindow> window_;
};

void ChatWindowTest::init() {
  form_ = std::make_unique<QWidget>();
  input_ = new QPlainTextEdit(form_.get());
  output_ = new QPlainTextEdit(form_.get());
  timer_ = new QTimer(form_.get());
  timer_->setInterval(30000);
  gate_ = std::make_unique<olvin::TurnGate>();
  // The window is given the controls and the gate made above, so these must exist first, and
  // cleanup takes them down in reverse order.
  window_ = std::make_unique<FormChatWindow>(
      olvin::ChatControls{form_.get(), input_, output_, timer_}, *gate_);
  // With a step of zero the frames follow without a real wait, yet playing still needs the event
  // loop to run.
  window_->Player().SetPauseStepNs(0);
}

void ChatWindowTest::cleanup() {
  window_.reset();
  gate_.reset();
  form_.reset();
}

std::string ChatWindowTest::OutputText() const {
  // toRawText keeps no-break spaces, which toPlainText would turn into plain spaces, and it marks
  // line ends with paragraph separators, which FromBoxText turns into CR LF.
  return olvin::FromBoxText(output_->document()->toRawText());
}

void ChatWindowTest::appendedLinesEndWithCrLf_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("one line") << QString() << QStringList{"cat"} << QByteArray("cat\r\n");
  QTest::newRow("two lines") << QString() << QStringList{"cat", "a pet"}
                             << QByteArray("cat\r\na pet\r\n");
  QTest::newRow("empty line") << QString() << QStringList{"", "x"} << QByteArray("\r\nx\r\n");
  // Text that lacks a final break gets one before the new line, but the new line then ends without
  // one; when the text has a break at its end, as in the next row, the result ends with a break
  // too.
  QTest::newRow("after text without break")
      << QString("typed") << QStringList{"cat"} << QByteArray("typed\r\ncat");
  QTest::newRow("after text with break")
      << QString("typed\n") << QStringList{"cat"} << QByteArray("typed\r\ncat\r\n");
}

void ChatWindowTest::appendedLinesEndWithCrLf() {
  QFETCH(QString, start);
  QFETCH(QStringList, lines);
  QFETCH(QByteArray, text);
  output_->setPlainText(start);
  for (const QString& line : lines) window_->AppendOutputLine(line.toStdString());
  QCOMPARE(QByteArray::fromStdString(OutputText()), text);
}

void ChatWindowTest::inputTextReadsBackAsWritten_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("line") << QByteArray("what is a cat");
  QTest::newRow("two lines") << QByteArray("one\r\ntwo");
  QTest::newRow("final break") << QByteArray("one\r\n");
  QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x81");
}

void ChatWindowTest::inputTextReadsBackAsWritten() {
  QFETCH(QByteArray, text);
  window_->SetInputText(text.toStdString());
  QCOMPARE(QByteArray::fromStdString(window_->InputText()), text);
  window_->ClearInput();
  QCOMPARE(window_->InputText(), std::string());
}

void ChatWindowTest::switchingTimerOnWhileOnKeepsItsWait() {
  QStringList starts;
  // Must be in place before the first switch: isActive alone cannot tell a timer left running from
  // one that was restarted.
  const TimerLog log(*timer_, starts);
  window_->SetIdleTimer(true);
  window_->SetIdleTimer(true);
  QVERIFY(timer_->isActive());
  // Started once and never stopped: the wait that began first goes on.
  QCOMPARE(starts, QStringList({"on"}));
  window_->SetIdleTimer(false);
  QVERIFY(!timer_->isActive());
  // Switched on again, it starts a full wait.
  window_->SetIdleTimer(true);
  QCOMPARE(starts, QStringList({"on", "off", "on"}));
  QCOMPARE(timer_->interval(), 30000);
}

void ChatWindowTest::pressEnterArrivesThroughEventLoop() {
  window_->PressEnter();
  // Queued, like a key press: nothing happens before the event loop runs.
  QCOMPARE(window_->InputText(), std::string());
  // The queued Enter reaches the input box here and adds its line break, which reads back as CR
  // LF.
  QCoreApplication::processEvents();
  QCOMPARE(window_->InputText(), std::string("\r\n"));
}

void ChatWindowTest::operationsWaitForTypedReply() {
  window_->SetInputText("hi");
  window_->ClearOutput();
  window_->TypeOutput({"Hi", {{1, false, 1}, {1, true, 1}, {1, false, 1}, {2, false, 1}}});
  // Issued while the reply plays, this and the next two operations are held back by the gate
  // instead of being applied.
  window_->ClearInput();
  window_->SetIdleTimer(true);
  window_->AppendOutputLine("after");
  QVERIFY(gate_->Playing());
  // Reading does not wait for the reply: it returns the text as it stands, not yet cleared.
  QCOMPARE(window_->InputText(), std::string("hi"));
  QVERIFY(!timer_->isActive());
  QVERIFY(QTest::qWaitFor([this] { return !gate_->Playing(); }));
  QCOMPARE(window_->InputText(), std::string());
  QVERIFY(timer_->isActive());
  // The typed reply leaves no final break, so the line appended after it ends without one as well.
  QCOMPARE(OutputText(), std::string("Hi\r\nafter"));
}

// Text boxes are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(ChatWindowTest)
#include "app_chat_window_test.moc"
