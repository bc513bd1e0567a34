#pragma once
// Whole-file writes that a crash or power cut can never leave half done: the bytes go to a temporary
// file in the same folder, are synced, renamed over the old file, and the folder is synced.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path);

// Reads a whole regular file, never through a symbolic link and never blocking on a FIFO or a
// device. False (with the reason in *error) when it cannot be read, is not a regular file or holds
// more than maxBytes; *missing is set when it simply does not exist.
bool ReadWholeFile(const std::string& path, std::string& out, bool* missing = nullptr,
                   std::string* error = nullptr, size_t maxBytes = SIZE_MAX);

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Deletes temporaries that writes to `path` left behind: this process's own and those of processes
// that no longer run. A live process's temporary is left to it.
void RemoveStaleTemporaries(const std::string& path);

// Fault injection for tests: called at each stage of a write. Returning true abandons the write at
// that point exactly as a crash would (the temporary file is left as it is); a hook may also end
// the process. Pass an empty function to remove it.
enum class AtomicWriteStage { HalfWritten, Written, Synced, Renamed };
using AtomicWriteHook = std::function<bool(AtomicWriteStage)>;
void SetAtomicWriteHook(AtomicWriteHook hook);

}  // namespace platform
