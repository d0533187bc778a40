/*
 * Tests TextStream: SplitLines with both line ends, writing with CRLF, appending and truncating,
 * whole reads of files around 4096 bytes with an embedded NUL, and the DataError raised when
 * reading past the end. Files live in a TempDirectory for the duration of each test.
 */
#include "core/DataError.h"
#include "core/TextStream.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

using Lines = std::vector<std::string>;

// Lines end at LF with or without a CR before it. A CR not followed by LF stays in the line. A
// final line end adds no empty line, so "" gives no lines and "\r\n" gives one empty line.
TEST(TextStream, ReadsLinesExactlyAsStored) {
    const std::pair<const char*, Lines> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\n b \r\n", {"a", "", " b "}},
        {"", {}},
        {"\r\n", {""}},
        {"x\r", {"x\r"}},
        {"mixed\nline\r\nends\n", {"mixed", "line", "ends"}},
    };
    for (const auto& [content, expected] : cases) {
        EXPECT_EQ(SplitLines(content), expected) << "'" << content << "'";
    }
}

// The blocks end each stream's life before the file is read back; the appending stream is never
// closed, and its line still appears.
TEST(TextStream, WritesCrLfAndReadsItBack) {
    testing::TempDirectory dir;
    const auto file = dir.Path() / "out.txt";
    {
        // Passed as the third argument, "\\out.txt" is the game-style name of the stream.
        auto out = TextStream::Open(file, IOMode::ForWriting, "\\out.txt");
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->WriteLine("On"));
        EXPECT_TRUE(out->WriteLine(""));
        EXPECT_TRUE(out->WriteLine(" spaced "));
        EXPECT_TRUE(out->Close());
    }
    EXPECT_EQ(dir.Read("out.txt"), "On\r\n\r\n spaced \r\n");
    {
        auto more = TextStream::Open(file, IOMode::ForAppending, "\\out.txt");
        ASSERT_TRUE(more);
        EXPECT_TRUE(more->WriteLine("tail"));
    }
    // Reading returns the three written lines plus the appended one, with no CR left in them.
    auto in = TextStream::Open(file, IOMode::ForReading, "\\out.txt");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadRemainingLines(), (Lines{"On", "", " spaced ", "tail"}));
    EXPECT_TRUE(in->AtEndOfStream());

    // Opening for writing empties the file even when nothing is written before Close.
    auto replaced = TextStream::Open(file, IOMode::ForWriting, "\\out.txt");
    ASSERT_TRUE(replaced);
    replaced->Close();
    EXPECT_EQ(dir.Read("out.txt"), "");
}

// The sizes sit around 4096 bytes, including 0 and 1, and each read must equal SplitLines of the
// same content.
TEST(TextStream, ReadsFilesOfEverySizeWhole) {
    testing::TempDirectory dir;
    // Around the sizes the reader takes at once, and a NUL byte that must not end the text.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{10000}}) {
        std::string content;
        // Every tenth byte is a newline and the others cycle through the letters a to g.
        for (size_t i = 0; i < size; ++i) content += i % 10 == 9 ? '\n' : static_cast<char>('a' + i % 7);
        // Put at index 5000 only in the 10000-byte file.
        if (size > 5000) content[5000] = '\0';
        const auto file = dir.Write("big.txt", content);
        auto in = TextStream::Open(file, IOMode::ForReading, "\\big.txt");
        ASSERT_TRUE(in) << size;
        EXPECT_EQ(in->ReadRemainingLines(), SplitLines(content)) << size;
        EXPECT_EQ(in->FirstBinaryLine(), size > 5000 ? 501 : 0) << size;
    }
}

// Line() gives the number of the line just read. Reading past the last line throws a DataError
// naming the stream's name and the line that was asked for, here 3.
TEST(TextStream, ReadingPastTheEndNamesTheLine) {
    auto in = TextStream::FromText("hall\r\nDoor\r\n", "\\Info\\door.txt");
    EXPECT_EQ(in->ReadLine(), "hall");
    EXPECT_EQ(in->Line(), 1);
    EXPECT_EQ(in->ReadLine(), "Door");
    try {
        in->ReadLine();
        FAIL() << "read past the end";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "\\Info\\door.txt:3: the file ends too early");
    }
    // A path in a missing folder opens to an empty result instead of throwing.
    EXPECT_FALSE(TextStream::Open("/nonexistent/dir/x.txt", IOMode::ForReading, "x"));
}

}  // namespace
}  // namespace tovrik
