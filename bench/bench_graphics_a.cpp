// Graphics scenarios, part A: rebuilding a font, a pen and a brush after an attribute change,
// against the raw DeleteObject and Create*Indirect calls that make the same object; and a bitmap
// drawing with a pen that changes before every draw, against selecting a fresh pen by hand.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench.h"
#include "graphics/bitmap.h"
#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/pen.h"

namespace {

using casement_bench::Scenario;

casement::TFont* g_font = nullptr;
casement::TPen* g_pen = nullptr;
casement::TBrush* g_brush = nullptr;
casement::TBitmap* g_bitmap = nullptr;
HGDIOBJ g_raw = nullptr;
HBITMAP g_raw_image = nullptr;
HDC g_raw_dc = nullptr;
HGDIOBJ g_raw_previous = nullptr;

// A failed operation stops the program: the time of work that did not happen means nothing.
void Require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(1);
}

void DeleteRaw() {
  if (g_raw) DeleteObject(g_raw);
  g_raw = nullptr;
}

// The raw side keeps one object alive between rounds, as the library's objects do.
void ReplaceRaw(HGDIOBJ made) {
  Require(made != nullptr, "Create*Indirect");
  DeleteRaw();
  g_raw = made;
}

Scenario font_rebuild(
    "font: Size change rebuilds the font", 100000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        g_font->Size(8 + (i & 1));
        Require(g_font->Handle() != nullptr, "TFont::Size");
      }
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
      for (int i = 0; i < n; ++i) {
        g_pen->Color(static_cast<COLORREF>(i) & 0xFFFFFF);
        Require(g_pen->Handle() != nullptr, "TPen::Color");
      }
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
      for (int i = 0; i < n; ++i) {
        g_brush->Color(static_cast<COLORREF>(i) & 0xFFFFFF);
        Require(g_brush->Handle() != nullptr, "TBrush::Color");
      }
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

// The library selects the bitmap's pen, brush and font for the one draw and its original objects
// back afterwards; the raw side selects only the new pen and takes it out again before deleting
// it.
Scenario bitmap_pen_draw(
    "bitmap: Pen.Color change, then Rectangle", 50000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        g_bitmap->Pen.Color(static_cast<COLORREF>(i) & 0xFFFFFF);
        Require(g_bitmap->Rectangle(1, 1, 15, 15) != 0, "TBitmap::Rectangle");
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(i) & 0xFFFFFF);
        HGDIOBJ previous = SelectObject(g_raw_dc, pen);
        const BOOL drawn = Rectangle(g_raw_dc, 1, 1, 15, 15);
        SelectObject(g_raw_dc, previous);
        Require(pen && previous && drawn && DeleteObject(pen), "CreatePen, Rectangle");
      }
    },
    [] {
      g_bitmap = new casement::TBitmap();
      HDC screen = GetDC(nullptr);
      g_raw_image = CreateCompatibleBitmap(screen, 16, 16);
      g_raw_dc = CreateCompatibleDC(screen);
      ReleaseDC(nullptr, screen);
      g_raw_previous = SelectObject(g_raw_dc, g_raw_image);
      Require(g_raw_previous != nullptr, "CreateCompatibleBitmap");
    },
    [] {
      delete g_bitmap;
      SelectObject(g_raw_dc, g_raw_previous);
      DeleteDC(g_raw_dc);
      DeleteObject(g_raw_image);
    });

}  // namespace
