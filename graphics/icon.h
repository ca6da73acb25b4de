#pragma once

#include <windows.h>

#include <string>

#include "graphics/icon_handle.h"

namespace casement {
/// @addtogroup graphics
/// @{

/// One USER icon, loaded from a file or a resource or copied from another
/// icon. Loaded and copied icons belong to the object and are destroyed with
/// DestroyIcon; the initial system icon (IDI_WINLOGO) is shared and never
/// destroyed.
class TIcon {
 public:
  // construction
  /// @name Construction
  //@{
  TIcon();  // LoadIconA(NULL, IDI_WINLOGO) when the handle is first read; 0 x 0
  TIcon(const TIcon& source);  // a new icon, then assignment from source
  /// Destroys an owned icon; the shared system icon stays.
  ~TIcon();

  /// A group-icon resource of that name in the executable
  /// (GetModuleHandleA(NULL)) is loaded with LoadFromResourceName; any other
  /// string is tried as a file name with LoadFromFile.
  TIcon& operator=(const std::string& name);
  /// An owned copy of the icon (GetIconInfo, CreateIconIndirect); raises
  /// OnChange. The sizes are not updated. A null handle, or one GetIconInfo
  /// rejects, changes nothing; the given icon stays the caller's.
  TIcon& operator=(HICON icon);
  /// As assignment from source.Handle(); a source without one changes nothing.
  TIcon& operator=(const TIcon& source);

  //@}
  // properties
  /// @name Properties
  //@{
  /// Size of the colour bitmap of the last loaded icon, 0 x 0 when it has
  /// none. Read only: the setters do nothing.
  int Width() const;
  void Width(int value);
  /// The height of the colour bitmap (see Width); read only.
  int Height() const;
  void Height(int value);
  /// The object that embeds the icon; only its OnChange handler reads it.
  void* Owner = nullptr;
  /// The icon; owned unless it is the shared system icon the object started with.
  HICON Handle() const;
  /// Takes ownership of an icon made for this object (ImageList_GetIcon's,
  /// for example): it is destroyed when replaced and with the object. The
  /// sizes are kept and no event is raised.
  void Handle(HICON value);

  //@}
  // operations
  /// @name Operations
  //@{
  /// LoadImageA(NULL, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE) at the file's
  /// own size, then the sizes are read and OnChange raised, even when the
  /// load failed (the handle is then null and the sizes 0).
  void LoadFromFile(const std::string& file);
  void SaveToFile(const std::string& file);  // writes nothing
  /// LoadImageA(module, name, IMAGE_ICON, 0, 0, LR_COPYFROMRESOURCE), then as
  /// LoadFromFile.
  void LoadFromResourceName(const std::string& name, HINSTANCE module);
  /// FindResourceA(module, id, RT_GROUP_ICON): 0 and no change when missing;
  /// otherwise LoadImageA by number, returned. Sets the handle only: sizes
  /// are kept and OnChange is not raised.
  HICON LoadFromResourceID(int id, HINSTANCE module);
  /// The class name, "TIcon".
  static std::string TypeName();

  //@}
  // event slots
  /// @name Event slots
  //@{
  /// Called with the icon after a load by file or name and an assignment.
  void (*OnChange)(TIcon* sender) = nullptr;

  //@}
 private:
  void FinishLoad();

  int Width_ = 0;
  int Height_ = 0;
  detail::IconHandle Image_;
};

/// @}
}  // namespace casement
