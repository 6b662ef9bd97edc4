#include "engine/services/JpegSize.h"

std::optional<PictureSize> JpegPictureSize(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)  // picture data or the end before any frame header
            return std::nullopt;
        const size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2)
            return std::nullopt;
        // Frame headers SOF0-SOF15, except DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 7 || at + 9 > bytes.size())
                return std::nullopt;
            PictureSize size;
            size.height = bytes[at + 5] << 8 | bytes[at + 6];
            size.width = bytes[at + 7] << 8 | bytes[at + 8];
            if (size.width == 0 || size.height == 0)
                return std::nullopt;
            return size;
        }
        at += 2 + length;
    }
    return std::nullopt;
}
