#pragma once
// The interface's colours and proportions, shared by the element painter, the touch
// controls and the settings panel so they read as one game.
#include <imgui.h>

namespace orrin::theme {

inline constexpr ImU32 rgba(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }
// The colour with its alpha multiplied by `alpha` (0..1).
inline ImU32 fade(ImU32 color, float alpha) {
    float a = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * alpha;
    a = a < 0 ? 0 : a > 255 ? 255 : a;
    return (color & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a + 0.5f) << IM_COL32_A_SHIFT);
}

inline constexpr ImU32 kAccent = rgba(240, 148, 32);        // buttons, fills, handles' ring
inline constexpr ImU32 kAccentHover = rgba(252, 172, 64);
inline constexpr ImU32 kAccentPressed = rgba(196, 112, 18);
inline constexpr ImU32 kDisabled = rgba(110, 112, 116, 200);
inline constexpr ImU32 kTrack = rgba(10, 12, 14, 170);
inline constexpr ImU32 kHandle = rgba(248, 248, 244);
inline constexpr ImU32 kShadow = rgba(0, 0, 0, 110);
inline constexpr ImU32 kOutline = rgba(0, 0, 0, 220);
inline constexpr ImU32 kPanel = rgba(16, 19, 23, 246);
inline constexpr ImU32 kBackdrop = rgba(0, 0, 0, 140);
inline constexpr ImU32 kTouchFill = rgba(0, 0, 0, 90);
inline constexpr ImU32 kTouchRing = rgba(255, 255, 255, 150);
inline constexpr ImU32 kTouchPressed = rgba(240, 148, 32, 150);

// Tints a button's own picture takes in each state (multiplied with its colour).
inline constexpr float kHoverTint = 0.92f, kPressedTint = 0.72f, kDisabledAlpha = 0.5f;

// Screen sizes the fonts are cut for, in pixels at 720 lines.
inline constexpr float kPanelBodySize = 24, kPanelTitleSize = 40;

// The settings panel's ImGui look at a given screen scale.
void applyPanelStyle(ImGuiStyle& style, float scale);

}  // namespace orrin::theme
