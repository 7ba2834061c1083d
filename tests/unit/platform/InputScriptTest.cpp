/*
 * Parses input scripts given as text and checks that good ones are accepted and bad ones are
 * refused with an ArgumentError that says where the mistake is. Only parsing is tested, no action
 * is carried out.
 */
#include "platform/media/InputScript.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Errors.h"

using Platform::ArgumentError;
using Platform::InputScript;

namespace {

TEST(InputScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  EXPECT_NO_THROW(
      InputScript::Parse("# opening\n\n  12 key Left\n20 tap 0.5 0.9\n30 swipe 0.2 0.5 0.8 0.5\n"
                         "40 tap-on HelpDialog1/CloseButton style=button_large\n50 close\n60 signal TERM\n",
                         "script"));
}

TEST(InputScript, ALineItCannotReadNamesTheFileAndTheLine) {
  const char* bad[] = {"x key Left", "-1 key Left",  "1 key Sideways", "2 tap 1.5 0", "3 swipe 0 0 1",
                       "4 dance",    "5 signal HUP", "6 close now",    "7 tap 0.5",   "8 tap-on"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    try {
      InputScript::Parse(std::string("1 key Up\n") + line + "\n", "taps.txt");
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find("taps.txt:2"), std::string::npos) << e.what();
    }
  }
  // A file that cannot be opened gives the same kind of error as a bad line.
  EXPECT_THROW(InputScript::Load("/nonexistent/taps.txt"), ArgumentError);
}

}  // namespace
