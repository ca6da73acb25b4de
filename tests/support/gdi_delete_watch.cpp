/*
 * Detects GDI objects that are deleted while still selected into a device context. The hooks on
 * SelectObject and DeleteDC maintain the set of contexts seen, and the hook on DeleteObject
 * searches that set before passing the call on. Findings are collected as lines for Report, and
 * the calls themselves still go through. The original functions and the active watch are globals,
 * because the hooks are static and have no object.
 */
#include "tests/support/gdi_delete_watch.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/import_slot.h"

namespace casement_test {
namespace {

using SelectObjectFn = HGDIOBJ(WINAPI*)(HDC, HGDIOBJ);
using DeleteDCFn = BOOL(WINAPI*)(HDC);
using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);

GdiDeleteWatch* g_active = nullptr;
SelectObjectFn g_select = nullptr;
DeleteDCFn g_delete_dc = nullptr;
DeleteObjectFn g_delete = nullptr;

void* Replace(const char* function, void* replacement) {
  if (!FindImportSlot("gdi32.dll", function)) {
    ADD_FAILURE() << "the program does not import " << function;
    return nullptr;
  }
  return ReplaceImport("gdi32.dll", function, replacement);
}

// The kind GetCurrentObject is asked for; 0 for objects that are never selected (regions are
// copied into a context, not selected).
UINT SelectableKind(DWORD type) {
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return OBJ_PEN;
    case OBJ_BRUSH:
    case OBJ_FONT:
    case OBJ_BITMAP:
    case OBJ_PAL:
      return type;
    default:
      return 0;
  }
}

// Called with selectable types alone, so the default case is a palette.
const char* KindName(DWORD type) {
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return "PEN";
    case OBJ_BRUSH:
      return "BRUSH";
    case OBJ_FONT:
      return "FONT";
    case OBJ_BITMAP:
      return "BITMAP";
    default:
      return "PALETTE";
  }
}

bool IsContext(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_DC || type == OBJ_MEMDC;
}

}  // namespace

GdiDeleteWatch::GdiDeleteWatch() {
  if (g_active) {
    ADD_FAILURE() << "only one GdiDeleteWatch at a time";
    return;
  }
  g_active = this;
  g_select = reinterpret_cast<SelectObjectFn>(
      Replace("SelectObject", reinterpret_cast<void*>(&GdiDeleteWatch::OnSelectObject)));
  g_delete_dc = reinterpret_cast<DeleteDCFn>(
      Replace("DeleteDC", reinterpret_cast<void*>(&GdiDeleteWatch::OnDeleteDC)));
  g_delete = reinterpret_cast<DeleteObjectFn>(
      Replace("DeleteObject", reinterpret_cast<void*>(&GdiDeleteWatch::OnDeleteObject)));
}

GdiDeleteWatch::~GdiDeleteWatch() {
  // A second watch that the constructor turned away must not undo the hooks of the active one.
  if (g_active != this) return;
  if (g_select) ReplaceImport("gdi32.dll", "SelectObject", reinterpret_cast<void*>(g_select));
  if (g_delete_dc) ReplaceImport("gdi32.dll", "DeleteDC", reinterpret_cast<void*>(g_delete_dc));
  if (g_delete) ReplaceImport("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(g_delete));
  g_active = nullptr;
}

std::string GdiDeleteWatch::Report() const {
  std::string report;
  for (const std::string& line : selected_) report += (report.empty() ? "" : "\n") + line;
  return report;
}

HGDIOBJ WINAPI GdiDeleteWatch::OnSelectObject(HDC dc, HGDIOBJ object) {
  if (g_active && dc) g_active->contexts_.insert(dc);
  return g_select(dc, object);
}

BOOL WINAPI GdiDeleteWatch::OnDeleteDC(HDC dc) {
  if (g_active) g_active->contexts_.erase(dc);
  return g_delete_dc(dc);
}

BOOL WINAPI GdiDeleteWatch::OnDeleteObject(HGDIOBJ object) {
  // The check must precede the deletion, while the handle still has a type; the return address
  // tells who called DeleteObject.
  if (g_active) g_active->Check(object, __builtin_return_address(0));
  return g_delete(object);
}

void GdiDeleteWatch::Check(HGDIOBJ object, void* caller) {
  ++deletions_;
  const DWORD type = GetObjectType(object);
  const UINT kind = SelectableKind(type);
  if (!kind) return;
  for (HDC dc : contexts_) {
    // A context can end without DeleteDC, for instance through ReleaseDC, and stay in the set, so
    // each is tested before it is queried.
    if (!IsContext(dc) || GetCurrentObject(dc, kind) != object) continue;
    char line[128];
    std::snprintf(line, sizeof line, "%s %p selected into %p (called from %p)", KindName(type),
                  object, static_cast<void*>(dc), caller);
    selected_.push_back(line);
  }
}

}  // namespace casement_test
