// Outlines made of straight and curved pieces, and the distances the
// drawings measure against them.
#pragma once

#include <vector>

namespace veltrane::assetgen {

struct Point
{
    double x, y;
};

// A closed outline. Curves are cut into short straight pieces as they are
// added, so the outline is always a polygon.
class Outline
{
public:
    explicit Outline(Point start);
    Outline &lineTo(Point p);
    Outline &quadTo(Point control, Point p);
    Outline &cubicTo(Point control1, Point control2, Point p);

    const std::vector<Point> &points() const { return m_points; }
    bool contains(Point p) const; // even-odd rule
    double distanceToEdge(Point p) const;
    Outline scaled(double k) const;

private:
    std::vector<Point> m_points;
};

double distanceToSegment(Point p, Point a, Point b);

} // namespace veltrane::assetgen
