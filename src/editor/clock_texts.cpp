// The clock texts of the status bar and the typed date.

#include <string>

#include "editor/clock_texts.h"

namespace scrivo {

namespace {

// Pads a single digit only: 7 becomes "07", while 42 stays as it is.
std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

bool SameSecond(const ClockReading& a, const ClockReading& b) {
  return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day &&
         a.month == b.month && a.year == b.year && a.dayOfWeek == b.dayOfWeek;
}

}  // namespace

std::string DialTimeText(const ClockReading& reading) {
  // Only hours above 12 are reduced, so 15:04:09 gives " 3:04:09 pm", noon stays 12 pm and the
  // hour after midnight shows as 0 am.
  const int dialHour = reading.hour > 12 ? reading.hour - 12 : reading.hour;
  const std::string suffix = reading.hour >= 12 ? " pm" : " am";
  return RightAligned(dialHour, 2) + ":" + TwoDigits(reading.minute) + ":" +
         TwoDigits(reading.second) + suffix;
}

std::string ShortDateText(const ClockReading& reading) {
  const std::string year = std::to_string(reading.year);
  // 1989 gives "89"; a year of fewer than four digits is kept whole, as substr would throw on a
  // single digit.
  const std::string shortYear = year.size() >= 4 ? year.substr(2, 2) : year;
  return std::to_string(reading.month) + "/" + std::to_string(reading.day) + "/" + shortYear;
}

void ReadClock(EditorState& state) {
  ClockReading now = state.machine.ReadClock();
  // The texts are rebuilt only when the reading differs from the last one used; the first call has
  // none and always builds them.
  if (state.clock.madeFrom && SameSecond(*state.clock.madeFrom, now)) return;
  state.clock.madeFrom = now;

  state.clock.timeText = DialTimeText(now);

  static constexpr std::string_view kDays = "SunMonTueWedThuFriSat";
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::string day(kDays.substr(static_cast<std::size_t>(now.dayOfWeek % 7) * 3, 3));
  // Month 1 maps to offset 0 and month 12 to 33; the remainder keeps even month 0 inside the
  // table, as "Dec".
  std::string month(kMonths.substr(static_cast<std::size_t>((now.month + 11) % 12) * 3, 3));
  // The widths supply the blanks, as in "Thu  Jan  5, 1989".
  state.clock.dateLong =
      day + "  " + month + RightAligned(now.day, 3) + "," + RightAligned(now.year, 5);

  state.clock.dateShort = ShortDateText(now);
}

}  // namespace scrivo
