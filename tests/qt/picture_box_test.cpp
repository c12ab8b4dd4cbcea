/*
 * Checks that a PictureBox takes its size from its model size, shows what is drawn on its Surface,
 * and reports mouse and key input as signals, the mouse in the surface's own scale and keys as
 * numeric codes. It also checks that the shipped icon file holds each expected size.
 */
#include "qt/picture_box.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include "qt_test_app.h"

namespace {

using qt_test::At;

TEST(PictureBox, ShowsItsPicture) {
  platform::PictureBox box(8400, 6000, core::Rgb{6, 10, 16});
  // 8400 by 6000 gives 560 by 400 pixels, a fifteenth of the model size each way.
  EXPECT_EQ(box.size(), QSize(560, 400));
  box.Surface().SetScale(0, 0, 560, 400);
  box.Surface().FilledBox(100, 100, 199, 199, core::Rgb{255, 255, 0});
  const QImage shown = box.grab().toImage();
  // The filled box covers 100 to 199 in the 560 by 400 scale, so 150,150 is inside it and 50,50
  // shows the background.
  EXPECT_EQ(At(shown, 150, 150), (core::Rgb{255, 255, 0}));
  EXPECT_EQ(At(shown, 50, 50), (core::Rgb{6, 10, 16}));
}

TEST(PictureBox, ReportsTheMouseInTheSurfaceScaleAndKeysAsKeyCodes) {
  platform::PictureBox box(8400, 8400, core::Rgb{0, 0, 0});
  box.Surface().SetScale(-100, -100, 200, 200);
  box.show();
  QSignalSpy down(&box, &platform::PictureBox::mouseDown);
  QSignalSpy keys(&box, &platform::PictureBox::keyDown);
  QTest::mouseClick(&box, Qt::RightButton, Qt::ControlModifier, QPoint(420, 140));
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down[0][0].toInt(), 2);  // the right button
  EXPECT_EQ(down[0][1].toInt(), 2);  // Ctrl
  // The 560-pixel box maps onto -100 to 100: x = -100 + 420/560 × 200 = 50, and y = -100 + 140/560
  // × 200 = -50, so y grows downward.
  EXPECT_NEAR(down[0][2].toDouble(), 50, 1e-9);
  EXPECT_NEAR(down[0][3].toDouble(), -50, 1e-9);

  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Up);
  QTest::keyClick(&box, Qt::Key_Asterisk, Qt::KeypadModifier);
  QTest::keyClick(&box, Qt::Key_Slash, Qt::KeypadModifier);
  QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);  // Shift goes down first, then the arrow
  // Five clicks give six codes because the Shift press is reported on its own before the arrow.
  ASSERT_EQ(keys.count(), 6);
  EXPECT_EQ(keys[0][0].toInt(), 13);
  EXPECT_EQ(keys[1][0].toInt(), 38);
  EXPECT_EQ(keys[2][0].toInt(), 106);
  EXPECT_EQ(keys[3][0].toInt(), 111);
  EXPECT_EQ(keys[4][0].toInt(), 16);
  EXPECT_EQ(keys[5][0].toInt(), 37);
  // The arrow's second value, 1, carries the Shift held with it.
  EXPECT_EQ(keys[5][1].toInt(), 1);
}

TEST(Icon, ShipsEverySizeOfTheIcon) {
  QImageReader reader(STARWICK_DATA_DIR "/Starwick.ico", "ico");
  ASSERT_EQ(reader.imageCount(), 6);
  QList<int> sizes;
  for (int k = 0; k < reader.imageCount(); ++k) {
    ASSERT_TRUE(reader.jumpToImage(k));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    // Each image must be square, with a transparent corner and an opaque centre.
    EXPECT_EQ(image.width(), image.height());
    sizes.append(image.width());
    // A disc: clear corners, a filled middle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
  }
  EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128}));
}

}  // namespace
