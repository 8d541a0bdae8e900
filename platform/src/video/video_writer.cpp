// Encodes generated clips with libavcodec: MPEG-4 visual video (and PCM
// sound) in an AVI container, which every FFmpeg build reads and writes.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>
#include <vector>

#include "platform/paths.h"
#include "platform/video_file.h"

namespace {

// Sample rate of the mono tone track; it is also the audio time base, so one tick is one sample.
constexpr int kToneRate = 22050;

// Holds every FFmpeg object for one output file. The destructor frees whatever was created, so
// write can return at any step. write sets up the muxer, the streams, the frame and the scaler,
// then opens the file, writes the header, the frames, the flushes and the trailer, in that order.
struct Writer
{
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pVideo = nullptr;
    AVCodecContext* pAudio = nullptr;
    AVStream* pVideoStream = nullptr;
    AVStream* pAudioStream = nullptr;
    SwsContext* pScaler = nullptr;
    AVFrame* pFrame = nullptr;
    AVPacket* pPacket = nullptr;
    // Text of the latest fail call; platformWriteVideo hands it to its caller.
    std::string sError;

    ~Writer()
    {
        sws_freeContext(pScaler);
        av_frame_free(&pFrame);
        av_packet_free(&pPacket);
        avcodec_free_context(&pVideo);
        avcodec_free_context(&pAudio);
        if (pFormat != nullptr) {
            // pb is set only once avio_open has succeeded; closing it here closes the file even
            // when no trailer was written.
            if (pFormat->pb != nullptr) {
                avio_closep(&pFormat->pb);
            }
            avformat_free_context(pFormat);
        }
    }

    // Returns false so that callers can write return fail(...).
    bool fail(const char* pszWhat)
    {
        sError = pszWhat;
        return false;
    }

    bool addVideo(const PlatformVideoFormat& videoFormat)
    {
        const AVCodec* pCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (pCodec == nullptr) {
            return fail("no MPEG-4 encoder");
        }
        pVideoStream = avformat_new_stream(pFormat, nullptr);
        pVideo = avcodec_alloc_context3(pCodec);
        if (pVideoStream == nullptr || pVideo == nullptr) {
            return fail("out of memory");
        }
        pVideo->width = videoFormat.nWidth;
        pVideo->height = videoFormat.nHeight;
        // A time base of 1/fps makes each pts equal to its frame index; at 25 fps, frame 50 has
        // pts 50, which is 2 s.
        pVideo->time_base = AVRational{1, videoFormat.nFramesPerSecond};
        pVideo->framerate = AVRational{videoFormat.nFramesPerSecond, 1};
        pVideo->pix_fmt = AV_PIX_FMT_YUV420P;
        pVideo->gop_size = 12;
        // With QSCALE, global_quality sets a fixed quantiser of 2 (FF_QP2LAMBDA converts it to
        // lambda units) instead of a target bitrate.
        pVideo->flags |= AV_CODEC_FLAG_QSCALE;
        pVideo->global_quality = FF_QP2LAMBDA * 2;
        // The global-header flag has to be set before avcodec_open2 so the codec headers end up in
        // the stream parameters that the muxer asks for.
        if (pFormat->oformat->flags & AVFMT_GLOBALHEADER) {
            pVideo->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (avcodec_open2(pVideo, pCodec, nullptr) < 0 ||
            avcodec_parameters_from_context(pVideoStream->codecpar, pVideo) < 0) {
            return fail("cannot open the video encoder");
        }
        // The stream time base is only a request, which avformat_write_header may change; this is
        // why encode rescales the timestamps of each packet.
        pVideoStream->time_base = pVideo->time_base;
        pVideoStream->avg_frame_rate = pVideo->framerate;
        return true;
    }

    bool addAudio()
    {
        const AVCodec* pCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (pCodec == nullptr) {
            return fail("no PCM encoder");
        }
        pAudioStream = avformat_new_stream(pFormat, nullptr);
        pAudio = avcodec_alloc_context3(pCodec);
        if (pAudioStream == nullptr || pAudio == nullptr) {
            return fail("out of memory");
        }
        pAudio->sample_fmt = AV_SAMPLE_FMT_S16;
        pAudio->sample_rate = kToneRate;
        av_channel_layout_default(&pAudio->ch_layout, 1);
        pAudio->time_base = AVRational{1, kToneRate};
        if (avcodec_open2(pAudio, pCodec, nullptr) < 0 ||
            avcodec_parameters_from_context(pAudioStream->codecpar, pAudio) < 0) {
            return fail("cannot open the sound encoder");
        }
        pAudioStream->time_base = pAudio->time_base;
        return true;
    }

    // Sends a frame (null: flush) and writes the packets that come out.
    bool encode(AVCodecContext* pContext, AVStream* pStream, AVFrame* pInput)
    {
        if (avcodec_send_frame(pContext, pInput) < 0) {
            return fail("encoding failed");
        }
        for (;;) {
            const int nResult = avcodec_receive_packet(pContext, pPacket);
            if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF) {
                return true;
            }
            if (nResult < 0) {
                return fail("encoding failed");
            }
            av_packet_rescale_ts(pPacket, pContext->time_base, pStream->time_base);
            pPacket->stream_index = pStream->index;
            if (av_interleaved_write_frame(pFormat, pPacket) < 0) {
                return fail("cannot write the file");
            }
        }
    }

    bool writeVideoFrame(const PlatformVideoFormat& videoFormat, int nIndex, const std::vector<std::uint8_t>& rgb)
    {
        // The encoder may still hold a reference to the previous frame's buffers; this call
        // ensures that scaling does not overwrite a frame that has not been encoded yet.
        if (av_frame_make_writable(pFrame) < 0) {
            return fail("out of memory");
        }
        const std::uint8_t* apSource[1] = {rgb.data()};
        // The source is packed RGB24 with 3 bytes a pixel and rows without padding.
        const int anStride[1] = {videoFormat.nWidth * 3};
        sws_scale(pScaler, apSource, anStride, 0, videoFormat.nHeight, pFrame->data, pFrame->linesize);
        pFrame->pts = nIndex;
        return encode(pVideo, pVideoStream, pFrame);
    }

    bool writeTone(const PlatformVideoFormat& videoFormat, int nIndex)
    {
        // Frame nIndex owns samples nFirst up to nEnd. At 25 fps that is 0–882, then 882–1764; at
        // 24 fps it is 0–918, then 918–1837, so the counts vary but leave no gaps.
        const std::int64_t nFirst = static_cast<std::int64_t>(nIndex) * kToneRate / videoFormat.nFramesPerSecond;
        const std::int64_t nEnd = static_cast<std::int64_t>(nIndex + 1) * kToneRate / videoFormat.nFramesPerSecond;
        AVFrame* pSound = av_frame_alloc();
        if (pSound == nullptr) {
            return fail("out of memory");
        }
        pSound->format = AV_SAMPLE_FMT_S16;
        pSound->sample_rate = kToneRate;
        av_channel_layout_default(&pSound->ch_layout, 1);
        pSound->nb_samples = static_cast<int>(nEnd - nFirst);
        bool bOk = av_frame_get_buffer(pSound, 0) >= 0;
        if (bOk) {
            auto* pSamples = reinterpret_cast<std::int16_t*>(pSound->data[0]);
            for (int i = 0; i < pSound->nb_samples; ++i) {
                // A 330 Hz sine at amplitude 4000, with its phase taken from the absolute sample
                // index so the wave continues across frames.
                pSamples[i] = static_cast<std::int16_t>(4000 * std::sin(2 * M_PI * 330.0 * (nFirst + i) / kToneRate));
            }
            pSound->pts = nFirst;
            bOk = encode(pAudio, pAudioStream, pSound);
        } else {
            fail("out of memory");
        }
        av_frame_free(&pSound);
        return bOk;
    }

    bool write(const char* pszPath, const PlatformVideoFormat& videoFormat,
               const std::function<void(int, std::uint8_t*)>& drawFrame)
    {
        // Even sizes are required because YUV420P stores chroma at half resolution in both
        // directions.
        if (videoFormat.nWidth <= 0 || videoFormat.nHeight <= 0 || videoFormat.nWidth % 2 || videoFormat.nHeight % 2 || videoFormat.nFramesPerSecond <= 0 ||
            videoFormat.nFrameCount <= 0) {
            return fail("bad video size or rate");
        }
        // The AVI muxer is chosen by name, whatever the path's extension.
        if (avformat_alloc_output_context2(&pFormat, nullptr, "avi", pszPath) < 0 || pFormat == nullptr) {
            return fail("no AVI muxer");
        }
        if (!addVideo(videoFormat) || (videoFormat.bWithSound && !addAudio())) {
            return false;
        }
        pFrame = av_frame_alloc();
        pPacket = av_packet_alloc();
        pScaler = sws_getContext(videoFormat.nWidth, videoFormat.nHeight, AV_PIX_FMT_RGB24, videoFormat.nWidth, videoFormat.nHeight,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (pFrame == nullptr || pPacket == nullptr || pScaler == nullptr) {
            return fail("out of memory");
        }
        pFrame->format = AV_PIX_FMT_YUV420P;
        pFrame->width = videoFormat.nWidth;
        pFrame->height = videoFormat.nHeight;
        if (av_frame_get_buffer(pFrame, 0) < 0) {
            return fail("out of memory");
        }
        if (avio_open(&pFormat->pb, pszPath, AVIO_FLAG_WRITE) < 0) {
            return fail("cannot create the file");
        }
        if (avformat_write_header(pFormat, nullptr) < 0) {
            return fail("cannot write the file");
        }
        // A single RGB buffer is reused; drawFrame receives the frame index and fills width ×
        // height × 3 bytes.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(videoFormat.nWidth) * videoFormat.nHeight * 3);
        for (int i = 0; i < videoFormat.nFrameCount; ++i) {
            drawFrame(i, rgb.data());
            if (!writeVideoFrame(videoFormat, i, rgb) || (pAudio != nullptr && !writeTone(videoFormat, i))) {
                return false;
            }
        }
        // A null frame flushes each encoder, so that buffered packets are written before the
        // trailer.
        if (!encode(pVideo, pVideoStream, nullptr) || (pAudio != nullptr && !encode(pAudio, pAudioStream, nullptr))) {
            return false;
        }
        // If the trailer fails, fail's false becomes the result and sError is set.
        return av_write_trailer(pFormat) >= 0 || fail("cannot write the file");
    }
};

} // namespace

bool platformWriteVideo(const char* pszPath, const PlatformVideoFormat& videoFormat,
                        const std::function<void(int, std::uint8_t*)>& drawFrame, std::string* psError)
{
    std::string sPath;
    platformResolvePath(pszPath, sPath);
    // The log level is process-wide, so from here on FFmpeg logs errors only.
    av_log_set_level(AV_LOG_ERROR);
    Writer writer;
    const bool bWritten = writer.write(sPath.c_str(), videoFormat, drawFrame);
    // The error text is copied only on failure and only when the caller asked for it; the Writer's
    // destructor then closes the partial file.
    if (!bWritten && psError != nullptr) {
        *psError = writer.sError;
    }
    return bWritten;
}
