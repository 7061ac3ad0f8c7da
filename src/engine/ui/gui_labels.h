#pragma once
// The immediate-mode labels of a frame, outlined so they read over the scene.
#include <imgui.h>

namespace orrin {

class RecordingGui;
class UiFonts;

// Label rects are in pixels of the gui's screen, mapped onto a width x height target.
void paintLabels(ImDrawList& list, const UiFonts& fonts, const RecordingGui& labels, int width, int height);

}  // namespace orrin
