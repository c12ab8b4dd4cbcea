/*
 * Sets up QPrinter objects for the program's sheets and hands each to a QtDrawSurface, which takes
 * ownership of it. The dialog path and the direct PDF path both pass through SetUpSheet, so every
 * sheet is A4 portrait at kPrinterResolution with kPrinterMarginMm on each side.
 */
#include "platform/qt/printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

void SetUpSheet(QPrinter& printer) {
  printer.setResolution(kPrinterResolution);
  // With full page off, the page's origin lies at the margin, not at the paper's edge.
  printer.setFullPage(false);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(kPrinterMarginMm, kPrinterMarginMm, kPrinterMarginMm, kPrinterMarginMm),
                                    QPageLayout::Millimeter));
}

std::unique_ptr<QtDrawSurface> AskForPrinter(QWidget* parent, const QString& documentName, const QString& pdfPath) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SetUpSheet(*printer);
  printer->setDocName(documentName);
  // With no printer on the system, the dialog opens with output already set to the PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
  }
  QPrintDialog dialog(printer.get(), parent);
  dialog.setWindowTitle("Starwick");
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // On cancel, the unique_ptr frees the printer as the function returns.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The dialog may have changed the paper; the sheets are laid out for A4 portrait.
  SetUpSheet(*printer);
  return std::make_unique<QtDrawSurface>(std::move(printer));
}

std::unique_ptr<QtDrawSurface> PdfPrinter(const QString& pdfPath, const QString& documentName) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdfPath);
  printer->setDocName(documentName);
  SetUpSheet(*printer);
  return std::make_unique<QtDrawSurface>(std::move(printer));
}

}  // namespace platform
