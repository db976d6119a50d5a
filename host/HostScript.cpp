/*
 * Turns script text into checked steps and expectations, and later judges log lines against those
 * expectations. Each line is split into tokens, then read as an expectation or matched against a
 * table of step forms, whose argument letters drive both the count and the checks. Helpers report
 * a fault through an error string, to which the parser adds the line number. A step is stored only
 * once it has passed all its checks, so the player can index its numbers without testing.
 */
#include "HostScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A step's form: its word and what follows it, one letter an argument: x and y a point's
// coordinates, s seconds, d a distance between fingers, t an awaited and k a typed quoted text,
// f a picture's file.
struct StepForm {
  const char* word;
  ScriptStep::Kind kind;
  const char* arguments;
  const char* usage;
};

// The letters must follow the order of the usage text, one for each token after the word. Numeric
// letters fill numbers in that order and quoted or file letters fill text, so "until" has its
// seconds in numbers[0] although they are its second argument.
const StepForm kForms[] = {
    {"tap", ScriptStep::kTap, "xy", "tap X Y"},
    {"press", ScriptStep::kPress, "xys", "press X Y SECONDS"},
    {"drag", ScriptStep::kDrag, "xyxys", "drag X1 Y1 X2 Y2 SECONDS"},
    {"pinch", ScriptStep::kPinch, "xydds", "pinch X Y FROM TO SECONDS"},
    {"back", ScriptStep::kBack, "", "back"},
    {"wait", ScriptStep::kWait, "s", "wait SECONDS"},
    {"until", ScriptStep::kUntil, "ts", "until \"TEXT\" SECONDS"},
    {"snapshot", ScriptStep::kSnapshot, "f", "snapshot FILE.png"},
    {"type", ScriptStep::kType, "k", "type \"TEXT\""},
    {"enter", ScriptStep::kEnter, "", "enter"},
    {"buy", ScriptStep::kBuy, "", "buy"},
    {"quit", ScriptStep::kQuit, "", "quit"},
};

// The quoted flag outlives the quotes because it changes the meaning: "tap" in quotes is no step
// word, and "5" in quotes is no number.
struct Token {
  std::string text;
  bool quoted;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words and quoted texts up to a comment; false with *error on a quote left
// open or a stray character after one.
bool tokenize(const std::string& line, std::vector<Token>* tokens, std::string* source, std::string* error) {
  // begin and end mark the first and last token, so the source kept for printing has neither the
  // indentation nor the comment.
  size_t i = 0, begin = std::string::npos, end = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (begin == std::string::npos) begin = i;
    Token token{"", line[i] == '"'};
    if (token.quoted) {
      for (++i;; ++i) {
        if (i >= line.size()) {
          *error = "the quoted text is not closed";
          return false;
        }
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        token.text += line[i];
      }
      ++i;
      // Without this check, "a"b would pass as two tokens with no space between them.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        *error = "a space must follow the quoted text";
        return false;
      }
    } else {
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') token.text += line[i++];
    }
    end = i;
    tokens->push_back(token);
  }
  if (begin != std::string::npos) *source = line.substr(begin, end - begin);
  return true;
}

bool readNumber(const std::string& word, double* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  // Trailing characters fail the word, as do "inf" and "nan", which would otherwise slip past the
  // range checks.
  return end == word.c_str() + word.size() && std::isfinite(*value);
}

bool endsWithPng(const std::string& file) {
  static const std::string kSuffix = ".png";
  // A bare ".png" has no name before the suffix and is refused; this also keeps the index below
  // from going under zero.
  if (file.size() <= kSuffix.size()) return false;
  for (size_t i = 0; i < kSuffix.size(); ++i) {
    const char c = file[file.size() - kSuffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kSuffix[i]) return false;
  }
  return true;
}

// One argument of a step against its letter; *error says what is wrong.
bool readArgument(char letter, const Token& token, ScriptStep* step, std::string* error) {
  if (letter == 't' || letter == 'k' || letter == 'f') {
    // An empty awaited text would be found in any line, so the wait would prove nothing.
    if (letter != 'f' && (!token.quoted || token.text.empty())) {
      *error = std::string("the ") + (letter == 't' ? "awaited" : "typed") + " text must be a quoted text that is not empty";
      return false;
    }
    if (letter == 'f' && !endsWithPng(token.text)) {
      *error = "the picture's file must end in .png";
      return false;
    }
    step->text = token.text;
    return true;
  }
  double value = 0;
  if (token.quoted || !readNumber(token.text, &value)) {
    *error = "'" + token.text + "' is not a number";
    return false;
  }
  // The letter picks the upper bound: 960 for x and for a distance, 640 for y, 86400 for seconds.
  // Both ends are allowed, except that a distance of 0 is refused.
  const double top = letter == 'x' ? HostScript::kDesignWidth
                     : letter == 'y' ? HostScript::kDesignHeight
                     : letter == 'd' ? HostScript::kDesignWidth
                                     : HostScript::kLongestSeconds;
  if (value < 0 || value > top || (letter == 'd' && value == 0)) {
    const char* what = letter == 'x' ? "x" : letter == 'y' ? "y" : letter == 'd' ? "a distance" : "seconds";
    *error = std::string(what) + " " + token.text + " is outside " + (letter == 'd' ? "(0" : "[0") + ", " +
             std::to_string(static_cast<int>(top)) + "]";
    return false;
  }
  step->numbers.push_back(value);
  return true;
}

// A pinch's fingers stand apart along x about the centre: both must stay on the screen.
bool fingersOnScreen(const ScriptStep& step) {
  // Each finger is half the distance from the centre. For "pinch 100 320 50 300 1" the widest half
  // is 150 and the left finger would reach -50, so the step is refused.
  const double x = step.numbers[0], widest = std::max(step.numbers[2], step.numbers[3]) / 2;
  return x - widest >= 0 && x + widest <= HostScript::kDesignWidth;
}

bool readStep(const std::vector<Token>& tokens, ScriptStep* step, std::string* error) {
  const StepForm* form = nullptr;
  for (const StepForm& candidate : kForms)
    if (!tokens[0].quoted && tokens[0].text == candidate.word) form = &candidate;
  if (!form) {
    *error = "unknown step '" + tokens[0].text + "'";
    return false;
  }
  const std::string arguments = form->arguments;
  // The count is settled first, so the loop below can take tokens[i + 1] for each letter.
  if (tokens.size() != arguments.size() + 1) {
    *error = std::string("the step is written ") + form->usage;
    return false;
  }
  step->kind = form->kind;
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!readArgument(arguments[i], tokens[i + 1], step, error)) return false;
  // This needs all the numbers of the pinch, so it can only follow the argument loop.
  if (step->kind == ScriptStep::kPinch && !fingersOnScreen(*step)) {
    *error = "the fingers of the pinch leave the screen";
    return false;
  }
  return true;
}

// DeviceLog::write looks for these same two texts when it collects missing lines; a change in one
// place needs the other.
const char kMissingPicture[] = "missing picture \"";
const char kNoText[] = "no text for \"";

// "missing picture|text "NAME" "REASON"": false with *error when it is written otherwise.
bool readExpectedMissing(const std::vector<Token>& tokens, int line, ExpectedMissing* expected, std::string* error) {
  const char* usage = "the expectation is written missing picture \"NAME\" \"REASON\" or missing text \"KEY\" \"REASON\"";
  if (tokens.size() != 4 || tokens[1].quoted || (tokens[1].text != "picture" && tokens[1].text != "text") ||
      !tokens[2].quoted || !tokens[3].quoted) {
    *error = usage;
    return false;
  }
  if (tokens[2].text.empty() || tokens[3].text.empty()) {
    *error = "the expected name and its reason must not be empty";
    return false;
  }
  *expected = {tokens[1].text == "picture" ? ExpectedMissing::kPicture : ExpectedMissing::kText, line, tokens[2].text,
               tokens[3].text};
  return true;
}

// The quoted name after the marker in a log line, or false when the line has no such marker.
bool quotedAfter(const std::string& line, const char* marker, std::string* name) {
  // The name runs to the last quote of the line, so quotes inside it are kept. When nothing closes
  // the name, rfind meets the marker's own quote at begin - 1, and the line is refused.
  const size_t at = line.find(marker);
  if (at == std::string::npos) return false;
  const size_t begin = at + std::char_traits<char>::length(marker);
  const size_t end = line.rfind('"');
  if (end == std::string::npos || end < begin) return false;
  *name = line.substr(begin, end - begin);
  return true;
}

}  // namespace

bool HostScript::isUnexpectedMissing(const std::string& logLine) const {
  std::string name;
  ExpectedMissing::Kind kind;
  if (quotedAfter(logLine, kMissingPicture, &name)) {
    kind = ExpectedMissing::kPicture;
  } else if (quotedAfter(logLine, kNoText, &name)) {
    kind = ExpectedMissing::kText;
  } else {
    return false;
  }
  for (const ExpectedMissing& expected : expected_) {
    if (expected.kind != kind) continue;
    if (name == expected.name) return false;
    // The slash keeps the match to whole file names: an expected "cow.png" covers "ui/cow.png" but
    // not "brown_cow.png". The strictly greater size guarantees a character before the suffix to
    // test.
    if (kind == ExpectedMissing::kPicture && name.size() > expected.name.size() &&
        name.compare(name.size() - expected.name.size(), std::string::npos, expected.name) == 0 &&
        name[name.size() - expected.name.size() - 1] == '/')
      return false;
  }
  return true;
}

// Starts from empty lists and empties them again on a fault, so a failed parse leaves no half
// script behind.
bool HostScript::parse(const std::string& text, std::string* error) {
  steps_.clear();
  expected_.clear();
  int number = 0;
  bool quit = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // A script with Windows line ends would otherwise carry the '\r' into its last word, and
    // "back" would be unknown.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    ScriptStep step{ScriptStep::kQuit, number, "", {}, ""};
    std::string fault;
    // Blank and comment lines give no tokens and are skipped, though they still count in the line
    // number.
    if (tokenize(line, &tokens, &step.source, &fault) && !tokens.empty()) {
      ExpectedMissing expected;
      // Expectations are tested before the quit rule, so they may stand after "quit" as well.
      if (!tokens[0].quoted && tokens[0].text == "missing") {
        if (readExpectedMissing(tokens, number, &expected, &fault)) expected_.push_back(expected);
      } else if (quit) {
        fault = "a step after quit never runs";
      } else if (readStep(tokens, &step, &fault)) {
        steps_.push_back(step);
        quit = step.kind == ScriptStep::kQuit;
      }
    }
    if (!fault.empty()) {
      *error = "line " + std::to_string(number) + ": " + fault;
      steps_.clear();
      expected_.clear();
      return false;
    }
  }
  return true;
}
