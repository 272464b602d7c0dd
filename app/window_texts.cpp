/*
 * Builds the two fixed window texts from lists of lines, joined with a newline between items and
 * none after the last. Each call assembles its string anew and keeps no state.
 */
#include "app/window_texts.h"

#include <QStringList>

namespace olvin {

QString WelcomeText() {
  // Adjacent literals with no comma between them form one item, so a sentence split in the source
  // stays one line of the text; a dropped comma would merge two lines.
  return QStringList{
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
  }
      .join('\n');
}

// Repeats the phrase list of WelcomeText in its own copy, so a change to the phrases has to be
// made in both.
QString HelpText() {
  return QStringList{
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
  }
      .join('\n');
}

}  // namespace olvin
