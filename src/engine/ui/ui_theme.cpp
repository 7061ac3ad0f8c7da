/*
 * Sets up the ImGui look of the settings panel in one pass: defaults first, then sizes at
 * reference scale, then colours, then scaling.
 */
#include "engine/ui/ui_theme.h"

namespace orrin::theme {

// Rebuilds the whole style on every call, so it can be run again for a new scale; edits made
// elsewhere to the same style are lost.
void applyPanelStyle(ImGuiStyle& style, float scale) {
    // Starting from defaults keeps scales from compounding: without it, a second call would scale
    // the untouched sizes again.
    style = ImGuiStyle();
    style.WindowPadding = {28, 22};
    style.WindowRounding = 18;
    style.WindowBorderSize = 0;
    style.ChildRounding = 10;
    style.FramePadding = {12, 8};
    style.FrameRounding = 10;
    style.ItemSpacing = {14, 12};
    style.ItemInnerSpacing = {12, 8};
    style.GrabMinSize = 26;
    style.GrabRounding = 10;
    style.ScrollbarSize = 16;
    style.ScrollbarRounding = 8;
    ImVec4* c = style.Colors;
    const ImVec4 accent = ImGui::ColorConvertU32ToFloat4(kAccent);
    const ImVec4 accentHover = ImGui::ColorConvertU32ToFloat4(kAccentHover);
    const ImVec4 accentPressed = ImGui::ColorConvertU32ToFloat4(kAccentPressed);
    c[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(kPanel);
    c[ImGuiCol_ChildBg] = {0, 0, 0, 0.25f};
    c[ImGuiCol_Text] = {0.96f, 0.96f, 0.94f, 1};
    c[ImGuiCol_TextDisabled] = {0.6f, 0.62f, 0.64f, 1};
    c[ImGuiCol_FrameBg] = {1, 1, 1, 0.08f};
    c[ImGuiCol_FrameBgHovered] = {1, 1, 1, 0.14f};
    c[ImGuiCol_FrameBgActive] = {1, 1, 1, 0.2f};
    c[ImGuiCol_SliderGrab] = accent;
    c[ImGuiCol_SliderGrabActive] = accentHover;
    c[ImGuiCol_CheckMark] = accent;
    c[ImGuiCol_Button] = {1, 1, 1, 0.1f};
    c[ImGuiCol_ButtonHovered] = {1, 1, 1, 0.18f};
    c[ImGuiCol_ButtonActive] = accentPressed;
    c[ImGuiCol_Header] = accent;
    c[ImGuiCol_HeaderHovered] = accentHover;
    c[ImGuiCol_HeaderActive] = accentPressed;
    c[ImGuiCol_Separator] = {1, 1, 1, 0.12f};
    c[ImGuiCol_ScrollbarBg] = {0, 0, 0, 0};
    c[ImGuiCol_ScrollbarGrab] = {1, 1, 1, 0.2f};
    c[ImGuiCol_ScrollbarGrabHovered] = {1, 1, 1, 0.3f};
    c[ImGuiCol_ScrollbarGrabActive] = accent;
    // Has to stay last, since it multiplies the sizes already set: at scale 1.5 the 28 x 22 window
    // padding becomes 42 x 33. Colours are unaffected.
    style.ScaleAllSizes(scale);
}

}  // namespace orrin::theme
