// The ground of tests on objects that live: the animated-object registry, an active program, the
// virtual clock to step animation timers with, and sound states that play generated tones.
#pragma once

#include "EngineFixture.h"
#include "ObjectBuilder.h"
#include "audio/support/WmaWriter.h"
#include "objects/DShowObj.h"
#include "objects/SoundState.h"
#include "platform/TimerService.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrik::testing {

class LivingObjectFixture : public EngineFixture {
protected:
    LivingObjectFixture() {
        Globals().g_colAnimatedObjects = std::make_unique<AnimatedObjects>();
        Globals().g_bAppActive = true;
    }

    void Advance(int64_t ms) { platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, ms); }

    static std::vector<std::string> FrameNames(const GameObject& object) {
        std::vector<std::string> names;
        for (const auto& frame : object.m_colCurrFrames) names.push_back(frame->Name);
        return names;
    }

    // The object registered in the animated-object registry under its timer id, if any.
    std::shared_ptr<GameObject> Registered(const GameObject& object) const {
        const auto* found = Globals().g_colAnimatedObjects->Find(object.TimerID);
        return found ? *found : nullptr;
    }

    // A sound state of the object playing a tone of that length through the object's player, as
    // the object's sound file loader sets one up.
    std::shared_ptr<SoundState> GiveSound(const std::shared_ptr<GameObject>& object, const std::string& name,
                                          double seconds) {
        const std::string file = name + ".wma";
        const std::string error = WriteToneWma(game.Path() / file, {.dSeconds = seconds});
        EXPECT_EQ(error, "");
        if (!object->m_ptrDShowObj) object->m_ptrDShowObj = std::make_shared<DShowObj>();
        auto sound = std::make_shared<SoundState>();
        sound->Name = name;
        sound->SetParent(object);
        sound->Initialize("\\" + file, false);
        EXPECT_TRUE(sound->IsValid());
        EXPECT_TRUE(object->m_colSoundStates.Add(name, sound));
        return sound;
    }
};

}  // namespace tovrik::testing
