// TForm: the library's top-level window, a TControl with border, position, stay-on-top and
// transparency settings, a modal result and event slots. Its window class "TForm" is registered
// at start-up.
//
// Messages the handler acts on: WM_CREATE (binds the form to its window), MSG_LINKED (OnCreate),
// WM_DESTROY (frees a form its window owns), WM_SIZE (bounds, Realign, OnResize). Every other
// message gets DefWindowProcA.
// Events: OnCreate, OnResize.
#pragma once

#include <windows.h>

#include <string>

#include "core/control.h"
#include "core/message.h"
#include "core/window_class.h"

namespace casement {

class TForm : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------

  // A form without window: WS_EX_CONTROLPARENT, WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS |
  // WS_CLIPCHILDREN, 350 x 250, the button-face colour, border style 3 (sizeable), opacity 254.
  TForm();
  ~TForm() = default;

  static std::string TypeName() { return "TForm"; }

  // --- properties ---------------------------------------------------------------------------

  HDWP DeferHandle() const { return DeferHandle_; }
  void DeferHandle(HDWP value) { DeferHandle_ = value; }
  int WindowState() const { return WindowState_; }
  int Modal() const { return Modal_; }
  void Modal(int value) { Modal_ = value; }
  int AlphaBlend() const { return AlphaBlend_; }
  int AlphaBlendValue() const { return AlphaBlendValue_; }
  int BorderStyle() const { return BorderStyle_; }
  int FormStyle() const { return FormStyle_; }
  int Position() const { return Position_; }
  int ModalResult() const { return ModalResult_; }
  void ModalResult(int value) { ModalResult_ = value; }

  // --- window class -------------------------------------------------------------------------

  // Registers the form window class under `name` unless the module has it; a failure shows
  // "Can not register class." with the system's reason.
  static void RegisterWindowClass(const std::string& name);
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void HandleMessage(TForm* form, TMessage& message);
  static void DefaultHandler(TMessage& message);  // DefWindowProcA
  static TWindowClass WindowClass;

  // --- event slots --------------------------------------------------------------------------

  void (*OnCreate)(TForm* sender) = nullptr;
  void (*OnResize)(TForm* sender) = nullptr;

 private:
  void HandleSize(TMessage& message);

  HDWP DeferHandle_ = nullptr;
  int MainForm_ = 0;
  int WindowState_ = 0;
  int Modal_ = 0;
  int AlphaBlend_ = 0;
  int AlphaBlendValue_ = 0;
  int BorderStyle_ = 0;
  int FormStyle_ = 0;
  int Position_ = 0;
  int ModalResult_ = 0;
};

}  // namespace casement
