// TEdit against the real "Edit" class: defaults, every property before and after the window
// exists read back from the window, the re-created window of a new shape, run-time creation, the
// events raised by real input, and handlers that end their own edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/edit.h"
#include "core/control_watch.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr DWORD kNoLimit = 0x7FFFFFFE;  // EM_GETLIMITTEXT of a one-line edit after a limit of 0

LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

std::string Selection(HWND window) {
  DWORD start = 0, end = 0;
  SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return std::to_string(start) + ".." + std::to_string(end);
}

std::string Bits(HWND window, DWORD mask) {
  return std::to_string(static_cast<DWORD>(StyleOf(window)) & mask);
}

// Posts characters to the focused edit the way a keyboard does (after TranslateMessage) and
// dispatches them.
void Type(HWND window, const std::string& keys) {
  for (char c : keys) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
  PumpPending();
}

// Takes the focus for the form's edit: activates the form first (another program may hold the
// foreground).
void Focus(ShownForm& form, HWND window) {
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  ::SetFocus(window);
}

// The texts of the EM_SETCUEBANNER messages sent on this thread, read while the message is sent
// (the pointer lives only that long). The test program has no manifest, so its "Edit" is the
// version 5 one, which ignores the message; Wine 8's version 6 edit keeps the text but frees it
// from the wrong heap when the window goes, which the runner's heap checks report.
class CueBannerRecorder {
 public:
  CueBannerRecorder() {
    texts().clear();
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~CueBannerRecorder() { UnhookWindowsHookEx(hook_); }
  static std::vector<std::wstring>& texts() {
    static std::vector<std::wstring> sent;
    return sent;
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == EM_SETCUEBANNER && call->lParam)
      texts().push_back(std::to_wstring(call->wParam) + L" " +
                        reinterpret_cast<const wchar_t*>(call->lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_;
};

// A text in the process code page from its characters.
std::string InCodePage(const std::wstring& text) {
  char buffer[256] = {};
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buffer, sizeof(buffer), nullptr, nullptr);
  return buffer;
}

}  // namespace

// The hint goes to the window as UTF-16, shown only while unfocused (wParam FALSE), whether it
// was set before the window or after; a multi-line edit keeps it for a later one-line window.
TEST(Edit, CueBannerIsSentAsUtf16) {
  const std::string hint = InCodePage(L"Search \u00e9");
  ShownForm form;
  for (bool before : {true, false}) {
    CueBannerRecorder recorder;
    TEdit e;
    if (before) e.CueBanner(hint);
    e.Parent(form.get());
    if (!before) e.CueBanner(hint);
    EXPECT_EQ(CueBannerRecorder::texts(), std::vector<std::wstring>{L"0 Search \u00e9"}) << before;
    EXPECT_EQ(e.CueBanner(), hint);
    e.Multiline(-1);
    e.Multiline(0);
    EXPECT_EQ(CueBannerRecorder::texts().size(), 3u) << before;
  }
}

TEST(Edit, ConstructorDefaults) {
  TEdit e;
  EXPECT_EQ(e.ClassName(), "TEdit");
  EXPECT_EQ(e.ClassAncestor(), "Edit");
  EXPECT_EQ(TEdit::TypeName(), "TEdit");
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(e.Style(),
            static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL));
  EXPECT_EQ(e.ExStyle(), static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(e.Width(), 121);
  EXPECT_EQ(e.Height(), 21);
  EXPECT_EQ(e.Enabled(), 1);
  EXPECT_EQ(e.Visible(), 1);
  EXPECT_EQ(e.TabStop(), -1);
  EXPECT_EQ(e.Color(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(e.Font.Name(), "Tahoma");
  EXPECT_EQ(e.MaxLength(), 0);
  EXPECT_EQ(e.ReadOnly(), 0);
  EXPECT_EQ(e.PasswordChar(), '\0');
  EXPECT_EQ(e.Multiline(), 0);
  EXPECT_EQ(e.WordWrap(), -1);
  EXPECT_EQ(e.ScrollBars(), 0);
  EXPECT_EQ(e.SelStart(), 0);
  EXPECT_EQ(e.SelLength(), 0);
  EXPECT_EQ(e.SelText(), "");
  EXPECT_EQ(e.Modified(), 0);
  EXPECT_EQ(e.CueBanner(), "");
  EXPECT_EQ(e.OnChange, nullptr);
  EXPECT_EQ(e.OnEnter, nullptr);
  EXPECT_EQ(e.OnExit, nullptr);
  EXPECT_EQ(e.Handle(), nullptr);
}

// Each property written before the window exists and after, read back from the window.
TEST(Edit, PropertiesReachTheWindowWhenWrittenBeforeAndAfterIt) {
  static constexpr DWORD shape = ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL;
  const struct {
    const char* name;
    std::function<void(TEdit&)> write;
    std::function<std::string(HWND)> read;
    std::string expected;
  } cases[] = {
      {"Text", [](TEdit& e) { e.Text("hello"); }, &WindowText, "hello"},
      {"MaxLength", [](TEdit& e) { e.MaxLength(5); },
       [](HWND w) { return std::to_string(SendMessageA(w, EM_GETLIMITTEXT, 0, 0)); }, "5"},
      {"ReadOnly", [](TEdit& e) { e.ReadOnly(-1); }, [](HWND w) { return Bits(w, ES_READONLY); },
       std::to_string(ES_READONLY)},
      {"PasswordChar",
       [](TEdit& e) {
         e.Text("secret");
         e.PasswordChar('#');
       },
       [](HWND w) {
         return std::to_string(SendMessageA(w, EM_GETPASSWORDCHAR, 0, 0)) + " " +
                Bits(w, ES_PASSWORD);
       },
       std::to_string('#') + " " + std::to_string(ES_PASSWORD)},
      {"Multiline", [](TEdit& e) { e.Multiline(-1); }, [](HWND w) { return Bits(w, shape); },
       std::to_string(ES_MULTILINE)},
      {"Multiline without WordWrap",
       [](TEdit& e) {
         e.Multiline(-1);
         e.WordWrap(0);
       },
       [](HWND w) { return Bits(w, shape); }, std::to_string(ES_MULTILINE | ES_AUTOHSCROLL)},
      {"ScrollBars vertical",
       [](TEdit& e) {
         e.Multiline(-1);
         e.ScrollBars(2);
       },
       [](HWND w) { return Bits(w, shape); }, std::to_string(ES_MULTILINE | WS_VSCROLL)},
      {"ScrollBars both",
       [](TEdit& e) {
         e.Multiline(-1);
         e.ScrollBars(3);
       },
       [](HWND w) { return Bits(w, shape); },
       std::to_string(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL)},
      {"ScrollBars on one line", [](TEdit& e) { e.ScrollBars(3); },
       [](HWND w) { return Bits(w, shape); }, std::to_string(ES_AUTOHSCROLL)},
      {"SelStart and SelLength",
       [](TEdit& e) {
         e.Text("abcdef");
         e.SelStart(2);
         e.SelLength(3);
       },
       &Selection, "2..5"},
      {"SelStart alone",
       [](TEdit& e) {
         e.Text("abcdef");
         e.SelLength(2);
         e.SelStart(4);
       },
       &Selection, "4..4"},
      {"SelText",
       [](TEdit& e) {
         e.Text("abcdef");
         e.SelStart(1);
         e.SelLength(2);
         e.SelText("XYZ");
       },
       [](HWND w) { return WindowText(w) + " " + Selection(w); }, "aXYZdef 4..4"},
      {"SelectAll",
       [](TEdit& e) {
         e.Text("abcdef");
         e.SelectAll();
       },
       &Selection, "0..6"},
      {"Modified", [](TEdit& e) { e.Modified(-1); },
       [](HWND w) { return std::to_string(SendMessageA(w, EM_GETMODIFY, 0, 0) != 0); }, "1"},
      {"Clear",
       [](TEdit& e) {
         e.Text("abc");
         e.Clear();
       },
       &WindowText, ""},
  };
  ShownForm form;
  for (const auto& c : cases) {
    for (bool before : {true, false}) {
      TEdit e;
      if (before) c.write(e);
      e.Parent(form.get());
      ASSERT_NE(e.Handle(), nullptr);
      if (!before) c.write(e);
      EXPECT_EQ(c.read(e.Handle()), c.expected) << c.name << (before ? " before" : " after");
    }
  }
}

// The getters read what the control holds now, whoever changed it.
TEST(Edit, GettersReadTheWindow) {
  ShownForm form;
  TEdit e;
  e.Parent(form.get());
  SetWindowTextA(e.Handle(), "one two");
  SendMessageA(e.Handle(), EM_SETSEL, 4, 7);
  SendMessageA(e.Handle(), EM_SETREADONLY, TRUE, 0);
  SendMessageA(e.Handle(), EM_SETMODIFY, TRUE, 0);
  SendMessageA(e.Handle(), EM_SETPASSWORDCHAR, '*', 0);
  EXPECT_EQ(e.Text(), "one two");
  EXPECT_EQ(e.SelStart(), 4);
  EXPECT_EQ(e.SelLength(), 3);
  EXPECT_EQ(e.SelText(), "two");
  EXPECT_EQ(e.ReadOnly(), -1);
  EXPECT_EQ(e.Modified(), -1);
  EXPECT_EQ(e.PasswordChar(), '*');
  SendMessageA(e.Handle(), EM_SETREADONLY, FALSE, 0);
  SendMessageA(e.Handle(), EM_SETMODIFY, FALSE, 0);
  EXPECT_EQ(e.ReadOnly(), 0);
  EXPECT_EQ(e.Modified(), 0);
  // The Text setter clears the flag.
  e.Modified(-1);
  e.Text("new");
  EXPECT_EQ(e.Modified(), 0);
}

// Selections count the control's UTF-16 units, whatever the code page makes of the bytes; SelText
// converts both ways, with and without a window.
TEST(Edit, SelectionOfTextBeyondAscii) {
  ShownForm form;
  for (bool window : {false, true}) {
    TEdit e;
    if (window) e.Parent(form.get());
    e.Text(InCodePage(L"Caf\u00e9 au lait"));
    e.SelStart(2);
    e.SelLength(2);
    EXPECT_EQ(e.SelText(), InCodePage(L"f\u00e9")) << window;
    e.SelText(InCodePage(L"\u20ac"));  // the euro sign
    EXPECT_EQ(e.Text(), InCodePage(L"Ca\u20ac au lait")) << window;
    EXPECT_EQ(e.SelStart(), 3) << window;
    EXPECT_EQ(e.SelLength(), 0) << window;
  }
}

TEST(Edit, MaxLengthBelowTheTextKeepsTheTextAndStopsTyping) {
  ShownForm form;
  TEdit e;
  e.Text("abcdef");
  e.MaxLength(3);
  e.Parent(form.get());
  EXPECT_EQ(WindowText(e.Handle()), "abcdef");
  e.MaxLength(2);
  EXPECT_EQ(WindowText(e.Handle()), "abcdef");
  EXPECT_EQ(SendMessageA(e.Handle(), EM_GETLIMITTEXT, 0, 0), 2);
  Focus(form, e.Handle());
  e.SelStart(6);
  Type(e.Handle(), "gh");
  EXPECT_EQ(e.Text(), "abcdef");
  e.MaxLength(0);
  EXPECT_EQ(static_cast<DWORD>(SendMessageA(e.Handle(), EM_GETLIMITTEXT, 0, 0)), kNoLimit);
  Type(e.Handle(), "g");
  EXPECT_EQ(e.Text(), "abcdefg");
}

// Refused values change neither the property nor the window.
TEST(Edit, BadValuesAreRefused) {
  ShownForm form;
  TEdit e;
  e.Text("abcdef");
  e.Multiline(-1);
  e.ScrollBars(2);
  e.MaxLength(4);
  e.Parent(form.get());
  e.SelStart(1);
  e.SelLength(2);
  const HWND window = e.Handle();
  const LONG style = StyleOf(window);
  e.ScrollBars(4);
  e.ScrollBars(-1);
  e.MaxLength(-1);
  e.SelStart(-1);
  e.SelLength(-5);
  EXPECT_EQ(e.Handle(), window);
  EXPECT_EQ(StyleOf(window), style);
  EXPECT_EQ(e.ScrollBars(), 2);
  EXPECT_EQ(e.MaxLength(), 4);
  EXPECT_EQ(SendMessageA(window, EM_GETLIMITTEXT, 0, 0), 4);
  EXPECT_EQ(Selection(window), "1..3");
  // Positions past the end are kept inside the text by the control.
  e.SelStart(100);
  EXPECT_EQ(e.SelStart(), 6);
  EXPECT_EQ(e.SelText(), "");
}

// A new shape needs a new window: it carries the text, the selection, the modified flag, the
// font, the place among the siblings, the identifier and the focus; the same object stays bound.
TEST(Edit, ShapeChangesRecreateTheWindowKeepingItsState) {
  const struct {
    const char* name;
    std::function<void(TEdit&)> change;
    DWORD bits;
  } cases[] = {
      {"Multiline on", [](TEdit& e) { e.Multiline(-1); }, ES_MULTILINE},
      {"WordWrap off", [](TEdit& e) { e.WordWrap(0); }, ES_MULTILINE | ES_AUTOHSCROLL},
      {"ScrollBars", [](TEdit& e) { e.ScrollBars(1); }, ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL},
      {"Multiline off", [](TEdit& e) { e.Multiline(0); }, ES_AUTOHSCROLL},
  };
  ShownForm form;
  TEdit before_it, e, after_it;
  before_it.Parent(form.get());
  e.Parent(form.get());
  after_it.Parent(form.get());
  e.Text("first line");
  for (const auto& c : cases) {
    e.SelStart(2);
    e.SelLength(4);
    e.Modified(-1);
    e.Font.Size(12);
    const int id = GetDlgCtrlID(e.Handle());
    Focus(form, e.Handle());
    ASSERT_EQ(GetFocus(), e.Handle());
    const HWND old = e.Handle();
    c.change(e);
    const HWND window = e.Handle();
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_NE(window, old) << c.name;
    EXPECT_FALSE(IsWindow(old)) << c.name;
    EXPECT_EQ(static_cast<DWORD>(StyleOf(window)) &
                  (ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL),
              c.bits)
        << c.name;
    EXPECT_EQ(ControlFromHandle(window), &e) << c.name;
    EXPECT_EQ(WindowText(window), "first line") << c.name;
    EXPECT_EQ(Selection(window), "2..6") << c.name;
    EXPECT_NE(SendMessageA(window, EM_GETMODIFY, 0, 0), 0) << c.name;
    EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(e.Font.Handle()))
        << c.name;
    EXPECT_EQ(GetFocus(), window) << c.name;
    EXPECT_EQ(GetDlgCtrlID(window), id) << c.name;
    EXPECT_EQ(form->IndexOf(&e), 1) << c.name;
    EXPECT_EQ(GetWindow(before_it.Handle(), GW_HWNDNEXT), window) << c.name;
    EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), after_it.Handle()) << c.name;
  }
  // The same shape again makes no new window.
  const HWND window = e.Handle();
  e.Multiline(0);
  e.ScrollBars(0);
  EXPECT_EQ(e.Handle(), window);
}

TEST(Edit, RunTimeCreationTakesTheStyleAndGivesTheMirror) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TEdit", form.Handle(), "typed",
                            WS_CHILD | WS_VISIBLE | ES_READONLY | ES_PASSWORD, 150, 24);
  ASSERT_NE(window, nullptr);
  auto* e = static_cast<TEdit*>(ControlFromHandle(window));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(GetPropA(window, "TEdit"), e);
  EXPECT_EQ(e->Parent(), form.get());
  EXPECT_EQ(e->Width(), 150);
  EXPECT_EQ(e->Text(), "typed");
  EXPECT_EQ(e->ReadOnly(), -1);
  EXPECT_NE(e->PasswordChar(), '\0');
  EXPECT_EQ(e->Multiline(), 0);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(e->Font.Handle()));
  EXPECT_EQ(static_cast<DWORD>(SendMessageA(window, EM_GETLIMITTEXT, 0, 0)), kNoLimit);
  EXPECT_EQ(e->Font.ParentWindow(), window);
  EXPECT_EQ(e->PopupMenu.Window(), window);
  e->MaxLength(9);
  EXPECT_EQ(SendMessageA(window, EM_GETLIMITTEXT, 0, 0), 9);
  DestroyWindow(window);

  window = CreateChild("TEdit", form.Handle(), "", WS_CHILD | ES_MULTILINE | WS_HSCROLL);
  e = static_cast<TEdit*>(ControlFromHandle(window));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Multiline(), -1);
  EXPECT_EQ(e->ScrollBars(), 1);
  DestroyWindow(window);
}

// A window that owned its object hands the ownership to the window of the new shape: destroying
// that one frees the object.
TEST(EditLifetime, RunTimeObjectIsOwnedByItsRecreatedWindow) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TEdit", form.Handle(), "kept");
  auto* e = static_cast<TEdit*>(ControlFromHandle(window));
  ASSERT_NE(e, nullptr);
  TControlWatch watch(e);
  e->Multiline(-1);
  HWND recreated = e->Handle();
  ASSERT_NE(recreated, window);
  EXPECT_EQ(ControlFromHandle(recreated), e);
  EXPECT_EQ(GetPropA(recreated, "TEdit"), e);
  EXPECT_EQ(WindowText(recreated), "kept");
  DestroyWindow(recreated);
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(form->ControlCount(), 0);
}

namespace {

std::vector<std::string> g_changes;
std::vector<TEdit*> g_senders;

void RecordChange(TEdit* sender) {
  g_changes.push_back(sender->Text());
  g_senders.push_back(sender);
}

}  // namespace

// Characters typed into a focused edit change its text; each change raises OnChange once, and
// the handler reads the new text.
TEST(Edit, TypedKeysRaiseOnChangeWithTheNewText) {
  const struct {
    const char* initial;
    bool multiline;
    const char* keys;
    std::vector<std::string> changes;
  } cases[] = {
      {"", false, "ab", {"a", "ab"}},
      {"xy", false, "\bz", {"x", "xz"}},
      {"", true, "a\rb", {"a", "a\r\n", "a\r\nb"}},
  };
  ShownForm form;
  for (const auto& c : cases) {
    TEdit e;
    e.Multiline(c.multiline ? -1 : 0);
    e.Parent(form.get());
    e.Text(c.initial);
    e.SelStart(static_cast<int>(std::string(c.initial).size()));
    Focus(form, e.Handle());
    ASSERT_EQ(GetFocus(), e.Handle());
    g_changes.clear();
    g_senders.clear();
    e.OnChange = &RecordChange;
    Type(e.Handle(), c.keys);
    EXPECT_EQ(g_changes, c.changes) << c.keys;
    for (TEdit* sender : g_senders) EXPECT_EQ(sender, &e);
  }
}

TEST(Edit, TextSetterRaisesOnChangeOnOneLine) {
  ShownForm form;
  TEdit e;
  e.Parent(form.get());
  e.OnChange = &RecordChange;
  g_changes.clear();
  e.Text("set");
  e.Clear();
  EXPECT_EQ(g_changes, (std::vector<std::string>{"set", ""}));
}

TEST(Edit, ReadOnlyEditTakesNoKeys) {
  ShownForm form;
  TEdit e;
  e.Text("fixed");
  e.ReadOnly(-1);
  e.Parent(form.get());
  e.OnChange = &RecordChange;
  g_changes.clear();
  Focus(form, e.Handle());
  Type(e.Handle(), "abc\b");
  EXPECT_EQ(e.Text(), "fixed");
  EXPECT_TRUE(g_changes.empty());
  e.ReadOnly(0);
  Type(e.Handle(), "!");
  EXPECT_EQ(g_changes, (std::vector<std::string>{"!fixed"}));
}

namespace {

std::vector<std::string> g_focus_events;

void RecordEnter(TEdit* sender) {
  g_focus_events.push_back("enter " + sender->Text());
}

void RecordExit(TEdit* sender) {
  g_focus_events.push_back("exit " + sender->Text());
}

}  // namespace

// Focus moving between two edits: OnExit of the one left, then OnEnter of the other; the form's
// ActiveControl follows.
TEST(Edit, FocusRaisesOnEnterAndOnExit) {
  ShownForm form;
  TEdit first, second;
  first.Text("1");
  second.Text("2");
  second.Top(40);
  for (TEdit* e : {&first, &second}) {
    e->Parent(form.get());
    e->OnEnter = &RecordEnter;
    e->OnExit = &RecordExit;
  }
  g_focus_events.clear();
  Focus(form, first.Handle());
  EXPECT_EQ(form->ActiveControl(), &first);
  ::SetFocus(second.Handle());
  EXPECT_EQ(form->ActiveControl(), &second);
  EXPECT_EQ(g_focus_events, (std::vector<std::string>{"enter 1", "exit 1", "enter 2"}));
}

// Tab typed into an edit goes to the form, which moves the focus to the next tab stop; a
// multi-line edit does not take it as text.
TEST(Edit, TabMovesTheFocusToTheNextControl) {
  ShownForm form;
  for (bool multiline : {false, true}) {
    TEdit first, second;
    first.Multiline(multiline ? -1 : 0);
    first.Text("text");
    second.Top(40);
    first.Parent(form.get());
    second.Parent(form.get());
    Focus(form, first.Handle());
    first.SelStart(4);
    PostMessageA(first.Handle(), WM_CHAR, '\t', 1);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == second.Handle(); })) << multiline;
    EXPECT_EQ(first.Text(), "text") << multiline;
    EXPECT_EQ(form->ActiveControl(), &second) << multiline;
  }
}

// WM_CTLCOLOREDIT, reflected by the form, paints with the edit's own colours; a read-only edit
// asks with WM_CTLCOLORSTATIC and gets the same.
TEST(Edit, ColorAndFontColorAnswerTheColourMessages) {
  ShownForm form;
  TEdit e;
  e.Parent(form.get());
  e.Color(RGB(10, 200, 30));
  e.Font.Color(RGB(200, 0, 100));
  HDC dc = GetDC(e.Handle());
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
    SetBkColor(dc, 0);
    SetTextColor(dc, 0);
    EXPECT_EQ(SendMessageA(form.Handle(), message, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(e.Handle())),
              reinterpret_cast<LRESULT>(e.BrushHandle()));
    EXPECT_EQ(GetBkColor(dc), RGB(10, 200, 30));
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 100));
  }
  ReleaseDC(e.Handle(), dc);
}

namespace {

int g_item_clicks = 0;

}  // namespace

// With a PopupMenu the context menu is the edit's own; chosen with keys, its item runs.
TEST(Edit, ContextMenuShowsThePopupMenu) {
  ShownForm form;
  TEdit e;
  e.Parent(form.get());
  TMenuItem first, second;
  first.Caption("First");
  first.Command(5101);
  second.Caption("Second");
  second.Command(5102);
  second.OnClick = [](TMenuItem*) { ++g_item_clicks; };
  e.PopupMenu.Add(&first);
  e.PopupMenu.Add(&second);
  g_item_clicks = 0;
  PostMessageA(e.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(e.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(e.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(SendMessageA(e.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e.Handle()), -1), 0);
  EXPECT_TRUE(PumpUntil([] { return g_item_clicks > 0; }));
  EXPECT_EQ(g_item_clicks, 1);
}

// Every event path whose handler ends its own edit: by deleting a coded one, or by destroying
// the window of a run-time created one. Nothing of the edit is touched afterwards (the guarded
// heap faults at once if it were).
TEST(EditLifetime, HandlersMayEndTheirOwnEdit) {
  enum Path { kTyping, kTextSetter, kEnter, kExit };
  const struct {
    const char* name;
    Path path;
  } cases[] = {{"OnChange from a key", kTyping},
               {"OnChange from the Text setter", kTextSetter},
               {"OnEnter", kEnter},
               {"OnExit", kExit}};
  static bool by_window = false;
  auto end = [](TEdit* sender) {
    if (by_window)
      DestroyWindow(sender->Handle());
    else
      delete sender;
  };
  ShownForm form;
  TEdit other;
  other.Top(60);
  other.Parent(form.get());
  for (const auto& c : cases) {
    for (bool window_owned : {false, true}) {
      by_window = window_owned;
      TEdit* e = nullptr;
      RunTimeCreationScope on(window_owned ? 1 : 0);
      if (window_owned) {
        e = static_cast<TEdit*>(ControlFromHandle(CreateChild("TEdit", form.Handle())));
      } else {
        e = new TEdit();
        e->Parent(form.get());
      }
      ASSERT_NE(e, nullptr) << c.name;
      const HWND window = e->Handle();
      TControlWatch watch(e);
      if (c.path == kExit) Focus(form, window);
      switch (c.path) {
        case kTyping:
          e->OnChange = end;
          Focus(form, window);
          Type(window, "a");
          break;
        case kTextSetter:
          e->OnChange = end;
          e->Text("x");
          break;
        case kEnter:
          e->OnEnter = end;
          Focus(form, window);
          break;
        case kExit:
          e->OnExit = end;
          ::SetFocus(other.Handle());
          break;
      }
      EXPECT_FALSE(watch.Alive()) << c.name << " " << window_owned;
      EXPECT_FALSE(IsWindow(window)) << c.name << " " << window_owned;
      EXPECT_EQ(form->ControlCount(), 1) << c.name;
    }
  }
}

// A popup-menu item's handler may end the edit whose menu it is.
TEST(EditLifetime, MenuItemHandlerMayEndTheEdit) {
  ShownForm form;
  static TEdit* victim = nullptr;
  victim = new TEdit();
  victim->Parent(form.get());
  TMenuItem item;
  item.Caption("End");
  item.Command(5201);
  item.OnClick = [](TMenuItem*) { delete victim; };
  victim->PopupMenu.Add(&item);
  TControlWatch watch(victim);
  PostMessageA(victim->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(victim->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(victim->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(victim->Handle()),
               MAKELPARAM(60, 60));
  EXPECT_TRUE(PumpUntil([&] { return !watch.Alive(); }));
}
