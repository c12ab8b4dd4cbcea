// "Print All Sites" of the main window's site list: the deployment page and every station's
// sheet of the selected event in one document, the same pages `starwick-cli sheets
// --all-sites` prints; and what it says when there is nothing to print.
#include "cli/cli_runner.h"
#include "gui_fixture.h"
#include "qt/printing.h"

namespace {

namespace fs = std::filesystem;

class PrintAllSites : public gui_test::DemoWindowTest {
 protected:
  void SetUp() override {
    gui_test::DemoWindowTest::SetUp();
    // The command finds the program's data files in the source tree, the window (which has
    // no data directory here) in its working directory: the constellations too.
    fs::copy_file(fs::path(STARWICK_DATA_DIR) / "Constellations.dat", h.dir.path() / "Constellations.dat");
  }
  // Print requests answer with a PDF file at `pdf`, or with Cancel when it is empty.
  void AnswerPrintDialog(const fs::path& pdf) {
    h.program->Io().askForPrinter = [pdf, this]() -> std::unique_ptr<platform::DrawSurface> {
      ++asked;
      if (pdf.empty()) return nullptr;
      return platform::PdfPrinter(QString::fromStdString(pdf.string()));
    };
  }
  // The command on the same working directory and clock.
  cli_test::CliResult Command(const std::string& arguments) {
    return cli_test::RunCli(arguments + " --dir \"" + h.dir.path().string() + "\" --now 2025-01-06T18:00:00");
  }
  int asked = 0;
};

// The demonstration's event of five stations, chosen in the navigator, printed to a PDF file:
// page for page what the command prints, in black only as the Print Options stand at the
// start, and in colour once chosen there.
TEST_F(PrintAllSites, ToPdfGivesTheCommandsPages) {
  h.Click(M(), "EventDate_4");
  ASSERT_EQ(h.Text(M(), "Nav_0"), "(24) Themis");
  ASSERT_EQ(h.Text(M(), "Frame5"), "5 Sites");
  const fs::path windowPdf = h.dir.path() / "window.pdf", commandPdf = h.dir.path() / "command.pdf";

  // Cancel in the print dialog prints nothing and says nothing.
  AnswerPrintDialog({});
  h.dialogs.messages.clear();
  h.Click(M(), "PrintAllSites");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(h.dialogs.messages.empty());
  // A file that cannot be written: nothing is left behind, and the window says why.
  const fs::path unwritable = h.dir.path() / "missing" / "pack.pdf";
  AnswerPrintDialog(unwritable);
  h.Click(M(), "PrintAllSites");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].rfind("Nothing was printed: ", 0), 0u) << h.dialogs.messages[0];
  EXPECT_FALSE(fs::exists(unwritable.parent_path()));
  h.dialogs.messages.clear();

  AnswerPrintDialog(windowPdf);
  const int busyBefore = h.dialogs.busyCount;
  h.Click(M(), "PrintAllSites");
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages.front();
  EXPECT_GT(h.dialogs.busyCount, busyBefore);  // the busy pointer while the pack is made
  EXPECT_FALSE(h.dialogs.busy);
  ASSERT_EQ(cli_test::PagesOf(windowPdf), 6);

  const auto r = Command("sheets --event 5 --all-sites --black --pdf \"" + commandPdf.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(cli_test::PagesOf(commandPdf), 6);
  for (int page = 1; page <= 6; ++page)
    EXPECT_TRUE(cli_test::RenderedPage(windowPdf, page) == cli_test::RenderedPage(commandPdf, page)) << "page " << page;

  // In colour: the stations' sheets change with the option, and are the command's again.
  const std::string blackSheet = cli_test::RenderedPage(windowPdf, 2);
  h.Click(M(), "Showchart_0");
  h.Click(M(), "PrintChart1");
  h.Click(M(), "Option2");
  h.Click(M(), "PrintAllSites");
  const auto colour = Command("sheets --event 5 --all-sites --pdf \"" + commandPdf.string() + "\"");
  ASSERT_EQ(colour.exitCode, 0) << colour.err;
  const std::string colourSheet = cli_test::RenderedPage(windowPdf, 2);
  EXPECT_NE(colourSheet, blackSheet);
  EXPECT_TRUE(colourSheet == cli_test::RenderedPage(commandPdf, 2));
}

// In Goto mode each station halts at its own event time, as it was solved: the deployment
// page says so, and the sheet of Karlsruhe, which sees the event before the site nearest
// home, is the one the window prints for Karlsruhe with its event time typed as the halt.
TEST_F(PrintAllSites, InGotoModeEachStationHaltsAtItsOwnEventTime) {
  // Goto mode first, then the event, as the pack chooses them.
  h.Click(M(), "EqCCD2");
  h.Click(M(), "EventDate_4");
  const fs::path pdf = h.dir.path() / "goto.pdf", single = h.dir.path() / "karlsruhe.pdf";
  AnswerPrintDialog(pdf);
  h.dialogs.messages.clear();
  h.Click(M(), "PrintAllSites");
  EXPECT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages.front();
  ASSERT_EQ(cli_test::PagesOf(pdf), 6);
  const auto page = cli_test::RunShell("pdftotext -f 1 -l 1 \"" + pdf.string() + "\" -");
  for (const char* halt : {"halt 02:30:52", "halt 02:30:48", "halt 02:30:44", "halt 02:30:42", "halt 02:30:37"})
    EXPECT_NE(page.out.find(halt), std::string::npos) << halt << "\n" << page.out;

  auto* sites = h.Find<QListWidget>(M(), "SiteList");
  ASSERT_TRUE(sites->item(5)->text().contains("Karlsruhe DE"));
  sites->setCurrentRow(5);
  h.Retype(M(), "UTtime", "02:30:37");
  QTest::keyClick(h.Find(M(), "UTtime"), Qt::Key_Return);
  h.Click(M(), "Showchart_0");
  h.Click(M(), "Zoom32");
  h.Click(M(), "PrintChart1");
  AnswerPrintDialog(single);
  h.Click(M(), "PrintOptions");
  EXPECT_TRUE(cli_test::RenderedPage(pdf, 6) == cli_test::RenderedPage(single, 1));
}

// An event whose target is below the horizon at its only station: the window says why
// nothing can be printed, before asking where to print.
TEST(PrintAllSitesWithoutASheet, SaysWhyAndAsksNothing) {
  gui_test::GuiHarness h;
  app::Settings settings = gui_test::HomeSettings();
  settings.SiteName = "Greenwich";
  settings.SiteLat = "51.0";
  settings.SiteLong = "0.0";
  settings.SiteZone = "0";
  h.WriteSettings(settings);
  cli_test::WriteLines(h.dir.path() / "Events.dat",
                       {"1", "(433) Eros", "14.0", "6.2", "05 30 00.0", "+22 00 00", "12.0", "80", "2.1", "1",
                        "Honolulu", "21.3000", "-157.8000", "+4.0", "60", "2024-02-10", "18:30:04"});
  h.clock.Set(platform::CivilTime{2024, 2, 1, 0, 0, 0});
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  int asked = 0;
  h.program->Io().askForPrinter = [&asked]() -> std::unique_ptr<platform::DrawSurface> {
    ++asked;
    return nullptr;
  };
  h.dialogs.messages.clear();
  h.Click(h.Main(), "PrintAllSites");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0], "Nothing was printed: no site of event 1 has a pointing.");
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(h.dialogs.busy);
}

}  // namespace
