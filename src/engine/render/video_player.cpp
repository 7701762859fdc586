/*
 * Decodes an Ogg Theora clip as real time passes and paints it into one texture. Play builds a
 * Playback, which takes the headers from OggReader and then holds one packet that is not decoded
 * yet. In each frame OnFrame has it decode whatever has come due, and only the newest picture is
 * copied. The sprite is set once, in Play, since later pictures go into the same texture.
 */
#include "engine/render/video_player.h"

#include <theora/theoradec.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/appearance.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// The packets of the first stream of an Ogg file.
class OggReader {
public:
    explicit OggReader(std::string_view bytes) : unread_(bytes) { ogg_sync_init(&sync_); }
    OggReader(const OggReader&) = delete;
    ~OggReader() {
        ogg_stream_clear(&stream_);
        ogg_sync_clear(&sync_);
    }

    bool Next(ogg_packet& packet) {
        // `opened_` is tested first because the stream has no state to ask for packets until a
        // page has given its serial number.
        while (!opened_ || ogg_stream_packetout(&stream_, &packet) != 1) {
            ogg_page page;
            if (!NextPage(page)) return false;
            // libogg refuses pages with another serial number, so taking that of the first page
            // keeps other streams out.
            if (!std::exchange(opened_, true)) ogg_stream_init(&stream_, ogg_page_serialno(&page));
            ogg_stream_pagein(&stream_, &page);
        }
        return true;
    }

private:
    static constexpr std::size_t kChunkBytes = 16384;

    bool NextPage(ogg_page& page) {
        while (ogg_sync_pageout(&sync_, &page) != 1) {
            const std::string_view chunk = unread_.substr(0, kChunkBytes);
            if (chunk.empty()) return false;
            std::memcpy(ogg_sync_buffer(&sync_, chunk.size()), chunk.data(), chunk.size());
            ogg_sync_wrote(&sync_, chunk.size());
            unread_.remove_prefix(chunk.size());
        }
        return true;
    }

    std::string_view unread_;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    bool opened_ = false;
};

/// BT.601, in 256ths.
Pixel FromYCbCr(int y, int cb, int cr) {
    // Adding 128, half of 256, rounds to the nearest. White has y 235 and both chromas 128: 298 *
    // 219 = 65262, and (65262 + 128) >> 8 = 255.
    const auto toByte = [](int scaled) { return static_cast<std::uint8_t>(std::clamp((scaled + 128) >> 8, 0, 255)); };
    const int luma = 298 * (y - 16);
    cb -= 128;
    cr -= 128;
    return {toByte(luma + 409 * cr), toByte(luma - 100 * cb - 208 * cr), toByte(luma + 516 * cb), 255};
}

}  // namespace

struct VideoPlayer::Playback {
    explicit Playback(std::shared_ptr<VideoClip> played) : clip(std::move(played)), reader(clip->bytes) {
        th_info_init(&info);
        th_comment comment;
        th_comment_init(&comment);
        th_setup_info* setup = nullptr;
        int result = 1;
        while (result > 0 && reader.Next(packet)) result = th_decode_headerin(&info, &comment, &setup, &packet);
        if (result == 0) decoder = th_decode_alloc(&info, setup);
        th_setup_free(setup);
        th_comment_clear(&comment);
        hasPacket = decoder != nullptr;
        picture = std::make_shared<Texture>(decoder ? info.pic_width : 1, decoder ? info.pic_height : 1);
    }
    ~Playback() {
        th_decode_free(decoder);
        th_info_clear(&info);
    }

    /// Brings the picture up to this moment; false when the clip is over.
    bool Advance() {
        if (!decoder) return false;
        const double due = (Time::Real() - start) * info.fps_numerator / info.fps_denominator;
        bool changed = false;
        // At 30 pictures a second, 0.1 s makes `due` 3, so pictures 0 to 3 are decoded; none is
        // skipped, as later ones build on earlier ones. The lack of a packet counts only once
        // another picture is due, which leaves the last one its full time.
        for (; decoded <= due; ++decoded) {
            if (!hasPacket) return false;
            // A repeated picture gives a result other than 0 and needs no copy. Decoding comes
            // before Next, which may overwrite the data that the packet points to.
            changed |= th_decode_packetin(decoder, &packet, nullptr) == 0;
            hasPacket = reader.Next(packet);
        }
        if (changed) CopyPicture();
        return true;
    }

    void CopyPicture() {
        th_ycbcr_buffer planes;
        th_decode_ycbcr_out(decoder, planes);
        const auto& [luma, blue, red] = planes;
        const int halvedX = blue.width < luma.width;
        const int halvedY = blue.height < luma.height;
        std::vector<Pixel> row(picture->Width());
        for (int top = 0; top < picture->Height(); ++top) {
            const int y = info.pic_y + top;
            int x = info.pic_x;
            for (Pixel& pixel : row) {
                // Where the chroma planes are halved both ways, the pixel at (5, 3) takes the
                // chroma at (2, 1).
                const int chroma = (y >> halvedY) * blue.stride + (x >> halvedX);
                pixel = FromYCbCr(luma.data[y * luma.stride + x++], blue.data[chroma], red.data[chroma]);
            }
            picture->SetPixels({0, picture->Height() - 1 - top, picture->Width(), 1}, row);
        }
    }

    // Declared before `reader`, which is built from a view of its bytes and needs them for as long
    // as it lives.
    std::shared_ptr<VideoClip> clip;
    OggReader reader;
    th_info info;
    th_dec_ctx* decoder = nullptr;
    ogg_packet packet{};
    bool hasPacket = false;
    int decoded = 0;
    double start = Time::Real();
    std::shared_ptr<Texture> picture;
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(Schema<VideoPlayer>& schema) {
    schema.Field("clip", &VideoPlayer::clip);
    schema.Method("Play", &VideoPlayer::Play);
    schema.Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Play() {
    playback_ = std::make_unique<Playback>(clip ? clip : std::make_shared<VideoClip>());
    // The failed playback is kept, so that the next OnFrame finds it over and raises `onEnd`.
    if (!playback_->Advance()) return LogWarning("{} has no video that can be played", GetNode().Path());
    if (auto* holder = GetNode().Get<SpriteHolder>()) holder->SetSprite(std::make_shared<Sprite>(playback_->picture));
}

void VideoPlayer::Stop() {
    playback_.reset();
}

void VideoPlayer::OnFrame() {
    if (!playback_ || playback_->Advance()) return;
    // Stopping first lets a listener of `onEnd` call Play again without its new playback being
    // dropped here.
    Stop();
    onEnd();
}

}  // namespace engine
