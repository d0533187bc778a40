// An object's picture, loaded for the drawing path in force: on the bitmap path a Bitmap copied
// opaque; on the accelerated path a surface of the graphics device keyed by the transparent colour,
// or the shared surface of a global picture ("globalpicture_" and its registered name). Either way
// the object keeps a readable copy of the picture for its hit tests.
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

namespace tovrik {
namespace {

std::shared_ptr<platform::Bitmap> LoadBitmapFile(const std::string& gamePath) {
    const std::optional<std::filesystem::path> file = CurrentGameDirectory().FindExisting(gamePath);
    if (!file) {
        diag::Warn("{}: the picture file does not exist", gamePath);
        return nullptr;
    }
    return platform::CurrentPlatform().pictures->Load(file->string());
}

}  // namespace

void GameObject::LoadPicture() {
    PictureHandle.reset();
    m_ptrPictureDD.reset();
    if (!Globals().g_bDirectX) {
        // The bitmap path knows no global pictures: the whole text is a file path.
        m_hPictureBitmap = LoadBitmapFile(PictureName);
        PictureHandle = m_hPictureBitmap;
        return;
    }
    if (ContainsNoCase(PictureName, "globalpicture_")) {
        const std::string name = SF_remove(PictureName, "globalpicture_");
        const std::shared_ptr<PictureReference> global = FindGlobalPicture(name);
        if (!global) throw DataError(fmt::format("no global picture '{}'", name));
        PictureName = global->m_strObjectPicture;
        m_ptrPictureDD = global->m_ptrPictureDD;
        m_hPictureBitmap = global->m_ptrPictureBitmap;
        if (m_ptrPictureDD && m_hPictureBitmap) RefillPictureSurface(*m_ptrPictureDD, *m_hPictureBitmap);
        return;
    }
    m_hPictureBitmap = LoadBitmapFile(PictureName);
    if (!m_hPictureBitmap) return;
    m_ptrPictureDD = MakePictureSurface(*m_hPictureBitmap, true);
    if (!m_ptrPictureDD && PictureDevice() != nullptr) {
        ReportOnce(fmt::format("the picture {} could not be made a surface", PictureName));
    }
}

std::unique_ptr<platform::Bitmap> GameObject::GetFrameAsObject(std::string_view framename) const {
    const std::shared_ptr<AnimationFrame> frame = QueryFrameState(framename);
    if (!frame || !m_hPictureBitmap) return nullptr;
    auto copy = std::make_unique<platform::Bitmap>(frame->width, frame->height);
    copy->CopyFrom(*m_hPictureBitmap,
                   platform::PixelRect::FromSize(frame->textureX, frame->textureY, frame->width, frame->height), 0, 0);
    return copy;
}

}  // namespace tovrik
