// TControl::Realign: docking the children by their Align.
#include <cstring>
#include <vector>

#include "core/control.h"

namespace casement {

namespace {

enum { kAlignLeft = 1, kAlignRight, kAlignTop, kAlignBottom, kAlignClient };

bool IsTabControl(const std::string& ancestor) {
  return _stricmp(ancestor.c_str(), "systabcontrol32") == 0;
}

void Place(TControl* child, int x, int y, int w, int h) {
  MoveWindow(child->Handle(), x, y, w, h, TRUE);
  child->UpdateBounds(RECT{x, y, x + w, y + h});
}

}  // namespace

void TControl::Realign() {
  if (Controls_.empty()) return;
  // Indexed by the Align value itself, so slot 0 stays empty; push_back keeps the order of
  // Controls_ within each list.
  std::vector<TControl*> lists[kAlignClient + 1];
  for (TControl* child : Controls_)
    if (child && child->Align_ >= kAlignLeft && child->Align_ <= kAlignClient)
      lists[child->Align_].push_back(child);

  const int client_width = ClientWidth();
  const int client_height = ClientHeight();
  // The edges of the free rectangle. Top and bottom children take their room first, so left and
  // right ones fit between them.
  int l = 0, r = client_width, t = 0, b = client_height;
  if (IsTabControl(ClassAncestor_)) {
    RECT tab{};
    SendMessageA(Handle_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    l = 4;
    r = client_width - 6;
    t = tab.bottom + 2;
    b = client_height - 4;
  }

  for (TControl* c : lists[kAlignTop]) {
    if (!c->Visible_) continue;
    const int h = c->Height();
    // From t = 0, heights 20 and 30 land at y 0 and 20 and leave t at 50.
    t += h;
    Place(c, 0, t - h, client_width, h);
  }
  for (TControl* c : lists[kAlignBottom]) {
    if (!c->Visible_) continue;
    b -= c->Height();
    Place(c, 0, b, client_width, c->Height_);
  }
  for (TControl* c : lists[kAlignLeft]) {
    if (!c->Visible_) continue;
    const int w = c->Width();
    l += w;
    Place(c, l - w, t, w, b - t);
  }
  // Walked backwards so the last child gets the outer edge: with r at 200, widths 30 and 40 in
  // list order land at x 130 and 160.
  for (auto it = lists[kAlignRight].rbegin(); it != lists[kAlignRight].rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible_) continue;
    r -= c->Width();
    Place(c, r, t, c->Width_, b - t);
  }
  // Nothing is taken from the rectangle here, so several client children get the same bounds.
  for (TControl* c : lists[kAlignClient])
    if (c->Visible_) Place(c, l, t, r - l, b - t);
}

}  // namespace casement
