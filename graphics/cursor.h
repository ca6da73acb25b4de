#pragma once

#include <windows.h>

#include <string>

#include "graphics/icon_handle.h"

namespace casement {
/// @addtogroup graphics
/// @{

/// One USER cursor, loaded from a file or a resource or copied from another
/// cursor. Loaded and copied cursors belong to the object and are destroyed
/// with DestroyCursor; the initial system arrow (IDC_ARROW) is shared and
/// never destroyed.
class TCursor {
 public:
  // construction
  /// @name Construction
  //@{
  /// LoadCursorA(NULL, IDC_ARROW) when the handle is first read; sizes and hot spot 0
  TCursor();
  TCursor(const TCursor& source);  // a new cursor, then assignment
  /// Destroys an owned cursor; the shared system arrow stays.
  ~TCursor();

  /// A group-cursor resource of that name in the executable
  /// (GetModuleHandleA(NULL)) is loaded with LoadFromResourceName; any other
  /// string is tried as a file name with LoadFromFile.
  TCursor& operator=(const std::string& name);
  /// An owned copy of the cursor (GetIconInfo, CreateIconIndirect) with the
  /// same bitmaps and hot spot; raises OnChange. Sizes and hot spot members
  /// are not updated. A null handle, or one GetIconInfo rejects, changes
  /// nothing; the given cursor stays the caller's.
  TCursor& operator=(HCURSOR cursor);
  /// As assignment from source.Handle(); a source without one changes nothing.
  TCursor& operator=(const TCursor& source);

  //@}
  // properties
  /// @name Properties
  //@{
  /// Size of the colour bitmap of the last loaded cursor (0 x 0 when it has
  /// none); writing stores the value only.
  int Width() const;
  void Width(int value);
  /// The height of the colour bitmap (see Width).
  int Height() const;
  void Height(int value);
  /// Hot spot of the last loaded cursor (ICONINFO xHotspot, yHotspot);
  /// writing stores the value only.
  int HotSpotX() const;
  void HotSpotX(int value);
  /// The hot spot's y (see HotSpotX).
  int HotSpotY() const;
  void HotSpotY(int value);
  /// The object that embeds the cursor; only its OnChange handler reads it.
  void* Owner = nullptr;
  /// The cursor; owned unless it is the shared system cursor the object started with.
  HCURSOR Handle() const;
  /// Takes ownership of a cursor made for this object (ImageList_GetIcon's,
  /// for example): it is destroyed when replaced and with the object. Sizes
  /// and hot spot are kept and no event is raised.
  void Handle(HCURSOR value);

  //@}
  // operations
  /// @name Operations
  //@{
  /// LoadImageA(NULL, file, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE) at the
  /// file's own size, then sizes and hot spot are read and OnChange raised,
  /// even when the load failed (the handle is then null and all sizes 0).
  void LoadFromFile(const std::string& file);
  void SaveToFile(const std::string& file);  // writes nothing
  /// LoadImageA(module, name, IMAGE_CURSOR, 0, 0, LR_COPYFROMRESOURCE), then
  /// as LoadFromFile.
  void LoadFromResourceName(const std::string& name, HINSTANCE module);
  /// FindResourceA(module, id, RT_GROUP_CURSOR): 0 and no change when
  /// missing; otherwise LoadImageA by number, returned. Sets the handle only:
  /// sizes and hot spot are kept and OnChange is not raised.
  HCURSOR LoadFromResourceID(int id, HINSTANCE module);
  /// The class name, "TCursor".
  static std::string TypeName();

  //@}
  // event slots
  /// @name Event slots
  //@{
  /// Called with the cursor after a load by file or name and an assignment.
  void (*OnChange)(TCursor* sender) = nullptr;

  //@}
 private:
  void FinishLoad();

  int Width_ = 0;
  int Height_ = 0;
  int HotSpotX_ = 0;
  int HotSpotY_ = 0;
  detail::IconHandle Image_;
};

/// @}
}  // namespace casement
