#include "app/form_chat_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "app/box_text.h"

namespace olvin {

FormChatWindow::FormChatWindow(ChatControls controls, TurnGate& gate)
    : controls_(controls),
      gate_(gate),
      player_([this](const std::string& text) { ShowFrame(text); },
              [this] { gate_.EndPlaying(); }) {}

void FormChatWindow::ShowFrame(const std::string& text) {
  controls_.output->setPlainText(ToBoxText(text));
  // Painted now: a turn held back behind this reply may empty the pane before the next paint.
  controls_.output->viewport()->repaint();
}

std::string FormChatWindow::InputText() const {
  return FromBoxText(controls_.input->document()->toRawText());
}

void FormChatWindow::SetInputText(const std::string& text) {
  gate_.Operate([this, text] {
    if (InputText() != text) controls_.input->setPlainText(ToBoxText(text));
  });
}

void FormChatWindow::ClearInput() {
  gate_.Operate([this] { controls_.input->clear(); });
}

void FormChatWindow::ClearOutput() {
  gate_.Operate([this] { controls_.output->clear(); });
}

void FormChatWindow::AppendOutputLine(const std::string& line) {
  gate_.Operate([this, text = ToBoxText(line)] { AppendLineNow(text); });
}

void FormChatWindow::AppendLineNow(const QString& line) {
  QPlainTextEdit& pane = *controls_.output;
  // An empty pane, or one whose text ends with a break, gets the line and a break; any other pane
  // gets a break and the line.
  const bool endsWithBreak = pane.document()->lastBlock().text().isEmpty();
  QTextCursor end(pane.document());
  end.movePosition(QTextCursor::End);
  end.insertText(endsWithBreak ? line + '\n' : '\n' + line);
  pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
}

void FormChatWindow::TypeOutput(const TypedReply& typed) {
  if (typed.frames.empty()) return;
  gate_.Operate([this, typed] {
    gate_.BeginPlaying();
    player_.Play(typed);
  });
}

void FormChatWindow::SetIdleTimer(bool on) {
  gate_.Operate([this, on] {
    // Switching the timer on while it runs keeps its wait.
    if (!on) {
      controls_.idleTimer->stop();
    } else if (!controls_.idleTimer->isActive()) {
      controls_.idleTimer->start();
    }
  });
}

bool FormChatWindow::InputHasFocusInActiveWindow() const {
  return controls_.form->isActiveWindow() && controls_.input->hasFocus();
}

void FormChatWindow::PressEnter() {
  gate_.Operate([this] {
    QCoreApplication::postEvent(
        controls_.input,
        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
  });
}

}  // namespace olvin
