/*
 * Turns simple shapes into coverage functions that Canvas::paint samples at pixel centres. Each
 * shape hands over a box a little larger than itself, leaving room for the soft edge, and a lambda
 * that passes a signed distance through edge. Shapes are composited as they are called, so a later
 * one covers an earlier one.
 */
#include "content/art/sprite_painter.h"

namespace orrin::content::paint {

// Lengths here never overflow, so the plain root beats hypot.
float len(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// With soft at 1, a distance of -0.5 gives full cover, 0 gives half and 0.5 none. The value
// divides, so soft must not be zero.
float edge(float distance, float soft) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }
float smooth(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float segmentDistance(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // The clamp holds the nearest point between the ends, which rounds a stroke's caps. When a
    // equals b, t stays 0 and the distance is to that single point.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return len(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void disc(Canvas& c, P at, float r, Color color) {
    c.paint({at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1},
            [=](float x, float y) { return edge(len(x - at.x, y - at.y) - r); }, color);
}

void ring(Canvas& c, P at, float r, float thickness, Color color) {
    const float e = r + thickness / 2 + 1;
    c.paint({at.x - e, at.y - e, at.x + e, at.y + e},
            [=](float x, float y) { return edge(std::abs(len(x - at.x, y - at.y) - r) - thickness / 2); }, color);
}

// A stroke with round ends.
void line(Canvas& c, P a, P b, float thickness, Color color) {
    const float e = thickness / 2 + 1;
    c.paint({std::min(a.x, b.x) - e, std::min(a.y, b.y) - e, std::max(a.x, b.x) + e, std::max(a.y, b.y) + e},
            [=](float x, float y) { return edge(segmentDistance({x, y}, a, b) - thickness / 2); }, color);
}

void roundedBox(Canvas& c, P centre, float halfW, float halfH, float radius, Color color) {
    c.paint({centre.x - halfW - 1, centre.y - halfH - 1, centre.x + halfW + 1, centre.y + halfH + 1},
            [=](float x, float y) {
                // With halfW 10 and radius 3, a point 10 to the right of the centre has qx 3, so
                // outside is 3 and the result 3 + 0 - 3 = 0: exactly on the edge.
                const float qx = std::abs(x - centre.x) - halfW + radius, qy = std::abs(y - centre.y) - halfH + radius;
                const float outside = len(std::max(qx, 0.0f), std::max(qy, 0.0f));
                return edge(outside + std::min(std::max(qx, qy), 0.0f) - radius);
            },
            color);
}

// A convex polygon, corners in either winding.
void polygon(Canvas& c, std::vector<P> pts, Color color) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const P& p = pts[i];
        const P& q = pts[(i + 1) % pts.size()];
        area += p.x * q.y - q.x * p.y;
        b = {std::min(b.x0, p.x) - 1, std::min(b.y0, p.y) - 1, std::max(b.x1, p.x) + 1, std::max(b.y1, p.y) + 1};
    }
    // The distance test below is negative inside only when this sum is positive, so the other
    // winding is turned round first.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    c.paint(b,
            [pts](float x, float y) {
                float d = -1e9f;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    const P& p = pts[i];
                    const P& q = pts[(i + 1) % pts.size()];
                    const float ex = q.x - p.x, ey = q.y - p.y, length = len(ex, ey);
                    // The largest distance to any edge line decides, which is why the shape must
                    // be convex. Neighbouring corners must differ, as the edge's length divides.
                    d = std::max(d, ((x - p.x) * ey - (y - p.y) * ex) / length);
                }
                return edge(d);
            },
            color);
}

}  // namespace orrin::content::paint
