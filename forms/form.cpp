#include "forms/form.h"

#include "core/error_box.h"

namespace casement {

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

__constinit TWindowClass TForm::WindowClass = TWindowClass::Of<TForm>("TForm", &ClassWndProc)
                                                  .WithStyle(CS_DBLCLKS)
                                                  .ReportingRegisterFailure(kTaskModalErrorBoxFlags)
                                                  .ReportingUnlinked(kTaskModalErrorBoxFlags, true);

TForm::TForm() : TControl("TForm", "", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(WS_EX_CONTROLPARENT);
  Style(kFormStyle);
  Width(350);
  Height(250);
  Color(GetSysColor(COLOR_BTNFACE));
  Enabled(1);
  BorderStyle_ = 3;
  FormStyle_ = 0;
  AlphaBlendValue_ = 254;
}

void TForm::RegisterWindowClass(const std::string& name) {
  // The class keeps the name it was registered under for the life of the process.
  static std::string registered;
  if (WindowClass.RegisteredName) return;
  registered = name;
  WindowClass.Register(registered.c_str());
}

LRESULT CALLBACK TForm::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TForm::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TForm::HandleMessage(TForm* form, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(form, m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      if (form->OnCreate) form->OnCreate(form);
      m.Result = 0;
      break;
    case WM_DESTROY:
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case WM_SIZE:
      form->HandleSize(m);
      break;
    default:
      DefaultHandler(m);
  }
}

void TForm::HandleSize(TMessage& m) {
  RECT rect{};
  GetWindowRect(m.Wnd, &rect);
  MapWindowPoints(nullptr, GetParent(m.Wnd), reinterpret_cast<POINT*>(&rect), 2);
  UpdateBounds(rect);
  Realign();
  if (OnResize) OnResize(this);
  DefaultHandler(m);
}

}  // namespace casement
