// The printer: one A4 sheet in portrait, 600 dots an inch, a 6.35 mm unprintable edge as a
// laser printer has. The user asks for a printer or a PDF file; the program draws on the
// page through the returned surface; the document goes out when the surface is ended
// (EndDocument) or destroyed. EndPage starts a new sheet for anything drawn after it.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <string>

#include "qt/qt_draw_surface.h"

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

// Prints to a PDF file without asking. The file is written beside under a name of its own
// and put in place when the document ends whole (EndDocument); a document that fails, or
// holds no page, leaves the destination as it was, and EndDocument gives 0 with the
// system's reason in OutputError().
std::unique_ptr<QtDrawSurface> PdfPrinter(const QString& pdfPath, const QString& documentName = "Starwick");

// Writes a picture as a PNG file, complete or not at all (beside, then renamed); false,
// with the system's reason in `error`, when it could not be written.
bool SavePng(const QImage& picture, const std::string& path, std::string* error = nullptr);

}  // namespace platform
