#include "engine/audio/OggVorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace Engine {

namespace {

// The bytes the decoder reads, with its position in them.
struct MemorySource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t itemSize, size_t items, void* source) {
    auto* in = static_cast<MemorySource*>(source);
    if (itemSize == 0) {
        return 0;
    }
    const size_t count = std::min(items, (in->size - in->at) / itemSize);
    std::memcpy(out, in->data + in->at, count * itemSize);
    in->at += count * itemSize;
    return count;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* in = static_cast<MemorySource*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(in->at);
    } else if (whence == SEEK_END) {
        base = static_cast<ogg_int64_t>(in->size);
    } else if (whence != SEEK_SET) {
        return -1;
    }
    if (offset < -base || offset > static_cast<ogg_int64_t>(in->size) - base) {
        return -1;
    }
    in->at = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemorySource*>(source)->at);
}

const char* OpenErrorText(int code) {
    switch (code) {
    case OV_EREAD:
        return "it can't be read";
    case OV_ENOTVORBIS:
        return "it holds no Vorbis stream";
    case OV_EVERSION:
        return "its Vorbis version is unknown";
    case OV_EBADHEADER:
        return "its Vorbis headers are broken";
    default:
        return "its Ogg pages are broken";
    }
}

} // namespace

struct OggVorbisFile::Impl {
    MemorySource source;
    OggVorbis_File file{};
};

std::unique_ptr<OggVorbisFile> OggVorbisFile::Open(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    if (!data || size == 0) {
        return fail("the file is empty");
    }
    auto impl = std::make_unique<Impl>();
    impl->source = {data, size, 0};
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    if (const int code = ov_open_callbacks(&impl->source, &impl->file, nullptr, 0, callbacks); code != 0) {
        return fail(fmt::format("not an Ogg Vorbis file: {}", OpenErrorText(code)));
    }
    const vorbis_info* info = ov_info(&impl->file, -1);
    const ogg_int64_t frames = ov_pcm_total(&impl->file, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || frames < 0) {
        ov_clear(&impl->file);
        return fail("not an Ogg Vorbis file: it has no usable stream");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    std::unique_ptr<OggVorbisFile> file(new OggVorbisFile(std::move(impl)));
    file->m_Channels = channels;
    file->m_Rate = rate;
    file->m_FrameCount = static_cast<size_t>(frames);
    return file;
}

OggVorbisFile::OggVorbisFile(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

OggVorbisFile::~OggVorbisFile() {
    ov_clear(&m_Impl->file);
}

size_t OggVorbisFile::Read(float* out, size_t frames) {
    size_t done = 0;
    // A hole in the data is skipped; anything else that is not audio ends the file.
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const int want = static_cast<int>(std::min<size_t>(frames - done, 4096));
        const long got = ov_read_float(&m_Impl->file, &pcm, want, &section);
        if (got == OV_HOLE && ++holes < 64) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        // A chained file may change its channel count; only the first stream's count is kept.
        const vorbis_info* info = ov_info(&m_Impl->file, section);
        if (!info || info->channels != m_Channels) {
            break;
        }
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < m_Channels; ++c) {
                out[(done + static_cast<size_t>(i)) * static_cast<size_t>(m_Channels) +
                    static_cast<size_t>(c)] = pcm[c][i];
            }
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool OggVorbisFile::Seek(size_t frame) {
    if (frame < m_FrameCount && ov_pcm_seek(&m_Impl->file, static_cast<ogg_int64_t>(frame)) == 0) {
        return true;
    }
    ov_raw_seek(&m_Impl->file, 0);
    return false;
}

} // namespace Engine
