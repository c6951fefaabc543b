#pragma once
// A sound as plain PCM: 16-bit signed mono samples at AudioClip::kRate samples per second.
#include <cstdint>
#include <string>
#include <vector>

namespace posy {

struct AudioClip {
    static constexpr int kRate = 44100;
    std::string name;
    std::vector<int16_t> samples;
    float length() const { return static_cast<float>(samples.size()) / kRate; }
};

}  // namespace posy
