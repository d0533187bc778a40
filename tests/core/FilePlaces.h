// The places of a file-source test below one folder, on disk or in memory, made and looked at
// alike: a typed test over both finds a rule that holds in one and not in the other.
#pragma once

#include "core/MemoryFileSource.h"
#include "platform/DiskFileSource.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tovrik::testing {

// A test's files on disk, named by paths relative to a fresh folder.
class DiskPlaces {
public:
    std::shared_ptr<FileSource> Source() const { return platform::DiskFiles(); }
    std::string Path(std::string_view relative) const { return (m_temp.Path() / relative).string(); }
    void Write(std::string_view relative, std::string_view content) const { m_temp.Write(relative, content); }
    void Link(std::string_view relative, std::string_view target) const {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::filesystem::create_symlink(target, Path(relative));
    }
    void Remove(std::string_view relative) const { std::filesystem::remove(Path(relative)); }
    std::string Read(std::string_view relative) const { return m_temp.Read(relative); }

private:
    TempDirectory m_temp;
};

// The same in memory.
class MemoryPlaces {
public:
    std::shared_ptr<FileSource> Source() const { return m_ptrFiles; }
    std::string Path(std::string_view relative) const { return "/places/" + std::string(relative); }
    void Write(std::string_view relative, std::string_view content) const {
        ASSERT_TRUE(m_ptrFiles->AddFile(Path(relative), content));
    }
    void Link(std::string_view relative, std::string_view target) const {
        ASSERT_TRUE(m_ptrFiles->AddLink(Path(relative), target));
    }
    void Remove(std::string_view relative) const {
        std::string why;
        ASSERT_TRUE(m_ptrFiles->Remove(Path(relative), why)) << why;
    }
    std::string Read(std::string_view relative) const { return m_ptrFiles->Read(Path(relative)).value_or(""); }

private:
    std::shared_ptr<MemoryFileSource> m_ptrFiles = std::make_shared<MemoryFileSource>();
};

using BothPlaces = ::testing::Types<DiskPlaces, MemoryPlaces>;

class PlacesName {
public:
    template <typename Places>
    static std::string GetName(int) {
        return std::is_same_v<Places, DiskPlaces> ? "Disk" : "Memory";
    }
};

}  // namespace tovrik::testing
