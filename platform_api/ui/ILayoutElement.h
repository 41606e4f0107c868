// What the layout system asks of a component about its object's size: minimum, preferred and
// flexible width and height (-1: no opinion) and the priority among several such components of one
// object (the highest priority with an opinion wins). The horizontal inputs are computed before the
// vertical ones, so a text's height may depend on the width it was given.
#pragma once

namespace platform {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0; }
  virtual float PreferredWidth() const { return 0; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return 0; }
  virtual float PreferredHeight() const { return 0; }
  virtual float FlexibleHeight() const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

// A component that sets layout rectangles: layout groups (their children) and size fitters (their
// own object).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

}  // namespace platform
