// Graphics scenarios, part A: rebuilding a font, a pen and a brush after an attribute change,
// against the raw DeleteObject and Create*Indirect calls that make the same object.
#include <windows.h>

#include "bench/bench.h"
#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/pen.h"

namespace {

using casement_bench::Scenario;

casement::TFont* g_font = nullptr;
casement::TPen* g_pen = nullptr;
casement::TBrush* g_brush = nullptr;
HGDIOBJ g_raw = nullptr;

// The raw side keeps one object alive between rounds, as the library's objects do.
void ReplaceRaw(HGDIOBJ made) {
  if (g_raw) DeleteObject(g_raw);
  g_raw = made;
}

void DeleteRaw() {
  ReplaceRaw(nullptr);
}

Scenario font_rebuild(
    "font: Size change rebuilds the font", 100000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_font->Size(8 + (i & 1));
    },
    [](int n) {
      LOGFONTA attributes{};
      attributes.lfWeight = FW_NORMAL;
      attributes.lfCharSet = DEFAULT_CHARSET;
      lstrcpyA(attributes.lfFaceName, "Tahoma");
      for (int i = 0; i < n; ++i) {
        attributes.lfHeight = (i & 1) ? -12 : -11;
        ReplaceRaw(CreateFontIndirectA(&attributes));
      }
    },
    [] { g_font = new casement::TFont(); },
    [] {
      delete g_font;
      DeleteRaw();
    });

Scenario pen_rebuild(
    "pen: Color change rebuilds the pen", 200000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_pen->Color(static_cast<COLORREF>(i) & 0xFFFFFF);
    },
    [](int n) {
      LOGPEN attributes{PS_SOLID, {1, 0}, 0};
      for (int i = 0; i < n; ++i) {
        attributes.lopnColor = static_cast<COLORREF>(i) & 0xFFFFFF;
        ReplaceRaw(CreatePenIndirect(&attributes));
      }
    },
    [] { g_pen = new casement::TPen(PS_SOLID, 0, 1); },
    [] {
      delete g_pen;
      DeleteRaw();
    });

Scenario brush_rebuild(
    "brush: Color change rebuilds the brush", 200000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_brush->Color(static_cast<COLORREF>(i) & 0xFFFFFF);
    },
    [](int n) {
      LOGBRUSH attributes{BS_SOLID, 0, 0};
      for (int i = 0; i < n; ++i) {
        attributes.lbColor = static_cast<COLORREF>(i) & 0xFFFFFF;
        ReplaceRaw(CreateBrushIndirect(&attributes));
      }
    },
    [] { g_brush = new casement::TBrush(BS_SOLID, 0, 0); },
    [] {
      delete g_brush;
      DeleteRaw();
    });

}  // namespace
