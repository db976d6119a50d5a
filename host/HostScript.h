// A play script for the desktop host: plain text, one step a line, read whole before anything
// runs. Points are in the game's 960 x 640 design space (origin bottom left, as the layout
// documents place nodes), times in seconds of the game's clock; "#" outside a quoted text starts a
// comment.
//   tap X Y                      one finger down and up
//   press X Y SECONDS            a long press
//   drag X1 Y1 X2 Y2 SECONDS     down at the first point, moving to the second, up there
//   pinch X Y FROM TO SECONDS    two fingers about X Y, from FROM apart to TO apart
//   back                         the Android back key
//   wait SECONDS
//   until "TEXT" SECONDS         until a device log line contains TEXT (\" and \\ inside it)
//   snapshot FILE.png            the screen as a picture
//   type "TEXT"                  the keyboard of the open edit box types the text (\" and \\)
//   enter                        the keyboard's return key
//   buy                          the platform store completes the purchase waiting in it
//   quit                         ends the run (what is pending is posted first)
// A device log line 'missing picture "NAME"' or 'no text for "KEY"' fails the run unless the
// script expects it, anywhere in the script and with its reason:
//   missing picture "NAME" "REASON"
//   missing text "KEY" "REASON"
#pragma once

#include <string>
#include <vector>

struct ScriptStep {
  enum Kind { kTap, kPress, kDrag, kPinch, kBack, kWait, kUntil, kSnapshot, kType, kEnter, kBuy, kQuit };
  Kind kind;
  int line;                     // 1-based line of the script
  std::string source;           // the step as written, without its comment
  std::vector<double> numbers;  // in the order of the step's form
  std::string text;             // the awaited or typed text, or the picture's file
};

// A picture or text the script expects to be missing, and why.
struct ExpectedMissing {
  enum Kind { kPicture, kText };
  Kind kind;
  int line;
  std::string name;
  std::string reason;
};

class HostScript {
 public:
  static constexpr double kDesignWidth = 960;
  static constexpr double kDesignHeight = 640;
  static constexpr double kLongestSeconds = 86400;  // a step lasts at most a day

  // Reads the whole script; on the first bad line, false with *error naming its line and fault.
  bool parse(const std::string& text, std::string* error);
  const std::vector<ScriptStep>& steps() const { return steps_; }
  const std::vector<ExpectedMissing>& expectedMissing() const { return expected_; }
  // Whether a device log line is a missing picture's or text's that the script does not expect;
  // the picture's name may also end a longer path ("…/NAME").
  bool isUnexpectedMissing(const std::string& logLine) const;

 private:
  std::vector<ScriptStep> steps_;
  std::vector<ExpectedMissing> expected_;
};
