// TControl::Realign: docking the children by their Align.
//
// Each pass walks Controls itself, taking the children of its alignment in list order (the right
// pass from the end), so a layout allocates nothing. A move sends WM_SIZE and related messages to
// the child at once, and their handlers may remove or free children, or free this control: after
// each move the pass checks that this control lives and finds its place in the list again.
#include <cstring>

#include "core/control.h"
#include "core/control_watch.h"

namespace casement {

namespace {

enum { kAlignLeft = 1, kAlignRight, kAlignTop, kAlignBottom, kAlignClient };

bool IsTabControl(const std::string& ancestor) {
  return _stricmp(ancestor.c_str(), "systabcontrol32") == 0;
}

// The working rectangle of a layout, in the parent's client coordinates, and the client width
// that top and bottom children span.
struct Area {
  int l, r, t, b;
  int width;
};

// The rectangle a child of alignment `align` gets, taking its room out of the area.
RECT Dock(int align, TControl* child, Area& a) {
  switch (align) {
    case kAlignTop: {
      const int h = child->Height();
      a.t += h;
      return RECT{0, a.t - h, a.width, a.t};
    }
    case kAlignBottom: {
      const int h = child->Height();
      a.b -= h;
      return RECT{0, a.b, a.width, a.b + h};
    }
    case kAlignLeft: {
      const int w = child->Width();
      a.l += w;
      return RECT{a.l - w, a.t, a.l, a.b};
    }
    case kAlignRight: {
      const int w = child->Width();
      a.r -= w;
      return RECT{a.r, a.t, a.r + w, a.b};
    }
    default:
      return RECT{a.l, a.t, a.r, a.b};
  }
}

// MoveWindow, then the members record exactly the rectangle given, unless the move freed the
// child (its handler destroying its own window).
void Place(TControl* child, const RECT& r) {
  TControlWatch watch(child);
  MoveWindow(child->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  if (watch.Alive()) child->UpdateBounds(r);
}

// The index a pass goes on from after placing `placed` at `index`, going by `step` (+1 forward,
// -1 backward). The list unchanged: the neighbour. The child moved: the neighbour of its new place.
// The child gone: forward, the entry that took its index; backward, the entry before it.
int Next(const TControl& parent, int index, TControl* placed, int step) {
  if (parent.Controls(index) == placed) return index + step;
  const int now = parent.IndexOf(placed);
  if (now >= 0) return now + step;
  return step > 0 ? index : index - 1;
}

// One pass over the visible children of one alignment. False when the parent was freed.
bool Pass(TControl& parent, const TControlWatch& watch, int align, int step, Area& area) {
  int i = step > 0 ? 0 : parent.ControlCount() - 1;
  for (;;) {
    const int count = parent.ControlCount();
    if (i >= count) {
      if (step > 0) return true;
      i = count - 1;
    }
    if (i < 0) return true;
    TControl* child = parent.Controls(i);
    if (!child || child->Align() != align || !child->Visible()) {
      i += step;
      continue;
    }
    Place(child, Dock(align, child, area));
    if (!watch.Alive()) return false;
    i = Next(parent, i, child, step);
  }
}

}  // namespace

void TControl::Realign() {
  if (Controls_.empty()) return;
  TControlWatch watch(this);
  const int client_width = ClientWidth();
  const int client_height = ClientHeight();
  Area area{0, client_width, 0, client_height, client_width};
  if (IsTabControl(ClassAncestor_)) {
    // A failing query counts as a first tab with bottom 0, whatever it wrote into the rectangle.
    RECT tab{};
    if (!SendMessageA(Handle_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab))) tab = RECT{};
    if (!watch.Alive()) return;
    area = Area{4, client_width - 6, tab.bottom + 2, client_height - 4, client_width};
  }
  // Top, bottom, left, right (from the end: the last right child is the rightmost), client.
  for (int align : {kAlignTop, kAlignBottom, kAlignLeft, kAlignRight, kAlignClient})
    if (!Pass(*this, watch, align, align == kAlignRight ? -1 : 1, area)) return;
}

}  // namespace casement
