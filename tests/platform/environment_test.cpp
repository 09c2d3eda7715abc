/*
 * Checks Environment on literal variables and a made-up argv: how names are looked up, how
 * arguments become numbered parameters, and which variable decides the locale.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

TEST(Environment, NamesAreUpperCasedBeforeTheyAreLookedUp) {
  Environment environment({{"PATH", "/bin"}, {"path", "lower"}}, {});
  // Both spellings become PATH here, while Variable takes the name as it stands and so finds the
  // lower-case entry.
  EXPECT_EQ(environment.GetEnvironmentValue("path"), "/bin");
  EXPECT_EQ(environment.GetEnvironmentValue("Path"), "/bin");
  EXPECT_EQ(environment.Variable("path"), "lower");
  EXPECT_EQ(environment.GetEnvironmentValue("HOME"), "");
}

TEST(Environment, TheCommandLineIsReadAsBlankSeparatedWords) {
  char program[] = "scrivo";
  char first[] = "~";
  // Quotes do not hold words together and the double blank adds no empty word, so this one
  // argument gives three parameters, four with the "~".
  char spaced[] = "\"my letter\"  -43";
  char* argv[] = {program, first, spaced, nullptr};
  Environment environment = Environment::FromProcess(3, argv);
  ASSERT_EQ(environment.ParameterCount(), 4);
  EXPECT_EQ(environment.Parameter(1), "~");
  EXPECT_EQ(environment.Parameter(2), "\"my");
  EXPECT_EQ(environment.Parameter(3), "letter\"");
  EXPECT_EQ(environment.Parameter(4), "-43");
  // Parameters count from 1, and a number outside 1..4 gives an empty string, not the program's
  // name.
  EXPECT_EQ(environment.Parameter(0), "");
  EXPECT_EQ(environment.Parameter(5), "");
}

// The first one set decides alone, even when a later one names UTF-8; an empty LC_ALL counts as
// not set.
TEST(Environment, AUtf8LocaleIsTheFirstOfLcAllLcCtypeAndLangThatIsSet) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    Variables variables;
    bool utf8;
  };
  const Case cases[] = {
      {{{"LANG", "en_GB.UTF-8"}}, true},
      {{{"LANG", "C.utf8"}}, true},
      {{{"LANG", "de_DE.UTF-8@euro"}}, true},
      {{{"LANG", "C"}}, false},
      {{{"LANG", "en_US.ISO-8859-1"}}, false},
      {{}, false},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_CTYPE", "POSIX"}}, false},
      {{{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, true},
      {{{"LC_ALL", "C"}, {"LC_CTYPE", "C.UTF-8"}}, false},
      {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, true},
  };
  for (const Case& c : cases) {
    std::string seen;
    for (const auto& [name, value] : c.variables) seen += name + "=" + value + " ";
    EXPECT_EQ(Environment(c.variables, {}).Utf8Locale(), c.utf8) << seen;
  }
}

}  // namespace
}  // namespace scrivo
