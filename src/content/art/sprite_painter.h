#pragma once
// A tiny painter for the pictures the game draws without image files. Shapes are
// signed distance functions in pixels (negative inside), painted with a one-pixel
// soft edge so every picture is smooth at its own size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render.h"

namespace orrin::content::paint {

struct Bounds {
    float x0, y0, x1, y1;
};

class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}
    float width() const { return static_cast<float>(w_); }
    float height() const { return static_cast<float>(h_); }

    // Composites `color` over what is there, weighted by coverage(x, y) in 0..1 at each
    // pixel centre (premultiplied).
    template <class Coverage>
    void paint(const Bounds& b, Coverage&& coverage, Color color) {
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y0))), y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * color.a;
                if (a <= 0) continue;
                float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
                p[0] = color.r * a + p[0] * (1 - a);
                p[1] = color.g * a + p[1] * (1 - a);
                p[2] = color.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
    }
    template <class Coverage>
    void paintAll(Coverage&& coverage, Color color) {
        paint({0, 0, width(), height()}, coverage, color);
    }

    // Straight-alpha bytes, as the interface blends them. Clear pixels take the
    // picture's mean colour, so smaller mipmap levels get no dark fringe.
    TextureRef finish(const std::string& name) const {
        float mean[3] = {0, 0, 0}, weight = 0;
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            for (int c = 0; c < 3; ++c) mean[c] += px_[i + c];
            weight += px_[i + 3];
        }
        auto t = makeTexture(name);
        t->width = w_;
        t->height = h_;
        t->rgba.resize(px_.size());
        auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        const float clearRgb[3] = {weight > 0 ? mean[0] / weight : 0, weight > 0 ? mean[1] / weight : 0,
                                   weight > 0 ? mean[2] / weight : 0};
        // Plain pointers: stores through unsigned char may alias anything, vectors included.
        const float* in = px_.data();
        unsigned char* out = t->rgba.data();
        for (std::size_t i = 0, n = px_.size(); i < n; i += 4) {
            const float a = in[i + 3];
            const float inv = a > 0 ? 1 / a : 0;
            for (int c = 0; c < 3; ++c) out[i + c] = byte(a > 0 ? in[i + c] * inv : clearRgb[c]);
            out[i + 3] = byte(a);
        }
        return t;
    }

private:
    int w_, h_;
    std::vector<float> px_;
};

float len(float dx, float dy);
float edge(float distance, float soft = 1.0f);
float smooth(float e0, float e1, float v);

struct P {
    float x, y;
};

float segmentDistance(P p, P a, P b);
void disc(Canvas& c, P at, float r, Color color);
void ring(Canvas& c, P at, float r, float thickness, Color color);
// A stroke with round ends.
void line(Canvas& c, P a, P b, float thickness, Color color);
void roundedBox(Canvas& c, P centre, float halfW, float halfH, float radius, Color color);
// A convex polygon, corners in either winding.
void polygon(Canvas& c, std::vector<P> pts, Color color);

inline constexpr Color kInk{0.02f, 0.02f, 0.02f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace orrin::content::paint
