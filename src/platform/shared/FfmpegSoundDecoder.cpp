/*
 * Turns one sound file into 16-bit stereo PCM at the mixer's rate, a block at a time.
 * FfmpegSoundDecoder::Open builds a Decoding, which reads one regular file through FileInput's
 * callbacks, opens it as ASF with no protocol and no further files, then opens a decoder for the
 * best audio stream. Each DecodeMore reads packets and sends them to the decoder, converts every
 * frame through a resampler made from the first frame, and appends the result to the caller's
 * vector until the frames asked for are out. At the file's end, on failure or at the length cap,
 * Finish drains the decoder and the resampler and reports.
 */
#include "platform/shared/FfmpegSoundDecoder.h"

#include "core/Diagnostics.h"
#include "platform/shared/RegularFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <array>
#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrik::platform {

using audio::PcmSound;
using audio::SoundStream;

namespace {

// FFmpeg's free functions take a pointer to the pointer, so each deleter passes the address of its
// own copy.
struct FormatCloser {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct CodecFreer {
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct ResamplerFreer {
    void operator()(SwrContext* p) const { swr_free(&p); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

// The containers of the game's sounds (".wma" files are ASF). Nothing else is probed: no
// playlist, no format that names further files or addresses.
constexpr const char* kSoundContainers = "asf";
// Size of the buffer FFmpeg fills through Read, taken from av_malloc so that FFmpeg may manage it.
constexpr int kReadBufferBytes = 64 * 1024;

// FFmpeg reads the one regular file we opened through these callbacks; it is given no protocol
// and no way to open anything else.
class FileInput {
public:
    FileInput() = default;
    // FFmpeg keeps this object's address as the callbacks' opaque pointer, so it must neither be
    // copied nor moved.
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    ~FileInput() {
        // avio_context_free leaves the buffer alone, and FFmpeg may swap it for another while
        // reading. It is freed through the context's own field, and only when a context exists.
        if (m_ptrContext != nullptr) av_freep(&m_ptrContext->buffer);
        avio_context_free(&m_ptrContext);
    }

    // False with the reason in errorText.
    bool Open(const std::string& path, std::string& errorText) {
        m_fd = OpenRegularFile(path, errorText);
        if (!m_fd.IsOpen()) return false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBufferBytes));
        if (buffer != nullptr) {
            // The write flag is 0 and no write callback is given, so the context is read-only.
            // Passing this lets the static callbacks reach m_fd.
            m_ptrContext = avio_alloc_context(buffer, kReadBufferBytes, 0, this, &Read, nullptr, &Seek);
        }
        if (m_ptrContext == nullptr) {
            // Covers both failed allocations: av_free accepts null when the buffer itself failed,
            // and frees the buffer when only the context failed.
            av_free(buffer);
            errorText = "cannot be read: out of memory";
            return false;
        }
        return true;
    }
    AVIOContext* Context() const { return m_ptrContext; }

private:
    static int Read(void* opaque, uint8_t* buffer, int size) {
        const int fd = static_cast<FileInput*>(opaque)->m_fd.Get();
        for (;;) {
            // Retries interrupted reads. FFmpeg expects end of file as AVERROR_EOF rather than 0,
            // and other errno values as negative AVERROR codes.
            const ssize_t got = ::read(fd, buffer, static_cast<size_t>(size));
            if (got > 0) return static_cast<int>(got);
            if (got == 0) return AVERROR_EOF;
            if (errno != EINTR) return AVERROR(errno);
        }
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        const int fd = static_cast<FileInput*>(opaque)->m_fd.Get();
        // AVSEEK_SIZE asks for the file's length, not a move, and fstat answers it.
        if (whence == AVSEEK_SIZE) {
            struct stat status {};
            return ::fstat(fd, &status) == 0 ? static_cast<int64_t>(status.st_size) : AVERROR(errno);
        }
        // AVSEEK_FORCE is a hint bit and is stripped, so lseek gets a plain SEEK_SET, SEEK_CUR or
        // SEEK_END.
        const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
        return at >= 0 ? static_cast<int64_t>(at) : AVERROR(errno);
    }

    UniqueFd m_fd;
    AVIOContext* m_ptrContext = nullptr;
};

// Formats that refer to further files would open them here: every such attempt is refused.
int RefuseFurtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    // Installed as the context's io_open, so any nested open fails with EPERM.
    return AVERROR(EPERM);
}

// Whether the container's header already says all the decoder needs of its sound: its codec, rate and
// channels. Then reading packets ahead to find out is wasted work.
bool HeaderDescribesSound(const AVFormatContext& format) {
    // One complete audio stream is enough. For example, a stream with a known codec, 44100 Hz and
    // 2 channels answers true, while a codec of NONE or 0 channels leaves the stream info probe to
    // run.
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        const AVCodecParameters& sound = *format.streams[i]->codecpar;
        if (sound.codec_type == AVMEDIA_TYPE_AUDIO && sound.codec_id != AV_CODEC_ID_NONE && sound.sample_rate > 0 &&
            sound.ch_layout.nb_channels > 0) {
            return true;
        }
    }
    return false;
}

std::string ErrorText(int error) {
    // The buffer is zero-initialised and sized for FFmpeg's longest message.
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(error, text.data(), text.size());
    return text.data();
}

// One file being decoded, block by block; failures leave a description in m_strError.
class Decoding final : public SoundStream {
public:
    explicit Decoding(const std::string& path) : m_strPath(path) {}

    bool Open();
    bool DecodeMore(std::vector<int16_t>& samples, int64_t frames) override;
    int64_t ExpectedFrames() const override { return m_nExpectedFrames; }
    const std::string& Error() const override { return m_strError; }

private:
    bool ReadPacket();
    bool Finish();
    int64_t LengthFromContainer() const;
    // Always returns false, so callers can end with return Fail(...). A non-zero error adds
    // FFmpeg's text for it.
    bool Fail(std::string_view what, int error = 0);
    bool OpenFile();
    bool OpenDecoder();
    bool SendAndReceive(const AVPacket* packet);
    bool Convert(const AVFrame* frame);
    bool MakeResampler(const AVFrame& frame);
    bool Append(const uint8_t* const* input, int inputFrames);

    std::string m_strPath;
    std::string m_strError;
    // Declared before the format context, which reads through it until it is closed.
    FileInput m_input;
    FormatPtr m_ptrFormat;
    CodecPtr m_ptrCodec;
    ResamplerPtr m_ptrResampler;
    PacketPtr m_ptrPacket;
    // Index of the chosen audio stream in the format context, or a negative code until OpenDecoder
    // succeeds.
    int m_nStream = -1;
    // Packets the decoder rejected as invalid data. They are skipped and counted, and reported as
    // a warning at the end.
    int m_nBadPackets = 0;
    // The container's length in output frames, 0 when unknown, capped at kMaxSeconds.
    int64_t m_nExpectedFrames = 0;
    // Frames appended over all DecodeMore calls. It never exceeds the cap, because Append trims to
    // it.
    int64_t m_nFramesOut = 0;
    // Set once the cap is reached. No more frames are received, and the decoder is not drained.
    bool m_bTooLong = false;
    // Set by Finish. Every later DecodeMore returns false at once.
    bool m_bEnded = false;
    // Where the current DecodeMore appends.
    std::vector<int16_t>* m_pSamples = nullptr;
};

bool Decoding::Fail(std::string_view what, int error) {
    // Gives, for example, "The sound file a.wma cannot be opened: <FFmpeg's text>."
    m_strError = error == 0
                     ? fmt::format("The sound file {} {}.", m_strPath, what)
                     : fmt::format("The sound file {} {}: {}.", m_strPath, what, ErrorText(error));
    return false;
}

bool Decoding::OpenFile() {
    std::string why;
    // The reason from FileInput is already phrased to follow the file name, e.g. "is not a regular
    // file".
    if (!m_input.Open(m_strPath, why)) return Fail(why);
    AVFormatContext* format = avformat_alloc_context();
    if (format == nullptr) return Fail("cannot be opened", AVERROR(ENOMEM));
    // Setting pb with AVFMT_FLAG_CUSTOM_IO makes avformat_open_input read through FileInput. It
    // also leaves that context to FileInput when the format context is closed.
    format->pb = m_input.Context();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseFurtherFiles;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kSoundContainers, 0);
    // An empty protocol whitelist admits no protocol at all.
    av_dict_set(&options, "protocol_whitelist", "", 0);
    // The container is named, not guessed: no other format's reader looks at the file.
    const AVInputFormat* container = av_find_input_format(kSoundContainers);
    // On failure FFmpeg frees the context itself.
    const int error = avformat_open_input(&format, nullptr, container, &options);
    // avformat_open_input hands back the options it did not use, and the whole dictionary is freed
    // either way.
    av_dict_free(&options);
    if (error < 0) return Fail("cannot be opened", error);
    // Taken over only after success, since a failed open has already freed format.
    m_ptrFormat.reset(format);
    if (!HeaderDescribesSound(*format)) {
        // The probe reads packets ahead, so it runs only when the header left codec, rate or
        // channels unknown.
        if (const int infoError = avformat_find_stream_info(format, nullptr); infoError < 0) {
            return Fail("cannot be read", infoError);
        }
    }
    return true;
}

bool Decoding::OpenDecoder() {
    const AVCodec* codec = nullptr;
    // Answers the stream index or a negative code, and fills codec with the decoder to use.
    m_nStream = av_find_best_stream(m_ptrFormat.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_nStream == AVERROR_DECODER_NOT_FOUND) return Fail("uses a sound format we cannot decode");
    if (m_nStream < 0) return Fail("holds no sound");
    m_ptrCodec.reset(avcodec_alloc_context3(codec));
    if (!m_ptrCodec) return Fail("cannot be decoded", AVERROR(ENOMEM));
    const AVStream* stream = m_ptrFormat->streams[m_nStream];
    int error = avcodec_parameters_to_context(m_ptrCodec.get(), stream->codecpar);
    if (error < 0) return Fail("cannot be decoded", error);
    // Gives the decoder the unit of the packets' timestamps.
    m_ptrCodec->pkt_timebase = stream->time_base;
    error = avcodec_open2(m_ptrCodec.get(), codec, nullptr);
    if (error < 0) return Fail("cannot be decoded", error);
    return true;
}

bool Decoding::MakeResampler(const AVFrame& frame) {
    AVChannelLayout input{};
    // A layout without a channel order gets the default layout for its channel count, and a count
    // of 0 is treated as 1.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels == 0) {
        av_channel_layout_default(&input, std::max(frame.ch_layout.nb_channels, 1));
    } else if (av_channel_layout_copy(&input, &frame.ch_layout) < 0) {
        return Fail("cannot be converted", AVERROR(ENOMEM));
    }
    AVChannelLayout output = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* resampler = nullptr;
    // Built once, from the first decoded frame's layout, sample format and rate. The output is
    // always interleaved S16 stereo at PcmSound::kSampleRate.
    int error = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, PcmSound::kSampleRate,
                                    &input, static_cast<AVSampleFormat>(frame.format),
                                    frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    // Owned before any check, so a failed setup still frees it.
    m_ptrResampler.reset(resampler);
    // A mono sound plays at full level on both sides, not 3 dB down as a centre channel would.
    if (error >= 0 && frame.ch_layout.nb_channels == 1) {
        constexpr std::array<double, 2> kMonoToBoth{1.0, 1.0};
        // With one input channel the stride is 1, so the two weights are the left and right gains,
        // both full.
        error = swr_set_matrix(resampler, kMonoToBoth.data(), 1);
    }
    // The custom matrix goes in before swr_init, and every step here runs only while the previous
    // one succeeded.
    if (error >= 0) error = swr_init(resampler);
    if (error < 0) return Fail("cannot be converted", error);
    return true;
}

// Converts input (null: drain the resampler) and appends it to the sound, up to the length limit.
bool Decoding::Append(const uint8_t* const* input, int inputFrames) {
    // The cap in samples: kMaxSeconds times the rate times the channel count.
    constexpr size_t kMaxSamples =
        size_t{FfmpegSoundDecoder::kMaxSeconds} * PcmSound::kSampleRate * PcmSound::kChannels;
    auto& samples = *m_pSamples;
    // swr_get_out_samples bounds the frames this input, plus what the resampler still holds, can
    // give. Space is reserved for that many, then cut back to what swr_convert made.
    const int room = swr_get_out_samples(m_ptrResampler.get(), inputFrames);
    if (room < 0) return Fail("cannot be converted", room);
    const size_t before = samples.size();
    samples.resize(before + static_cast<size_t>(room) * PcmSound::kChannels);
    // The output is packed S16, so a single plane starts at the first new sample.
    auto* out = reinterpret_cast<uint8_t*>(samples.data() + before);
    const int made = swr_convert(m_ptrResampler.get(), &out, room,
                                 const_cast<const uint8_t**>(input), inputFrames);
    if (made < 0) {
        // A failed conversion drops the space it was given, leaving samples as before.
        samples.resize(before);
        return Fail("cannot be converted", made);
    }
    samples.resize(before + static_cast<size_t>(made) * PcmSound::kChannels);
    m_nFramesOut += made;
    // Worked case with two channels and a cap of 100 samples (50 frames): earlier calls gave 45
    // frames and this one made 10, so 55 frames is 110 samples, 10 over. The last 10 samples are
    // dropped and m_nFramesOut becomes 50. The min trims only what this call added.
    if (static_cast<size_t>(m_nFramesOut) * PcmSound::kChannels > kMaxSamples) {
        const size_t over = static_cast<size_t>(m_nFramesOut) * PcmSound::kChannels - kMaxSamples;
        samples.resize(samples.size() - std::min(over, samples.size() - before));
        m_nFramesOut = static_cast<int64_t>(kMaxSamples / PcmSound::kChannels);
        m_bTooLong = true;
    }
    return true;
}

bool Decoding::Convert(const AVFrame* frame) {
    // The resampler is made from the first frame that reaches here.
    if (!m_ptrResampler && !MakeResampler(*frame)) return false;
    // extended_data points at every plane, so planar and packed input both work.
    return Append(frame->extended_data, frame->nb_samples);
}

bool Decoding::SendAndReceive(const AVPacket* packet) {
    // A null packet puts the decoder into draining, and Finish uses that.
    const int sent = avcodec_send_packet(m_ptrCodec.get(), packet);
    // A damaged packet costs its own sound only.
    if (sent == AVERROR_INVALIDDATA) {
        ++m_nBadPackets;
        return true;
    }
    // EOF on sending means draining has already begun. The remaining frames are still received
    // below.
    if (sent < 0 && sent != AVERROR_EOF) return Fail("cannot be decoded", sent);
    FramePtr frame(av_frame_alloc());
    if (!frame) return Fail("cannot be decoded", AVERROR(ENOMEM));
    // Once the cap is reached, frames still in the decoder are left unread.
    while (!m_bTooLong) {
        const int received = avcodec_receive_frame(m_ptrCodec.get(), frame.get());
        // EAGAIN means the decoder needs another packet, and EOF that it is fully drained.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) break;
        if (received == AVERROR_INVALIDDATA) {
            ++m_nBadPackets;
            continue;
        }
        if (received < 0) return Fail("cannot be decoded", received);
        const bool converted = Convert(frame.get());
        // Unreffed so the same frame can be filled again on the next pass.
        av_frame_unref(frame.get());
        if (!converted) return false;
    }
    return true;
}

int64_t Decoding::LengthFromContainer() const {
    const AVStream* stream = m_ptrFormat->streams[m_nStream];
    double seconds = 0.0;
    // The stream's duration in its time base wins, else the container's in AV_TIME_BASE units. For
    // example, 90000 at 1/1000 is 90 s, giving 90 × kSampleRate frames. The result is 0 when
    // neither is known.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    } else if (m_ptrFormat->duration != AV_NOPTS_VALUE && m_ptrFormat->duration > 0) {
        seconds = static_cast<double>(m_ptrFormat->duration) / AV_TIME_BASE;
    }
    seconds = std::min(seconds, static_cast<double>(FfmpegSoundDecoder::kMaxSeconds));
    return static_cast<int64_t>(seconds * PcmSound::kSampleRate);
}

bool Decoding::Open() {
    if (!OpenFile() || !OpenDecoder()) return false;
    m_ptrPacket.reset(av_packet_alloc());
    if (!m_ptrPacket) return Fail("cannot be decoded", AVERROR(ENOMEM));
    m_nExpectedFrames = LengthFromContainer();
    return true;
}

// One packet of the file decoded and converted; false at the file's end or on failure.
bool Decoding::ReadPacket() {
    // Any read failure, end of file included, ends the reading. Finish tells them apart only by an
    // error already recorded.
    if (av_read_frame(m_ptrFormat.get(), m_ptrPacket.get()) < 0) return false;
    // Packets of other streams are dropped and count as read.
    const bool ok = m_ptrPacket->stream_index != m_nStream || SendAndReceive(m_ptrPacket.get());
    av_packet_unref(m_ptrPacket.get());
    return ok;
}

// Drains the decoder and the resampler after the last packet and says what was wrong on the way.
bool Decoding::Finish() {
    // Set first, so that even a failed Finish ends the stream.
    m_bEnded = true;
    // A failure on the way has already described itself.
    if (!m_strError.empty()) return false;
    // The decoder is drained before the resampler, so the resampler's last call sees every frame.
    // Both are skipped once the sound was cut.
    if (!m_bTooLong && !SendAndReceive(nullptr)) return false;
    if (m_ptrResampler && !m_bTooLong && !Append(nullptr, 0)) return false;
    if (m_nFramesOut == 0) return Fail("holds no sound we can decode");
    if (m_nBadPackets > 0) {
        diag::Warn("{}: {} damaged packets skipped", m_strPath, m_nBadPackets);
    }
    if (m_bTooLong) {
        diag::Warn("{}: cut at {} seconds", m_strPath, FfmpegSoundDecoder::kMaxSeconds);
    }
    return true;
}

bool Decoding::DecodeMore(std::vector<int16_t>& samples, int64_t frames) {
    if (m_bEnded) return false;
    m_pSamples = &samples;
    const int64_t target = m_nFramesOut + frames;
    // The body is empty. Reading stops when enough frames are out, at the cap, on an error, or
    // when no packet can be read.
    while (m_nFramesOut < target && !m_bTooLong && m_strError.empty() && ReadPacket()) {
    }
    // Falling short of the target means the file ended or failed. Ending exactly on the target
    // leaves Finish to the next call, which reads nothing.
    if (m_nFramesOut < target || m_bTooLong || !m_strError.empty()) Finish();
    m_pSamples = nullptr;
    // False once Finish has run, even when this call still appended the last samples. Error() is
    // empty then unless something failed.
    return !m_bEnded;
}

}  // namespace

FfmpegSoundDecoder::FfmpegSoundDecoder() {
    // FFmpeg's own chatter about a damaged file would reach standard error; our reports say it.
    static std::once_flag quiet;
    // The level is process-wide and set once however many decoders are made.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
}

// A stream comes back only when file, container, decoder and packet all opened. Otherwise the
// reason is copied out.
std::unique_ptr<SoundStream> FfmpegSoundDecoder::Open(const std::string& path, std::string& errorText) {
    auto decoding = std::make_unique<Decoding>(path);
    if (!decoding->Open()) {
        errorText = decoding->Error();
        return nullptr;
    }
    return decoding;
}

}  // namespace tovrik::platform
