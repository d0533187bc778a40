/*
 * Encodes a sine tone as WMA version 2 in an ASF file through FFmpeg and returns an empty string
 * or the failing step with FFmpeg's error text. WriteToneWma builds a ToneEncoder, whose Write
 * runs the steps in a fixed order: open the file and encoder and write the header, feed the tone
 * in encoder-sized frames, flush the encoder, then write the trailer. Each step runs only if the
 * steps before it returned no error. The unique_ptr deleters release the format context, file,
 * codec context, packets and frames on every path, including early returns.
 */
#include "audio/support/WmaWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace tovrik::testing {
namespace {

// The file is closed only when avio_open got as far as opening it, since OpenOutput can fail
// before that; the format context is freed either way.
struct OutputCloser {
    void operator()(AVFormatContext* p) const {
        if (p->pb != nullptr) avio_closep(&p->pb);
        avformat_free_context(p);
    }
};
// FFmpeg's free calls take the address of a pointer, so these deleters hand them their own local
// copy.
struct CodecFreer {
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};

// Builds "step: message"; the buffer is AV_ERROR_MAX_STRING_SIZE long, so av_strerror's text fits
// in it.
std::string Failed(const char* step, int error) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(error, text.data(), text.size());
    return std::string(step) + ": " + text.data();
}

class ToneEncoder {
public:
    ToneEncoder(const std::filesystem::path& path, const WmaTone& tone)
        : m_path(path), m_tone(tone) {}

    std::string Write() {
        std::string error = OpenOutput();
        if (error.empty()) error = WriteSamples();
        // The flush comes only after every sample has been sent, and the trailer only after every
        // flushed packet has been written.
        if (error.empty()) error = Drain(true);
        if (error.empty()) {
            const int written = av_write_trailer(m_output.get());
            if (written < 0) error = Failed("trailer", written);
        }
        return error;
    }

private:
    std::string OpenOutput() {
        AVFormatContext* output = nullptr;
        // The format is chosen by the name "asf" and not guessed from the path's extension.
        int error = avformat_alloc_output_context2(&output, nullptr, "asf", m_path.c_str());
        if (error < 0) return Failed("output", error);
        m_output.reset(output);
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (codec == nullptr) return "no WMA encoder";
        m_codec.reset(avcodec_alloc_context3(codec));
        m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_codec->sample_rate = m_tone.nSampleRate;
        av_channel_layout_default(&m_codec->ch_layout, m_tone.nChannels);
        // The bit rate is 64000 per channel, so a stereo tone is encoded at 128000.
        m_codec->bit_rate = 64000 * m_tone.nChannels;
        m_codec->time_base = AVRational{1, m_tone.nSampleRate};
        // With a global header, the encoder puts its setup into extradata;
        // avcodec_parameters_from_context then copies it to the stream.
        if (output->oformat->flags & AVFMT_GLOBALHEADER) {
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if ((error = avcodec_open2(m_codec.get(), codec, nullptr)) < 0) {
            return Failed("encoder", error);
        }
        // The stream's parameters are copied only after avcodec_open2, so frame_size and extradata
        // are already set.
        m_stream = avformat_new_stream(output, nullptr);
        avcodec_parameters_from_context(m_stream->codecpar, m_codec.get());
        // Timestamps count samples, so the time base is one sample: at 44100 Hz it is 1/44100.
        m_stream->time_base = m_codec->time_base;
        if ((error = avio_open(&output->pb, m_path.c_str(), AVIO_FLAG_WRITE)) < 0) {
            return Failed("file", error);
        }
        if ((error = avformat_write_header(output, nullptr)) < 0) return Failed("header", error);
        return {};
    }

    std::string WriteSamples() {
        // The tone's length in frames: 40 s at 44100 Hz gives 1764000.
        const auto tone = static_cast<int64_t>(std::lround(m_tone.dSeconds * m_tone.nSampleRate));
        // The encoder holds one block back and cannot be flushed: a block of silence brings out
        // the tone's last one.
        const int64_t total = tone + m_codec->frame_size;
        std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
        // The last frame may be shorter than frame_size, because nb_samples is capped at what
        // remains of total.
        for (int64_t start = 0; start < total; start += m_codec->frame_size) {
            frame->nb_samples =
                static_cast<int>(std::min<int64_t>(m_codec->frame_size, total - start));
            frame->format = m_codec->sample_fmt;
            frame->sample_rate = m_tone.nSampleRate;
            av_channel_layout_copy(&frame->ch_layout, &m_codec->ch_layout);
            // A fresh buffer is allocated on each pass because av_frame_unref releases the
            // previous one after sending.
            int error = av_frame_get_buffer(frame.get(), 0);
            if (error < 0) return Failed("frame", error);
            FillSine(*frame, start, tone);
            frame->pts = start;
            error = avcodec_send_frame(m_codec.get(), frame.get());
            av_frame_unref(frame.get());
            if (error < 0) return Failed("encode", error);
            // Draining after each frame writes packets as they are ready instead of letting them
            // pile up in the encoder.
            if (std::string drained = Drain(false); !drained.empty()) return drained;
        }
        return {};
    }

    // Frames from toneFrames on are silent.
    void FillSine(AVFrame& frame, int64_t start, int64_t toneFrames) const {
        for (int channel = 0; channel < m_tone.nChannels; ++channel) {
            auto* samples = reinterpret_cast<float*>(frame.data[channel]);
            for (int i = 0; i < frame.nb_samples; ++i) {
                // t comes from the absolute frame index, so the sine carries on across frames
                // without a jump in phase.
                const double t = static_cast<double>(start + i) / m_tone.nSampleRate;
                samples[i] = start + i >= toneFrames ? 0.0F : static_cast<float>(
                    m_tone.dAmplitude * std::sin(2.0 * std::numbers::pi * m_tone.dFrequency * t));
            }
        }
    }

    // Writes every packet the encoder has ready; at the end of the tone it flushes the encoder
    // first.
    std::string Drain(bool endOfTone) {
        // A null frame puts the encoder into draining mode; receive then returns AVERROR_EOF once
        // it is empty.
        if (endOfTone) avcodec_send_frame(m_codec.get(), nullptr);
        std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
        while (true) {
            const int received = avcodec_receive_packet(m_codec.get(), packet.get());
            // EAGAIN means the encoder needs more input before it has another packet; EOF means
            // the flush is done.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return {};
            if (received < 0) return Failed("encode", received);
            // The muxer may change the stream's time base when it writes the header, so timestamps
            // are converted from the codec's base.
            av_packet_rescale_ts(packet.get(), m_codec->time_base, m_stream->time_base);
            packet->stream_index = m_stream->index;
            const int written = av_interleaved_write_frame(m_output.get(), packet.get());
            if (written < 0) return Failed("write", written);
        }
    }

    std::filesystem::path m_path;
    WmaTone m_tone;
    std::unique_ptr<AVFormatContext, OutputCloser> m_output;
    std::unique_ptr<AVCodecContext, CodecFreer> m_codec;
    // The stream belongs to m_output and is freed with it.
    AVStream* m_stream = nullptr;
};

}  // namespace

std::string WriteToneWma(const std::filesystem::path& path, const WmaTone& tone) {
    return ToneEncoder(path, tone).Write();
}

}  // namespace tovrik::testing
