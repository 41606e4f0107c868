// Composite formatting and the text form of loosely typed values.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/text/CompositeFormat.h"
#include "app/text/ObjectText.h"

namespace app {
namespace {

TEST(CompositeFormat, FillsItems) {
  struct Case {
    const char* fmt;
    FormatArgs args;
    const char* expected;
  };
  // A width pads but never cuts, and counts characters rather than bytes: "中" gets two blanks in a
  // field of 3. Negative numbers in X print as 32-bit two's complement. Halves round away from
  // zero, so 0.125 gives 0.13, but 2.675 gives 2.67 because the nearest double lies just below it.
  // A result that rounds to zero loses its minus sign.
  const Case cases[] = {
      {"<color={0}>{1}</color>", {std::string("red"), std::string("hi")}, "<color=red>hi</color>"},
      {"{1}{0}{1}", {1, std::string("x")}, "x1x"},
      {"{{0}} is {0}", {7}, "{0} is 7"},
      {"a}}b{{", {1}, "a}b{"},
      {"[{0,5}][{0,-5}][{0,2}]", {std::string("ab")}, "[   ab][ab   ][ab]"},
      {"[{0,3}]", {std::string("中")}, "[  中]"},
      {"{0:D3} {1:D} {2:X} {2:x4} {3:X}", {5, -12, 255, -1}, "005 -12 FF 00ff FFFFFFFF"},
      {"{0:F2} {0:F0} {1:N1} {2:N0} {3:F}",
       {3.14159, 1234567.25, 1234, -0.001},
       "3.14 3 1,234,567.3 1,234 0.00"},
      {"{0:F2} {1:F2} {2:F0} {3:N2}", {0.125, 2.675, 2.5, 9.999}, "0.13 2.67 3 10.00"},
      {"{0:G} {0}", {0.1}, "0.1 0.1"},
      {"{0:F2}", {std::string("text")}, "text"},
      {"{0} {1} {2}", {true, 2.5f, std::any()}, "True 2.5 "},
  };
  for (const Case& c : cases) EXPECT_EQ(CompositeFormat(c.fmt, c.args), c.expected) << c.fmt;
}

TEST(CompositeFormat, MalformedFormatsFail) {
  // One argument is passed, so {1} is out of range. The last format throws although its first item
  // is valid.
  const char* bad[] = {"{1}", "{0", "{}", "{a}", "x}y", "{0,}", "{0:D}x{"};
  for (const char* fmt : bad) EXPECT_THROW(CompositeFormat(fmt, {1}), FormatError) << fmt;
  EXPECT_THROW(CompositeFormat("{0:D}", {1.5}), FormatError);
  EXPECT_THROW(CompositeFormat("{0:Q}", {1}), FormatError);
}

TEST(ObjectText, NumbersAndRegisteredForms) {
  struct Case {
    double value;
    const char* text;
  };
  // Exponents start at 1e15 and below 0.0001, with at least two digits.
  const Case cases[] = {{0.1, "0.1"},    {100, "100"},        {1e14, "100000000000000"},
                        {1e15, "1E+15"}, {1.5e20, "1.5E+20"}, {0.0001, "0.0001"},
                        {1e-5, "1E-05"}, {-2.25, "-2.25"},    {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text);
  // Needs float precision: widened to double, 0.1f would read about 0.100000001.
  EXPECT_EQ(NumberText(0.1f), "0.1");
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-Infinity");

  struct Tagged {
    int id;
  };
  // Registration must precede the ObjectText call; the type is local, so no other test is
  // affected.
  RegisterObjectTextForm<Tagged>([](const Tagged& t) { return "tag#" + std::to_string(t.id); });
  EXPECT_EQ(ObjectText(Tagged{3}), "tag#3");
  EXPECT_EQ(ObjectText(std::string("s")), "s");
  EXPECT_EQ(ObjectText(std::any()), "");
}

}  // namespace
}  // namespace app
