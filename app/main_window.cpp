#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <utility>

#include "app/screen_reader_texts.h"
#include "app/window_fonts.h"
#include "app/window_texts.h"
#include "startup/startup.h"

namespace olvin {

namespace {

constexpr int ClientWidth = 786;
constexpr int ClientHeight = 532;
constexpr int InputHeight = 25;

InputBox* MakeInputBox(QWidget* parent) {
  auto* box = new InputBox(parent);
  box->setFont(BoxFont());
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setFixedHeight(InputHeight);
  // A smaller margin lets one line of the bold font fit the box's height.
  box->document()->setDocumentMargin(2);
  box->setTabChangesFocus(true);
  return box;
}

QLabel* MakeHiddenLabel(QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Type here and press enter."), parent);
  label->setGeometry(8, 376, 127, 13);
  return label;
}

QFrame* MakePanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  return panel;
}

QPlainTextEdit* MakeOutputPane(QFrame* panel) {
  auto* pane = new QPlainTextEdit(panel);
  pane->setFont(BoxFont());
  pane->setReadOnly(true);
  // Read-only, yet the user can still select (with the mouse or the keys) and copy.
  pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  pane->setFocusPolicy(Qt::StrongFocus);
  pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setTabChangesFocus(true);
  pane->setPlainText(WelcomeText());

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pane);
  return pane;
}

QTimer* MakeIdleTimer(QObject* parent) {
  auto* timer = new QTimer(parent);
  timer->setInterval(30000);
  // A wait this long would otherwise be rounded to whole seconds: each restart starts a full wait
  // from that moment.
  timer->setTimerType(Qt::PreciseTimer);
  return timer;
}

}  // namespace

TForm1::TForm1(ResponseTable& table, ProgramRandom& random, ErrorDialog showError)
    : client_(new QWidget(this)),
      Memo2(MakeInputBox(client_)),
      Label2(MakeHiddenLabel(client_)),
      Panel1(MakePanel(client_)),
      Memo1(MakeOutputPane(Panel1)),
      Timer1(MakeIdleTimer(this)),
      MainMenu1(menuBar()),
      About1(MainMenu1->addMenu(QStringLiteral("About"))),
      Website1(About1->addAction(QStringLiteral("www.example.com"))),
      Email1(About1->addAction(QStringLiteral("olvin@example.com"))),
      Exit1(About1->addAction(QStringLiteral("Exit"))),
      Help1(MainMenu1->addAction(QStringLiteral("Help"))),
      table_(table),
      random_(random),
      showError_(std::move(showError)),
      window_({this, Memo2, Memo1, Timer1}, gate_),
      conversation_(table_, memo3_, random_, window_),
      keyFilter_(Memo2, gate_, [this](char& key) { Memo2KeyPress(key); }),
      menuBarKeys_(this) {
  setWindowTitle(QStringLiteral("Olvin 1.08"));
  LayOutControls();
  ConnectHandlers();
  NameForScreenReaders(*this);
}

void TForm1::LayOutControls() {
  client_->setFont(FormFont());
  setCentralWidget(client_);
  // Label2 lies beneath the panel and the input box, which between them cover the whole client
  // area at any size, so it never shows and never takes a click.
  Label2->lower();
  auto* layout = new QVBoxLayout(client_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1, 1);
  layout->addWidget(Memo2);
  setTabOrder(Memo2, Memo1);
  // The menu stays in the window, above the client area.
  MainMenu1->setNativeMenuBar(false);
  resize(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
}

void TForm1::ConnectHandlers() {
  connect(Timer1, &QTimer::timeout, this, [this] { gate_.Input([this] { Timer1Timer(); }); });
  connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  connect(Help1, &QAction::triggered, this, &TForm1::Help1Click);
}

void TForm1::SetHelpWindow(TForm2& form2) {
  form2_ = &form2;
  connect(form2_, &TForm2::Escaped, this, [this] {
    raise();
    activateWindow();
  });
}

void TForm1::FormCreate(DictionaryReadAhead* readAhead) {
  RunHandler(showError_,
             [this, readAhead] { RunStartupSequence(table_, memo3_, random_, readAhead); });
}

void TForm1::Memo2KeyPress(char& key) {
  // A key whose handler failed does no editing of its own: the failure ends its handling, so an
  // Enter leaves no line break in the box.
  if (!RunHandler(showError_, [this, &key] { conversation_.Memo2KeyPress(key); })) key = 0;
}

void TForm1::Timer1Timer() {
  RunHandler(showError_, [this] { conversation_.Timer1Timer(); });
}

void TForm1::Exit1Click() {
  RunHandler(showError_, [] { QCoreApplication::exit(0); });
}

void TForm1::Help1Click() {
  RunHandler(showError_, [this] {
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
    form2_->Memo1->setFocus();
  });
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::exit(0);
}

}  // namespace olvin
