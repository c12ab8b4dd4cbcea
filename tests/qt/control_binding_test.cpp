/*
 * Checks the Qt side of the program's control model: the text conversion between the program's
 * single-byte strings and QString, the mapping of program font names to installed fonts, and how
 * ApplyControl, ApplyListBox, TakeText and TakeListIndex carry a core::Control or core::ListBox
 * onto widgets and back. Model values reach a widget through the apply calls and come back through
 * the take calls. Several tests count signals to show that applying a model changes a widget
 * without running its handlers.
 */
#include "qt/control_binding.h"
#include "qt/night.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "qt/qt_fonts.h"
#include "qt/qt_text.h"

namespace {

using core::Control;
using platform::ApplyControl;
using platform::ApplyListBox;
using platform::BindOptions;

// Turns a model colour into a QColor so palette entries can be compared directly.
QColor Q(core::Rgb c) { return QColor(c.r, c.g, c.b); }

TEST(Text, WindowsTextBecomesUnicodeAndBack) {
  EXPECT_EQ(platform::ToQString("12\xB0 30' \x80 \xBD"), QString::fromUtf8("12\u00B0 30' \u20AC \u00BD"));
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("K\u00F6ln \u00B1 \u20AC")), "K\xF6ln \xB1 \x80");
  // A character with no single-byte form, here a CJK ideograph, comes back as a question mark
  // rather than being dropped.
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("\u4E2D")), "?");
  // In the OEM font context character 241 is the plus-minus sign; letters stay letters.
  EXPECT_EQ(platform::OemToQString("UTC \xF1" "2s K\xF6ln"), QString::fromUtf8("UTC \u00B12s K\u00F6ln"));
  // Drawn text takes the reading of its font.
  EXPECT_EQ(platform::TextInFont("\xF1", "Terminal"), QString::fromUtf8("\u00B1"));
  // The same byte read in a font that is not an OEM font gives the accented letter instead of the
  // plus-minus sign.
  EXPECT_EQ(platform::TextInFont("\xF1", "MS Sans Serif"), QString::fromUtf8("\u00F1"));
}

// Each check accepts either of two families, because which one Qt picks depends on the fonts
// installed.
TEST(Fonts, ProgramFontsMapToDebianFonts) {
  const QFontInfo sans(platform::MapFont("MS Sans Serif", 8));
  // The family may carry its foundry, as "Nimbus Roman [urw]".
  EXPECT_TRUE(sans.family().startsWith("DejaVu Sans") || sans.family().startsWith("Nimbus Sans"))
      << sans.family().toStdString();
  EXPECT_NEAR(sans.pointSizeF(), 8, 0.5);
  const QFontInfo serif(platform::MapFont("Times New Roman", 10, true));
  EXPECT_TRUE(serif.family().startsWith("Nimbus Roman") || serif.family().startsWith("DejaVu Serif"))
      << serif.family().toStdString();
  EXPECT_TRUE(serif.bold());
  const QFontInfo terminal(platform::MapFont("terminal", 9));  // names are matched without case
  EXPECT_TRUE(terminal.fixedPitch());
  // Only fonts named as OEM fonts take the OEM reading used by TextInFont and the oemText option.
  EXPECT_TRUE(platform::IsOemFont("Terminal"));
  EXPECT_FALSE(platform::IsOemFont("Small Fonts"));
}

TEST(ControlBinding, ButtonShowsItsModel) {
  QWidget window;
  QPushButton button(&window);
  // Read before the first apply, so the later fontSize of 0 can be compared with the button's
  // original size.
  const double windowSize = button.font().pointSizeF();
  Control c;
  c.caption = "Print";
  c.back = core::kRegisteredGreen;
  c.fore = core::Rgb{255, 0, 0};
  c.bold = true;
  c.underline = true;
  c.fontSize = 12;
  c.tooltip = "Naked-eye field";
  c.left = 150;
  c.top = 300;
  c.width = 1200;
  c.height = 375;
  c.enabled = false;
  platform::AppliedLook kept;  // the window's own font size, from the first apply
  ApplyControl(&button, c, {}, kept);
  EXPECT_EQ(button.text(), "Print");
  EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::Button), Q(core::kRegisteredGreen));
  EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::Button), Q(core::kRegisteredGreen));
  // The text's red, shaded as little as needed to read 4.5:1 on the green.
  EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::ButtonText),
            platform::Legible(QColor(255, 0, 0), Q(core::kRegisteredGreen)));
  EXPECT_TRUE(button.font().bold());
  EXPECT_TRUE(button.font().underline());
  EXPECT_DOUBLE_EQ(button.font().pointSizeF(), 12);
  EXPECT_EQ(button.toolTip(), "Naked-eye field");
  // Model positions are fifteen times the pixel ones here: 150/15 = 10, 300/15 = 20, 1200/15 = 80,
  // 375/15 = 25.
  EXPECT_EQ(button.geometry(), QRect(10, 20, 80, 25));
  EXPECT_FALSE(button.isEnabled());
  EXPECT_FALSE(button.isHidden());

  // Size 0 brings the window's own size back; a zero size leaves the geometry alone.
  c.fontSize = 0;
  // Bold is cleared in the same apply to show that the font is rebuilt from the model and not only
  // resized.
  c.bold = false;
  c.width = c.height = c.left = c.top = 0;
  c.visible = false;
  c.enabled = true;
  ApplyControl(&button, c, {}, kept);
  EXPECT_DOUBLE_EQ(button.font().pointSizeF(), windowSize);
  EXPECT_FALSE(button.font().bold());
  EXPECT_EQ(button.geometry(), QRect(10, 20, 80, 25));
  EXPECT_TRUE(button.isHidden());
  EXPECT_TRUE(button.isEnabled());
}

TEST(ControlBinding, LabelsFramesAndOemText) {
  QWidget window;
  QLabel label(&window), onPicture(&window);
  QGroupBox frame(&window);
  Control c;
  c.caption = "UTC \xF1" "2s";
  ApplyControl(&label, c, BindOptions{.oemText = true});
  EXPECT_EQ(label.text(), QString::fromUtf8("UTC \u00B12s"));
  // Without transparentBack a label fills its background with the button grey.
  EXPECT_TRUE(label.autoFillBackground());
  EXPECT_EQ(label.palette().color(QPalette::Window), Q(core::kButtonGrey));
  // Applied without oemText, the same caption byte is read as a plain letter.
  ApplyControl(&label, c);
  EXPECT_EQ(label.text(), QString::fromUtf8("UTC \u00F12s"));
  c.caption = "<b>Zenith</b>";  // shown as it stands
  ApplyControl(&onPicture, c, BindOptions{.transparentBack = true});
  // Plain text, so the markup shows as characters and is not rendered as bold.
  EXPECT_EQ(onPicture.textFormat(), Qt::PlainText);
  EXPECT_FALSE(onPicture.autoFillBackground());
  c.caption = "3 Sites";
  ApplyControl(&frame, c);
  EXPECT_EQ(frame.title(), "3 Sites");
}

TEST(ControlBinding, TextBoxTextAndSelectionGoBothWays) {
  QLineEdit edit;
  Control c;
  c.caption = "21:07:30";
  c.selStart = 3;
  c.selLength = 2;
  // selStart 3 with selLength 2 selects characters 3 and 4 of "21:07:30", which are "07".
  ApplyControl(&edit, c);
  EXPECT_EQ(edit.text(), "21:07:30");
  EXPECT_EQ(edit.selectedText(), "07");
  edit.setText("21:10:00");
  edit.setSelection(0, 2);
  Control back;
  // TakeText copies the widget's text and selection back into the model, the reverse of
  // ApplyControl.
  platform::TakeText(&edit, back);
  EXPECT_EQ(back.caption, "21:10:00");
  EXPECT_EQ(back.selStart, 0);
  EXPECT_EQ(back.selLength, 2);
  c.selStart = 40;  // beyond the text: the end
  c.selLength = 0;
  ApplyControl(&edit, c);
  // Eight is the length of "21:07:30", so the cursor is clamped to the end of the text.
  EXPECT_EQ(edit.cursorPosition(), 8);
  EXPECT_FALSE(edit.hasSelectedText());
}

TEST(ControlBinding, ValuesAreSetWithoutRunningHandlers) {
  QWidget window;
  QCheckBox check(&window);
  QRadioButton first(&window), second(&window);
  int signals_ = 0;
  QObject::connect(&check, &QCheckBox::stateChanged, [&] { ++signals_; });
  QObject::connect(&first, &QRadioButton::toggled, [&] { ++signals_; });
  Control c;
  c.value = 1;
  ApplyControl(&check, c);
  ApplyControl(&first, c);
  EXPECT_TRUE(check.isChecked());
  EXPECT_TRUE(first.isChecked());
  // A value of 2 gives the partly checked third state of the check box.
  c.value = 2;
  ApplyControl(&check, c);
  EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
  // An option button is cleared from code even when no other of its group is set.
  c.value = 0;
  ApplyControl(&first, c);
  EXPECT_FALSE(first.isChecked());
  EXPECT_FALSE(second.isChecked());
  // Clearing the option button leaves it in its exclusive group, so the user can still switch
  // between the options.
  EXPECT_TRUE(first.autoExclusive());
  // Neither stateChanged nor toggled fired across all these applies.
  EXPECT_EQ(signals_, 0);
}

TEST(ControlBinding, ListBoxItemsAndSelection) {
  QListWidget list;
  core::ListBox model;
  model.AddItem("   Greenwich                    12   85%    21:07:30");
  model.AddItem("   Central Line-------------------------85%--------------------------");
  model.AddItem("   K\xF6ln \xF1");
  model.listIndex = 1;
  int signals_ = 0;
  QObject::connect(&list, &QListWidget::currentRowChanged, [&] { ++signals_; });
  // Item 2 uses the OEM reading, and its last byte becomes the plus-minus sign.
  ApplyListBox(&list, model, BindOptions{.oemText = true});
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text(), QString::fromUtf8("   K\u00F6ln \u00B1"));
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_TRUE(list.item(1)->isSelected());
  // Setting the current row from the model did not emit currentRowChanged.
  EXPECT_EQ(signals_, 0);

  // The same items are kept as they are; only the selection moves.
  const QListWidgetItem* kept = list.item(0);
  model.listIndex = -1;
  ApplyListBox(&list, model, BindOptions{.oemText = true});
  // The same item pointer shows that the list was not rebuilt when the items were unchanged.
  EXPECT_EQ(list.item(0), kept);
  EXPECT_TRUE(list.selectedItems().isEmpty());

  list.setCurrentRow(2);
  // TakeListIndex reads the widget's current row into listIndex.
  platform::TakeListIndex(&list, model);
  EXPECT_EQ(model.listIndex, 2);

  model.Clear();
  model.visible = false;
  ApplyListBox(&list, model);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.isHidden());
  platform::TakeListIndex(&list, model);
  // An empty list reports -1, the same value that means no selection in the model.
  EXPECT_EQ(model.listIndex, -1);
}

}  // namespace
