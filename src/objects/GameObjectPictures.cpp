// An object's picture, loaded for the drawing path in force: on the bitmap path a Bitmap copied
// opaque; on the accelerated path a surface of the graphics device keyed by the transparent colour,
// or the shared surface of a global picture ("globalpicture_" and its registered name). Either way
// the object keeps a readable copy of the picture for its hit tests.
//
// Pictures are never written after loading, so all the objects that name one file share one
// decode of it, and on the accelerated path one surface of it, for as long as any of them holds it.
#include "objects/GameObject.h"

#include "core/DataError.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GlobalRegistries.h"
#include "objects/PictureSurfaces.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <system_error>

namespace tovrik {
namespace {

// A file as it is now: a changed file is decoded again.
struct FileStamp {
    uintmax_t nSize = 0;
    std::filesystem::file_time_type time;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code error;
    FileStamp stamp{std::filesystem::file_size(path, error), {}};
    if (!error) stamp.time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

// A picture that objects hold now. The entry itself holds nothing: it goes with its last holder.
struct SharedPicture {
    FileStamp stamp;
    std::weak_ptr<image::Bitmap> ptrBitmap;
    // The surface and the device it belongs to; another device makes its own.
    std::weak_ptr<platform::RenderSurface> ptrSurface;
    const platform::GraphicsDevice* ptrDevice = nullptr;
};

// By the file's native path, as the game directory gives it.
std::map<std::string, SharedPicture, std::less<>>& SharedPictures() {
    static std::map<std::string, SharedPicture, std::less<>> pictures;
    return pictures;
}

std::optional<std::string> FindPictureFile(const std::string& gamePath) {
    std::optional<std::string> file = CurrentGameDirectory().FindExisting(gamePath);
    if (!file) diag::Warn("{}: the picture file does not exist", gamePath);
    return file;
}

// The file's pixels: those that objects hold already, unless the file changed since, else a new
// decode.
std::shared_ptr<image::Bitmap> SharedBitmapOf(const std::string& file) {
    auto& pictures = SharedPictures();
    std::erase_if(pictures, [](const auto& entry) { return entry.second.ptrBitmap.expired(); });
    const std::optional<FileStamp> stamp = StampOf(file);
    const auto found = pictures.find(file);
    if (found != pictures.end() && stamp && found->second.stamp == *stamp) {
        if (std::shared_ptr<image::Bitmap> held = found->second.ptrBitmap.lock()) return held;
    }
    std::shared_ptr<image::Bitmap> bitmap = LoadPictureFile(file);
    if (bitmap && stamp) {
        pictures[file] = SharedPicture{*stamp, bitmap, {}, nullptr};
    } else if (found != pictures.end()) {
        pictures.erase(found);
    }
    return bitmap;
}

// The keyed surface of the file's pixels on the current device, made once while objects hold it.
std::shared_ptr<platform::RenderSurface> SharedSurfaceOf(const std::string& file,
                                                         const std::shared_ptr<image::Bitmap>& bitmap) {
    const platform::GraphicsDevice* device = PictureDevice();
    const auto found = SharedPictures().find(file);
    const bool shareable = found != SharedPictures().end() && found->second.ptrBitmap.lock() == bitmap;
    if (shareable && found->second.ptrDevice == device) {
        if (std::shared_ptr<platform::RenderSurface> held = found->second.ptrSurface.lock()) return held;
    }
    std::shared_ptr<platform::RenderSurface> surface = MakePictureSurface(bitmap, true);
    if (shareable && surface) {
        found->second.ptrSurface = surface;
        found->second.ptrDevice = device;
    }
    return surface;
}

}  // namespace

void GameObject::LoadPicture() {
    PictureHandle.reset();
    m_ptrPictureDD.reset();
    const bool directX = Globals().g_bDirectX;
    if (directX && ContainsNoCase(PictureName, "globalpicture_")) {
        const std::string name = SF_remove(PictureName, "globalpicture_");
        const std::shared_ptr<PictureReference> global = FindGlobalPicture(name);
        if (!global) throw DataError(fmt::format("no global picture '{}'", name));
        PictureName = global->m_strObjectPicture;
        m_ptrPictureDD = global->m_ptrPictureDD;
        m_hPictureBitmap = global->m_ptrPictureBitmap;
        if (m_ptrPictureDD && m_hPictureBitmap) RefillPictureSurface(*m_ptrPictureDD, *m_hPictureBitmap);
        return;
    }
    // The bitmap path knows no global pictures: the whole text is a file path.
    const std::optional<std::string> file = FindPictureFile(PictureName);
    m_hPictureBitmap = file ? SharedBitmapOf(*file) : nullptr;
    if (!directX) {
        PictureHandle = m_hPictureBitmap;
        return;
    }
    if (!m_hPictureBitmap) return;
    m_ptrPictureDD = SharedSurfaceOf(*file, m_hPictureBitmap);
    if (!m_ptrPictureDD && PictureDevice() != nullptr) {
        ReportOnce(fmt::format("the picture {} could not be made a surface", PictureName));
    }
}

std::unique_ptr<image::Bitmap> GameObject::GetFrameAsObject(std::string_view framename) const {
    const std::shared_ptr<AnimationFrame> frame = QueryFrameState(framename);
    if (!frame || !m_hPictureBitmap) return nullptr;
    auto copy = std::make_unique<image::Bitmap>(frame->width, frame->height);
    copy->CopyFrom(*m_hPictureBitmap,
                   image::PixelRect::FromSize(frame->textureX, frame->textureY, frame->width, frame->height), 0, 0);
    return copy;
}

}  // namespace tovrik
