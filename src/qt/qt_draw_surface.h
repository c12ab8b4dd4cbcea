// The drawing surface over Qt: an on-screen picture kept in an image (shown by a
// PictureBox), or a printer's pages. The drawing rules are those of draw_surface.h.
//
// Device units: a picture's pixel is 15 twips, as the window layout counts; a printer's
// dot is 1440 / resolution twips. The user scale maps onto the whole picture, or onto the
// printable area of the page. Shapes are drawn without smoothing, so that colours merge
// pixel by pixel as the program expects; text is smoothed.
#pragma once

#include <QImage>
#include <QPen>
#include <QRect>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

#include "platform/draw_surface.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace platform {

class QtDrawSurface : public DrawSurface {
 public:
  static constexpr double kTwipsPerPixel = 15;

  // An on-screen picture of the given size in pixels, cleared to `back`, held at
  // `pixelRatio` device pixels a pixel (the screen's scale): pen widths and fonts are
  // scaled with it, so that a picture on a screen at 200 % is as sharp as the screen.
  QtDrawSurface(int widthPixels, int heightPixels, core::Rgb back = core::kWhite, double pixelRatio = 1);
  // A printer's page, on a printer that is set up (page, resolution, destination). The
  // document goes to the printer when it is ended or the surface destroyed.
  explicit QtDrawSurface(std::unique_ptr<QPrinter> printer);
  ~QtDrawSurface() override;
  QtDrawSurface(const QtDrawSurface&) = delete;
  QtDrawSurface& operator=(const QtDrawSurface&) = delete;

  void Clear() override;
  void SetScale(double left, double top, double width, double height) override;
  void SetPenWidth(int pixels) override;
  void SetLineStyle(LineStyle style) override { lineStyle_ = style; }
  void SetDrawMode(DrawMode mode) override { drawMode_ = mode; }
  void SetFill(bool solid, core::Rgb colour) override;
  void SetBackColour(core::Rgb colour) override;
  core::Rgb BackColour() const { return back_; }
  void SetPersistent(bool on) override;

  void Line(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void Box(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void FilledBox(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void Circle(double x, double y, double radius, core::Rgb colour) override;
  void Point(double x, double y, core::Rgb colour) override;

  void SetCurrentPosition(double x, double y) override;
  void Text(const std::string& text, const std::string& font, double size, bool bold, core::Rgb colour,
            bool opaque) override;
  double CurrentX() const override { return currentX_; }
  double CurrentY() const override { return currentY_; }
  double TextWidth(const std::string& text, const std::string& font, double size, bool bold) const override;
  double TextHeight(const std::string& font, double size, bool bold) const override;
  void Tab(int column, const std::string& font, double size, bool bold) override;
  double ColumnWidth(const std::string& font, double size, bool bold) const override;

  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void EndPage() override;

  // Pictures: the picture as shown, the kept drawing with any drawing done while
  // persistent drawing was off over it.
  QImage Picture();
  // Paints the picture into `target` of a widget's painter.
  void PaintPicture(QPainter& painter, const QRectF& target);
  // Pictures: a new size in pixels. The drawing stays at the top-left corner and new area
  // takes the back colour; a set scale stays, the twips scale follows the new size.
  void Resize(int widthPixels, int heightPixels);
  // Pictures: called after a change of the picture, so that its box repaints: once until
  // the picture is next painted, however many changes come before.
  void SetChangedHandler(std::function<void()> handler) {
    changed_ = std::move(handler);
    changeAnnounced_ = false;
  }

  bool IsPrinter() const { return printer_ != nullptr; }
  QPrinter* Printer() const { return printer_.get(); }
  // Printers: ends the document, which sends it to the printer or file. Nothing is drawn
  // afterwards. The number of pages it held; 0 also when the document could not be
  // written whole, OutputError() then says why.
  int EndDocument();
  // Printers: ends the document without sending it, as when a run of sheets fails part
  // way: a PDF written beside its destination is removed and the destination stays as
  // it was. A real printer's job is aborted.
  void AbandonDocument();
  // Printers: run once when the document ends, with the number of its pages: puts the
  // written file in place; false, with the reason in `error`, when it could not.
  void SetFinisher(std::function<bool(int pages, std::string& error)> finish) { finish_ = std::move(finish); }
  const std::string& OutputError() const { return outputError_; }

  // Device pixels of the picture or page for a point in user units, and back.
  QPointF ToDevice(double x, double y) const { return {(x - left_) * devicePerUnitX_, (y - top_) * devicePerUnitY_}; }
  QPointF ToUser(QPointF device) const;
  int DeviceWidth() const { return deviceWidth_; }
  int DeviceHeight() const { return deviceHeight_; }
  double PixelRatio() const { return pixelRatio_; }

 private:
  QPaintDevice* Device() const;
  QPainter* BeginDrawing();  // null when nothing may be drawn (a printer after its document)
  void EndDrawing();
  void ClosePainter();
  void ApplyMode(QPainter& painter, bool shapes) const;
  QRect DeviceRect(double x1, double y1, double x2, double y2) const;
  void MergeThinLine(QPoint from, QPoint to, core::Rgb colour);
  QPen OutlinePen(core::Rgb colour, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const;
  double DevicePerUnitX() const { return devicePerUnitX_; }
  double DevicePerUnitY() const { return devicePerUnitY_; }
  // Works out the device units per user unit again after the scale or the size changed.
  void ScaleChanged() {
    devicePerUnitX_ = deviceWidth_ / width_;
    devicePerUnitY_ = deviceHeight_ / height_;
  }
  double Margin() const { return penWidth_ + 2.0; }
  void ClearPicture(bool keptToo);
  // A cleared kept picture is filled with its back colour when it is next drawn on, shown
  // or handed out: a chart is cleared several times over before it is drawn.
  void FillPendingClear() {
    if (!pendingFill_) return;
    kept_.fill(*pendingFill_);
    pendingFill_.reset();
  }
  // Merge mode on the kept picture, where a primitive may be ORed into the pixels directly.
  bool MergesDirectly() const { return drawMode_ == DrawMode::Merge && !printer_ && persistent_; }
  // The kept picture's pixels for writing directly: a picture shared with a copy handed out
  // is first made its own, with the painter closed so that it does not draw on the copy. The
  // pixels' place is kept until a copy is handed out or the picture is replaced.
  struct Pixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
  };
  const Pixels& DirectPixels() {
    FillPendingClear();
    if (!direct_.bits) {
      if (!kept_.isDetached()) ClosePainter();
      direct_ = {kept_.bits(), kept_.bytesPerLine()};
    }
    return direct_;
  }
  // A black pen ORed into a picture changes none of its pixels.
  bool MergesNothing(core::Rgb c) const {
    return drawMode_ == DrawMode::Merge && !printer_ && c.r <= 0 && c.g <= 0 && c.b <= 0;
  }

  QImage kept_;       // persistent drawing
  Pixels direct_;     // kept_'s pixels while no copy shares them (DirectPixels)
  std::optional<QColor> pendingFill_;  // the back colour of a clear not yet filled in
  QImage transient_;  // drawing done while persistent drawing is off (null until then)
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  QPaintDevice* painterDevice_ = nullptr;
  bool documentEnded_ = false;
  bool pageHasDrawing_ = false, newPagePending_ = false;
  int pagesEnded_ = 0;
  bool painterEndFailed_ = false;
  std::function<bool(int, std::string&)> finish_;
  std::string outputError_;

  int deviceWidth_ = 0, deviceHeight_ = 0;
  double twipsPerDevice_ = kTwipsPerPixel;
  bool scaleSet_ = false;
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  double devicePerUnitX_ = 1, devicePerUnitY_ = 1;
  double currentX_ = 0, currentY_ = 0;

  int penWidth_ = 1;   // device pixels
  int penPixels_ = 1;  // as asked, in pixels of the window
  double pixelRatio_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
  DrawMode drawMode_ = DrawMode::Copy;
  bool fillSolid_ = false;
  core::Rgb fillColour_{0, 0, 0};
  core::Rgb back_{255, 255, 255};
  bool persistent_ = true;
  std::function<void()> changed_;
  bool changeAnnounced_ = false;  // changed_ was called and the picture not painted since
};

}  // namespace platform
