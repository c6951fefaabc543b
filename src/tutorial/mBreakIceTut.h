#pragma once
// One iced tile of the break-ice tutorial: the ice lying on it, and the effect shown when it breaks.
namespace posy {

class AudioSource;
class Image;
class Node;

struct mBreakIceTut {
    Image* _imgIce = nullptr;
    Node* _goIceEff = nullptr;
    AudioSource* _goIceEffAudio = nullptr;
};

}  // namespace posy
