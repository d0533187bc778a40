// The picture loading path on any bytes: a picture comes back within the size limit, or none with
// a report. The bytes reach the loader through a file in the fuzz game directory; LoadPicture is
// the one place to change when the loader takes pictures from memory.
#include "image/PictureHeader.h"
#include "platform/PictureFiles.h"
#include "platform/Platform.h"

#include "FuzzGame.h"

#include <cstdlib>

namespace tovrik::fuzz {
namespace {

std::unique_ptr<image::Bitmap> LoadPicture(std::string_view bytes) {
    const std::filesystem::path file = FuzzGameDirectory() / "picture";
    if (!WriteGameFile("picture", bytes)) std::abort();
    return platform::CurrentPlatform().pictures->Load(file.string());
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::EnsureEngine();
    const std::unique_ptr<image::Bitmap> picture =
        fuzz::LoadPicture(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!picture) return 0;
    const bool withinLimit = picture->Width() > 0 && picture->Height() > 0 &&
                             picture->Width() <= image::kMaxPictureSide && picture->Height() <= image::kMaxPictureSide;
    if (!withinLimit) std::abort();
    return 0;
}
