// posy-bake: draws every flower and UI sprite of the game into PNG sheets plus sprites.index and
// synthesises every sound into sounds/NAME.wav, or writes a labelled contact sheet of them all.
//
//   posy-bake --out DIR
//   posy-bake --contact FILE.png [--grey] [--scale F] [--only PREFIX] [--columns N]
//   posy-bake --preview FILE.png [--grey] [--scale F] [--only SET]   (a board laid out)
//   posy-bake --report     (the most alike flowers of every set)
//   posy-bake --icon FILE.png [--size N] [--maskable]   (the game's icon, 256 pixels unless told;
//                                                       maskable: the ground to every edge)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/SoundBank.h"
#include "art/draw/AppIcon.h"
#include "art/draw/Bake.h"
#include "art/draw/Contact.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: posy-bake --out DIR [--flower-pixels N]\n"
                 "       posy-bake --contact FILE.png [--grey] [--scale F] [--only PREFIX] [--columns N]\n"
                 "       posy-bake --preview FILE.png [--grey] [--scale F] [--only SET]\n"
                 "       posy-bake --report\n"
                 "       posy-bake --icon FILE.png [--size N] [--maskable]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, contact, preview, icon;
    bool report = false;
    int iconSize = posy::art::kAppIconPixels;
    int flowerPixels = posy::art::kFlowerPixels;
    auto iconShape = posy::art::AppIconShape::Rounded;
    posy::art::ContactOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) out = argv[++i];
        else if (a == "--contact" && hasValue) contact = argv[++i];
        else if (a == "--preview" && hasValue) preview = argv[++i];
        else if (a == "--icon" && hasValue) icon = argv[++i];
        else if (a == "--size" && hasValue) iconSize = std::atoi(argv[++i]);
        else if (a == "--flower-pixels" && hasValue) flowerPixels = std::atoi(argv[++i]);
        else if (a == "--maskable") iconShape = posy::art::AppIconShape::Maskable;
        else if (a == "--grey") options.grey = true;
        else if (a == "--report") report = true;
        else if (a == "--scale" && hasValue) options.scale = std::atof(argv[++i]);
        else if (a == "--only" && hasValue) options.only = argv[++i];
        else if (a == "--columns" && hasValue) options.columns = std::atoi(argv[++i]);
        else return usage();
    }
    if (report) {
        std::fputs(posy::art::distinctnessReport(8).c_str(), stdout);
        return 0;
    }
    if (!out.empty() + !contact.empty() + !preview.empty() + !icon.empty() != 1) return usage();
    if (flowerPixels < 16 || flowerPixels > posy::art::kFlowerPixels) {
        std::fprintf(stderr, "posy-bake: --flower-pixels takes 16 to %d\n", posy::art::kFlowerPixels);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    bool ok = !out.empty()       ? posy::art::bakeSounds(out, error) && posy::art::bakeAll(out, error, flowerPixels)
              : !contact.empty() ? posy::art::writeContactSheet(contact, options, error)
              : !icon.empty()    ? posy::art::writeAppIcon(icon, error, iconSize, iconShape)
                                 : posy::art::writeBoardPreview(preview, options, error);
    if (!ok) {
        std::fprintf(stderr, "posy-bake: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("posy-bake: wrote %s in %.2f s\n", (out + contact + preview + icon).c_str(), seconds);
    return 0;
}
