// The printer: one A4 sheet in portrait, 600 dots an inch, a 6.35 mm unprintable edge as a
// laser printer has. The user asks for a printer or a PDF file; the program draws on the
// page through the returned surface; the document goes out when the surface is ended
// (EndDocument) or destroyed. EndPage starts a new sheet for anything drawn after it.
#pragma once

#include <QString>
#include <memory>

#include "platform/qt/qt_draw_surface.h"

class QPrinter;
class QWidget;

namespace platform {

constexpr int kPrinterResolution = 600;
constexpr double kPrinterMarginMm = 6.35;

// Sets a printer up for the program's sheets.
void SetUpSheet(QPrinter& printer);

// Asks where to print with the print dialog, which offers the system's printers and a PDF
// file; the PDF file is preselected as `pdfPath` when the system has no printer. Null when
// the user cancels.
std::unique_ptr<QtDrawSurface> AskForPrinter(QWidget* parent, const QString& documentName, const QString& pdfPath);

// Prints to a PDF file without asking.
std::unique_ptr<QtDrawSurface> PdfPrinter(const QString& pdfPath, const QString& documentName = "Starwick");

}  // namespace platform
