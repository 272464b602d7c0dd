/*
 * Runs a typed line through the conversation by filling the input box first and then sending the
 * Enter key.
 */
#include "tools/turn_probe.h"

namespace olvin {

TurnProbe::TurnProbe(const ResponseTable& table, const DictionaryList& dictionary)
    : conversation_(table, dictionary, random_, window_) {}

const TurnAnswer& TurnProbe::Answer(const std::string& typed) {
  window_.SetInputText(typed);
  char key = EnterKey;
  conversation_.Memo2KeyPress(key);
  return conversation_.LastAnswer();
}

}  // namespace olvin
