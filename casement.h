/// @file
/// Casement: the one include an application needs.
///
/// Text. Every std::string of the library holds bytes in the process code page. An executable
/// that links the CMake target casement::casement embeds the library's manifest, which makes that
/// code page UTF-8, so texts are UTF-8 everywhere: window texts, menus, list views, drawn text,
/// files. Drawing converts from the process code page and uses the W functions (GDI's A functions
/// would use the font's code page). A program with a manifest of its own sets the target property
/// CASEMENT_OWN_MANIFEST; without UTF-8 in that manifest its texts are in the ANSI code page.
///
/// Names shared with windows.h. A few member names of the library are also macros of windows.h
/// that pick the A or W function of a pair: TextOut reads TextOutA, or TextOutW where the
/// application defines UNICODE. The library's member keeps its own name either way, and a call
/// spelled the usual way reaches it whatever the macro makes of the call. A header declares such
/// a member with the macro suspended and adds inline A and W spellings that forward to it:
///
/// @code
///   #pragma push_macro("TextOut")
///   #undef TextOut
///     int TextOut(int x, int y, const std::string& text);
///     int TextOutA(int x, int y, const std::string& text) { return TextOut(x, y, text); }
///     int TextOutW(int x, int y, const std::string& text) { return TextOut(x, y, text); }
///   #pragma pop_macro("TextOut")
/// @endcode
///
/// and the source file that defines the member `#undef`s the macro after its includes. Strings stay
/// in the process code page in both cases. So far: TBitmap::TextOut, TControlCanvas::TextOut and
/// TControlCanvas::DrawText. Every header included here must read the same with and without
/// UNICODE (tests/package checks it); a new member named like a windows.h A/W macro follows the
/// pattern above.
#pragma once

#include "collections/list.h"
#include "collections/string_list.h"
#include "controls/button.h"
#include "controls/check_box.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/group_box.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/list_view_column.h"
#include "controls/list_view_item.h"
#include "controls/progress_bar.h"
#include "controls/radio_button.h"
#include "controls/status_bar.h"
#include "core/application.h"
#include "core/control.h"
#include "core/error_box.h"
#include "core/file_name.h"
#include "core/message.h"
#include "core/linking.h"
#include "designer/designer.h"
#include "designer/designer_grid.h"
#include "designer/designer_name_allocator.h"
#include "dialogs/color_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/open_dialog.h"
#include "dialogs/save_dialog.h"
#include "forms/form.h"
#include "graphics/bitmap.h"
#include "graphics/brush.h"
#include "graphics/color.h"
#include "graphics/control_canvas.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/icon.h"
#include "graphics/image_list.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "timers/timer.h"
