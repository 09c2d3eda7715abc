// The moves of the highlight bar, drawing and scrolling the pick list.

#include "screen/pick_list.h"

#include <algorithm>

namespace scrivo {

namespace {

// One step less than the nine visible rows, so a page move keeps a row of the previous view on
// screen.
constexpr int kPageSteps = 8;
constexpr int kVisibleEntries = 27;

// Entry 8 gives 8 - 7 % 3 = 7, the left entry of its row.
int FirstOfListRow(int entry) { return entry - (entry - 1) % 3; }

}  // namespace

void PickList::OpenPopup() {
  toolkit_.OpenWindow(CommandPopup(config_.normalAttribute, config_.frameAttribute),
                      config_.title);
}

void PickList::DrawLegend() {
  if (!config_.legend.empty()) toolkit_.PutText(config_.legend, 13, 17, config_.legendAttribute);
}

std::string_view PickList::Entry(int i) const {
  // Numbers outside the list give an empty text, which DrawEntry skips; this is how a last row
  // with one or two entries gets drawn.
  if (i < 1 || i > entryCount_) return {};
  return entryText_(i);
}

void PickList::DrawEntry(int i, int column, int row, std::uint8_t attribute) {
  std::string_view text = Entry(i);
  if (!text.empty()) toolkit_.PutText(text, column, row, attribute);
}

void PickList::DrawListRow(int first, int row) {
  for (int slot = 0; slot < 3; ++slot) {
    DrawEntry(first + slot, kFirstColumn + slot * kColumnStep, row, config_.normalAttribute);
  }
}

void PickList::Unhighlight() {
  DrawEntry(highlightIndex_, highlightColumn_, highlightRow_, config_.normalAttribute);
}

void PickList::Highlight() {
  DrawEntry(highlightIndex_, highlightColumn_, highlightRow_, config_.highlightAttribute);
}

// The scrolls act at the top row of the area, where the owner keeps the console cursor.
void PickList::ScrollUp() {
  // Works from the bar's old entry and row, so callers change them only afterwards. With entry 29
  // on row 16 the top row starts with 28 - 3 * 8 = 4, and the new bottom row with 4 + 27 = 31.
  int firstOnScreen = FirstOfListRow(highlightIndex_) - 3 * (highlightRow_ - kTopRow);
  console_.GotoXY(1, 1);
  console_.DeleteRow();
  DrawListRow(firstOnScreen + 3 * kVisibleRows, kBottomRow);
}

void PickList::ScrollDown() {
  console_.GotoXY(1, 1);
  console_.InsertRow();
  // Callers come here with the bar on the top row and a list row above it, so the row to fill
  // starts three entries earlier.
  DrawListRow(FirstOfListRow(highlightIndex_) - 3, kTopRow);
}

void PickList::ShowList() {
  int previous = highlightIndex_;
  if (config_.showListClears) console_.ClearViewport();
  console_.GotoXY(1, 1);
  int last = std::min(entryCount_, kVisibleEntries);
  for (int first = 1; first <= last; first += 3) DrawListRow(first, kTopRow + (first - 1) / 3);
  highlightIndex_ = 1;
  highlightColumn_ = kFirstColumn;
  highlightRow_ = kTopRow;
  Highlight();
  if (config_.showListKeepsHighlight) {
    // Replaying the moves from entry 1 scrolls the list as needed. ListRight stops at the last
    // entry, so after the last one was removed the bar lands on its predecessor.
    for (int step = 1; step < previous; ++step) ListRight();
  }
}

void PickList::ListUp() {
  if (highlightIndex_ <= 3) return;
  Unhighlight();
  if (highlightRow_ == kTopRow) {
    ScrollDown();
  } else {
    --highlightRow_;
  }
  highlightIndex_ -= 3;
  Highlight();
}

void PickList::ListDown() {
  // The sum is the first entry of the next list row. With 8 entries and the bar on 6 it is 7, so a
  // row follows, yet entry 9 is missing below the bar.
  if (highlightIndex_ + 3 - Slot() > entryCount_) return;
  bool entryBelow = highlightIndex_ + 3 <= entryCount_;
  if (highlightRow_ == kBottomRow) {
    // The bar must be erased before the scroll, while its stored row still matches the screen.
    Unhighlight();
    ScrollUp();
    if (entryBelow) {
      highlightIndex_ += 3;
    } else {
      --highlightRow_;  // the bar moves up with its entry
    }
    Highlight();
  } else if (entryBelow) {
    Unhighlight();
    ++highlightRow_;
    highlightIndex_ += 3;
    Highlight();
  }
}

void PickList::ListRight() {
  if (highlightIndex_ >= entryCount_) return;
  Unhighlight();
  if (Slot() < 2) {
    highlightColumn_ += kColumnStep;
  } else {
    if (highlightRow_ == kBottomRow) {
      ScrollUp();
    } else {
      ++highlightRow_;
    }
    highlightColumn_ = kFirstColumn;
  }
  ++highlightIndex_;
  Highlight();
}

void PickList::ListLeft() {
  if (Slot() == 0 && highlightIndex_ <= 1) return;
  Unhighlight();
  if (Slot() > 0) {
    highlightColumn_ -= kColumnStep;
  } else {
    if (highlightRow_ == kTopRow) {
      ScrollDown();
    } else {
      --highlightRow_;
    }
    highlightColumn_ = kFirstColumn + 2 * kColumnStep;
  }
  --highlightIndex_;
  Highlight();
}

void PickList::ListPageUp() {
  for (int step = 0; step < kPageSteps; ++step) ListUp();
}

void PickList::ListPageDown() {
  for (int step = 0; step < kPageSteps; ++step) ListDown();
}

void PickList::RemoveEntry() {
  if (entryCount_ <= 0) {
    toolkit_.Beep();
    return;
  }
  // The removal needs the old count to close the gap and clear the last slot, so the count drops
  // afterwards.
  removeEntry_(highlightIndex_, entryCount_);
  --entryCount_;
  // Cells after the last entry must come out blank, so the area is always cleared.
  if (!config_.showListClears) console_.ClearViewport();
  ShowList();
  if (config_.countColumn > 0) {
    toolkit_.PutNumber(entryCount_, 3, config_.countColumn, config_.countRow,
                       config_.countAttribute);
  }
}

}  // namespace scrivo
