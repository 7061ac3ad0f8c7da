/*
 * Rasterises the interface fonts for a given screen scale and picks the raster that suits a
 * requested text size. update decides whether a rebuild is due and build refills the atlas; it has
 * to run once before text or body is of use. A rebuild discards the earlier fonts, so ImFont
 * pointers must not be kept across update.
 */
#include "engine/ui/ui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/ui/ui_theme.h"
#include "platform/log.h"

namespace orrin {

namespace {

constexpr char kRegularFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kBoldFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSmallest = 12, kStep = 1.32f;

}  // namespace

bool UiFonts::update(float scale) {
    // Changes within 10 percent keep the present fonts: built at 1.0, a scale of 1.08 changes
    // nothing and 1.2 rebuilds.
    if (scale_ > 0 && std::abs(scale - scale_) <= 0.1f * scale_) return false;
    build(scale);
    return true;
}

void UiFonts::build(float scale) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ladder_.clear();
    scale_ = scale;
    const bool haveFiles = std::filesystem::exists(kRegularFile) && std::filesystem::exists(kBoldFile);
    if (!haveFiles && !warned_ && log_) log_->write("interface: DejaVu fonts not found, using the built-in font");
    // Set on the first build whatever the outcome, so later rebuilds do not repeat the message.
    warned_ = true;
    auto add = [&](const char* file, float size) {
        ImFontConfig cfg;
        cfg.SizePixels = std::round(size);
        // Small sizes gain from horizontal oversampling; large ones only grow the atlas.
        cfg.OversampleH = size < 30 ? 2 : 1;
        cfg.OversampleV = 1;
        return haveFiles ? atlas.AddFontFromFileTTF(file, cfg.SizePixels, &cfg, atlas.GetGlyphRangesDefault())
                         : atlas.AddFontDefault(&cfg);
    };
    // Large titles beyond the top raster are drawn slightly enlarged from it.
    const float top = std::clamp(96 * scale, 72.0f, 180.0f);
    // At scale 1 this gives 12, 16, 21, 28, 36, 48, 63 and 84 after rounding, then the top size 96
    // is added.
    for (float size = kSmallest; size < top; size *= kStep) ladder_.push_back(add(kBoldFile, size));
    ladder_.push_back(add(kBoldFile, top));
    body_ = add(kRegularFile, theme::kPanelBodySize * scale);
    atlas.Build();
}

ImFont* UiFonts::text(float pixelSize) const {
    // Relies on the ladder rising. The 3 percent tolerance lets a request for 49 use the 48 raster
    // rather than jump to 63.
    for (ImFont* f : ladder_)
        if (f->FontSize >= pixelSize * 0.97f) return f;
    return ladder_.back();
}

}  // namespace orrin
