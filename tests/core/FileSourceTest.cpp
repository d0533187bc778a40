// The reads and writes of a file source, made alike on disk and in memory.
#include "core/FileSource.h"

#include "FilePlaces.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

// Typed over DiskPlaces and MemoryPlaces, so each test runs once for each kind of place, in a
// fresh folder holding Info/a.txt, Info/Sub/b.txt and the link Info/ToA.
template <typename Places>
class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        places.Write("Info/a.txt", "A");
        places.Write("Info/Sub/b.txt", "B");
        // The link's target is relative, so it resolves against the link's own folder and names
        // Info/a.txt.
        places.Link("Info/ToA", "a.txt");
    }

    FileSource& Source() { return *m_ptrSource; }
    std::string At(std::string_view relative) const { return places.Path(relative); }
    std::optional<std::string> Read(std::string_view relative) { return Source().Read(At(relative)); }
    EntryKind OwnKind(std::string_view relative) { return Source().OwnKind(At(relative)); }

    Places places;
    std::string why;

private:
    // Members are initialized in declaration order, so places already exists when its Source is
    // taken here.
    std::shared_ptr<FileSource> m_ptrSource = places.Source();
};

// PlacesName names the two instances Disk and Memory in test output.
TYPED_TEST_SUITE(FileSourceTest, testing::BothPlaces, testing::PlacesName);

TYPED_TEST(FileSourceTest, KindsListingsAndRealPaths) {
    // A link that names itself can never resolve, so Kind reports Missing and RealPath gives
    // nothing.
    this->places.Link("Loop", "Loop");
    EXPECT_EQ(this->OwnKind("Info/ToA"), EntryKind::Link);
    // OwnKind reports the link itself; Kind follows it to the file it names.
    EXPECT_EQ(this->Source().Kind(this->At("Info/ToA")), EntryKind::File);
    EXPECT_EQ(this->Source().Kind(this->At("Info/a.txt/x")), EntryKind::Missing) << "a file on the way";
    EXPECT_EQ(this->Source().Kind(this->At("Info/Sub/../a.txt")), EntryKind::File);
    EXPECT_EQ(this->Source().Kind(this->At("Loop")), EntryKind::Missing);
    EXPECT_FALSE(this->Source().RealPath(this->At("Loop")));
    EXPECT_EQ(this->Source().RealPath(this->At("Info/ToA")), this->At("Info/a.txt"));
    // The path is resolved even through missing parts: Info/./Sub/../missing/x/../y becomes
    // Info/missing/y.
    EXPECT_EQ(this->Source().RealPath(this->At("Info/./Sub/../missing/x/../y")), this->At("Info/missing/y"));

    std::vector<FolderEntry> entries = this->Source().List(this->At("Info"));
    // List promises no order, so the entries are sorted first; in byte order capitals come first,
    // giving Sub, ToA, a.txt.
    std::sort(entries.begin(), entries.end());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ((std::pair{entries[0].name, entries[0].kind}), (std::pair{std::string("Sub"), EntryKind::Folder}));
    EXPECT_EQ((std::pair{entries[1].name, entries[1].kind}), (std::pair{std::string("ToA"), EntryKind::Link}));
    EXPECT_EQ((std::pair{entries[2].name, entries[2].kind}), (std::pair{std::string("a.txt"), EntryKind::File}));
    EXPECT_TRUE(this->Source().List(this->At("Info/a.txt")).empty());
}

TYPED_TEST(FileSourceTest, ReplacingPutsAFileInPlaceOfAnyButAFolder) {
    // Replace writes to the temporary and then puts it in place; afterwards the temporary is gone.
    EXPECT_TRUE(this->Source().Replace(this->At("Info/new.txt"), this->At("Info/.new.txt.new"), "N", this->why));
    EXPECT_EQ(this->Read("Info/new.txt"), "N");
    EXPECT_EQ(this->OwnKind("Info/.new.txt.new"), EntryKind::Missing);
    // A link is replaced itself: what it named stays.
    EXPECT_TRUE(this->Source().Replace(this->At("Info/ToA"), this->At("Info/.ToA.new"), "L", this->why));
    EXPECT_EQ(this->OwnKind("Info/ToA"), EntryKind::File);
    EXPECT_EQ(this->Read("Info/a.txt"), "A");
    // A stale temporary goes; a folder in its place or the target's, or a missing folder, fails.
    this->places.Write("Info/.a.txt.new", "stale");
    EXPECT_TRUE(this->Source().Replace(this->At("Info/a.txt"), this->At("Info/.a.txt.new"), "A2", this->why));
    EXPECT_EQ(this->Read("Info/a.txt"), "A2");
    // Each of these fails: a folder as the temporary, a folder as the target, and a missing parent
    // folder; a.txt keeps A2.
    EXPECT_FALSE(this->Source().Replace(this->At("Info/a.txt"), this->At("Info/Sub"), "X", this->why));
    EXPECT_FALSE(this->Source().Replace(this->At("Info/Sub"), this->At("Info/.Sub.new"), "X", this->why));
    EXPECT_FALSE(this->Source().Replace(this->At("None/x.txt"), this->At("None/.x.txt.new"), "X", this->why));
    EXPECT_EQ(this->Read("Info/a.txt"), "A2");
    EXPECT_EQ(this->OwnKind("Info/Sub"), EntryKind::Folder);
}

TYPED_TEST(FileSourceTest, WritersRenamesRemovalsAndFolders) {
    {
        // With true, the writer appends, so the two writers give "12"; with false, the file is
        // emptied.
        const std::unique_ptr<FileWriter> first = this->Source().OpenWriter(this->At("Info/log.txt"), true);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->Write("1") && first->Close());
        const std::unique_ptr<FileWriter> second = this->Source().OpenWriter(this->At("Info/log.txt"), true);
        EXPECT_TRUE(second->Write("2") && second->Flush() && second->Close());
    }
    EXPECT_EQ(this->Read("Info/log.txt"), "12");
    EXPECT_TRUE(this->Source().OpenWriter(this->At("Info/log.txt"), false)->Close());
    EXPECT_EQ(this->Read("Info/log.txt"), "");
    // A writer cannot be opened on a folder or inside a missing folder; these calls return null.
    EXPECT_FALSE(this->Source().OpenWriter(this->At("Info/Sub"), true));
    EXPECT_FALSE(this->Source().OpenWriter(this->At("None/x.txt"), true));

    // RenameToNewName refuses any name that is already taken, even one taken by a link.
    EXPECT_FALSE(this->Source().RenameToNewName(this->At("Info/a.txt"), this->At("Info/ToA"), this->why));
    EXPECT_TRUE(this->Source().RenameToNewName(this->At("Info/a.txt"), this->At("Info/Sub/aside.txt"), this->why));
    EXPECT_EQ(this->Read("Info/Sub/aside.txt"), "A");
    EXPECT_EQ(this->OwnKind("Info/a.txt"), EntryKind::Missing);
    EXPECT_EQ(this->OwnKind("Info/ToA"), EntryKind::Link) << "a link is no name taken by what it names";

    EXPECT_TRUE(this->Source().Remove(this->At("Info/ToA"), this->why));
    EXPECT_TRUE(this->Source().Remove(this->At("Info/ToA"), this->why)) << "what is not there is gone";
    EXPECT_FALSE(this->Source().Remove(this->At("Info/Sub"), this->why)) << "a folder that holds files";
    EXPECT_EQ(this->OwnKind("Info/Sub/aside.txt"), EntryKind::File);

    // MakeFolder succeeds on a folder that already exists, but fails on a file or under a missing
    // parent.
    EXPECT_TRUE(this->Source().MakeFolder(this->At("Info/Sub"), this->why));
    EXPECT_FALSE(this->Source().MakeFolder(this->At("Info/log.txt"), this->why));
    EXPECT_FALSE(this->Source().MakeFolder(this->At("None/New"), this->why));
    // MakePrivateFolders makes every missing level, but fails when a file stands on the way.
    EXPECT_TRUE(this->Source().MakePrivateFolders(this->At("Deep/er/est"), this->why));
    EXPECT_EQ(this->Source().Kind(this->At("Deep/er/est")), EntryKind::Folder);
    EXPECT_FALSE(this->Source().MakePrivateFolders(this->At("Info/log.txt/x"), this->why));
}

}  // namespace
}  // namespace tovrik
