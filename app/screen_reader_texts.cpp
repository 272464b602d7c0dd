#include "app/screen_reader_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QString>
#include <QWidget>

#include "app/described_menu_item.h"
#include "app/help_window.h"
#include "app/main_window.h"

namespace olvin {

namespace {

void Name(QWidget* widget, const char* name, const char* description) {
  widget->setAccessibleName(QString::fromUtf8(name));
  widget->setAccessibleDescription(QString::fromUtf8(description));
}

// The help window is a plain widget, which a screen reader would take for a part of a window.
QAccessibleInterface* HelpWindowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(TForm2::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void NameForScreenReaders(TForm1& form1) {
  // A screen reader that reads the label in place of the name hears the label and then the
  // description, so the description does not repeat the label.
  Name(form1.Memo2, "Your message", "Your message to Olvin, who answers above.");
  // Never seen, the label still tells a screen reader what the box is for.
  form1.Label2->setBuddy(form1.Memo2);
  Name(form1.Memo1, "Olvin's reply", "Olvin's answer to the line you sent, or the welcome text.");
  Name(form1.MainMenu1, "Menu", "About and Help");
  Name(form1.About1, "About", "The maker's web address and e-mail address, and Exit");

  const struct {
    QAction* item;
    const char* description;
  } items[] = {
      {form1.About1->menuAction(), "Opens the maker's web address and e-mail address, and Exit"},
      {form1.Website1, "The maker's web address"},
      {form1.Email1, "The author's e-mail address"},
      {form1.Exit1, "Ends Olvin"},
      {form1.Help1, "Shows how to talk to Olvin, in a window of its own"},
  };
  for (const auto& entry : items)
    DescribeMenuItem(entry.item, QString::fromUtf8(entry.description));
}

void NameForScreenReaders(TForm2& form2) {
  static const bool installed = [] {
    QAccessible::installFactory(HelpWindowFactory);
    return true;
  }();
  static_cast<void>(installed);
  Name(form2.Memo1, "Help text",
       "How to talk to Olvin and ask its dictionary. You can edit it; nothing is saved. Escape "
       "goes back to Olvin.");
}

}  // namespace olvin
