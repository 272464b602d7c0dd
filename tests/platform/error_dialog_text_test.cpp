#include "platform/error_dialog_text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace olvin {
namespace {

TEST(ErrorDialogText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"File not found", "File not found."},
      {"I/O error 39", "I/O error 39."},
      {"path/", "path/."},  // '/' is the first character after '.'
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"a-", "a-"},  // '-' sorts just before '.'
      {"ends in a blank ", "ends in a blank "},
      {"", ""},
      {"caf\xe9", "caf\xe9."},  // a high byte sorts after '.', unsigned
      {"dir/caf\xc3\xa9", "dir/caf\xc3\xa9."},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(ErrorDialogText(message), shown) << message;
  }
}

}  // namespace
}  // namespace olvin
