// The one option parser of the front end: every value checked against its command's table
// before the command runs.
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace cli {
namespace {

// The years a date may name: those of the program's Sun, Moon and planet series.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 2999;

// True only for a nonempty run of ASCII digits, so callers also use it to refuse empty parts.
bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number: an optional sign and decimal digits, nothing else.
std::optional<long long> ParseWhole(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (!Digits(text)) return std::nullopt;
  while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
  // After the leading zeros are dropped, more than 15 digits is taken as the long long limit of
  // its sign instead of being read. For example, "-0000123" is cut to "123" and gives -123.
  if (text.size() > 15) return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  long long value = 0;
  // The text is 1 to 15 digits here, so from_chars reads all of it.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

// A decimal number: an optional sign, digits with at most one decimal point, an optional
// exponent; no "inf", "nan" or hexadecimal. Nullopt when it is none or not finite.
std::optional<double> ParseNumber(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  std::size_t e = body.find_first_of("eE");
  std::string_view mantissa = body.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  // At least one digit must stand before or after the point: "" and "." are refused, while "5."
  // and ".5" pass.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if ((!whole.empty() && !Digits(whole)) || (!fraction.empty() && !Digits(fraction))) return std::nullopt;
  if (e != std::string_view::npos) {
    std::string_view exponent = body.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    if (!Digits(exponent)) return std::nullopt;
  }
  // from_chars takes no leading '+', so it is dropped from the copy while a leading '-' is kept;
  // text is not empty here, since an empty one was refused above.
  std::string copy(text[0] == '+' ? text.substr(1) : text);
  double value = 0;
  auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  // A value too large for a double, such as "1e999", is refused instead of becoming infinity.
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc() || end != copy.data() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Gregorian rule: 2000 is a leap year, 1900 and 2100 are not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::optional<Args::Date> ParseDate(std::string_view text) {
  // Only the exact shape YYYY-MM-DD is taken, so "2024-2-5" fails on its length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!Digits(text.substr(0, 4)) || !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2))) return std::nullopt;
  Args::Date d;
  d.year = std::stoi(std::string(text.substr(0, 4)));
  d.month = std::stoi(std::string(text.substr(5, 2)));
  d.day = std::stoi(std::string(text.substr(8, 2)));
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Year and month are checked before kDays is indexed, so a month 00 or 13 never reads outside
  // the table. For example, 2100-02-29 is refused, while 2000-02-29 passes with 28 + 1 days.
  if (d.year < kFirstYear || d.year > kLastYear || d.month < 1 || d.month > 12) return std::nullopt;
  const int days = kDays[d.month - 1] + (d.month == 2 && LeapYear(d.year) ? 1 : 0);
  if (d.day < 1 || d.day > days) return std::nullopt;
  return d;
}

// Exactly HH:MM:SS with hours 00 to 23 and minutes and seconds 00 to 59, so 23:59:60 and 24:00:00
// are refused.
bool ValidTime(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (int at : {0, 3, 6})
    if (!Digits(text.substr(at, 2))) return false;
  auto two = [&text](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return two(0) <= 23 && two(3) <= 59 && two(6) <= 59;
}

std::string NumberText(double x) {
  // Whole values print without decimals: a bound of 80.0 shows as "80", while 0.5 goes through the
  // stream as "0.5". The 1e15 limit keeps the cast within long long.
  if (x == std::floor(x) && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
  std::ostringstream out;
  out << x;
  return out.str();
}

// A text cut to a few dozen characters for a message; `quote` puts it in double quotes.
constexpr std::size_t kShown = 40;
// A value of 50 characters with quote '"' becomes its first 40 characters and "..." in quotes,
// then " (50 characters)" outside them.
std::string Cut(const std::string& value, const char* quote = "") {
  if (value.size() <= kShown) return quote + value + quote;
  return quote + value.substr(0, kShown) + "..." + quote + " (" + std::to_string(value.size()) + " characters)";
}

std::string ChoiceList(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t k = 0; k < choices.size(); ++k)
    text += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + choices[k];
  return text;
}

// False, with the reason on `err`, when `value` is not what option `o` takes.
bool CheckValue(const Option& o, const std::string& value, std::ostream& err) {
  // The ending shared by every message below, with the value cut by Quoted.
  const std::string not_ = ", not " + Quoted(value) + "\n";
  switch (o.kind) {
    case OptionKind::Flag:
      return true;
    case OptionKind::Text:
      // A file option given an empty name would write nothing and look done.
      if (o.value != "FILE" || !value.empty()) return true;
      err << "starwick-cli: --" << o.name << " needs a file name" << not_;
      return false;
    case OptionKind::Whole: {
      auto x = ParseWhole(value);
      // Both bounds are inclusive for whole numbers.
      if (x && *x >= o.min && *x <= o.max) return true;
      err << "starwick-cli: --" << o.name << " needs a whole number from " << NumberText(o.min) << " to "
          << NumberText(o.max) << not_;
      return false;
    }
    case OptionKind::Number: {
      auto x = ParseNumber(value);
      // With maxOpen the upper bound is excluded: a max of 24 takes 23.999 but not 24, and the
      // message says "to below".
      if (x && *x >= o.min && (o.maxOpen ? *x < o.max : *x <= o.max)) return true;
      err << "starwick-cli: --" << o.name << " needs a number from " << NumberText(o.min)
          << (o.maxOpen ? " to below " : " to ") << NumberText(o.max) << not_;
      return false;
    }
    case OptionKind::Choice:
      // Choices match exactly, letter case included.
      for (const auto& c : o.choices)
        if (value == c) return true;
      err << "starwick-cli: --" << o.name << " is " << ChoiceList(o.choices) << not_;
      return false;
    case OptionKind::Time:
      if (ValidTime(value)) return true;
      err << "starwick-cli: --" << o.name << " needs a time of day HH:MM:SS (00:00:00 to 23:59:59)" << not_;
      return false;
    case OptionKind::Date:
      if (ParseDate(value)) return true;
      err << "starwick-cli: --" << o.name << " needs a date YYYY-MM-DD of the years " << kFirstYear << " to "
          << kLastYear << not_;
      return false;
    case OptionKind::Instant:
      // 19 characters with 'T' at index 10, a valid date before it and a valid time after it, as
      // in "2024-03-01T12:00:00".
      if (value.size() == 19 && value[10] == 'T' && ParseDate(std::string_view(value).substr(0, 10)) &&
          ValidTime(std::string_view(value).substr(11)))
        return true;
      err << "starwick-cli: --" << o.name << " needs a UTC time YYYY-MM-DDTHH:MM:SS of the years " << kFirstYear
          << " to " << kLastYear << not_;
      return false;
  }
  // Reached only for a kind the switch does not list.
  return false;
}

// The command's own options are searched before the common ones, so a command option named dir,
// now or help is found in place of the common one.
const Option* FindOption(const Command& command, const std::string& name) {
  for (const Option& o : command.options)
    if (o.name == name) return &o;
  for (const Option& o : CommonOptions())
    if (o.name == name) return &o;
  return nullptr;
}

// The placeholder for an option's value: its value name, else its choices joined by "|", such as
// "a|b".
std::string ValueName(const Option& o) {
  if (!o.value.empty()) return o.value;
  std::string text;
  for (std::size_t k = 0; k < o.choices.size(); ++k) text += (k ? "|" : "") + o.choices[k];
  return text;
}

}  // namespace

// Built once on the first call and kept for the program's life; Parse and FindOption accept these
// on every command.
const std::vector<Option>& CommonOptions() {
  static const std::vector<Option> options = {
      {.name = "dir", .kind = OptionKind::Text, .value = "DIR", .help = "the working directory"},
      {.name = "now", .kind = OptionKind::Instant, .value = "TIME", .help = "run at TIME (UTC) instead of the system clock"},
      {.name = "help", .help = "this command's help"},
  };
  return options;
}

std::string Quoted(const std::string& value) { return Cut(value, "\""); }

// Required options are shown bare, the others in brackets, and repeatable ones are followed by
// "...". For example, a required --indi HOST:PORT and a flag --slew give "mount --indi HOST:PORT
// [--slew] [--dir DIR]"; --now and --help are left out.
std::string Usage(const Command& command) {
  std::string usage = command.name;
  for (const Option& o : command.options) {
    std::string item = "--" + o.name + (o.kind == OptionKind::Flag ? "" : " " + ValueName(o));
    usage += " " + (o.required ? item : "[" + item + "]") + (o.repeatable ? "..." : "");
  }
  return usage + " [--dir DIR]";
}

// Returns kExitBadArguments so that a command can return the call directly.
int UsageError(const Args& args, const std::string& message, std::ostream& err) {
  err << "starwick-cli: " << message << "\nusage: starwick-cli " << Usage(args.command()) << "\n";
  return kExitBadArguments;
}

std::optional<Args> Args::Parse(const Command& command, int argc, char** argv, std::ostream& err) {
  Args args;
  args.command_ = &command;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    // An argument is an option only when it begins with "--" and has a name after it. A bare "--"
    // is reported as no option, and "-x" or a plain word as an unexpected argument.
    const Option* o = a.size() > 2 && a.rfind("--", 0) == 0 ? FindOption(command, a.substr(2)) : nullptr;
    if (!o) {
      if (a.rfind("--", 0) == 0)
        err << "starwick-cli: " << command.name << " has no option " << Cut(a) << "\n";
      else
        err << "starwick-cli: unexpected argument " << Quoted(a) << "\n";
      return std::nullopt;
    }
    // Checked before any value is read, so a second non-repeatable option fails even if its value
    // would be valid.
    if (!o->repeatable && args.Has(o->name)) {
      err << "starwick-cli: --" << o->name << " is given twice\n";
      return std::nullopt;
    }
    std::string value;
    if (o->kind != OptionKind::Flag) {
      // An option of the command where the value should be: the value was left out.
      const std::string next = i + 1 < argc ? argv[i + 1] : "";
      // The value counts as left out when the next argument names an option of this command or a
      // common one. A "--word" that names no option is taken as the value and checked as such.
      if (i + 1 >= argc || (next.rfind("--", 0) == 0 && FindOption(command, next.substr(2)))) {
        err << "starwick-cli: --" << o->name << " needs a value\n";
        return std::nullopt;
      }
      // The increment consumes the value so the loop does not read it as an argument.
      value = argv[++i];
      if (!CheckValue(*o, value, err)) return std::nullopt;
    }
    // given_ keeps the order of the command line; flags are stored with an empty value.
    args.given_.emplace_back(o->name, value);
  }
  // Checked only after every argument is read, and only over the command's own options, so a
  // missing required option is reported last.
  for (const Option& o : command.options)
    if (o.required && !args.Has(o.name)) {
      err << "starwick-cli: " << command.name << " needs --" << o.name << " " << ValueName(o) << "\n";
      return std::nullopt;
    }
  return args;
}

// Throws when a command reads an option its table does not declare; that is an error in the
// command's code, not in the command line.
const Option& Args::OptionNamed(const std::string& name) const {
  const Option* o = FindOption(*command_, name);
  if (!o) throw std::logic_error("the command " + command_->name + " reads an option --" + name + " it does not declare");
  return *o;
}

bool Args::Has(const std::string& name) const {
  for (const auto& [key, value] : given_)
    if (key == name) return true;
  return false;
}

// The last given value wins, so for a repeatable option this is the final one; nullopt when the
// option was not given.
std::optional<std::string> Args::Get(const std::string& name) const {
  std::optional<std::string> last;
  for (const auto& [key, value] : given_)
    if (key == name) last = value;
  return last;
}

std::vector<std::string> Args::GetAll(const std::string& name) const {
  std::vector<std::string> all;
  for (const auto& [key, value] : given_)
    if (key == name) all.push_back(value);
  return all;
}

// Relies on Parse having checked the value, so ParseWhole yields a value here. The fallback is
// used when the option is absent or its kind is not Whole.
int Args::Whole(const std::string& name, int fallback) const {
  const Option& o = OptionNamed(name);
  auto v = Get(name);
  return v && o.kind == OptionKind::Whole ? static_cast<int>(*ParseWhole(*v)) : fallback;
}

double Args::Number(const std::string& name, double fallback) const {
  const Option& o = OptionNamed(name);
  auto v = Get(name);
  return v && o.kind == OptionKind::Number ? *ParseNumber(*v) : fallback;
}

// The index of the last choice given, or fallback when none was given.
int Args::Choice(const std::string& name, int fallback) const {
  auto all = Choices(name);
  return all.empty() ? fallback : all.back();
}

// Indices in the order given: with choices {"a", "b"} and values b then a, the result is {1, 0}.
std::vector<int> Args::Choices(const std::string& name) const {
  const Option& o = OptionNamed(name);
  std::vector<int> indices;
  for (const std::string& v : GetAll(name))
    for (std::size_t k = 0; k < o.choices.size(); ++k)
      if (v == o.choices[k]) indices.push_back(static_cast<int>(k));
  return indices;
}

Args::Date Args::DateOf(const std::string& name) const {
  // Called only for its check that the command declares the option.
  OptionNamed(name);
  auto v = Get(name);
  // An absent option, or a value ParseDate refuses, gives a default-built Date.
  if (!v) return {};
  return ParseDate(*v).value_or(Date{});
}

// A --now value that Parse accepted as an Instant gives a FixedClock at that time; without --now
// the system clock is used.
std::unique_ptr<platform::Clock> Args::MakeClock() const {
  if (auto now = Get("now")) {
    platform::CivilTime t;
    platform::ParseIsoTime(now->c_str(), t);
    return std::make_unique<platform::FixedClock>(t);
  }
  return std::make_unique<platform::SystemClock>();
}

}  // namespace cli
