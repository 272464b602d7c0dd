/*
 * Sets up and tears down a run of the two windows, in an order that matters. The directory is
 * filled and made current before the read-ahead takes its path and FormCreate runs, and the seed
 * is set only after FormCreate.
 */
#include "window_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <utility>

#include "knowledge/dictionary_file.h"
#include "platform/posix_file_system.h"

WindowFixture::WindowFixture(const QStringList& dataFiles, olvin::ErrorDialog showError,
                             const ReadAheadStart& startReadAhead)
    : previousDirectory_(QDir::currentPath()) {
  for (const QString& name : dataFiles) {
    if (name == "data2.dat") {
      olvin::PosixFileSystem files;
      const QString plain = directory_.filePath("plain.txt");
      QFile::copy(QStringLiteral(OLVIN_APP_FIXTURES "/data2.txt"), plain);
      olvin::BuildDictionaryFile(files, plain.toStdString(), DataPath(name).toStdString());
    } else {
      QFile::copy(QStringLiteral(OLVIN_APP_FIXTURES "/") + name, directory_.filePath(name));
    }
  }
  QDir::setCurrent(directory_.path());
  if (startReadAhead) readAhead_ = startReadAhead(QDir::currentPath().toStdString());
  form1 = std::make_unique<olvin::TForm1>(
      table_, random_, [this, showError](const QString& title, const QString& text) {
        errors << title << text;
        if (showError) showError(title, text);
      });
  form1->FormCreate(readAhead_.get());
  random_.Seed(Seed);
  form2 = std::make_unique<olvin::TForm2>();
  form1->SetHelpWindow(*form2);
  form1->SetPauseStepNs(0);
}

// The windows go before the working directory is restored. The temporary directory, a member, is
// removed after this body, when it is no longer the current one.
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
  // Events are processed between checks, and false means that the default timeout ran out first.
  return QTest::qWaitFor([this] { return !form1->Typing(); });
}

bool WindowFixture::IdleTick() {
  QTimer* timer = form1->Timer1;
  if (!timer->isActive()) return false;
  // QTimer ignores an event with another id. sendEvent delivers directly, so the timeout handlers
  // have run before the return.
  QTimerEvent tick(timer->timerId());
  QCoreApplication::sendEvent(timer, &tick);
  return true;
}
