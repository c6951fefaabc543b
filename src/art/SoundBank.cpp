/*
 * Converts clips to and from WAV files of one fixed form, and bakes the whole set of sounds
 * through the writer. Numbers are taken apart and put together byte by byte, low byte first as WAV
 * requires, so the machine's own byte order does not matter. The reader walks the file chunk by
 * chunk and stops at the first sample data that follows an accepted format.
 */
#include "art/SoundBank.h"

#include "platform/Files.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

namespace posy::art {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBits = 16;

void put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::string soundFile(const std::string& assetDir, SoundId id) {
    return assetDir + "/" + kSoundFolder + "/" + soundName(id) + ".wav";
}

bool writeWav(const std::string& path, const AudioClip& clip, std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size counts what follows the field itself: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header, then the samples. A clip of 100 samples gives 236 here and a file
    // of 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kPcm);
    put16(out, kChannels);
    put32(out, AudioClip::kRate);
    put32(out, AudioClip::kRate * kChannels * kBits / 8);
    put16(out, kChannels * kBits / 8);
    put16(out, kBits);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : clip.samples) put16(out, static_cast<uint16_t>(s));
    if (!writeFile(path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readWav(const std::string& path, AudioClip& clip, std::string& error) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        error = "cannot open " + path + " (bake the assets with posy-bake, or set POSY_ASSETS)";
        return false;
    }
    // The file's bytes as they are, read in place.
    const std::span<const unsigned char> in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    auto refuse = [&](const char* why) {
        error = path + ": " + why;
        return false;
    };
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
        return refuse("not a WAV file");
    bool format = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const unsigned char* chunk = in.data() + at;
        const uint32_t size = get32(chunk + 4);
        // The loop condition keeps at + 8 within the file, so the subtraction cannot wrap, whereas
        // adding a huge size to at could overflow a 32-bit size_t.
        if (size > in.size() - at - 8) return refuse("a chunk runs past the end of the file");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The size test comes first because the last field read ends at byte 16 of the body.
            if (size < 16 || get16(body) != kPcm || get16(body + 2) != kChannels || get32(body + 4) != AudioClip::kRate ||
                get16(body + 14) != kBits)
                return refuse("not 16-bit mono PCM at 44100 Hz");
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return refuse("samples before their format");
            // The clip is first touched here, so a refused file leaves it as it was. An odd last
            // byte is dropped by the division.
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>(get16(body + 2 * i));
            return true;
        }
        // Chunks start at even offsets, and the padding byte is not counted in size: a chunk of 5
        // bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    return refuse("no samples");
}

bool bakeSounds(const std::string& assetDir, std::string& error) {
    const std::string dir = assetDir + "/" + kSoundFolder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    // Relies on the SoundId values running from 0 without gaps. The first failure ends the loop,
    // and files already written stay.
    for (int i = 0; i < kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        if (!writeWav(soundFile(assetDir, id), synthSound(id), error)) return false;
    }
    return true;
}

}  // namespace posy::art
