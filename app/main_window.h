// Form1, the main window: the output pane above the one-line input box, the menu and the idle
// timer, bound to the conversation of the core. No conversation rule lives here.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/error_dialog.h"
#include "app/form_chat_window.h"
#include "app/help_window.h"
#include "app/input_box.h"
#include "app/key_press_filter.h"
#include "app/menu_bar_keys.h"
#include "app/turn_gate.h"
#include "engine/conversation.h"
#include "knowledge/dictionary_list.h"
#include "knowledge/response_table.h"
#include "platform/random.h"
#include "startup/dictionary_read_ahead.h"

namespace olvin {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The table and the random generator are the program's and outlive the window.
  TForm1(ResponseTable& table, ProgramRandom& random, ErrorDialog showError = ShowErrorBox);

  // The start-up sequence in the current directory; a failure is shown and what was loaded stays.
  // readAhead, when given, is the dictionary read ahead there; it is let go before any message.
  void FormCreate(DictionaryReadAhead* readAhead = nullptr);
  // Form2, which Help shows; it is created after this window. Escape there comes back here.
  void SetHelpWindow(TForm2& form2);

  // The dictionary list; it takes the place of a hidden text box.
  const DictionaryList& Memo3() const { return memo3_; }

  // One typewriter pause step, for a quicker typewriter in tests.
  void SetPauseStepNs(double nanoseconds) { window_.Player().SetPauseStepNs(nanoseconds); }
  bool Typing() const { return gate_.Playing(); }

 private:
  QWidget* const client_;

 public:
  // The controls, in the order in which they are created.
  InputBox* const Memo2;
  QLabel* const Label2;
  QFrame* const Panel1;
  QPlainTextEdit* const Memo1;
  QTimer* const Timer1;
  QMenuBar* const MainMenu1;
  QMenu* const About1;
  QAction* const Website1;
  QAction* const Email1;
  QAction* const Exit1;
  QAction* const Help1;

 protected:
  // Closing the main window ends the program, whichever other window is open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOutControls();
  void ConnectHandlers();

  // The event handlers; an exception that leaves one is shown in the error dialog.
  void Memo2KeyPress(char& key);
  void Timer1Timer();
  void Exit1Click();
  void Help1Click();

  ResponseTable& table_;
  ProgramRandom& random_;
  ErrorDialog showError_;
  DictionaryList memo3_;
  TForm2* form2_ = nullptr;
  TurnGate gate_;
  FormChatWindow window_;
  Conversation conversation_;
  KeyPressFilter keyFilter_;
  MenuBarKeys menuBarKeys_;
};

}  // namespace olvin
