// Decodes video files with libavformat/libavcodec into 16-bit frames
// (libswscale), and their sound track into the mixer's output format
// (libswresample). Files are untrusted: FFmpeg's errors end the video.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/video_file.h"

namespace {

// Largest width or height that open accepts; a larger or non-positive size is refused as damaged.
constexpr int kMaxSide = 4096;
// Frame rates outside this range come from a damaged header (one flipped
// byte made 45 frames last 405 s): such a file is refused.
constexpr double kMinFramesPerSecond = 4.0;
constexpr double kMaxFramesPerSecond = 240.0;
// Cap on the length of sound in int16 values: samples are stored as interleaved stereo pairs, so
// this is kSoundRate × 2 values a second for 600 seconds.
constexpr std::size_t kMaxSoundSamples = static_cast<std::size_t>(PlatformVideoReader::kSoundRate) * 2 * 600;

// One opened stream of a file with its decoder.
struct StreamDecoder
{
    // pFormat owns the demuxer and pCodec the decoder; both are null while closed, and nStream is
    // the index of the chosen stream in pFormat, or -1 when there is none.
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    int nStream = -1;

    // The destructor goes through close, so a decoder left half opened by a failed open is still
    // released.
    ~StreamDecoder() { close(); }

    // The FFmpeg free functions take the address of the pointer and null it, so a second close, or
    // a close before any open, finds nothing left to free.
    void close()
    {
        avcodec_free_context(&pCodec);
        avformat_close_input(&pFormat);
        nStream = -1;
    }

    // Opens the file, reads its stream info, picks the best stream of eType together with its
    // decoder, then opens that decoder with the stream's parameters. On a failure it returns false
    // and leaves whatever was already opened for close or the destructor to free.
    bool open(const std::string& sPath, AVMediaType eType)
    {
        if (avformat_open_input(&pFormat, sPath.c_str(), nullptr, nullptr) < 0) {
            return false;
        }
        if (avformat_find_stream_info(pFormat, nullptr) < 0) {
            return false;
        }
        const AVCodec* pDecoder = nullptr;
        // av_find_best_stream also hands back the decoder for the chosen stream through pDecoder;
        // a negative result means the file has no stream of that type.
        nStream = av_find_best_stream(pFormat, eType, -1, -1, &pDecoder, 0);
        if (nStream < 0 || pDecoder == nullptr) {
            return false;
        }
        pCodec = avcodec_alloc_context3(pDecoder);
        return pCodec != nullptr &&
               avcodec_parameters_to_context(pCodec, pFormat->streams[nStream]->codecpar) >= 0 &&
               avcodec_open2(pCodec, pDecoder, nullptr) >= 0;
    }

    // The next decoded frame of the stream; false at the end or on error
    // (bError tells which).
    bool next(AVFrame* pFrame, AVPacket* pPacket, bool& bFlushed, bool& bError)
    {
        bError = false;
        // Each pass first asks for a frame the decoder already holds, and reads a packet only on
        // EAGAIN, because one packet can yield several frames.
        for (;;) {
            const int nReceived = avcodec_receive_frame(pCodec, pFrame);
            if (nReceived >= 0) {
                return true;
            }
            // AVERROR_EOF comes only after draining, once the null packet below has been sent and
            // every held frame has been returned.
            if (nReceived == AVERROR_EOF) {
                return false;
            }
            if (nReceived != AVERROR(EAGAIN)) {
                bError = true;
                return false;
            }
            // After the drain packet there is nothing more to feed, so EAGAIN here ends the stream
            // without an error.
            if (bFlushed) {
                return false;
            }
            const int nRead = av_read_frame(pFormat, pPacket);
            if (nRead < 0) {
                // The end of the file (or a broken tail): drain the decoder.
                bFlushed = true;
                // A null packet switches the decoder to draining: the next receives return the
                // frames it still holds and then AVERROR_EOF.
                avcodec_send_packet(pCodec, nullptr);
                continue;
            }
            if (pPacket->stream_index == nStream) {
                // A damaged packet is skipped, as a player would.
                avcodec_send_packet(pCodec, pPacket);
            }
            // Each packet is unreferenced whether it was sent or not, because packets of other
            // streams are read here too; avcodec_send_packet leaves ownership with the caller.
            av_packet_unref(pPacket);
        }
    }
};

} // namespace

struct PlatformVideoReader::Impl
{
    StreamDecoder video;
    // pFrame and pPacket are allocated once for the reader's lifetime and reused across opens;
    // open refuses to start when either allocation failed.
    AVFrame* pFrame = av_frame_alloc();
    AVPacket* pPacket = av_packet_alloc();
    // Built lazily by readFrame and rebuilt by sws_getCachedContext whenever the source size,
    // source format or target format changes.
    SwsContext* pScaler = nullptr;
    int nWidth = 0; // the size the stream opened with; every frame is scaled to it
    int nHeight = 0;
    // Set by next once the file is exhausted; rewind and close reset it so that reading can start
    // again.
    bool bFlushed = false;
    // Time per frame in units of 1/10,000,000 s, as open computes it; 333333 is what a 30/1 rate
    // gives, and it is kept when the file states no rate.
    std::int64_t nTimePerFrame = 333333;
    // Interleaved stereo signed 16-bit samples at kSoundRate, decoded in full during open.
    std::vector<std::int16_t> sound;
    // The path as the program named it, for the log; the frames the file
    // declares (0 when it does not say) and those read since the start.
    std::string sNamed;
    std::int64_t nDeclaredFrames = 0;
    std::int64_t nFramesRead = 0;

    ~Impl()
    {
        sws_freeContext(pScaler);
        av_frame_free(&pFrame);
        av_packet_free(&pPacket);
    }

    void decodeSound(const std::string& sPath);
};

// Opens the file a second time with a separate audio decoder, resamples every frame to stereo S16
// at kSoundRate, and appends the result to sound. A file with no readable audio or an unusable
// resampler leaves sound empty, and the video still opens.
void PlatformVideoReader::Impl::decodeSound(const std::string& sPath)
{
    StreamDecoder audio;
    if (!audio.open(sPath, AVMEDIA_TYPE_AUDIO)) {
        return;
    }
    SwrContext* pResampler = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // The resampler converts from the decoder's own layout, sample format and rate, which are
    // known only once the decoder is open.
    if (swr_alloc_set_opts2(&pResampler, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &audio.pCodec->ch_layout,
                            audio.pCodec->sample_fmt, audio.pCodec->sample_rate, 0, nullptr) < 0 ||
        swr_init(pResampler) < 0) {
        swr_free(&pResampler);
        return;
    }
    AVFrame* pSoundFrame = av_frame_alloc();
    AVPacket* pSoundPacket = av_packet_alloc();
    bool bSoundFlushed = false;
    bool bError = false;
    // Stops at the first of these: a failed allocation, reaching the cap, or the end of the stream
    // or an error in it. A decode error keeps the sound decoded so far.
    while (pSoundFrame != nullptr && pSoundPacket != nullptr && sound.size() < kMaxSoundSamples &&
           audio.next(pSoundFrame, pSoundPacket, bSoundFlushed, bError)) {
        // This gives an upper bound on the output samples per channel for this frame, including
        // any the resampler still buffers.
        const int nOut = swr_get_out_samples(pResampler, pSoundFrame->nb_samples);
        if (nOut <= 0) {
            continue;
        }
        const std::size_t nOld = sound.size();
        // Grows sound by nOut stereo pairs and lets swr_convert write straight into them; packed
        // S16 has a single plane, so one output pointer is enough.
        sound.resize(nOld + static_cast<std::size_t>(nOut) * 2);
        auto* pOut = reinterpret_cast<std::uint8_t*>(sound.data() + nOld);
        const int nConverted = swr_convert(pResampler, &pOut, nOut,
                                           const_cast<const std::uint8_t**>(pSoundFrame->extended_data),
                                           pSoundFrame->nb_samples);
        // Shrinks back to what was actually converted. For example, nOut 1100 with 1024 converted
        // grows sound by 2048 values; a negative result adds nothing.
        sound.resize(nOld + static_cast<std::size_t>(std::max(nConverted, 0)) * 2);
    }
    // The cap is checked before each chunk, so the last chunk can overshoot it; the tail is cut
    // here.
    if (sound.size() > kMaxSoundSamples) {
        sound.resize(kMaxSoundSamples);
    }
    av_frame_free(&pSoundFrame);
    av_packet_free(&pSoundPacket);
    swr_free(&pResampler);
}

PlatformVideoReader::PlatformVideoReader() : m_pImpl(std::make_unique<Impl>()) {}

PlatformVideoReader::~PlatformVideoReader() = default;

bool PlatformVideoReader::open(const char* pszPath, bool bWithSound)
{
    // Closing first means a failed open leaves the reader empty, with a size of zero and no sound.
    close();
    if (pszPath == nullptr) {
        return false;
    }
    std::string sPath;
    if (!platformResolvePath(pszPath, sPath)) {
        platformLogDamagedFile(pszPath, "there is no such file");
        return false;
    }
    // Silences FFmpeg's own logging, which applies to the whole process; damage is reported
    // through platformLogDamagedFile instead.
    av_log_set_level(AV_LOG_QUIET);
    Impl& impl = *m_pImpl;
    if (impl.pFrame == nullptr || impl.pPacket == nullptr || !impl.video.open(sPath, AVMEDIA_TYPE_VIDEO)) {
        platformLogDamagedFile(pszPath, "no video stream can be read from it");
        close();
        return false;
    }
    const AVCodecContext* pCodec = impl.video.pCodec;
    if (pCodec->width <= 0 || pCodec->height <= 0 || pCodec->width > kMaxSide || pCodec->height > kMaxSide) {
        platformLogDamagedFile(pszPath, "its picture size is not plausible");
        close();
        return false;
    }
    impl.nWidth = pCodec->width;
    impl.nHeight = pCodec->height;
    const AVStream* pStream = impl.video.pFormat->streams[impl.video.nStream];
    // avg_frame_rate is preferred and r_frame_rate is the fallback; if neither is positive, the
    // range check is skipped and nTimePerFrame keeps its default.
    AVRational rate = pStream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) {
        rate = pStream->r_frame_rate;
    }
    if (rate.num > 0 && rate.den > 0) {
        const double dRate = av_q2d(rate);
        if (dRate < kMinFramesPerSecond || dRate > kMaxFramesPerSecond) {
            const std::string sWhy = "a frame rate of " + std::to_string(rate.num) + "/" + std::to_string(rate.den) +
                                     " a second is not plausible";
            platformLogDamagedFile(pszPath, sWhy.c_str());
            close();
            return false;
        }
        // av_rescale rounds 10,000,000 × den / num, so 25/1 gives 400000 and 30000/1001 gives
        // 333667.
        impl.nTimePerFrame = std::max<std::int64_t>(1, av_rescale(10'000'000, rate.den, rate.num));
    }
    // nb_frames is 0 when the container does not state a count; a negative count is clamped to 0,
    // which turns off readFrame's cut-short check.
    impl.nDeclaredFrames = std::max<std::int64_t>(pStream->nb_frames, 0);
    impl.sNamed = pszPath;
    if (bWithSound) {
        // All of the sound is decoded here, so sound() is complete before the first frame is read.
        impl.decodeSound(sPath);
    }
    return true;
}

void PlatformVideoReader::close()
{
    // Returns every field to its constructed value; pFrame and pPacket stay allocated so that the
    // next open can reuse them.
    Impl& impl = *m_pImpl;
    impl.video.close();
    sws_freeContext(impl.pScaler);
    impl.pScaler = nullptr;
    impl.bFlushed = false;
    impl.nWidth = 0;
    impl.nHeight = 0;
    impl.nTimePerFrame = 333333;
    impl.sound.clear();
    impl.sNamed.clear();
    impl.nDeclaredFrames = 0;
    impl.nFramesRead = 0;
}

int PlatformVideoReader::width() const
{
    return m_pImpl->nWidth;
}

int PlatformVideoReader::height() const
{
    return m_pImpl->nHeight;
}

std::int64_t PlatformVideoReader::timePerFrame() const
{
    return m_pImpl->nTimePerFrame;
}

const std::vector<std::int16_t>& PlatformVideoReader::sound() const
{
    return m_pImpl->sound;
}

// pPixels must hold height() rows of nPitch bytes each, and each row needs at least width() × 2
// bytes, since both targets use 16 bits a pixel.
PlatformVideoReader::Step PlatformVideoReader::readFrame(void* pPixels, int nPitch, PlatformPixelFormat eFormat)
{
    Impl& impl = *m_pImpl;
    if (impl.video.pCodec == nullptr) {
        return Step::Error;
    }
    bool bError = false;
    if (!impl.video.next(impl.pFrame, impl.pPacket, impl.bFlushed, bError)) {
        // The video ends here either way; a file that ends before the frames
        // it declares was cut short.
        if (bError) {
            platformLogDamagedFile(impl.sNamed.c_str(), "a frame cannot be decoded");
        } else if (impl.nFramesRead < impl.nDeclaredFrames) {
            const std::string sWhy = "it ends after " + std::to_string(impl.nFramesRead) + " of the " +
                                     std::to_string(impl.nDeclaredFrames) + " frames it declares";
            platformLogDamagedFile(impl.sNamed.c_str(), sWhy.c_str());
        }
        return bError ? Step::Error : Step::End;
    }
    ++impl.nFramesRead;
    // Any format other than RGB555 produces RGB565.
    const AVPixelFormat eTarget = eFormat == PlatformPixelFormat::RGB555 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE;
    // Scales from the frame's own size to the size the stream opened with, so a frame whose size
    // changes mid-stream still fills exactly width() × height().
    impl.pScaler = sws_getCachedContext(impl.pScaler, impl.pFrame->width, impl.pFrame->height,
                                        static_cast<AVPixelFormat>(impl.pFrame->format), width(), height(), eTarget,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (impl.pScaler == nullptr) {
        return Step::Error;
    }
    std::uint8_t* apDest[1] = {static_cast<std::uint8_t*>(pPixels)};
    const int anStride[1] = {nPitch};
    sws_scale(impl.pScaler, impl.pFrame->data, impl.pFrame->linesize, 0, impl.pFrame->height, apDest, anStride);
    // Releases the frame's buffers before the next receive refills it.
    av_frame_unref(impl.pFrame);
    return Step::Frame;
}

// Seeks the video stream back to timestamp 0, falling back to a seek over all streams and the
// whole time range. It then flushes the decoder so that no frame from before the seek comes out,
// and resets the end flag and the frame count. The sound is not decoded again.
bool PlatformVideoReader::rewind()
{
    Impl& impl = *m_pImpl;
    if (impl.video.pFormat == nullptr) {
        return false;
    }
    if (av_seek_frame(impl.video.pFormat, impl.video.nStream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(impl.video.pFormat, -1, INT64_MIN, 0, INT64_MAX, 0) < 0) {
        return false;
    }
    avcodec_flush_buffers(impl.video.pCodec);
    impl.bFlushed = false;
    impl.nFramesRead = 0;
    return true;
}
