// The main window and the help window on the offscreen platform, over small data files: the
// window as it opens, typed turns and dictionary entries, keys typed while a reply is typed, the
// idle prompt, a failed start-up and the help window.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "window_fixture.h"

using olvin::TForm1;

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void opensWithWelcomeTextAndEmptyFocusedInput();
  void controlsFillClientArea();
  void resizingKeepsInputOneLineAtBottom();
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
  void keysTypedDuringReplyArriveAfterIt_data();
  void keysTypedDuringReplyArriveAfterIt();
  void enterTypedDuringReplyRunsNextTurnAfterIt();

  void idleTickWithFocusRunsTurn();
  void idleTickWithoutFocusOnlySetsPrompt_data();
  void idleTickWithoutFocusOnlySetsPrompt();

  void startupFailureIsShownAndWindowOpens();
  void startupBuildsDictionaryAndRemovesPlainSource();

  void helpShowsOneWindowActiveWithFocus();
  void helpKeepsEditedTextWhenShownAgain();
  void keysInHelpWindowStayThere();

 private:
  void TypeLine(const QString& line);

  std::unique_ptr<WindowFixture> fixture_;
  TForm1* form_ = nullptr;
};

void WindowTest::init() {
  fixture_ = std::make_unique<WindowFixture>();
  form_ = fixture_->form1.get();
  QVERIFY(fixture_->ShowAndActivate());
}

void WindowTest::cleanup() {
  form_ = nullptr;
  fixture_.reset();
}

void WindowTest::TypeLine(const QString& line) {
  QTest::keyClicks(form_->Memo2, line);
  QTest::keyClick(form_->Memo2, Qt::Key_Return);
}

void WindowTest::opensWithWelcomeTextAndEmptyFocusedInput() {
  QVERIFY(fixture_->errors.isEmpty());
  QCOMPARE(form_->windowTitle(), QString("Olvin 1.08"));
  const QStringList lines = form_->Memo1->toPlainText().split('\n');
  QCOMPARE(lines.size(), 20);
  QCOMPARE(lines[0], QString("Hello and Welcome to Olvin, the dictionary with a personallity."));
  QCOMPARE(lines[16],
           QString("The built in dictionary has over 80,000 base terms as well as plurals, "
                   "verb and adverbial forms.  This totals "));
  QCOMPARE(lines[19], QString("Please type in the box below and press enter"));
  for (const int empty : {1, 3, 5, 13, 14, 18})
    QVERIFY2(lines[empty].isEmpty(), qPrintable(lines[empty]));
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QVERIFY(form_->Memo2->hasFocus());
  QVERIFY(!form_->Timer1->isActive());
  QCOMPARE(form_->Timer1->interval(), 30000);
  QVERIFY(!fixture_->form2->isVisible());
}

void WindowTest::controlsFillClientArea() {
  QCOMPARE(form_->centralWidget()->size(), QSize(786, 532));
  QCOMPARE(form_->Memo2->geometry(), QRect(0, 507, 786, 25));
  QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, 786, 507));
  QCOMPARE(form_->Memo1->geometry(), QRect(1, 1, 784, 505));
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
  form_->resize(1000, 700 + form_->MainMenu1->height());
  QTRY_COMPARE(form_->centralWidget()->size(), QSize(1000, 700));
  QCOMPARE(form_->Memo2->geometry(), QRect(0, 675, 1000, 25));
  QCOMPARE(form_->Memo1->geometry(), QRect(1, 1, 998, 673));
  QVERIFY(form_->Memo1->verticalScrollBar()->isVisible());
}

void WindowTest::labelLiesHiddenUnderPanel() {
  QCOMPARE(form_->Label2->text(), QString("Type here and press enter."));
  QCOMPARE(form_->Label2->geometry(), QRect(8, 376, 127, 13));
  QWidget* client = form_->centralWidget();
  for (const QPoint corner :
       {form_->Label2->geometry().topLeft(), form_->Label2->geometry().bottomRight()}) {
    QWidget* shown = client->childAt(corner);
    QVERIFY(shown != nullptr);
    QVERIFY(shown != form_->Label2);
  }
}

void WindowTest::menuHasNoShortcuts() {
  const QList<QAction*> bar = form_->MainMenu1->actions();
  QCOMPARE(bar.size(), 2);
  QCOMPARE(bar[0], form_->About1->menuAction());
  QCOMPARE(bar[0]->text(), QString("About"));
  QCOMPARE(bar[1], form_->Help1);
  QCOMPARE(form_->Help1->text(), QString("Help"));
  QVERIFY(form_->Help1->menu() == nullptr);
  const QList<QAction*> about = form_->About1->actions();
  QCOMPARE(about, QList<QAction*>({form_->Website1, form_->Email1, form_->Exit1}));
  QCOMPARE(form_->Exit1->text(), QString("Exit"));
  for (QAction* item : bar + about) {
    QVERIFY2(!item->text().contains('&'), qPrintable(item->text()));
    QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
  }
}

void WindowTest::informationalEntriesChangeNothing() {
  QTest::keyClicks(form_->Memo2, "abc");
  const QString output = form_->Memo1->toPlainText();
  form_->Website1->trigger();
  form_->Email1->trigger();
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
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QTest::keyClick(form_->Memo2, Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_VERIFY(form_->Memo1->hasFocus());
}

void WindowTest::outputPaneIsReadOnlyButCopyable() {
  const QString welcome = form_->Memo1->toPlainText();
  form_->Memo1->setFocus();
  QTest::keyClicks(form_->Memo1, "xyz");
  QTest::keyClick(form_->Memo1, Qt::Key_Backspace);
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QTest::keyClick(form_->Memo1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form_->Memo1, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), welcome);
}

void WindowTest::iconIsBuiltIn() {
  const QImage icon(":/olvin/olvin.png");
  QCOMPARE(icon.size(), QSize(128, 128));
  QVERIFY(icon.hasAlphaChannel());
}

void WindowTest::typedTurnPlaysFramesThenEndsTurn() {
  QStringList shown;
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this,
          [&] { shown << form_->Memo1->toPlainText(); });
  TypeLine("hi");
  // The reply plays from the timer; the rest of the turn waits for it.
  QVERIFY(form_->Typing());
  QCOMPARE(form_->Memo1->toPlainText(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  QVERIFY(!form_->Timer1->isActive());

  QVERIFY(fixture_->WaitForTurnEnd());
  const QString reply = "Hi there!";
  QCOMPARE(form_->Memo1->toPlainText(), reply);
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QVERIFY(form_->Timer1->isActive());
  // Every character was shown on its own, and a wrong one never outlived its frame.
  QVERIFY(shown.size() >= reply.size() + 1);
  for (const QString& frame : shown) {
    const bool rightSoFar = reply.startsWith(frame);
    const bool typo =
        !frame.isEmpty() && reply.startsWith(frame.chopped(1)) && frame.endsWith(reply[1]);
    QVERIFY2(rightSoFar || typo, qPrintable(frame));
  }
  QCOMPARE(shown.last(), reply);
}

void WindowTest::typedReplyTakesItsPauses() {
  // 2 ms a character: the reply's nine characters take 18 ms at least.
  form_->SetPauseStepNs(2e6 / 200'000'001);
  QElapsedTimer clock;
  clock.start();
  TypeLine("hi");
  QVERIFY(fixture_->WaitForTurnEnd());
  QVERIFY2(clock.elapsed() >= 18, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
}

void WindowTest::dictionaryEntryAppearsAtOnceScrolledToEnd() {
  TypeLine("define tree");
  QVERIFY(!form_->Typing());
  const QStringList lines = form_->Memo1->toPlainText().split('\n');
  QCOMPARE(lines.size(), 42);  // the headword, 40 senses and the empty line after the last break
  QCOMPARE(lines.first(), QString("tree"));
  QCOMPARE(lines[40], QString("Sense 40 of tree: a tall perennial woody plant with a main trunk."));
  QCOMPARE(lines.last(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QScrollBar* scroll = form_->Memo1->verticalScrollBar();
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
  QTest::keyClick(form_->Memo2, Qt::Key_A);
  QVERIFY(form_->Timer1->isActive());
  QTest::keyClick(form_->Memo2, Qt::Key_B);
  QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
  QCOMPARE(form_->Memo2->toPlainText(), QString("a"));
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QVERIFY(form_->Timer1->isActive());
  QVERIFY(form_->Timer1->remainingTime() > 29000);
}

void WindowTest::keysTypedDuringReplyArriveAfterIt_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("input");
  QTest::newRow("letters") << QString("abc") << QString("abc");
  QTest::newRow("backspace edits what came before") << QString("xy\b") << QString("x");
}

void WindowTest::keysTypedDuringReplyArriveAfterIt() {
  QFETCH(QString, typed);
  QFETCH(QString, input);
  TypeLine("hi");
  QVERIFY(form_->Typing());
  for (const QChar c : typed) {
    if (c == '\b') {
      QTest::keyClick(form_->Memo2, Qt::Key_Backspace);
    } else {
      QTest::keyClick(form_->Memo2, c.toLatin1());
    }
  }
  // Held back: the box still shows the line being answered.
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo1->toPlainText(), QString("Hi there!"));
  // The turn emptied the box before the held keys were typed into it.
  QCOMPARE(form_->Memo2->toPlainText(), input);
  QVERIFY(form_->Timer1->isActive());
}

void WindowTest::enterTypedDuringReplyRunsNextTurnAfterIt() {
  QStringList shown;
  connect(form_->Memo1, &QPlainTextEdit::textChanged, this,
          [&] { shown << form_->Memo1->toPlainText(); });
  TypeLine("hi");
  TypeLine("tell me");
  QTest::keyClicks(form_->Memo2, "ok");
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
  QVERIFY(fixture_->WaitForTurnEnd());
  // The first reply played whole before the held line emptied the pane for its own answer.
  const qsizetype first = shown.indexOf("Hi there!");
  QVERIFY(first >= 0);
  QCOMPARE(shown.value(first + 1), QString());
  QCOMPARE(shown.last(), QString("A long story."));
  QCOMPARE(form_->Memo2->toPlainText(), QString("ok"));
}

void WindowTest::idleTickWithFocusRunsTurn() {
  QTest::keyClicks(form_->Memo2, "half a li");
  fixture_->TickIdleTimer();
  // The prompt line replaces what was typed; the Enter for it is on its way.
  const QString prompt = form_->Memo2->toPlainText();
  QVERIFY2(QStringList({"I do not understand.", "Hi there!", "A long story."}).contains(prompt),
           qPrintable(prompt));
  QTRY_VERIFY(form_->Memo2->toPlainText().isEmpty());
  QVERIFY(fixture_->WaitForTurnEnd());
  // None of the prompt lines begins with a trigger, so each gets a default reply.
  const QStringList defaults = {"Hello.", "I do not understand.", "Tell me more.", "Go on.",
                                "Really?"};
  QVERIFY2(defaults.contains(form_->Memo1->toPlainText()), qPrintable(form_->Memo1->toPlainText()));
  QVERIFY(form_->Timer1->isActive());
}

void WindowTest::idleTickWithoutFocusOnlySetsPrompt_data() {
  QTest::addColumn<bool>("helpActive");
  QTest::newRow("output pane has the focus") << false;
  QTest::newRow("help window is active") << true;
}

void WindowTest::idleTickWithoutFocusOnlySetsPrompt() {
  QFETCH(bool, helpActive);
  const QString welcome = form_->Memo1->toPlainText();
  QTest::keyClicks(form_->Memo2, "typed");
  if (helpActive) {
    form_->Help1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
  } else {
    QTest::keyClick(form_->Memo2, Qt::Key_Tab);
    QTRY_VERIFY(form_->Memo1->hasFocus());
  }
  fixture_->TickIdleTimer();
  const QString prompt = form_->Memo2->toPlainText();
  QVERIFY(prompt != "typed");
  QTest::qWait(50);
  QCOMPARE(form_->Memo2->toPlainText(), prompt);
  QCOMPARE(form_->Memo1->toPlainText(), welcome);
  QVERIFY(form_->Timer1->isActive());
}

void WindowTest::startupFailureIsShownAndWindowOpens() {
  cleanup();
  fixture_ = std::make_unique<WindowFixture>(QStringList{});
  form_ = fixture_->form1.get();
  QCOMPARE(fixture_->errors, QStringList({"app_window_test", "File not found."}));
  QVERIFY(fixture_->ShowAndActivate());
  QCOMPARE(form_->Memo3().LineCount(), std::size_t(1));
  QCOMPARE(form_->Memo3().Line(0), std::string_view("Memo3"));
  // The program goes on: a turn over the empty table answers nothing.
  TypeLine("hello");
  QVERIFY(fixture_->WaitForTurnEnd());
  QCOMPARE(form_->Memo1->toPlainText(), QString());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
  QCOMPARE(fixture_->errors.size(), 2);
}

void WindowTest::startupBuildsDictionaryAndRemovesPlainSource() {
  QVERIFY(QFile::exists(fixture_->DataPath("data.dat")));
  QVERIFY(QFile::exists(fixture_->DataPath("data2.dat")));
  QVERIFY(!QFile::exists(fixture_->DataPath("data2.txt")));
  QVERIFY(form_->Memo3().FindLine("CAT") >= 0);
}

void WindowTest::helpShowsOneWindowActiveWithFocus() {
  olvin::TForm2& help = *fixture_->form2;
  QCOMPARE(help.windowTitle(), QString("Olvin Help"));
  form_->Help1->trigger();
  form_->Help1->trigger();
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
  help.Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(help.Memo1, " edited");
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
  QVERIFY(!form_->Timer1->isActive());
  QVERIFY(fixture_->form2->Memo1->toPlainText().contains("zz"));
}

QTEST_MAIN(WindowTest)
#include "app_window_test.moc"
