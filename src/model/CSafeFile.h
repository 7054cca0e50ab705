#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/FileResult.h"

// Whole-file reading and writing that never leaves a file half written.
//
// Every new file is made under a hidden temporary name in its target's
// folder (or with no name at all, where a save can) and takes the target's
// name only when it is complete. A save does it all in one call
// (WriteAtomically). An object of this class is one file that waits under
// its temporary name until the caller commits it, so that several files can
// take their names together: a committed file can give its name back
// (Undo), and whatever is left under the temporary name goes with the
// object.
class CSafeFile {
 public:
  // The steps of a save, in order, as a fault hook sees them.
  enum class WriteStep {
    OpenUnnamed,  // the new file without a name, in the target's folder
    CreateNamed,  // a named new file, where the file system has no unnamed ones
    Write,
    Sync,
    Link,  // naming the unnamed file just before it takes the target's place
    Close,
    Rename,
  };
  // Called before each step; answers an errno value to make that step fail
  // as if the system had refused it, or 0 to let it run. For tests.
  using FaultHook = std::function<int(WriteStep)>;
  // Fills a new, empty file through its descriptor, which it leaves open;
  // answers 0, or the errno value of the failure. The file is flushed to the
  // disk afterwards.
  using Writer = std::function<int(int fd)>;

  // A writer of data as it is; data must outlive the writer's use.
  static Writer BytesWriter(std::string_view data);

  // Reads a regular file of at most maxBytes into text. Folders, devices and
  // pipes are refused without being read (and without blocking on a pipe).
  // text is set only on success.
  static FileResult ReadAll(const std::filesystem::path& path, std::int64_t maxBytes, std::string& text);

  // Replaces the file at path with what writer writes, atomically: the data
  // goes to a new file in the same folder, is flushed to the disk and then
  // renamed over the target. On any failure the new file is removed and the
  // old one, if any, is untouched. Where the file system allows, the new
  // file has no name until just before the rename, so a process killed
  // while writing leaves nothing behind.
  //
  // A symbolic link is followed, so its target gets the data and the link
  // stays, also when the target does not exist yet (its folder must). A file
  // without write permission is refused, whoever the process runs as; an
  // existing file keeps its permission bits and, where the process may set
  // them, its owner and group.
  static FileResult WriteAtomically(const std::filesystem::path& path, const Writer& writer,
                                    const FaultHook& fault = {});
  static FileResult WriteAtomically(const std::filesystem::path& path, std::string_view data,
                                    const FaultHook& fault = {});

  // A file to be written to target, with target's symbolic links followed so
  // that none of them is replaced by the file. Nothing is touched yet.
  explicit CSafeFile(const std::filesystem::path& target);
  ~CSafeFile();
  CSafeFile(const CSafeFile&) = delete;
  CSafeFile& operator=(const CSafeFile&) = delete;
  CSafeFile(CSafeFile&& other) noexcept;
  CSafeFile& operator=(CSafeFile&&) = delete;

  // Makes the empty temporary file, named so that other programs may write
  // it too. It takes the permission bits of a file it is to replace.
  FileResult Create();
  // Replaces the temporary file's content with what writer writes, flushed
  // to the disk.
  FileResult Write(const Writer& writer);
  // Gives the temporary file the target's name. Only a regular file is ever
  // replaced: anything else found under the name stays there and the commit
  // fails with CannotReplace.
  FileResult Commit();
  // Puts back what the name held before Commit; false when the file system
  // could not keep it (one that cannot swap two names) or it failed.
  bool Undo();

  const std::filesystem::path& TemporaryPath() const { return m_temporary; }
  // The target with its links followed.
  const std::filesystem::path& TargetPath() const { return m_target; }

 private:
  // What the names hold after Commit.
  enum class Placed {
    No,        // the temporary name holds the new file
    New,       // the target's name holds the new file; there was nothing before
    OverOld,   // the names swapped: the temporary one holds the older file
    Replaced,  // the older file is gone; there is no way back
    Stuck,     // something that is not a file could not be swapped back
  };

  FileResult Exchange();
  FileResult RenamePlainly();

  std::filesystem::path m_target;
  std::filesystem::path m_temporary;
  Placed m_placed = Placed::No;
};
