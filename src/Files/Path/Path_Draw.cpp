/*
 * Draws a path as one primitive batch, passing the points that DrawVertices returns to Draw_Vertex
 * in their order.
 */
#include "Files/Graphics/Graphics_UserPrimitive.h"
#include "Files/Path/Path_Class.h"

void CPath::Draw(float x, float y, bool absolute) const {
    const std::vector<PathPoint> vertices = DrawVertices(x, y, absolute);
    if (vertices.empty()) return;
    Draw_PrimitiveBegin(3, -1);
    for (const PathPoint& vertex : vertices)
        Draw_Vertex(vertex.x, vertex.y);
    Draw_PrimitiveEnd();
}
