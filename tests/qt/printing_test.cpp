#include "qt/printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

namespace {

using core::Rgb;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Pages of a PDF file: its page objects ("/Type /Page", not the "/Type /Pages" tree).
int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
  int n = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
  return n;
}

// Draws what a printed sheet holds: a frame, lines in every mode, text and a circle.
void DrawSheet(platform::DrawSurface& page, double w, double h) {
  page.SetScale(-390, -390, w + 780, h + 780);
  page.SetPenWidth(5);
  page.Box(0, 0, w, h, Rgb{0, 0, 0});
  page.SetPenWidth(1);
  page.SetDrawMode(platform::DrawMode::Merge);  // a printer draws it in copy mode
  page.Line(0, w, w, w, Rgb{0, 255, 255});
  page.SetDrawMode(platform::DrawMode::Copy);
  page.Circle(w / 2, w / 2, 500, Rgb{0, 0, 0});
  page.SetCurrentPosition(0, -210);
  page.Text("Altazimuth alignment chart for occultation drift-through observations", "Times New Roman", 10, false,
            Rgb{0, 0, 0}, false);
  page.SetCurrentPosition(50, 30);
  page.Text("32\xB0 mag-8 alignment field", "MS Sans Serif", 8, false, Rgb{0, 0, 0}, false);
}

TEST(Printing, PdfSheetIsA4PortraitInTwips) {
  QTemporaryDir dir;
  auto page = platform::PdfPrinter(dir.filePath("sheet.pdf"));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->IsPrinter());
  // The printable area of A4 (210 by 297 mm less the edges), 1440 twips an inch, to
  // within the half millimetre by which page sizes are rounded to points.
  const double edge = 2 * platform::kPrinterMarginMm;
  EXPECT_NEAR(page->Width(), (210 - edge) / 25.4 * 1440, 30);
  EXPECT_NEAR(page->Height(), (297 - edge) / 25.4 * 1440, 30);
  EXPECT_NEAR(page->DeviceWidth(), (210 - edge) / 25.4 * platform::kPrinterResolution, 12);
}

TEST(Printing, EachEndPageMakesOnePageOfThePdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("two.pdf");
  {
    auto page = platform::PdfPrinter(path);
    ASSERT_TRUE(page);
    page->EndPage();  // nothing drawn yet: no page
    DrawSheet(*page, 8400, 8400 * 1.468);
    page->EndPage();
    DrawSheet(*page, 8019, 11430);
    page->EndPage();
    page->EndPage();  // an empty page is not printed
    EXPECT_EQ(page->EndDocument(), 2);
    page->Line(0, 0, 100, 100, Rgb{0, 0, 0});  // after the document: nothing
  }
  const QByteArray pdf = ReadAll(path);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_GT(pdf.size(), 1000);
  EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST(Printing, DestroyingTheSurfaceSendsTheDocument) {
  QTemporaryDir dir;
  const QString path = dir.filePath("one.pdf");
  {
    auto page = platform::PdfPrinter(path);
    DrawSheet(*page, 8400, 8400 * 1.468);
  }
  EXPECT_EQ(PdfPageCount(ReadAll(path)), 1);
}

// A document abandoned part way, as a run of sheets that fails, leaves the destination as
// it was and no file beside it.
TEST(Printing, AnAbandonedDocumentLeavesTheOldFileAndNothingBeside) {
  QTemporaryDir dir;
  const QString path = dir.filePath("night.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old sheets");
  }
  {
    auto page = platform::PdfPrinter(path);
    DrawSheet(*page, 8400, 8400 * 1.468);
    page->EndPage();
    DrawSheet(*page, 8400, 8400 * 1.468);
    page->AbandonDocument();
    EXPECT_EQ(page->EndDocument(), 0);
  }
  EXPECT_EQ(ReadAll(path), QByteArray("the old sheets"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"night.pdf"});
}

TEST(Printing, UnwritableDestinationPrintsNothingAndDoesNotFail) {
  QTemporaryDir dir;
  auto page = platform::PdfPrinter(dir.filePath("missing/folder/sheet.pdf"));
  DrawSheet(*page, 8400, 8400);
  page->EndPage();
  EXPECT_EQ(page->EndDocument(), 0);
  EXPECT_NE(page->OutputError().find("No such file or directory"), std::string::npos) << page->OutputError();
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/sheet.pdf")));
}

// The PDF is written beside its destination and put in place whole: an old file stays
// until then, a link to it is kept, and no temporary file is left. A document without a
// page writes nothing; a named pipe in the file's place is refused, not waited on.
TEST(Printing, ThePdfReplacesItsDestinationWholeAndKeepsLinks) {
  QTemporaryDir dir;
  const QString target = dir.filePath("old.pdf");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier sheet");
  }
#ifdef _WIN32
  // Windows's shortcuts are files of their own, which the system does not follow: the sheet
  // replaces the old file itself.
  const QString destination = target;
#else
  const QString destination = dir.filePath("sheet.pdf");
  ASSERT_TRUE(QFile::link(target, destination));
#endif
  {
    auto page = platform::PdfPrinter(destination);
    DrawSheet(*page, 8400, 8400 * 1.468);
    EXPECT_EQ(ReadAll(target), "an earlier sheet");  // not touched while the sheet is drawn
    EXPECT_EQ(page->EndDocument(), 1);
    EXPECT_TRUE(page->OutputError().empty());
  }
  EXPECT_EQ(PdfPageCount(ReadAll(target)), 1);
  if (destination != target) {
    EXPECT_TRUE(QFileInfo(destination).isSymLink());
  }
  // The file and its link, and no temporary file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), destination == target ? 1 : 2);

  {
    auto page = platform::PdfPrinter(dir.filePath("empty.pdf"));
    EXPECT_EQ(page->EndDocument(), 0);
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));

#ifndef _WIN32  // Windows has no named pipes among its files
  const QString pipe = dir.filePath("pipe.pdf");
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  auto page = platform::PdfPrinter(pipe);
  DrawSheet(*page, 8400, 8400);
  EXPECT_EQ(page->EndDocument(), 0);
  EXPECT_NE(page->OutputError().find("named pipe"), std::string::npos) << page->OutputError();
#endif
}

TEST(Printing, APngIsWrittenWholeOrNotAtAll) {
  QTemporaryDir dir;
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  std::string error;
  ASSERT_TRUE(platform::SavePng(picture, dir.filePath("chart.png").toStdString(), &error)) << error;
  EXPECT_EQ(QImage(dir.filePath("chart.png")).size(), QSize(40, 30));
  EXPECT_FALSE(platform::SavePng(picture, dir.filePath("missing/chart.png").toStdString(), &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Once the print dialog is up, closes it as the user would.
void CloseNextDialog(bool accept, QString& title) {
  QTimer::singleShot(0, [accept, &title] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    if (accept)
      dialog->accept();
    else
      dialog->reject();
  });
}

TEST(Printing, CancellingThePrintDialogPrintsNothing) {
  QTemporaryDir dir;
  QString title;
  CloseNextDialog(false, title);
  EXPECT_EQ(platform::AskForPrinter(nullptr, "Starwick", dir.filePath("sheet.pdf")), nullptr);
  EXPECT_EQ(title, "Starwick");
}

TEST(Printing, WithoutPrintersTheDialogOffersThePdfFile) {
  // Accepting the dialog prints; on a machine with printers that would be a real printer.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.pdf");
  QString title;
  CloseNextDialog(true, title);
  auto page = platform::AskForPrinter(nullptr, "Starwick", path);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Printer()->outputFormat(), QPrinter::PdfFormat);
  // Written beside the chosen file, under a name of its own, until the document is whole.
  EXPECT_TRUE(page->Printer()->outputFileName().startsWith(path + ".tmp-"));
  DrawSheet(*page, 8400, 8400 * 1.468);
  EXPECT_EQ(page->EndDocument(), 1);
  EXPECT_EQ(PdfPageCount(ReadAll(path)), 1);
}

}  // namespace
