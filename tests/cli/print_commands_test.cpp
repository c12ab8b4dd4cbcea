// starwick-cli sheet, sheets and corridor: real PDF and PNG files written through Qt, and
// the answers to bad arguments and unwritable files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/settings.h"
#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadWhole;
using cli_test::RunCli;

// The page count of a PDF and the text of each /MediaBox, read by pattern matching and not by a
// PDF parser.
struct Pdf {
  int pages = 0;
  std::vector<std::string> mediaBoxes;
};

// The pages of a PDF file and their sizes, as Qt writes them.
Pdf ReadPdf(const fs::path& file) {
  const std::string bytes = ReadWhole(file);
  Pdf pdf;
  // "/Type /Page" must be followed by a character other than s, so the /Type /Pages tree node is
  // not counted as a page. The box pattern captures the numbers inside the brackets.
  const std::regex page("/Type /Page[^s]"), box(R"(/MediaBox \[([0-9. ]+)\])");
  // The distance from the first match to the end iterator is the number of page objects.
  pdf.pages = static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), {}));
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), box); it != std::sregex_iterator(); ++it)
    pdf.mediaBoxes.push_back((*it)[1]);
  return pdf;
}

class PrintCommands : public ::testing::Test {
 protected:
  // The directory name carries the process id, so test processes running side by side get separate
  // directories.
  PrintCommands() {
    dir_ = fs::temp_directory_path() / ("starwick-print-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    cli_test::PrepareGreenwichDir(dir_);
    // An evening event, and one the next morning with its target set.
    Write("Events.dat", {"2", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "1",
                         "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00",
                         "(7) Iris", "11.0", "4.0", "05 30 00.0", "+22 00 00", "10.2", "80", "2.1", "1",
                         "Greenwich", "51.0000", "0.0000", "3.0", "60", "2024-02-11", "06:30:00"});
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~PrintCommands() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) { cli_test::WriteLines(dir_ / name, lines); }
  cli_test::CliResult Run(const std::string& command, const std::string& arguments) {
    // A fixed --now keeps the results independent of the computer's clock.
    return RunCli(command + " --dir \"" + dir_.string() + "\" --now 2024-02-01T00:00:00 " + arguments);
  }
  // The path is quoted for the shell, since it may hold spaces.
  std::string In(const std::string& name) const { return "\"" + (dir_ / name).string() + "\""; }

  fs::path dir_;
};

TEST_F(PrintCommands, SheetWritesOneA4Page) {
  const auto r = Run("sheet", "--event 1 --mode equatorial --scale 8 --black --toggle ccdframe --pdf " + In("s.pdf"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Pdf pdf = ReadPdf(dir_ / "s.pdf");
  EXPECT_EQ(pdf.pages, 1);
  ASSERT_EQ(pdf.mediaBoxes.size(), 1u);
  // 595 by 842 points is an A4 page.
  EXPECT_EQ(pdf.mediaBoxes[0], "0 0 595.000000 842.000000");
}

TEST_F(PrintCommands, SheetsPackTheNightAndNameTheEventsBelowTheHorizon) {
  const auto r = Run("sheets", "--from 2024-02-10 --pdf " + In("night.pdf"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("message: Event 2 (7) Iris is below the horizon: no sheet"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 sheet printed"), std::string::npos) << r.out;
  EXPECT_EQ(ReadPdf(dir_ / "night.pdf").pages, 1);

  // Days without an event, and days whose only event has no sheet: no file, and exit 1.
  const auto later = Run("sheets", "--from 2024-02-11 --days 2 --pdf " + In("later.pdf"));
  EXPECT_EQ(later.exitCode, 1) << later.err;
  EXPECT_NE(later.err.find("no event falls in the days asked"), std::string::npos) << later.err;
  // Events.dat is rewritten to hold only the event whose target is below the horizon, so the night
  // has an event but no sheet.
  Write("Events.dat", {"1", "(7) Iris", "11.0", "4.0", "05 30 00.0", "+22 00 00", "10.2", "80", "2.1", "1",
                       "Greenwich", "51.0000", "0.0000", "3.0", "60", "2024-02-11", "06:30:00"});
  const auto below = Run("sheets", "--from 2024-02-10 --pdf " + In("below.pdf"));
  EXPECT_EQ(below.exitCode, 1) << below.err;
  EXPECT_NE(below.out.find("message: Event 1 (7) Iris is below the horizon: no sheet"), std::string::npos) << below.out;
  EXPECT_NE(below.err.find("no event of the days asked (from 12:00 UT of 2024-02-10, 1 day) has a sheet: nothing was "
                           "printed to"),
            std::string::npos)
      << below.err;
  // Neither failed run leaves a file at its --pdf path.
  EXPECT_FALSE(fs::exists(dir_ / "later.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "below.pdf"));
}

// A disk that fills part way through the night's sheets (here a limit on the size of the
// files the command writes) leaves the old file as it was and nothing beside it; the
// command exits 1 with the reason.
TEST_F(PrintCommands, SheetsCutOffPartWayLeaveTheOldFile) {
  std::ofstream(dir_ / "night.pdf", std::ios::binary) << "the old sheets";
  // ulimit -f caps the size of the files the shell's children write. Ignoring SIGXFSZ makes an
  // oversized write fail with an error instead of killing the process, so the command can report
  // it.
  const auto r = cli_test::RunShell("trap '' XFSZ; ulimit -f 16; \"" + std::string(STARWICK_CLI) + "\" sheets --dir \"" +
                                    dir_.string() + "\" --now 2024-02-01T00:00:00 --from 2024-02-10 --pdf " +
                                    In("night.pdf"));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("nothing was printed to " + (dir_ / "night.pdf").string() + " (cannot write"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadWhole(dir_ / "night.pdf"), "the old sheets");
  // No file whose name holds ".pdf." is left in the directory beside the old one.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find(".pdf."), std::string::npos) << entry.path();
}

// No event in the days asked: a failure that says so, and the old file as it was.
TEST_F(PrintCommands, SheetsOfDaysWithoutAnEventTouchNothing) {
  std::ofstream(dir_ / "night.pdf", std::ios::binary) << "the old sheets";
  // 2027 lies beyond both events, so the three days from 2027-03-01 hold none.
  const auto r = Run("sheets", "--from 2027-03-01 --days 3 --pdf " + In("night.pdf"));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("no event falls in the days asked (from 12:00 UT of 2027-03-01, 3 days): nothing was printed"),
            std::string::npos)
      << r.err;
  // Nothing on the standard output claims a file was printed.
  EXPECT_EQ(r.out.find("printed to"), std::string::npos) << r.out;
  EXPECT_EQ(ReadWhole(dir_ / "night.pdf"), "the old sheets");
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find(".pdf."), std::string::npos) << entry.path();
}

TEST_F(PrintCommands, CorridorPictureAndSheet) {
  const auto r = Run("corridor", "--event 1 --hours 1.5 --png " + In("c.png") + " --pdf " + In("c.pdf"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadPdf(dir_ / "c.pdf").pages, 1);
  const std::string png = ReadWhole(dir_ / "c.png");
  ASSERT_GT(png.size(), 24u);
  // A PNG file starts with byte 0x89 followed by "PNG".
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Reads four bytes as a big-endian number. The PNG header stores the width at byte 16 and the
  // height at byte 20.
  auto big = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // 8019 / 15 = 534.6, which rounds to 535; 11430 / 15 = 762.
  EXPECT_EQ(big(16), 535);  // 8019 x 11430 twips at 15 a pixel
  EXPECT_EQ(big(20), 762);
}

TEST_F(PrintCommands, BadArgumentsAndUnwritableFiles) {
  struct Case {
    const char* command;
    const char* arguments;
  };
  // Every case is a usage error with exit 2: a bad value, a missing required option, or an empty
  // output file name.
  for (const Case& c : {Case{"sheet", "--event 1 --scale 5 --pdf x.pdf"}, Case{"sheet", "--event 1"},
                        Case{"sheet", "--pdf x.pdf"}, Case{"sheet", "--event 1 --toggle moon --pdf x.pdf"},
                        Case{"sheet", "--event 1 --mode goto --pdf x.pdf"}, Case{"corridor", "--event 1 --hours 4 --png x.png"},
                        Case{"corridor", "--event 1"}, Case{"sheets", "--from 2024-13-01 --pdf x.pdf"},
                        Case{"sheets", "--from 2024-02-10 --days 0 --pdf x.pdf"},
                        // An empty file name would write nothing and look done.
                        Case{"corridor", "--event 1 --png \"\""}, Case{"chart", "--event 1 --png \"\""},
                        Case{"sheet", "--event 1 --pdf \"\""}}) {
    const auto r = Run(c.command, c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.command << " " << c.arguments;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
  }
  // A target in a directory that does not exist is a failure at run time, exit 1, not a usage
  // error, and the message names the path.
  const std::string nowhere = (dir_ / "no such dir" / "s.pdf").string();
  const auto r = Run("sheet", "--event 1 --pdf \"" + nowhere + "\"");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(nowhere), std::string::npos) << r.err;
}

}  // namespace
