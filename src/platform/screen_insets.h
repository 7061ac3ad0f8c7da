#pragma once
// Strips along the screen's edges that something drawn over the game takes (the top
// banner), in pixels of the 1280 x 720 reference screen. Interface rows that carry
// SafeAreaTop move below the top strip while it is there.
namespace orrin {

struct ScreenInsets {
    float top = 0;
};

}  // namespace orrin
