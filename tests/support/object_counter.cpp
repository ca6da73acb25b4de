/*
 * Takes a snapshot of live objects by kind and compares two snapshots. Under Wine it probes USER
 * handles, enumerates the calling thread's windows and then reads the GDI handle table straight
 * from memory; elsewhere it takes two process totals. If the table cannot be reached, the snapshot
 * carries a marker kind, which Growth reports even when both snapshots have it.
 */
#include "tests/support/object_counter.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace casement_test {

namespace {

// One entry of Wine's GDI handle table.
struct GdiHandleEntry {
  uint64_t Object;
  ULONG Owner;
  USHORT Unique;
  UCHAR Type;
  UCHAR Flags;
  uint64_t UserPointer;
};
// The struct is the stride of the table walk, so another size would misplace every entry after the
// first.
static_assert(sizeof(GdiHandleEntry) == 24, "Wine's GDI handle entries are 24 bytes");

constexpr int kGdiHandleCount = 65536;
constexpr USHORT kStockFlag = 0x80;
constexpr UINT kFirstUserHandle = 0x0020;
constexpr UINT kLastUserHandle = 0xFFEF;
// A kind that Growth always reports, so that a counter that cannot see the GDI table fails the
// test instead of reporting no growth.
const char kUnreadable[] = "GDI handle table unreadable";

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  // Wine's ntdll exports this function and the native one does not.
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// VirtualQuery describes one run of pages with equal state and protection. The range must end
// inside that run, so one that spans two readable runs counts as unreadable.
bool Readable(const void* address, size_t size) {
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(address, &info, sizeof(info)) || info.State != MEM_COMMIT) return false;
  if (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) return false;
  auto end = static_cast<const BYTE*>(info.BaseAddress) + info.RegionSize;
  return static_cast<const BYTE*>(address) + size <= end;
}

// Reads a 64-bit pointer field; null when it is unreadable or does not fit this process.
const BYTE* ReadPointer64(const BYTE* base, size_t offset) {
  if (!base || !Readable(base + offset, sizeof(uint64_t))) return nullptr;
  uint64_t value = *reinterpret_cast<const uint64_t*>(base + offset);
  // In a 32-bit build this turns an address above 4 GB into null instead of cutting it to its low
  // half.
  if (value > UINTPTR_MAX) return nullptr;
  return reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(value));
}

const BYTE* Peb64() {
  auto teb = reinterpret_cast<const BYTE*>(NtCurrentTeb());
#ifdef _WIN64
  return ReadPointer64(teb, 0x60);
#else
  // Wine keeps the address of the process's 64-bit TEB in the 32-bit TEB at 0xF70.
  auto teb64 = reinterpret_cast<const BYTE*>(
      static_cast<uintptr_t>(*reinterpret_cast<const ULONG*>(teb + 0xF70)));
  return ReadPointer64(teb64, 0x60);
#endif
}

const GdiHandleEntry* GdiHandleTable() {
  auto table = reinterpret_cast<const GdiHandleEntry*>(ReadPointer64(Peb64(), 0xF8));
  // The whole table, 65536 * 24 = 1572864 bytes, is checked once here, so CountGdi can index it
  // without further checks.
  if (!table || !Readable(table, sizeof(GdiHandleEntry) * kGdiHandleCount)) return nullptr;
  return table;
}

std::string GdiKindName(int kind) {
  switch (kind) {
    case 0x01:
      return "DC";
    case 0x04:
      return "REGION";
    case 0x05:
      return "SURFACE";
    case 0x08:
      return "PALETTE";
    case 0x09:
      return "BITMAP";
    case 0x0A:
      return "FONT";
    case 0x10:
      return "BRUSH";
    case 0x21:
      return "ENHMETADC";
    case 0x26:
      return "METAFILE";
    case 0x30:
      return "PEN";
    case 0x41:
      return "MEMDC";
    case 0x46:
      return "ENHMETAFILE";
    case 0x50:
      return "EXTPEN";
    case 0x66:
      return "METADC";
  }
  char name[16];
  std::snprintf(name, sizeof(name), "GDI 0x%02X", kind);
  return name;
}

bool CountGdi(ObjectCounts& counts) {
  const GdiHandleEntry* table = GdiHandleTable();
  if (!table) return false;
  for (int i = 0; i < kGdiHandleCount; ++i) {
    // Unique 0x1230 has bit 0x80 clear and its low 7 bits are 0x30, so it counts as PEN; 0x128A
    // has the bit set and is skipped.
    if (table[i].Type == 0 || (table[i].Unique & kStockFlag)) continue;
    ++counts[GdiKindName(table[i].Unique & 0x7F)];
  }
  return true;
}

void CountIconsAndMenus(ObjectCounts& counts) {
  // Indexing alone inserts each kind with 0, so these appear in the result even when nothing is
  // found.
  counts["ICON"];
  counts["CURSOR"];
  counts["MENU"];
  // Handles are even, so the last one probed is 0xFFEE.
  for (UINT low = kFirstUserHandle; low <= kLastUserHandle; low += 2) {
    auto handle = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(low));
    ICONINFO info{};
    if (GetIconInfo(static_cast<HICON>(handle), &info)) {
      ++counts[info.fIcon ? "ICON" : "CURSOR"];
      // GetIconInfo creates new bitmaps that the caller owns. Kept, they would show up as growth
      // caused by the counting itself. A monochrome icon has no color bitmap, hence the null
      // check.
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    } else if (IsMenu(static_cast<HMENU>(handle))) {
      ++counts["MENU"];
    }
  }
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// EnumChildWindows already reaches grandchildren, so its callback is CountChild; passing this
// function instead would count deeper windows more than once.
BOOL CALLBACK CountWithChildren(HWND window, LPARAM count) {
  CountChild(window, count);
  EnumChildWindows(window, CountChild, count);
  return TRUE;
}

int CountThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&count));
  // EnumThreadWindows does not report message-only windows. This search also finds those of other
  // threads and processes, so each one's thread is checked.
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
      CountWithChildren(window, reinterpret_cast<LPARAM>(&count));
    }
  }
  return count;
}

}  // namespace

ObjectCounts CountObjects() {
  ObjectCounts counts;
  if (!RunningUnderWine()) {
    counts["GDI"] = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    counts["USER"] = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    return counts;
  }
  // USER first: the icon probe makes and deletes bitmaps, which must be gone before GDI counts.
  CountIconsAndMenus(counts);
  counts["WINDOW"] = CountThreadWindows();
  if (!CountGdi(counts)) counts[kUnreadable] = 1;
  return counts;
}

// With FONT 4, PEN 2 before and BRUSH 1, FONT 3, PEN 5 after, the result is "BRUSH +1, PEN +3": a
// kind missing from before counts as 0, and a kind that shrank is left out.
std::string Growth(const ObjectCounts& before, const ObjectCounts& after) {
  std::string text = after.count(kUnreadable) ? kUnreadable : "";
  for (const auto& [kind, count] : after) {
    auto old = before.find(kind);
    int grown = count - (old == before.end() ? 0 : old->second);
    // The marker kind already opens the text, so it is not listed a second time.
    if (grown <= 0 || kind == kUnreadable) continue;
    if (!text.empty()) text += ", ";
    text += kind + " +" + std::to_string(grown);
  }
  return text;
}

}  // namespace casement_test
