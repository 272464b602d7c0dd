// The menu bar and the windows from the keyboard alone, on the offscreen platform: Alt or F10
// highlights the menu bar without opening a menu, the arrows move, Enter chooses, Escape goes
// back to the input box; Alt with a letter types nothing; Escape in the help window gives the
// focus back to the main window.
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "window_fixture.h"

using olvin::TForm1;

class MenuKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void altOrF10HighlightsMenuBar_data();
  void altOrF10HighlightsMenuBar();
  void arrowsMoveAndEnterChoosesHelp();
  void enterOpensAboutAndChoosesAnItem();
  void escapeClosesMenuThenReturnsToInput();
  void altWithLetterTypesNothing_data();
  void altWithLetterTypesNothing();
  void escapeInHelpWindowReturnsToMainWindow();

 private:
  // Alt pressed and released alone, or F10, as the keyboard sends them to the focused widget.
  void PressMenuKey(Qt::Key key);
  QWidget* FocusWidget() const { return QApplication::focusWidget(); }

  std::unique_ptr<WindowFixture> fixture_;
  TForm1* form_ = nullptr;
};

void MenuKeyboardTest::init() {
  fixture_ = std::make_unique<WindowFixture>();
  form_ = fixture_->form1.get();
  QVERIFY(fixture_->ShowAndActivate());
  QVERIFY(form_->Memo2->hasFocus());
}

void MenuKeyboardTest::cleanup() {
  form_ = nullptr;
  fixture_.reset();
}

void MenuKeyboardTest::PressMenuKey(Qt::Key key) {
  if (key == Qt::Key_Alt) {
    QTest::keyPress(FocusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(FocusWidget(), Qt::Key_Alt, Qt::NoModifier);
  } else {
    QTest::keyClick(FocusWidget(), key);
  }
}

void MenuKeyboardTest::altOrF10HighlightsMenuBar_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::newRow("Alt") << Qt::Key_Alt;
  QTest::newRow("F10") << Qt::Key_F10;
}

void MenuKeyboardTest::altOrF10HighlightsMenuBar() {
  QFETCH(Qt::Key, key);
  QTest::keyClicks(form_->Memo2, "abc");
  PressMenuKey(key);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->About1->menuAction());
  QVERIFY(!form_->About1->isVisible());
  QVERIFY(form_->MainMenu1->hasFocus());
  // The same key again leaves the menu bar for the input box, which typed nothing.
  PressMenuKey(key);
  QCOMPARE(form_->MainMenu1->activeAction(), nullptr);
  QVERIFY(form_->Memo2->hasFocus());
  QCOMPARE(form_->Memo2->toPlainText(), QString("abc"));
}

void MenuKeyboardTest::arrowsMoveAndEnterChoosesHelp() {
  PressMenuKey(Qt::Key_F10);
  QTest::keyClick(FocusWidget(), Qt::Key_Right);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->Help1);
  QTest::keyClick(FocusWidget(), Qt::Key_Right);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->About1->menuAction());
  QTest::keyClick(FocusWidget(), Qt::Key_Left);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->Help1);
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
  QTRY_VERIFY(fixture_->form2->Memo1->hasFocus());
  QCOMPARE(form_->MainMenu1->activeAction(), nullptr);
}

void MenuKeyboardTest::enterOpensAboutAndChoosesAnItem() {
  QSignalSpy chosen(form_->Email1, &QAction::triggered);
  PressMenuKey(Qt::Key_Alt);
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  QTRY_VERIFY(form_->About1->isVisible());
  QCOMPARE(form_->About1->activeAction(), form_->Website1);
  QTest::keyClick(form_->About1, Qt::Key_Down);
  QCOMPARE(form_->About1->activeAction(), form_->Email1);
  QTest::keyClick(form_->About1, Qt::Key_Return);
  QCOMPARE(chosen.count(), 1);
  // An informational entry only closes the menu; the keys go to the input box again.
  QTRY_VERIFY(!form_->About1->isVisible());
  QTRY_VERIFY(form_->Memo2->hasFocus());
  QTest::keyClicks(FocusWidget(), "hi");
  QCOMPARE(form_->Memo2->toPlainText(), QString("hi"));
}

void MenuKeyboardTest::escapeClosesMenuThenReturnsToInput() {
  PressMenuKey(Qt::Key_F10);
  QTest::keyClick(FocusWidget(), Qt::Key_Down);
  QTRY_VERIFY(form_->About1->isVisible());
  QTest::keyClick(form_->About1, Qt::Key_Escape);
  QTRY_VERIFY(!form_->About1->isVisible());
  QCOMPARE(form_->MainMenu1->activeAction(), form_->About1->menuAction());
  QTest::keyClick(FocusWidget(), Qt::Key_Escape);
  QCOMPARE(form_->MainMenu1->activeAction(), nullptr);
  QTRY_VERIFY(form_->Memo2->hasFocus());
  QCOMPARE(form_->Memo2->toPlainText(), QString());
}

void MenuKeyboardTest::altWithLetterTypesNothing_data() {
  QTest::addColumn<bool>("help");
  QTest::newRow("input box") << false;
  QTest::newRow("help window") << true;
}

void MenuKeyboardTest::altWithLetterTypesNothing() {
  QFETCH(bool, help);
  QPlainTextEdit* box = form_->Memo2;
  if (help) {
    form_->Help1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
    box = fixture_->form2->Memo1;
    QTRY_VERIFY(box->hasFocus());
  }
  const QString before = box->toPlainText();
  QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
  QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
  QCOMPARE(box->toPlainText(), before);
  // No key press reached the turn, and the menu bar stays as it was.
  QVERIFY(!form_->Timer1->isActive());
  QCOMPARE(form_->MainMenu1->activeAction(), nullptr);
  QVERIFY(box->hasFocus());
  // AltGr, which the keyboard reports apart from Alt, still types its character.
  QTest::keyClick(box, Qt::Key_At, Qt::GroupSwitchModifier);
  QVERIFY(box->toPlainText().contains('@'));
}

void MenuKeyboardTest::escapeInHelpWindowReturnsToMainWindow() {
  form_->Help1->trigger();
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form2.get()));
  QTRY_VERIFY(fixture_->form2->Memo1->hasFocus());
  const QString text = fixture_->form2->Memo1->toPlainText();
  QTest::keyClick(fixture_->form2->Memo1, Qt::Key_Escape);
  QVERIFY(QTest::qWaitForWindowActive(form_));
  QTRY_VERIFY(form_->Memo2->hasFocus());
  QVERIFY(fixture_->form2->isVisible());
  QCOMPARE(fixture_->form2->Memo1->toPlainText(), text);
}

QTEST_MAIN(MenuKeyboardTest)
#include "app_menu_keyboard_test.moc"
