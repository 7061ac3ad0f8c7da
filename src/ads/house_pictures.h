#pragma once
// The run's house-ad pictures in memory, on an object that survives scene loads. Each
// picture is read from the cache file (or downloaded, at most once a run) and decoded
// once, off the frame, scaled down to the size it is shown at; every later view, and
// every turn of an icon's rotation, takes the kept copy. A picture that cannot be
// written to the cache is kept here for the run, with one log line that says why.
#include <map>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/render.h"

namespace orrin {

// Sides, in pixels, of the copies kept: an icon is shown at up to 110 reference pixels
// and the full-screen picture in 800 x 600: icons sharp at 4K, the picture at 1440p.
inline constexpr int kHouseIconSide = 384;
inline constexpr int kHouseFullScreenSide = 1600;

class HousePictures : public Component {
public:
    struct Picture {
        bool done = false;
        TextureRef texture;   // nullptr when it could not be had
        std::string failure;  // then why not, for the log line after the caller's own
    };
    using Ticket = std::shared_ptr<const Picture>;

    // The run's pictures, made on first use.
    static HousePictures& of(Runtime& rt);
    // The picture of house-ad `entry` for the cache kind `suffix` ("#icon",
    // "%fulladd"), kept at most `side` pixels a side. Wait until it is done.
    Ticket get(const std::string& entry, const std::string& suffix, int side);

private:
    Routine fetch(std::shared_ptr<Picture> picture, std::string entry, std::string suffix, int side);
    std::map<std::string, std::shared_ptr<Picture>> pictures_;
};

}  // namespace orrin
