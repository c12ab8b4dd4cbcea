// The tests of this program run inside one QApplication on the offscreen platform, made
// when the tests start (listing the tests needs none), so that they run without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt/qt_fonts.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QApplication(argc_, argv_);
#ifdef STARWICK_FONTS_DATA_DIR
    platform::AddShippedFonts({STARWICK_FONTS_DATA_DIR});
#endif
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[17] = "test_qt";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
