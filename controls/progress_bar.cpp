/*
 * Drives the system progress bar through an object whose settings work with or without a window.
 * Without a window the fields hold the range, step and position; with one, the getters refresh
 * those fields from the control and the setters write to both. Creation and MSG_LINKED lead to
 * SendProperties, which pushes the stored fields into the control. The marquee is the exception to
 * reading back: while it runs, the object's own position is the one that counts.
 */
#include "controls/progress_bar.h"

#include <commctrl.h>

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

// Neither PBS_SMOOTH nor PBS_MARQUEE is included, so both properties start at 0.
constexpr DWORD kProgressBarStyle = WS_CHILD | WS_CLIPSIBLINGS;

}  // namespace

CASEMENT_CONSTINIT TWindowClass TProgressBar::WindowClass =
    TWindowClass::Of<TProgressBar>("TProgressBar", &ClassWndProc)
        .Superclassing(PROGRESS_CLASSA)
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies()
        .WithoutLinkedMessage();

TProgressBar::TProgressBar()
    : TControl("TProgressBar", PROGRESS_CLASSA, "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kProgressBarStyle);
  Width(150);
  Height(17);
  Enabled(1);
  Visible(1);
}

// --- properties ------------------------------------------------------------------------------

int TProgressBar::Min() {
  // TRUE asks PBM_GETRANGE for the low end, FALSE for the high end.
  if (Handle()) Min_ = static_cast<int>(SendMessageA(Handle(), PBM_GETRANGE, TRUE, 0));
  return Min_;
}

int TProgressBar::Max() {
  if (Handle()) Max_ = static_cast<int>(SendMessageA(Handle(), PBM_GETRANGE, FALSE, 0));
  return Max_;
}

void TProgressBar::Min(int value) {
  // Calling Max() also refreshes Max_ from the control, which matters because PBM_SETRANGE32 below
  // sends both ends at once. A value equal to the maximum is accepted and gives an empty range.
  if (value > Max()) return;
  Min_ = value;
  Clamp();
  if (Handle()) SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(Min_), Max_);
}

void TProgressBar::Max(int value) {
  if (value < Min()) return;
  Max_ = value;
  Clamp();
  if (Handle()) SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(Min_), Max_);
}

// While the marquee runs the control drops positions: the object keeps its own, and gives it to
// the control when the marquee stops.
int TProgressBar::Position() {
  if (Handle() && !Marquee()) Position_ = static_cast<int>(SendMessageA(Handle(), PBM_GETPOS, 0, 0));
  return Position_;
}

void TProgressBar::Position(int value) {
  Position_ = value;
  Clamp();
  if (Handle()) SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

int TProgressBar::Step() {
  if (Handle()) Step_ = static_cast<int>(SendMessageA(Handle(), PBM_GETSTEP, 0, 0));
  return Step_;
}

void TProgressBar::Step(int value) {
  Step_ = value;
  if (Handle()) SendMessageA(Handle(), PBM_SETSTEP, static_cast<WPARAM>(value), 0);
}

int TProgressBar::Smooth() {
  return (Style() & PBS_SMOOTH) ? -1 : 0;
}

void TProgressBar::Smooth(int value) {
  SetStyleBit(PBS_SMOOTH, value);
}

int TProgressBar::Marquee() {
  Marquee_ = (Style() & PBS_MARQUEE) ? -1 : 0;
  return Marquee_;
}

// The animation runs only while the style is on: the style goes first when starting, last when
// stopping.
void TProgressBar::Marquee(int value) {
  // Saves the control's position while it can still be read, before the style goes on. It must
  // also precede the assignment to Marquee_, because with a window Position() calls Marquee(),
  // which overwrites that field from the current style. If Position(70) is called during the
  // animation, 70 stays in Position_ and is sent on stopping.
  Position();
  Marquee_ = value ? -1 : 0;
  if (value) SetStyleBit(PBS_MARQUEE, value);
  if (Handle()) SendMessageA(Handle(), PBM_SETMARQUEE, value ? TRUE : FALSE, 0);
  if (value) return;
  SetStyleBit(PBS_MARQUEE, value);
  if (Handle()) SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(Position_), 0);
}

void TProgressBar::SetStyleBit(DWORD bit, int on) {
  const DWORD style = Style();
  Style(on ? (style | bit) : (style & ~bit));
}

// Works on the stored fields alone and relies on Min_ <= Max_, which the range setters keep by
// refusing values that would cross.
void TProgressBar::Clamp() {
  if (Position_ < Min_) Position_ = Min_;
  if (Position_ > Max_) Position_ = Max_;
}

// --- operations ------------------------------------------------------------------------------

void TProgressBar::StepIt() {
  // These getters are called for their side effect of refreshing the fields used below.
  Min();
  Max();
  Position();
  Step();
  const int range = Max_ - Min_;
  if (range == 0) {
    // The control would divide by the empty range.
    Position(Min_);
    return;
  }
  if (Handle()) {
    SendMessageA(Handle(), PBM_STEPIT, 0, 0);
    return;
  }
  Position_ += Step_;
  // Wraps past either end. With range 0 to 100 and step 10, 95 becomes 105 and then 5, while
  // exactly 100 stays. With step -10, 5 becomes -5; the remainder keeps its sign, so -5 + 100
  // gives 95.
  if (Position_ > Max_) Position_ = (Position_ - Min_) % range + Min_;
  if (Position_ < Min_) Position_ = (Position_ - Min_) % range + Max_;
}

void TProgressBar::StepBy(int delta) {
  if (Handle()) {
    SendMessageA(Handle(), PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
    return;
  }
  // Stops at the ends, unlike StepIt, which wraps.
  Position_ += delta;
  Clamp();
}

// --- window ----------------------------------------------------------------------------------

void TProgressBar::SendProperties() {
  // The range goes before the position, since the control limits a position to its current range:
  // 150 would be cut to 100 under the default range.
  SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(Min_), Max_);
  SendMessageA(Handle(), PBM_SETSTEP, static_cast<WPARAM>(Step_), 0);
  SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(Position_), 0);
  if (Marquee_) SendMessageA(Handle(), PBM_SETMARQUEE, TRUE, 0);
}

void TProgressBar::AttachWindow() {
  PopupMenu.Window(Handle());
  // Only a window being created for this object sets the flag, which HandleCreate consumes once
  // the system procedure has handled WM_CREATE.
  if (CreatingControl == this) GiveAfterCreate_ = true;
}

void TProgressBar::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  // A result of -1 means creation failed, so nothing is sent.
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  // The style the window was made with says whether it animates.
  Marquee_ = (Style() & PBS_MARQUEE) ? -1 : 0;
  SendProperties();
}

void TProgressBar::RegisterWindowClass() {
  WindowClass.Register("TProgressBar");
}

LRESULT CALLBACK TProgressBar::ClassWndProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TProgressBar::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TProgressBar::HandleMessage(TProgressBar* progressBar, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      progressBar->HandleCreate(m);
      break;
    case WM_DESTROY:
      // The system procedure frees the control's state here.
      DefaultHandler(m);
      // Must follow the default handling above; progressBar is not used after this call.
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      progressBar->SendProperties();
      m.Result = 0;
      break;
    case WM_RBUTTONDOWN:
      detail::HandleControlRightButton(*progressBar, progressBar->PopupMenu, m, &DefaultHandler);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(progressBar->PopupMenu, m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(progressBar->Cursor, m)) DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

}  // namespace casement
