// The main window and the help window on the offscreen platform, over small data files: the
// window as it opens, typed turns and dictionary entries, every way text enters the input box
// while a reply is typed and between replies, the idle prompt, start-up failures and the help
// window. The generator is fixed after start-up, so every reply, typo and prompt is known.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <utility>

#include "timer_log.h"
#include "window_fixture.h"

using olvin::TForm1;

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void opensWithWelcomeTextAndEmptyFocusedInput();
  void windowTextsLineByLine_data();
  void windowTextsLineByLine();
  void controlsFillClientArea();
  void resizingKeepsInputOneLineAtBottom();
  void labelLiesHiddenUnderPanel_data();
  void labelLiesHiddenUnderPanel();
  void menuHasNoShortcuts();
  void informationalEntriesChangeNothing();
  void tabMovesFocusBetweenInputAndOutput();
  void outputPaneIsReadOnlyButCopyable();
  void iconIsBuiltIn();

  void typedTurnPlaysFramesThenEndsTurn();
  void typedReplyTakesItsPauses();
  void dictionaryEntryAppearsAtOnceScrolledToEnd();
  void typedTextCrossesAsWindows1252();
  void lettersRestartIdleTimerWithoutTurn();
  void inputDuringReplyArrivesAfterIt_data();
  void inputDuringReplyArrivesAfterIt();
  void inputBetweenRepliesLandsAtOnce_data();
  void inputBetweenRepliesLandsAtOnce();
  void commitReachesKeyPressAndRestartsIdleTimer();
  void preeditShowsWhileReplyPlays();
  void ctrlEnterBreaksLineAndOnlyEnterAnswers();
  void enterTypedDuringReplyRunsNextTurnAfterIt();
  void idleWaitStartsAtEndOfHeldTurn();

  void noIdleTickBeforeFirstKey();
  void halfTypedLineOutlastsIdleTicks();
  void idleTickWithFocusRunsTurn();
  void idleTickWithoutFocusOnlySetsPrompt_data();
  void idleTickWithoutFocusOnlySetsPrompt();

  void startupFailureIsShownAndWindowOpens();
  void startupWithoutDictionaryKeepsMemo3();
  void startupFailureShowsRealErrorBox();
  void startupBuildsDictionaryAndRemovesPlainSource();

  void helpShowsOneWindowActiveWithFocus();
  void helpKeepsEditedTextWhenShownAgain();
  void keysInHelpWindowStayThere();
  void tabInHelpWindowMovesFocus();

 private:
  void TypeLine(const QString& line);
  // One way of putting text into the input box: "keys:abc", "backspace", "commit:x",
  // "preedit:x", "ctrl+v", "shift+insert", "menu paste" or "drop:x".
  void Enter(const QString& input);
  void Restart(const QStringList& dataFiles, olvin::ErrorDialog showError = {});

  // Owns the windows, the data directory and the random source for one test run.
  std::unique_ptr<WindowFixture> fixture_;
  // Borrowed from fixture_->form1. It must be set again whenever fixture_ is replaced, as init()
  // and Restart() do, or it points to a destroyed window.
  TForm1* form_ = nullptr;
};

// The window has to be active before a test body starts, because the focus checks and the idle
// tick depend on it. If activation fails, QtTest does not run the test function.
void WindowTest::init() {
  fixture_ = std::make_unique<WindowFixture>();
  form_ = fixture_->form1.get();
  QVERIFY(fixture_->ShowAndActivate());
}

void WindowTest::cleanup() {
  form_ = nullptr;
  fixture_.reset();
}

// Sends the keys straight to the input box and returns without waiting. A typed reply is then
// still playing, so callers go on to WaitForTurnEnd(), while a dictionary answer is already
// complete.
void WindowTest::TypeLine(const QString& line) {
  QTest::keyClicks(form_->Memo2, line);
  QTest::keyClick(form_->Memo2, Qt::Key_Return);
}

// Replaces the fixture with one over other data files, to test start-up itself. The window is not
// shown here, so tests that need focus call ShowAndActivate() afterwards.
void WindowTest::Restart(const QStringList& dataFiles, olvin::ErrorDialog showError) {
  // The old fixture has to go before the new one is built. Its destructor sets the working
  // directory back. Run after the new constructor, it would pull the new window out of its own
  // data directory, and the new fixture would have remembered the old temporary directory as the
  // one to return to.
  cleanup();
  fixture_ = std::make_unique<WindowFixture>(dataFiles, std::move(showError));
  form_ = fixture_->form1.get();
}

void WindowTest::opensWithWelcomeTextAndEmptyFocusedInput() {
  QVERIFY(fixture_->errors.isEmpty());
  QCOMPARE(form_->windowTitle(), QString("Olvin 1.08"));
  QCOMPARE(form_->Memo1->toPlainText().split('\n').size(), 20);
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QVERIFY(form_->Memo2->hasFocus());
  QVERIFY(!form_->Timer1->isActive());
  // The interval is already 30 seconds at start-up, but the timer stands still until the first
  // key.
  QCOMPARE(form_->Timer1->interval(), 30000);
  QVERIFY(!fixture_->form2->isVisible());
}

void WindowTest::windowTextsLineByLine_data() {
  QTest::addColumn<bool>("help");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  // The comparison is exact, so the spelling "personallity" and the space after "This totals" are
  // part of the expected text. The help text below is worded differently in several lines, so
  // neither list can stand in for the other.
  const QStringList welcome = {
      "Hello and Welcome to Olvin, the dictionary with a personallity.",
      "",
      "You can chat to it like a person and it will try to respond as you would expect a person "
      "to.",
      "",
      "There are special phrases you can use to access the built in dictionary, these phrases are",
      "",
      "what is a x",
      "what is an x",
      "what is the meaning of x",
      "define x",
      "what is x",
      "who is x",
      "where is x",
      "",
      "",
      "if you replace the x above with your own term Olvin will look for that term and display "
      "the results.",
      "The built in dictionary has over 80,000 base terms as well as plurals, verb and adverbial "
      "forms.  This totals ",
      "nearly 130,000 definitions.",
      "",
      "Please type in the box below and press enter",
  };
  const QStringList help = {
      "Hello and welcome to Olvin, the dictionary with a personality.",
      "",
      "You can chat to Olvin like a person and it will try to respond as you would expect a "
      "person to.",
      "",
      "There are special phrases you can use to access the built in dictionary, these phrases are",
      "",
      "what is a x",
      "what is an x",
      "what is the meaning of x",
      "define x",
      "what is x",
      "who is x",
      "where is x",
      "",
      "If you replace the x above with your own term Olvin will look up that term and display the "
      "results.",
      "",
      "Thanks",
  };
  // Each line becomes its own row, so one changed line fails alone and is named by its number. The
  // numbers count from 1, as in the row names.
  for (int i = 0; i < welcome.size(); ++i) {
    QTest::addRow("welcome %d", i + 1) << false << i + 1 << welcome[i];
  }
  for (int i = 0; i < help.size(); ++i) QTest::addRow("help %d", i + 1) << true << i + 1 << help[i];
  // One past the last line: the texts have no more lines than these.
  QTest::newRow("welcome has 20 lines") << false << 21 << QString("<none>");
  QTest::newRow("help has 17 lines") << true << 18 << QString("<none>");
}

void WindowTest::windowTextsLineByLine() {
  QFETCH(bool, help);
  QFETCH(int, line);
  QFETCH(QString, text);
  const QPlainTextEdit* box = help ? fixture_->form2->Memo1 : form_->Memo1;
  QCOMPARE(box->toPlainText().split('\n').value(line - 1, "<none>"), text);
}

void WindowTest::controlsFillClientArea() {
  // The sizes hang together: the client height 532 is the panel's 507 plus 25 for the input box,
  // and the output pane sits one pixel inside the panel on every side, so 786 by 507 leaves 784 by
  // 505.
  QCOMPARE(form_->centralWidget()->size(), QSize(786, 532));
  QCOMPARE(form_->Memo2->geometry(), QRect(0, 507, 786, 25));
  QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, 786, 507));
  QCOMPARE(form_->Memo1->geometry(), QRect(1, 1, 784, 505));
  // QRect::bottom() is the last row inside the rectangle, so the first row below the menu is one
  // further down, and the client area must begin there.
  QCOMPARE(form_->MainMenu1->geometry().bottom() + 1, form_->centralWidget()->y());
  for (QWidget* box : {static_cast<QWidget*>(form_->Memo1), static_cast<QWidget*>(form_->Memo2)}) {
    QCOMPARE(box->font().pointSize(), 10);
    QVERIFY(box->font().bold());
  }
  QCOMPARE(form_->Label2->font().pointSize(), 8);
  QVERIFY(!form_->Label2->font().bold());
  QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(form_->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(form_->Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void WindowTest::resizingKeepsInputOneLineAtBottom() {
  // The window's height includes the menu bar, so its height is added to get a client area of
  // exactly 700. The input box keeps its 25 pixels at the bottom and starts at 675, and the output
  // pane gets 675 less two border pixels, 673.
  form_->resize(1000, 700 + form_->MainMenu1->height());
  QTRY_COMPARE(form_->centralWidget()->size(), QSize(1000, 700));
  QCOMPARE(form_->Memo2->geometry(), QRect(0, 675, 1000, 25));
  QCOMPARE(form_->Memo1->geometry(), QRect(1, 1, 998, 673));
  QVERIFY(form_->Memo1->verticalScrollBar()->isVisible());
}

// The label covers rows 376 to 388 at every size, and the input box takes the last 25 rows. At
// height 400 the box starts at 375 and covers the whole label; at 410 it starts at 385, so the
// label runs under both panel and box; at 300 the label lies outside the client area.
void WindowTest::labelLiesHiddenUnderPanel_data() {
  QTest::addColumn<QSize>("client");
  QTest::newRow("as it opens") << QSize(786, 532);
  QTest::newRow("input box over the label") << QSize(600, 400);
  QTest::newRow("label across the panel's edge") << QSize(600, 410);
  QTest::newRow("label below the client area") << QSize(400, 300);
  QTest::newRow("large") << QSize(1200, 900);
}

void WindowTest::labelLiesHiddenUnderPanel() {
  QFETCH(QSize, client);
  form_->resize(client.width(), client.height() + form_->MainMenu1->height());
  QTRY_COMPARE(form_->centralWidget()->size(), client);
  QCOMPARE(form_->Label2->text(), QString("Type here and press enter."));
  const QRect label = form_->Label2->geometry();
  // The label's place is the same for every row of the data: it neither moves nor stretches with
  // the window.
  QCOMPARE(label, QRect(8, 376, 127, 13));
  QWidget* area = form_->centralWidget();
  // Whatever lies at a point of the label inside the client area is the panel's or the input
  // box's, and a click there goes to them.
  for (const QPoint point : {label.topLeft(), label.center(), label.bottomRight(),
                             QPoint(label.left(), label.bottom()), QPoint(label.right(), 380)}) {
    // childAt() finds nothing outside the client area. At 400 by 300 each of the five points is
    // skipped, and that row checks only the label's text and place.
    if (!area->rect().contains(point)) continue;
    QWidget* shown = area->childAt(point);
    QVERIFY(shown != nullptr);
    QVERIFY2(shown != form_->Label2, qPrintable(QString("at %1,%2").arg(point.x()).arg(point.y())));
    // childAt() returns the innermost widget, which for a text box is usually its viewport, so
    // ancestors are accepted. isAncestorOf() is false for the widget itself, which is why the
    // panel and the box are also compared directly.
    QVERIFY(form_->Panel1->isAncestorOf(shown) || form_->Memo2->isAncestorOf(shown) ||
            shown == form_->Panel1 || shown == form_->Memo2);
  }
  // The input box takes a click at the label's place when it lies there.
  if (form_->Memo2->geometry().contains(label.center())) {
    // The focus is moved away first, so that the check below can only pass if the click brings it
    // back.
    form_->Memo1->setFocus();
    QWidget* viewport = area->childAt(label.center());
    // mouseClick() takes a position in the clicked widget's own coordinates, while the label's
    // centre is given in those of the client area.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(area, label.center()));
    QTRY_VERIFY(form_->Memo2->hasFocus());
  }
}

void WindowTest::menuHasNoShortcuts() {
  const QList<QAction*> bar = form_->MainMenu1->actions();
  QCOMPARE(bar.size(), 2);
  // About is a submenu and appears in the bar through its menu action, while Help is a plain entry
  // that acts directly, hence the check that it has no menu.
  QCOMPARE(bar[0], form_->About1->menuAction());
  QCOMPARE(bar[0]->text(), QString("About"));
  QCOMPARE(bar[1], form_->Help1);
  QCOMPARE(form_->Help1->text(), QString("Help"));
  QVERIFY(form_->Help1->menu() == nullptr);
  const QList<QAction*> about = form_->About1->actions();
  QCOMPARE(about, QList<QAction*>({form_->Website1, form_->Email1, form_->Exit1}));
  QCOMPARE(form_->Exit1->text(), QString("Exit"));
  for (QAction* item : bar + about) {
    // In Qt an ampersand in an entry's text marks the next letter as its Alt key, so its absence
    // means no mnemonic. shortcut() covers the separate key combinations.
    QVERIFY2(!item->text().contains('&'), qPrintable(item->text()));
    QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
  }
}

void WindowTest::informationalEntriesChangeNothing() {
  // Text is put in the box first, so that an entry which cleared it or ran a turn would show.
  QTest::keyClicks(form_->Memo2, "abc");
  const QString output = form_->Memo1->toPlainText();
  form_->Website1->trigger();
  form_->Email1->trigger();
  // Lets anything the two entries might have queued happen before the state is compared.
  QCoreApplication::processEvents();
  QCOMPARE(form_->Memo1->toPlainText(), output);
  QCOMPARE(form_->Memo2->toPlainText(), QString("abc"));
  QVERIFY(form_->isVisible());
  QVERIFY(!fixture_->form2->isVisible());
  QVERIFY(fixture_->errors.isEmpty());
}

void WindowTest::tabMovesFocusBetweenInputAndOutput() {
  QTest::keyClick(form_->Memo2, Qt::Key_Tab);
  QTRY_VERIFY(form_->Memo1->hasFocus());
  QTest::keyClick(form_->Memo1, Qt::Key_Tab);
  QTRY_VERIFY(form_->Memo2->hasFocus());
  // The box is still empty, so Tab moved the focus and did not type a tab character.
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  // With two stops in the window, going backwards from the input box also ends in the output pane.
  QTest::keyClick(form_->Memo2, Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_VERIFY(form_->Memo1->hasFocus());
}

void WindowTest::outputPaneIsReadOnlyButCopyable() {
  const QString welcome = form_->Memo1->toPlainText();
  form_->Memo1->setFocus();
  QTest::keyClicks(form_->Memo1, "xyz");
  QTest::keyClick(form_->Memo1, Qt::Key_Backspace);
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  // Select all and copy must still work in the read-only pane. The clipboard has to equal the full
  // text, which also shows that the selection reached both ends.
  QTest::keyClick(form_->Memo1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form_->Memo1, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), welcome);
}

void WindowTest::iconIsBuiltIn() {
  // The ":/" path reads from the resources compiled into the program and not from disk. If the
  // resource were left out, the image would be null and the size check would fail.
  const QImage icon(":/olvin/olvin.png");
  QCOMPARE(icon.size(), QSize(128, 128));
  QVERIFY(icon.hasAlphaChannel());
}

void WindowTest::typedTurnPlaysFramesThenEndsTurn() {
  QStringList shown;
  // Records the whole pane at every change, so the order of frames can be compared and not just
  // the final text. It is connected before the typing, because the turn clears the pane as soon as
  // Enter arrives.
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this,
          [&] { shown << form_->Memo1->toPlainText(); });
  TypeLine("hi");
  // The reply plays from the timer; the rest of the turn waits for it.
  QVERIFY(form_->Typing());
  QCOMPARE(form_->Memo1->toPlainText(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  // The letters of "hi" had started the idle timer, so finding it stopped here shows that the turn
  // turned it off.
  QVERIFY(!form_->Timer1->isActive());

  QVERIFY(fixture_->WaitForTurnEnd());
  // Seed 1042: the only reply, then the typo at position 4, shown before the right character.
  QCOMPARE(shown, QStringList({"", "H", "Hi", "Hi ", "Hi i", "Hi t", "Hi th", "Hi the", "Hi ther",
                               "Hi there", "Hi there!"}));
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QVERIFY(form_->Timer1->isActive());
}

void WindowTest::typedReplyTakesItsPauses() {
  // 2 ms a character: the reply's nine characters take 18 ms at least.
  form_->SetPauseStepNs(2e6 / 200'000'001);
  QElapsedTimer clock;
  clock.start();
  TypeLine("hi");
  QVERIFY(fixture_->WaitForTurnEnd());
  // Only a lower bound is checked. The typo's frame and the event loop may add to the time, and
  // how much depends on the machine.
  QVERIFY2(clock.elapsed() >= 18, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
}

void WindowTest::dictionaryEntryAppearsAtOnceScrolledToEnd() {
  TypeLine("define tree");
  // No wait is needed: the lookup finishes within the Enter key press and does not go through the
  // typing timer.
  QVERIFY(!form_->Typing());
  const QStringList lines = form_->Memo1->toPlainText().split('\n');
  QCOMPARE(lines.size(), 42);  // the headword, 40 senses and the empty line after the last break
  QCOMPARE(lines.first(), QString("tree"));
  // The headword is at index 0, so sense n is at index n, and 40 is the last sense.
  QCOMPARE(lines[40], QString("Sense 40 of tree: a tall perennial woody plant with a main trunk."));
  QCOMPARE(lines.last(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QScrollBar* scroll = form_->Memo1->verticalScrollBar();
  // Without this wait the next check could pass on a pane whose scroll range is not yet laid out,
  // since value and maximum would both be 0.
  QTRY_VERIFY(scroll->maximum() > 0);
  QTRY_COMPARE(scroll->value(), scroll->maximum());
}

void WindowTest::typedTextCrossesAsWindows1252() {
  QTest::keyClicks(form_->Memo2, "what is a caf");
  // QTest types ASCII only; the accented key comes as the keyboard would send it.
  QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString("\u00E9"));
  QCoreApplication::sendEvent(form_->Memo2, &eAcute);
  QTest::keyClick(form_->Memo2, Qt::Key_Return);
  QCOMPARE(form_->Memo1->toPlainText(),
           QString("caf\u00E9\nA small restaurant selling light meals.\n"));
}

void WindowTest::lettersRestartIdleTimerWithoutTurn() {
  const QString welcome = form_->Memo1->toPlainText();
  QVERIFY(!form_->Timer1->isActive());
  QStringList starts;
  const TimerLog log(*form_->Timer1, starts);
  QTest::keyClick(form_->Memo2, Qt::Key_A);
  QVERIFY(form_->Timer1->isActive());
  QCOMPARE(starts, QStringList({"on"}));
  // Each key stops the wait and starts it in full again.
  QTest::keyClick(form_->Memo2, Qt::Key_B);
  QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  QCOMPARE(starts, QStringList({"on", "off", "on", "off", "on"}));
  QCOMPARE(form_->Memo2->toPlainText(), QString("a"));
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
}

// Each branch delivers its input through the same kind of event or action that a user would cause.
// A failed check in here records the failure and leaves only this method; the calling test goes on
// to its own comparisons.
void WindowTest::Enter(const QString& input) {
  const QString kind = input.section(':', 0, 0);
  // Takes everything after the first colon, so the text may itself contain colons. Inputs without
  // one, such as "ctrl+v", get an empty text.
  const QString text = input.section(':', 1);
  if (kind == "keys") {
    QTest::keyClicks(form_->Memo2, text);
  } else if (kind == "backspace") {
    QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  } else if (kind == "commit") {
    // A default event has an empty preedit text, so sending the commit also ends any composition
    // that is under way.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(form_->Memo2, &commit);
  } else if (kind == "preedit") {
    // The second argument is an empty attribute list: the text is only being composed, and nothing
    // is committed.
    QInputMethodEvent preedit(text, {});
    QCoreApplication::sendEvent(form_->Memo2, &preedit);
  } else if (kind == "ctrl+v") {
    QTest::keyClick(form_->Memo2, Qt::Key_V, Qt::ControlModifier);
  } else if (kind == "shift+insert") {
    QTest::keyClick(form_->Memo2, Qt::Key_Insert, Qt::ShiftModifier);
  } else if (kind == "menu paste") {
    // createStandardContextMenu() builds a new menu that belongs to the caller, so it is held here
    // and destroyed after the action has run.
    const std::unique_ptr<QMenu> menu(form_->Memo2->createStandardContextMenu());
    QAction* paste = menu->findChild<QAction*>("edit-paste");
    QVERIFY(paste != nullptr);
    // Paste is enabled only when the clipboard has something to paste, so the calling tests fill
    // it first.
    QVERIFY(paste->isEnabled());
    paste->trigger();
  } else if (kind == "drop") {
    QMimeData data;
    data.setText(text);
    // A text box receives drags and drops through its viewport, so both events go there and the
    // position is in viewport coordinates.
    QWidget* viewport = form_->Memo2->viewport();
    // Dropped at the end of the line.
    const QPointF at(viewport->width() - 2, viewport->height() / 2);
    // A real drag enters the widget before it drops, so the enter event comes first, at the same
    // point and with the same data.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
  } else {
    QFAIL(qPrintable("unknown input " + input));
  }
}

// Each row gives inputs sent while "Hi there!" is being typed, and what the box holds once it is
// done. The mixed rows check order: for "caf", a committed accent and "s", a commit that skipped
// the queue would put the accent in front. The Backspace rows check that it deletes held input and
// not the line being answered.
void WindowTest::inputDuringReplyArrivesAfterIt_data() {
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<QString>("box");
  QTest::newRow("letters") << QStringList{"keys:abc"} << QString("abc");
  QTest::newRow("backspace edits what came before")
      << QStringList{"keys:xy", "backspace"} << QString("x");
  QTest::newRow("input-method commit in order with keys")
      << QStringList{"keys:caf", "commit:\u00E9", "keys:s"} << QString("caf\u00E9s");
  QTest::newRow("dead key: accent composed, then committed")
      << QStringList{"keys:caf", "preedit:\u00B4", "commit:\u00E9"} << QString("caf\u00E9");
  QTest::newRow("commit of several characters")
      << QStringList{"commit:\u00FCber", "backspace"} << QString("\u00FCbe");
  QTest::newRow("Ctrl+V") << QStringList{"keys:a", "ctrl+v", "keys:b"} << QString("aPASTEDb");
  QTest::newRow("Shift+Insert") << QStringList{"keys:a", "shift+insert"} << QString("aPASTED");
  QTest::newRow("context menu Paste")
      << QStringList{"keys:a", "menu paste", "keys:b"} << QString("aPASTEDb");
  QTest::newRow("drop") << QStringList{"keys:a", "drop:DROPPED", "keys:b"} << QString("aDROPPEDb");
}

void WindowTest::inputDuringReplyArrivesAfterIt() {
  QFETCH(QStringList, inputs);
  QFETCH(QString, box);
  // Set for every row, so the paste rows have known text; the other rows ignore it.
  QApplication::clipboard()->setText("PASTED");
  TypeLine("hi");
  QVERIFY(form_->Typing());
  for (const QString& input : inputs) Enter(input);
  // Held back: the box still shows the line being answered.
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
  // The turn emptied the box before the held input landed in it, in order.
  QCOMPARE(form_->Memo2->toPlainText(), box);
  QVERIFY(form_->Timer1->isActive());
}

// The counterpart of the rows above: the same routes with no reply playing, each appended to "ab"
// without a wait.
void WindowTest::inputBetweenRepliesLandsAtOnce_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("box");
  QTest::newRow("commit") << QString("commit:\u00E9") << QString("ab\u00E9");
  QTest::newRow("Ctrl+V") << QString("ctrl+v") << QString("abPASTED");
  QTest::newRow("Shift+Insert") << QString("shift+insert") << QString("abPASTED");
  QTest::newRow("context menu Paste") << QString("menu paste") << QString("abPASTED");
  QTest::newRow("drop") << QString("drop:DROPPED") << QString("abDROPPED");
}

void WindowTest::inputBetweenRepliesLandsAtOnce() {
  QFETCH(QString, input);
  QFETCH(QString, box);
  QApplication::clipboard()->setText("PASTED");
  const QString welcome = form_->Memo1->toPlainText();
  Enter("keys:ab");
  Enter(input);
  QCOMPARE(form_->Memo2->toPlainText(), box);
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QVERIFY(!form_->Typing());
}

void WindowTest::commitReachesKeyPressAndRestartsIdleTimer() {
  QVERIFY(!form_->Timer1->isActive());
  Enter("commit:\u00E9");
  // Only Memo2KeyPress starts the idle timer.
  QVERIFY(form_->Timer1->isActive());
  QCOMPARE(form_->Memo2->toPlainText(), QString("\u00E9"));
  // A committed Enter answers like the key: the line is looked up as typed.
  Enter("keys:t");
  // A carriage return given as committed text, as an input method may send it, must start a turn
  // and not add a line break.
  Enter("commit:\r");
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  // Seed 1042: no trigger begins the line, no entry has it, and the default reply is cell 3.
  QCOMPARE(form_->Memo1->toPlainText(), QString("Go on."));
}

void WindowTest::preeditShowsWhileReplyPlays() {
  TypeLine("hi");
  QVERIFY(form_->Typing());
  Enter("preedit:ca");
  // Text under composition is kept in the block's layout and not in the document. That is why it
  // can be visible here while toPlainText() still gives the line being answered.
  QCOMPARE(form_->Memo2->document()->firstBlock().layout()->preeditAreaText(), QString("ca"));
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  Enter("commit:caf\u00E9");
  // The commit ends the composition at once, but its text is held back like a key and reaches the
  // box only after the turn.
  QCOMPARE(form_->Memo2->document()->firstBlock().layout()->preeditAreaText(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo2->toPlainText(), QString("caf\u00E9"));
}

void WindowTest::ctrlEnterBreaksLineAndOnlyEnterAnswers() {
  const QString welcome = form_->Memo1->toPlainText();
  QTest::keyClicks(form_->Memo2, "hi");
  QTest::keyClick(form_->Memo2, Qt::Key_Return, Qt::ControlModifier);
  // Key_Enter with the keypad modifier is the Enter key of the number pad, which must behave like
  // the main one.
  QTest::keyClick(form_->Memo2, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  QTest::keyClicks(form_->Memo2, "you");
  // Two line breaks in the box, no turn; each key still restarted the idle wait.
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi\n\nyou"));
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QVERIFY(!form_->Typing());
  QVERIFY(form_->Timer1->isActive());
  QTest::keyClick(form_->Memo2, Qt::Key_Return);
  QVERIFY(fixture_->WaitForTurnEnd());
  // The three lines begin with the trigger "hi".
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
  QCOMPARE(form_->Memo2->toPlainText(), QString());
}

void WindowTest::enterTypedDuringReplyRunsNextTurnAfterIt() {
  QStringList shown;
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this,
          [&] { shown << form_->Memo1->toPlainText(); });
  TypeLine("hi");
  // The whole second line, its Enter included, is typed while the first reply plays, so it has to
  // be held and replayed in order. The "ok" after it must survive the second turn, which empties
  // the box.
  TypeLine("tell me");
  QTest::keyClicks(form_->Memo2, "ok");
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  // This one wait must cover both turns. It returns as soon as it sees Typing() false, so the held
  // line has to start its reply before the event loop gets back to that check.
  QVERIFY(fixture_->WaitForTurnEnd());
  // The first reply played whole before the held line emptied the pane for its own answer.
  const qsizetype first = shown.indexOf("Hi there!");
  QVERIFY(first >= 0);
  // value() also gives an empty string past the end of the list. The check on the last entry
  // excludes that case, because there the last entry would be "Hi there!".
  QCOMPARE(shown.value(first + 1), QString());
  QCOMPARE(shown.last(), QString("A long story."));
  QCOMPARE(form_->Memo2->toPlainText(), QString("ok"));
}

void WindowTest::idleWaitStartsAtEndOfHeldTurn() {
  // 10 ms a character, so each reply takes a while to play.
  form_->SetPauseStepNs(10e6 / 200'000'001);
  QList<bool> runningAtFrame;
  QStringList shown;
  QStringList events;  // the frames and the idle timer's starts and stops, in order
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this, [&] {
    shown << form_->Memo1->toPlainText();
    runningAtFrame << form_->Timer1->isActive();
    events << "frame " + form_->Memo1->toPlainText();
  });
  const TimerLog log(*form_->Timer1, events, "timer ");
  TypeLine("hi");
  TypeLine("tell me");  // held back until the first reply has played
  QVERIFY(form_->Typing());
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(shown.last(), QString("A long story."));
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  // The idle wait was off at every frame of both replies, the held one's last frame included,
  // and starts in full once that frame is shown.
  QVERIFY(!runningAtFrame.contains(true));
  QVERIFY(form_->Timer1->isActive());
  QCOMPARE(events.mid(events.lastIndexOf("frame A long story.")),
           QStringList({"frame A long story.", "timer on"}));
}

void WindowTest::noIdleTickBeforeFirstKey() {
  // Whatever the start left queued has run: the idle timer is still off.
  QCoreApplication::processEvents();
  QVERIFY(!form_->Timer1->isActive());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
}

void WindowTest::halfTypedLineOutlastsIdleTicks() {
  const QString welcome = form_->Memo1->toPlainText();
  QTest::keyClicks(form_->Memo2, "half a li");
  const int timerId = form_->Timer1->timerId();
  // The ticks 30 and 60 seconds after the last key: at 35 seconds and after, the line is there,
  // unsent, and the timer runs on untouched for the next tick.
  for (int tick = 1; tick <= 2; ++tick) {
    QVERIFY(fixture_->IdleTick());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form_->Memo2->toPlainText(), QString("half a li"));
    QCOMPARE(form_->Memo1->toPlainText(), welcome);
    QVERIFY(!form_->Typing());
    QVERIFY(form_->Timer1->isActive());
    QCOMPARE(form_->Timer1->timerId(), timerId);
  }
  // Emptied by the user, the box is the prompt's again.
  for (int i = 0; i < 9; ++i) QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  QVERIFY(fixture_->IdleTick());
  QCOMPARE(form_->Memo2->toPlainText(), QString("A long story."));
}

void WindowTest::idleTickWithFocusRunsTurn() {
  QStringList shown;
  QStringList events;  // the frames and the idle timer's starts and stops, in order
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this, [&] {
    shown << form_->Memo1->toPlainText();
    events << "frame " + form_->Memo1->toPlainText();
  });
  QStringList prompts;
  connect(form_->Memo2, &QPlainTextEdit::textChanged, this,
          [&] { prompts << form_->Memo2->toPlainText(); });
  QTest::keyClick(form_->Memo2, Qt::Key_A);
  QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  const TimerLog log(*form_->Timer1, events, "timer ");
  QVERIFY(fixture_->IdleTick());
  // Seed 1042: row 2 of three; its first reply went into the empty box.
  QCOMPARE(form_->Memo2->toPlainText(), QString("A long story."));
  QVERIFY(fixture_->WaitForTurnEnd());
  QTRY_COMPARE(form_->Memo2->toPlainText(), QString());
  QCOMPARE(prompts, QStringList({"a", "", "A long story.", ""}));
  // The prompt begins with a capital, so no trigger matches: default reply 2, whose typo at
  // position 9 shows after the right character.
  QCOMPARE(shown, QStringList({"", "T", "Te", "Tel", "Tell", "Tell ", "Tell m", "Tell me",
                               "Tell me ", "Tell me me", "Tell me m", "Tell me mo", "Tell me mor",
                               "Tell me more", "Tell me more."}));
  // The prompt's turn stopped the idle wait for its reply and started it in full after the last
  // frame.
  QVERIFY(form_->Timer1->isActive());
  QCOMPARE(form_->Timer1->interval(), 30000);
  QCOMPARE(events.filter("timer "), QStringList({"timer off", "timer on"}));
  QCOMPARE(events.mid(events.lastIndexOf("frame Tell me more.")),
           QStringList({"frame Tell me more.", "timer on"}));
}

// Two ways for the input box to lack the focus: another box in the same window has it, or another
// window is active.
void WindowTest::idleTickWithoutFocusOnlySetsPrompt_data() {
  QTest::addColumn<bool>("helpActive");
  QTest::newRow("output pane has the focus") << false;
  QTest::newRow("help window is active") << true;
}

void WindowTest::idleTickWithoutFocusOnlySetsPrompt() {
  QFETCH(bool, helpActive);
  const QString welcome = form_->Memo1->toPlainText();
  QTest::keyClick(form_->Memo2, Qt::Key_A);
  QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  if (helpActive) {
    form_->Help1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
  } else {
    QTest::keyClick(form_->Memo2, Qt::Key_Tab);
    QTRY_VERIFY(form_->Memo1->hasFocus());
  }
  QVERIFY(fixture_->IdleTick());
  QCOMPARE(form_->Memo2->toPlainText(), QString("A long story."));
  // An Enter would be a posted key press, delivered here.
  QCoreApplication::processEvents();
  // No Enter came: the prompt stays, no turn ran, and the timer waits for its next tick.
  QCOMPARE(form_->Memo2->toPlainText(), QString("A long story."));
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QVERIFY(form_->Timer1->isActive());
  // The program's own line, untouched, is replaced by the next tick's: row 1 this time.
  QVERIFY(fixture_->IdleTick());
  QCoreApplication::sendPostedEvents();
  QCOMPARE(form_->Memo2->toPlainText(), QString("Hi there!"));
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
}

void WindowTest::startupFailureIsShownAndWindowOpens() {
  Restart({});
  // The fixture stores a title and a text for each error, so two strings are one failure.
  // Comparing the whole list also shows that start-up stopped at the first one.
  QCOMPARE(fixture_->errors, QStringList({"app_window_test", "File not found."}));
  QVERIFY(fixture_->ShowAndActivate());
  QCOMPARE(form_->Memo3().LineCount(), std::size_t(1));
  QCOMPARE(form_->Memo3().Line(0), std::string_view("Memo3"));
  // The program goes on: a turn over the empty table answers nothing.
  TypeLine("hello");
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo1->toPlainText(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  // Still the one failure from start-up; the turn reported nothing more.
  QCOMPARE(fixture_->errors.size(), 2);
}

void WindowTest::startupWithoutDictionaryKeepsMemo3() {
  Restart({"data.txt"});
  QCOMPARE(
      fixture_->errors,
      QStringList({"app_window_test", "Cannot open file " + QDir::currentPath() + "/data2.txt."}));
  QVERIFY(fixture_->ShowAndActivate());
  // The table was loaded before the failure; the list still holds its one line.
  QCOMPARE(form_->Memo3().LineCount(), std::size_t(1));
  TypeLine("memo3");
  // "memo3" finds the line "Memo3", so the lookup ignores case, and with no definition below it
  // the answer is the headword alone. This takes the dictionary route, hence no typing.
  QVERIFY(!form_->Typing());
  QCOMPARE(form_->Memo1->toPlainText(), QString("Memo3\n"));
  // Shows that the reply table is in use although the dictionary failed to open.
  TypeLine("hi");
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
}

void WindowTest::startupFailureShowsRealErrorBox() {
  // The defaults match no real box, so if none appears the comparisons after Restart() fail.
  struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    QString title;
    QString text;
  } seen;
  // The box is modal: it is read and closed from inside its own event loop.
  QTimer closer;
  connect(&closer, &QTimer::timeout, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer keeps firing every 10 ms, also before the box is up, and those early ticks do
    // nothing.
    if (box == nullptr) return;
    seen = {box->icon(), box->standardButtons(), static_cast<int>(box->buttons().size()),
            box->windowTitle(), box->text()};
    // Everything is copied out before this click, since it ends the box's event loop and lets
    // start-up continue.
    box->button(QMessageBox::Ok)->click();
  });
  closer.start(10);
  // Blocks inside the fixture's constructor until the timer has closed the box, so the timer must
  // already be running.
  Restart({}, olvin::ShowErrorBox);
  closer.stop();
  QCOMPARE(seen.icon, QMessageBox::Critical);
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen.buttonCount, 1);
  QCOMPARE(seen.title, QString("app_window_test"));
  QCOMPARE(seen.text, QString("File not found."));
  QVERIFY(fixture_->ShowAndActivate());
  QVERIFY(form_->isVisible());
}

void WindowTest::startupBuildsDictionaryAndRemovesPlainSource() {
  // Start-up has already run in init(), so this only inspects what it left in the data directory:
  // both .dat files, and no plain dictionary text.
  QVERIFY(QFile::exists(fixture_->DataPath("data.dat")));
  QVERIFY(QFile::exists(fixture_->DataPath("data2.dat")));
  QVERIFY(!QFile::exists(fixture_->DataPath("data2.txt")));
  QVERIFY(form_->Memo3().FindLine("CAT") >= 0);
}

void WindowTest::helpShowsOneWindowActiveWithFocus() {
  olvin::TForm2& help = *fixture_->form2;
  QCOMPARE(help.windowTitle(), QString("Olvin Help"));
  form_->Help1->trigger();
  // The second trigger must bring up the same window again, which the count of visible windows by
  // title confirms.
  form_->Help1->trigger();
  // Activation arrives through the event loop, so the focus means nothing until this has returned.
  QVERIFY(QTest::qWaitForWindowActive(&help));
  QVERIFY(help.isVisible());
  QCOMPARE(help.size(), QSize(794, 465));
  QCOMPARE(help.pos(), QPoint(320, 130));
  QTRY_VERIFY(help.Memo1->hasFocus());
  int helpWindows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == "Olvin Help") ++helpWindows;
  }
  QCOMPARE(helpWindows, 1);
  const QStringList lines = help.Memo1->toPlainText().split('\n');
  QCOMPARE(lines.size(), 17);
  QCOMPARE(lines[0], QString("Hello and welcome to Olvin, the dictionary with a personality."));
  QCOMPARE(lines[14],
           QString("If you replace the x above with your own term Olvin will look up that "
                   "term and display the results."));
  QCOMPARE(lines[16], QString("Thanks"));
  QVERIFY(!help.Memo1->isReadOnly());
  QCOMPARE(help.Memo1->font().pointSize(), 10);
  QVERIFY(help.Memo1->font().bold());
}

void WindowTest::helpKeepsEditedTextWhenShownAgain() {
  olvin::TForm2& help = *fixture_->form2;
  form_->Help1->trigger();
  QVERIFY(QTest::qWaitForWindowActive(&help));
  // Puts the new text right after "Thanks", whatever the cursor's place when the window opens.
  help.Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(help.Memo1, " edited");
  // Closing only hides the window. The fixture still owns the same object, so the edited text is
  // there when Help shows it again.
  QVERIFY(help.close());
  QVERIFY(!help.isVisible());
  QVERIFY(form_->isVisible());
  form_->Help1->trigger();
  QVERIFY(QTest::qWaitForWindowActive(&help));
  QVERIFY(help.Memo1->toPlainText().endsWith("Thanks edited"));
}

void WindowTest::keysInHelpWindowStayThere() {
  form_->Help1->trigger();
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
  // Without a widget, the keys go where the keyboard focus is.
  QTest::keyClicks(static_cast<QWidget*>(nullptr), "zz");
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  // A key that reached the main window's input box would have started the idle timer, so this
  // catches stray keys even if they left no text.
  QVERIFY(!form_->Timer1->isActive());
  QVERIFY(fixture_->form2->Memo1->toPlainText().contains("zz"));
}

void WindowTest::tabInHelpWindowMovesFocus() {
  olvin::TForm2& help = *fixture_->form2;
  form_->Help1->trigger();
  QVERIFY(QTest::qWaitForWindowActive(&help));
  const QString text = help.Memo1->toPlainText();
  QTest::keyClick(help.Memo1, Qt::Key_Tab);
  QTest::keyClick(help.Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
  // Tab types nothing there; the box is the window's only stop, so the focus comes back to it.
  QCOMPARE(help.Memo1->toPlainText(), text);
  QTRY_VERIFY(help.Memo1->hasFocus());
}

// Supplies main() with a QApplication and runs the slots above. The class is declared in a source
// file, so its generated moc code has to be included here, after the class.
QTEST_MAIN(WindowTest)
#include "app_window_test.moc"
