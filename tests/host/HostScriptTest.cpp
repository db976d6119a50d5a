// The host's play script: every step's form, comments and quoted texts, and the first bad line
// named with what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostScript.h"

namespace {

TEST(HostScriptTest, ReadsEveryStepWithItsLineNumbersAndTextSkippingCommentsAndBlankLines) {
  HostScript script;
  std::string error;
  // The text mixes a CRLF line end, indentation, a trailing comment, a blank line and a last line
  // without a newline, and none of these may disturb the steps around them.
  ASSERT_TRUE(script.parse("# a farm walk\r\n"
                           "tap 900 60\r\n"
                           "\n"
                           "  press 10.5 20 1.25   # long\n"
                           "drag 0 0 960 640 2\n"
                           "pinch 480 320 100 300 0.5\n"
                           "back\n"
                           "wait 0\n"
                           "until \"say \\\"# hi\\\" \\\\ now\" 30\n"
                           "snapshot shots/Farm.PNG\n"
                           "type \"Ann's \\\"farm\\\"\"\n"
                           "enter\n"
                           "buy\n"
                           "quit",
                           &error))
      << error;
  const std::vector<ScriptStep>& steps = script.steps();
  ASSERT_EQ(steps.size(), 12u);
  using K = ScriptStep;
  const std::vector<K::Kind> kinds = {K::kTap, K::kPress, K::kDrag, K::kPinch, K::kBack, K::kWait, K::kUntil,
                                      K::kSnapshot, K::kType, K::kEnter, K::kBuy, K::kQuit};
  const std::vector<int> lines = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(steps[i].line, lines[i]) << i;
  }
  EXPECT_EQ(steps[0].numbers, (std::vector<double>{900, 60}));
  EXPECT_EQ(steps[1].numbers, (std::vector<double>{10.5, 20, 1.25}));
  // The source kept for a step is its line without the indentation, the trailing comment and the
  // spaces before that comment.
  EXPECT_EQ(steps[1].source, "press 10.5 20 1.25");
  EXPECT_EQ(steps[2].numbers, (std::vector<double>{0, 0, 960, 640, 2}));
  EXPECT_EQ(steps[3].numbers, (std::vector<double>{480, 320, 100, 300, 0.5}));
  EXPECT_TRUE(steps[4].numbers.empty());
  EXPECT_EQ(steps[6].text, "say \"# hi\" \\ now");
  EXPECT_EQ(steps[6].numbers, std::vector<double>{30});
  // The ending .PNG is accepted in capitals and the path keeps its case, while step names are
  // case-sensitive, as the refusal of TAP in the bad-line test shows.
  EXPECT_EQ(steps[7].text, "shots/Farm.PNG");
  EXPECT_EQ(steps[8].text, "Ann's \"farm\"");
}

TEST(HostScriptTest, AnEmptyScriptHasNoSteps) {
  HostScript script;
  std::string error;
  EXPECT_TRUE(script.parse("", &error));
  // A script with only comments and blank lines parses as well as an empty one, so having no steps
  // is not an error.
  EXPECT_TRUE(script.parse("# nothing\n\n   \n", &error));
  EXPECT_TRUE(script.steps().empty());
}

#define EXPECTATION_FORM \
  "the expectation is written missing picture \"NAME\" \"REASON\" or missing text \"KEY\" \"REASON\""

TEST(HostScriptTest, TheFirstBadLineIsNamedWithItsFaultAndNoStepIsKept) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text has one fault, and the full message is compared. In the pinch cases the fingers
  // stand half the distance to each side of the centre: 10 - 25 = -15 leaves the screen on the
  // left at the start, while 900 + 100 = 1000 passes 960 only at the end. A quoted word is
  // reported without its quotes, yet it is not taken as a step name, a number or a bare keyword.
  const Case cases[] = {
      {"jump 1 2", "line 1: unknown step 'jump'"},
      {"\"tap\" 1 2", "line 1: unknown step 'tap'"},
      {"TAP 1 2", "line 1: unknown step 'TAP'"},
      {"tap 1", "line 1: the step is written tap X Y"},
      {"back now", "line 1: the step is written back"},
      {"buy gems", "line 1: the step is written buy"},
      {"wait 1 2", "line 1: the step is written wait SECONDS"},
      {"tap 961 5", "line 1: x 961 is outside [0, 960]"},
      {"tap 5 -1", "line 1: y -1 is outside [0, 640]"},
      {"press 5 641 1", "line 1: y 641 is outside [0, 640]"},
      {"wait abc", "line 1: 'abc' is not a number"},
      {"wait 1s", "line 1: '1s' is not a number"},
      {"wait nan", "line 1: 'nan' is not a number"},
      {"wait inf", "line 1: 'inf' is not a number"},
      {"wait \"3\"", "line 1: '3' is not a number"},
      {"wait 86401", "line 1: seconds 86401 is outside [0, 86400]"},
      {"wait -0.5", "line 1: seconds -0.5 is outside [0, 86400]"},
      {"until \"open 3", "line 1: the quoted text is not closed"},
      {"until open 3", "line 1: the awaited text must be a quoted text that is not empty"},
      {"until \"\" 3", "line 1: the awaited text must be a quoted text that is not empty"},
      {"until \"a\"b 3", "line 1: a space must follow the quoted text"},
      {"type Ann", "line 1: the typed text must be a quoted text that is not empty"},
      {"type \"\"", "line 1: the typed text must be a quoted text that is not empty"},
      {"enter now", "line 1: the step is written enter"},
      {"snapshot shot.jpg", "line 1: the picture's file must end in .png"},
      {"snapshot .png", "line 1: the picture's file must end in .png"},
      {"pinch 480 320 0 60 1", "line 1: a distance 0 is outside (0, 960]"},
      {"pinch 10 100 50 60 1", "line 1: the fingers of the pinch leave the screen"},
      {"pinch 900 100 50 200 1", "line 1: the fingers of the pinch leave the screen"},
      {"quit\ntap 1 1", "line 2: a step after quit never runs"},
      {"tap 1 1 # fine\n\n  tap x 1", "line 3: 'x' is not a number"},
      {"missing picture \"a.png\"", "line 1: " EXPECTATION_FORM},
      {"missing sound \"a.ogg\" \"no sounds\"", "line 1: " EXPECTATION_FORM},
      {"missing picture a.png \"why\"", "line 1: " EXPECTATION_FORM},
      {"missing \"picture\" \"a.png\" \"why\"", "line 1: " EXPECTATION_FORM},
      {"missing text \"KEY\" \"\"", "line 1: the expected name and its reason must not be empty"},
      {"missing text \"\" \"why\"", "line 1: the expected name and its reason must not be empty"},
  };
  for (const Case& c : cases) {
    HostScript script;
    std::string first;
    // A good parse comes first so that the script holds a step. The empty lists checked below then
    // prove that a failed parse drops earlier content too, and does not merely add nothing.
    ASSERT_TRUE(script.parse("tap 1 1", &first));
    std::string error;
    EXPECT_FALSE(script.parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(script.steps().empty()) << c.text;
    EXPECT_TRUE(script.expectedMissing().empty()) << c.text;
  }
}

// Expectations stand anywhere, after quit too, and are no steps.
TEST(HostScriptTest, ExpectedMissingPicturesAndTextsAreKeptWithTheirReasons) {
  HostScript script;
  std::string error;
  ASSERT_TRUE(script.parse("missing picture \"Shop/flag.png\" \"no flag yet\"\n"
                           "tap 1 1\n"
                           "quit\n"
                           "missing text \"OLD_KEY\" \"kept for old saves\"  # at the end\n",
                           &error))
      << error;
  ASSERT_EQ(script.steps().size(), 2u);
  ASSERT_EQ(script.expectedMissing().size(), 2u);
  const ExpectedMissing& picture = script.expectedMissing()[0];
  EXPECT_EQ(picture.kind, ExpectedMissing::kPicture);
  EXPECT_EQ(picture.line, 1);
  EXPECT_EQ(picture.name, "Shop/flag.png");
  EXPECT_EQ(picture.reason, "no flag yet");
  EXPECT_EQ(script.expectedMissing()[1].kind, ExpectedMissing::kText);
  EXPECT_EQ(script.expectedMissing()[1].line, 4);
}

TEST(HostScriptTest, OnlyMissingLinesTheScriptDoesNotExpectAreUnexpected) {
  HostScript script;
  std::string error;
  ASSERT_TRUE(script.parse("missing picture \"Shop/flag.png\" \"why\"\nmissing text \"OLD_KEY\" \"why\"\n", &error));
  struct Case {
    const char* line;
    bool unexpected;
  };
  // An expected picture name matches the whole quoted name or its end after a slash:
  // "Shop/flag.png" covers "/data/_resources/Shop/flag.png" but not "MyShop/flag.png". A shorter
  // name such as "flag.png" is not covered either. Pictures and texts are matched apart, and a
  // text key must be equal in full. Lines outside the two quoted forms are never unexpected, which
  // is why the LayoutReader line passes although it contains the words "missing picture".
  const Case cases[] = {
      {"missing picture \"Shop/flag.png\"", false},
      {"missing picture \"/data/_resources/Shop/flag.png\"", false},  // the name ends a longer path
      {"missing picture \"MyShop/flag.png\"", true},                  // not at a folder's edge
      {"missing picture \"flag.png\"", true},
      {"missing picture \"OLD_KEY\"", true},  // a text's key does not excuse a picture
      {"no text for \"OLD_KEY\"", false},
      {"no text for \"OLD_KEY_2\"", true},
      {"no text for \"Shop/flag.png\"", true},
      {"the farm stands", false},
      {"LayoutReader: A.ccbi: missing picture gone.png, an empty placeholder is used", false},
  };
  for (const Case& c : cases) EXPECT_EQ(script.isUnexpectedMissing(c.line), c.unexpected) << c.line;
}

}  // namespace
