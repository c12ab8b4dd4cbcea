#include "qt/printing.h"

#include <QBuffer>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/files.h"

namespace platform {

void SetUpSheet(QPrinter& printer) {
  printer.setResolution(kPrinterResolution);
  printer.setFullPage(false);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(kPrinterMarginMm, kPrinterMarginMm, kPrinterMarginMm, kPrinterMarginMm),
                                    QPageLayout::Millimeter));
}

namespace {

// Sends the printer's PDF to a file of its own beside `destination`, put in place when the
// document ends whole.
void WritePdfBeside(QtDrawSurface& surface, QPrinter& printer, const std::string& destination) {
  auto pending = std::make_shared<platform::PendingFile>(destination);
  if (pending->temporary().empty()) {
    // Nothing can be written there: the printer draws into nothing and the reason is kept.
    printer.setOutputFileName(QStringLiteral("/dev/null"));
    surface.SetFinisher([pending](int, std::string& error) {
      error = pending->error();
      return false;
    });
    return;
  }
  printer.setOutputFileName(QString::fromStdString(pending->temporary().string()));
  surface.SetFinisher([pending](int pages, std::string& error) {
    if (pages == 0) {  // nothing printed: no file
      pending->Discard();
      return true;
    }
    // A PDF written whole ends with its end-of-file mark.
    auto whole = [](std::string_view bytes) {
      std::size_t end = bytes.find_last_not_of("\r\n \t");
      return end != std::string_view::npos && end >= 4 && bytes.substr(end - 4, 5) == "%%EOF";
    };
    if (pending->Commit(whole)) return true;
    error = pending->error();
    return false;
  });
}

}  // namespace

std::unique_ptr<QtDrawSurface> AskForPrinter(QWidget* parent, const QString& documentName, const QString& pdfPath) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SetUpSheet(*printer);
  printer->setDocName(documentName);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
#ifdef _WIN32
    // Windows's print dialog is the system's, which offers printers only and refuses a PDF
    // file: without a printer the file is asked for instead, the PDF's name offered.
    QFileDialog files(parent, "Starwick", pdfPath, "PDF (*.pdf)");
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setDefaultSuffix("pdf");
    files.selectFile(pdfPath);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return nullptr;
    return PdfPrinter(files.selectedFiles().front(), documentName);
#else
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
#endif
  }
  QPrintDialog dialog(printer.get(), parent);
  dialog.setWindowTitle("Starwick");
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The dialog may have changed the paper; the sheets are laid out for A4 portrait.
  SetUpSheet(*printer);
  const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
  const std::string file = printer->outputFileName().toStdString();
  QPrinter& setUp = *printer;
  auto surface = std::make_unique<QtDrawSurface>(std::move(printer));
  if (toFile) WritePdfBeside(*surface, setUp, file);
  return surface;
}

std::unique_ptr<QtDrawSurface> PdfPrinter(const QString& pdfPath, const QString& documentName) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdfPath);
  printer->setDocName(documentName);
  SetUpSheet(*printer);
  QPrinter& setUp = *printer;
  auto surface = std::make_unique<QtDrawSurface>(std::move(printer));
  WritePdfBeside(*surface, setUp, pdfPath.toStdString());
  return surface;
}

bool SavePng(const QImage& picture, const std::string& path, std::string* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) {
    if (error) *error = "the picture could not be made";
    return false;
  }
  return platform::WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               error);
}

}  // namespace platform
