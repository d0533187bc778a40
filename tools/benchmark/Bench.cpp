// The benchmark program behind tools/bench: one measurement per run, printed as one JSON line, so
// that the driver can run each in a fresh process (memory, uncached screens) and take medians.
//
//   tovrik-bench MODE --game-dir DIR [--video] [--reps N] [--seconds S]
//   frames        the hall's and a room's frame, each against a memcpy of the pixels it draws
//   change        a click on the hall's door to the room's first frame, against decoding its pictures
//                 (and, beside it, against decoding its pictures and what its sounds start with)
//   intro-decode  decoding the pictures the intro shows (the decoding part of the start-up floor)
//   idle          CPU and memory on the hall, running the event loop (for --video)
//   memory        memory on the hall after a while
//   virtual       how much faster than real time the headless game runs on the hall
#include "BenchGame.h"

#include "audio/SoundCache.h"
#include "objects/FrameComposer.h"
#include "platform/ProcessMemory.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tovrik::bench {
namespace {

// Game pixels of the moves: the intro's button, the hall's door to the doghouse's room.
constexpr int kIntroButtonX = 686, kIntroButtonY = 486;
constexpr int kRoomDoorX = 100, kRoomDoorY = 330;
constexpr int kScreenChangeLimitMs = 20000;

struct Options {
    std::string strMode;
    std::filesystem::path gameDirectory;
    bool bVideo = false;
    int nReps = 0;
    double fSeconds = 10;
};

double TimeMs(const std::function<void()>& work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps the compiler from dropping a copy whose result nothing reads.
void Touch(void* memory) { asm volatile("" : : "g"(memory) : "memory"); }

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

bool GoToHall(BenchGame& game) {
    game.Wait(500);
    const std::string intro = game.CurrentScreenName();
    game.Click(kIntroButtonX, kIntroButtonY);
    if (!game.WaitForScreenChange(intro, kScreenChangeLimitMs)) {
        fmt::print(stderr, "bench: the intro's button led nowhere\n");
        return false;
    }
    game.Wait(game.IsVideo() ? 2000 : 7000);
    return true;
}

bool GoToRoom(BenchGame& game) {
    const std::string hall = game.CurrentScreenName();
    game.Click(kRoomDoorX, kRoomDoorY);
    if (!game.WaitForScreenChange(hall, kScreenChangeLimitMs)) {
        fmt::print(stderr, "bench: the hall's door led nowhere\n");
        return false;
    }
    game.Wait(game.IsVideo() ? 2000 : 7000);
    return true;
}

// Frames of the screen on show, interleaved with a memcpy of as many pixels as a frame draws.
std::string MeasureFrames(BenchGame& game, const std::string& name, int reps) {
    const long pixels = DrawnPixelCount(game.Layer());
    std::vector<uint32_t> from(static_cast<size_t>(pixels), 0x00123456), to(static_cast<size_t>(pixels));
    std::vector<double> frames, floors;
    SetComposeEveryTick(true);
    for (int i = 0; i < reps; ++i) {
        floors.push_back(TimeMs([&] {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
            Touch(to.data());
        }));
        frames.push_back(TimeMs([&] { game.DrawTick(); }));
    }
    SetComposeEveryTick(false);
    return fmt::format("\"{0}_ms\": {1:.4f}, \"{0}_floor_ms\": {2:.4f}, \"{0}_pixels\": {3}", name,
                       Median(frames), Median(floors), pixels);
}

int64_t FramesOf(const std::vector<int16_t>& samples) {
    return static_cast<int64_t>(samples.size() / audio::PcmSound::kChannels);
}

double DecodeMs(BenchGame& game, const std::vector<std::string>& files) {
    return TimeMs([&] {
        for (const std::string& file : files) Touch(game.Pictures().Inner().Load(file).get());
    });
}

// The same, into memory the process has not used before, as a first visit of a screen decodes: the
// pictures are kept, so that the next decoding cannot reuse their memory.
double DecodeIntoFreshMemoryMs(BenchGame& game, const std::vector<std::string>& files,
                               std::vector<std::unique_ptr<image::Bitmap>>& kept) {
    return TimeMs([&] {
        for (const std::string& file : files) {
            kept.push_back(game.Pictures().Inner().Load(file));
            Touch(kept.back().get());
        }
    });
}

int Frames(BenchGame& game, const Options& options) {
    const int reps = options.nReps > 0 ? options.nReps : 200;
    if (!GoToHall(game)) return 1;
    const std::string hall = MeasureFrames(game, "hall", reps);
    if (!GoToRoom(game)) return 1;
    fmt::print("{{{}, {}, \"renderer\": \"{}\"}}\n", hall, MeasureFrames(game, "room", reps), game.RendererName());
    return 0;
}

// The decoders and samples of sound starts, kept so that the next start cannot reuse their memory.
struct KeptSounds {
    std::vector<std::unique_ptr<audio::SoundStream>> streams;
    std::vector<std::vector<int16_t>> samples;
};

// What the sound cache decodes of each file when a sound starts (the whole of a short sound, the head
// of a long one), into memory the process has not used before: the decoder, which a playing voice
// keeps open, and its samples are kept, as the pictures above are.
double DecodeSoundStartsMs(audio::SoundDecoder& decoder, const std::vector<std::string>& files, KeptSounds& kept) {
    using audio::SoundCache;
    return TimeMs([&] {
        for (const std::string& file : files) {
            std::string error;
            const std::unique_ptr<audio::SoundStream>& stream = kept.streams.emplace_back(decoder.Open(file, error));
            if (!stream) continue;
            const int64_t frames =
                stream->ExpectedFrames() > SoundCache::kWholeFrames ? SoundCache::kHeadFrames : SoundCache::kWholeFrames;
            std::vector<int16_t>& samples = kept.samples.emplace_back();
            samples.reserve(static_cast<size_t>(frames + SoundCache::kSampleSlack) * audio::PcmSound::kChannels);
            while (FramesOf(samples) < frames && stream->DecodeMore(samples, frames - FramesOf(samples))) {
            }
        }
    });
}

// One change per process: the room is cached after its first visit.
int Change(BenchGame& game, const Options& options) {
    if (game.Sounds() == nullptr) {
        fmt::print(stderr, "bench: the change is measured headless only\n");
        return 1;
    }
    if (!GoToHall(game)) return 1;
    const std::string hall = game.CurrentScreenName();
    game.Pictures().TakeLoaded();
    game.Pictures().TakeLoadMs();
    game.Sounds()->TakeOpened();
    game.Sounds()->TakeDecodeMs();
    const int64_t clickedAt = game.Platform().clock->NowMs();
    const double changeMs = TimeMs([&] {
        game.Click(kRoomDoorX, kRoomDoorY);
        game.WaitForScreenChange(hall, kScreenChangeLimitMs);
        game.DrawTick();
    });
    if (game.CurrentScreenName() == hall) return 1;
    const int64_t waitedMs = game.Platform().clock->NowMs() - clickedAt;
    // Of the click: loading its pictures, and opening and decoding its sounds.
    const double picturesMs = game.Pictures().TakeLoadMs();
    const double soundsMs = game.Sounds()->TakeDecodeMs();
    const std::vector<std::string> loaded = game.Pictures().TakeLoaded();
    const std::vector<std::string> sounds = game.Sounds()->TakeOpened();
    std::vector<double> floors, soundFloors;
    std::vector<std::unique_ptr<image::Bitmap>> kept;
    KeptSounds keptSounds;
    for (int i = 0; i < std::max(options.nReps, 5); ++i) {
        floors.push_back(DecodeIntoFreshMemoryMs(game, loaded, kept));
        soundFloors.push_back(DecodeSoundStartsMs(game.Sounds()->Inner(), sounds, keptSounds));
    }
    fmt::print("{{\"change_ms\": {:.3f}, \"change_floor_ms\": {:.3f}, \"change_files\": {}, "
               "\"change_sound_floor_ms\": {:.3f}, \"change_sounds\": {}, \"change_pictures_ms\": {:.3f}, "
               "\"change_sounds_ms\": {:.3f}, \"change_clock_ms\": {}}}\n",
               changeMs, Median(floors), loaded.size(), Median(soundFloors), sounds.size(), picturesMs, soundsMs,
               waitedMs);
    return 0;
}

int IntroDecode(BenchGame& game, const Options& options) {
    game.Wait(60);
    const std::vector<std::string> files = DrawnPictureFiles(game.Layer());
    std::vector<double> decodes;
    for (int i = 0; i < std::max(options.nReps, 20); ++i) decodes.push_back(DecodeMs(game, files));
    fmt::print("{{\"intro_decode_ms\": {:.3f}, \"intro_files\": {}}}\n", Median(decodes), files.size());
    return 0;
}

int Idle(BenchGame& game, const Options& options) {
    if (!GoToHall(game)) return 1;
    game.RunEventLoop(1000);
    const uint64_t framesStart = ComposedFrameCount();
    const double cpuStart = CpuSeconds(), wallStart = NowMs();
    game.RunEventLoop(static_cast<int>(options.fSeconds * 1000));
    const double cpu = CpuSeconds() - cpuStart, wall = (NowMs() - wallStart) / 1000;
    fmt::print("{{\"idle_cpu_percent\": {:.2f}, \"hall_rss_mb\": {:.1f}, \"idle_frames_per_second\": {:.1f}, "
               "\"renderer\": \"{}\"}}\n",
               100 * cpu / wall, ResidentMegabytes(), static_cast<double>(ComposedFrameCount() - framesStart) / wall,
               game.RendererName());
    return 0;
}

int Memory(BenchGame& game, const Options& options) {
    if (!GoToHall(game)) return 1;
    game.Wait(static_cast<int>(options.fSeconds * 1000));
    fmt::print("{{\"hall_rss_mb\": {:.1f}}}\n", ResidentMegabytes());
    return 0;
}

int VirtualSpeed(BenchGame& game, const Options& options) {
    if (!GoToHall(game)) return 1;
    const int virtualMs = static_cast<int>(options.fSeconds * 1000);
    const double wallMs = TimeMs([&] { game.Wait(virtualMs); });
    fmt::print("{{\"virtual_speed\": {:.1f}}}\n", virtualMs / wallMs);
    return 0;
}

int Run(const Options& options) {
    BenchGame game(options.gameDirectory, options.bVideo);
    if (!game.Start()) return 1;
    const std::string& mode = options.strMode;
    if (mode == "frames") return Frames(game, options);
    if (mode == "change") return Change(game, options);
    if (mode == "intro-decode") return IntroDecode(game, options);
    if (mode == "idle") return Idle(game, options);
    if (mode == "memory") return Memory(game, options);
    if (mode == "virtual") return VirtualSpeed(game, options);
    fmt::print(stderr, "bench: no mode {}\n", mode);
    return 2;
}

}  // namespace
}  // namespace tovrik::bench

int main(int argc, char** argv) {
    // As the game does, so that the figures are the game's.
    tovrik::platform::KeepFreedMemoryForReuse();
    tovrik::bench::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--game-dir" && hasValue) options.gameDirectory = argv[++i];
        else if (argument == "--video") options.bVideo = true;
        else if (argument == "--reps" && hasValue) options.nReps = std::stoi(argv[++i]);
        else if (argument == "--seconds" && hasValue) options.fSeconds = std::stod(argv[++i]);
        else if (options.strMode.empty()) options.strMode = argument;
        else {
            fmt::print(stderr, "usage: tovrik-bench MODE --game-dir DIR [--video] [--reps N] [--seconds S]\n");
            return 2;
        }
    }
    if (options.strMode.empty() || options.gameDirectory.empty()) {
        fmt::print(stderr, "usage: tovrik-bench MODE --game-dir DIR [--video] [--reps N] [--seconds S]\n");
        return 2;
    }
    return tovrik::bench::Run(options);
}
