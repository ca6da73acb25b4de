#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace casement {
/// @addtogroup collections
/// @{

/// An ordered list of text lines (8-bit byte strings) with indexed access, a case-insensitive
/// search, an ascending sort, conversion to and from one LF-separated text, and text files.
///
/// A line never holds a NUL byte: a text given with one keeps only the bytes before it. Every
/// operation ignores an index outside 0 to Count() - 1: reads give the empty string, changes do
/// nothing.
///
/// Text files, read byte by byte the same way on every platform:
///   - a line ends at LF; a CR directly before that LF is dropped with it;
///   - any other CR stays in its line, except a CR as the very last byte of the data, which is
///     dropped;
///   - byte 0x1A ends the data (the bytes after it are ignored);
///   - the last line needs no line end, and a final line end does not start another (empty) line.
/// Written files end every line, the last one included, with CR LF; an empty list writes 0 bytes.
///
/// Change notification: after every operation that changes the lines, OnChange (when set) is called
/// with the list and a Change that says which lines changed, so an observer (the combo and list box
/// controls) can follow each change without reading the whole list again. Operations that change
/// nothing (an index out of range, a file refused as too large) call nothing.
class TStringList {
 public:
  /// SaveToFile results. The write goes to a temporary file beside the target, which then replaces
  /// the target, so a failed save leaves an existing target file as it was.
  enum SaveResult : int {
    SaveOk = 0,
    SaveOpenFailed = 1,     // the temporary file could not be created (no such folder, no access)
    SaveWriteFailed = 2,    // writing the bytes failed (disk full, I/O error)
    SaveCloseFailed = 3,    // flushing or closing the temporary file failed
    SaveReplaceFailed = 4,  // the target could not be replaced: a folder, a read-only file, or a
                            // file that another program holds open without delete sharing
  };

  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{
  /// An empty list.
  TStringList() = default;
  /// Releases the lines.
  ~TStringList() = default;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  static std::string TypeName();  // "TStringList"

  //@}
  // --- change notification ------------------------------------------------------------------
  /// @name Change notification
  //@{

  /// What one change did, as OnChange reports it.
  struct Change {
    /// The kinds of change, the values of What.
    enum Kind : int {
      Inserted = 0,  // Count new lines now stand at Index and on (Add, Insert, Text, LoadFromFile)
      Deleted = 1,   // the line that stood at Index went (Delete)
      Replaced = 2,  // the line at Index has a new text (Strings setter; Exchange reports both)
      Cleared = 3,   // every line went (Clear; LoadFromFile before it adds the file's lines)
      Sorted = 4,    // the lines were put in a new order (Sort); their number is the same
    };
    /// The kind of change, one of Kind.
    int What;
    int Index;  // 0 for Cleared and Sorted
    int Count;  // lines inserted; 1 for Deleted and Replaced; 0 for Cleared and Sorted
  };
  /// The object that observes the list; only its OnChange handler reads it.
  void* Owner = nullptr;
  /// Called after each change; it must not change the list itself.
  void (*OnChange)(TStringList* sender, const Change& change) = nullptr;

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{
  /// The number of lines.
  int Count() const;
  void Count(int value);  // accepted and ignored: the count follows the lines

  std::string Strings(int index) const;              // a copy of the line
  void Strings(int index, const std::string& text);  // replaces an existing line only

  /// Every line followed by one LF (the last one too); the empty text for an empty list.
  std::string Text() const;
  /// Appends (does not replace) the pieces of value between LFs, and the piece after the last LF
  /// even when empty: "a\nb" adds a and b, "a\nb\n" adds a, b and "", "" adds one empty line.
  /// CRs stay in the lines.
  void Text(const std::string& value);

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{
  /// Appends a line.
  void Add(const std::string& text);
  void Insert(int index, const std::string& text);  // before line index; index Count() appends
  /// Removes the line at index.
  void Delete(int index);
  /// Swaps two lines; nothing happens unless both indexes are in the list.
  void Exchange(int first, int second);
  /// First line equal to text when the letters A to Z are taken as a to z (other bytes compare as
  /// they are), or -1.
  int IndexOf(const std::string& text) const;
  /// Ascending unsigned byte order, case-sensitive ("B" before "a"); a line that is a prefix of
  /// another comes first; equal lines keep their order. Stable, O(n log n) comparisons.
  void Sort();
  void Clear();  // removes every line and releases the storage

  /// Replaces the lines by those of a text file (rules above). A file that cannot be opened leaves
  /// the list empty; nothing is reported. A file larger than the list can hold (its length reaches
  /// the largest buffer a vector has, or, on Windows, the address space or the memory the process
  /// can still commit: a 2 GB file in a 32-bit process) is refused before anything is read, and the
  /// list stays as it was; nothing is reported either. Should a file grow past that limit while it
  /// is read, the list ends empty.
  void LoadFromFile(const std::string& fileName);
  /// Writes the lines, each followed by CR LF. Returns a SaveResult: SaveOk only when the whole
  /// file was written and is in place.
  ///   - A relative name ("notes.txt", "..\\notes.txt", "sub/notes.txt", "C:notes.txt") is first
  ///     made a full path from the current folder (GetFullPathNameA); the steps below work on it.
  ///   - The bytes go to a new file in the target's folder, created exclusively (CREATE_NEW) under
  ///     a short name ("~" and base-36 digits, ".tmp"), so two programs saving the same target at
  ///     once never write into one file, and a temporary file fits wherever a target of up to 259
  ///     characters does.
  ///   - An existing target is then replaced with ReplaceFileA, which keeps what the system carries
  ///     over from a replaced file (its security descriptor among them); the target's hidden,
  ///     system and not-indexed attributes are kept too. A new target is a move (MoveFileExA).
  ///     Other links to the old file (hard links) keep the old bytes.
  ///   - A target held open by another program without delete sharing (FILE_SHARE_DELETE) cannot
  ///     be replaced: the result is SaveReplaceFailed, the old file stays as it was and the
  ///     temporary file is removed. So it is for a folder and for a read-only file.
  ///   - Should the system take the old file away and then fail to put the new one in its place,
  ///     the new file stays under its temporary name rather than being removed.
  int SaveToFile(const std::string& fileName) const;

  //@}
 private:
  /// A line is a span of Bytes_. The bytes of every line live in that one buffer, so a list costs
  /// its text plus one Line per entry; replaced and deleted lines leave dead bytes behind, which
  /// Compact() drops once they outweigh the live ones.
  struct Line {
    std::size_t Offset;
    std::size_t Length;
  };
  enum class Split { Text, File };

  std::string_view View(const Line& line) const;
  Line Store(const std::string& text);
  void Release(const Line& line);
  void AddPieces(std::size_t begin, std::size_t end, Split rules);
  bool WriteLines(std::FILE* file) const;
  void CompactIfMostlyDead();
  void Notify(int what, int index, int count);

  std::vector<char> Bytes_;
  std::vector<Line> Lines_;
  std::size_t DeadBytes_ = 0;
};

/// @}
}  // namespace casement
