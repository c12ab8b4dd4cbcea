// The system clock, as the program sees it: the current UTC and local date and time to
// the second. Tests and the headless front end use a fixed clock.
#pragma once

namespace platform {

struct CivilTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CivilTime UtcNow() const = 0;
  virtual CivilTime LocalNow() const = 0;
};

// The computer's clock.
class SystemClock : public Clock {
 public:
  CivilTime UtcNow() const override;
  CivilTime LocalNow() const override;
};

// A clock that always reads the same instant (UTC and local alike).
class FixedClock : public Clock {
 public:
  explicit FixedClock(CivilTime utc) : utc_(utc) {}
  CivilTime UtcNow() const override { return utc_; }
  CivilTime LocalNow() const override { return utc_; }
  void Set(CivilTime utc) { utc_ = utc; }

 private:
  CivilTime utc_;
};

// Reads "YYYY-MM-DDTHH:MM:SS"; false when the text is not such a time.
bool ParseIsoTime(const char* text, CivilTime& out);

}  // namespace platform
