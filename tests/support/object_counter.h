// Counts the live GDI and USER objects of this process, by kind, for leak tests: count after a
// warm-up round (Wine creates some objects lazily), run the work, count again, and expect no kind
// to have grown.
//
//   casement_test::ObjectCounts before = casement_test::CountObjects();
//   ... work ...
//   EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
//
// How the objects are found:
// - GDI, under Wine: Wine publishes its GDI handle table in the PEB (GdiSharedHandleTable at
//   PEB+0xF8 of the 64-bit PEB; a 32-bit process finds its 64-bit TEB at TEB+0xF70 and that
//   TEB's PEB at +0x60). The table has 65536 entries of 24 bytes; an entry with a non-zero Type is
//   live, the low 7 bits of its Unique field give the object kind (DC, BITMAP, FONT, BRUSH, PEN,
//   ...), and bit 0x80 marks stock objects, which are not counted.
// - Icons and cursors: USER handles are a table index in the low word (index * 2 + 0x20) and a
//   generation in the high word, and the system accepts a handle whose high word is 0 for any
//   generation. Every slot is probed with GetIconInfo, which succeeds only for a live icon or
//   cursor of this process and tells the two apart (fIcon); the bitmaps it hands out are deleted
//   before the GDI objects would be counted again. Shared system icons and cursors that the
//   process loaded count too, so they show up once and then stay constant.
// - Menus: the same slots probed with IsMenu.
// - Windows: those of the calling thread, top-level (EnumThreadWindows) and message-only
//   (FindWindowExA under HWND_MESSAGE), with all their descendants (EnumChildWindows).
// - Elsewhere (native Windows, where the PEB table has another layout and USER handles may belong
//   to other processes), GetGuiResources totals are reported as the kinds "GDI" and "USER".
#pragma once

#include <map>
#include <string>

namespace casement_test {

// Live objects per kind: "DC", "BITMAP", "FONT", "BRUSH", "PEN", "REGION", ... (GDI), "ICON",
// "CURSOR", "MENU", "WINDOW" (USER). Kinds without a name appear as "GDI 0xNN".
using ObjectCounts = std::map<std::string, int>;

ObjectCounts CountObjects();

// The kinds that have more live objects in after than in before, as "BITMAP +2, ICON +1"; empty
// when none grew.
std::string Growth(const ObjectCounts& before, const ObjectCounts& after);

}  // namespace casement_test
