/*
 * Builds polygons point by point and measures positions against them. Each drawing call continues
 * from the last stored point and returns the outline, so calls can be chained. The closing edge is
 * never stored: contains and distanceToEdge start with j on the last point, which joins it to the
 * first.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace veltrane::assetgen {

namespace {

// The count is fixed per curve, so enlarging an outline with scaled lengthens the pieces without
// smoothing them.
constexpr int CurvePieces = 24;

} // namespace

Outline::Outline(Point start) : m_points{start} {}

Outline &Outline::lineTo(Point p)
{
    m_points.push_back(p);
    return *this;
}

Outline &Outline::quadTo(Point c, Point p)
{
    // Copied, since push_back changes the last point and may move the storage.
    const Point s = m_points.back();
    // Starts at 1 because the start point is already stored; the last step has t = 1 and lands on
    // p.
    for (int i = 1; i <= CurvePieces; ++i) {
        const double t = double(i) / CurvePieces, m = 1 - t;
        m_points.push_back({m * m * s.x + 2 * m * t * c.x + t * t * p.x,
                            m * m * s.y + 2 * m * t * c.y + t * t * p.y});
    }
    return *this;
}

Outline &Outline::cubicTo(Point c1, Point c2, Point p)
{
    const Point s = m_points.back();
    for (int i = 1; i <= CurvePieces; ++i) {
        const double t = double(i) / CurvePieces, m = 1 - t;
        const double a = m * m * m, b = 3 * m * m * t, c = 3 * m * t * t, d = t * t * t;
        m_points.push_back(
            {a * s.x + b * c1.x + c * c2.x + d * p.x, a * s.y + b * c1.y + c * c2.y + d * p.y});
    }
    return *this;
}

bool Outline::contains(Point p) const
{
    bool inside = false;
    const std::size_t n = m_points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = m_points[i], b = m_points[j];
        // A corner level with p counts as below, so a crossing there is not counted twice.
        // Horizontal edges fail the test, which also keeps the division from meeting zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // When both ends coincide, t stays 0 and the result is the distance to a.
    if (lengthSquared > 0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

double Outline::distanceToEdge(Point p) const
{
    double best = 1e300;
    const std::size_t n = m_points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        best = std::min(best, distanceToSegment(p, m_points[j], m_points[i]));
    return best;
}

Outline Outline::scaled(double k) const
{
    Outline out({m_points.front().x * k, m_points.front().y * k});
    for (std::size_t i = 1; i < m_points.size(); ++i)
        out.lineTo({m_points[i].x * k, m_points[i].y * k});
    return out;
}

} // namespace veltrane::assetgen
