// Picture files: the BMP round trip, JPEG and GIF loading, and refusal of files whose header
// claims an absurd size, is truncated or corrupt, that are not regular files, or whose content
// another decoder would take: a report, no picture, no crash, no hang.
#include "platform/Platform.h"
#include "CapturedReports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tovrik::platform {

using image::Bitmap;
using image::Rgb;

namespace {

namespace fs = std::filesystem;

// Fixture pictures come from the directory named by the TOVRIK_FIXTURES macro, so the build must
// define it; every test that opens quads.gif or quads.jpg depends on it.
const fs::path kPictures = fs::path(TOVRIK_FIXTURES) / "pictures";

class PictureFilesTest : public ::testing::Test {
protected:
    // The bytes are written verbatim in binary mode. The temporary stream is closed at the end of
    // the statement, so the file is complete before the path is returned. A second call with the
    // same name overwrites the file, and later tests reuse one name per case.
    fs::path TempFile(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // remove_all also deletes the fifo and subdirectory that OnlyRegularFilesAreRead leaves
    // behind.
    void TearDown() override { fs::remove_all(m_dir); }

    // Members initialize in declaration order, so m_ptrPlatform must stay above m_pictures: the
    // reference is taken from the platform it points into.
    std::unique_ptr<Platform> m_ptrPlatform = CreateHeadlessPlatform();
    PictureFiles& m_pictures = *m_ptrPlatform->pictures;
    // The process id keeps test processes running in parallel from sharing files. Each fixture
    // instance creates the directory, and TearDown deletes it.
    fs::path m_dir = [] {
        const fs::path dir = fs::path(::testing::TempDir()) / ("tovrik-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
};

TEST_F(PictureFilesTest, BmpSavedAndLoadedAgainIsTheSamePicture) {
    // An odd width, so that rows need padding in the file.
    Bitmap picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y, {static_cast<uint8_t>(50 * x), static_cast<uint8_t>(100 * y), 200});
    const fs::path path = m_dir / "round.bmp";
    ASSERT_TRUE(m_pictures.SaveBmp(picture, path.string()));

    const std::unique_ptr<Bitmap> loaded = m_pictures.Load(path.string());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Width(), 5);
    ASSERT_EQ(loaded->Height(), 3);
    // The coordinates are streamed after each failure so the message names the wrong pixel.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded->PixelAt(x, y), picture.PixelAt(x, y)) << x << "," << y;
}

TEST_F(PictureFilesTest, PngLoadsAsSavedAndAPngClaimingTooManyPixelsIsRefused) {
    Bitmap picture(3, 2);
    picture.SetPixel(2, 1, {10, 20, 30});
    const fs::path path = m_dir / "photo.png";
    ASSERT_TRUE(m_pictures.SavePng(picture, path.string()));
    const std::unique_ptr<Bitmap> loaded = m_pictures.Load(path.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->PixelAt(2, 1), (Rgb{10, 20, 30}));

    // The signature and a header chunk claiming 20000 x 10 pixels.
    const std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\0\x0a", 24);
    // The capture starts after the successful save and load, so only the refusal is counted, and
    // it must give exactly one report.
    const tovrik::testing::CapturedReports log;
    EXPECT_EQ(m_pictures.Load(TempFile("huge.png", huge).string()), nullptr);
    ASSERT_EQ(log.Reports().size(), 1u);
    EXPECT_THAT(log.Reports()[0], ::testing::HasSubstr("more than 16384 a side"));
}

TEST_F(PictureFilesTest, GifAndJpegLoad) {
    // nTolerance bounds the sum of the three channel differences: 0 means exact for the GIF, and
    // 40 absorbs the lossy JPEG.
    struct Case { const char* strFile; int nTolerance; };
    for (const Case c : {Case{"quads.gif", 0}, Case{"quads.jpg", 40}}) {
        const std::unique_ptr<Bitmap> loaded = m_pictures.Load((kPictures / c.strFile).string());
        ASSERT_NE(loaded, nullptr) << c.strFile;
        EXPECT_EQ(loaded->Width(), 8);
        EXPECT_EQ(loaded->Height(), 8);
        const auto near = [&](int x, int y, Rgb want) {
            const Rgb got = *loaded->PixelAt(x, y);
            EXPECT_LE(std::abs(got.nRed - want.nRed) + std::abs(got.nGreen - want.nGreen) +
                          std::abs(got.nBlue - want.nBlue), c.nTolerance)
                << c.strFile << " at " << x << "," << y;
        };
        // Each sampled point lies one pixel in from a corner of the 8 x 8 picture, inside its
        // quadrant and away from where the colours meet.
        near(1, 1, {255, 0, 0});
        near(6, 1, {0, 255, 0});
        near(1, 6, {0, 0, 255});
        near(6, 6, {255, 255, 255});
    }
}

// Little-endian and big-endian fields for hand-made headers.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// A 32-bit field is built as two 16-bit halves, low half first. A negative value such as
// Le32(-20000) gives the four low bytes of its two's complement, which is how a top-down BMP
// height is stored.
std::string Le32(int64_t v) { return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>((v >> 16) & 0xFFFF)); }
std::string Be16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// The info header is 4+4+4+2+2+4+20 = 40 bytes, and the file header puts the pixels at 54. The
// only pixel data is extraBytes zeros. BmpTruncatedPixels, for example, has 100 bytes where 100
// rows of 300 bytes are needed.
std::string BmpInfo(int64_t width, int64_t height, int bitsPerPixel, int extraBytes, int compression = 0) {
    std::string info = Le32(40) + Le32(width) + Le32(height) + Le16(1) + Le16(bitsPerPixel) +
                       Le32(compression) + std::string(20, '\0');
    return "BM" + Le32(54 + extraBytes) + Le32(0) + Le32(54) + info + std::string(extraBytes, '\0');
}

// The GIF stops right after the image descriptor, with no colour table and no image data, so a
// refusal has to come from the sizes alone.
std::string Gif(int screenWidth, int screenHeight, int imageWidth, int imageHeight) {
    return "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\0\0\0", 3) +
           "!\xF9\x04" + std::string(4, '\0') + std::string(1, '\0') +  // a graphic control extension
           "," + Le16(0) + Le16(0) + Le16(imageWidth) + Le16(imageHeight) + std::string(1, '\0');
}

// Height comes before width in the frame header, both big-endian. Nothing follows the frame, so
// only its declared size can be judged.
std::string JpegWithFrame(int width, int height) {
    return "\xFF\xD8" + std::string("\xFF\xE0") + Be16(4) + "JF" + std::string("\xFF\xC0") + Be16(11) +
           "\x08" + Be16(height) + Be16(width) + "\x01\x01\x11\x00";
}

// A 24-bit bitmap whose pixel (x, y) is PatternAt(x, y), with an info header of infoBytes and gap
// bytes between the headers and the rows. A 40-byte header is the plain kind that the game's data
// uses and that is converted straight into the picture; a 108-byte one goes to the general decoder.
Rgb PatternAt(int x, int y) {
    // The y * 3 binds before ^, so the blue channel is x ^ (y * 3). The casts wrap: at (799, 600)
    // red is 6193, which becomes 49.
    return {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13 + 1), static_cast<uint8_t>(x ^ y * 3)};
}

std::string Bmp24(int width, int height, bool topRowFirst, int infoBytes, int gap) {
    // Each row is rounded up to a multiple of 4 bytes. Widths 1 to 5 take 4, 8, 12, 12 and 16
    // bytes, so the padding is 1, 2, 3, 0 and 1.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string rows;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // Unless topRowFirst is set, the file holds its bottom row first. Such rows are written
        // with a positive height, while top-down ones get a negative height.
        const int y = topRowFirst ? fileRow : height - 1 - fileRow;
        std::string row(static_cast<size_t>(rowBytes), '\x5A');  // padding that must not show
        for (int x = 0; x < width; ++x) {
            const Rgb c = PatternAt(x, y);
            // Each pixel is stored blue, green, red, the order a 24-bit BMP uses.
            row[3 * x] = static_cast<char>(c.nBlue);
            row[3 * x + 1] = static_cast<char>(c.nGreen);
            row[3 * x + 2] = static_cast<char>(c.nRed);
        }
        rows += row;
    }
    // The 16 bytes of size, width, height, planes and depth are followed by zeros, so the
    // compression field is zero.
    const std::string info = Le32(infoBytes) + Le32(width) + Le32(topRowFirst ? -height : height) + Le16(1) +
                             Le16(24) + std::string(static_cast<size_t>(infoBytes - 16), '\0');
    // The file size field is left zero. The pixel offset skips the gap filler: with infoBytes 40
    // and gap 6, the rows start at byte 60.
    return "BM" + Le32(0) + Le32(0) + Le32(14 + infoBytes + gap) + info + std::string(static_cast<size_t>(gap), '\x77') + rows;
}

// The 800 x 600 case has 2400-byte rows with no padding. The 799 x 601 case rounds 2397 bytes up
// to 2400, so both cases hold more than 1.4 million bytes of rows.
TEST_F(PictureFilesTest, BitmapsOfEveryRowLayoutDecodeToTheirPixels) {
    struct Layout { int nWidth, nHeight; bool bTopRowFirst; int nGap; };
    // Widths that need each amount of row padding, both row orders, rows after a gap, and pictures
    // large enough to be read in several blocks and to get memory of their own.
    for (const Layout l : {Layout{1, 3, false, 0}, Layout{2, 2, true, 0}, Layout{3, 1, false, 6}, Layout{4, 2, true, 2},
                           Layout{5, 3, false, 0}, Layout{799, 601, false, 0}, Layout{800, 600, true, 10}}) {
        for (const int infoBytes : {40, 108}) {
            const std::string bytes = Bmp24(l.nWidth, l.nHeight, l.bTopRowFirst, infoBytes, l.nGap);
            const fs::path path = TempFile("layout.bmp", bytes);
            const std::vector<uint8_t> inMemory(bytes.begin(), bytes.end());
            // Both results are made before the loop runs. The elements of an initializer list are
            // const, so they are iterated by const reference.
            for (const std::unique_ptr<Bitmap>& loaded : {m_pictures.Load(path.string()), m_pictures.Decode(inMemory, "layout")}) {
                ASSERT_NE(loaded, nullptr) << l.nWidth << "x" << l.nHeight << " info " << infoBytes;
                ASSERT_EQ(loaded->Width(), l.nWidth);
                ASSERT_EQ(loaded->Height(), l.nHeight);
                int wrong = 0;
                for (int y = 0; y < l.nHeight; ++y)
                    for (int x = 0; x < l.nWidth; ++x) wrong += loaded->Data()[y * l.nWidth + x] != Bitmap::Pack(PatternAt(x, y));
                EXPECT_EQ(wrong, 0) << l.nWidth << "x" << l.nHeight << " info " << infoBytes;
            }
        }
    }
}

// strName names both the temporary file and the test instance. strReport is a substring the one
// report must contain.
struct BadCase {
    const char* strName;
    std::string bytes;
    const char* strReport;
};

// PrintTo makes GoogleTest print the case name instead of the raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.strName; }

class RefusedPicture : public PictureFilesTest, public ::testing::WithParamInterface<BadCase> {};

// A refusal must give no picture and exactly one report, and the report must begin with the path
// and a colon.
TEST_P(RefusedPicture, IsReportedAndGivesNoPicture) {
    const fs::path path = TempFile(std::string(GetParam().strName) + ".pic", GetParam().bytes);
    const tovrik::testing::CapturedReports log;
    EXPECT_EQ(m_pictures.Load(path.string()), nullptr);
    ASSERT_EQ(log.Reports().size(), 1u);
    EXPECT_THAT(log.Reports()[0], ::testing::StartsWith(path.string() + ": "));
    EXPECT_THAT(log.Reports()[0], ::testing::HasSubstr(GetParam().strReport));
}

// A few of the sizes need working out. The core header case is 14 + 12 = 26 bytes, with 16-bit
// sides. A top-down height of -20000 is reported as 20000. 8000 x 8000 = 64000000 and 10000 x 6000
// = 60000000 pass the 16384-a-side check but exceed the pixel total.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedPicture,
    ::testing::Values(
        BadCase{"BmpTooWide", BmpInfo(20000, 10, 24, 0), "20000 x 10 pixels, more than 16384"},
        BadCase{"BmpTopDownTooHigh", BmpInfo(10, -20000, 24, 0), "10 x 20000 pixels"},
        BadCase{"BmpCoreHeaderTooWide",
                "BM" + Le32(26) + Le32(0) + Le32(26) + Le32(12) + Le16(20000) + Le16(5) + Le16(1) + Le16(24),
                "20000 x 5"},
        BadCase{"BmpNoWidth", BmpInfo(0, 10, 24, 0), "empty size"},
        BadCase{"BmpTruncatedPixels", BmpInfo(100, 100, 24, 100), "truncated"},
        BadCase{"BmpOddDepth", BmpInfo(4, 4, 7, 64), "depth of 7 bits"},
        BadCase{"BmpCutInItsHeader", std::string("BM") + Le32(54) + Le32(0), "ends inside its header"},
        BadCase{"GifScreenTooWide", Gif(30000, 10, 1, 1), "30000 x 10"},
        BadCase{"GifImageTooLarge", Gif(10, 10, 20000, 20000), "20000 x 20000"},
        BadCase{"GifWithoutImage", "GIF87a" + Le16(1) + Le16(1) + std::string("\0\0\0", 3) + ";", "no image"},
        BadCase{"JpegTooLarge", JpegWithFrame(20000, 20000), "20000 x 20000"},
        // Run-length bitmaps may be tiny whatever their size: only the count of pixels stops them.
        BadCase{"BmpRunLengthTooManyPixels", BmpInfo(8000, 8000, 8, 4, 1), "8000 x 8000 pixels, more than 50000000 in all"},
        BadCase{"GifTooManyPixels", Gif(10, 10, 8000, 8000), "8000 x 8000 pixels, more than 50000000"},
        BadCase{"JpegTooManyPixels", JpegWithFrame(10000, 6000), "10000 x 6000 pixels, more than 50000000"},
        BadCase{"JpegWithoutFrame", std::string("\xFF\xD8\xFF\xDA") + Be16(2), "no frame header"},
        BadCase{"Empty", "", "too short"},
        BadCase{"Text", "hello, world", "not a BMP, JPEG, GIF or PNG"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.strName); });

TEST_F(PictureFilesTest, TruncatedOrCorruptDataIsAReportNeverACrash) {
    for (const char* name : {"quads.jpg", "quads.gif"}) {
        std::ifstream in(kPictures / name, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string garbled = whole;
        // Only the second half is overwritten, so the headers stay intact and decoding fails
        // inside the data.
        for (size_t i = whole.size() / 2; i < whole.size(); ++i) garbled[i] = static_cast<char>(i * 37);
        for (const std::string& bytes : {whole.substr(0, whole.size() / 2), garbled}) {
            const fs::path path = TempFile(std::string("broken-") + name, bytes);
            // The capture is made anew for each variant, so an empty log means this Load alone
            // gave no report.
            const tovrik::testing::CapturedReports log;
            const std::unique_ptr<Bitmap> loaded = m_pictures.Load(path.string());
            // A decoder may show what it could read; when it gives nothing it says why.
            if (!loaded) {
                EXPECT_FALSE(log.Reports().empty()) << name;
            }
        }
    }
}

// Every cut and many single-byte changes of a GIF: each is a report or a picture, never a crash.
TEST_F(PictureFilesTest, DamagedGifBytesAreReportedOrDecoded) {
    std::ifstream in(kPictures / "quads.gif", std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tovrik::testing::CapturedReports log;
    // Every prefix from empty up to one byte short of the whole file is tried.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        // Counting the reports before each call makes each refusal add exactly one report.
        const size_t before = log.Reports().size();
        const std::unique_ptr<Bitmap> loaded = m_pictures.Decode(bytes, "cut");
        // The trailer after the image is not needed; a cut inside the image is.
        EXPECT_TRUE(loaded != nullptr || log.Reports().size() == before + 1) << cut;
        // Any prefix shorter than half the file cuts into the image, so it must be refused.
        if (cut < whole.size() / 2) {
            EXPECT_EQ(loaded, nullptr) << cut;
        }
    }
    for (size_t at = 0; at < whole.size(); ++at) {
        // Each byte is set to each of three values, giving three decodes per position; a value the
        // byte already held must still decode.
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
            std::vector<uint8_t> bytes = whole;
            bytes[at] = value;
            const size_t before = log.Reports().size();
            const std::unique_ptr<Bitmap> loaded = m_pictures.Decode(bytes, "changed");
            EXPECT_TRUE(loaded != nullptr || log.Reports().size() == before + 1) << at;
        }
    }
}

TEST_F(PictureFilesTest, BytesInMemoryDecodeLikeTheFile) {
    std::ifstream in(kPictures / "quads.gif", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::unique_ptr<Bitmap> fromMemory = m_pictures.Decode(bytes, "quads");
    const std::unique_ptr<Bitmap> fromFile = m_pictures.Load((kPictures / "quads.gif").string());
    ASSERT_NE(fromMemory, nullptr);
    ASSERT_NE(fromFile, nullptr);
    // The comparison covers 64 pixels, the 8 x 8 size that GifAndJpegLoad checks. The ASSERTs
    // above keep it from reading through null.
    EXPECT_TRUE(std::equal(fromMemory->Data(), fromMemory->Data() + 64, fromFile->Data()));
}

// A named pipe would block the reader for good; a directory is no picture either.
TEST_F(PictureFilesTest, OnlyRegularFilesAreRead) {
    const fs::path pipe = m_dir / "pipe.bmp";
    // Opening a fifo for reading blocks until a writer comes and none ever does, so Load must
    // check the file type first or the test hangs.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The directory carries a .bmp name, so its extension cannot decide whether it is read.
    fs::create_directories(m_dir / "folder.bmp");
    const tovrik::testing::CapturedReports log;
    EXPECT_EQ(m_pictures.Load(pipe.string()), nullptr);
    EXPECT_EQ(m_pictures.Load((m_dir / "folder.bmp").string()), nullptr);
    // The reports arrive in call order, one for each refused path.
    ASSERT_EQ(log.Reports().size(), 2u);
    EXPECT_THAT(log.Reports()[0], ::testing::HasSubstr("not a regular file"));
    EXPECT_THAT(log.Reports()[1], ::testing::HasSubstr("not a regular file"));
}

TEST_F(PictureFilesTest, MissingFilesAndUnwritablePathsAreReported) {
    const tovrik::testing::CapturedReports log;
    EXPECT_EQ(m_pictures.Load((m_dir / "absent.bmp").string()), nullptr);
    // SaveBmp does not create missing directories, so this path fails with false and a report.
    EXPECT_FALSE(m_pictures.SaveBmp(Bitmap(2, 2), (m_dir / "no" / "such" / "dir.bmp").string()));
    EXPECT_EQ(log.Reports().size(), 2u);
}

}  // namespace
}  // namespace tovrik::platform
