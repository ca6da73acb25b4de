// Catches GDI objects deleted while they are selected into a device context. While a watch lives,
// the test program's own imports of gdi32!SelectObject, gdi32!DeleteDC and gdi32!DeleteObject
// point at stand-ins; the library is linked into the program, so its calls pass through them too.
//
// - SelectObject: every device context something is selected into joins the watched contexts.
// - DeleteDC: the context leaves them.
// - DeleteObject: before the object is deleted, every watched context that is still alive is asked
//   for its current object of the deleted object's kind (GetCurrentObject); a match is recorded.
//
// Win32 refuses to delete a selected object (it leaks), while Wine accepts the call and frees the
// object later, so a test sees such a deletion only here. Contexts made before the watch join
// through Watch (or by having something selected into them while it lives).
//
//   casement_test::GdiDeleteWatch watch;
//   ... work ...
//   EXPECT_GT(watch.Deletions(), 0);
//   EXPECT_EQ("", watch.Report());
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace casement_test {

class GdiDeleteWatch {
 public:
  GdiDeleteWatch();
  // Puts the original functions back.
  ~GdiDeleteWatch();
  GdiDeleteWatch(const GdiDeleteWatch&) = delete;
  GdiDeleteWatch& operator=(const GdiDeleteWatch&) = delete;

  // Adds a context made before the watch.
  void Watch(HDC dc) { contexts_.insert(dc); }
  // DeleteObject calls seen so far, the refused ones included.
  int Deletions() const { return deletions_; }
  // One line per deletion of a selected object: "PEN 0x... selected into 0x... (called from
  // 0x...)"; empty when there was none.
  const std::vector<std::string>& Selected() const { return selected_; }
  // Selected() joined with line breaks.
  std::string Report() const;

 private:
  static HGDIOBJ WINAPI OnSelectObject(HDC dc, HGDIOBJ object);
  static BOOL WINAPI OnDeleteDC(HDC dc);
  static BOOL WINAPI OnDeleteObject(HGDIOBJ object);
  void Check(HGDIOBJ object, void* caller);

  std::set<HDC> contexts_;
  int deletions_ = 0;
  std::vector<std::string> selected_;
};

}  // namespace casement_test
