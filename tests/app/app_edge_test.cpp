// The window layer's small pieces: Windows-1252 at the window's edge, the key characters, the
// error dialog's text and title, the window's first place, the pause lengths and the turn gate.
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/box_text.h"
#include "app/error_dialog.h"
#include "app/first_placement.h"
#include "app/key_character.h"
#include "app/turn_gate.h"
#include "app/typewriter_player.h"
#include "app/windows1252.h"

using namespace olvin;

namespace {

// Keeps zero bytes, since the length comes from the string and not from a terminator;
// everyByteReadsBackUnchanged compares text that starts with one.
QByteArray Bytes(const std::string& text) {
  return QByteArray::fromStdString(text);
}

}  // namespace

// A function whose name ends in _data fills the table for the test of the same name, which then
// runs once per row and reads the columns with QFETCH. The tests share no fields, so each builds
// what it needs.
class EdgeTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesWindows1252_data();
  void decodesWindows1252();
  void encodesWindows1252_data();
  void encodesWindows1252();
  void everyByteReadsBackUnchanged();
  void boxTextUsesCrLfBetweenLines_data();
  void boxTextUsesCrLfBetweenLines();
  void keyCharacter_data();
  void keyCharacter();
  void errorText_data();
  void errorText();
  void programName_data();
  void programName();
  void failureLeavingHandlerIsShown();
  void handlerWithoutFailureShowsNothing();
  void firstFrame_data();
  void firstFrame();
  void pauseLength_data();
  void pauseLength();
  void gateRunsOperationsThenHeldInputAfterReply();
  void gateHandlesInputAtOnceWhenNoReplyPlays();
  void gateHoldsRestOfInputWhenHeldInputPlaysReply();
};

void EdgeTest::decodesWindows1252_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("Hello, world") << QString("Hello, world");
  QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
  // A hex escape takes in as many hex digits as follow it. The "h" ends this one; a letter from a
  // to f in its place would be swallowed by the escape.
  QTest::newRow("curly quotes") << QByteArray("\x93hi\x94") << QString("\u201Chi\u201D");
  QTest::newRow("S caron pair") << QByteArray("\x8a\x9a") << QString("\u0160\u0161");
  QTest::newRow("Y diaeresis") << QByteArray("\x9f") << QString(QChar(0x0178));
  // A byte without a character becomes the control code point of the same number, not "?", so that
  // it can be turned back into the same byte.
  QTest::newRow("undefined 0x81") << QByteArray("\x81") << QString(QChar(0x0081));
  QTest::newRow("undefined 0x9D") << QByteArray("\x9d") << QString(QChar(0x009D));
  QTest::newRow("no-break space") << QByteArray("\xa0") << QString(QChar(0x00A0));
  QTest::newRow("e acute") << QByteArray("caf\xe9") << QString("caf\u00E9");
  QTest::newRow("y diaeresis") << QByteArray("\xff") << QString(QChar(0x00FF));
}

void EdgeTest::decodesWindows1252() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(FromWindows1252(bytes.toStdString()), text);
}

void EdgeTest::encodesWindows1252_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ascii") << QString("define cat") << QByteArray("define cat");
  QTest::newRow("e acute") << QString("caf\u00E9") << QByteArray("caf\xe9");
  QTest::newRow("euro") << QString(QChar(0x20AC)) << QByteArray("\x80");
  QTest::newRow("OE ligature") << QString("\u0152uvre") << QByteArray("\x8cuvre");
  QTest::newRow("undefined kept") << QString(QChar(0x008F)) << QByteArray("\x8f");
  // U+0085 differs from the row above: byte 0x85 is taken by the ellipsis, so this control has no
  // byte of its own.
  QTest::newRow("C1 control without byte") << QString(QChar(0x0085)) << QByteArray("?");
  QTest::newRow("CJK") << QString("a\u4E2Db") << QByteArray("a?b");
  // The emoji is a surrogate pair, two QChars in the string, and must still give a single "?".
  QTest::newRow("emoji is one character") << QString("x\U0001F600y") << QByteArray("x?y");
}

void EdgeTest::encodesWindows1252() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(Bytes(ToWindows1252(text)), bytes);
}

void EdgeTest::everyByteReadsBackUnchanged() {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const QString text = FromWindows1252(all);
  // One QChar per byte, including zero and the undefined bytes; a lost or doubled character would
  // show here before the way back is compared.
  QCOMPARE(text.size(), 256);
  QCOMPARE(Bytes(ToWindows1252(text)), Bytes(all));
}

void EdgeTest::boxTextUsesCrLfBetweenLines_data() {
  QTest::addColumn<QByteArray>("core");
  QTest::addColumn<QString>("raw");
  // QTextDocument's raw text has this character, U+2029, between lines, where plain text has a
  // line feed.
  const QChar paragraph = QChar::ParagraphSeparator;
  QTest::newRow("one line") << QByteArray("hello") << QString("hello");
  QTest::newRow("two lines") << QByteArray("a\r\nb") << QString("a") + paragraph + "b";
  QTest::newRow("final break") << QByteArray("a\r\n") << QString("a") + paragraph;
  QTest::newRow("no-break space kept") << QByteArray("a\xa0z") << QString("a\u00A0z");
}

// Each row checks both directions. Reading takes the raw form with paragraph separators, while
// writing yields line feeds, so the expected text is converted first: core "a\r\nb" must be shown
// as "a\nb".
void EdgeTest::boxTextUsesCrLfBetweenLines() {
  QFETCH(QByteArray, core);
  QFETCH(QString, raw);
  QCOMPARE(Bytes(FromBoxText(raw)), core);
  QString shown = raw;
  QCOMPARE(ToBoxText(core.toStdString()), shown.replace(QChar::ParagraphSeparator, QChar('\n')));
}

void EdgeTest::keyCharacter_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("character");  // -1: the key produces no character
  QTest::newRow("letter") << int(Qt::Key_A) << 0 << QString("a") << int('a');
  QTest::newRow("capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << QString("A") << int('A');
  QTest::newRow("return") << int(Qt::Key_Return) << 0 << QString("\r") << 13;
  QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString("\r")
                                << 13;
  // The key code is enough for a carriage return, even when the event carries no text.
  QTest::newRow("return without text") << int(Qt::Key_Return) << 0 << QString() << 13;
  QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QString("\r")
                                << 13;
  // Ctrl overrides the event's text: "\r" comes in, but a line feed, 10, is expected, while Shift
  // in the row above leaves 13.
  QTest::newRow("ctrl return breaks the line")
      << int(Qt::Key_Return) << int(Qt::ControlModifier) << QString("\r") << 10;
  QTest::newRow("ctrl keypad enter")
      << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << QString("\r") << 10;
  QTest::newRow("ctrl J") << int(Qt::Key_J) << int(Qt::ControlModifier) << QString("\n") << 10;
  QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << QString("\b") << 8;
  QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << QString("\x1b") << 27;
  // Tab and, below, Delete carry a text and still must give no character, so having text is not a
  // sufficient test.
  QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << QString("\t") << -1;
  QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QString() << -1;
  QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << QString("\x7f") << -1;
  QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << QString() << -1;
  QTest::newRow("shift alone") << int(Qt::Key_Shift) << 0 << QString() << -1;
  QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << QString("\u00E9") << 0xE9;
  // With no key code the character comes from the text alone, here as its Windows-1252 byte.
  QTest::newRow("euro") << 0 << 0 << QString(QChar(0x20AC)) << 0x80;
  QTest::newRow("no Windows-1252 byte") << 0 << 0 << QString("\u4E2D") << int('?');
}

void EdgeTest::keyCharacter() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(int, character);
  const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
  const std::optional<char> produced = KeyCharacter(event);
  QCOMPARE(produced.has_value(), character >= 0);
  // char may be signed, so 0xE9 could read as -23; the cast makes it 233, as the table has it. The
  // check above has already settled whether a character is expected, and an empty result is not
  // dereferenced.
  if (produced) QCOMPARE(static_cast<unsigned char>(*produced), static_cast<unsigned>(character));
}

void EdgeTest::errorText_data() {
  QTest::addColumn<QByteArray>("message");
  QTest::addColumn<QString>("text");
  QTest::newRow("full stop added") << QByteArray("File not found") << QString("File not found.");
  // A message that ends in a blank is left as it is, so the full stop depends on the last
  // character.
  QTest::newRow("none after a blank") << QByteArray("trailing ") << QString("trailing ");
  QTest::newRow("empty") << QByteArray() << QString();
  // The bytes C3 A9 are valid UTF-8 and must be read as one e acute, not as two Windows-1252
  // characters.
  QTest::newRow("path spelled in UTF-8")
      << QByteArray("Cannot open file /home/caf\xc3\xa9/data2.txt")
      << QString("Cannot open file /home/caf\u00E9/data2.txt.");
  // A lone E9 at the end is no valid UTF-8, so the whole message is read as Windows-1252 instead.
  QTest::newRow("not UTF-8: Windows-1252") << QByteArray("caf\xe9") << QString("caf\u00E9.");
}

void EdgeTest::errorText() {
  QFETCH(QByteArray, message);
  QFETCH(QString, text);
  QCOMPARE(ErrorText(message.toStdString()), text);
}

void EdgeTest::programName_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("name");
  QTest::newRow("build") << QString("/work/build/olvin") << QString("olvin");
  // The folder and the extension go, the first character stays and the rest is put in lower case:
  // "OLVIN.EXE" gives "Olvin".
  QTest::newRow("capitals and extension") << QString("/opt/OLVIN.EXE") << QString("Olvin");
  // The full stop in the folder "a.b" must not count, and the name is cut at its first one, not
  // its last: "Chat.Bot.bin" gives "Chat".
  QTest::newRow("first full stop") << QString("/a.b/Chat.Bot.bin") << QString("Chat");
  // A small first letter is not raised to a capital.
  QTest::newRow("first character kept") << QString("/x/oLVIN") << QString("olvin");
  QTest::newRow("accented") << QString("/x/\u00C9COLE") << QString("\u00C9cole");
}

void EdgeTest::programName() {
  QFETCH(QString, path);
  QFETCH(QString, name);
  QCOMPARE(ProgramName(path), name);
}

void EdgeTest::failureLeavingHandlerIsShown() {
  QStringList shown;
  RunHandler([&](const QString& title, const QString& text) { shown << title << text; },
             [] { throw std::runtime_error("Cannot open file /tmp/x/data2.txt"); });
  // The title is derived from the name of the running program, so renaming the test executable
  // breaks this comparison. The text went through the same rule as in errorText, which added the
  // full stop.
  QCOMPARE(shown, QStringList({"app_edge_test", "Cannot open file /tmp/x/data2.txt."}));
}

void EdgeTest::handlerWithoutFailureShowsNothing() {
  int shown = 0;
  int ran = 0;
  // The first argument reports a failure and the second is the handler itself, which must run
  // exactly once even though nothing is reported.
  RunHandler([&](const QString&, const QString&) { ++shown; }, [&] { ++ran; });
  QCOMPARE(ran, 1);
  QCOMPARE(shown, 0);
}

void EdgeTest::firstFrame_data() {
  QTest::addColumn<QRect>("desktop");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("frame");
  const QRect fullHd(0, 0, 1920, 1080);
  // The window is 794 by 586 and centred: (1920 - 794) / 2 = 563 and (1080 - 586) / 2 = 247.
  QTest::newRow("full HD") << fullHd << fullHd << QRect(563, 247, 794, 586);
  // Centring uses the whole desktop, not the area left by the panel: a height of 1040 would have
  // put the top at 227.
  QTest::newRow("full HD less a panel")
      << fullHd << QRect(0, 0, 1920, 1040) << QRect(563, 247, 794, 586);
  QTest::newRow("two screens side by side")
      << QRect(0, 0, 3840, 1080) << QRect(0, 0, 3840, 1080) << QRect(1523, 247, 794, 586);
  // Halves are dropped: 231 / 2 gives 115 and 183 / 2 gives 91.
  QTest::newRow("odd remainder") << QRect(0, 0, 1025, 769) << QRect(0, 0, 1025, 769)
                                 << QRect(115, 91, 794, 586);
  QTest::newRow("just larger") << QRect(0, 0, 800, 590) << QRect(0, 0, 800, 590)
                               << QRect(3, 2, 794, 586);
  // The desktop's own origin is added to the centred offset: -1920 + 1523 = -397.
  QTest::newRow("screen left of the origin")
      << QRect(-1920, 0, 3840, 1080) << QRect(-1920, 0, 3840, 1080) << QRect(-397, 247, 794, 586);
  // Full HD at 200%: 960 x 540 in the window's pixels.
  QTest::newRow("200%") << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QRect(83, 0, 794, 540);
  // The height is cut to the 514 available and the top moves to 26, below the panel; the width
  // still fits and stays centred at (960 - 794) / 2 = 83.
  QTest::newRow("200% under a top panel")
      << QRect(0, 0, 960, 540) << QRect(0, 26, 960, 514) << QRect(83, 26, 794, 514);
  QTest::newRow("smaller than the window both ways")
      << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
  // Centring alone gives a top of (640 - 586) / 2 = 27, which lies under the panel, so it becomes
  // 40. The height is kept, as 586 fits into 600.
  QTest::newRow("centred under a top panel: moved below it")
      << QRect(0, 0, 1280, 640) << QRect(0, 40, 1280, 600) << QRect(243, 40, 794, 586);
}

void EdgeTest::firstFrame() {
  QFETCH(QRect, desktop);
  QFETCH(QRect, available);
  QFETCH(QRect, frame);
  QCOMPARE(FirstFrame(desktop, available), frame);
}

void EdgeTest::pauseLength_data() {
  QTest::addColumn<qulonglong>("steps");
  QTest::addColumn<double>("stepNs");
  QTest::addColumn<int>("milliseconds");
  // Steps times the step length gives nanoseconds, rounded to milliseconds: 200,000,001 x 0.25 is
  // about 50,000,000 ns, or 50 ms.
  QTest::newRow("character pause") << qulonglong(200'000'001) << 0.25 << 50;
  QTest::newRow("typo pause") << qulonglong(700'000'001) << 0.25 << 175;
  QTest::newRow("shortest default pause") << qulonglong(1) << 0.25 << 0;
  QTest::newRow("longest default pause") << qulonglong(200'000'000) << 0.25 << 50;
  QTest::newRow("slower step") << qulonglong(200'000'001) << 1.0 << 200;
  // 6,000,000 x 0.25 is 1.5 ms, which must give 2; cutting off the fraction would give 1.
  QTest::newRow("rounds to nearest") << qulonglong(6'000'000) << 0.25 << 2;
  // About 700 ns in all, so even a long count of steps may round to no wait.
  QTest::newRow("tiny step") << qulonglong(700'000'001) << 1e-6 << 0;
}

void EdgeTest::pauseLength() {
  QFETCH(qulonglong, steps);
  QFETCH(double, stepNs);
  QFETCH(int, milliseconds);
  QCOMPARE(TypewriterPlayer::PauseFor(steps, stepNs).count(), milliseconds);
}

// Operations and input are held in separate queues while a reply plays. EndPlaying runs the
// operations first, so "timer on" comes before "key a" although it was issued later; within each
// queue the order is kept.
void EdgeTest::gateRunsOperationsThenHeldInputAfterReply() {
  TurnGate gate;
  QStringList log;
  // The text is captured by value because the returned function may run long after record has
  // returned; the log is shared by reference and outlives the calls.
  auto record = [&](QString what) { return [&log, what] { log << what; }; };
  gate.Operate(record("clear output"));
  gate.BeginPlaying();
  gate.Operate(record("clear input"));
  gate.Input(record("key a"));
  gate.Operate(record("timer on"));
  gate.Input(record("tick"));
  gate.Input(record("key b"));
  QCOMPARE(log, QStringList({"clear output"}));
  gate.EndPlaying();
  QCOMPARE(log, QStringList({"clear output", "clear input", "timer on", "key a", "tick", "key b"}));
  QVERIFY(!gate.Playing());
}

void EdgeTest::gateHandlesInputAtOnceWhenNoReplyPlays() {
  TurnGate gate;
  QStringList log;
  gate.Input([&] { log << "key"; });
  gate.Operate([&] { log << "clear input"; });
  QCOMPARE(log, QStringList({"key", "clear input"}));
}

// A held Enter may start another reply while EndPlaying is still working through the queue. The
// gate must then stop and keep the remaining input until that reply ends too, or a later key would
// be handled in the middle of it.
void EdgeTest::gateHoldsRestOfInputWhenHeldInputPlaysReply() {
  TurnGate gate;
  QStringList log;
  gate.BeginPlaying();
  gate.Input([&] {
    log << "enter";
    // From here the gate is playing again, so the operation on the next line is queued and not
    // run.
    gate.BeginPlaying();
    gate.Operate([&] { log << "second turn ends"; });
  });
  gate.Input([&] { log << "key after"; });
  gate.EndPlaying();
  // The first EndPlaying ran the Enter and went no further.
  QCOMPARE(log, QStringList({"enter"}));
  QVERIFY(gate.Playing());
  gate.EndPlaying();
  // The second reply's operation comes before the key, although the key was queued earlier:
  // operations go ahead of input here as well.
  QCOMPARE(log, QStringList({"enter", "second turn ends", "key after"}));
}

// No widget is created here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(EdgeTest)
#include "app_edge_test.moc"
