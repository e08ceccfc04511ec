/*
 * Runs the command line program with the values of its option tables and checks that dither and
 * make methods are accepted by name, that a wrong value is refused with a message listing the
 * right ones, and that the help texts name the table rows. The expectations are read from the same
 * tables, so a new row is covered without changing the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DitherMethods.h"
#include "edit/ApplyEffect.h"
#include "input/MakeMethods.h"
#include "input/decode/InputKind.h"
#include "tests/cli/CliFixture.h"

namespace dw {
namespace {

// A usage text with its wrapped lines joined: each run of blanks and line
// ends one blank.
std::string Joined(const std::string& usage) {
  std::string joined;
  for (const char c : usage) {
    const bool blank = c == ' ' || c == '\n';
    // A run at the start is dropped and one at the end leaves a single blank: "a\n   b" becomes "a
    // b".
    if (blank && (joined.empty() || joined.back() == ' ')) continue;
    joined += blank ? ' ' : c;
  }
  return joined;
}

// The values the options take are the rows of the program's tables: each is
// taken, and a wrong one is answered with all of them.
TEST_F(Cli, OptionValuesAreTheRowsOfTheirTables) {
  const std::string picture = Picture("in.png", 16, 8, {90, 90, 90});
  const std::string out = Path("out.qml");
  // The refusal is fetched once and then searched for each name in the table.
  const std::string wrongDither = Cmd("pack " + out + " " + picture + " --dither floyd").err;
  const std::string packHelp = Joined(Cmd("pack --help").out);
  for (const DitherMethod& method : DitherMethods()) {
    const std::string name(method.name);
    EXPECT_EQ(Cmd("pack " + out + " " + picture + " --dither " + name).status, 0) << name;
    EXPECT_NE(wrongDither.find(name), std::string::npos) << wrongDither;
    EXPECT_NE(packHelp.find(name), std::string::npos) << name;
  }

  // Effects are chosen by a zero-based number, so the last one accepted is the count less one, and
  // the count itself must be refused with status 2.
  const int effects = static_cast<int>(EffectItems().size());
  EXPECT_EQ(Cmd("pack " + out + " " + picture + " --effect " + std::to_string(effects - 1)).status,
            0);
  const CliRun pastTheList =
      Cmd("pack " + out + " " + picture + " --effect " + std::to_string(effects));
  EXPECT_EQ(pastTheList.status, 2);
  EXPECT_NE(
      pastTheList.err.find("--effect takes a number from 0 to " + std::to_string(effects - 1)),
      std::string::npos)
      << pastTheList.err;
  for (int item = 0; item < effects; ++item) {
    // The number and the name must stand together, which a line wrap in the help would break if
    // the text were not joined first.
    const std::string listed = std::to_string(item) + " " + std::string(EffectItems()[item].name);
    EXPECT_NE(packHelp.find(listed), std::string::npos) << listed;
  }

  const std::string made = Path("out.qma");
  const std::string wrongMethod = Cmd("make " + made + " " + picture + " --method spiral").err;
  for (const MakeMethodName& method : MakeMethodNames()) {
    const std::string name(method.name);
    EXPECT_EQ(Cmd("make " + made + " " + picture + " --method " + name).status, 0) << name;
    EXPECT_NE(wrongMethod.find(name), std::string::npos) << wrongMethod;
  }

  const std::string probeHelp = Joined(Cmd("probe --help").out);
  // Input kinds are not values to pass, so only their names in the help are checked.
  for (const InputKindInfo& kind : InputKinds()) {
    EXPECT_NE(probeHelp.find(kind.probeName), std::string::npos) << kind.probeName;
  }
}

}  // namespace
}  // namespace dw
