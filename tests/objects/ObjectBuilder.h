// Small objects made in memory for tests, without files: states, frames, animations and a picture
// added directly, and a parent that records the messages it receives.
#pragma once

#include "image/Bitmap.h"
#include "objects/GameObject.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tovrik::testing {

template <typename Kind = GameObject>
std::shared_ptr<Kind> MakeObject(const std::string& name, const std::string& type = "button") {
    auto object = std::make_shared<Kind>();
    object->ObjectName = name;
    object->ObjectType = type;
    return object;
}

inline void AddState(GameObject& object, const std::string& name, const std::string& sound = "nothing",
                     const std::string& animation = "nothing", const std::string& script = "nothing") {
    (void)object.m_colObjStates.Add(name, std::make_shared<ObjState>(ObjState{name, sound, animation, script}));
}

// A frame at texture (x, y) of size w x h, drawn at the position codes screenX, screenY (-1 stable).
inline AnimationFrame& AddFrame(GameObject& object, const std::string& name, int32_t x, int32_t y, int32_t w,
                                int32_t h, int32_t screenX = -1, int32_t screenY = -1) {
    auto frame = std::make_shared<AnimationFrame>();
    frame->Name = name;
    frame->RegionName = "nothing";
    frame->textureX = x;
    frame->textureY = y;
    frame->width = w;
    frame->height = h;
    frame->ScreenX = screenX;
    frame->ScreenY = screenY;
    AnimationFrame& added = *frame;
    (void)object.m_colFrames.Add(name, std::move(frame));
    return added;
}

inline AnimationState& AddAnimation(GameObject& object, const std::string& name, int16_t interval, bool loop,
                                    std::initializer_list<std::vector<std::string>> frameSets) {
    auto animation = std::make_shared<AnimationState>();
    animation->Name = name;
    animation->Interval = interval;
    animation->SetLoopState(loop ? "loop" : "nonloop");
    for (const auto& set : frameSets) animation->AddFrameSet(set);
    AnimationState& added = *animation;
    object.AddAnimationState(std::move(animation), name);
    return added;
}

// A picture of one colour, as the object's readable copy (what hit tests read).
inline image::Bitmap& GivePicture(GameObject& object, int w, int h, image::Rgb colour) {
    auto picture = std::make_shared<image::Bitmap>(w, h);
    picture->Fill({0, 0, w, h}, colour);
    object.m_hPictureBitmap = picture;
    object.PictureName = "\\test.bmp";
    return *picture;
}

// A parent that records what reaches it, standing in for the game logic layer or a screen.
class RecordingParent final : public ObjectParent {
public:
    explicit RecordingParent(bool gameLogicLayer = false) : m_bGameLogicLayer(gameLogicLayer) {}
    void HandleMessage(std::string_view message, GameObject*) override {
        messages.emplace_back(message);
    }
    bool IsGameLogicLayer() const override { return m_bGameLogicLayer; }
    std::string ParentName() const override { return m_bGameLogicLayer ? "" : "parent"; }

    std::vector<std::string> messages;

private:
    bool m_bGameLogicLayer;
};

}  // namespace tovrik::testing
