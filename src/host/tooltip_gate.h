#pragma once
// When the web view may show a tooltip. The engine keeps the tooltip text of
// the element that was under the pointer until the pointer moves, so after a
// click or a key press that replaces the page's content (a dialog closing, a
// page opening), a still pointer would get the tooltip of an element that is
// no longer there. Tooltips therefore wait, after a press, until the pointer
// has really moved (a few pixels: a hand on a mouse trembles).
#include <cmath>

namespace nestkeep::host {

class TooltipGate {
 public:
  static constexpr double kMovement = 3.0;  // pixels

  // A mouse button or a key went down, the pointer being at (x, y).
  void press(double x, double y) {
    held_ = true;
    x_ = x;
    y_ = y;
  }
  // The pointer is at (x, y).
  void motion(double x, double y) {
    if (held_ && std::hypot(x - x_, y - y_) >= kMovement) held_ = false;
  }
  // The pointer left the view: the next tooltip comes from a fresh hover.
  void leave() { held_ = false; }
  bool allows_tooltip() const { return !held_; }

 private:
  bool held_ = false;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace nestkeep::host
