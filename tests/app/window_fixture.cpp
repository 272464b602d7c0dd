#include "window_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimerEvent>

WindowFixture::WindowFixture(const QStringList& dataFiles)
    : previousDirectory_(QDir::currentPath()) {
  for (const QString& name : dataFiles) {
    QFile::copy(QStringLiteral(OLVIN_APP_FIXTURES "/") + name, directory_.filePath(name));
  }
  QDir::setCurrent(directory_.path());
  form1 = std::make_unique<olvin::TForm1>(
      table_, random_,
      [this](const QString& title, const QString& text) { errors << title << text; });
  form1->FormCreate();
  form2 = std::make_unique<olvin::TForm2>();
  form1->SetHelpWindow(*form2);
  form1->SetPauseStepNs(0);
}

WindowFixture::~WindowFixture() {
  form2.reset();
  form1.reset();
  QDir::setCurrent(previousDirectory_);
}

bool WindowFixture::ShowAndActivate() {
  form1->show();
  form1->activateWindow();
  return QTest::qWaitForWindowActive(form1.get());
}

bool WindowFixture::WaitForTurnEnd() {
  return QTest::qWaitFor([this] { return !form1->Typing(); });
}

void WindowFixture::TickIdleTimer() {
  QTimerEvent tick(form1->Timer1->timerId());
  QCoreApplication::sendEvent(form1->Timer1, &tick);
}
