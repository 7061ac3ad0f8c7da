/*
 * Shares the pointer between the game's interface, the touch controls and the settings panel, and
 * draws them all over the frame through one ImGui context. Pointer events are only queued when
 * they arrive, and the caller is told at once whether they are taken, judged by what the last draw
 * showed. The next draw feeds the queue to ImGui, routes it against the current elements, then
 * paints. Presses and look movement gather in a pending store until applyPending hands them to the
 * runtime.
 */
#include "engine/ui/ui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/gl/gl_texture_cache.h"
#include "engine/ui/element_painter.h"
#include "engine/ui/element_pointer.h"
#include "engine/ui/fps_counter.h"
#include "engine/ui/gui_labels.h"
#include "engine/ui/pending_actions.h"
#include "engine/ui/settings_panel.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_theme.h"
#include "platform/gui.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {

// Holds the state shared by event handling and drawing. Queued pointer positions stay in window
// pixels and are converted when used, since draw refreshes the scale; layout and targets are in
// framebuffer pixels.
struct UiLayer::Impl {
    struct PointerEvent {
        float x, y;  // window pixels
        bool down;
    };
    // Who a held pointer belongs to from its press to its release.
    enum class Owner { None, Element, Touch, Panel };

    Impl(SDL_Window* w, Log* l) : window(w), log(l), fonts(l) {}

    SDL_Window* window;
    Log* log;
    ImGuiContext* context = nullptr;
    UiFonts fonts;
    GlTextureCache textures;
    UserSettings settings;
    SettingsPanel panel;
    FpsCounter fps;
    TouchControls touch;
    ElementPointer elements;
    PendingActions pending;

    std::vector<PointerEvent> queued;
    // A negative x means that no pointer has been seen yet; feedPanelPointer and wantsPointer both
    // test for it.
    PointerEvent last{-1, -1, false};  // the latest state fed, window pixels
    // Lags behind last.down, which changes as events arrive, until draw routes the queue.
    bool routedDown = false;           // the state the routing has seen
    Owner owner = Owner::None;
    bool releasePanelNext = false;     // a press and release met in one frame
    // What the last draw showed, for deciding about events before the next one.
    ScreenLayout layout;
    std::vector<PixelRect> targets;
    bool modal = false;  // a layer over the game holds the input (a full-screen ad)
    float toFramebufferX = 1, toFramebufferY = 1;

    // A 1280-wide window with a 2560-wide framebuffer gives 2. A window that reports no size falls
    // back to 1 rather than dividing by zero.
    void windowScale(int width, int height) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        toFramebufferX = ww > 0 ? static_cast<float>(width) / static_cast<float>(ww) : 1;
        toFramebufferY = wh > 0 ? static_cast<float>(height) / static_cast<float>(wh) : 1;
    }

    // Answers from the last draw, as events come between frames. While modal the touch controls do
    // not count, but the elements still do.
    bool covers(float wx, float wy) const {
        const float x = wx * toFramebufferX, y = wy * toFramebufferY;
        if (!modal && touch.covers(x, y, layout)) return true;
        return std::any_of(targets.begin(), targets.end(), [&](const PixelRect& r) { return r.contains(x, y); });
    }
    bool holding() const { return owner != Owner::None; }
    bool relativeMouse() const { return !panel.open() && SDL_GetRelativeMouseMode() == SDL_TRUE; }

    // A press chooses the owner, and moves and the release then go to that owner wherever the
    // pointer wanders, so a slider drag survives leaving the slider.
    void route(const PointerEvent& e, const std::vector<UiElement>& shown, const Input& input) {
        const float x = e.x * toFramebufferX, y = e.y * toFramebufferY;
        // Edges come from comparing with the last routed state; a motion event repeats the held
        // state and so is neither a press nor a release.
        const bool press = e.down && !routedDown, release = !e.down && routedDown;
        routedDown = e.down;
        if (press) {
            // What the ad layers show lies over the touch controls, and a full-screen
            // ad leaves them nothing.
            const UiElement* top = pointerTarget(shown, x, y);
            // The order of claims is the open panel, elements above layer 0, touch buttons, the
            // remaining elements, then the look pad. The pad comes last because it spans the whole
            // left part and would swallow the buttons lying there.
            const bool overlay = top && top->layer > 0;
            if (panel.open())
                owner = Owner::Panel;
            else if (overlay && elements.press(x, y, shown, pending))
                owner = Owner::Element;
            else if (!modal && touch.pressButton(x, y, layout, input, pending))
                owner = Owner::Touch;
            else if (elements.press(x, y, shown, pending))
                owner = Owner::Element;
            else if (!modal && touch.startLook(x, y, layout))
                owner = Owner::Touch;
            return;
        }
        switch (owner) {
            case Owner::Element:
                release ? elements.release(x, y, shown, pending) : elements.move(x, y, shown, pending);
                break;
            case Owner::Touch: release ? touch.release() : touch.move(x, y, layout, settings, pending); break;
            // Nothing to do here: ImGui gets the pointer through feedPanelPointer, and a press cut
            // off by cancelPointer is meant to reach nobody.
            case Owner::Panel: break;
            case Owner::None:
                if (!panel.open()) elements.hover(x, y, shown);
                break;
        }
        // Cleared only after the switch, so that the owner still receives its release.
        if (release) owner = Owner::None;
    }

    // ImGui 1.86 reads one button state a frame: a click that came and went between
    // two frames is shown pressed now and released on the next.
    void feedPanelPointer() {
        // Must run before the queue is routed, because it reads routedDown as the state before
        // this frame's events, and before ImGui::NewFrame, which consumes these fields.
        ImGuiIO& io = ImGui::GetIO();
        bool pressed = false;
        ImVec2 at{last.x * toFramebufferX, last.y * toFramebufferY};
        // With down and up both queued since the last frame, pressed becomes true while last.down
        // is false: the button shows as down now, at the place it was pressed, and
        // releasePanelNext lifts it on the next frame.
        bool was = routedDown;  // before this frame's events
        for (const PointerEvent& e : queued) {
            if (e.down && !was) {
                pressed = true;
                at = {e.x * toFramebufferX, e.y * toFramebufferY};
            }
            was = e.down;
        }
        if (releasePanelNext) {
            io.MouseDown[0] = false;
            releasePanelNext = false;
        } else {
            io.MouseDown[0] = pressed || last.down;
            releasePanelNext = pressed && !last.down;
        }
        // ImGui takes -FLT_MAX as having no mouse, so nothing is hovered before the first pointer
        // event.
        io.MousePos = last.x < 0 && !pressed ? ImVec2(-FLT_MAX, -FLT_MAX) : at;
        for (int b = 1; b < 5; ++b) io.MouseDown[b] = false;
    }

    void cancelPointer() {
        elements.cancel();
        touch.release();
        // Giving a held press to Panel keeps its moves and its release away from the game's
        // elements; the release then sets the owner back to None.
        owner = last.down ? Owner::Panel : Owner::None;  // the held press goes nowhere now
    }
};

UiLayer::UiLayer(SDL_Window* window, void* glContext, Log* log) : impl_(std::make_unique<Impl>(window, log)) {
    IMGUI_CHECKVERSION();
    impl_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    // Without these nulls ImGui would use its default settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The window driver shows, hides and holds the pointer itself.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The atlas must be filled before the device objects are made, as that step uploads it as the
    // font texture.
    impl_->fonts.update(1);
    theme::applyPanelStyle(ImGui::GetStyle(), 1);
    ImGui_ImplOpenGL3_CreateDeviceObjects();
}

UiLayer::~UiLayer() {
    // The backends shut down against the current context and keep their data in it, so it is made
    // current first and destroyed last.
    ImGui::SetCurrentContext(impl_->context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(impl_->context);
}

// True means the event is taken and the game should not act on it. A waiting key binding comes
// first, so it can catch any key or button.
bool UiLayer::handleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    ImGui::SetCurrentContext(m.context);
    if (m.panel.handleEvent(e, m.settings)) return true;
    // Only the wheel goes to the SDL backend; positions and buttons reach ImGui through
    // feedPanelPointer.
    if (m.panel.open() && e.type == SDL_MOUSEWHEEL) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // In relative mode the cursor has no place on the screen, so the event is left to the
            // game.
            if (m.relativeMouse()) return false;
            const float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
            pointer(x, y, m.last.down);
            return m.panel.open() || m.holding() || m.covers(x, y);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The open panel takes presses of the other buttons but lets their releases through,
            // so a button held since before it opened can still come up in the game.
            if (e.button.button != SDL_BUTTON_LEFT) return m.panel.open() && down;
            if (m.relativeMouse()) return false;
            const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            const bool took = m.panel.open() || (down ? m.covers(x, y) : m.holding());
            pointer(x, y, down);
            return took;
        }
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN: return m.panel.open();
        default: return false;
    }
}

// Every state is queued, not just the latest, so a tap shorter than a frame still reaches routing
// as a press and a release.
void UiLayer::pointer(float x, float y, bool down) {
    Impl& m = *impl_;
    m.queued.push_back({x, y, down});
    m.last = {x, y, down};
}

void UiLayer::draw(Runtime& rt, const RecordingGui& labels, unsigned framebuffer, int width, int height,
                   float realDeltaSeconds) {
    Impl& m = *impl_;
    ImGui::SetCurrentContext(m.context);
    width = std::max(width, 1);
    height = std::max(height, 1);
    m.layout = ScreenLayout::fit(width, height);
    m.windowScale(width, height);
    // Has to happen before ImGui::NewFrame, which locks the atlas. The texture and the panel style
    // both depend on the scale, so they are renewed together.
    if (m.fonts.update(m.layout.scale)) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        theme::applyPanelStyle(ImGui::GetStyle(), m.layout.scale);
    }
    m.textures.sweep();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Replaces the size set by the SDL backend: everything here is laid out in framebuffer pixels,
    // hence also the scale of 1.
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui asserts that the time step is positive, so a zero delta becomes 0.1 ms.
    io.DeltaTime = std::max(realDeltaSeconds, 1e-4f);
    m.feedPanelPointer();
    ImGui::NewFrame();

    const std::vector<UiElement> shown = collectElements(rt, m.layout);
    m.modal = rt.input().held();
    // Drops a held button or look drag, which would otherwise go on under the full-screen layer.
    if (m.modal) m.touch.release();
    // Set before routing, so that presses are tested against the places where the buttons are
    // painted below.
    m.touch.setTopInset(rt.screenInsets.top);
    for (const Impl::PointerEvent& e : m.queued) m.route(e, shown, rt.input());
    m.queued.clear();
    // Kept for covers, which answers for events until the next draw.
    m.targets.clear();
    for (const UiElement& e : shown)
        if (e.kind != UiElement::Kind::Image && e.kind != UiElement::Kind::Text) m.targets.push_back(e.rect);

    // The background list lies beneath all ImGui windows, so the settings panel comes out on top
    // of everything painted here.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const SpriteLibrary* sprites = rt.service<SpriteLibrary>();
    const PaintContext ctx{list, m.layout, m.fonts, m.textures, sprites, m.elements};
    // The game's own layer and the banners, the game's labels and touch controls (a
    // banner has moved the touch controls from under it), then full-screen ads over all.
    const auto fullScreen =
        std::find_if(shown.begin(), shown.end(), [](const UiElement& e) { return e.layer >= kFullScreenAdLayer; });
    // The elements are sorted by layer, so one iterator splits them; with no full-screen ad it is
    // the end, and the second loop draws nothing.
    for (auto it = shown.begin(); it != fullScreen; ++it) paintElement(*it, ctx);
    paintLabels(list, m.fonts, labels, width, height);
    if (!m.modal) m.touch.paint(list, m.layout, m.fonts, m.textures, sprites);
    for (auto it = fullScreen; it != shown.end(); ++it) paintElement(*it, ctx);
    m.fps.add(realDeltaSeconds);
    if (m.settings.graphics.showFps) m.fps.paint(list, m.fonts, m.layout);
    // Added to the list last, so it dims all that was painted before it but not the panel's own
    // window.
    if (m.panel.open()) list.AddRectFilled({0, 0}, io.DisplaySize, theme::kBackdrop);
    m.panel.draw(m.settings, m.fonts, m.layout);

    ImGui::Render();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void UiLayer::applyPending(Runtime& rt) { impl_->pending.apply(rt); }

// The check on last.x matters: an unseen pointer at -1 would otherwise count as lying on the look
// pad.
bool UiLayer::wantsPointer() const {
    const Impl& m = *impl_;
    return m.panel.open() || m.holding() || (m.last.x >= 0 && m.covers(m.last.x, m.last.y));
}

bool UiLayer::wantsKeyboard() const { return impl_->panel.rebinding(); }

void UiLayer::setDefaultPreset(QualityPreset preset) { impl_->panel.setDefaultPreset(preset); }

// The pointer is cancelled both ways: opening drops a drag in the game, and closing with the
// button still down keeps that press from reaching the elements behind.
void UiLayer::toggleSettings() {
    Impl& m = *impl_;
    m.panel.setOpen(!m.panel.open());
    m.cancelPointer();
}

bool UiLayer::settingsOpen() const { return impl_->panel.open(); }
UserSettings& UiLayer::settings() { return impl_->settings; }
// Asking clears the flag, so a single caller should poll this and act on a true result at once.
bool UiLayer::settingsChanged() { return impl_->panel.takeChanged(); }
void UiLayer::setTouchControlsVisible(bool on) { impl_->touch.setVisible(on); }

}  // namespace orrin
