// What a screen reader says of each control of the two windows, in the program's own words: a
// name for every box and menu item, a description after it, and the hidden label "Type here and
// press enter." as the input box's label.
#pragma once

namespace olvin {

class TForm1;
class TForm2;

void NameForScreenReaders(TForm1& form1);
void NameForScreenReaders(TForm2& form2);

}  // namespace olvin
