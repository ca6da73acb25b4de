// The end-to-end test's eyes: a small program run in the same Wine prefix and display as the
// program under test, which reads that program's windows through the window system and prints
// what it finds as "key value" lines. Every wait has a time limit; the exit code is 0 when the
// command found what it looked for, 1 when it did not, 2 on bad arguments.
//
//   probe window CLASS CAPTION TIMEOUT_MS   waits for a visible top-level window; prints its
//                                           handle, window and client rectangles (screen
//                                           coordinates), the screen size, its message text
//                                           (a message box's static text) and its direct
//                                           children (class, identifier, centre, text)
//   probe gone CLASS CAPTION TIMEOUT_MS     waits until no such visible window exists
//   probe list-view CLASS CAPTION           the first "TListView" child: view type, headers
//                                           with widths, cells
//   probe list-view-state CLASS CAPTION     the same with the sort arrows, the selected rows,
//                                           and a screen point in each header and row
//   probe controls CLASS CAPTION            the direct children: class, identifier, whether
//                                           it holds the keyboard focus, enabled, its text as
//                                           WM_GETTEXT gives it (an edit's typed text too)
//   probe status-bar CLASS CAPTION          the first "TStatusBar" child: the text of each part
//   probe close-point CLASS CAPTION         a screen point where the window's caption has its
//                                           close button (WM_NCHITTEST answers HTCLOSE)
//   probe focus CLASS CAPTION TIMEOUT_MS    waits until the window is the foreground window and
//                                           holds the keyboard focus (itself or a child)
//   probe responsive CLASS CAPTION          the window's thread answers a message within 5 s
//
// The list view lives in another process, so its structures and text buffers are placed in that
// process's memory (VirtualAllocEx) and read back with ReadProcessMemory.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Found(HWND window) {
  return window && IsWindowVisible(window);
}

HWND FindTop(const char* className, const char* caption) {
  HWND window = FindWindowA(className, caption);
  return Found(window) ? window : nullptr;
}

HWND WaitFor(const char* className, const char* caption, DWORD timeout, bool present) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND window = FindTop(className, caption);
    if ((window != nullptr) == present) return window;
    if (GetTickCount() - start >= timeout) return present ? nullptr : window;
    Sleep(50);
  }
}

std::string WindowText(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

void PrintRect(const char* key, const RECT& r) {
  std::printf("%s %ld %ld %ld %ld\n", key, r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;  // direct children only
  RECT r;
  GetWindowRect(child, &r);
  std::printf("child %s %d %ld %ld visible=%d text=%s\n", ClassOf(child).c_str(),
              GetDlgCtrlID(child), (r.left + r.right) / 2, (r.top + r.bottom) / 2,
              IsWindowVisible(child) ? 1 : 0, WindowText(child).c_str());
  return TRUE;
}

int ShowWindowFacts(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  std::printf("window %p\n", static_cast<void*>(window));
  PrintRect("rect", r);
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  std::printf("caption %s\n", WindowText(window).c_str());
  HWND text = GetDlgItem(window, 0xFFFF);  // a message box's text
  if (text) std::printf("message %s\n", WindowText(text).c_str());
  EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
  return 0;
}

// Memory in the list view's process for one structure and its text buffer.
class RemoteBlock {
 public:
  explicit RemoteBlock(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_)
      base_ = static_cast<char*>(
          VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  }
  ~RemoteBlock() {
    if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  bool Ok() const { return base_ != nullptr; }
  // The structure goes first, the text buffer after it.
  char* Text() const { return base_ + kTextOffset; }
  char* Struct() const { return base_; }
  bool Write(const void* data, size_t size) const {
    return WriteProcessMemory(process_, base_, data, size, nullptr);
  }
  bool Read(void* data, size_t size) const {
    return ReadProcessMemory(process_, base_, data, size, nullptr);
  }
  std::string ReadText() const {
    char text[kSize - kTextOffset] = {};
    ReadProcessMemory(process_, Text(), text, sizeof(text) - 1, nullptr);
    return text;
  }
  static const int kTextCapacity = 256;

 private:
  static const size_t kTextOffset = 256;
  static const size_t kSize = kTextOffset + kTextCapacity;
  HANDLE process_ = nullptr;
  char* base_ = nullptr;
};

std::string HeaderText(HWND header, const RemoteBlock& block, int index) {
  HDITEMA item{};
  item.mask = HDI_TEXT;
  item.pszText = block.Text();
  item.cchTextMax = RemoteBlock::kTextCapacity;
  block.Write(&item, sizeof(item));
  if (!SendMessageA(header, HDM_GETITEMA, index, reinterpret_cast<LPARAM>(block.Struct())))
    return "<none>";
  return block.ReadText();
}

std::string CellText(HWND list, const RemoteBlock& block, int row, int column) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = block.Text();
  item.cchTextMax = RemoteBlock::kTextCapacity;
  block.Write(&item, sizeof(item));
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(block.Struct()));
  return block.ReadText();
}

// A screen point inside the rectangle that message (LVM_GETITEMRECT, HDM_GETITEMRECT) gives for
// item index of control, or false. left carries the message's rectangle kind in.
bool ItemPoint(HWND control, UINT message, int index, LONG left, const RemoteBlock& block,
               POINT& point) {
  RECT r{left, 0, 0, 0};
  block.Write(&r, sizeof(r));
  if (!SendMessageA(control, message, index, reinterpret_cast<LPARAM>(block.Struct())) ||
      !block.Read(&r, sizeof(r)))
    return false;
  point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  MapWindowPoints(control, HWND_DESKTOP, &point, 1);
  return true;
}

// The header item's sort arrow: "up", "down" or "" for none.
std::string SortArrow(HWND header, const RemoteBlock& block, int index) {
  HDITEMA item{};
  item.mask = HDI_FORMAT;
  block.Write(&item, sizeof(item));
  if (!SendMessageA(header, HDM_GETITEMA, index, reinterpret_cast<LPARAM>(block.Struct())) ||
      !block.Read(&item, sizeof(item)))
    return "";
  return item.fmt & HDF_SORTUP ? "up" : item.fmt & HDF_SORTDOWN ? "down" : "";
}

// state: the sort arrows, the selection and the points too.
int ShowListView(HWND list, const RemoteBlock& block, bool state) {
  std::printf("view %lu\n", GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK);
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  std::printf("columns %d\n", columns);
  POINT point;
  for (int c = 0; c < columns; ++c) {
    std::printf("column %d %d %s\n", c,
                static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)),
                HeaderText(header, block, c).c_str());
    if (!state) continue;
    std::string arrow = SortArrow(header, block, c);
    if (!arrow.empty()) std::printf("sort %d %s\n", c, arrow.c_str());
    if (ItemPoint(header, HDM_GETITEMRECT, c, 0, block, point))
      std::printf("header-point %d %ld %ld\n", c, point.x, point.y);
  }
  int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  std::printf("rows %d\n", rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      std::printf("cell %d %d %s\n", r, c, CellText(list, block, r, c).c_str());
    if (!state) continue;
    if (SendMessageA(list, LVM_GETITEMSTATE, r, LVIS_SELECTED) & LVIS_SELECTED)
      std::printf("selected %d\n", r);
    if (ItemPoint(list, LVM_GETITEMRECT, r, LVIR_LABEL, block, point))
      std::printf("row-point %d %ld %ld\n", r, point.x, point.y);
  }
  return 0;
}

int ShowListCells(HWND list, const RemoteBlock& block) {
  return ShowListView(list, block, false);
}

int ShowListState(HWND list, const RemoteBlock& block) {
  return ShowListView(list, block, true);
}

// The focused window of the window's thread.
HWND ThreadFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// WM_GETTEXT, which the system carries across processes (GetWindowTextA would give an edit's
// text as it was created, not as typed).
std::string SentText(HWND window) {
  char text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  return text;
}

int ShowControls(HWND window) {
  HWND focus = ThreadFocus(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    std::printf("control %s %d focused=%d enabled=%d text=%s\n", ClassOf(child).c_str(),
                GetDlgCtrlID(child), child == focus || IsChild(child, focus) ? 1 : 0,
                IsWindowEnabled(child) ? 1 : 0, SentText(child).c_str());
  return 0;
}

int ShowStatusBar(HWND bar, const RemoteBlock& block) {
  int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
  for (int p = 0; p < parts; ++p) {
    int length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, p, 0));
    if (length >= RemoteBlock::kTextCapacity) length = 0;
    block.Write("", 1);
    SendMessageA(bar, SB_GETTEXTA, p, reinterpret_cast<LPARAM>(block.Struct()));
    char text[RemoteBlock::kTextCapacity] = {};
    block.Read(text, length);
    std::printf("part %d %s\n", p, text);
  }
  return 0;
}

// Keyboard input goes to the focus of the foreground window's thread, whichever X window has the
// X input focus: this is the condition for keys to reach the window.
bool HoldsFocus(HWND window) {
  if (GetForegroundWindow() != window) return false;
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return false;
  return info.hwndFocus == window || IsChild(window, info.hwndFocus);
}

int WaitForFocus(HWND window, DWORD timeout) {
  DWORD start = GetTickCount();
  while (!HoldsFocus(window)) {
    if (GetTickCount() - start >= timeout) {
      std::printf("error foreground %p\n", static_cast<void*>(GetForegroundWindow()));
      return 1;
    }
    Sleep(50);
  }
  return 0;
}

int ShowClosePoint(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // The caption row: scan the top strip of the window from the right for the close button.
  for (LONG y = r.top + 1; y < r.top + 40 && y < r.bottom; ++y)
    for (LONG x = r.right - 1; x > (r.left + r.right) / 2; --x) {
      DWORD_PTR hit = 0;
      if (!SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000,
                               &hit))
        return 1;
      if (hit == HTCLOSE) {
        // The middle of the button: step on to its far side and back.
        LONG left = x;
        while (left > r.left) {
          DWORD_PTR h = 0;
          SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(left - 1, y), SMTO_ABORTIFHUNG,
                              5000, &h);
          if (h != HTCLOSE) break;
          --left;
        }
        std::printf("close %ld %ld\n", (left + x) / 2, y + 4);
        return 0;
      }
    }
  std::printf("error no close button\n");
  return 1;
}

// Runs show on the window's first child of that class, with memory in its process.
int ShowChild(HWND window, const char* className,
              int (*show)(HWND child, const RemoteBlock& block)) {
  HWND child = FindWindowExA(window, nullptr, className, nullptr);
  if (!child) {
    std::printf("error no %s child\n", className);
    return 1;
  }
  RemoteBlock block(child);
  if (!block.Ok()) {
    std::printf("error no memory in the %s's process\n", className);
    return 1;
  }
  return show(child, block);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: probe COMMAND CLASS CAPTION [TIMEOUT_MS]\n");
    return 2;
  }
  std::string command = argv[1];
  const char* className = argv[2];
  const char* caption = argv[3];
  DWORD timeout = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 0;

  if (command == "window") {
    HWND window = WaitFor(className, caption, timeout, true);
    if (!window) return 1;
    return ShowWindowFacts(window);
  }
  if (command == "gone") return WaitFor(className, caption, timeout, false) ? 1 : 0;

  HWND window = FindTop(className, caption);
  if (!window) {
    std::printf("error no window %s \"%s\"\n", className, caption);
    return 1;
  }
  if (command == "list-view") return ShowChild(window, "TListView", ShowListCells);
  if (command == "list-view-state") return ShowChild(window, "TListView", ShowListState);
  if (command == "controls") return ShowControls(window);
  if (command == "status-bar") return ShowChild(window, "TStatusBar", ShowStatusBar);
  if (command == "close-point") return ShowClosePoint(window);
  if (command == "focus") return WaitForFocus(window, timeout);
  if (command == "responsive") {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
  }
  std::fprintf(stderr, "probe: unknown command %s\n", command.c_str());
  return 2;
}
