#include "app/help_window.h"

#include <QVBoxLayout>

#include "app/window_fonts.h"
#include "app/window_texts.h"

namespace olvin {

TForm2::TForm2() : Memo1(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Olvin Help"));
  setFont(FormFont());
  resize(794, 465);
  move(320, 130);
  // The main window alone decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);

  Memo1->setFont(BoxFont());
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(HelpText());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
}

}  // namespace olvin
