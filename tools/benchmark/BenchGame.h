// A game run inside the benchmark program: the platform (headless on virtual time, or the desktop
// window), the game started on it, and the few moves the measurements need (clicks, waiting, drawing
// a frame). Every picture file the game decodes is recorded, and headless every sound file it opens,
// so that a measurement can decode the same files again as its floor.
#pragma once

#include "audio/SoundDecoder.h"
#include "logic/GameLogicLayer.h"
#include "logic/GameWindowEvents.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <span>
#include <vector>

namespace tovrik::bench {

// Milliseconds on a steady clock.
double NowMs();

// Passes loads on to the platform's own picture files, keeping the paths and the time they took.
class RecordingPictureFiles final : public platform::PictureFiles {
public:
    explicit RecordingPictureFiles(std::unique_ptr<platform::PictureFiles> inner) : m_ptrInner(std::move(inner)) {}
    std::unique_ptr<image::Bitmap> Load(const std::string& path) override {
        m_loaded.push_back(path);
        const double start = NowMs();
        std::unique_ptr<image::Bitmap> bitmap = m_ptrInner->Load(path);
        m_fLoadMs += NowMs() - start;
        return bitmap;
    }
    std::unique_ptr<image::Bitmap> Decode(std::span<const uint8_t> bytes, const std::string& name) override {
        return m_ptrInner->Decode(bytes, name);
    }
    bool SaveBmp(const image::Bitmap& bitmap, const std::string& path) override {
        return m_ptrInner->SaveBmp(bitmap, path);
    }
    bool SavePng(const image::Bitmap& bitmap, const std::string& path) override {
        return m_ptrInner->SavePng(bitmap, path);
    }
    std::vector<std::string> TakeLoaded() { return std::exchange(m_loaded, {}); }
    // The time the loads took since the last call.
    double TakeLoadMs() { return std::exchange(m_fLoadMs, 0.0); }
    platform::PictureFiles& Inner() { return *m_ptrInner; }

private:
    std::unique_ptr<platform::PictureFiles> m_ptrInner;
    std::vector<std::string> m_loaded;
    double m_fLoadMs = 0;
};

// Passes sound files on to the platform's decoder, keeping the paths and the time that opening and
// decoding them took.
class RecordingSoundDecoder final : public audio::SoundDecoder {
public:
    explicit RecordingSoundDecoder(std::unique_ptr<audio::SoundDecoder> inner) : m_ptrInner(std::move(inner)) {}
    std::unique_ptr<audio::SoundStream> Open(const std::string& path, std::string& errorText) override;
    std::vector<std::string> TakeOpened() { return std::exchange(m_opened, {}); }
    // The time spent opening and decoding since the last call.
    double TakeDecodeMs() { return std::exchange(m_fDecodeMs, 0.0); }
    audio::SoundDecoder& Inner() { return *m_ptrInner; }

private:
    class TimedStream;

    std::unique_ptr<audio::SoundDecoder> m_ptrInner;
    std::vector<std::string> m_opened;
    double m_fDecodeMs = 0;
};

class BenchGame {
public:
    BenchGame(const std::filesystem::path& gameDirectory, bool video);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False, with a note on standard error, when the game did not start.
    bool Start();
    // Lets ms pass: the virtual clock headless, the real one (running the event loop's work) on video.
    void Wait(int ms);
    void Click(int x, int y);
    // Waits in small steps until the current screen is another than `from` or ms passed.
    bool WaitForScreenChange(const std::string& from, int ms);
    std::string CurrentScreenName() const;
    // One draw tick, as the draw timer makes it.
    void DrawTick();
    // Runs the desktop's own event loop for ms of real time.
    void RunEventLoop(int ms);

    GameLogicLayer& Layer() const;
    RecordingPictureFiles& Pictures() { return *m_ptrPictures; }
    // Headless only (the window's sounds go to the sound card's own media system): null on video.
    RecordingSoundDecoder* Sounds() { return m_ptrSounds; }
    platform::Platform& Platform() { return *m_ptrPlatform; }
    bool IsVideo() const { return m_bVideo; }
    // What draws the window's frames.
    std::string RendererName() const { return m_ptrWindow->Graphics().RendererName(); }

private:
    bool m_bVideo;
    std::unique_ptr<platform::Platform> m_ptrPlatform;
    RecordingPictureFiles* m_ptrPictures = nullptr;
    RecordingSoundDecoder* m_ptrSounds = nullptr;
    std::unique_ptr<platform::GameWindow> m_ptrWindow;
    GameWindowEvents m_events;
};

// Picture files (file-system paths) of the visible objects with pictures in the trees drawn now.
std::vector<std::string> DrawnPictureFiles(const GameLogicLayer& layer);
// The pixels the frame's copies cover on the 800 x 600 screen, counted once per copy.
long DrawnPixelCount(const GameLogicLayer& layer);

}  // namespace tovrik::bench
