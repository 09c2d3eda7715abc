/*
 * Checks how Environment looks up variables and splits the command line into numbered parameters.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

TEST(Environment, NamesAreUpperCasedBeforeTheyAreLookedUp) {
  // Two names differing only in case tell the lookups apart: GetEnvironmentValue finds "PATH" for
  // any spelling, Variable takes the name as given.
  Environment environment({{"PATH", "/bin"}, {"path", "lower"}}, {});
  EXPECT_EQ(environment.GetEnvironmentValue("path"), "/bin");
  EXPECT_EQ(environment.GetEnvironmentValue("Path"), "/bin");
  EXPECT_EQ(environment.Variable("path"), "lower");
  EXPECT_EQ(environment.GetEnvironmentValue("HOME"), "");
}

TEST(Environment, TheCommandLineIsReadAsBlankSeparatedWords) {
  char program[] = "scrivo";
  char first[] = "~";
  // One argument becomes three parameters, as quotes do not group words; numbers out of range give
  // an empty string.
  char spaced[] = "\"my letter\"  -43";
  char* argv[] = {program, first, spaced, nullptr};
  Environment environment = Environment::FromProcess(3, argv);
  ASSERT_EQ(environment.ParameterCount(), 4);
  EXPECT_EQ(environment.Parameter(1), "~");
  EXPECT_EQ(environment.Parameter(2), "\"my");
  EXPECT_EQ(environment.Parameter(3), "letter\"");
  EXPECT_EQ(environment.Parameter(4), "-43");
  EXPECT_EQ(environment.Parameter(0), "");
  EXPECT_EQ(environment.Parameter(5), "");
}

}  // namespace
}  // namespace scrivo
