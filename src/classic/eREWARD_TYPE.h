#pragma once
// What a finished rewarded video grants in the game scene.
namespace posy {

enum class eREWARD_TYPE {
    HINT = 0,           // get3Hints(false)
    TIME = 1,           // getMoreSeconds(false)
    DOUBLE_AWARD = 2,   // doubleAward()
    CLOUD_STORAGE = 3,  // get100CloudStorage(false)
    NA = 4,             // nothing
};

}  // namespace posy
