#pragma once

namespace scrivo {

// The date and time as the machine's clock gives them.
struct ClockReading {
  int dayOfWeek = 0;  // 0 = Sunday
  int year = 1989;
  int month = 1;
  int day = 1;
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

}  // namespace scrivo
