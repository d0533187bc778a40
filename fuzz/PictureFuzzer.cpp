// The picture loading path on any bytes: a picture comes back within the size limit, or none with
// a report. The loader reads files itself (a plain BMP row by row from the open file), so the bytes
// reach it through a file that lives in memory only and is rewritten for each input.
#include "image/PictureHeader.h"
#include "platform/PictureFiles.h"
#include "platform/Platform.h"

#include "FuzzGame.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tovrik::fuzz {
namespace {

// A file in memory, and a path that opens it.
struct MemoryFile {
    int fd = memfd_create("tovrik-fuzz-picture", MFD_CLOEXEC);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
};

std::unique_ptr<image::Bitmap> LoadPicture(std::string_view bytes) {
    static const MemoryFile file;
    if (file.fd < 0 || ftruncate(file.fd, 0) != 0) std::abort();
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t count = pwrite(file.fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
        if (count <= 0) std::abort();
        written += static_cast<size_t>(count);
    }
    return platform::CurrentPlatform().pictures->Load(file.path);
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
