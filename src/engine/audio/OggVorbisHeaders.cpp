#include "engine/audio/OggVorbisHeaders.h"

#include "engine/core/Failure.h"
#include "engine/core/LittleEndian.h"

#include <array>
#include <cstring>

namespace Engine {

namespace {

constexpr std::array<uint8_t, 4> CAPTURE = {'O', 'g', 'g', 'S'};
constexpr size_t PAGE_HEADER = 27;
constexpr size_t ID_HEADER_SIZE = 30;
constexpr size_t PACKET_TAG = 7; // the packet type and "vorbis"

// One page of the stream: where its body lies and how its segments cut it.
struct Page {
    uint64_t granule = 0;
    uint32_t serial = 0;
    const uint8_t* segments = nullptr;
    size_t segmentCount = 0;
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
    size_t size = 0; // header, segment table and body
};

bool ReadPage(const uint8_t* data, size_t size, Page& page) {
    if (size < PAGE_HEADER || std::memcmp(data, CAPTURE.data(), CAPTURE.size()) != 0 || data[4] != 0) {
        return false;
    }
    page.granule = LittleEndian::Read<uint64_t>(data + 6);
    page.serial = LittleEndian::Read<uint32_t>(data + 14);
    page.segmentCount = data[26];
    if (size < PAGE_HEADER + page.segmentCount) {
        return false;
    }
    page.segments = data + PAGE_HEADER;
    page.bodySize = 0;
    for (size_t i = 0; i < page.segmentCount; ++i) {
        page.bodySize += page.segments[i];
    }
    page.body = page.segments + page.segmentCount;
    page.size = PAGE_HEADER + page.segmentCount + page.bodySize;
    return page.size <= size;
}

bool IsTagged(const uint8_t* packet, uint8_t type) {
    return packet[0] == type && std::memcmp(packet + 1, "vorbis", 6) == 0;
}

// The identification header: version 0, channels and rate set, block sizes as the format allows.
bool ReadIdentification(const uint8_t* packet, OggVorbisInfo& info) {
    const uint32_t version = LittleEndian::Read<uint32_t>(packet + 7);
    info.channels = packet[11];
    info.sampleRate = LittleEndian::Read<uint32_t>(packet + 12);
    const int small = packet[28] & 0x0F;
    const int large = packet[28] >> 4;
    return version == 0 && info.channels > 0 && info.sampleRate > 0 && small >= 6 && small <= large &&
           large <= 13 && (packet[29] & 1) != 0;
}

// The granule position of the last page of the stream `serial`; false when there is none.
bool LastGranule(const uint8_t* data, size_t size, uint32_t serial, uint64_t& granule) {
    for (size_t at = size >= PAGE_HEADER ? size - PAGE_HEADER + 1 : 0; at-- > 0;) {
        Page page;
        if (data[at] == 'O' && ReadPage(data + at, size - at, page) && page.serial == serial &&
            page.granule != ~uint64_t{0}) {
            granule = page.granule;
            return true;
        }
    }
    return false;
}

} // namespace

bool OggVorbisHeaders::Read(const uint8_t* data, size_t size, OggVorbisInfo& info, std::string* error) {
    Page first;
    if (!data || !ReadPage(data, size, first) || (data[5] & 0x02) == 0) {
        return Fail(error, "not an Ogg stream");
    }
    // The identification header is alone on the first page, as the format requires.
    if (first.segmentCount != 1 || first.bodySize != ID_HEADER_SIZE || !IsTagged(first.body, 1) ||
        !ReadIdentification(first.body, info)) {
        return Fail(error, "not a Vorbis stream this game can play");
    }
    // The comment and setup headers follow: find where each of the next two packets starts.
    int seen = 0;
    bool atPacketStart = true;
    for (size_t at = first.size; seen < 2;) {
        Page page;
        if (!ReadPage(data + at, size - at, page) || page.serial != first.serial) {
            return Fail(error, "the Vorbis headers are cut short");
        }
        const uint8_t* packet = page.body;
        for (size_t i = 0; i < page.segmentCount && seen < 2; ++i) {
            const uint8_t length = page.segments[i];
            if (atPacketStart) {
                if (length < PACKET_TAG || !IsTagged(packet, seen == 0 ? 3 : 5)) {
                    return Fail(error, "the Vorbis comment or setup header is missing");
                }
                ++seen;
            }
            atPacketStart = length < 255;
            packet += length;
        }
        at += page.size;
    }
    uint64_t granule = 0;
    if (!LastGranule(data, size, first.serial, granule)) {
        return Fail(error, "the stream has no audio page");
    }
    info.lengthInSamples = granule;
    return true;
}

} // namespace Engine
