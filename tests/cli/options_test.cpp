// The front end's one option parser: every value of every command checked before the
// command runs (exit code 2, a message naming the option, the usage line, nothing on the
// standard output), and the help every command gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/temp_dir.h"

namespace {

using cli_test::CliResult;
using cli_test::RunCli;

// One rejected command line and a fragment of the message it must produce.
struct BadCase {
  const char* arguments;
  const char* says;  // part of the message
};

// Every case runs against an empty working directory. A command that got past its options would
// then fail on missing files, so exit code 2 with the usage line shows the parser refused it.
TEST(CliOptions, BadValuesExitTwoBeforeAnythingRuns) {
  const BadCase cases[] = {
      // Numbers beyond an int, below their range, not whole, not finite, not numbers.
      {"chart --event 1e10", "--event needs a whole number from 1 to 999999999, not \"1e10\""},
      {"chart --event 1 --site 1e10", "--site needs a whole number from 0"},
      {"sheet --event 1 --site -3 --pdf x.pdf", "--site needs a whole number from 0"},
      {"corridor --event 99999999999999999999 --png x.png", "--event needs a whole number"},
      {"solve --event 1.0", "--event needs a whole number"},
      {"solve --event 1 --day-offset 1097", "--day-offset needs a whole number from -1096 to 1096"},
      {"sheets --from 2026-02-01 --days 1e10 --pdf x.pdf", "--days needs a whole number from 1 to 3660"},
      {"sheets --from 2026-02-01 --days 0 --pdf x.pdf", "--days needs a whole number"},
      {"ephemeris --jd nan --lat 0 --lon 0", "--jd needs a number"},
      {"ephemeris --jd 2460000.5 --lat inf --lon 0", "--lat needs a number from -90 to 90"},
      {"ephemeris --jd 2460000.5 --lat 0x10 --lon 0", "--lat needs a number"},
      {"ephemeris --jd 2460000.5 --lat 1e999 --lon 0", "--lat needs a number"},
      {"ephemeris --jd 2460000.5 --lat 0 --lon 0 --ra 24 --dec 0", "--ra needs a number from 0 to below 24"},
      // Times of day and calendar dates that do not exist.
      {"solve --event 1 --mode goto --halt 99:99:99", "--halt needs a time of day HH:MM:SS"},
      {"solve --event 1 --mode goto --halt 25:61:61", "--halt needs a time of day"},
      {"solve --event 1 --mode goto --halt -1:00:00", "--halt needs a time of day"},
      {"solve --event 1 --mode goto --halt 1:00:00", "--halt needs a time of day"},
      {"mount --event 1 --indi localhost:7624 --device D --halt 24:00:00", "--halt needs a time of day"},
      {"sheets --from 2026-02-31 --pdf x.pdf", "--from needs a date YYYY-MM-DD"},
      {"sheets --from 2026-1-1 --pdf x.pdf", "--from needs a date"},
      {"sheets --from 0000-01-01 --pdf x.pdf", "--from needs a date"},
      {"sheets --from 2025-02-29 --pdf x.pdf", "--from needs a date"},
      {"events --now 2026-02-30T00:00:00", "--now needs a UTC time YYYY-MM-DDTHH:MM:SS"},
      {"events --now 2026-02-01T24:00:00", "--now needs a UTC time"},
      // Choices, unknown and repeated options, missing values and arguments.
      {"solve --event 1 --mode sideways", "--mode is altaz, equatorial or goto, not \"sideways\""},
      {"sheet --event 1 --mode goto --pdf x.pdf", "--mode is altaz or equatorial, not \"goto\""},
      {"chart --event 1 --scale .5", "--scale is 32, 8, 2 or 0.5"},
      {"corridor --event 1 --hours 4 --png x.png", "--hours is 1, 1.5, 2 or 3"},
      {"chart --event 1 --toggle stars", "--toggle is mlight, tlight"},
      {"events --event 1", "events has no option --event"},
      {"solve --event 1 --event 2", "--event is given twice"},
      {"solve --event", "--event needs a value"},
      {"solve --event 1 json", "unexpected argument \"json\""},
      {"sheet --event 1", "sheet needs --pdf FILE"},
      {"sheets --pdf x.pdf", "sheets needs --from YYYY-MM-DD"},
      {"corridor --event 1", "corridor needs --png FILE, --pdf FILE or both"},
      {"ephemeris --jd 2460000.5 --lat 0 --lon 0 --ra 2", "--ra and --dec go together"},
      {"mount --event 1 --indi localhost --device D", "--indi is HOST:PORT, not \"localhost\""},
      {"mount --event 1 --indi localhost:7624", "mount needs --device NAME"},
  };
  testing_support::TempDir empty;
  for (const BadCase& c : cases) {
    CliResult r = RunCli(std::string(c.arguments) + " --dir \"" + empty.path().string() + "\"");
    // The command is the first word of the case, used to check that the usage line names the same
    // command.
    const std::string command = std::string(c.arguments).substr(0, std::string(c.arguments).find(' '));
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    // An rfind at position 0 returning 0 means the error text starts with the program's prefix.
    EXPECT_EQ(r.err.rfind("starwick-cli: ", 0), 0u) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << "\n" << r.err;
    // The usage line must follow a newline, so it stands on its own line after the message.
    EXPECT_NE(r.err.find("\nusage: starwick-cli " + command + " "), std::string::npos) << c.arguments << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c.arguments;
  }
}

// A 5000-character value is quoted only by its first 40 characters, then "..." and its full
// length. The 600-byte bound covers the whole error stream, usage line included.
TEST(CliOptions, MessagesQuoteAtMostAFewDozenCharacters) {
  const std::string longValue(5000, 'x');
  CliResult r = RunCli("solve --event 1 --mode " + longValue);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("not \"" + std::string(40, 'x') + "...\" (5000 characters)"), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 600u);
  // An unknown option name of the same length must keep the message just as short.
  r = RunCli("solve --" + longValue);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_LT(r.err.size(), 600u);
}

// The edges of the ranges are taken: the command runs and fails only for want of files.
TEST(CliOptions, ValuesAtTheEdgesAreTaken) {
  // Each run sits at a range edge: the leap day 2024-02-29 with the largest --days 3660, the last
  // allowed year, the largest event number, site 0, 23:59:59, the lowest --day-offset, and
  // 2000-02-29 (2000 is a leap year by the 400-year rule). None may be refused as usage.
  testing_support::TempDir empty;
  const std::string dir = " --dir \"" + empty.path().string() + "\"";
  const std::string pdf = " --pdf \"" + (empty.path() / "x.pdf").string() + "\"";
  for (const std::string& arguments : {"sheets --from 2024-02-29 --days 3660" + pdf, "sheets --from 2999-12-31" + pdf,
                                      std::string("solve --event 999999999 --site 0 --mode goto --halt 23:59:59 --day-offset -1096"),
                                      std::string("events --now 2000-02-29T23:59:59")}) {
    CliResult r = RunCli(arguments + dir);
    // A failure for want of files is allowed here; only exit code 2 or a usage line would mean a
    // value was refused.
    EXPECT_NE(r.exitCode, 2) << arguments << "\n" << r.err;
    EXPECT_EQ(r.err.find("usage:"), std::string::npos) << arguments << "\n" << r.err;
  }
}

// The --dir check comes before anything else. Even mount, given a server address, gives only this
// exact line and exit 2, with no connection message.
TEST(CliOptions, AWorkingDirectoryThatDoesNotExistExitsTwoForEveryCommand) {
  for (const char* arguments :
       {"events", "import", "settings", "sites --event 1", "solve --event 1", "chart --event 1 --json",
        "sheet --event 1 --pdf x.pdf", "sheets --from 2024-02-10 --pdf x.pdf", "corridor --event 1 --png x.png",
        "ephemeris --jd 2460000.5 --lat 0 --lon 0", "mount --event 1 --indi localhost:7624 --device D"}) {
    CliResult r = RunCli(std::string(arguments) + " --dir /nonexistent-starwick-dir");
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_EQ(r.err, "starwick-cli: --dir \"/nonexistent-starwick-dir\" is not a directory\n") << arguments;
    EXPECT_TRUE(r.out.empty()) << arguments;
  }
}

// Each command's help comes from its option table: every option with its value and help.
TEST(CliOptions, EveryCommandHasItsHelp) {
  // One command, with the starts of lines its help must hold.
  struct HelpCase {
    const char* command;
    std::vector<const char*> lines;  // starts of lines the help must hold
  };
  const HelpCase cases[] = {
      {"events", {"Lists the events of Events.dat"}},
      {"import", {"Imports OccultWatcher's"}},
      {"settings", {"Shows the working values"}},
      {"sites", {"  --event N  the event, numbered from 1 in file order (required)", "  --site K   site K of the event"}},
      {"solve", {"  --mode altaz|equatorial|goto\n      ", "  --halt HH:MM:SS ", "  --json "}},
      {"chart", {"  --toggle T ", "  --scale 32|8|2|0.5 ", "  --png FILE "}},
      {"sheet", {"  --pdf FILE ", "  --black ", "  --mode altaz|equatorial\n"}},
      {"sheets", {"  --from YYYY-MM-DD ", "  --days N "}},
      {"corridor", {"  --hours 1|1.5|2|3 ", "  --from-alignment "}},
      {"ephemeris", {"  --jd JD ", "  --ra HOURS "}},
      {"mount", {"  --indi HOST:PORT ", "  --device NAME ", "  --slew "}},
  };
  for (const HelpCase& c : cases) {
    CliResult r = RunCli(std::string(c.command) + " --help");
    EXPECT_EQ(r.exitCode, 0) << c.command;
    // The help starts with that command's usage line and goes to the standard output with exit 0.
    EXPECT_EQ(r.out.rfind(std::string("usage: starwick-cli ") + c.command + " ", 0), 0u) << r.out;
    // Each fragment is looked for after a newline, so it must start a line. The --mode fragment
    // ending in a newline and spaces shows that a long option's help goes on an indented line
    // below it.
    for (const char* line : c.lines) EXPECT_NE(r.out.find(std::string("\n") + line), std::string::npos) << c.command << ": " << line << "\n" << r.out;
    // --dir and --now appear in the help of every command listed.
    EXPECT_NE(r.out.find("\n  --dir DIR "), std::string::npos) << c.command;
    EXPECT_NE(r.out.find("\n  --now TIME "), std::string::npos) << c.command;
    // "help CMD" must print exactly what "CMD --help" prints.
    EXPECT_EQ(RunCli(std::string("help ") + c.command).out, r.out) << c.command;
  }
  // The list of commands names them all, with what each gives.
  CliResult all = RunCli("--help");
  // The top-level help lists each command on a line beginning "  starwick-cli CMD ".
  for (const HelpCase& c : cases)
    EXPECT_NE(all.out.find(std::string("\n  starwick-cli ") + c.command + " "), std::string::npos) << c.command;
}

}  // namespace
