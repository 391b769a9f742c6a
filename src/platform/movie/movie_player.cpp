/*
 * Plays a movie in separate passes over its file, each with its own Input and Decoder so that it
 * starts from the beginning. The whole sound track is decoded into memory first, then the first
 * picture's time is looked up to line the tracks up, and last the pictures are decoded one by one,
 * each held back until a steady clock reaches its time. The screen is asked between steps whether
 * to go on. decodeMovieFile() runs the same decoding with no clock and no screen, and reports what
 * came out.
 */
#include "platform/movie/movie_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Owns the open file, so it cannot be copied: two owners would close it twice. Closing is harmless
// when open() failed, as FFmpeg leaves the pointer null then.
struct Input {
    AVFormatContext* format = nullptr;
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() { avformat_close_input(&format); }
    bool open(const std::string& file) {
        if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return false;
        return avformat_find_stream_info(format, nullptr) >= 0;
    }
};

// Owns the codec context; the format passed to open() is only borrowed. A failed open() may leave
// a context behind, which the destructor frees.
struct Decoder {
    AVCodecContext* context = nullptr;
    int stream = -1;
    AVRational timeBase{1, 90000};
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { avcodec_free_context(&context); }
    bool open(AVFormatContext* format, AVMediaType type) {
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
        if (stream < 0 || codec == nullptr) return false;
        context = avcodec_alloc_context3(codec);
        if (context == nullptr ||
            avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0)
            return false;
        timeBase = format->streams[stream]->time_base;
        // Tells the decoder the unit of the packets' time stamps, which it cannot learn from the
        // codec parameters.
        context->pkt_timebase = timeBase;
        return avcodec_open2(context, codec, nullptr) >= 0;
    }
};

// Hands every frame of the decoder's stream to `use` until it answers false. Damaged
// packets are skipped (the decoder finds its footing again); reading stops at the end or
// at the first unreadable spot of the file.
void decodeStream(AVFormatContext* format, Decoder& decoder,
                  const std::function<bool(AVFrame*)>& use) {
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool going = packet != nullptr && frame != nullptr;
    auto drain = [&] {
        // One packet may yield no frame or several, so all are fetched before the next is sent.
        // The frame's data is released after `use`, which must copy what it wants to keep.
        while (going && avcodec_receive_frame(decoder.context, frame) == 0) {
            going = use(frame);
            av_frame_unref(frame);
        }
    };
    while (going && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == decoder.stream) {
            avcodec_send_packet(decoder.context, packet);
            drain();
        }
        av_packet_unref(packet);
    }
    if (going) {
        // An empty packet makes the decoder give up the frames it still holds back, such as
        // reordered pictures; without it the end of the stream would be lost.
        avcodec_send_packet(decoder.context, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
}

double secondsOf(int64_t timestamp, AVRational timeBase) {
    // A stamp of 180000 in units of 1/90000 is 2.0 seconds.
    return static_cast<double>(timestamp) * av_q2d(timeBase);
}

struct Audio {
    std::vector<std::int16_t> samples;  // interleaved
    double start = 0;                   // the first sample's time in the file
    bool timed = false;
};

// Decodes the whole sound track to 16-bit samples at the rate and channel count asked for. The
// result is empty when either is not positive or the file has no sound that can be opened.
Audio decodeAudio(const std::string& file, int rate, int channels) {
    Audio audio;
    Input input;
    Decoder decoder;
    if (rate <= 0 || channels <= 0 || !input.open(file) ||
        !decoder.open(input.format, AVMEDIA_TYPE_AUDIO))
        return audio;
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, channels);
    SwrContext* resampler = nullptr;
    AVChannelLayout inLayout{};
    int inFormat = -1, inRate = 0;
    auto append = [&](const uint8_t** in, int count) {
        // The room is an upper estimate, so the vector grows by it and then shrinks to what was
        // written: in stereo, room for 1100 and 1024 got leaves 2048 new values. A failed
        // conversion adds nothing.
        const int room = swr_get_out_samples(resampler, count);
        if (room <= 0) return;
        const size_t old = audio.samples.size();
        audio.samples.resize(old + static_cast<size_t>(room) * channels);
        auto* out = reinterpret_cast<uint8_t*>(audio.samples.data() + old);
        const int got = swr_convert(resampler, &out, room, in, count);
        audio.samples.resize(old + static_cast<size_t>(std::max(got, 0)) * channels);
    };
    decodeStream(input.format, decoder, [&](AVFrame* frame) {
        if (frame->ch_layout.nb_channels <= 0 || frame->sample_rate <= 0) return true;
        if (!audio.timed && frame->best_effort_timestamp != AV_NOPTS_VALUE) {
            audio.start = secondsOf(frame->best_effort_timestamp, decoder.timeBase);
            audio.timed = true;
        }
        // A damaged stream may change its layout: set the resampler up again then.
        if (resampler == nullptr || frame->format != inFormat || frame->sample_rate != inRate ||
            av_channel_layout_compare(&frame->ch_layout, &inLayout) != 0) {
            swr_free(&resampler);
            av_channel_layout_uninit(&inLayout);
            // A copy of the layout is kept because the frame's own is released before the next
            // comparison.
            av_channel_layout_copy(&inLayout, &frame->ch_layout);
            inFormat = frame->format;
            inRate = frame->sample_rate;
            if (swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, rate, &inLayout,
                                    static_cast<AVSampleFormat>(inFormat), inRate, 0,
                                    nullptr) < 0 ||
                swr_init(resampler) < 0) {
                // Leaves the resampler null, so this frame is skipped and the next one tries the
                // set-up again.
                swr_free(&resampler);
                return true;
            }
        }
        append(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        return true;
    });
    // The resampler holds back a few samples while converting rates; a call with no input fetches
    // them.
    if (resampler != nullptr) append(nullptr, 0);
    swr_free(&resampler);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    return audio;
}

// The pixels lie in decodeVideo()'s one buffer and are overwritten by the next frame, so they are
// good only during the callback.
struct VideoFrame {
    const std::uint8_t* rgb;
    int pitch, width, height;
    double time;  // seconds from the movie's start
};

// Decodes the video stream into RGB frames, each with its presentation time measured
// from `origin` (the file's time of the movie's start; NaN: the first frame's time).
MovieDecodeResult decodeVideo(const std::string& file, double origin,
                              const std::function<bool(const VideoFrame&)>& use) {
    MovieDecodeResult result;
    Input input;
    Decoder decoder;
    if (!input.open(file) || !decoder.open(input.format, AVMEDIA_TYPE_VIDEO)) return result;
    result.opened = true;
    AVStream* stream = input.format->streams[decoder.stream];
    AVRational rate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    const double frameLength = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    SwsContext* scaler = nullptr;
    std::vector<std::uint8_t> pixels;
    // One frame before zero, so that a first frame with no time stamp lands at 0.
    double last = -frameLength;
    decodeStream(input.format, decoder, [&](AVFrame* frame) {
        if (frame->width <= 0 || frame->height <= 0) return true;
        double time = last + frameLength;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
            const double stamp = secondsOf(frame->best_effort_timestamp, decoder.timeBase);
            if (std::isnan(origin)) origin = stamp;
            // Damaged time stamps must neither stall nor rewind the picture.
            if (stamp - origin > last && stamp - origin < last + 1.0) time = stamp - origin;
        }
        last = time;
        // The scaler is kept while size and pixel format stay the same and is made anew when they
        // change. The size is not altered, only the format.
        scaler = sws_getCachedContext(
            scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
            frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
        if (scaler == nullptr) return true;
        // Rows are padded to a multiple of 32 bytes: 100 pixels take 300 bytes and get 320.
        // Readers must step by the pitch, not by the width.
        const int pitch = FFALIGN(frame->width * 3, 32);
        pixels.resize(static_cast<size_t>(pitch) * frame->height + 64);
        uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
        const int pitches[4] = {pitch, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
        result.width = frame->width;
        result.height = frame->height;
        ++result.frames;
        // The end of this frame, not its start, so that the last picture gets its full time on
        // screen.
        result.seconds = time + frameLength;
        return use(VideoFrame{pixels.data(), pitch, frame->width, frame->height, time});
    });
    sws_freeContext(scaler);
    return result;
}

// The time of the first video frame in the file, to line the sound track up with it.
double firstVideoTime(const std::string& file) {
    double first = NAN;
    Input input;
    Decoder decoder;
    if (!input.open(file) || !decoder.open(input.format, AVMEDIA_TYPE_VIDEO)) return first;
    decodeStream(input.format, decoder, [&](AVFrame* frame) {
        if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return true;
        first = secondsOf(frame->best_effort_timestamp, decoder.timeBase);
        // One stamped frame is enough; this ends the reading. NaN is left when no frame has a
        // stamp.
        return false;
    });
    return first;
}

}  // namespace

void playMovieFile(const std::string& file, MovieScreen& screen) {
    av_log_set_level(AV_LOG_FATAL);  // a damaged file is expected, not news
    {
        // A file without a playable picture is turned away before the screen is touched, so
        // neither begin() nor stopAudio() is called for it.
        Input probe;
        Decoder video;
        if (!probe.open(file) || !video.open(probe.format, AVMEDIA_TYPE_VIDEO)) return;
    }
    int rate = 0, channels = 0;
    screen.audioFormat(rate, channels);
    Audio audio = decodeAudio(file, rate, channels);
    double origin = firstVideoTime(file);
    if (audio.timed && !audio.samples.empty()) {
        if (std::isnan(origin)) origin = audio.start;
        // The earlier of the two tracks starts at once; the later waits in silence.
        const double lead = audio.start - origin;
        if (lead > 0 && lead < 10) {
            // Sound from 1.5 against an origin of 1.0 at 44100 in stereo gets 22050 * 2 zeros in
            // front. The cast comes before the multiplication, to add whole sample groups and keep
            // the channels in step.
            audio.samples.insert(audio.samples.begin(), static_cast<size_t>(lead * rate) * channels,
                                 0);
        } else if (lead < 0) {
            origin = audio.start;
        }
    }
    // Has to be worked out before the samples are moved to the screen below.
    const double audioSeconds =
        rate > 0 ? static_cast<double>(audio.samples.size()) / channels / rate : 0;

    screen.begin();
    bool open = screen.keepPlaying();
    // Taken right before the sound starts, since picture times are counted from here.
    const auto start = Clock::now();
    if (open && !audio.samples.empty()) screen.startAudio(std::move(audio.samples));
    auto waitUntil = [&](double seconds) {
        const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(seconds));
        while (open) {
            const auto now = Clock::now();
            if (now >= due) break;
            // Sleeps are cut to 5 ms so that a closed screen is noticed soon, even in a long wait.
            // A time already past returns at once, so late frames are shown and not dropped.
            std::this_thread::sleep_for(
                std::min<Clock::duration>(due - now, std::chrono::milliseconds(5)));
            open = screen.keepPlaying();
        }
        return open;
    };
    const MovieDecodeResult shown = decodeVideo(file, origin, [&](const VideoFrame& frame) {
        if (!waitUntil(frame.time)) return false;
        screen.showFrame(frame.rgb, frame.pitch, frame.width, frame.height);
        open = screen.keepPlaying();
        return open;
    });
    // Waits for the longer of picture and sound to finish; when the screen has asked to stop, this
    // returns at once.
    waitUntil(std::max(shown.seconds, audioSeconds));
    screen.stopAudio();
}

MovieDecodeResult decodeMovieFile(const std::string& file, int audioRate, int audioChannels) {
    av_log_set_level(AV_LOG_FATAL);
    const Audio audio = decodeAudio(file, audioRate, audioChannels);
    MovieDecodeResult result = decodeVideo(file, NAN, [](const VideoFrame&) { return true; });
    // Counted per channel: 96000 stereo values are 48000. The test also keeps the division from a
    // zero channel count.
    if (audioChannels > 0)
        result.audioSamples = static_cast<long>(audio.samples.size()) / audioChannels;
    return result;
}

}  // namespace platform
