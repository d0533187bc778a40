// Files of the file system read and written through the standard library's streams: what the disk
// file source does, and text streams opened on a native path (a headless driver's script).
#pragma once

#include "core/FileSource.h"

#include <memory>
#include <optional>
#include <string>

namespace tovrik {

// The file's bytes, read straight into the text; none when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The file opened for writing, made when missing (emptied first unless append); none when it cannot be.
std::unique_ptr<FileWriter> OpenFileStream(const std::string& path, bool append);

}  // namespace tovrik
