// TKUtil: time and date texts on the server clock, with calendar fields in local time.
#include "Classes/Common/TKUtil.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/os/os.h"

// ---- time and date texts ----

namespace {

// Converts between seconds and readable times, dates and countdowns. The duration texts, apart
// from the strict one, first break their seconds into a Split and then choose which units to show;
// the date texts go through localFields for the calendar fields. Parsing runs the other way,
// laying the pieces of a text over the current local time before mktime turns it back into
// seconds. Remaining time is measured on the server clock, while calendar fields follow the
// device's time zone. The month and weekday tables are indexed directly by the zero-based tm
// fields, so their order matters.
const char* const kMonthKeys[] = {"JANUARY", "FEBUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Starts with Sunday because tm_wday counts from 0 for Sunday.
const char* const kWeekdayKeys[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kMonthNames[] = {"Jan", "Feb", "March", "April", "May", "June",
                                   "July", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A copy of the local calendar fields of a time.
struct tm localFields(int64_t seconds) {
  time_t time = static_cast<time_t>(seconds);
  struct tm fields {};
  localtime_r(&time, &fields);
  return fields;
}

std::string twoDigits(int64_t value) {
  std::string text = std::to_string(value);
  // Pads only; longer values are not cut, so 100 hours stay "100".
  return text.size() < 2 ? "0" + text : text;
}

// Each unit taken only when the rest is strictly above it.
struct Split {
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
};

// Without withDays, whole days stay in the hours, so 90000 seconds become 25 hours. The strict
// comparisons leave an exact unit in the next smaller one: 3600 seconds come out as 60 minutes.
Split splitDuration(int64_t rest, bool withDays, bool hoursRoundUpAfterDays) {
  Split split;
  if (withDays && rest > 86400) {
    split.days = rest / 86400;
    rest -= split.days * 86400;
  }
  if (rest > 3600) {
    // After whole days a started hour can count in full: 93784 seconds leave 7384 after one day,
    // which gives 3 hours rounded up and 2 otherwise.
    split.hours = split.days > 0 && hoursRoundUpAfterDays ? (rest + 3599) / 3600 : rest / 3600;
    rest -= split.hours * 3600;
  }
  if (rest > 60) {
    split.minutes = rest / 60;
    rest -= split.minutes * 60;
  }
  // Rounding the hours up makes the rest zero or negative, so minutes and seconds then stay 0.
  split.seconds = rest > 0 ? rest : 0;
  return split;
}

// The pieces of text between separators, skipping empty ones.
std::vector<std::string> tokens(const std::string& text, char separator) {
  std::vector<std::string> result;
  size_t start = 0;
  // At the end of the text, end equals its size and start moves one past it, which ends the loop.
  // Doubled, leading or trailing separators give empty pieces, which are dropped.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// Leading decimal digits with an optional sign; 0 when there are none.
int readDecimal(const std::string& text) {
  return TKUtil::clampToInt32(std::strtoll(text.c_str(), nullptr, 10));
}

// Sets up to three fields from the pieces in order; missing pieces leave the field as it was.
void setFields(const std::vector<std::string>& pieces, int* fields[3]) {
  for (size_t i = 0; i < pieces.size() && i < 3; ++i) *fields[i] = readDecimal(pieces[i]);
}

}  // namespace

int64_t TKUtil::serverTime() { return VGGameLoader::sharedInstance()->getServerTime(); }

int32_t TKUtil::serverTime32() { return static_cast<int32_t>(serverTime()); }

int TKUtil::getRemainingTime(int startTime, int duration) {
  return clampToInt32(static_cast<int64_t>(startTime) + duration - serverTime());
}

std::string TKUtil::getFormattedTime(int seconds) {
  if (seconds <= 0) return "";
  // Hours are rounded up behind days, so 93784 seconds show 1 day and 3 hours, where
  // getSingleLetterFormattedTime gives "1D 2H ".
  Split s = splitDuration(seconds, true, true);
  std::string text;
  if (s.days > 0) text += std::to_string(s.days) + " " + localisedText("DAY_TEXT") + " ";
  if (s.hours > 0) text += std::to_string(s.hours) + " " + localisedText("HOUR_TEXT") + " ";
  // Smaller units disappear as larger ones appear: minutes show only below a day, seconds only
  // below an hour.
  if (s.minutes > 0 && s.days == 0) text += std::to_string(s.minutes) + " " + localisedText("MINUTE_TEXT") + " ";
  if (s.seconds > 0 && s.days == 0 && s.hours == 0) text += std::to_string(s.seconds) + " " + localisedText("SECOND_TEXT");
  return text;
}

std::string TKUtil::getSingleLetterFormattedTime(int seconds) {
  if (seconds <= 0) return "";
  Split s = splitDuration(seconds, true, false);
  std::string text;
  if (s.days > 0) text += std::to_string(s.days) + "D ";
  if (s.hours > 0) text += std::to_string(s.hours) + "H ";
  if (s.minutes > 0 && s.days == 0) text += std::to_string(s.minutes) + "M ";
  if (s.seconds > 0 && s.days == 0 && s.hours == 0) text += std::to_string(s.seconds) + "S ";
  return text;
}

std::string TKUtil::getDigitalFormattedTime(int seconds) {
  if (seconds <= 0) return "0" + localisedText("SECOND_TEXT");
  Split s = splitDuration(seconds, false, false);
  std::string text;
  if (s.hours > 0) text += std::to_string(s.hours) + ":";
  // Once hours are shown, the minutes must follow even at 0, or "1:00:07" would read as one minute
  // seven.
  if (s.minutes > 0 || s.hours > 0) text += twoDigits(s.minutes) + ":";
  if (s.minutes == 0 && s.hours == 0) return text + std::to_string(s.seconds) + localisedText("SECOND_TEXT");
  return text + twoDigits(s.seconds);
}

std::string TKUtil::strictformatTime(long long seconds) {
  // A unit below one shows as 00 and leaves the rest to the next unit.
  auto part = [](long long value, const char* unit) {
    return (value < 1 ? std::string("00") : twoDigits(value)) + unit;
  };
  const long long hours = seconds / 3600;
  if (hours >= 1) seconds -= hours * 3600;
  const long long minutes = seconds / 60;
  if (minutes >= 1) seconds -= minutes * 60;
  return part(hours, "h:") + part(minutes, "m:") + part(seconds, "s");
}

std::string TKUtil::getFormatedDate(int32_t time) {
  struct tm fields = localFields(time);
  std::string weekday = localisedText(kWeekdayKeys[fields.tm_wday]);
  std::string month = localisedText(kMonthKeys[fields.tm_mon]);
  std::string year = std::to_string(fields.tm_year + 1900);
  std::string day = std::to_string(fields.tm_mday);
  KWLog::log("That day is a %s.\n", weekday.c_str());
  // Japanese puts the year first, followed by its year character, then month and day, with the
  // weekday last.
  if (VGGameLoader::sharedInstance()->getCurrentLanguageCode() == "_jp")
    return year + "\u5e74" + month + day + localisedText("DAY_TEXT") + " " + weekday + "\n";
  // The day is right-aligned in three characters, which also supplies the gap after the month: 5
  // becomes "  5" and 15 becomes " 15".
  std::string paddedDay = std::string(day.size() < 3 ? 3 - day.size() : 0, ' ') + day;
  return weekday + " " + month + paddedDay + ", " + year + "\n";
}

std::string TKUtil::getMonthName(int month) {
  if (month < 1 || month > 12) return "N/A";
  return kMonthNames[month - 1];
}

std::string TKUtil::getTimeFromUTC(int32_t time) {
  struct tm fields = localFields(time);
  // tm_mon counts from 0 but getMonthName from 1. The hour is not padded, while the minutes are.
  return getMonthName(fields.tm_mon + 1) + " " + std::to_string(fields.tm_mday) + ", " +
         std::to_string(fields.tm_year + 1900) + " " + std::to_string(fields.tm_hour) + ":" +
         twoDigits(fields.tm_min);
}

int32_t TKUtil::getTimestampFromTimeString(const std::string& text) {
  if (text.empty()) return 0;
  struct tm fields = localFields(os::nowSeconds());

  std::vector<std::string> parts = tokens(text, ' ');
  std::vector<std::string> date = parts.empty() ? std::vector<std::string>() : tokens(parts[0], '-');
  int year = fields.tm_year + 1900;
  int month = fields.tm_mon + 1;
  int* dateFields[3] = {&year, &month, &fields.tm_mday};
  setFields(date, dateFields);
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;

  if (parts.size() < 2) {
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
  } else {
    int* timeFields[3] = {&fields.tm_hour, &fields.tm_min, &fields.tm_sec};
    setFields(tokens(parts[1], ':'), timeFields);
  }
  // A time past the 32-bit range stays at its end rather than wrapping into another year.
  return clampToInt32(static_cast<int64_t>(mktime(&fields)));
}

bool TKUtil::isSameDay(int32_t time) {
  struct tm given = localFields(time);
  struct tm today = localFields(VGGameLoader::sharedInstance()->getServerTime());
  return given.tm_year >= today.tm_year && given.tm_mon >= today.tm_mon && given.tm_mday >= today.tm_mday;
}
