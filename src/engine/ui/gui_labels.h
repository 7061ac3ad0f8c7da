#pragma once
// The immediate-mode labels of a frame, outlined so they read over the scene.
#include <imgui.h>

namespace orrin {

class RecordingGui;
class UiFonts;

// Label rects are in pixels of the gui's screen, mapped onto a width x height target.
// A label whose top lies in the target's top `stripPixels` (a banner's) is drawn that
// much lower.
void paintLabels(ImDrawList& list, const UiFonts& fonts, const RecordingGui& labels, int width, int height,
                 float stripPixels = 0);

}  // namespace orrin
