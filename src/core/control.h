// Controls as data. Each control of the windows is one of these models in the program's
// state; handlers change the models and the window layer renders them after every
// handler. Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "core/colour.h"

namespace core {

struct Control {
  std::string caption;  // caption or text
  Rgb back = kButtonGrey;
  Rgb fore = kBlack;
  bool visible = true;
  bool enabled = true;
  bool bold = false;
  bool underline = false;
  double fontSize = 0;  // points; 0 keeps the window's default
  std::string tooltip;
  // Position and size in twips; 0 leaves the window's layout as it is.
  int left = 0, top = 0, width = 0, height = 0;
  int value = 0;  // option buttons and check boxes: 1 set, 0 clear
  int selStart = 0, selLength = 0;  // text boxes: the selection
  std::string picture;  // buttons that show a picture: the name of the picture shown
};

struct ListBox {
  std::vector<std::string> items;
  int listIndex = -1;  // the selected row, -1 for none
  bool visible = true;
  bool enabled = true;
  void Clear() {
    items.clear();
    listIndex = -1;
  }
  void AddItem(std::string item) { items.push_back(std::move(item)); }
};

// A vertical scroll bar: its value runs from 0 to max.
struct ScrollBar {
  int value = 0;
  int max = 0;
  bool visible = true;
  bool enabled = true;
};

}  // namespace core
